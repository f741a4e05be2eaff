// The solver's round-off on an influence line is no response: below a millionth of the unit load
// (forces) or of the line's length (moments and torsion) an ordinate is zero; a real ordinate,
// however small against the line's largest, stays.

#include <gtest/gtest.h>

#include <vector>

#include "graphs/InfluenceNoise.h"

namespace {

TEST(InfluenceNoise, OrdinatesBelowTheirComponentsNoiseAreZero) {
  // A line over 400 ft: moment noise below 4e-4 ft, force noise below 1e-6.
  const std::vector<double> positions = {0.0, 100.0, 250.0, 400.0};
  const struct {
    const char* what;
    int component;
    double ordinate;
    double kept;
  } cases[] = {
      {"moment Z at a hinge (1e-10 ft)", 5, -1.7e-10, 0.0},
      {"moment Z at a roller (1.4e-5 ft)", 5, 1.4e-5, 0.0},
      {"moment Z of a real line (0.01 ft)", 5, 0.01, 0.01},
      {"torsion just under the noise", 3, -3.9e-4, 0.0},
      {"shear Y noise (1e-9)", 1, 1e-9, 0.0},
      {"shear Y, a thousandth of the load", 1, -1e-3, -1e-3},
      {"axial just over the noise", 0, 2e-6, 2e-6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> line = {0.0, c.ordinate, 0.5 * c.ordinate, 0.0};
    influence_noise::clearNoise(line, c.component, positions);
    EXPECT_EQ(line[1], c.kept);
  }
}

TEST(InfluenceNoise, EachOfTheSixLinesByItsOwnComponent) {
  const std::vector<double> positions = {0.0, 50.0, 100.0};
  // The same ordinate, 1e-5: noise for a moment over 100 ft (below 1e-4 ft), a real force.
  std::vector<std::vector<double>> lines(6, std::vector<double>{0.0, 1e-5, 0.0});
  influence_noise::clearNoise(lines, positions);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k)][1], k < 3 ? 1e-5 : 0.0) << k;
  // A line over no length keeps the noise of a unit length.
  EXPECT_EQ(influence_noise::noiseLevel(5, {}), influence_noise::kRelativeNoise);
}

}  // namespace
