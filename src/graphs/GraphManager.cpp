#include "graphs/GraphManager.h"

GraphManager::~GraphManager() = default;
