// Every library truck against a brute-force reference on small lines: every axle on every node of
// the selected line, every spacing between the axle sets that puts an axle on a node or stands at
// an end of its range, and a fine walk of lead positions and spacings that must never find more.
// The engine must reach the reference's extreme to 1e-9 of the scale of the values.
//
// The reference reads the line as the engine is meant to: linear between nodes, an axle within
// 1e-10 of a node stands on it, and where the line jumps (two nodes at one position, or an end of
// the line, past which it reads nothing) the axle takes the side that favours the search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "LoaderTestSupport.h"
#include "spec/AxleSet.h"

namespace {

using namespace loader_test;

constexpr double kTolerance = 1e-10;
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- Continuous girders of any spans, by the three-moment equations

// Support moments of a continuous girder (spans in order) under a unit load at x.
std::vector<double> supportMoments(const std::vector<double>& spans, double x) {
  const std::size_t k = spans.size();
  std::vector<double> m(k + 1, 0.0);
  if (k < 2) return m;
  // Equations for the interior supports 1..k-1 (tridiagonal), solved by elimination.
  const std::size_t n = k - 1;
  std::vector<double> a(n, 0.0), b(n, 0.0), c(n, 0.0), r(n, 0.0);
  double start = 0.0;
  std::size_t loaded = k;
  double at = 0.0;
  for (std::size_t s = 0; s < k; ++s) {
    if (x >= start && x <= start + spans[s]) {
      loaded = s;
      at = x - start;
      break;
    }
    start += spans[s];
  }
  for (std::size_t i = 0; i < n; ++i) {
    const double left = spans[i];
    const double right = spans[i + 1];
    a[i] = left;
    b[i] = 2.0 * (left + right);
    c[i] = right;
    // The span left of support i+1 loaded at 'at' from its far end (its left support); the span
    // right of it loaded at its length less 'at' from its far end (its right support).
    if (loaded == i) r[i] -= at * (left * left - at * at) / left;
    if (loaded == i + 1) {
      const double d = right - at;
      r[i] -= d * (right * right - d * d) / right;
    }
  }
  for (std::size_t i = 1; i < n; ++i) {
    const double f = a[i] / b[i - 1];
    b[i] -= f * c[i - 1];
    r[i] -= f * r[i - 1];
  }
  std::vector<double> sol(n, 0.0);
  for (std::size_t i = n; i-- > 0;) sol[i] = (r[i] - (i + 1 < n ? c[i] * sol[i + 1] : 0.0)) / b[i];
  for (std::size_t i = 0; i < n; ++i) m[i + 1] = sol[i];
  return m;
}

// The moment (or the shear) at fraction f of span s of a continuous girder, for a unit load at x;
// at the point itself the shear takes the side after it when after holds.
double girderResponse(const std::vector<double>& spans, std::size_t s, double f, bool shear, double x,
                      bool after) {
  double start = 0.0;
  for (std::size_t i = 0; i < s; ++i) start += spans[i];
  const double L = spans[s];
  const double c = f * L;
  const std::vector<double> m = supportMoments(spans, x);
  const double local = x - start;
  double simple = 0.0;
  if (local >= 0.0 && local <= L) {
    if (shear)
      simple = local < c || (local == c && !after) ? -local / L : 1.0 - local / L;
    else
      simple = local <= c ? local * (L - c) / L : c * (L - local) / L;
  }
  if (shear) return simple + (m[s + 1] - m[s]) / L;
  return simple + m[s] * (1.0 - f) + m[s + 1] * f;
}

Line girderLine(const std::vector<double>& spans, std::size_t s, double f, bool shear) {
  double length = 0.0;
  for (double L : spans) length += L;
  double start = 0.0;
  for (std::size_t i = 0; i < s; ++i) start += spans[i];
  const double c = start + f * spans[s];
  if (shear)
    return sampleWithJump(length, c,
                          [&](double x, bool after) { return girderResponse(spans, s, f, true, x, after); });
  return sample(length, [&](double x) { return girderResponse(spans, s, f, false, x, false); });
}

std::vector<double> supportsOf(const std::vector<double>& spans) {
  std::vector<double> supports{0.0};
  for (double L : spans) supports.push_back(supports.back() + L);
  return supports;
}

// ---- The reference

// The selected line as the search sees it: the sign sought extracted, the weights applied.
struct Selected {
  std::vector<double> x;
  std::vector<double> y;
  int mode = 2;

