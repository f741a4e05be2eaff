#pragma once

#include <string>

#include "units/RealConversion.h"

// Lengths in feet, inches and a power-of-two fraction of an inch (5'-6 1/2"); the value is in
// feet and the precision is the power of two of the finest fraction.
class ArchitecturalConversion : public RealConversion {
 public:
  ArchitecturalConversion();
  ~ArchitecturalConversion() override = default;

  std::string toText(double feet) override;
  // A text without foot or inch mark is a plain number of feet.
  double fromText(const std::string& text) override;
};
