// Every library truck on moment and shear lines, both senses and all line modes, against an
// exhaustive search: every lead position on a 0.05 ft grid and every spacing between the axle sets
// on a 0.5 ft grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "LoaderTestSupport.h"

namespace {

using namespace loader_test;

constexpr double kLeadGrid = 0.05;
constexpr double kSpacingGrid = 0.5;
constexpr int kGridPerSpacing = 10;  // kSpacingGrid / kLeadGrid
// The engine may fall short of the exhaustive search by this fraction, never more.
constexpr double kShortfall = 0.005;
// The truck step on the lines with jumps. Every axle crossing a jump lifts the value by its
// weight, so a long train reads a saw along the line, with a tooth per axle; a step shorter than
// the shortest axle spacing sees every tooth.
constexpr double kFineStep = 1.0;

struct NamedLine {
  const char* name;
  Line line;
  std::vector<double> supports;
  // A line of straight pieces between jumps has its extremes with an axle on a node, which the
  // engine places exactly, so the exhaustive search on the same line never finds more than
  // rounding.
  bool exact = false;
};

// The line clipped to the sign of the line mode, zero off its ends.
class Clipped {
 public:
  Clipped(const Line& line, int mode) : line_(line), mode_(mode) {}
  double operator()(double x) const {
    const std::vector<double>& X = line_.x;
    if (x < X.front() || x > X.back()) return 0.0;
    std::size_t i = static_cast<std::size_t>(std::upper_bound(X.begin(), X.end(), x) - X.begin());
    i = std::clamp<std::size_t>(i, 1, X.size() - 1);
    const double y = line_.y[i - 1] + (x - X[i - 1]) * (line_.y[i] - line_.y[i - 1]) / (X[i] - X[i - 1]);
    if (mode_ == 0) return std::max(y, 0.0);
    if (mode_ == 1) return std::min(y, 0.0);
    return y;
  }
  // The steepest slope of the line: how far a value can move when an axle moves.
  double maxSlope() const {
    double slope = 0.0;
    for (std::size_t i = 1; i < line_.x.size(); ++i)
      if (line_.x[i] > line_.x[i - 1])
        slope = std::max(slope, std::fabs((line_.y[i] - line_.y[i - 1]) / (line_.x[i] - line_.x[i - 1])));
    return slope;
  }

 private:
  const Line& line_;
  int mode_;
};

struct Group {
  std::vector<double> weights;
  std::vector<double> offsets;
  double length = 0.0;
};

Group groupOf(const LongTruck& truck, int set) {
  Group g;
  g.weights = truck.getAxleWeights(set);
  g.offsets = truck.getAxlePositions(set);
  g.length = g.offsets.empty() ? 0.0 : -g.offsets.back();
  return g;
}

// The extreme response of the truck as it stands (one direction) for one sense.
class Exhaustive {
 public:
  Exhaustive(const Clipped& line, const NamedLine& named, int sense)
      : line_(line), named_(named), sense_(sense) {}

  double better(double a, double b) const { return sense_ == 0 ? std::max(a, b) : std::min(a, b); }
  double worst() const {
    return sense_ == 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }

  // Values of the group with its lead axle at grid index i (position x0 + i * grid), i from
  // -offset to count - 1 - offset.
  std::vector<double> walk(const Group& g, double x0, int first, int count) const {
    std::vector<double> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const double x = x0 + (first + i) * kLeadGrid;
      double v = 0.0;
      for (std::size_t k = 0; k < g.weights.size(); ++k) v += g.weights[k] * line_(x + g.offsets[k]);
      values[static_cast<std::size_t>(i)] = v;
    }
    return values;
  }

