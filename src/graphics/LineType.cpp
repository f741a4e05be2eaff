/*
 * Defines the shared pen styles; useLayer repeats code 0, so only its name distinguishes it from
 * solid.
 */
#include "graphics/LineType.h"

const LineType LineType::solid(0, "solid line");
const LineType LineType::dash(1, "dash line");
const LineType LineType::dot(2, "dot line");
const LineType LineType::dashDot(3, "dash dot line");
const LineType LineType::dashDotDot(4, "dash dot dot line");
const LineType LineType::useLayer(0, "use layer type");
