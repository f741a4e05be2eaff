// Standard trucks and lanes on simple and continuous spans against the textbook values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LoaderTestSupport.h"
#include "spec/LaneLoad.h"

namespace {

using namespace loader_test;

struct Case {
  const char* what;
  const char* vehicle;  // truck or lane name
  bool lane;
  double expected;  // kip or kip-ft
};

void expectClose(double actual, double expected, double relative) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * relative);
}

class ClosedFormLoadingTest : public LibraryTest {
 protected:
  double load(InfluenceLoaderEngine& engine, const Case& c) {
    if (c.lane) return engine.loadLane(lane(c.vehicle)).value / kKip;
    return engine.loadTruck(truck(c.vehicle)).value / kKip;
  }
};

// Simple span of 100 ft: moment at mid-span (peak L/4) and shear at the first end (1 - a/L).
TEST_F(ClosedFormLoadingTest, SimpleSpanMomentAndShearAreExact) {
  const double L = kSpan;
  const Line moment = sample(L, [L](double x) { return simpleMoment(L, L / 2.0, x); });
  const Line shear = sample(L, [L](double x) { return 1.0 - x / L; });
  const Case momentCases[] = {
      // Middle axle on the peak, the others 14 ft either side.
      {"design truck", "HL-93 Design Truck", false, 18.0 * L - 280.0},
      {"design tandem", "HL-93 Design Tandem", false, 12.5 * L - 50.0},
      {"fatigue truck (30 ft rear)", "HL-93 Fatigue Truck", false, 1264.0},
      {"design lane", "HL-93 Design Lane", true, 0.08 * L * L},
  };
  const Case shearCases[] = {
      {"design truck", "HL-93 Design Truck", false, 72.0 - 672.0 / L},
      {"design tandem", "HL-93 Design Tandem", false, 49.0},
      {"design lane", "HL-93 Design Lane", true, 32.0},
  };
  auto onMoment = loaderOn(moment, {0.0, L}, kMZ);
  onMoment->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  for (const Case& c : momentCases) {
    SCOPED_TRACE(std::string("moment: ") + c.what);
    expectClose(load(*onMoment, c), c.expected, 1e-9);
  }
  auto onShear = loaderOn(shear, {0.0, L}, kVY);
  onShear->selectLine(kVY, LineMode::positivePart, Sense::greatest);
  for (const Case& c : shearCases) {
    SCOPED_TRACE(std::string("shear: ") + c.what);
    expectClose(load(*onShear, c), c.expected, 1e-9);
  }
}

// Shear at every tenth of a 60 ft span: the line is -x/L before the point and 1 - x/L after it,
// so the greatest positive shear has the heaviest axle just after the point and the others
// following at their shortest spacings, and the least negative one the same mirrored. The tandem
// of two equal axles has two peaks within one coarse step (either axle on the jump), and the
// better one has the rear axle there.
TEST_F(ClosedFormLoadingTest, ShearAtEveryTenthOfASimpleSpanPutsTheBestAxleOnTheJump) {
  const double L = 60.0;
  struct Vehicle {
    const char* name;
    // Weights (kip) and their distances from the axle on the jump, heaviest first.
    std::vector<double> weights;
    std::vector<double> distances;
  };
  const Vehicle vehicles[] = {
      {"HL-93 Design Tandem", {25.0, 25.0}, {0.0, 4.0}},
      {"HL-93 Design Truck", {32.0, 32.0, 8.0}, {0.0, 14.0, 28.0}},
  };
  for (int tenth = 1; tenth <= 9; ++tenth) {
    const double a = L * tenth / 10.0;
    const Line shear = sampleWithJump(L, a, [L, a](double x, bool after) { return simpleShear(L, a, x, after); });
    auto engine = loaderOn(shear, {0.0, L}, kVY);
    for (const Vehicle& v : vehicles) {
      double positive = 0.0;
      double negative = 0.0;
      for (std::size_t i = 0; i < v.weights.size(); ++i) {
        positive += v.weights[i] * std::max(0.0, L - a - v.distances[i]) / L;
        negative -= v.weights[i] * std::max(0.0, a - v.distances[i]) / L;
      }
      SCOPED_TRACE(std::string(v.name) + " at " + std::to_string(tenth) + "/10 L");
      engine->selectLine(kVY, LineMode::positivePart, Sense::greatest);
      EXPECT_NEAR(engine->loadTruck(truck(v.name)).value / kKip, positive, 1e-9 * std::fabs(positive));
      engine->selectLine(kVY, LineMode::negativePart, Sense::least);
      EXPECT_NEAR(engine->loadTruck(truck(v.name)).value / kKip, negative, 1e-9 * std::fabs(negative));
    }
  }
}