  static bool hasSign(double v, int mode) { return mode == 0 ? v > 0.0 : mode == 1 ? v < 0.0 : mode == 2; }

  // What an axle at p reads, the favourable side of a jump or an end taken.
  double read(double p, bool high) const {
    const std::size_t n = x.size();
    if (p < x.front() - kTolerance || p > x.back() + kTolerance) return 0.0;
    bool on = false;
    double best = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      if (std::fabs(x[i] - p) > kTolerance) continue;
      const double v = hasSign(y[i], mode) ? y[i] : 0.0;
      if (!on || (high ? v > best : v < best)) best = v;
      on = true;
      if ((i == 0 || i == n - 1) && (high ? 0.0 > best : 0.0 < best)) best = 0.0;
    }
    if (on) return best;
    const std::size_t i = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), p) - x.begin());
    const double v = y[i - 1] + (p - x[i - 1]) * (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    return hasSign(v, mode) ? v : 0.0;
  }
};

Selected selectLine(const Line& line, int mode, const std::vector<double>& interior, double halfWidth,
                    bool masked) {
  Selected s;
  s.mode = mode;
  const std::vector<double>& p = line.x;
  const std::vector<double>& y = line.y;
  bool any = false;
  for (double v : y) any = any || std::fabs(v) > 1e-8;
  if (any && mode == 2) {
    s.x = p;
    s.y = y;
  } else if (any) {
    const auto sign = [mode](double v) { return mode == 0 ? v > 0.0 : v < 0.0; };
    if (sign(y[0])) {
      s.x.push_back(p[0]);
      s.y.push_back(y[0]);
    } else if (y[0] != 0.0) {
      s.x.push_back(p[0]);
      s.y.push_back(0.0);
    }
    for (std::size_t i = 1; i < p.size(); ++i) {
      if (sign(y[i]) != sign(y[i - 1])) {
        s.x.push_back(p[i - 1] + (0.0 - y[i - 1]) * (p[i] - p[i - 1]) / (y[i] - y[i - 1]));
        s.y.push_back(0.0);
      }
      if (sign(y[i])) {
        s.x.push_back(p[i]);
        s.y.push_back(y[i]);
      }
    }
    if (s.x.size() < 2) s.x.clear(), s.y.clear();
  }
  if (s.x.empty()) {
    s.x = {0.0, p.back()};
    s.y = {0.0, 0.0};
  }
  if (masked) {
    for (std::size_t j = 0; j < s.x.size(); ++j) {
      bool near = false;
      for (double support : interior) near = near || std::fabs(s.x[j] - support) <= halfWidth;
      if (!near) s.y[j] = 0.0;
    }
  }
  return s;
}

struct Set {
  std::vector<double> weights;
  std::vector<double> offsets;
  double length = 0.0;
};

Set setOf(const LongTruck& truck, int n) {
  Set s;
  s.weights = truck.getAxleWeights(n);
  s.offsets = truck.getAxlePositions(n);
  s.length = s.offsets.empty() ? 0.0 : -s.offsets.back();
  return s;
}

class Reference {
 public:
  Reference(const Selected& line, int sense, const std::vector<double>& supports)
      : line_(line), sign_(sense == 0 ? 1.0 : -1.0), supports_(supports) {}

