#pragma once

#include <string>

#include "graphs/GraphGenBase.h"

// Unfactored live-load envelopes of one vehicle (items 36 and 37) along the chosen spans and
// columns: the truck, lane and combined values of the load case's chosen component, as the
// letters of the selection ask.
class GGenUnfactLive : public GraphGenBase {
 public:
  void generate() override;
  std::string getClassName() const override { return "GGenUnfactLive"; }
};
