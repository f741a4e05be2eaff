#pragma once

#include <string>

#include "graphs/GraphGenBase.h"

// Factored, and factored and combined, responses with the section capacities.
class GGenFactResp : public GraphGenBase {
 public:
  std::string getClassName() const override { return "GGenFactResp"; }
};