  // The score (the value, or its negative for the least) of the set with its lead at x.
  double score(const Set& s, double x) const {
    double v = 0.0;
    for (std::size_t j = 0; j < s.weights.size(); ++j) {
      const double w = sign_ * s.weights[j];
      v += w * line_.read(x + s.offsets[j], w >= 0.0);
    }
    return v;
  }
  // Every lead that puts an axle of the set on a node, in order, with its score.
  std::vector<std::pair<double, double>> onNodes(const Set& s) const {
    std::vector<std::pair<double, double>> leads;
    for (double o : s.offsets)
      for (double x : line_.x) leads.push_back({x - o, 0.0});
    std::sort(leads.begin(), leads.end());
    for (auto& lead : leads) lead.second = score(s, lead.first);
    return leads;
  }
  double offBefore(const Set& /*s*/) const { return line_.x.front() - 1.0; }
  double offAfter(const Set& s) const { return line_.x.back() + s.length + 1.0; }

  // The best score of the set with its lead within [a, b].
  double bestWithin(const Set& s, const std::vector<std::pair<double, double>>& nodes, double a,
                    double b) const {
    double best = std::max(score(s, a), score(s, b));
    const auto first = std::lower_bound(nodes.begin(), nodes.end(), std::make_pair(a, -kInf));
    for (auto it = first; it != nodes.end() && it->first <= b; ++it) best = std::max(best, it->second);
    return best;
  }

  double extreme(const LongTruck& truck) const {
    const Set front = setOf(truck, 1);
    const auto frontNodes = onNodes(front);
    double best = -kInf;
    if (truck.getNumAxleSets() < 2) {
      for (const auto& lead : frontNodes) best = std::max(best, lead.second);
      return best;
    }
    const Set rear = setOf(truck, 2);
    const auto rearNodes = onNodes(rear);
    if (truck.isExclusiveSpan()) {
      const double step = 4.0 * kTolerance;
      double frontAll = 0.0;
      double rearAll = 0.0;
      for (const auto& lead : frontNodes) frontAll = std::max(frontAll, lead.second);
      for (const auto& lead : rearNodes) rearAll = std::max(rearAll, lead.second);
      best = std::max(frontAll, rearAll);
      for (double s : supports_) {
        const double f = bestWithin(front, frontNodes, s + front.length + step,
                                    std::max(offAfter(front), s + front.length + step));
        const double r = bestWithin(rear, rearNodes, std::min(offBefore(rear), s - step), s - step);
        best = std::max(best, f + r);
      }
      return best;
    }
    const double dMin = front.length + truck.getMinSpacing(1);
    const bool unlimited = truck.isMaxSpacingInfinite(1);
    const double dMax = unlimited ? kInf : front.length + truck.getMaxSpacing(1);
    std::vector<double> fronts;
    for (const auto& lead : frontNodes) fronts.push_back(lead.first);
    for (const auto& lead : rearNodes) {
      fronts.push_back(lead.first + dMin);
      if (!unlimited) fronts.push_back(lead.first + dMax);
    }
    for (double x1 : fronts) {
      const double b = x1 - dMin;
      const double a = unlimited ? std::min(offBefore(rear), b) : x1 - dMax;
      best = std::max(best, score(front, x1) + bestWithin(rear, rearNodes, a, b));
    }
    if (unlimited) best = std::max(best, bestWithin(rear, rearNodes, offBefore(rear), offAfter(rear)));
    return best;
  }

  // The best of a fine walk: lead positions every grid, spacings at their ends and between.
  double walk(const LongTruck& truck, double grid) const {
    const Set front = setOf(truck, 1);
    const double x0 = line_.x.front() - 2.0;
    double best = -kInf;
    if (truck.getNumAxleSets() < 2 || truck.isExclusiveSpan()) {
      const double x1 = line_.x.back() + front.length + 2.0;
      for (double x = x0; x <= x1; x += grid) best = std::max(best, score(front, x));
      return best;
    }
    const Set rear = setOf(truck, 2);
    const double dMin = front.length + truck.getMinSpacing(1);
    const bool unlimited = truck.isMaxSpacingInfinite(1);
    const double dMax =
        front.length +
        (unlimited ? truck.getMinSpacing(1) + (line_.x.back() - line_.x.front()) : truck.getMaxSpacing(1));
    const double x1 = line_.x.back() + front.length + rear.length + dMax + 2.0;
    for (int k = 0; k <= 6; ++k) {
      const double d = dMin + (dMax - dMin) * k / 6.0;
      for (double x = x0; x <= x1; x += grid) best = std::max(best, score(front, x) + score(rear, x - d));
    }
    return best;
  }