TEST_F(ClosedFormLoadingTest, DesignTruckTakesTheShortestRearSpacingAndRecordsItsAxles) {
  const double L = kSpan;
  auto engine = loaderOn(sample(L, [L](double x) { return simpleMoment(L, L / 2.0, x); }), {0.0, L});
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LongTruck& design = truck("HL-93 Design Truck");
  const TruckResponse best = engine->loadTruck(design);
  ASSERT_EQ(best.axlePositions.size(), 3u);
  EXPECT_EQ(best.truck, &design);
  // The heavy axles 14 ft apart, the middle one on the peak.
  const double gap1 = std::fabs(best.axlePositions[1] - best.axlePositions[0]);
  const double gap2 = std::fabs(best.axlePositions[2] - best.axlePositions[1]);
  EXPECT_NEAR(gap1, 14.0, 1e-9);
  EXPECT_NEAR(gap2, 14.0, 1e-9);
  double sum = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    sum += best.axleResponses[i];
    EXPECT_EQ(best.axleCounted[i], 1);
  }
  EXPECT_DOUBLE_EQ(sum, best.value);
}

// Two equal continuous spans of 100 ft.
TEST_F(ClosedFormLoadingTest, TwoContinuousSpansMatchTheInfluenceLineIntegrals) {
  const double L = kSpan;
  const double w = 0.64;
  const Line support = sample(2.0 * L, [L](double x) { return twoSpanSupportMoment(L, x); });
  const Line positive = sample(2.0 * L, [L](double x) { return twoSpanMoment(L, 0.4375 * L, x); });
  {
    SCOPED_TRACE("lane on both spans, moment over the middle support");
    auto engine = loaderOn(support, {0.0, L, 2.0 * L});
    engine->selectLine(kMZ, LineMode::negativePart, Sense::least);
    const LaneResponse r = engine->loadLane(lane("HL-93 Design Lane"));
    expectClose(r.value / kKip, -w * L * L / 8.0, 5e-4);
    // The line touches zero over the support, where the selected line holds a zero point twice.
    ASSERT_EQ(r.regionStarts.size(), 2u);
    EXPECT_DOUBLE_EQ(r.regionStarts[0], 0.0);
    EXPECT_DOUBLE_EQ(r.regionEnds[0], L);
    EXPECT_DOUBLE_EQ(r.regionStarts[1], L);
    EXPECT_DOUBLE_EQ(r.regionEnds[1], 2.0 * L);
  }
  {
    SCOPED_TRACE("lane on the first span only, positive moment at 0.4375 L");
    auto engine = loaderOn(positive, {0.0, L, 2.0 * L});
    engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
    const LaneResponse r = engine->loadLane(lane("HL-93 Design Lane"));
    expectClose(r.value / kKip, 49.0 / 512.0 * w * L * L, 5e-4);
    ASSERT_EQ(r.regionStarts.size(), 1u);
    EXPECT_NEAR(r.regionEnds[0], L, 1e-9);
  }
  {
    SCOPED_TRACE("negative-moment rider, one 18 kip axle in each span");
    auto engine = loaderOn(support, {0.0, L, 2.0 * L});
    engine->selectLine(kMZ, LineMode::negativePart, Sense::least);
    const TruckResponse r = engine->loadTruck(truck("HS 20-44 Moment Rider (-)"));
    expectClose(r.value / kKip, -2.0 * 18.0 * L / (6.0 * std::sqrt(3.0)), 5e-4);
    ASSERT_EQ(r.axlePositions.size(), 2u);
    // One axle in each span.
    EXPECT_GT(r.axlePositions[0], L);
    EXPECT_LT(r.axlePositions[1], L);
  }
}

}  // namespace
