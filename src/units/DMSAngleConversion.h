#pragma once

#include <cstddef>
#include <string>

#include "units/RealConversion.h"

// Angles in degrees, minutes and seconds (12°30'15.00"); the value is in degrees and the
// precision is the number of decimals of the seconds. Reading also takes ^, d or D for degrees,
// m or M for minutes and s or S for seconds.
class DMSAngleConversion : public RealConversion {
 public:
  DMSAngleConversion();
  ~DMSAngleConversion() override = default;

  std::string toText(double degrees) override;
  double fromText(const std::string& text) override;

 private:
  // Where the first mark of a kind starts at or after pos, with the mark's length in bytes.
  static std::size_t findMark(const std::string& text, std::size_t pos, const char* const* marks,
                              std::size_t& markLength);
};