  // The score of a found placement, read at its recorded axle positions.
  double recorded(const LongTruck& truck, const TruckResponse& found) const {
    LongTruck placed(truck);
    if (!found.forward) placed.reverse();
    std::vector<double> weights = placed.getAxleWeights(1);
    if (placed.getNumAxleSets() >= 2) {
      const std::vector<double> rear = placed.getAxleWeights(2);
      weights.insert(weights.end(), rear.begin(), rear.end());
    }
    double v = 0.0;
    for (std::size_t j = 0; j < std::min(weights.size(), found.axlePositions.size()); ++j) {
      const double w = sign_ * weights[j];
      v += w * line_.read(found.axlePositions[j], w >= 0.0);
    }
    return v;
  }

 private:
  const Selected& line_;
  double sign_;
  std::vector<double> supports_;
};

struct NamedLine {
  std::string name;
  Line line;
  std::vector<double> supports;
  int component = kMZ;
};

std::vector<NamedLine> referenceLines() {
  const double L = kSpan;
  return {
      {"simple span, moment at mid-span",
       sample(L, [L](double x) { return simpleMoment(L, L / 2.0, x); }),
       {0.0, L}},
      {"simple span, shear at the first end",
       sample(L, [L](double x) { return 1.0 - x / L; }),
       {0.0, L},
       kVY},
      {"simple span, shear at 0.37 L",
       sampleWithJump(L, 37.013, [L](double x, bool after) { return simpleShear(L, 37.013, x, after); }),
       {0.0, L},
       kVY},
      {"two spans, moment over the support",
       sample(2 * L, [L](double x) { return twoSpanSupportMoment(L, x); }),
       {0.0, L, 2 * L}},
      {"two spans, moment at 0.4375 L",
       sample(2 * L, [L](double x) { return twoSpanMoment(L, 0.4375 * L, x); }),
       {0.0, L, 2 * L}},
      {"80-100-80 ft girder, shear at 0.6 L of span 3", girderLine({80.0, 100.0, 80.0}, 2, 0.6, true),
       supportsOf({80.0, 100.0, 80.0}), kVY},
  };
}

class BruteForceSearchTest : public LibraryTest {
 protected:
  std::vector<std::pair<std::string, LongTruck*>> libraryTrucks() {
    std::vector<std::pair<std::string, LongTruck*>> trucks;
    for (LongTruck* t : lrfd().getSpecTrucks()) trucks.emplace_back("LRFD " + t->getName(), t);
    for (LongTruck* t : lfd().getSpecTrucks()) trucks.emplace_back("LFD " + t->getName(), t);
    return trucks;
  }

