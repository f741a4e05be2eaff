/*
 * Checks how the specification divides a roadway width into design lanes and how much it adds for
 * dynamic load, under LRFD in both unit systems and under LFD. Widths are written in feet or
 * millimetres, converted to internal units for the call, and the resulting lane width is converted
 * back for comparison. Lane counts and widths come back through output parameters, which mostly
 * start at -1 so that an untouched one shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "spec/Specification.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"

namespace {

// Widths in the unit the row states; the lane width expected in the same unit.
struct LaneCase {
  SpecKind kind;
  double width;
  const char* unit;
  double lanes;
  double laneWidth;
};

constexpr double kTolerance = 1e-9;

// Fetches the specification from the environment's manager on each call, so no reference is held
// across the use() calls that switch the code inside the loops.
class SpecificationLanesTest : public ModelTest {
 protected:
  const Specification& spec() { return *environment().manager().getSpecification(); }
};

TEST_F(SpecificationLanesTest, SubstructureLanes) {
  // The rows sit on and around the limits. Whole lanes are rounded down, so 47.9 ft gives 3 lanes
  // of 12 ft and not 3.99. From 20 to 24 ft the width is halved, so 22 ft gives two lanes of 11
  // ft. A roadway narrower than one lane gives a single lane of its own width, as 10 ft does,
  // while 19 ft still gives one full 12 ft lane.
  const LaneCase cases[] = {
      // Whole 12 ft lanes; two half-width lanes from 20 to 24 ft, both ends included.
      {SpecKind::LrfdUS, 22.0, "ft", 2.0, 11.0},
      {SpecKind::LrfdUS, 20.0, "ft", 2.0, 10.0},
      {SpecKind::LrfdUS, 24.0, "ft", 2.0, 12.0},
      {SpecKind::LrfdUS, 25.0, "ft", 2.0, 12.0},
      {SpecKind::LrfdUS, 19.0, "ft", 1.0, 12.0},
      {SpecKind::LrfdUS, 10.0, "ft", 1.0, 10.0},
      {SpecKind::LrfdUS, 36.0, "ft", 3.0, 12.0},
      {SpecKind::LrfdUS, 47.9, "ft", 3.0, 12.0},
      // LRFD in SI: 3600 mm lanes, two half-width lanes from 6000 to 7200 mm.
      {SpecKind::LrfdSI, 7200.0, "mm", 2.0, 3600.0},
      {SpecKind::LrfdSI, 6000.0, "mm", 2.0, 3000.0},
      {SpecKind::LrfdSI, 7300.0, "mm", 2.0, 3600.0},
      {SpecKind::LrfdSI, 11000.0, "mm", 3.0, 3600.0},
      {SpecKind::LrfdSI, 10800.0, "mm", 3.0, 3600.0},
      {SpecKind::LrfdSI, 5900.0, "mm", 1.0, 3600.0},
      {SpecKind::LrfdSI, 3000.0, "mm", 1.0, 3000.0},
      // LFD counts in feet whatever the unit system.
      {SpecKind::Lfd, 22.0, "ft", 2.0, 11.0},
      {SpecKind::Lfd, 25.0, "ft", 2.0, 12.0},
  };
  for (const LaneCase& c : cases) {
    SCOPED_TRACE(std::string(specKindName(c.kind)) + " " + std::to_string(c.width) + " " + c.unit);
    use(ModelEnvironment::kSI, c.kind);
    double lanes = -1.0;
    double laneWidth = -1.0;
    spec().calcSubstructureLanes(unitConverter.toInternalSymbol(c.width, c.unit), lanes, laneWidth);
    EXPECT_EQ(lanes, c.lanes);
    // The tolerance is relative, since the same table holds widths near 10 ft and near 3600 mm.
    EXPECT_NEAR(unitConverter.fromInternalSymbol(laneWidth, c.unit), c.laneWidth, kTolerance * c.laneWidth);
  }
}

TEST_F(SpecificationLanesTest, LfdInSiUnitsCountsInFeet) {
  use(ModelEnvironment::kSI, SpecKind::Lfd);
  Specification& specification = *environment().manager().getSpecification();
  // Moves the specification to SI units while the type stays LFD, which the table above does not
  // set explicitly; resetChange then closes the change.
  specification.applyChange(Specification::kLFD, Specification::kSI);
  specification.resetChange();
  // 7300 mm is 23.95 ft: two lanes of half the width, not the SI rule's whole 3600 mm lanes.
  double lanes = 0.0;
  double laneWidth = 0.0;
  specification.calcSubstructureLanes(unitConverter.toInternalSymbol(7300.0, "mm"), lanes, laneWidth);
  EXPECT_EQ(lanes, 2.0);
  EXPECT_NEAR(unitConverter.fromInternalSymbol(laneWidth, "mm"), 3650.0, 1e-6);
}

TEST_F(SpecificationLanesTest, LfdSectionLanes) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  struct Case {
    double feet;
    double lanes;
    double laneWidth;
  };
  // Section lanes are 14 ft wide and may be fractional: 35 / 14 = 2.5. Below 14 ft there is one
  // lane as wide as the section, so 10 ft gives one lane of 10 ft.
  for (const Case& c :
       {Case{35.0, 2.5, 14.0}, Case{14.0, 1.0, 14.0}, Case{28.0, 2.0, 14.0}, Case{10.0, 1.0, 10.0}}) {
    SCOPED_TRACE(c.feet);
    double lanes = 0.0;
    double laneWidth = 0.0;
    spec().calcLanesLFD(unitConverter.toInternalSymbol(c.feet, "ft"), lanes, laneWidth);
    EXPECT_NEAR(lanes, c.lanes, kTolerance);
    EXPECT_NEAR(unitConverter.fromInternalSymbol(laneWidth, "ft"), c.laneWidth, kTolerance * c.laneWidth);
  }
}

TEST_F(SpecificationLanesTest, NoWidthGivesOneLaneOfNoWidth) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (SpecKind kind : {SpecKind::LrfdSI, SpecKind::LrfdUS, SpecKind::Lfd}) {
    use(ModelEnvironment::kUS, kind);
    // Zero, negative, NaN and infinite widths share one answer, one lane of zero width, so callers
    // get a finite lane count.
    for (double width : {0.0, -3.0, nan, inf, -inf}) {
      SCOPED_TRACE(std::string(specKindName(kind)) + " " + std::to_string(width));
      double lanes = -1.0;
      double laneWidth = -1.0;
      spec().calcSubstructureLanes(width, lanes, laneWidth);
      EXPECT_EQ(lanes, 1.0);
      EXPECT_EQ(laneWidth, 0.0);
      // Both outputs are spoiled again, otherwise the results of the first call would satisfy the
      // checks on the second.
      lanes = laneWidth = -1.0;
      spec().calcLanesLFD(width, lanes, laneWidth);
      EXPECT_EQ(lanes, 1.0);
      EXPECT_EQ(laneWidth, 0.0);
    }
  }
}

TEST_F(SpecificationLanesTest, DynamicLoadAllowance) {
  struct Case {
    SpecKind kind;
    const char* category;
    double feet;
    double factor;
  };
  // The result is the whole multiplier, one plus the allowance. For LFD, 75 ft gives 50 / 200 =
  // 0.25, while 25 ft gives 50 / 150 = 0.333 and is cut to 0.3. Category names are case-sensitive:
  // lower-case "fatigue" gets the general 1.33.
  const Case cases[] = {
      // LRFD: 33 %, the program's 25 % for permit vehicles, 15 % for fatigue, whatever the length.
      {SpecKind::LrfdUS, "DESIGN", 100.0, 1.33},
      {SpecKind::LrfdSI, "DESIGN", 10.0, 1.33},
      {SpecKind::LrfdUS, "PERMIT", 100.0, 1.25},
      {SpecKind::LrfdUS, "FATIGUE", 0.0, 1.15},
      {SpecKind::LrfdUS, "fatigue", 0.0, 1.33},
      // LFD: I = 50 / (L + 125), at most 0.3, for every category.
      {SpecKind::Lfd, "DESIGN", 100.0, 1.0 + 50.0 / 225.0},
      {SpecKind::Lfd, "PERMIT", 20.0, 1.3},
      {SpecKind::Lfd, "FATIGUE", 25.0, 1.3},
      {SpecKind::Lfd, "DESIGN", 75.0, 1.25},
      {SpecKind::Lfd, "DESIGN", 0.0, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(specKindName(c.kind)) + " " + c.category + " " + std::to_string(c.feet));
    use(ModelEnvironment::kSI, c.kind);
    EXPECT_NEAR(spec().calcDynamicLoadAllowance(c.category, unitConverter.toInternalSymbol(c.feet, "ft")),
                c.factor, kTolerance);
  }
}

}  // namespace
