#pragma once

// Influence lines worked out in closed form, sampled every foot, and the loader set up on them.
// Nothing here comes from the engine under test.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loadanalysis/InfluenceLoaderEngine.h"
#include "loadanalysis/LiveSearchInputs.h"
#include "loads/LiveSearchModes.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "units/UnitTestFixture.h"

namespace loader_test {

using live_search::LineMode;
using live_search::Sense;

// The line mode and the sense the engine numbers so, for the reference models and the tables that
// count through them.
inline LineMode lineModeOf(int mode) {
  return static_cast<LineMode>(mode);
}
inline Sense senseOf(int sense) {
  return static_cast<Sense>(sense);
}

// The truck, with the reach about interior supports its envelope entry gives it handed to the
// loader first, as the analysis hands it: the low boy sees the line near interior supports alone,
// every other truck the whole line.
inline LongTruck& entryTruck(InfluenceLoader& loader, LongTruck& truck) {
  loader.setInteriorSupportReach(live_search::interiorSupportReach(truck));
  return truck;
}

constexpr int kMZ = 5;
constexpr int kVY = 1;
constexpr double kKip = 1000.0;  // internal force unit is the pound
constexpr double kSpan = 100.0;
constexpr double kDefaultStep = 5.0;

// One sampled line: positions and ordinates.
struct Line {
  std::vector<double> x;
  std::vector<double> y;
};

inline Line sample(double length, const std::function<double(double)>& f, double spacing = 1.0) {
  Line line;
  const int n = static_cast<int>(std::lround(length / spacing));
  for (int i = 0; i <= n; ++i) {
    line.x.push_back(i * spacing);
    line.y.push_back(f(i * spacing));
  }
  return line;
}

// A line with a jump at c, sampled every foot: f(x, after) is the line at x, and at c the side
// after the jump when after holds. The jump stands as two records at c, as the lines of a result
// point hold it, left side first.
inline Line sampleWithJump(double length, double c, const std::function<double(double, bool)>& f) {
  Line line;
  const int n = static_cast<int>(std::lround(length));
  bool placed = false;
  for (int i = 0; i <= n; ++i) {
    const double x = i;
    if (!placed && x >= c) {
      line.x.insert(line.x.end(), {c, c});
      line.y.insert(line.y.end(), {f(c, false), f(c, true)});
      placed = true;
      if (x == c) continue;
    }
    line.x.push_back(x);
    line.y.push_back(f(x, false));
  }
  return line;
}

// Simple span L: shear at a, a unit load at x (on a, the side after it when after holds).
inline double simpleShear(double L, double a, double x, bool after) {
  if (x < 0.0 || x > L) return 0.0;
  return x < a || (x == a && !after) ? -x / L : 1.0 - x / L;
}

// Simple span L: bending moment at a.
inline double simpleMoment(double L, double a, double x) {
  if (x < 0.0 || x > L) return 0.0;
  return x <= a ? x * (L - a) / L : a * (L - x) / L;
}

// Two equal spans L: moment over the middle support, load at x along both.
inline double twoSpanSupportMoment(double L, double x) {
  if (x < 0.0 || x > 2.0 * L) return 0.0;
  const double a = x <= L ? x : 2.0 * L - x;
  return -a * (L * L - a * a) / (4.0 * L * L);
}

// Two equal spans L: moment at c in the first span.
inline double twoSpanMoment(double L, double c, double x) {
  return simpleMoment(L, c, x) + c / L * twoSpanSupportMoment(L, x);
}

// Three equal spans L (three-moment equations): support moments M1, M2 for a unit load at x.
inline void threeSpanSupportMoments(double L, double x, double& m1, double& m2) {
  double r1 = 0.0;
  double r2 = 0.0;
  const auto term = [L](double a) { return -a * (L * L - a * a) / L; };
  if (x >= 0.0 && x <= L) {
    r1 = term(x);
  } else if (x > L && x <= 2.0 * L) {
    r1 = term(2.0 * L - x);
    r2 = term(x - L);
  } else if (x > 2.0 * L && x <= 3.0 * L) {
    r2 = term(3.0 * L - x);
  }
  m1 = (4.0 * L * r1 - L * r2) / (15.0 * L * L);
  m2 = (4.0 * L * r2 - L * r1) / (15.0 * L * L);
}

// Three equal spans L: moment at the middle of the middle span.
inline double threeSpanMidMoment(double L, double x) {
  double m1 = 0.0;
  double m2 = 0.0;
  threeSpanSupportMoments(L, x, m1, m2);
  return simpleMoment(L, L / 2.0, x - L) + (m1 + m2) / 2.0;
}

inline std::vector<std::vector<double>> sixLines(const Line& line, int component) {
  std::vector<std::vector<double>> lines(6, std::vector<double>(line.x.size(), 0.0));
  lines[static_cast<std::size_t>(component)] = line.y;
  return lines;
}

// An engine holding the line on one component, with the given supports.
inline std::unique_ptr<InfluenceLoaderEngine> loaderOn(const Line& line, const std::vector<double>& supports,
                                                       int component = kMZ) {
  auto engine = std::make_unique<InfluenceLoaderEngine>();
  engine->setSupportPositions(supports);
  engine->clearInfluenceLines();
  engine->addInfluenceLines(line.x, sixLines(line, component));
  return engine;
}

// A truck of one or two axle sets, weights and spacings as given (kip and ft, stored internal).
inline LongTruck makeTruck(const std::string& name, const std::vector<double>& weights,
                           const std::vector<double>& spacings) {
  LongTruck truck;
  truck.setName(name);
  std::vector<double> pounds;
  for (double w : weights) pounds.push_back(w * kKip);
  truck.addAxleSet(pounds, spacings, 0.0, 0.0);
  return truck;
}

inline void addSet(LongTruck& truck, const std::vector<double>& weights, const std::vector<double>& spacings,
                   double minSpacing, double maxSpacing) {
  std::vector<double> pounds;
  for (double w : weights) pounds.push_back(w * kKip);
  truck.addAxleSet(pounds, spacings, minSpacing, maxSpacing);
}

// The standard trucks and lanes of a design code in US units.
class LibraryTest : public UserUnitsTest {
 protected:
  static void useCode(Specification& spec, int type) {
    spec.markChangePending(type != spec.getSpecType());
    spec.applyChange(type, Specification::kUS);
    spec.resetChange();
  }
  LongTruck& truck(const std::string& name) {
    LongTruck* found = lrfd().findTruck(name);
    if (found == nullptr) found = lfd().findTruck(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  LaneLoad& lane(const std::string& name) {
    LaneLoad* found = lrfd().findLane(name);
    if (found == nullptr) found = lfd().findLane(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Made after the units are installed.
  Specification& lrfd() {
    if (!lrfd_) lrfd_ = std::make_unique<Specification>();
    return *lrfd_;
  }
  Specification& lfd() {
    if (!lfd_) {
      lfd_ = std::make_unique<Specification>();
      useCode(*lfd_, Specification::kLFD);
    }
    return *lfd_;
  }

  std::unique_ptr<Specification> lrfd_;
  std::unique_ptr<Specification> lfd_;
};

// Two truck records alike to the last bit: the truck, its direction and every axle's position,
// response and count.
inline void expectSameTruckRecord(const TruckResponse& a, const TruckResponse& b) {
  EXPECT_EQ(a.value, b.value);
  EXPECT_EQ(a.truck, b.truck);
  EXPECT_EQ(a.forward, b.forward);
  EXPECT_EQ(a.axlePositions, b.axlePositions);
  EXPECT_EQ(a.axleResponses, b.axleResponses);
  EXPECT_EQ(a.axleCounted, b.axleCounted);
}

}  // namespace loader_test
