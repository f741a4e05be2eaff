#pragma once

#include <string>

#include "units/DMSAngleConversion.h"

// Quadrant bearings (N 45°0'0.00" E). The value is a direction angle in degrees measured
// counterclockwise from east: east 0, north 90, west 180, south 270.
class BearingConversion : public DMSAngleConversion {
 public:
  BearingConversion() = default;
  ~BearingConversion() override = default;

  std::string toText(double angle) override;
  // A text without quadrant letters is a plain degree-minute-second angle, returned as it is.
  double fromText(const std::string& text) override;
};
