/*
 * Defines the virtual destructor of the abstract device out of line.
 */
#include "graphics/ScreenDevice.h"

ScreenDevice::~ScreenDevice() = default;
