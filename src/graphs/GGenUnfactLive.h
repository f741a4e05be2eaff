#pragma once

#include <string>

#include "graphs/GraphGenBase.h"

// Unfactored live-load envelopes of one vehicle: trucks, lanes and combined.
class GGenUnfactLive : public GraphGenBase {
 public:
  std::string getClassName() const override { return "GGenUnfactLive"; }
};
