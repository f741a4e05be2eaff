#pragma once

// The force graph lives with the displacement graph, its twin.
#include "graphs/ComponentGraph.h"