  double search(const LongTruck& truck) const {
    const double x0 = named_.line.x.front();
    const double xn = named_.line.x.back();
    const Group front = groupOf(truck, 1);
    if (truck.getNumAxleSets() < 2) {
      const int count = static_cast<int>(std::ceil((xn - x0 + front.length) / kLeadGrid)) + 1;
      const std::vector<double> values = walk(front, x0, 0, count);
      double best = worst();
      for (double v : values) best = better(best, v);
      return best;
    }
    const Group rear = groupOf(truck, 2);
    const double dMin = truck.getMinSpacing(1);
    const bool unlimited = truck.isMaxSpacingInfinite(1);
    const double dMax = unlimited ? (xn - x0) + dMin + rear.length : truck.getMaxSpacing(1);
    // Lead positions of both sets on one grid from well before the line to past its end.
    const int before = static_cast<int>(std::ceil((front.length + dMax + rear.length) / kLeadGrid)) + 20;
    const int after =
        static_cast<int>(std::ceil((xn - x0 + front.length + rear.length + dMax) / kLeadGrid)) + 20;
    const int count = before + after;
    const std::vector<double> F = walk(front, x0, -before, count);
    const std::vector<double> R = walk(rear, x0, -before, count);
    const auto at = [&](const std::vector<double>& v, int i) {
      return i < 0 || i >= count ? 0.0 : v[static_cast<std::size_t>(i)];
    };
    double best = worst();
    if (truck.isExclusiveSpan()) {
      // The sets on opposite sides of a support: the rear lead axle before it, the front set's last
      // axle at or past it; either set may stand off the line.
      for (std::size_t k = 1; k < named_.supports.size(); ++k) {
        const double s = named_.supports[k];
        double rearBest = 0.0;
        double frontBest = 0.0;
        for (int i = 0; i < count; ++i) {
          const double x = x0 + (i - before) * kLeadGrid;
          if (x < s) rearBest = better(rearBest, R[static_cast<std::size_t>(i)]);
          if (x - front.length >= s) frontBest = better(frontBest, F[static_cast<std::size_t>(i)]);
        }
        double frontAny = 0.0;
        for (double v : F) frontAny = better(frontAny, v);
        best = better(best, better(frontBest + rearBest, frontAny));
      }
      return best;
    }
    const int spacingSteps = static_cast<int>(std::floor((dMax - dMin) / kSpacingGrid + 1e-9));
    const int lengthIndex = static_cast<int>(std::lround(front.length / kLeadGrid));
    const int minIndex = static_cast<int>(std::lround(dMin / kLeadGrid));
    const int maxIndex = static_cast<int>(std::lround(dMax / kLeadGrid));
    // Fronts from the start of the line on (the engine's walk starts there).
    for (int i = before; i < count; ++i) {
      const double f = F[static_cast<std::size_t>(i)];
      for (int k = 0; k <= spacingSteps; ++k)
        best = better(best, f + at(R, i - lengthIndex - minIndex - k * kGridPerSpacing));
      if (!unlimited) best = better(best, f + at(R, i - lengthIndex - maxIndex));
    }
    return best;
  }

 private:
  const Clipped& line_;
  const NamedLine& named_;
  int sense_;
};

class BruteForceSearchTest : public LibraryTest {};

struct Worst {
  double ratio = 0.0;
  std::string where;
};

