#pragma once

#include "units/UnitOfMeasure.h"

// The fixed set of units the program knows. Every entry keeps its address for the whole run:
// configurations hold pointers to entries and several callers test a unit by identity.
//
// The entries are members of one object built on first use (unitCatalogue()), in the order
// below, so a derived entry is always built after its operands and no caller can reach an entry
// before it exists, whatever the order of static initialisation.
class UnitCatalogue {
  // Only the one catalogue exists: units are compared by address.
  UnitCatalogue() = default;
  friend const UnitCatalogue& unitCatalogue();

 public:
  UnitCatalogue(const UnitCatalogue&) = delete;
  UnitCatalogue& operator=(const UnitCatalogue&) = delete;

  // Factors of the US customary entries are computed from these, in this order.
  static constexpr double kInch = 0.0254;
  static constexpr double kFoot = 12.0 * kInch;
  static constexpr double kSurveyFoot = 1200.0 / 3937.0;
  static constexpr double kPoundMass = 0.45359237;
  static constexpr double kPoundForce = 0.45359237 * 9.80665;
  // 45 / atan(1): 57.29577951308232.
  static double degreesPerRadian();

  // Magnitudes: SI prefixes as pure numbers.
  const MagnitudeUnit yocto{"yocto", "y", 1e-24};
  const MagnitudeUnit zepto{"zepto", "z", 1e-21};
  const MagnitudeUnit atto{"atto", "a", 1e-18};
  const MagnitudeUnit femto{"femto", "f", 1e-15};
  const MagnitudeUnit pico{"pico", "p", 1e-12};
  const MagnitudeUnit nano{"nano", "n", 1e-9};
  const MagnitudeUnit micro{"micro", "µ", 1e-6};
  const MagnitudeUnit milli{"milli", "m", 1e-3};
  const MagnitudeUnit centi{"centi", "c", 1e-2};
  const MagnitudeUnit deci{"deci", "d", 1e-1};
  const MagnitudeUnit deka{"deka", "da", 1e1};
  const MagnitudeUnit hecto{"hecto", "h", 1e2};
  const MagnitudeUnit kilo{"kilo", "k", 1e3};
  const MagnitudeUnit mega{"mega", "M", 1e6};
  const MagnitudeUnit giga{"giga", "G", 1e9};
  const MagnitudeUnit tera{"tera", "T", 1e12};
  const MagnitudeUnit peta{"peta", "P", 1e15};
  const MagnitudeUnit exa{"exa", "E", 1e18};
  const MagnitudeUnit zetta{"zetta", "Z", 1e21};
  const MagnitudeUnit yotta{"yotta", "Y", 1e24};

  const TimeUnit second{"second", "sec", 1.0};
  const TimeUnit minute{"minute", "min", 60.0};
  const TimeUnit hour{"hour", "hr", 3600.0};
  const TimeUnit day{"day", "day", 86400.0};

  // "Celsius degrees" and "Fahrenheit degrees" are the units of temperature differences.
  const TemperatureUnit degreeCelsius{"degree Celsius", "°C", 1.0, 0.0};
  const TemperatureUnit celsiusDegrees{"Celsius degrees", "°C", 1.0, 0.0};
  const TemperatureUnit degreeFahrenheit{"degree Fahrenheit", "°F", 5.0 / 9.0, 32.0};
  const TemperatureUnit fahrenheitDegrees{"Fahrenheit degrees", "°F", 5.0 / 9.0, 0.0};

  // Angles are based on the degree. The last two stand for the degree-minute-second and the
  // bearing text forms; they convert exactly like the degree and differ only by identity.
  const AngleUnit radian{"radian", "rad", degreesPerRadian()};
  const AngleUnit degree{"degree", "°", 1.0};
  const AngleUnit angleMinute{"minute", "'", 1.0 / 60.0};
  const AngleUnit angleSecond{"second", "\"", 1.0 / 3600.0};
  const AngleUnit quadrant{"quadrant", "quad", 90.0};
  const AngleUnit revolution{"revolution", "rev", 360.0};
  const AngleUnit degreeMinuteSecond{"degree minute second", "DMS", 1.0};
  const AngleUnit surveyorsBearing{"surveyors bearing", "bearing", 1.0};

  // "architectural" converts like the foot and stands for the feet-inch text form.
  const LengthUnit meter{"meter", "m", 1.0};
  const LengthUnit millimeter{"millimeter", "mm", 0.001};
  const LengthUnit centimeter{"centimeter", "cm", 0.01};
  const LengthUnit kilometer{"kilometer", "km", 1000.0};
  const LengthUnit inch{"inch", "in", kInch};
  const LengthUnit foot{"foot", "ft", kFoot};
  const LengthUnit yard{"yard", "yd", 3.0 * kFoot};
  const LengthUnit mile{"mile", "mi", 5280.0 * kFoot};
  const LengthUnit architectural{"architectural", "ft-in", kFoot};
  const LengthUnit surveyFoot{"US Survey foot", "survey ft", kSurveyFoot};
  const LengthUnit surveyMile{"US Survey mile", "survey mi", 5280.0 * kSurveyFoot};

  const AreaUnit squareMeter = meter.squared();
  const AreaUnit squareCentimeter = centimeter.squared();
  const AreaUnit squareMillimeter = millimeter.squared();
  const AreaUnit squareKilometer = kilometer.squared();
  const AreaUnit squareInch = inch.squared();
  const AreaUnit squareFoot = foot.squared();
  const AreaUnit squareYard = yard.squared();

