#pragma once

#include <string>

#include "graphs/GraphGenBase.h"

// Finite-element displacements and the camber along the chosen members.
class GGenDisplacement : public GraphGenBase {
 public:
  std::string getClassName() const override { return "GGenDisplacement"; }
};