  // The engine's extreme of the truck on the line against the reference; returns the value.
  double compare(InfluenceLoaderEngine& engine, const NamedLine& named, const LongTruck& truck, int mode,
                 int sense, bool fineWalk) {
    std::vector<double> interior(named.supports.begin() + 1, named.supports.end() - 1);
    const bool masked = truck.getName() == live_search::kLowBoyName;
    double halfWidth = 0.0;
    if (masked) halfWidth = truck.getMinSpacing(1) + truck.getAxleSet(1)->axleSpacings().back();
    const Selected selected = selectLine(named.line, mode, interior, halfWidth, masked);
    const Reference reference(selected, sense, named.supports);
    LongTruck reversed(truck);
    reversed.reverse();
    const double sign = sense == 0 ? 1.0 : -1.0;
    const double expected = std::max(reference.extreme(truck), reference.extreme(reversed));
    double weights = 0.0;
    for (double w : truck.getAxleWeights(0)) weights += std::fabs(w);
    double largest = 0.0;
    for (double y : named.line.y) largest = std::max(largest, std::fabs(y));
    const double scale = 1e-9 * weights * largest + 1e-9;

    engine.selectLine(named.component, lineModeOf(mode), senseOf(sense));
    LongTruck& placed = const_cast<LongTruck&>(truck);
    const TruckResponse found = engine.loadTruck(entryTruck(engine, placed));
    EXPECT_NEAR(sign * found.value, expected, scale);
    // The record is a placement that gives its value.
    if (found.truck != nullptr) {
      const double recorded = reference.recorded(truck, found);
      EXPECT_NEAR(sign * found.value, recorded, scale);
      if (truck.getNumAxleSets() >= 2 && !truck.isExclusiveSpan()) {
        LongTruck turned(truck);
        if (!found.forward) turned.reverse();
        const std::size_t m1 = turned.getAxleWeights(1).size();
        const double gap = found.axlePositions[0] - found.axlePositions[m1];
        const double front = -turned.getAxlePositions(1).back();
        EXPECT_GE(gap, front + turned.getMinSpacing(1) - 1e-9);
        if (!turned.isMaxSpacingInfinite(1)) {
          EXPECT_LE(gap, front + turned.getMaxSpacing(1) + 1e-9);
        }
      }
    }
    // No placement off the nodes does better.
    if (fineWalk) {
      const double walked = std::max(reference.walk(truck, 0.25), reference.walk(reversed, 0.25));
      EXPECT_LE(walked, expected + scale);
    }
    return found.value;
  }
};

TEST_F(BruteForceSearchTest, EveryLibraryTruckReachesTheExactExtreme) {
  const auto trucks = libraryTrucks();
  ASSERT_EQ(trucks.size(), 40u);
  int compared = 0;
  for (const NamedLine& named : referenceLines()) {
    auto engine = loaderOn(named.line, named.supports, named.component);
    for (const auto& [truckName, truck] : trucks) {
      for (int mode = 0; mode < 3; ++mode) {
        for (int sense = 0; sense < 2; ++sense) {
          SCOPED_TRACE(named.name + " / " + truckName + " / mode " + std::to_string(mode) + " sense " +
                       std::to_string(sense));
          // The fine walk once per truck and line: it checks the reference, not the engine.
          compare(*engine, named, *truck, mode, sense, mode == 2 && sense == 0);
          ++compared;
        }
      }
    }
  }
  EXPECT_EQ(compared, 6 * 40 * 6);
}

TEST_F(BruteForceSearchTest, TheLowBoySeesTheLineNearInteriorSupportsOnly) {
  LongTruck& lowBoy = truck(live_search::kLowBoyName);
  const std::vector<NamedLine> lines = {
      {"two spans, moment over the support",
       sample(200.0, [](double x) { return twoSpanSupportMoment(100.0, x); }),
       {0.0, 100.0, 200.0}},
      {"80-100-80 ft girder, moment at 0.6 L of span 2", girderLine({80.0, 100.0, 80.0}, 1, 0.6, false),
       supportsOf({80.0, 100.0, 80.0})},
      {"80-100-80 ft girder, moment at 0.3 L of span 3", girderLine({80.0, 100.0, 80.0}, 2, 0.3, false),
       supportsOf({80.0, 100.0, 80.0})},
  };
  for (const NamedLine& named : lines) {
    auto engine = loaderOn(named.line, named.supports, named.component);
    for (int mode = 0; mode < 3; ++mode)
      for (int sense = 0; sense < 2; ++sense) {
        SCOPED_TRACE(named.name + " / mode " + std::to_string(mode) + " sense " + std::to_string(sense));
        compare(*engine, named, lowBoy, mode, sense, true);
      }
  }
}

