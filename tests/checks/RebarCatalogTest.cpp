/*
 * Pins the bar size table and the reinforcing layers built on it. A name or number finds a table
 * row, the row gives a bar its area, diameters and default strength in the row's own units, and
 * the internal getters convert these. A layer then combines its bars into one area, one centroid
 * and one yield strength in internal units. The expected values are worked by hand, except where
 * the table is compared with the specification's own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CheckTestUnits.h"
#include "checks/RebarSizeCatalog.h"
#include "checks/Reinforcing.h"
#include "spec/Specification.h"

namespace {

using check_test::in2;
using check_test::ksi;
using check_test::mm2;
using check_test::MPa;

TEST(RebarSizeCatalogTest, NamesFindTheirRowsExactly) {
  struct Case {
    const char* name;
    int system;
    double area;  // in the row's unit
    double outsideDiameter;
  };
  // Similar names in different systems must not be mixed up: "#10" is an inch-pound bar of 1.27,
  // while "#10M" has an area of 100 in metric units.
  const Case cases[] = {
      {"#3", 0, 0.11, 0.44},     {"#8", 0, 0.79, 1.13},    {"#18", 0, 4.0, 2.5},     {"#13", 1, 129.0, 14.2},
      {"#25", 1, 510.0, 28.7},   {"#57", 1, 2581.0, 63.5}, {"#10M", 2, 100.0, 14.0}, {"#25M", 2, 500.0, 28.0},
      {"#55M", 2, 2500.0, 62.0}, {"#10", 0, 1.27, 1.44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RebarBar bar(c.name, Point2D(0.0, 0.0));
    EXPECT_EQ(bar.getName(), c.name);
    EXPECT_EQ(RebarSizeCatalog::row(RebarSizeCatalog::find(c.name)).system, c.system);
    EXPECT_EQ(bar.getArea(), c.area);
    EXPECT_EQ(bar.getOutsideDiameter(), c.outsideDiameter);
    EXPECT_EQ(bar.getOutsideRadius(), c.outsideDiameter / 2.0);
    EXPECT_EQ(bar.isInchPound(), c.system == 0);
    EXPECT_EQ(bar.isMetric(), c.system == 1);
    EXPECT_EQ(bar.isMetricM(), c.system == 2);
  }
}

TEST(RebarSizeCatalogTest, UnknownNamesAreRefusedWithTheName) {
  // The match is exact: a lower-case m, a missing # or a trailing space is enough to be refused,
  // even when the rest names a real bar.
  for (const std::string name : {"#12", "#25m", "25M", "#15", "", "#4 "}) {
    SCOPED_TRACE(name);
    try {
      RebarSizeCatalog::find(name);
      ADD_FAILURE() << "no exception";
    } catch (const RebarSizeException& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid Rebar size " + name);
    }
  }
  // The flag chooses the M suffix. Without it 15 becomes "#15", which has no row; with it the next
  // test gets "#15M".
  EXPECT_THROW(RebarBar(15, false, Point2D(1.0, 2.0)), RebarSizeException);
}

TEST(RebarSizeCatalogTest, BarsTakeTheirSystemsDefaultStrength) {
  const RebarBar plain;
  EXPECT_EQ(plain.getName(), "#4");
  EXPECT_EQ(plain.getYieldStrength(), 60.0);
  EXPECT_EQ(plain.getLocation(), Point2D(0.0, 0.0));

  const RebarBar metricM(15, true, Point2D(1.0, 2.0));
  EXPECT_EQ(metricM.getName(), "#15M");
  EXPECT_EQ(metricM.getYieldStrength(), 400.0);
  EXPECT_EQ(metricM.getLocation(), Point2D(1.0, 2.0));

  const RebarBar metric(25, false, Point2D());
  EXPECT_EQ(metric.getName(), "#25");
  EXPECT_EQ(metric.getYieldStrength(), 420.0);
  EXPECT_TRUE(metric.isMetric());
}

TEST(RebarSizeCatalogTest, BarValuesConvertFromTheirRowsUnits) {
  const RebarBar usBar("#8", Point2D());
  EXPECT_NEAR(usBar.getInternalArea(), in2(0.79), 1e-15);
  EXPECT_NEAR(usBar.getInternalYieldStrength(), ksi(60.0), 1e-6);
  const RebarBar siBar("#25", Point2D());
  EXPECT_NEAR(siBar.getInternalArea(), mm2(510.0), 1e-15);
  EXPECT_TRUE(check_test::nearRelative(siBar.getInternalYieldStrength(), MPa(420.0), 1e-12));
  // "#25" and "#25M" are different bars.
  EXPECT_NEAR(RebarBar("#25M", Point2D()).getInternalArea(), mm2(500.0), 1e-15);
}

// The checks' table and the specification's bar table describe the same bars: equal areas, and
// diameters that differ only by the checks' rounding to 0.1 mm.
TEST(RebarSizeCatalogTest, AgreesWithTheSpecificationsBarTable) {
  int compared = 0;
  for (int i = 0; i < RebarSizeCatalog::kRowCount; ++i) {
    const RebarSizeCatalog::Row& row = RebarSizeCatalog::row(i);
    if (row.system == RebarSizeCatalog::METRIC_M) continue;
    SCOPED_TRACE(row.name);
    const bool inchPound = row.system == RebarSizeCatalog::INCH_POUND;
    // Dropping the # leaves the number that the specification looks up, so "#8" gives 8. The rows
    // with an M suffix were skipped above.
    int size = std::stoi(std::string(row.name).substr(1));
    // The negative start values make a lookup that fills in nothing fail the area assertion below.
    double area = -1.0, nominal = -1.0, outside = -1.0;
    Specification::lookupRebar(inchPound ? Specification::kUS : Specification::kSI, "B", size, area, nominal,
                               outside);
    ASSERT_GT(area, 0.0) << "the specification lacks the size";
    const double areaUnit = inchPound ? in2(1.0) : mm2(1.0);
    const double lengthUnit = inchPound ? check_test::inch(1.0) : check_test::mm(1.0);
    EXPECT_TRUE(check_test::nearRelative(area, row.area * areaUnit, 1e-12)) << area;
    // The relative tolerance of 0.003 allows about 0.04 mm on the 14.2 mm outside diameter of
    // "#13", whereas the areas must agree to 1e-12.
    EXPECT_TRUE(check_test::nearRelative(nominal, row.nominalDiameter * lengthUnit, 0.003)) << nominal;
    EXPECT_TRUE(check_test::nearRelative(outside, row.outsideDiameter * lengthUnit, 0.003)) << outside;
    ++compared;
  }
  EXPECT_EQ(compared, 21);
}

TEST(ReinforcingTest, EffectiveAreaAngleAndFlags) {
  Reinforcing steel(2.0, Point2D(1.0, 3.0));
  EXPECT_EQ(steel.getAngle(), 0.0);
  EXPECT_EQ(steel.getEffectiveArea(), 2.0);
  steel.setAngle(0.0);
  EXPECT_EQ(steel.getEffectiveArea(), 2.0);
  // An angle whose cosine is 0.5 halves the effective area from 2.0 to 1.0; getArea keeps the full
  // 2.0.
  steel.setAngle(std::acos(0.5));
  EXPECT_NEAR(steel.getEffectiveArea(), 1.0, 1e-12);
  EXPECT_NEAR(steel.getAngle(), std::acos(0.5), 1e-12);

  EXPECT_TRUE(steel.hasFirstFlag());
  EXPECT_TRUE(steel.hasFlags(0xFF));
  // 6 is binary 110, so the lowest bit is clear and hasFirstFlag is false. hasFlags wants all the
  // bits asked for: 2 is contained in 6, but 3 also needs the lowest bit.
  steel.setFlags(6);
  EXPECT_FALSE(steel.hasFirstFlag());
  EXPECT_TRUE(steel.hasFlags(2));
  EXPECT_FALSE(steel.hasFlags(3));

  const PrestressReinforcing tendon;
  EXPECT_EQ(tendon.getFlags(), 2);
  EXPECT_EQ(RebarReinforcing().getFlags(), 255);

  Reinforcing copy;
  steel.setDepth(4.0);
  copy.assign(steel);
  EXPECT_EQ(copy.getArea(), 2.0);
  EXPECT_EQ(copy.getLocation(), Point2D(1.0, 3.0));
  EXPECT_EQ(copy.getDepth(), 4.0);
  EXPECT_EQ(copy.getFlags(), 6);
  // The effective area of 1.0 shows that assign carries the angle over as well.
  EXPECT_NEAR(copy.getEffectiveArea(), 1.0, 1e-12);
}

TEST(RebarReinforcingTest, CentroidIsWeightedByTheBarsYieldForces) {
  const RebarBar big("#8", Point2D(10.0, 5.0));
  RebarBar small("#4", Point2D(20.0, 5.0));
  RebarReinforcing layer({big, small});
  EXPECT_NEAR(layer.getArea(), in2(0.99), 1e-15);
  // Both bars yield at 60, so the strength cancels and the weights reduce to the areas: 11.9 /
  // 0.99.
  EXPECT_NEAR(layer.getLocation().getX(), (0.79 * 10.0 + 0.2 * 20.0) / 0.99, 1e-12);  // 12.02
  EXPECT_NEAR(layer.getLocation().getY(), 5.0, 1e-12);
  EXPECT_TRUE(check_test::nearRelative(layer.getYieldStrength(), ksi(60.0), 1e-12));

  small.setYieldStrength(30.0);
  // The layer holds copies of its bars, so it must be rebuilt to see the new strength. The forces
  // are now 0.79 * 60 = 47.4 and 0.2 * 30 = 6, in total 53.4, and the layer's yield strength is
  // that force over the area, about 53.9 ksi.
  layer = RebarReinforcing({big, small});
  // 594 / 53.4 = 11.12: the weaker bar pulls the centroid less.
  EXPECT_NEAR(layer.getLocation().getX(), 594.0 / 53.4, 1e-12);
  EXPECT_TRUE(check_test::nearRelative(layer.getYieldStrength(), ksi(53.4 / 0.99), 1e-12));
  EXPECT_NEAR(layer.getArea(), in2(0.99), 1e-15);

  // addBar recomputes; the modulus stays what it was.
  layer.setModulus(ksi(29000.0));
  // The new bar has the default strength of 60 and adds a force of 12 to the 53.4, which gives the
  // 65.4 below and a centroid at 954 / 65.4, about 14.59.
  layer.addBar(RebarBar("#4", Point2D(30.0, 5.0)));
  EXPECT_NEAR(layer.getArea(), in2(1.19), 1e-15);
  EXPECT_NEAR(layer.getLocation().getX(), (0.79 * 60.0 * 10.0 + 0.2 * 30.0 * 20.0 + 0.2 * 60.0 * 30.0) / 65.4,
              1e-12);
  EXPECT_EQ(layer.getModulus(), ksi(29000.0));
}

TEST(RebarReinforcingTest, NoBarsGiveAnEmptyLayerAtTheOrigin) {
  // With no bars the total force and area are zero, so a plain weighted mean would be 0 / 0; the
  // layer must give zeros instead.
  const RebarReinforcing none{std::vector<RebarBar>{}};
  EXPECT_EQ(none.getArea(), 0.0);
  EXPECT_EQ(none.getYieldStrength(), 0.0);
  EXPECT_EQ(none.getLocation(), Point2D(0.0, 0.0));
}

TEST(RebarReinforcingTest, LayoutsStepEvenlyAndASingleBarSitsAtTheFirstLocation) {
  const RebarBar bar("#5", Point2D());
  const Point2D first(1.0, 2.0);
  const Point2D last(3.0, 6.0);

  // Three bars leave two gaps, so the step is half of (2, 4), or (1, 2). The bar passed in
  // supplies the size, and its own location is replaced.
  const RebarReinforcing three(bar, 3, first, last);
  ASSERT_EQ(three.getBars().size(), 3u);
  EXPECT_EQ(three.getBars()[0].getLocation(), Point2D(1.0, 2.0));
  EXPECT_EQ(three.getBars()[1].getLocation(), Point2D(2.0, 4.0));
  EXPECT_EQ(three.getBars()[2].getLocation(), Point2D(3.0, 6.0));
  EXPECT_NEAR(three.getArea(), in2(0.93), 1e-15);
  EXPECT_NEAR(three.getLocation().getX(), 2.0, 1e-12);

  // A single bar has no gap to divide by, so the last location plays no part.
  const RebarReinforcing one(bar, 1, first, last);
  ASSERT_EQ(one.getBars().size(), 1u);
  EXPECT_EQ(one.getBars()[0].getLocation(), first);
  EXPECT_EQ(one.getLocation(), first);
  EXPECT_NEAR(one.getArea(), in2(0.31), 1e-15);

  for (int count : {0, -2}) {
    SCOPED_TRACE(count);
    const RebarReinforcing empty(bar, count, first, last);
    EXPECT_TRUE(empty.getBars().empty());
    EXPECT_EQ(empty.getArea(), 0.0);
  }
}

TEST(RebarReinforcingTest, SetGivesTheLayerDirectly) {
  RebarReinforcing layer({RebarBar("#8", Point2D(1.0, 1.0))});
  // The values are taken as they are, without unit conversion, and the old bar is dropped so that
  // the list cannot contradict them.
  layer.set(0.5, Point2D(2.0, 3.0), 100.0, 200.0);
  EXPECT_TRUE(layer.getBars().empty());
  EXPECT_EQ(layer.getArea(), 0.5);
  EXPECT_EQ(layer.getLocation(), Point2D(2.0, 3.0));
  EXPECT_EQ(layer.getYieldStrength(), 100.0);
  EXPECT_EQ(layer.getModulus(), 200.0);
}

}  // namespace
