#pragma once

#include <string>

#include "graphs/GraphGenBase.h"
#include "report/ResultItemId.h"

// A cable's path eccentricities (item 42) or immediate force coefficients (item 43) along the
// chosen spans, as the prestress loss manager answers them. The item's parameter is the cable's
// index in the model.
class GGenPSpreFE : public GraphGenBase {
 public:
  static constexpr result_item::Id kEccentricities = result_item::kPrestressEccentricities;
  static constexpr int kForceCoefficients = 43;

  void generate() override;
  std::string getClassName() const override { return "GGenPSpreFE"; }
};
