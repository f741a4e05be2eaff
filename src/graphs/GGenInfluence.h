#pragma once

#include <string>

#include "graphs/GraphGenBase.h"

// Influence lines of the chosen bridge points.
class GGenInfluence : public GraphGenBase {
 public:
  std::string getClassName() const override { return "GGenInfluence"; }
};
