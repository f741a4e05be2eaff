// Directions, two-set trucks, the low boy, lanes and the companion responses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "LoaderTestSupport.h"
#include "spec/LaneLoad.h"

namespace truck_variants_test {

using namespace loader_test;
using Values = std::vector<double>;

const double L = kSpan;

Line momentAt(double a, double length = kSpan) {
  return sample(length, [a, length](double x) { return simpleMoment(length, a, x); });
}

TEST(TruckVariantsTest, AnUnsymmetricTruckRunsBothWaysAndKeepsTheBetterDirection) {
  // Heavy axle over the end where the shear line peaks, the light one trailing onto the span.
  LongTruck truck = makeTruck("Two axles", {8.0, 32.0}, {14.0});
  struct Case {
    const char* what;
    Line line;
    bool forward;
  } cases[] = {
      {"peak at the first end", sample(L, [](double x) { return 1.0 - x / L; }), true},
      {"peak at the last end", sample(L, [](double x) { return x / L; }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto engine = loaderOn(c.line, {0.0, L}, kVY);
    engine->selectLine(kVY, LineMode::positivePart, Sense::greatest);
    const TruckResponse best = engine->loadTruck(entryTruck(*engine, truck));
    EXPECT_NEAR(best.value, 32000.0 + 8000.0 * (1.0 - 14.0 / L), 1e-6);
    EXPECT_EQ(best.forward, c.forward);
    EXPECT_EQ(best.truck, &truck);
  }
}

TEST(TruckVariantsTest, OnlyTheFirstTwoSetsOfATruckArePlaced) {
  auto engine = loaderOn(momentAt(50.0), {0.0, L});
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LongTruck two = makeTruck("Two sets", {10.0}, {});
  addSet(two, {20.0}, {}, 10.0, 20.0);
  LongTruck three(two);
  addSet(three, {30.0}, {}, 5.0, 5.0);
  three.setName("Three sets");
  const TruckResponse first = engine->loadTruck(entryTruck(*engine, two));
  const TruckResponse second = engine->loadTruck(entryTruck(*engine, three));
  EXPECT_EQ(second.axlePositions.size(), 2u);
  // Reversed, the three-set truck leads with its third set: compare the forward runs.
  const std::vector<TruckResponse> runTwo = engine->placeTruck(entryTruck(*engine, two), true, kDefaultStep);
  const std::vector<TruckResponse> runThree = engine->placeTruck(entryTruck(*engine, three), true, kDefaultStep);
  ASSERT_EQ(runTwo.size(), runThree.size());
  for (std::size_t i = 0; i < runTwo.size(); ++i) {
    EXPECT_EQ(runThree[i].value, runTwo[i].value);
    EXPECT_EQ(runThree[i].axlePositions, runTwo[i].axlePositions);
    EXPECT_EQ(runThree[i].truck, &three);
  }
  EXPECT_GT(first.value, 0.0);
  // The companion of the three-set truck weighs only the axles it placed.
  const TruckResponse companion = engine->loadTruckOnComponent(kMZ, three, runThree[runThree.size() / 2]);
  EXPECT_NEAR(companion.value, runThree[runThree.size() / 2].value, 1e-6);
}

class LowBoyTest : public LibraryTest {};

TEST(TruckVariantsTest, AReversedTruckOfThreeSetsLeadsWithItsLastSetAndWeighsOnlyTwo) {
  auto engine = loaderOn(momentAt(50.0), {0.0, L});
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LongTruck three = makeTruck("Three sets", {10.0}, {});
  addSet(three, {20.0}, {}, 10.0, 20.0);
  addSet(three, {30.0}, {}, 5.0, 5.0);
  // Reversed: 30 kip leads, 20 kip trails 5 ft behind; the 10 kip set is never placed.
  const std::vector<TruckResponse> run = engine->placeTruck(entryTruck(*engine, three), false, kDefaultStep);
  double best = 0.0;
  for (const TruckResponse& p : run) {
    ASSERT_EQ(p.axlePositions.size(), 2u);
    EXPECT_FALSE(p.forward);
    EXPECT_NEAR(p.axlePositions[0] - p.axlePositions[1], 5.0, 1e-9);
    best = std::max(best, p.value);
  }
  EXPECT_NEAR(best, 1000.0 * (30.0 * 25.0 + 20.0 * 22.5), 1e-6);
  // Its companion on the same line gives back what it read there.
  TruckResponse chosen;
  chosen.forward = false;
  chosen.axlePositions = {50.0, 45.0};
  chosen.axleCounted = {1, 1};
  chosen.axleResponses = {0.0, 0.0};
  EXPECT_NEAR(engine->loadTruckOnComponent(kMZ, three, chosen).value, 1000.0 * (30.0 * 25.0 + 20.0 * 22.5),
              1e-9);
}

TEST_F(LowBoyTest, TheLowBoySeesOnlyTheLineNearInteriorSupports) {
  LongTruck& lowBoy = truck(live_search::kLowBoyName);
  LongTruck& design = truck("HL-93 Design Truck");
  {
    SCOPED_TRACE("one span: no interior support");
    auto engine = loaderOn(momentAt(50.0), {0.0, L});
    engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
    EXPECT_EQ(engine->loadTruck(entryTruck(*engine, lowBoy)).value, 0.0);
    for (const TruckResponse& placement : engine->placeTruck(entryTruck(*engine, lowBoy), true, kDefaultStep))
      EXPECT_EQ(placement.value, 0.0);
    const Values weights = engine->getSelectedWeights();
    EXPECT_TRUE(std::all_of(weights.begin(), weights.end(), [](double w) { return w == 0.0; }));
  }
  {
    SCOPED_TRACE("two spans: nodes within 26 + 4 ft of the middle support");
    const Line support = sample(2.0 * L, [](double x) { return twoSpanSupportMoment(L, x); });
    auto engine = loaderOn(support, {0.0, L, 2.0 * L});
    engine->selectLine(kMZ, LineMode::negativePart, Sense::least);
    const double alone = engine->loadTruck(entryTruck(*engine, design)).value;
    engine->placeTruck(entryTruck(*engine, lowBoy), true, kDefaultStep);
    const Values x = engine->getSelectedPositions();
    const Values w = engine->getSelectedWeights();
    ASSERT_EQ(x.size(), w.size());
    for (std::size_t j = 0; j < x.size(); ++j)
      EXPECT_EQ(w[j], std::fabs(x[j] - L) <= 30.0 ? 1.0 : 0.0) << "x = " << x[j];
    // Four 25 kip axles: tandems either side of the support, 26 ft apart at the least.
    const TruckResponse masked = engine->loadTruck(entryTruck(*engine, lowBoy));
    EXPECT_LT(masked.value, 0.0);
    // Past the last weighted node the ordinate falls to nothing at the next one.
    for (std::size_t i = 0; i < masked.axlePositions.size(); ++i) {
      if (std::fabs(masked.axlePositions[i] - L) >= 31.0) {
        EXPECT_EQ(masked.axleResponses[i], 0.0);
      }
    }
    // The mask shows in the view after the low boy, and a later truck sees the whole line.
    EXPECT_EQ(engine->loadTruck(entryTruck(*engine, design)).value, alone);
    const Values after = engine->getSelectedWeights();
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](double v) { return v == 1.0; }));
  }
}