// The low boy weighs a record standing exactly at its half-width from an interior support, on
// either side: the half-width is the least spacing plus the first set's last spacing (26 + 4.3 ft),
// which the first set's axle positions, summed from its spacings (0, -6.1, -10.4 ft), give a
// rounding short (30.299999999999997 ft). A line that is zero but at those two records.
TEST_F(BruteForceSearchTest, TheLowBoyWeighsARecordExactlyAtItsHalfWidth) {
  LongTruck lowBoy = makeTruck(live_search::kLowBoyName, {25.0, 25.0, 25.0}, {6.1, 4.3});
  addSet(lowBoy, {25.0, 25.0}, {4.0}, 26.0, 40.0);
  const double halfWidth = 26.0 + 4.3;
  ASSERT_EQ(halfWidth, 30.3);
  Line line;
  line.x = {-60.0, -30.4, -halfWidth, -30.2, 0.0, 30.2, halfWidth, 30.4, 60.0};
  line.y = {0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.5, 0.0, 0.0};
  const std::vector<double> supports{-60.0, 0.0, 60.0};
  auto engine = loaderOn(line, supports);
  engine->selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  const TruckResponse found = engine->loadTruck(entryTruck(*engine, lowBoy));
  const std::vector<double> weights = engine->getSelectedWeights();
  const std::vector<double> positions = engine->getSelectedPositions();
  ASSERT_EQ(weights.size(), positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    SCOPED_TRACE(positions[i]);
    EXPECT_EQ(weights[i], std::fabs(positions[i]) <= halfWidth ? 1.0 : 0.0);
  }
  // A 25 kip axle on the record before the support: the two records stand farther apart than the
  // truck reaches.
  EXPECT_NEAR(found.value / kKip, 25.0, 1e-9);
  // And against the reference, which weighs the line alike.
  compare(*engine, {"zero but at the half-width", line, supports}, lowBoy, 2, 0, true);
}

