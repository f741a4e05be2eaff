#pragma once

// Dimensions a shape keeps once per side (0 left or top, 1 right or bottom). Any other side
// reads -1 and changes nothing.
inline double sideValue(int side, double first, double second) {
  return side == 0 ? first : side == 1 ? second : -1.0;
}

inline void setSideValue(int side, double& first, double& second, double value) {
  if (side == 0) first = value;
  if (side == 1) second = value;
}
