/*
 * Checks that units are values which can be converted, combined and copied. A unit carries a
 * quantity, name, symbol, factor and offset; convertLinear works from the last two, while the
 * operators and power methods build new units, deriving the texts and the factor together.
 * Expected factors are compared exactly, so the order of the arithmetic behind them matters to the
 * last digit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "units/UnitCatalogue.h"
#include "units/UnitOfMeasure.h"

namespace {

TEST(UnitOfMeasureTest, ConversionUsesFactorAndOffsetInBothDirections) {
  const TemperatureUnit fahrenheit("degree Fahrenheit", "°F", 5.0 / 9.0, 32.0);
  const TemperatureUnit celsius("degree Celsius", "°C", 1.0, 0.0);
  // Going to the base, the offset comes off first and then the factor applies: (212 - 32) * 5 / 9
  // = 100. The way back reverses both steps: 100 / (5 / 9) + 32 = 212.
  EXPECT_EQ(convertLinear(fahrenheit, celsius, 212.0), 100.0);
  EXPECT_EQ(convertLinear(celsius, fahrenheit, 100.0), 212.0);
  EXPECT_EQ(convertLinear(celsius, fahrenheit, 0.0), 32.0);
  // A temperature difference has no offset.
  const TemperatureUnit fahrenheitDegrees("Fahrenheit degrees", "°F", 5.0 / 9.0, 0.0);
  EXPECT_EQ(convertLinear(fahrenheitDegrees, celsius, 18.0), 10.0);
}

TEST(UnitOfMeasureTest, PowersOfALengthUnit) {
  // Written as 12 inches and not as 0.3048, since the product is 0.30479999999999996 in binary and
  // the exact factors below are built from it.
  const LengthUnit foot("foot", "ft", 12.0 * 0.0254);
  const AreaUnit area = foot.squared();
  const VolumeUnit volume = foot.cubed();
  const InertiaUnit inertia = foot.fourthPower();
  EXPECT_EQ(area.getQuantity(), "Area");
  EXPECT_EQ(area.getName(), "square foot");
  EXPECT_EQ(area.getSymbol(), "ft²");
  EXPECT_EQ(area.getFactor(), 0.09290303999999998);
  EXPECT_EQ(volume.getName(), "cubic foot");
  EXPECT_EQ(volume.getSymbol(), "ft³");
  EXPECT_EQ(volume.getFactor(), 0.02831684659199999);
  EXPECT_EQ(inertia.getQuantity(), "Moment of Inertia");
  EXPECT_EQ(inertia.getName(), "foot4");
  EXPECT_EQ(inertia.getSymbol(), "ft4");
  EXPECT_EQ(inertia.getFactor(), 0.008630974841241595);
}

TEST(UnitOfMeasureTest, RepeatedRightOperandBecomesSquared) {
  const UnitCatalogue& c = unitCatalogue();
  const VelocityUnit velocity = c.foot / c.second;
  const AccelerationUnit acceleration = velocity / c.second;
  EXPECT_EQ(acceleration.getName(), "foot per second squared");
  EXPECT_EQ(acceleration.getSymbol(), "ft/sec²");
  // Dividing by the second twice must leave the foot's factor untouched, which holds because the
  // second is the base of time.
  EXPECT_EQ(acceleration.getFactor(), c.foot.getFactor());
  EXPECT_EQ(acceleration.getOffset(), 0.0);
  EXPECT_EQ(acceleration.getQuantity(), "Acceleration");

  // Product separators; no repetition folded.
  const MomentUnit kipFoot = c.kip * c.foot;
  EXPECT_EQ(kipFoot.getName(), "kip-foot");
  EXPECT_EQ(kipFoot.getSymbol(), "kip·ft");
  // A product repeated: "kip-foot-foot" folds into "kip-foot squared" by the same rule.
  const MomentUnit twice = ForceUnit("kip-foot", "kip·ft", 1.0) * c.foot;
  EXPECT_EQ(twice.getName(), "kip-foot squared");
  EXPECT_EQ(twice.getSymbol(), "kip·ft²");
}

TEST(UnitOfMeasureTest, CompositionsOfDifferentKinds) {
  const UnitCatalogue& c = unitCatalogue();
  const PerLengthUnit perFoot = c.one / c.foot;
  EXPECT_EQ(perFoot.getName(), "one per foot");
  EXPECT_EQ(perFoot.getSymbol(), "/ft");
  EXPECT_EQ(perFoot.getFactor(), 3.280839895013124);

  const StiffnessCouplingUnit kNPerRadian = c.kilonewton / c.radian;
  EXPECT_EQ(kNPerRadian.getQuantity(), "Stiffness Coupling");
  // This is 1000 N divided by the radian's 57.29577951308232 degrees: angles are based on the
  // degree, so the factor is force per degree.
  EXPECT_EQ(kNPerRadian.getFactor(), 17.453292519943297);
  EXPECT_EQ(c.radian.getFactor(), 57.29577951308232);

  const ForceUnit force = c.slug * (c.foot / c.second / c.second);
  EXPECT_EQ(force.getQuantity(), "Force");
  EXPECT_EQ(force.getFactor(), c.pound.getFactor());
  EXPECT_EQ((c.kilogram / c.cubicMeter).getSymbol(), "kg/m³");
  // The metre in the product and the one divided by are not cancelled; the symbol shows how the
  // unit was put together.
  EXPECT_EQ((c.kilonewtonMeter / c.meter).getSymbol(), "kN·m/m");
}

TEST(UnitOfMeasureTest, CopyKeepsKindAndAllFields) {
  const UnitCatalogue& c = unitCatalogue();
  const TemperatureUnit copy(c.degreeFahrenheit);
  EXPECT_EQ(copy.getQuantity(), "Temperature");
  EXPECT_EQ(copy.getName(), "degree Fahrenheit");
  EXPECT_EQ(copy.getSymbol(), "°F");
  EXPECT_EQ(copy.getFactor(), 5.0 / 9.0);
  EXPECT_EQ(copy.getOffset(), 32.0);
  // Destroyed through the base.
  std::unique_ptr<UnitOfMeasure> owned = std::make_unique<StiffnessRotationUnit>(c.kipFootPerRadian);
  EXPECT_EQ(owned->getQuantity(), "Stiffness Rotation");
  EXPECT_EQ(owned->getSymbol(), "kip·ft/rad");
}

}  // namespace