// The placements that the stepped search missed, each found exactly now.
TEST_F(BruteForceSearchTest, ThePlacementsTheSteppedSearchMissedAreFound) {
  struct Row {
    const char* what;
    const char* truck;
    bool lfd;
    NamedLine line;
    int mode;
    int sense;
    // The value worked out by hand (kip or kip-ft), or NaN where only the reference has it.
    double byHand;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Row rows[] = {
      // The 16 kip axle on the jump of the 30 ft span's shear at 27 ft (0.1 after it); every other
      // axle stands where the positive part has nothing: 16 x 0.1.
      {"Type 3-3, 30 ft span, V+ at 0.9 L",
       "Legal Truck - Type 3-3",
       false,
       {"30 ft, shear at 0.9 L",
        sampleWithJump(30.0, 27.0, [](double x, bool after) { return simpleShear(30.0, 27.0, x, after); }),
        {0.0, 30.0},
        kVY},
       0,
       0,
       1.6},
      // Reversed (17, 17, 16 at 4 and 15 ft): the first 17 kip axle at 22 ft (0.6 (30 - 22) = 4.8),
      // the second on the peak at 18 ft (7.2), the 16 kip axle at 3 ft (0.4 x 3 = 1.2):
      // 17 x 4.8 + 17 x 7.2 + 16 x 1.2 = 223.2.
      {"Type 3, 30 ft span, M+ at 0.6 L",
       "Legal Truck - Type 3",
       false,
       {"30 ft, moment at 0.6 L",
        sample(30.0, [](double x) { return simpleMoment(30.0, 18.0, x); }),
        {0.0, 30.0}},
       0,
       0,
       223.2},
      {"Cooper E80, 80-100-80 ft girder, V+ at 0.6 L of span 3",
       "Cooper E80",
       false,
       {"80-100-80, shear at 0.6 L of span 3", girderLine({80.0, 100.0, 80.0}, 2, 0.6, true),
        supportsOf({80.0, 100.0, 80.0}), kVY},
       0,
       0,
       nan},
      {"HL-93 Low Boy, 80-100-80 ft girder, M+ at 0.6 L of span 2",
       "HL-93 Low Boy",
       false,
       {"80-100-80, moment at 0.6 L of span 2", girderLine({80.0, 100.0, 80.0}, 1, 0.6, false),
        supportsOf({80.0, 100.0, 80.0})},
       0,
       0,
       nan},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LongTruck* t = row.lfd ? lfd().findTruck(row.truck) : lrfd().findTruck(row.truck);
    ASSERT_NE(t, nullptr);
    auto engine = loaderOn(row.line.line, row.line.supports, row.line.component);
    const double value = compare(*engine, row.line, *t, row.mode, row.sense, true);
    if (!std::isnan(row.byHand)) {
      EXPECT_NEAR(value / kKip, row.byHand, 1e-9);
    }
    std::printf("[ exact    ] %s: %.4f\n", row.what, value / kKip);
  }
}

// The searches of one point share what they make of its lines: the tables of a selection serve
// every sense and truck, and a mask's reads take the cells of the read index from the weighting
// in use. Whatever the engine searched before, each answer is the one a fresh engine gives.
TEST_F(BruteForceSearchTest, AnEngineAnswersAsAFreshOneWhateverItSearchedBefore) {
  const LongTruck& lowBoy = truck(live_search::kLowBoyName);
  // The low boy with its sets 10 ft further apart: another mask over the same selection.
  LongTruck wider(lowBoy);
  wider.clear();
  for (int k = 1; k <= lowBoy.getNumAxleSets(); ++k) {
    const bool first = k == 1;
    const double low = first ? 0.0 : lowBoy.getMinSpacing(k - 1) + 10.0;
    const double high = first || lowBoy.isMaxSpacingInfinite(k - 1) ? LongTruck::kUnboundedSpacing
                                                                     : lowBoy.getMaxSpacing(k - 1) + 10.0;
    wider.addAxleSet(*lowBoy.getAxleSet(k), low, high);
  }
  const std::vector<const LongTruck*> order = {&lowBoy, &wider, &truck("HL-93 Design Truck"), &lowBoy, &wider,
                                               &lowBoy};
  const std::vector<double> spans = {80.0, 100.0, 80.0};
  const std::vector<NamedLine> lines = {
      {"shear at 0.6 L of span 3", girderLine(spans, 2, 0.6, true), supportsOf(spans), kVY},
      {"moment at 0.3 L of span 2", girderLine(spans, 1, 0.3, false), supportsOf(spans)},
  };
  for (const NamedLine& named : lines) {
    auto shared = loaderOn(named.line, named.supports, named.component);
    for (int mode : {2, 0, 1, 2}) {
      for (int sense = 0; sense < 2; ++sense) {
        for (std::size_t t = 0; t < order.size(); ++t) {
          SCOPED_TRACE(named.name + " / mode " + std::to_string(mode) + " sense " + std::to_string(sense) +
                       " / truck " + std::to_string(t));
          LongTruck& placed = const_cast<LongTruck&>(*order[t]);
          auto fresh = loaderOn(named.line, named.supports, named.component);
          fresh->selectLine(named.component, lineModeOf(mode), senseOf(sense));
          const TruckResponse expected = fresh->loadTruck(entryTruck(*fresh, placed));
          shared->selectLine(named.component, lineModeOf(mode), senseOf(sense));
          const TruckResponse found = shared->loadTruck(entryTruck(*shared, placed));
          EXPECT_EQ(found.value, expected.value);
          EXPECT_EQ(found.forward, expected.forward);
          EXPECT_EQ(found.axlePositions, expected.axlePositions);
          EXPECT_EQ(found.axleResponses, expected.axleResponses);
        }
      }
    }
  }
}

}  // namespace
