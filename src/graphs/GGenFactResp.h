#pragma once

#include <string>

#include "graphs/GraphGenBase.h"
#include "report/ResultItemId.h"

class GraphicStyle;

// Factored (item 63) and factored and combined (item 64) responses of the chosen combinations
// and loads along the chosen spans and columns, with the spans' flexural or shear capacity on
// request.
class GGenFactResp : public GraphGenBase {
 public:
  static constexpr result_item::Id kIndividual = result_item::kIndividualFactoredLoads;
  static constexpr result_item::Id kCombined = result_item::kFactoredCombinedLoads;

  void generate() override;
  std::string getClassName() const override { return "GGenFactResp"; }

 private:
  // The next marker code and style, both starting again at the first after the last.
  void nextStyle(int& marker, GraphicStyle& style);
  void addFlexuralCapacity(double xFactor, double yFactor);
  void addShearCapacity(double xFactor, double yFactor);

  int markerIndex_ = -1;
  int styleIndex_ = -1;
};
