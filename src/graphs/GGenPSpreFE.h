#pragma once

#include <string>

#include "graphs/GraphGenBase.h"

// A cable's path eccentricities or immediate force coefficients along the chosen spans.
class GGenPSpreFE : public GraphGenBase {
 public:
  std::string getClassName() const override { return "GGenPSpreFE"; }
};
