/*
 * Builds a table on first use that pairs each combination with a point count and a span of points,
 * and answers lookups from it. The lookup walks the table in order and hands back a pointer to the
 * matching entry; getCurve copies the points behind it into the caller's two lists, hasCurveData
 * tells whether there are any, and combinations hands out a second list copied from the same
 * table. Both lists are function-local statics, built once, so pointers and references into them
 * hold until the program ends.
 */
#include "exchange/ATC32curve.h"

#include <span>

namespace {

struct Point {
  double period;
  double acceleration;
};

struct Curve {
  ATC32curve::Combination combination;
  // The published points of the combination, empty while they are not bundled.
  std::span<const Point> points;
};

// Point counts of the published curves, by magnitude, then soil "B" to "E", then acceleration
// from "0.1g" upward; soil "E" stops at "0.4g" and magnitude "6.5" at "0.6g".
const std::vector<Curve>& curves() {
  static const std::vector<Curve> table = [] {
    struct Row {
      const char* magnitude;
      const char* soil;
      std::vector<int> counts;
    };
    const Row rows[] = {
        {"6.5", "B", {47, 45, 45, 44, 41, 41}},      {"6.5", "C", {47, 45, 45, 45, 41, 41}},
        {"6.5", "D", {47, 45, 45, 45, 41, 41}},      {"6.5", "E", {50, 47, 46, 46}},
        {"7.25", "B", {28, 41, 31, 28, 28, 30, 32}}, {"7.25", "C", {29, 41, 31, 28, 28, 30, 32}},
        {"7.25", "D", {29, 41, 31, 28, 28, 30, 32}}, {"7.25", "E", {31, 47, 33, 46}},
        {"8.0", "B", {50, 48, 44, 43, 48, 46, 44}},  {"8.0", "C", {51, 47, 26, 43, 48, 46, 44}},
        {"8.0", "D", {51, 48, 23, 43, 36, 36, 44}},  {"8.0", "E", {50, 51, 47, 47}},
    };
    static const char* const accelerations[] = {"0.1g", "0.2g", "0.3g", "0.4g", "0.5g", "0.6g", "0.7g"};
    std::vector<Curve> all;
    // The length of counts decides how many accelerations a row gets: the four counts of soil "E"
    // stop at "0.4g", and seven is the most the acceleration texts allow. The rows add up to 22 +
    // 25 + 25 = 72 entries, whose spans start out empty.
    for (const Row& row : rows)
      for (std::size_t i = 0; i < row.counts.size(); ++i)
        all.push_back({{row.magnitude, row.soil, accelerations[i], row.counts[i]}, {}});
    return all;
  }();
  return table;
}

const Curve* find(const std::string& soil, const std::string& magnitude, const std::string& acceleration) {
  for (const Curve& curve : curves()) {
    const ATC32curve::Combination& c = curve.combination;
    if (magnitude == c.magnitude && soil == c.soil && acceleration == c.acceleration) return &curve;
  }
  return nullptr;
}

}  // namespace

void ATC32curve::getCurve(std::string soil, std::string magnitude, std::string acceleration,
                          std::vector<double>& periods, std::vector<double>& accelerations) const {
  const Curve* curve = find(soil, magnitude, acceleration);
  // Leaving before the two clears is what keeps the caller's lists untouched for an unknown
  // combination.
  if (curve == nullptr) return;
  periods.clear();
  accelerations.clear();
  for (const Point& point : curve->points) {
    periods.push_back(point.period);
    accelerations.push_back(point.acceleration);
  }
}

bool ATC32curve::hasCurveData(const std::string& soil, const std::string& magnitude,
                              const std::string& acceleration) {
  const Curve* curve = find(soil, magnitude, acceleration);
  return curve != nullptr && !curve->points.empty();
}

const std::vector<ATC32curve::Combination>& ATC32curve::combinations() {
  static const std::vector<Combination> list = [] {
    std::vector<Combination> all;
    for (const Curve& curve : curves()) all.push_back(curve.combination);
    return all;
  }();
  return list;
}
