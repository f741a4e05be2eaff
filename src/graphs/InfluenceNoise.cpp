/*
 * Zeroes influence-line ordinates too small to be responses: the component and the spread of the
 * line's positions set a threshold, and smaller magnitudes are overwritten in place.
 */
#include "graphs/InfluenceNoise.h"

#include <algorithm>
#include <cmath>

namespace influence_noise {

double noiseLevel(int component, const std::vector<double>& positions) {
  if (component < 3) return kRelativeNoise;
  double length = 0.0;
  if (!positions.empty()) {
    // Positions need not be sorted: 10, 130, 40 span 120, giving a level of 1.2e-4.
    const auto [low, high] = std::minmax_element(positions.begin(), positions.end());
    length = *high - *low;
  }
  // A line over no length still has the scale of a unit length.
  return kRelativeNoise * std::max(length, 1.0);
}

void clearNoise(std::vector<double>& line, int component, const std::vector<double>& positions) {
  const double level = noiseLevel(component, positions);
  for (double& y : line)
    if (std::fabs(y) < level) y = 0.0;
}

void clearNoise(std::vector<std::vector<double>>& lines, const std::vector<double>& positions) {
  for (std::size_t k = 0; k < lines.size(); ++k) clearNoise(lines[k], static_cast<int>(k), positions);
}

}  // namespace influence_noise
