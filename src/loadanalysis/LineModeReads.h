#pragma once

// The line modes as the searches read them. Each search is made once per mode, so that the sign
// it seeks is a constant of the code that reads the line and no read asks for it again.
#include "loads/LiveSearchModes.h"

namespace line_mode_reads {

using live_search::LineMode;

// What the searches make of a value of the mode that names none of the three parts (the
// interface passes any value of it on): a part that counts no sign, where every read is 0.0.
inline constexpr LineMode kCountsNoSign = static_cast<LineMode>(3);

// A read with the sign sought: the part of the line the mode counts.
template <LineMode Mode>
[[gnu::always_inline]] inline double signedRead(double v) {
  if constexpr (Mode == LineMode::positivePart) {
    return v > 0.0 ? v : 0.0;
  } else if constexpr (Mode == LineMode::negativePart) {
    return v < 0.0 ? v : 0.0;
  } else if constexpr (Mode == LineMode::wholeLine) {
    return v;
  } else {
    (void)v;
    return 0.0;
  }
}

// live_search::hasSign for the mode fixed.
template <LineMode Mode>
[[gnu::always_inline]] inline bool counts(double v) {
  return Mode == LineMode::wholeLine || (Mode == LineMode::positivePart && v > 0.0) ||
         (Mode == LineMode::negativePart && v < 0.0);
}

// f.template operator()<Mode>() for a mode known only when the line is read; a mode that names
// none of the three parts as kCountsNoSign.
template <class F>
[[gnu::always_inline]] inline decltype(auto) withMode(LineMode mode, F&& f) {
  switch (mode) {
    case LineMode::positivePart:
      return f.template operator()<LineMode::positivePart>();
    case LineMode::negativePart:
      return f.template operator()<LineMode::negativePart>();
    case LineMode::wholeLine:
      return f.template operator()<LineMode::wholeLine>();
    default:
      return f.template operator()<kCountsNoSign>();
  }
}

}  // namespace line_mode_reads
