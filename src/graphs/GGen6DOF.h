#pragma once

#include <string>

#include "graphs/GraphGenBase.h"

// Finite-element and unfactored member forces along the chosen members.
class GGen6DOF : public GraphGenBase {
 public:
  std::string getClassName() const override { return "GGen6DOF"; }
};