// The reach is the entry's: the library's low boy is given 30 ft, every other truck none; and the
// engine masks by the reach handed in, whatever the truck is called.
TEST_F(LowBoyTest, TheReachIsHandedInByTheEntryNotReadFromTheTrucksName) {
  LongTruck& lowBoy = truck(live_search::kLowBoyName);
  LongTruck& design = truck("HL-93 Design Truck");
  EXPECT_EQ(live_search::interiorSupportReach(lowBoy), 30.0);
  EXPECT_TRUE(std::isnan(live_search::interiorSupportReach(design)));
  const Line support = sample(2.0 * L, [](double x) { return twoSpanSupportMoment(L, x); });
  auto engine = loaderOn(support, {0.0, L, 2.0 * L});
  engine->selectLine(kMZ, LineMode::negativePart, Sense::least);
  const double designAlone = engine->loadTruck(design).value;
  // The low boy without a reach sees the whole line; the design truck with one sees the mask.
  engine->setInteriorSupportReach(std::nan(""));
  engine->loadTruck(lowBoy);
  Values w = engine->getSelectedWeights();
  EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](double v) { return v == 1.0; }));
  engine->setInteriorSupportReach(10.0);
  const double designMasked = engine->loadTruck(design).value;
  EXPECT_GT(designMasked, designAlone);
  const Values x = engine->getSelectedPositions();
  w = engine->getSelectedWeights();
  for (std::size_t j = 0; j < x.size(); ++j) EXPECT_EQ(w[j], std::fabs(x[j] - L) <= 10.0 ? 1.0 : 0.0);
}

