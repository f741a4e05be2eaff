/*
 * Pins down the shared unit system: its base units, the factors of the units derived from them,
 * and conversions into it from catalogue units. Factors count in a metric base, so the foot is
 * about 0.3048 and the pound of force about 4.448. They are compared exactly, so even a change in
 * the order of multiplication can fail a test.
 */
#include <gtest/gtest.h>

#include "units/UnitCatalogue.h"
#include "units/UnitSystem.h"

namespace {

TEST(UnitSystemTest, InternalSystemHoldsItsBaseUnits) {
  const UnitSystem& system = getUnitSystem();
  // Repeated calls must hand out the same object, whereas makeInternalUnitSystem gives a separate
  // one with matching contents.
  EXPECT_EQ(&system, &getUnitSystem());
  EXPECT_EQ(system.getName(), "US");
  EXPECT_EQ(system.getAngleUnit().getName(), "radian");
  EXPECT_EQ(system.getLengthUnit().getName(), "foot");
  EXPECT_EQ(system.getTemperatureUnit().getName(), "degree Fahrenheit");
  EXPECT_EQ(system.getTemperatureUnit().getOffset(), 32.0);
  // Standard gravity in feet: 9.80665 / 0.3048 = 32.174.
  EXPECT_EQ(system.getGravity(), 32.17404855643044);

  const UnitSystem copy = makeInternalUnitSystem();
  EXPECT_EQ(copy.getName(), system.getName());
  EXPECT_EQ(copy.getForceUnit().getFactor(), system.getForceUnit().getFactor());
}

struct DerivedCase {
  const char* quantity;
  double factor;
};

TEST(UnitSystemTest, DerivedUnitsHaveTheInternalFactors) {
  const UnitSystem& s = getUnitSystem();
  // Copying into an array of the base class cuts off the derived part, so the quantity read in the
  // loop has to come from UnitOfMeasure itself. The order must match expected, because the two are
  // paired by index.
  const UnitOfMeasure units[] = {s.getLengthUnit(),
                                 s.getAreaUnit(),
                                 s.getVolumeUnit(),
                                 s.getInertiaUnit(),
                                 s.getDensityUnit(),
                                 s.getForceUnit(),
                                 s.getLinearForceUnit(),
                                 s.getPressureUnit(),
                                 s.getUnitWeightUnit(),
                                 s.getMomentUnit(),
                                 s.getLinearMomentUnit(),
                                 s.getPerLengthUnit(),
                                 s.getAngleUnit(),
                                 s.getStiffnessRotationUnit(),
                                 s.getStiffnessCouplingUnit()};
  // Two of these are easy to check by hand: pressure is 4.4482216152605 / 0.09290304 = 47.88, and
  // linear moment equals force because the foot in pound-foot per foot cancels.
  const DerivedCase expected[] = {
      {"Length", 0.30479999999999996},
      {"Area", 0.09290303999999998},
      {"Volume", 0.02831684659199999},
      {"Moment of Inertia", 0.008630974841241595},
      {"Density", 515.3788183931964},
      {"Force", 4.4482216152605},
      {"Linear Force", 14.593902937206366},
      {"Pressure", 47.88025898033585},
      {"Unit Weight", 157.08746384624624},
      {"Moment", 1.3558179483314001},
      {"Linear Moment", 4.4482216152605},
      {"Per Length", 3.280839895013124},
      {"Angle", 57.29577951308232},
      {"Stiffness Rotation", 0.02366348725601729},
      {"Stiffness Coupling", 0.07763611304467616},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].quantity);
    EXPECT_EQ(units[i].getQuantity(), expected[i].quantity);
    EXPECT_EQ(units[i].getFactor(), expected[i].factor);
    EXPECT_EQ(units[i].getOffset(), 0.0);
  }
}

TEST(UnitSystemTest, ConversionsIntoTheInternalSystem) {
  const UnitSystem& s = getUnitSystem();
  const UnitCatalogue& c = unitCatalogue();
  EXPECT_EQ(convertLinear(c.kip, s.getForceUnit(), 1.0), 1000.0);
  EXPECT_EQ(convertLinear(c.meter, s.getLengthUnit(), 3.0), 9.842519685039372);
  EXPECT_EQ(convertLinear(c.degreeCelsius, s.getTemperatureUnit(), 0.0), 32.0);
  EXPECT_EQ(convertLinear(c.degreeCelsius, s.getTemperatureUnit(), 100.0), 212.0);
  // Rotational stiffness is based on the degree: the base unit is the newton-meter per degree.
  const StiffnessRotationUnit base("newton-meter per degree", "N·m/°", 1.0);
  // One pound-foot is 1.3558179 N·m, and divided by the 57.2957795 degrees of a radian that gives
  // 0.0236635.
  EXPECT_EQ(convertLinear(s.getStiffnessRotationUnit(), base, 1.0), 0.02366348725601729);
  // One slug per cubic foot weighs g pounds per cubic foot.
  EXPECT_EQ(convertLinear(s.getUnitWeightUnit(), c.poundPerCubicFoot, 1.0 * s.getGravity()),
            32.17404855643044);
}

}  // namespace
