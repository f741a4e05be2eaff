/*
 * Checks the unit catalogue against a hand-written table of expected values. catalogueRows pairs
 * the address of each entry with its texts, factor and offset; one test compares every row with
 * the live entry, and another uses the row order to check how the entries lie in memory. The
 * remaining tests run convertLinear between entries and show that units with equal factors or
 * equal names are still separate objects. A change to the table also needs the expected row count
 * changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "units/UnitCatalogue.h"

namespace {

// One expected row: the address of an entry and the values its getters must return. The brace
// lists below fill the members by position, so reordering them could swap two texts or two doubles
// without a compile error.
struct CatalogueRow {
  // Points into the catalogue and owns nothing. The base type lets rows for different unit
  // classes, such as AngleUnit, share one vector.
  const UnitOfMeasure* unit;
  const char* quantity;
  const char* name;
  const char* symbol;
  // Size of one unit measured in the base of its quantity, such as the meter for Length. Angles
  // count in degrees, so radian has 57.29577951308232, and kilonewton-meter per radian becomes
  // 1000 / 57.29577951308232 = 17.453292519943297.
  double factor;
  // The reading that corresponds to zero in the base unit, taken off before the factor applies. In
  // this table only degreeFahrenheit has one: 32 °F gives (32 - 32) * 5/9 = 0 °C.
  double offset;
};

// Every entry with its exact texts and its factor worked out from the defining constants
// (inch 0.0254, survey foot 1200/3937, lbm 0.45359237, lbf = lbm * 9.80665), in definition order.
std::vector<CatalogueRow> catalogueRows() {
  // Must stay a reference: the rows keep addresses of members of this object, and a local copy
  // would leave them dangling once the function returns.
  const UnitCatalogue& c = unitCatalogue();
  // The literals carry every digit needed to name one exact double. Foot is 12 * 0.0254, which
  // rounds to 0.30479999999999996; the tidier 0.3048 is a different double and would fail the
  // comparison. Derived units inherit the rounding, as squareFoot does with 0.09290303999999998.
  return {
      {&c.yocto, "Magnitude", "yocto", "y", 1e-24, 0.0},
      {&c.zepto, "Magnitude", "zepto", "z", 1e-21, 0.0},
      {&c.atto, "Magnitude", "atto", "a", 1e-18, 0.0},
      {&c.femto, "Magnitude", "femto", "f", 1e-15, 0.0},
      {&c.pico, "Magnitude", "pico", "p", 1e-12, 0.0},
      {&c.nano, "Magnitude", "nano", "n", 1e-09, 0.0},
      {&c.micro, "Magnitude", "micro", "µ", 1e-06, 0.0},
      {&c.milli, "Magnitude", "milli", "m", 0.001, 0.0},
      {&c.centi, "Magnitude", "centi", "c", 0.01, 0.0},
      {&c.deci, "Magnitude", "deci", "d", 0.1, 0.0},
      {&c.deka, "Magnitude", "deka", "da", 10.0, 0.0},
      {&c.hecto, "Magnitude", "hecto", "h", 100.0, 0.0},
      {&c.kilo, "Magnitude", "kilo", "k", 1000.0, 0.0},
      {&c.mega, "Magnitude", "mega", "M", 1000000.0, 0.0},
      {&c.giga, "Magnitude", "giga", "G", 1000000000.0, 0.0},
      {&c.tera, "Magnitude", "tera", "T", 1000000000000.0, 0.0},
      {&c.peta, "Magnitude", "peta", "P", 1000000000000000.0, 0.0},
      {&c.exa, "Magnitude", "exa", "E", 1e+18, 0.0},
      {&c.zetta, "Magnitude", "zetta", "Z", 1e+21, 0.0},
      {&c.yotta, "Magnitude", "yotta", "Y", 1e+24, 0.0},
      {&c.second, "Time", "second", "sec", 1.0, 0.0},
      {&c.minute, "Time", "minute", "min", 60.0, 0.0},
      {&c.hour, "Time", "hour", "hr", 3600.0, 0.0},
      {&c.day, "Time", "day", "day", 86400.0, 0.0},
      {&c.degreeCelsius, "Temperature", "degree Celsius", "°C", 1.0, 0.0},
      {&c.celsiusDegrees, "Temperature", "Celsius degrees", "°C", 1.0, 0.0},
      {&c.degreeFahrenheit, "Temperature", "degree Fahrenheit", "°F", 0.5555555555555556, 32.0},
      {&c.fahrenheitDegrees, "Temperature", "Fahrenheit degrees", "°F", 0.5555555555555556, 0.0},
      {&c.radian, "Angle", "radian", "rad", 57.29577951308232, 0.0},
      {&c.degree, "Angle", "degree", "°", 1.0, 0.0},
      {&c.angleMinute, "Angle", "minute", "'", 0.016666666666666666, 0.0},
      {&c.angleSecond, "Angle", "second", "\"", 0.0002777777777777778, 0.0},
      {&c.quadrant, "Angle", "quadrant", "quad", 90.0, 0.0},
      {&c.revolution, "Angle", "revolution", "rev", 360.0, 0.0},
      {&c.degreeMinuteSecond, "Angle", "degree minute second", "DMS", 1.0, 0.0},
      {&c.surveyorsBearing, "Angle", "surveyors bearing", "bearing", 1.0, 0.0},
      {&c.meter, "Length", "meter", "m", 1.0, 0.0},
      {&c.millimeter, "Length", "millimeter", "mm", 0.001, 0.0},
      {&c.centimeter, "Length", "centimeter", "cm", 0.01, 0.0},
      {&c.kilometer, "Length", "kilometer", "km", 1000.0, 0.0},
      {&c.inch, "Length", "inch", "in", 0.0254, 0.0},
      {&c.foot, "Length", "foot", "ft", 0.30479999999999996, 0.0},
      {&c.yard, "Length", "yard", "yd", 0.9143999999999999, 0.0},
      {&c.mile, "Length", "mile", "mi", 1609.3439999999998, 0.0},
      {&c.architectural, "Length", "architectural", "ft-in", 0.30479999999999996, 0.0},
      {&c.surveyFoot, "Length", "US Survey foot", "survey ft", 0.3048006096012192, 0.0},
      {&c.surveyMile, "Length", "US Survey mile", "survey mi", 1609.3472186944373, 0.0},
      {&c.squareMeter, "Area", "square meter", "m²", 1.0, 0.0},
      {&c.squareCentimeter, "Area", "square centimeter", "cm²", 0.0001, 0.0},
      {&c.squareMillimeter, "Area", "square millimeter", "mm²", 1e-06, 0.0},
      {&c.squareKilometer, "Area", "square kilometer", "km²", 1000000.0, 0.0},
      {&c.squareInch, "Area", "square inch", "in²", 0.00064516, 0.0},
      {&c.squareFoot, "Area", "square foot", "ft²", 0.09290303999999998, 0.0},
      {&c.squareYard, "Area", "square yard", "yd²", 0.8361273599999998, 0.0},
      {&c.cubicMillimeter, "Volume", "cubic millimeter", "mm³", 1e-09, 0.0},
      {&c.cubicCentimeter, "Volume", "cubic centimeter", "cm³", 1.0000000000000002e-06, 0.0},
      {&c.cubicMeter, "Volume", "cubic meter", "m³", 1.0, 0.0},
      {&c.cubicInch, "Volume", "cubic inch", "in³", 1.6387064e-05, 0.0},
      {&c.cubicFoot, "Volume", "cubic foot", "ft³", 0.02831684659199999, 0.0},
      {&c.cubicYard, "Volume", "cubic yard", "yd³", 0.7645548579839997, 0.0},
      {&c.liter, "Volume", "liter", "L", 0.001, 0.0},
      {&c.millimeter4, "Moment of Inertia", "millimeter4", "mm4", 1.0000000000000002e-12, 0.0},
      {&c.meter4, "Moment of Inertia", "meter4", "m4", 1.0, 0.0},
      {&c.inch4, "Moment of Inertia", "inch4", "in4", 4.162314255999999e-07, 0.0},
      {&c.foot4, "Moment of Inertia", "foot4", "ft4", 0.008630974841241595, 0.0},
      {&c.gram, "Mass", "gram", "g", 0.001, 0.0},
      {&c.kilogram, "Mass", "kilogram", "kg", 1.0, 0.0},
      {&c.metricTon, "Mass", "metric ton", "tonne", 1000.0, 0.0},
      {&c.avdpOunce, "Mass", "avdp ounce", "ozm", 0.028349523125, 0.0},
      {&c.poundMass, "Mass", "pound mass", "lbm", 0.45359237, 0.0},
      {&c.shortTon, "Mass", "short ton", "short ton", 907.18474, 0.0},
      {&c.longTon, "Mass", "long ton", "long ton", 1016.0469088000001, 0.0},
      {&c.slug, "Mass", "slug", "slug", 14.593902937206366, 0.0},
      {&c.kilogramPerCubicMeter, "Density", "kilogram per cubic meter", "kg/m³", 1.0, 0.0},
      {&c.newton, "Force", "newton", "N", 1.0, 0.0},
      {&c.kilonewton, "Force", "kilonewton", "kN", 1000.0, 0.0},
      {&c.pound, "Force", "pound", "lb", 4.4482216152605, 0.0},
      {&c.kip, "Force", "kip", "kip", 4448.2216152605, 0.0},
      {&c.ton, "Force", "ton", "ton", 8896.443230521, 0.0},
      {&c.newtonPerMillimeter, "Linear Force", "newton per millimeter", "N/mm", 1000.0, 0.0},
      {&c.kilonewtonPerMeter, "Linear Force", "kilonewton per meter", "kN/m", 1000.0, 0.0},
      {&c.kipPerFoot, "Linear Force", "kip per foot", "kip/ft", 14593.902937206365, 0.0},
      {&c.poundPerFoot, "Linear Force", "pound per foot", "lb/ft", 14.593902937206366, 0.0},
      {&c.pascal, "Pressure", "pascal", "Pa", 1.0, 0.0},
      {&c.kilopascal, "Pressure", "kilopascal", "kPa", 1000.0, 0.0},
      {&c.megapascal, "Pressure", "megapascal", "MPa", 1000000.0, 0.0},
      {&c.psi, "Pressure", "lb per sq in", "psi", 6894.757293168361, 0.0},
      {&c.psf, "Pressure", "lb per sq ft", "psf", 47.88025898033585, 0.0},
      {&c.ksi, "Pressure", "kip per sq in", "ksi", 6894757.293168361, 0.0},
      {&c.ksf, "Pressure", "kip per sq ft", "ksf", 47880.25898033585, 0.0},
      {&c.tsf, "Pressure", "ton per sq ft", "tsf", 95760.5179606717, 0.0},
      {&c.newtonPerCubicMeter, "Unit Weight", "newton per cubic meter", "N/m³", 1.0, 0.0},
      {&c.kilonewtonPerCubicMeter, "Unit Weight", "kilonewton per cubic meter", "kN/m³", 1000.0, 0.0},
      {&c.poundPerCubicFoot, "Unit Weight", "pound per cubic foot", "lb/ft³", 157.08746384624624, 0.0},
      {&c.kipPerCubicFoot, "Unit Weight", "kip per cubic foot", "kip/ft³", 157087.46384624625, 0.0},
      {&c.newtonMeter, "Moment", "newton-meter", "N·m", 1.0, 0.0},
      {&c.newtonMillimeter, "Moment", "newton-millimeter", "N·mm", 0.001, 0.0},
      {&c.kilonewtonMeter, "Moment", "kilonewton-meter", "kN·m", 1000.0, 0.0},
      {&c.poundInch, "Moment", "pound-inch", "lb·in", 0.11298482902761668, 0.0},
      {&c.poundFoot, "Moment", "pound-foot", "lb·ft", 1.3558179483314001, 0.0},
      {&c.kipInch, "Moment", "kip-inch", "kip·in", 112.98482902761668, 0.0},
      {&c.kipFoot, "Moment", "kip-foot", "kip·ft", 1355.8179483314002, 0.0},
      {&c.kilonewtonMeterPerMeter, "Linear Moment", "kilonewton-meter per meter", "kN·m/m", 1000.0, 0.0},
      {&c.kipFootPerFoot, "Linear Moment", "kip-foot per foot", "kip·ft/ft", 4448.2216152605, 0.0},
      {&c.poundFootPerFoot, "Linear Moment", "pound-foot per foot", "lb·ft/ft", 4.4482216152605, 0.0},
      {&c.one, "OneUnit", "one", "", 1.0, 0.0},
      {&c.perMeter, "Per Length", "one per meter", "/m", 1.0, 0.0},
      {&c.perMillimeter, "Per Length", "one per millimeter", "/mm", 1000.0, 0.0},
      {&c.perFoot, "Per Length", "one per foot", "/ft", 3.280839895013124, 0.0},
      {&c.perInch, "Per Length", "one per inch", "/in", 39.37007874015748, 0.0},
      {&c.kilonewtonMeterPerRadian, "Stiffness Rotation", "kilonewton-meter per radian", "kN·m/rad",
       17.453292519943297, 0.0},
      {&c.kipFootPerRadian, "Stiffness Rotation", "kip-foot per radian", "kip·ft/rad", 23.66348725601729,
       0.0},
      {&c.newtonPerRadian, "Stiffness Coupling", "newton per radian", "N/rad", 0.017453292519943295, 0.0},
      {&c.kilonewtonPerRadian, "Stiffness Coupling", "kilonewton per radian", "kN/rad", 17.453292519943297,
       0.0},
      {&c.kipPerRadian, "Stiffness Coupling", "kip per radian", "kip/rad", 77.63611304467616, 0.0},
      {&c.meterPerSecond, "Velocity", "meter per second", "m/sec", 1.0, 0.0},
      {&c.kilometerPerHour, "Velocity", "kilometer per hour", "km/hr", 0.2777777777777778, 0.0},
      {&c.footPerSecond, "Velocity", "foot per second", "ft/sec", 0.30479999999999996, 0.0},
      {&c.milePerHour, "Velocity", "mile per hour", "mi/hr", 0.44703999999999994, 0.0},
      {&c.meterPerSecondSquared, "Acceleration", "meter per second squared", "m/sec²", 1.0, 0.0},
      {&c.footPerSecondSquared, "Acceleration", "foot per second squared", "ft/sec²", 0.30479999999999996,
       0.0},
  };
}

// Uses EXPECT rather than ASSERT throughout, so one wrong row does not hide the rows after it.
TEST(CatalogueTest, EveryEntryHasItsKindNameSymbolAndExactFactor) {
  for (const CatalogueRow& row : catalogueRows()) {
    // The checks below do not say which row they belong to, so the name is attached to each
    // failure message.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.unit->getQuantity(), row.quantity);
    EXPECT_EQ(row.unit->getName(), row.name);
    EXPECT_EQ(row.unit->getSymbol(), row.symbol);
    // Exact equality, with no tolerance. Multiplying the same constants in another order can
    // change the last bit: cubicCentimeter is expected as 1.0000000000000002e-06, not 1e-06.
    EXPECT_EQ(row.unit->getFactor(), row.factor);
    EXPECT_EQ(row.unit->getOffset(), row.offset);
  }
}

// Members of one object that are declared later, under the same access, lie at higher addresses,
// so the pointers must rise from row to row. The strict comparison also rules out an entry listed
// twice.
TEST(CatalogueTest, EntriesAreBuiltInDefinitionOrderAndKeepTheirAddress) {
  const std::vector<CatalogueRow> rows = catalogueRows();
  // Comes first because the order check alone would still pass on a table that had lost a row.
  ASSERT_EQ(rows.size(), 121u);
  // Starts at 1 because each step looks back one row; the name printed on failure is that of the
  // later row.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].unit, rows[i].unit) << rows[i].name;
  // Both calls must yield the same object. Otherwise pointers kept from one call, like those in
  // the rows, would not match entries reached through another.
  EXPECT_EQ(&unitCatalogue(), &unitCatalogue());
}

// The results follow (value - source offset) * source factor / target factor; the targets used
// here have no offset. They are compared exactly, so the rounding of the calculation counts as
// well as the formula.
TEST(CatalogueTest, ConversionsBetweenEntries) {
  const UnitCatalogue& c = unitCatalogue();
  // 0.3048006096012192 / 0.30479999999999996: the two feet differ by only two parts in a million,
  // so mixing them up is easy to miss.
  EXPECT_EQ(convertLinear(c.surveyFoot, c.foot, 1.0), 1.0000020000040002);
  EXPECT_EQ(convertLinear(c.ksi, c.megapascal, 1.0), 6.894757293168361);
  // 14.593902937206366 / 0.45359237, both factors being in kilograms.
  EXPECT_EQ(convertLinear(c.slug, c.poundMass, 1.0), 32.17404855643045);
  // A thermometer reading, so the offset counts: (212 - 32) * 5/9 = 100.
  EXPECT_EQ(convertLinear(c.degreeFahrenheit, c.degreeCelsius, 212.0), 100.0);
  // A temperature difference, so there is no offset: 18 * 5/9 = 10. Using degreeFahrenheit here
  // would give (18 - 32) * 5/9, about -7.8, so the two Fahrenheit entries are not interchangeable.
  EXPECT_EQ(convertLinear(c.fahrenheitDegrees, c.celsiusDegrees, 18.0), 10.0);
}

// The form units have the size of their plain unit but need an identity of their own.
TEST(CatalogueTest, FormUnitsConvertLikeTheirPlainUnitButAreDistinct) {
  const UnitCatalogue& c = unitCatalogue();
  for (const AngleUnit* form : {&c.degreeMinuteSecond, &c.surveyorsBearing}) {
    // Identity means the address: the round-trip tests pick their tolerance by comparing such
    // pointers, which would fail if a form shared its object with degree.
    EXPECT_NE(form, &c.degree);
    // Both sides work out 45 / 57.29577951308232, about 0.785, so equal factors must give
    // identical doubles.
    EXPECT_EQ(convertLinear(*form, c.radian, 45.0), convertLinear(c.degree, c.radian, 45.0));
  }
  EXPECT_NE(&c.architectural, &c.foot);
  // Both units have the factor 0.30479999999999996, so 10 gives about 3.048 m either way.
  EXPECT_EQ(convertLinear(c.architectural, c.meter, 10.0), convertLinear(c.foot, c.meter, 10.0));
  // Same factor or same name, different kinds.
  EXPECT_EQ(c.milli.getFactor(), c.millimeter.getFactor());
  // Both factors are 0.001, yet one entry is a Magnitude and the other a Length, so a factor alone
  // cannot identify a unit.
  EXPECT_NE(c.milli.getQuantity(), c.millimeter.getQuantity());
  // Time and Angle each have a "minute", so a name alone is ambiguous too; the symbols min and '
  // tell the two apart.
  EXPECT_EQ(c.minute.getName(), c.angleMinute.getName());
  EXPECT_NE(c.minute.getSymbol(), c.angleMinute.getSymbol());
}

}  // namespace