TEST(TruckVariantsTest, ALowBoyWithoutItsSecondSetOrSecondAxleMasksWithTheTermsItHas) {
  // Half-widths: the minimum spacing and the last spacing of set 1, a missing one counting 0.
  LongTruck single = makeTruck(live_search::kLowBoyName, {25.0}, {});
  addSet(single, {25.0}, {}, 10.0, 20.0);
  LongTruck oneSet = makeTruck(live_search::kLowBoyName, {25.0, 25.0}, {6.0});
  struct Case {
    const char* what;
    LongTruck* truck;
    double halfWidth;
  } cases[] = {{"one axle in set 1", &single, 10.0}, {"no second set", &oneSet, 6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Line support = sample(2.0 * L, [](double x) { return twoSpanSupportMoment(L, x); });
    auto engine = loaderOn(support, {0.0, L, 2.0 * L});
    engine->selectLine(kMZ, LineMode::wholeLine, Sense::least);
    engine->placeTruck(entryTruck(*engine, *c.truck), true, kDefaultStep);
    const Values x = engine->getSelectedPositions();
    const Values w = engine->getSelectedWeights();
    for (std::size_t j = 0; j < x.size(); ++j)
      EXPECT_EQ(w[j], std::fabs(x[j] - L) <= c.halfWidth ? 1.0 : 0.0) << "x = " << x[j];
  }
}

// Both sets of one 10 kip axle; nodes every foot, so the best pair stands on nodes.
double bestPair(const Line& line, double dMin, double dMax, int sense) {
  double best = 0.0;
  bool any = false;
  for (std::size_t i = 0; i < line.x.size(); ++i) {
    for (std::size_t j = 0; j < line.x.size(); ++j) {
      const double d = line.x[i] - line.x[j];
      if (d < dMin || d > dMax) continue;
      const double v = 10000.0 * (line.y[i] + line.y[j]);
      if (!any || (sense == 0 ? v > best : v < best)) best = v;
      any = true;
    }
  }
  return best;
}

TEST(TruckVariantsTest, TheSpacingWindowBoundsTheRearSet) {
  const Line support = sample(2.0 * L, [](double x) { return twoSpanSupportMoment(L, x); });
  auto engine = loaderOn(support, {0.0, L, 2.0 * L});
  engine->selectLine(kMZ, LineMode::negativePart, Sense::least);
  struct Case {
    const char* what;
    double dMin;
    double dMax;  // the unlimited marker for no bound
    double exhaustiveMax;
  } cases[] = {
      // Unlimited: each axle at the extreme of its own span, 84.6 ft apart.
      {"unlimited", 10.0, LongTruck::kUnboundedSpacing, 2.0 * L},
      {"bounded", 10.0, 20.0, 20.0},
      {"fixed", 30.0, 30.0, 30.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LongTruck truck = makeTruck(c.what, {10.0}, {});
    addSet(truck, {10.0}, {}, c.dMin, c.dMax);
    const TruckResponse best = engine->loadTruck(entryTruck(*engine, truck));
    const double expected = bestPair(support, c.dMin, c.exhaustiveMax, 1);
    EXPECT_NEAR(best.value, expected, std::fabs(expected) * 1e-9);
    ASSERT_EQ(best.axlePositions.size(), 2u);
    const double spacing = best.axlePositions[0] - best.axlePositions[1];
    EXPECT_GE(spacing, c.dMin - 1e-9);
    EXPECT_LE(spacing, c.exhaustiveMax + 1e-9);
  }
}

TEST(TruckVariantsTest, TheRearSetIsPlacedAtTheMaximumSpacingBeforeItFallsOutOfReach) {
  // Sparse nodes, so the one-axle walk does not pass 35 ft: the pair with the rear axle on the
  // peak at 20 and the front one 15 ft ahead comes only from the spacing search.
  const Line line{{0.0, 20.0, 100.0}, {0.0, 16.0, 0.0}};
  auto engine = loaderOn(line, {0.0, 100.0});
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LongTruck truck = makeTruck("Window", {10.0}, {});
  addSet(truck, {10.0}, {}, 5.0, 15.0);
  const std::vector<TruckResponse> run = engine->placeTruck(entryTruck(*engine, truck), true, kDefaultStep);
  const auto at = std::find_if(run.begin(), run.end(), [](const TruckResponse& p) {
    return p.axlePositions.size() == 2 && p.axlePositions[0] == 35.0 && p.axlePositions[1] == 20.0;
  });
  ASSERT_NE(at, run.end());
  EXPECT_NEAR(at->value, 10000.0 * (16.0 + 16.0 * 65.0 / 80.0), 1e-6);
  for (std::size_t i = 1; i < run.size(); ++i) {
    EXPECT_LE(run[i - 1].axlePositions[0], run[i].axlePositions[0]);
    const double spacing = run[i].axlePositions[0] - run[i].axlePositions[1];
    EXPECT_GE(spacing, 5.0 - 1e-9);
    EXPECT_LE(spacing, 15.0 + 1e-9);
  }
}

TEST(TruckVariantsTest, AnExclusiveSpanTruckOnOneSpanPairsWithTheOtherSetOffTheBridge) {
  const Line line = momentAt(40.0);
  auto engine = loaderOn(line, {0.0, L});
  engine->selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LongTruck rider = makeTruck("Rider", {18.0}, {});
  addSet(rider, {18.0}, {}, 0.0, LongTruck::kUnboundedSpacing);
  rider.setExclusiveSpan(true);
  const std::vector<TruckResponse> run = engine->placeTruck(entryTruck(*engine, rider), true, kDefaultStep);
  // The front set walks the span a step at a time (its peak at 40 ft is one of the steps).
  ASSERT_EQ(run.size(), static_cast<std::size_t>(L / kDefaultStep) + 2);
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    EXPECT_EQ(run[i].axlePositions[0], static_cast<double>(i) * kDefaultStep);
    EXPECT_EQ(run[i].axlePositions[1], -1.0);
    EXPECT_EQ(run[i].axleResponses[1], 0.0);
  }
  // Last: the front set off the end, the rear set on the peak.
  const TruckResponse& last = run.back();
  EXPECT_EQ(last.axlePositions[0], L + 1.0);
  EXPECT_EQ(last.axlePositions[1], 40.0);
  EXPECT_NEAR(last.value, 18000.0 * 24.0, 1e-6);
  EXPECT_NEAR(engine->loadTruck(entryTruck(*engine, rider)).value, 18000.0 * 24.0, 1e-6);
}

TEST(TruckVariantsTest, ALaneLoadsEachRegionOfTheSignSought) {
  const Line regions{{0.0, 10.0, 20.0, 30.0, 40.0}, {2.0, -2.0, -2.0, 4.0, 0.0}};
  const double crossing = 20.0 + 10.0 * 2.0 / 6.0;
  auto engine = loaderOn(regions, {0.0, 40.0});
  LaneLoad lane;
  lane.setLaneLoadValue(640.0);
  struct Case {
    int mode;
    Values starts;
    Values ends;
    double area;
  } cases[] = {
      {0, {0.0, crossing}, {5.0, 40.0}, 5.0 + 2.0 * (30.0 - crossing) + 20.0},
      {1, {5.0}, {crossing}, -5.0 - 20.0 - (crossing - 20.0)},
      // The whole line is one region.
      {2, {0.0}, {40.0}, 0.0 - 20.0 + (30.0 - 20.0) * (4.0 - 2.0) / 2.0 + 20.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line mode " + std::to_string(c.mode));
    engine->selectLine(kMZ, lineModeOf(c.mode), c.mode == 1 ? Sense::least : Sense::greatest);
    const LaneResponse r = engine->loadLane(lane);
    EXPECT_EQ(r.lane, &lane);
    EXPECT_NEAR(r.value, 640.0 * c.area, 1e-9);
    ASSERT_EQ(r.regionStarts.size(), c.starts.size());
    ASSERT_EQ(r.regionEnds.size(), c.ends.size());
    for (std::size_t k = 0; k < c.starts.size(); ++k) {
      EXPECT_NEAR(r.regionStarts[k], c.starts[k], 1e-12);
      EXPECT_NEAR(r.regionEnds[k], c.ends[k], 1e-12);
    }
    EXPECT_FALSE(r.factored);
    EXPECT_EQ(r.factor, 1.0);
  }
}

TEST(TruckVariantsTest, ALaneOnALineOfOneSignLoadsAlikeUnderEitherModeAndForgetsTheLineBefore) {
  // Positive throughout but for zero stretches at both ends and in the middle, with a jump.
  const Line positive{{0.0, 10.0, 20.0, 25.0, 25.0, 30.0, 40.0, 50.0, 60.0},
                      {0.0, 0.0, 3.0, 1.0, 7.0, 0.0, 0.0, 2.5, 0.0}};
  const Line other{{0.0, 10.0, 20.0, 25.0, 25.0, 30.0, 40.0, 50.0, 60.0},
                   {-1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}};
  std::vector<std::vector<double>> lines(6, Values(positive.x.size(), 0.0));
  lines[kMZ] = positive.y;
  lines[kVY] = other.y;
  InfluenceLoaderEngine engine;
  engine.setSupportPositions({0.0, 60.0});
  engine.addInfluenceLines(positive.x, lines);
  LaneLoad lane;
  lane.setLaneLoadValue(640.0);
  engine.selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  const LaneResponse whole = engine.loadLane(lane);
  engine.selectLine(kVY, LineMode::positivePart, Sense::greatest);
  engine.loadLane(lane);
  engine.selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  const LaneResponse signed_ = engine.loadLane(lane);
  EXPECT_EQ(signed_.value, whole.value);
  EXPECT_EQ(signed_.regionStarts, whole.regionStarts);
  EXPECT_EQ(signed_.regionEnds, whole.regionEnds);
  EXPECT_EQ(whole.regionStarts, (Values{10.0, 40.0}));
  EXPECT_EQ(whole.regionEnds, (Values{30.0, 60.0}));
}

TEST(TruckVariantsTest, CompanionResponsesReadTheFoundPlacementOnAnotherLine) {
  // Moment at mid-span on MZ, shear at the first end on VY, positions every 10 ft.
  const Line moment = sample(
      L, [](double x) { return simpleMoment(L, 50.0, x); }, 10.0);
  const Line shear = sample(
      L, [](double x) { return 1.0 - x / L; }, 10.0);
  std::vector<std::vector<double>> lines(6, Values(moment.x.size(), 0.0));
  lines[kMZ] = moment.y;
  lines[kVY] = shear.y;
  InfluenceLoaderEngine engine;
  engine.setSupportPositions({0.0, L});
  engine.addInfluenceLines(moment.x, lines);
  engine.selectLine(kMZ, LineMode::positivePart, Sense::greatest);
  LaneLoad lane;
  lane.setLaneLoadValue(640.0);
  {
    SCOPED_TRACE("lane regions: one trapezoid inside one interval, and across several");
    LaneResponse chosen;
    chosen.lane = &lane;
    chosen.regionStarts = {12.0, 30.0};
    chosen.regionEnds = {17.0, 70.0};
    chosen.factor = 2.0;
    const LaneResponse r = engine.loadLaneOnComponent(kVY, lane, chosen);
    const double inside = (0.88 + 0.83) / 2.0 * 5.0;
    const double across = (0.7 + 0.3) / 2.0 * 40.0;
    EXPECT_NEAR(r.value, 640.0 * (inside + across), 1e-9);
    EXPECT_EQ(r.regionStarts, chosen.regionStarts);
    EXPECT_EQ(r.factor, 2.0);
  }
  {
    SCOPED_TRACE("truck: counted axles on the line, the others nothing");
    LongTruck truck = makeTruck("Three axles", {8.0, 32.0}, {14.0});
    addSet(truck, {32.0}, {}, 14.0, 30.0);
    TruckResponse chosen;
    chosen.truck = &truck;
    chosen.forward = true;
    chosen.axlePositions = {64.0, 50.0, 36.0};
    chosen.axleCounted = {1, 1, 0};
    chosen.axleResponses = {1.0, 1.0, 1.0};
    const TruckResponse r = engine.loadTruckOnComponent(kVY, truck, chosen);
    EXPECT_NEAR(r.axleResponses[0], 8000.0 * 0.36, 1e-9);
    EXPECT_NEAR(r.axleResponses[1], 32000.0 * 0.5, 1e-9);
    EXPECT_EQ(r.axleResponses[2], 0.0);
    EXPECT_NEAR(r.value, 8000.0 * 0.36 + 32000.0 * 0.5, 1e-9);
    EXPECT_EQ(r.axlePositions, chosen.axlePositions);
    // Reversed, the rear set leads: its weight goes with the first recorded axle.
    chosen.forward = false;
    chosen.axleCounted = {1, 1, 1};
    chosen.axlePositions = {130.0, 50.0, 36.0};
    const TruckResponse back = engine.loadTruckOnComponent(kVY, truck, chosen);
    EXPECT_EQ(back.axleResponses[0], 0.0);
    EXPECT_NEAR(back.value, 32000.0 * 0.5 + 8000.0 * 0.64, 1e-9);
  }
}

TEST(TruckVariantsTest, ACompanionOnAJumpTakesTheLastOfTheEqualPositions) {
  const Line jump{{0.0, 10.0, 10.0, 20.0}, {0.0, 0.5, -0.5, 0.0}};
  auto engine = loaderOn(jump, {0.0, 20.0}, kVY);
  LongTruck one = makeTruck("One", {10.0}, {});
  TruckResponse chosen;
  chosen.axlePositions = {10.0};
  chosen.axleCounted = {1};
  chosen.axleResponses = {0.0};
  EXPECT_EQ(engine->loadTruckOnComponent(kVY, one, chosen).value, -5000.0);
}

// An engine that views a point's lines and takes up the selections it made before answers as one
// that copies the lines and selects every line afresh, the low boy's mask included; lines added
// to viewed ones are summed into the engine's own copy.
TEST_F(LowBoyTest, ViewedLinesAndKeptSelectionsAnswerAsFreshOnes) {
  const double L = 100.0;
  // The point's moment and shear lines over the positions of the shear line, its jump twice.
  const Line shear = sampleWithJump(2.0 * L, 90.013, [L](double x, bool after) {
    return simpleShear(L, 90.013, x, after) + twoSpanSupportMoment(L, x) / L;
  });
  const std::vector<double> positions = shear.x;
  std::vector<std::vector<double>> lines = sixLines(shear, kVY);
  for (std::size_t i = 0; i < positions.size(); ++i) lines[kMZ][i] = twoSpanMoment(L, 0.4375 * L, positions[i]);
  const std::vector<double> supports{0.0, L, 2.0 * L};
  InfluenceLoaderEngine viewing;
  viewing.setSupportPositions(supports);
  viewing.viewInfluenceLines(positions, lines);
  ASSERT_TRUE(viewing.viewsLines(positions, lines));
  struct Search {
    int component, mode, sense;
    const char* truck;
  };
  const Search searches[] = {
      {kMZ, 0, 0, "HL-93 Design Truck"}, {kMZ, 2, 0, "HL-93 Design Tandem"},
      {kMZ, 1, 1, live_search::kLowBoyName}, {kVY, 0, 0, "HL-93 Design Truck"},
      {kMZ, 1, 1, "HL-93 Design Truck"}, {kMZ, 0, 0, "HL-93 Design Tandem"},
      {kVY, 1, 1, live_search::kLowBoyName}, {kVY, 0, 0, "HL-93 Design Tandem"},
      {kMZ, 1, 1, live_search::kLowBoyName},
      // On one selection, the low boy and the others in turn: each finds the other's reads kept.
      {kMZ, 1, 1, "HL-93 Design Truck"}, {kMZ, 1, 1, live_search::kLowBoyName},
      {kMZ, 1, 1, "HL-93 Design Tandem"}, {kMZ, 1, 1, live_search::kLowBoyName},
  };
  for (const Search& s : searches) {
    SCOPED_TRACE(std::string(s.truck) + " component " + std::to_string(s.component) + " mode " +
                 std::to_string(s.mode));
    InfluenceLoaderEngine fresh;
    fresh.setSupportPositions(supports);
    fresh.addInfluenceLines(positions, lines);
    fresh.selectLine(s.component, lineModeOf(s.mode), senseOf(s.sense));
    viewing.selectLine(s.component, lineModeOf(s.mode), senseOf(s.sense));
    EXPECT_EQ(viewing.getSelectedWeights(), fresh.getSelectedWeights());
    expectSameTruckRecord(viewing.loadTruck(entryTruck(viewing, truck(s.truck))), fresh.loadTruck(entryTruck(fresh, truck(s.truck))));
    EXPECT_EQ(viewing.loadLane(lane("HL-93 Design Lane")).value, fresh.loadLane(lane("HL-93 Design Lane")).value);
  }
  // Other supports make another mask, though the low boy's was kept aside for the selection.
  viewing.selectLine(kMZ, LineMode::negativePart, Sense::least);
  viewing.loadTruck(entryTruck(viewing, truck("HL-93 Design Truck")));
  const std::vector<double> moved{0.0, 0.75 * L, 2.0 * L};
  viewing.setSupportPositions(moved);
  for (const char* name : {live_search::kLowBoyName, "HL-93 Design Truck"}) {
    SCOPED_TRACE(std::string(name) + " on other supports");
    InfluenceLoaderEngine fresh;
    fresh.setSupportPositions(moved);
    fresh.addInfluenceLines(positions, lines);
    fresh.selectLine(kMZ, LineMode::negativePart, Sense::least);
    viewing.selectLine(kMZ, LineMode::negativePart, Sense::least);
    expectSameTruckRecord(viewing.loadTruck(entryTruck(viewing, truck(name))), fresh.loadTruck(entryTruck(fresh, truck(name))));
    EXPECT_EQ(viewing.getSelectedWeights(), fresh.getSelectedWeights());
  }
  // Added lines sum into a copy; the viewed ones stay as they were.
  const std::vector<std::vector<double>> before = lines;
  viewing.addInfluenceLines(positions, lines);
  EXPECT_FALSE(viewing.viewsLines(positions, lines));
  EXPECT_EQ(lines, before);
  viewing.selectLine(kMZ, LineMode::wholeLine, Sense::greatest);
  const std::vector<double> doubled = viewing.getSelectedOrdinates();
  ASSERT_EQ(doubled.size(), lines[kMZ].size());
  for (std::size_t i = 0; i < doubled.size(); ++i) EXPECT_EQ(doubled[i], 2.0 * lines[kMZ][i]);
}

// A point's every line selected in turn, far more of them than the engine keeps, each selected
// again after others pushed it out: every answer is the one a fresh engine gives, to the bit.
TEST_F(LowBoyTest, SelectionsPushedOutAndTakenUpAgainAnswerAsFreshOnes) {
  const double L = 100.0;
  const Line shear = sampleWithJump(2.0 * L, 90.013, [L](double x, bool after) {
    return simpleShear(L, 90.013, x, after) + twoSpanSupportMoment(L, x) / L;
  });
  const std::vector<double>& positions = shear.x;
  // Six different lines: moments at several points, the shear, and their mixtures.
  std::vector<std::vector<double>> lines(6, std::vector<double>(positions.size(), 0.0));
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const double x = positions[i];
    for (int c = 0; c < 6; ++c)
      lines[static_cast<std::size_t>(c)][i] =
          twoSpanMoment(L, (0.15 + 0.3 * c) * L, x) + (c % 2 == 0 ? 10.0 : -7.0) * shear.y[i];
  }
  const std::vector<double> supports{0.0, L, 2.0 * L};
  InfluenceLoaderEngine kept;
  kept.setSupportPositions(supports);
  kept.viewInfluenceLines(positions, lines);
  const char* trucks[] = {"HL-93 Design Truck", live_search::kLowBoyName, "HL-93 Design Tandem"};
  // Every component and mode twice over, in an order that comes back to each after a few others.
  for (int step = 0; step < 2 * 18; ++step) {
    const int pick = (step * 7) % 18;
    const int component = pick / 3;
    const int mode = pick % 3;
    const int sense = mode == 1 ? 1 : step % 2;
    const char* name = trucks[step % 3];
    SCOPED_TRACE(std::string(name) + " step " + std::to_string(step) + " component " + std::to_string(component) +
                 " mode " + std::to_string(mode));
    InfluenceLoaderEngine fresh;
    fresh.setSupportPositions(supports);
    fresh.addInfluenceLines(positions, lines);
    fresh.selectLine(component, lineModeOf(mode), senseOf(sense));
    kept.selectLine(component, lineModeOf(mode), senseOf(sense));
    EXPECT_EQ(kept.getSelectedPositions(), fresh.getSelectedPositions());
    EXPECT_EQ(kept.getSelectedOrdinates(), fresh.getSelectedOrdinates());
    expectSameTruckRecord(kept.loadTruck(entryTruck(kept, truck(name))), fresh.loadTruck(entryTruck(fresh, truck(name))));
    EXPECT_EQ(kept.getSelectedWeights(), fresh.getSelectedWeights());
    EXPECT_EQ(kept.loadLane(lane("HL-93 Design Lane")).value, fresh.loadLane(lane("HL-93 Design Lane")).value);
  }
}

// The stepped walk is kept with its engine from one walk to the next (its lists, the coarse
// values of whole lines it replays for the other sense): every walk, whatever the engine walked
// before, on whichever lines, must hand out what an engine walking only that gives, to the last
// bit. So must a copy of a walked engine, which walks its own lines.
TEST_F(LowBoyTest, WalksAfterOtherWalksAndOtherLinesAnswerAsAFreshEnginesWalk) {
  // A point's moment and shear lines every foot, the shear's drop between two of them: no two
  // records share a position, so the walks of a whole line keep their coarse values.
  const Line shear = sample(2.0 * L, [](double x) {
    return simpleShear(L, 90.013, x, x > 90.013) + twoSpanSupportMoment(L, x) / L;
  });
  const std::vector<double> positions = shear.x;
  std::vector<std::vector<double>> lines = sixLines(shear, kVY);
  for (std::size_t i = 0; i < positions.size(); ++i)
    lines[kMZ][i] = twoSpanMoment(L, 0.4375 * L, positions[i]);
  // Other lines over the same positions: the moment at another point, the shear turned over.
  std::vector<std::vector<double>> other = lines;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    other[kMZ][i] = twoSpanMoment(L, 0.7 * L, positions[i]);
    other[kVY][i] = -lines[kVY][i];
  }
  const std::vector<double> supports{0.0, L, 2.0 * L};
  LongTruck rider = makeTruck("Rider", {18.0, 18.0}, {6.0});
  addSet(rider, {24.0}, {}, 0.0, LongTruck::kUnboundedSpacing);
  rider.setExclusiveSpan(true);
  LongTruck far = makeTruck("Far", {12.0}, {});
  addSet(far, {20.0, 20.0}, {4.0}, 10.0, LongTruck::kUnboundedSpacing);
  const auto named = [&](const std::string& name) -> LongTruck& {
    if (name == rider.getName()) return rider;
    if (name == far.getName()) return far;
    return truck(name);
  };
  struct Walk {
    bool otherLines;
    int component, mode, sense;
    const char* truck;
    bool forward;
  };
  const Walk walks[] = {
      // A whole line both ways and in both senses, another line between: the second sense may
      // replay the coarse values of the first.
      {false, kMZ, 2, 0, "HL-93 Design Truck", true},
      {false, kVY, 0, 0, "HL-93 Design Tandem", false},
      {false, kMZ, 2, 1, "HL-93 Design Truck", true},
      {false, kMZ, 2, 1, "HL-93 Design Truck", false},
      // The low boy's mask, then a truck that sees the whole line again.
      {false, kMZ, 1, 1, live_search::kLowBoyName, true},
      {false, kMZ, 1, 1, "HL-93 Design Truck", false},
      {false, kVY, 1, 1, "Rider", true},
      {false, kMZ, 0, 0, "Far", false},
      // Other lines for the same components: nothing of the walks on the first may be replayed.
      {true, kMZ, 2, 0, "HL-93 Design Truck", true},
      {true, kMZ, 2, 1, "HL-93 Design Truck", true},
      {true, kVY, 2, 0, "Rider", false},
      {true, kMZ, 1, 1, live_search::kLowBoyName, false},
  };
  const auto fresh = [&](const Walk& w) {
    InfluenceLoaderEngine alone;
    alone.setSupportPositions(supports);
    alone.addInfluenceLines(positions, w.otherLines ? other : lines);
    alone.selectLine(w.component, lineModeOf(w.mode), senseOf(w.sense));
    return alone.placeTruck(entryTruck(alone, named(w.truck)), w.forward, kDefaultStep);
  };
  const auto expectSameWalk = [](const std::vector<TruckResponse>& walked,
                                 const std::vector<TruckResponse>& alone) {
    ASSERT_EQ(walked.size(), alone.size());
    ASSERT_GT(walked.size(), 2u);
    for (std::size_t i = 0; i < walked.size(); ++i) {
      SCOPED_TRACE("placement " + std::to_string(i));
      expectSameTruckRecord(walked[i], alone[i]);
    }
  };
  InfluenceLoaderEngine engine;
  engine.setSupportPositions(supports);
  bool onOther = false;
  engine.addInfluenceLines(positions, lines);
  for (const Walk& w : walks) {
    SCOPED_TRACE(std::string(w.truck) + (w.forward ? " forward" : " reversed") + " component " +
                 std::to_string(w.component) + " mode " + std::to_string(w.mode) + " sense " +
                 std::to_string(w.sense) + (w.otherLines ? " on the other lines" : ""));
    if (w.otherLines != onOther) {
      engine.clearInfluenceLines();
      engine.addInfluenceLines(positions, w.otherLines ? other : lines);
      onOther = w.otherLines;
    }
    engine.selectLine(w.component, lineModeOf(w.mode), senseOf(w.sense));
    expectSameWalk(engine.placeTruck(entryTruck(engine, named(w.truck)), w.forward, kDefaultStep), fresh(w));
  }
  // A copy of the walked engine is an empty engine with a walk of its own.
  InfluenceLoaderEngine copy(engine);
  copy.setSupportPositions(supports);
  copy.addInfluenceLines(positions, lines);
  const Walk first = walks[0];
  copy.selectLine(first.component, lineModeOf(first.mode), senseOf(first.sense));
  expectSameWalk(copy.placeTruck(entryTruck(copy, named(first.truck)), first.forward, kDefaultStep), fresh(first));
  const Walk last = walks[std::size(walks) - 1];
  engine.selectLine(last.component, lineModeOf(last.mode), senseOf(last.sense));
  expectSameWalk(engine.placeTruck(entryTruck(engine, named(last.truck)), last.forward, kDefaultStep), fresh(last));
  // The walk of one axle set after all these walks, as an engine that walks only it: its peaks
  // refined from the same start, not from where the walks before left their refinements.
  for (const int set : {1, 2}) {
    SCOPED_TRACE("axle set " + std::to_string(set));
    engine.selectLine(kMZ, lineModeOf(2), senseOf(0));
    InfluenceLoaderEngine alone;
    alone.setSupportPositions(supports);
    alone.addInfluenceLines(positions, other);
    alone.selectLine(kMZ, lineModeOf(2), senseOf(0));
    LongTruck& design = truck("HL-93 Design Truck");
    expectSameWalk(engine.placeAxleSet(design, set, kDefaultStep), alone.placeAxleSet(design, set, kDefaultStep));
  }
}

}  // namespace truck_variants_test
