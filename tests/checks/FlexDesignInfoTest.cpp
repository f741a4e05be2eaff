/*
 * Tests the search for the steel area of each face. A caller runs its checks with the current area
 * and reports the ratio through update(), which records the trial, sets the face's state and picks
 * the next area; needsIteration() tells whether to go on. Both faces are kept apart, and a run is
 * repeated until each has settled or the iteration limit is reached.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CheckSectionFixture.h"
#include "CheckTestUnits.h"
#include "checks/FlexDesignInfo.h"

namespace {

// A face designed from scratch starts at area 0; a first run with a lower bound moves it there.
void startAt(FlexDesignInfo& design, const char* face, double area) {
  // This run also counts as a trial, so the lists of later tests begin with area 0 and ratio 0.
  // The bound of 100 is far above the areas used.
  design.update(face, 0.0, true, true, area, 100.0);
  ASSERT_EQ(design.getCurrentArea(face), area);
}

TEST(FlexDesignInfoTest, StartsInitWithItsLimits) {
  const FlexDesignInfo design;
  EXPECT_EQ(design.getState("T"), "init");
  EXPECT_EQ(design.getState("B"), "init");
  EXPECT_EQ(design.getMaxIterations(), 300);
  EXPECT_EQ(design.getRatioTolerance(), 1.00001);
  EXPECT_EQ(design.getPoint(), nullptr);
  EXPECT_TRUE(design.needsIteration());
}

TEST(FlexDesignInfoTest, AFirstFailingTrialScalesTheAreaWithinTheBounds) {
  struct Case {
    double lower, trial, expected;
  };
  // 1.2 / 0.5 x 2.0 = 4.8, raised to lower, lowered to trial.
  const Case cases[] = {{0.0, 10.0, 4.8}, {6.0, 10.0, 6.0}, {1.0, 4.0, 4.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lower);
    SCOPED_TRACE(c.trial);
    FlexDesignInfo design;
    startAt(design, "B", 2.0);
    design.update("B", 0.5, true, true, c.lower, c.trial);
    EXPECT_DOUBLE_EQ(design.getCurrentArea("B"), c.expected);
    EXPECT_EQ(design.getState("B"), "design");
    // The lists hold the areas that were tested, not the next one, which is only the current area.
    EXPECT_EQ(design.getTrialAreas("B"), (std::vector<double>{0.0, 2.0}));
    EXPECT_EQ(design.getTrialRatios("B"), (std::vector<double>{0.0, 0.5}));
    EXPECT_EQ(design.getState("T"), "init");
  }
}

TEST(FlexDesignInfoTest, APassingTrialAfterAFailedOneInterpolatesToRatioOne) {
  FlexDesignInfo design;
  startAt(design, "T", 2.0);
  design.update("T", 0.8, true, true, 0.0, 10.0);
  EXPECT_DOUBLE_EQ(design.getCurrentArea("T"), 3.0);  // 1.2 / 0.8 x 2.0
  design.update("T", 1.2, true, true, 0.0, 10.0);
  // On the line through (0.8, 2.0) and (1.2, 3.0), ratio 1 is reached at 2.0 + 0.2 / 0.4 x 1.0 =
  // 2.5.
  EXPECT_DOUBLE_EQ(design.getCurrentArea("T"), 2.5);
  EXPECT_EQ(design.getState("T"), "design");
  EXPECT_TRUE(design.needsIteration());
  // The bounds apply to the interpolated area too.
  FlexDesignInfo bounded;
  startAt(bounded, "T", 2.0);
  bounded.update("T", 0.8, true, true, 0.0, 10.0);
  bounded.update("T", 1.2, true, true, 2.75, 10.0);
  EXPECT_DOUBLE_EQ(bounded.getCurrentArea("T"), 2.75);
}

TEST(FlexDesignInfoTest, RatiosWithinTheToleranceSolveTheFace) {
  struct Case {
    double ratio;
    const char* state;
    bool again;
  };
  // The limit 1.00001 itself still counts as solved; anything above it means too much steel and
  // another trial.
  const Case cases[] = {{1.0, "solved", false}, {1.00001, "solved", false}, {1.00002, "design", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    FlexDesignInfo design;
    startAt(design, "B", 2.0);
    design.update("B", 0.5, true, true, 0.0, 10.0);
    design.update("B", c.ratio, true, true, 0.0, 10.0);
    EXPECT_EQ(design.getState("B"), c.state);
    // The top passes with no steel at all, which settles it, so needsIteration() depends on the
    // bottom alone.
    design.update("T", 1.0, true, true, 0.0, 0.0);
    EXPECT_EQ(design.needsIteration(), c.again);
  }
}

TEST(FlexDesignInfoTest, InterpolationUsesTheLatestFailedTrial) {
  FlexDesignInfo design;
  startAt(design, "B", 2.0);
  design.update("B", 0.5, true, true, 0.0, 10.0);  // 4.8
  design.update("B", 0.9, true, true, 0.0, 10.0);  // 1.2 / 0.9 x 4.8 = 6.4
  EXPECT_DOUBLE_EQ(design.getCurrentArea("B"), 6.4);
  design.update("B", 1.1, true, true, 0.0, 10.0);
  // Between (0.9, 4.8) and (1.1, 6.4), not the first failure (0.5, 2.0).
  EXPECT_NEAR(design.getCurrentArea("B"), 5.6, 1e-12);
}

TEST(FlexDesignInfoTest, OutcomesWithoutATrialArea) {
  FlexDesignInfo design;
  // A false fourth argument rejects the section itself, whatever the ratio, and more steel is not
  // tried.
  design.update("T", 0.3, true, false, 1.0, 2.0);
  EXPECT_EQ(design.getState("T"), "sectionNG");
  design.update("B", 2.0, true, true, 0.0, 0.0);
  EXPECT_EQ(design.getState("B"), "0asOK");
  EXPECT_FALSE(design.needsIteration());

  FlexDesignInfo unchecked;
  unchecked.update("B", 0.0, false, true, 1.0, 1.0);
  EXPECT_EQ(unchecked.getState("B"), "notApplic");
  // A run that was not checked leaves no trial behind.
  EXPECT_TRUE(unchecked.getTrialAreas("B").empty());
}

// A failing run without area starts from lower, or from one unit area of the user's system.
TEST_F(CheckSectionTest, AFailingRunWithoutAreaStartsFromLowerOrOneUnitArea) {
  FlexDesignInfo fromLower;
  // Scaling cannot start from area 0, as any factor leaves it at 0, so a starting area is needed.
  fromLower.update("B", 0.0, true, true, 0.7, 5.0);
  EXPECT_EQ(fromLower.getCurrentArea("B"), 0.7);

  FlexDesignInfo metric;
  metric.update("B", 0.0, true, true, 0.0, 5.0);
  EXPECT_EQ(metric.getState("B"), "design");
  EXPECT_NEAR(metric.getCurrentArea("B"), check_test::mm2(1.0), 1e-18);

  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  FlexDesignInfo imperial;
  // The ratio of 0.4 plays no part while the area is 0: the start is still one square inch, 1/144
  // square foot.
  imperial.update("T", 0.4, true, true, 0.0, 5.0);
  EXPECT_NEAR(imperial.getCurrentArea("T"), check_test::in2(1.0), 1e-15);
}

TEST(FlexDesignInfoTest, ASolvedFaceNoLongerChanges) {
  FlexDesignInfo design;
  startAt(design, "B", 2.0);
  design.update("B", 1.0, true, true, 0.0, 10.0);
  ASSERT_EQ(design.getState("B"), "solved");
  // Even a failing section is ignored now, and the two trials are those of startAt() and the
  // solving run.
  design.update("B", 0.1, true, false, 0.0, 10.0);
  EXPECT_EQ(design.getState("B"), "solved");
  EXPECT_EQ(design.getTrialAreas("B").size(), 2u);
}

TEST(FlexDesignInfoTest, TheIterationsOfAFaceAreBounded) {
  FlexDesignInfo design;
  design.update("T", 1.0, true, true, 0.0, 0.0);  // "0asOK"
  startAt(design, "B", 1.0);
  // Starts at 1 because startAt() has already used one iteration. The limit of 1000 only keeps the
  // loop finite if the bound under test fails.
  int runs = 1;
  while (design.needsIteration() && runs < 1000) {
    // Never good enough, never bad enough to stop.
    design.update("B", 0.5, true, true, 0.0, 1.0);
    ++runs;
  }
  // Scaling asks for 1.2 / 0.5 x 1.0 = 2.4, which the upper bound lowers to 1.0 again, so only the
  // limit of 300 ends the loop.
  EXPECT_EQ(runs, 300);
  EXPECT_EQ(design.getState("B"), "design");
  EXPECT_EQ(design.getTrialAreas("B").size(), 300u);
}

TEST(FlexDesignInfoTest, CopiesCarryEveryFace) {
  FlexDesignInfo design;
  startAt(design, "B", 2.0);
  design.update("B", 0.5, true, true, 0.0, 10.0);
  const FlexDesignInfo copy = design;
  EXPECT_EQ(copy.getState("B"), "design");
  EXPECT_DOUBLE_EQ(copy.getCurrentArea("B"), 4.8);
  EXPECT_EQ(copy.getTrialRatios("B"), design.getTrialRatios("B"));
  // The failed trial travels with the copy: its next passing run interpolates.
  FlexDesignInfo next = copy;
  next.update("B", 1.3, true, true, 0.0, 10.0);
  // With (0.5, 2.0) and (1.3, 4.8) the next area is 2.0 + 0.5 / 0.8 x 2.8 = 3.75.
  EXPECT_LT(next.getCurrentArea("B"), 4.8);
}

}  // namespace
