#pragma once

// The displacement graph lives with the force graph, its twin.
#include "graphs/ComponentGraph.h"
