#pragma once

#include <string>

#include "graphs/GraphGenBase.h"

// Influence lines of the chosen result points (item 31): one curve per point, holding a run of
// ordinates over the unit-load positions for each chosen component, one run after the other.
class GGenInfluence : public GraphGenBase {
 public:
  void generate() override;
  std::string getClassName() const override { return "GGenInfluence"; }
};