  const VolumeUnit cubicMillimeter = millimeter.cubed();
  const VolumeUnit cubicCentimeter = centimeter.cubed();
  const VolumeUnit cubicMeter = meter.cubed();
  const VolumeUnit cubicInch = inch.cubed();
  const VolumeUnit cubicFoot = foot.cubed();
  const VolumeUnit cubicYard = yard.cubed();
  const VolumeUnit liter{"liter", "L", 0.001};

  const InertiaUnit millimeter4 = millimeter.fourthPower();
  const InertiaUnit meter4 = meter.fourthPower();
  const InertiaUnit inch4 = inch.fourthPower();
  const InertiaUnit foot4 = foot.fourthPower();

  const MassUnit gram{"gram", "g", 0.001};
  const MassUnit kilogram{"kilogram", "kg", 1.0};
  const MassUnit metricTon{"metric ton", "tonne", 1000.0};
  const MassUnit avdpOunce{"avdp ounce", "ozm", kPoundMass / 16.0};
  const MassUnit poundMass{"pound mass", "lbm", kPoundMass};
  const MassUnit shortTon{"short ton", "short ton", 2000.0 * kPoundMass};
  const MassUnit longTon{"long ton", "long ton", 2240.0 * kPoundMass};
  const MassUnit slug{"slug", "slug", kPoundForce / kFoot};

  const DensityUnit kilogramPerCubicMeter = kilogram / cubicMeter;

  const ForceUnit newton{"newton", "N", 1.0};
  const ForceUnit kilonewton{"kilonewton", "kN", 1000.0};
  const ForceUnit pound{"pound", "lb", kPoundForce};
  const ForceUnit kip{"kip", "kip", 1000.0 * kPoundForce};
  const ForceUnit ton{"ton", "ton", 2000.0 * kPoundForce};

  const LinearForceUnit newtonPerMillimeter = newton / millimeter;
  const LinearForceUnit kilonewtonPerMeter = kilonewton / meter;
  const LinearForceUnit kipPerFoot = kip / foot;
  const LinearForceUnit poundPerFoot = pound / foot;

  const PressureUnit pascal{"pascal", "Pa", 1.0};
  const PressureUnit kilopascal{"kilopascal", "kPa", 1000.0};
  const PressureUnit megapascal{"megapascal", "MPa", 1000000.0};
  const PressureUnit psi{"lb per sq in", "psi", kPoundForce / (kInch * kInch)};
  const PressureUnit psf{"lb per sq ft", "psf", kPoundForce / (kFoot * kFoot)};
  const PressureUnit ksi{"kip per sq in", "ksi", 1000.0 * kPoundForce / (kInch * kInch)};
  const PressureUnit ksf{"kip per sq ft", "ksf", 1000.0 * kPoundForce / (kFoot * kFoot)};
  const PressureUnit tsf{"ton per sq ft", "tsf", 2000.0 * kPoundForce / (kFoot * kFoot)};

  const UnitWeightUnit newtonPerCubicMeter = newton / cubicMeter;
  const UnitWeightUnit kilonewtonPerCubicMeter = kilonewton / cubicMeter;
  const UnitWeightUnit poundPerCubicFoot = pound / cubicFoot;
  const UnitWeightUnit kipPerCubicFoot = kip / cubicFoot;

  const MomentUnit newtonMeter = newton * meter;
  const MomentUnit newtonMillimeter = newton * millimeter;
  const MomentUnit kilonewtonMeter = kilonewton * meter;
  const MomentUnit poundInch = pound * inch;
  const MomentUnit poundFoot = pound * foot;
  const MomentUnit kipInch = kip * inch;
  const MomentUnit kipFoot = kip * foot;

  const LinearMomentUnit kilonewtonMeterPerMeter = kilonewtonMeter / meter;
  const LinearMomentUnit kipFootPerFoot = kipFoot / foot;
  const LinearMomentUnit poundFootPerFoot = poundFoot / foot;

  const OneUnit one{"one", "", 1.0};

  const PerLengthUnit perMeter = one / meter;
  const PerLengthUnit perMillimeter = one / millimeter;
  const PerLengthUnit perFoot = one / foot;
  const PerLengthUnit perInch = one / inch;

  const StiffnessRotationUnit kilonewtonMeterPerRadian = kilonewtonMeter / radian;
  const StiffnessRotationUnit kipFootPerRadian = kipFoot / radian;

  const StiffnessCouplingUnit newtonPerRadian = newton / radian;
  const StiffnessCouplingUnit kilonewtonPerRadian = kilonewton / radian;
  const StiffnessCouplingUnit kipPerRadian = kip / radian;

  const VelocityUnit meterPerSecond = meter / second;
  const VelocityUnit kilometerPerHour = kilometer / hour;
  const VelocityUnit footPerSecond = foot / second;
  const VelocityUnit milePerHour = mile / hour;

  const AccelerationUnit meterPerSecondSquared = meterPerSecond / second;
  const AccelerationUnit footPerSecondSquared = footPerSecond / second;
};

// The one catalogue of the program, built on the first call and destroyed at exit.
const UnitCatalogue& unitCatalogue();