TEST_F(BruteForceSearchTest, EveryLibraryTruckFindsTheExhaustiveExtreme) {
  const double L = kSpan;
  const std::vector<NamedLine> lines = {
      {"simple span, moment at mid-span",
       sample(L, [L](double x) { return simpleMoment(L, L / 2.0, x); }),
       {0.0, L}},
      {"simple span, shear at the first end", sample(L, [L](double x) { return 1.0 - x / L; }), {0.0, L}},
      {"two spans, moment over the support",
       sample(2 * L, [L](double x) { return twoSpanSupportMoment(L, x); }),
       {0.0, L, 2 * L}},
      {"two spans, moment at 0.4375 L",
       sample(2 * L, [L](double x) { return twoSpanMoment(L, 0.4375 * L, x); }),
       {0.0, L, 2 * L}},
      {"three spans, moment mid-way along the middle span",
       sample(3 * L, [L](double x) { return threeSpanMidMoment(L, x); }),
       {0.0, L, 2 * L, 3 * L}},
      // The jumps stand off the exhaustive grid, which thus never reads their far side exactly.
      {"simple span, shear at 0.37 L",
       sampleWithJump(L, 37.013, [L](double x, bool after) { return simpleShear(L, 37.013, x, after); }),
       {0.0, L},
       true},
      {"simple span, shear at 0.91 L",
       sampleWithJump(L, 91.013, [L](double x, bool after) { return simpleShear(L, 91.013, x, after); }),
       {0.0, L},
       true},
      // The support moment of two spans is a cubic: the line is a polyline through its samples.
      {"two spans, shear at 0.9 L",
       sampleWithJump(2 * L, 90.013,
                      [L](double x, bool after) {
                        return simpleShear(L, 90.013, x, after) + twoSpanSupportMoment(L, x) / L;
                      }),
       {0.0, L, 2 * L},
       true},
  };
  std::vector<std::pair<std::string, LongTruck*>> trucks;
  for (LongTruck* t : lrfd().getSpecTrucks()) trucks.emplace_back("LRFD " + t->getName(), t);
  for (LongTruck* t : lfd().getSpecTrucks()) trucks.emplace_back("LFD " + t->getName(), t);
  ASSERT_FALSE(trucks.empty());
  std::vector<Worst> gains;
  int compared = 0;
  for (const NamedLine& named : lines) {
    auto engine = loaderOn(named.line, named.supports);
    for (const auto& [truckName, truck] : trucks) {
      // The low boy sees a masked line; its own tests cover it.
      if (truck->getName() == InfluenceLoaderEngine::kLowBoyName) continue;
      LongTruck reversed(*truck);
      reversed.reverse();
      double axleWeight = 0.0;
      for (double w : truck->getAxleWeights(0)) axleWeight += w;
      for (int mode = 0; mode < 3; ++mode) {
        const Clipped clipped(named.line, mode);
        // Each axle stands at most half a grid step of lead and of spacing from a grid placement.
        const double sampling = axleWeight * clipped.maxSlope() * (kLeadGrid + kSpacingGrid) / 2.0 + 1e-6;
        for (int sense = 0; sense < 2; ++sense) {
          const std::string where = std::string(named.name) + " / " + truckName + " / mode " +
                                    std::to_string(mode) + " sense " + std::to_string(sense);
          SCOPED_TRACE(where);
          const Exhaustive search(clipped, named, sense);
          const double exhaustive = search.better(search.search(*truck), search.search(reversed));
          engine->selectLine(kMZ, mode, sense);
          const double found = engine->loadTruck(*truck, named.exact ? kFineStep : kDefaultStep).value;
          // Sense 0 seeks the greatest value; turn sense 1 round so that more is better.
          const double sign = sense == 0 ? 1.0 : -1.0;
          const double gain = sign * (found - exhaustive);
          EXPECT_LE(gain, sampling) << "found " << found << ", exhaustive " << exhaustive;
          const double shortfall = named.exact ? 1e-9 * std::fabs(exhaustive) : kShortfall * std::fabs(exhaustive);
          EXPECT_GE(gain, -shortfall - 1e-6) << "found " << found << ", exhaustive " << exhaustive;
          ++compared;
          if (std::fabs(exhaustive) > 1e-6) {
            const double ratio = gain / std::fabs(exhaustive);
            gains.push_back({ratio, where});
          }
        }
      }
    }
  }
  // The worst cases for the record: the largest shortfalls and the largest excess.
  std::sort(gains.begin(), gains.end(), [](const Worst& a, const Worst& b) { return a.ratio < b.ratio; });
  std::printf("[ worst    ] %d comparisons\n", compared);
  for (std::size_t i = 0; i < std::min<std::size_t>(3, gains.size()); ++i)
    std::printf("[ worst    ] short by %.4f %%: %s\n", -100.0 * gains[i].ratio, gains[i].where.c_str());
  if (!gains.empty())
    std::printf("[ worst    ] beyond by %.6f %%: %s\n", 100.0 * gains.back().ratio,
                gains.back().where.c_str());
}

}  // namespace
