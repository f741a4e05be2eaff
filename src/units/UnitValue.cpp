/*
 * Turns a number or typed text in some display unit into an internal value, and an internal value
 * back into numbers and text. Reading goes from parseText, which finds the unit and picks a text
 * conversion, to setFromUnit, which scales the number and remembers its unit. Writing goes the
 * other way: valueIn scales, then formatIn produces the text. The scaling functions are picked
 * from the quantity index at construction; heaviness has none and takes its own branches, which
 * bring in gravity. The text conversions are shared objects whose settings pickConversion renews,
 * so a precision of one's own must be set after it.
 */
#include "units/UnitValue.h"

#include <limits>

#include "core/TextUtils.h"
#include "units/ArchitecturalConversion.h"
#include "units/BearingConversion.h"
#include "units/DMSAngleConversion.h"
#include "units/RealConversion.h"
#include "units/UnitCatalogue.h"
#include "units/UnitSystem.h"
#include "units/UnitsCfg.h"

// Each pair converts with the internal unit of its kind, built anew from the internal system.
#define ORVALE_UNIT_CALLBACKS(kind, getter)                        \
  double kind##ToInternal(const UnitOfMeasure& unit, double x) {   \
    return convertLinear(unit, getUnitSystem().getter(), x);       \
  }                                                                \
  double kind##FromInternal(const UnitOfMeasure& unit, double x) { \
    return convertLinear(getUnitSystem().getter(), unit, x);       \
  }

// Each use defines two free functions, here lengthToInternal and lengthFromInternal, which
// callbacksOf hands out. The getter must return the internal unit of the same kind; the source
// unit goes first into convertLinear.
ORVALE_UNIT_CALLBACKS(length, getLengthUnit)
ORVALE_UNIT_CALLBACKS(area, getAreaUnit)
ORVALE_UNIT_CALLBACKS(volume, getVolumeUnit)
ORVALE_UNIT_CALLBACKS(inertia, getInertiaUnit)
ORVALE_UNIT_CALLBACKS(density, getDensityUnit)
ORVALE_UNIT_CALLBACKS(unitWeight, getUnitWeightUnit)
ORVALE_UNIT_CALLBACKS(force, getForceUnit)
ORVALE_UNIT_CALLBACKS(linearForce, getLinearForceUnit)
ORVALE_UNIT_CALLBACKS(pressure, getPressureUnit)
ORVALE_UNIT_CALLBACKS(moment, getMomentUnit)
ORVALE_UNIT_CALLBACKS(linearMoment, getLinearMomentUnit)
ORVALE_UNIT_CALLBACKS(angle, getAngleUnit)
ORVALE_UNIT_CALLBACKS(temperature, getTemperatureUnit)
ORVALE_UNIT_CALLBACKS(perLength, getPerLengthUnit)
ORVALE_UNIT_CALLBACKS(stiffnessRotation, getStiffnessRotationUnit)
ORVALE_UNIT_CALLBACKS(stiffnessCoupling, getStiffnessCouplingUnit)

#undef ORVALE_UNIT_CALLBACKS

namespace {

// Filled by position, with the function that leaves the internal unit first. Both members have the
// same type, so a swapped pair would compile and convert the wrong way round.
struct Callbacks {
  UnitCallback fromInternal;
  UnitCallback toInternal;
};

// Quantities that differ only in their choice of display units share a pair: length2 converts as
// an area, a bearing as an angle. Translation stiffness uses the linear force pair because both
// are force per length. An index without a case is passed through unscaled, since valueIn and
// setFromUnit take a null callback as no conversion.
Callbacks callbacksOf(int index) {
  switch (index) {
    case UnitQuantity::majorLength:
    case UnitQuantity::minorLength:
      return {lengthFromInternal, lengthToInternal};
    case UnitQuantity::area:
    case UnitQuantity::length2:
      return {areaFromInternal, areaToInternal};
    case UnitQuantity::volume:
    case UnitQuantity::length3:
      return {volumeFromInternal, volumeToInternal};
    case UnitQuantity::inertia:
    case UnitQuantity::length4:
      return {inertiaFromInternal, inertiaToInternal};
    case UnitQuantity::density:
      return {densityFromInternal, densityToInternal};
    case UnitQuantity::unitWeight:
      return {unitWeightFromInternal, unitWeightToInternal};
    case UnitQuantity::force:
      return {forceFromInternal, forceToInternal};
    case UnitQuantity::linearForce:
    case UnitQuantity::stiffnessTranslation:
      return {linearForceFromInternal, linearForceToInternal};
    case UnitQuantity::stress:
      return {pressureFromInternal, pressureToInternal};
    case UnitQuantity::moment:
      return {momentFromInternal, momentToInternal};
    case UnitQuantity::linearMoment:
      return {linearMomentFromInternal, linearMomentToInternal};
    case UnitQuantity::angle:
    case UnitQuantity::bearing:
      return {angleFromInternal, angleToInternal};
    case UnitQuantity::temperature:
      return {temperatureFromInternal, temperatureToInternal};
    case UnitQuantity::perLength:
      return {perLengthFromInternal, perLengthToInternal};
    case UnitQuantity::stiffnessRotation:
      return {stiffnessRotationFromInternal, stiffnessRotationToInternal};
    case UnitQuantity::stiffnessCoupling:
      return {stiffnessCouplingFromInternal, stiffnessCouplingToInternal};
    default:
      // The heaviness chooses its conversion by unit; an unknown index has none.
      return {nullptr, nullptr};
  }
}

// Compares the kind of the unit, not its identity. Null is neither a density nor a unit weight,
// which sends it to the refusal in setFromUnit.
bool isDensity(const UnitOfMeasure* unit) {
  return unit != nullptr && unit->getQuantity() == unitCatalogue().kilogramPerCubicMeter.getQuantity();
}

bool isUnitWeight(const UnitOfMeasure* unit) {
  return unit != nullptr && unit->getQuantity() == unitCatalogue().kilonewtonPerCubicMeter.getQuantity();
}

// Compares addresses, so only the catalogue's own objects count; a copy of the feet-inch unit
// would be treated as a plain number unit, here and in pickConversion.
bool isTextForm(const UnitOfMeasure* unit) {
  const UnitCatalogue& c = unitCatalogue();
  return unit == &c.architectural || unit == &c.degreeMinuteSecond || unit == &c.surveyorsBearing;
}

// The standard wide white-space test, on the ASCII characters that pass it.

}  // namespace

// Null and units without a text form of their own get the plain number conversion. A later call
// that lands on the same object overwrites its settings, so finish with the reference before
// picking again.
NumericConversion<double>& pickConversion(const UnitOfMeasure* unit) {
  // Shared for the whole run; precision and separator are set again before every use.
  static RealConversion real(2, std::ios_base::fixed, 0);
  static ArchitecturalConversion architectural;
  static DMSAngleConversion dms;
  static BearingConversion bearing;

  const UnitCatalogue& c = unitCatalogue();
  NumericConversion<double>* conversion = &real;
  if (unit == &c.architectural)
    conversion = &architectural;
  else if (unit == &c.degreeMinuteSecond)
    conversion = &dms;
  else if (unit == &c.surveyorsBearing)
    conversion = &bearing;
  // Replaces whatever an earlier caller left, such as the override in formatIn. A null unit gets
  // the default decimals.
  conversion->setPrecision(getUnitPrecision(unit));
  conversion->setSeparator(getDigitGroupSeparator());
  return *conversion;
}

// The order of the members matters: cfg_ is declared before unit_, which reads it. An index
// outside the configuration gives no unit and no callbacks, and the value then passes through
// unscaled.
UnitValue::UnitValue(int quantityIndex, double internalValue)
    : cfg_(getUserUnitsCfg()),
      index_(quantityIndex),
      unit_(cfg_ != nullptr ? cfg_->getUnit(quantityIndex) : nullptr),
      value_(internalValue) {
  const Callbacks callbacks = callbacksOf(quantityIndex);
  fromInternal_ = callbacks.fromInternal;
  toInternal_ = callbacks.toInternal;
  // Set only here, because it tells what value_ means. A later read may change unit_ to the other
  // kind, but setFromUnit then converts the number to fit this flag.
  heavinessIsDensity_ = quantityIndex == UnitQuantity::heaviness && isDensity(unit_);
}

const UnitOfMeasure* UnitValue::findUnit(const std::string& text) const {
  const UnitOfMeasure* unit = UnitsCfg::findQuantityUnit(index_, text);
  if (unit == nullptr && index_ == 0) unit = UnitsCfg::findQuantityUnit(1, text);
  if (unit == nullptr && index_ == 1) unit = UnitsCfg::findQuantityUnit(0, text);
  return unit;
}

double UnitValue::valueIn(const UnitOfMeasure* unit) const {
  if (unit == nullptr) return value_;
  if (index_ != UnitQuantity::heaviness)
    return fromInternal_ != nullptr ? fromInternal_(*unit, value_) : value_;

  // The stored kind and the requested kind are independent, which gives four cases. Gravity is
  // applied only when they differ: with g = 10, a stored density of 2.5 becomes a unit weight of
  // 25, and a stored unit weight of 25 a density of 2.5. This happens in internal units before
  // convertLinear, so gravity must belong to the same system as the two internal units.
  const UnitSystem& system = getUnitSystem();
  const double g = system.getGravity();
  const bool toDensity = isDensity(unit);
  if (heavinessIsDensity_) {
    return toDensity ? convertLinear(system.getDensityUnit(), *unit, value_)
                     : convertLinear(system.getUnitWeightUnit(), *unit, value_ * g);
  }
  return toDensity ? convertLinear(system.getDensityUnit(), *unit, value_ / g)
                   : convertLinear(system.getUnitWeightUnit(), *unit, value_);
}

double UnitValue::valueInUnitNamed(const std::string& text) const {
  const UnitOfMeasure* unit = findUnit(text);
  if (unit == nullptr) return std::numeric_limits<double>::infinity();
  return valueIn(unit);
}

std::string UnitValue::formatIn(const UnitOfMeasure* unit, bool withSymbol) const {
  NumericConversion<double>& conversion = pickConversion(unit);
  // Must follow pickConversion, which has just set the unit's own decimals. Zero counts as an
  // override; only a negative number keeps the unit's setting.
  if (precision_ >= 0) conversion.setPrecision(precision_);
  std::string text = conversion.toText(valueIn(unit));
  if (withSymbol && unit != nullptr && !isTextForm(unit)) text += " " + unit->getSymbol();
  return text;
}

std::string UnitValue::formatInUserUnit(bool withSymbol) const {
  return formatIn(unit_, withSymbol);
}

std::string UnitValue::formatInUnitNamed(const std::string& text, bool withSymbol) const {
  const UnitOfMeasure* unit = findUnit(text);
  if (unit != nullptr) return formatIn(unit, withSymbol);
  return formatInUserUnit(false) + "?";
}

std::string UnitValue::setFromUnit(double x, const UnitOfMeasure* unit) {
  if (index_ == UnitQuantity::heaviness) {
    // Read with the unit's own kind, then bring the value into the kind the internal value
    // holds, so that a unit weight typed against a density setting is not off by g.
    const double g = getUnitSystem().getGravity();
    double value;
    if (isDensity(unit)) {
      value = densityToInternal(*unit, x);
      if (!heavinessIsDensity_) value *= g;
    } else if (isUnitWeight(unit)) {
      value = unitWeightToInternal(*unit, x);
      // With g = 10, a typed unit weight that is 25 in internal units is stored as a density of
      // 2.5. Scaling comes first because g is in internal units.
      if (heavinessIsDensity_) value /= g;
    } else {
      // A null unit ends here too, and the message then has nothing after the colon. The earlier
      // value is overwritten, so check the returned text before using the value.
      unit_ = nullptr;
      value_ = std::numeric_limits<double>::infinity();
      return "Unknown unit for heaviness: " + (unit != nullptr ? unit->getSymbol() : std::string());
    }
    unit_ = unit;
    value_ = value;
    return std::string();
  }
  unit_ = unit;
  // Without a unit or a callback, x is taken to be in internal units already.
  value_ = (unit != nullptr && toInternal_ != nullptr) ? toInternal_(*unit, x) : x;
  return std::string();
}

std::string UnitValue::setFromUnitText(double x, const std::string& unitText) {
  const UnitOfMeasure* unit = findUnit(unitText);
  // Returns before the unit or the value is touched, unlike the refusal below.
  if (unit == nullptr) return "Invalid units string " + unitText;
  // Tested ahead of setFromUnit so that the message quotes the text as typed and not the unit's
  // symbol; the state left behind is the same.
  if (index_ == UnitQuantity::heaviness && !isDensity(unit) && !isUnitWeight(unit)) {
    unit_ = nullptr;
    value_ = std::numeric_limits<double>::infinity();
    return "Unknown unit for heaviness: " + unitText;
  }
  return setFromUnit(x, unit);
}

// Settles the unit before reading any digits, because the unit decides which conversion reads
// them. Angles and bearings never use defaultUnit, as their branches always choose a unit.
std::string UnitValue::parseText(const std::string& text, const UnitOfMeasure* defaultUnit) {
  std::string s = text;
  while (!s.empty() && isWhiteSpace(s.back())) s.pop_back();
  if (s.empty()) return "Missing value";

  const UnitCatalogue& c = unitCatalogue();
  const UnitOfMeasure* unit = nullptr;
  if (index_ == 16) {
    // "0.785 rad" is cut at the r, leaving "0.785 " to be read in radians. Without that letter the
    // whole text goes to the degree-minute-second form.
    const std::size_t radianMark = s.find_first_of("rR");
    if (radianMark != std::string::npos) {
      s.erase(radianMark);
      unit = &c.radian;
    } else {
      unit = &c.degreeMinuteSecond;
    }
  } else if (index_ == 17) {
    unit = &c.surveyorsBearing;
  } else if ((index_ == 0 || index_ == 1) && s.find_first_of("'\"") != std::string::npos) {
    // A foot or inch mark has to be noticed before the split below, which would cut 5'-6" at the
    // first mark and look up the rest as a unit name.
    unit = &c.architectural;
  }

  if (unit == nullptr) {
    // The first character that cannot belong to a number starts the unit. In "12.5 kN" that is the
    // blank at position 4, giving "12.5" and " kN"; findUnit ignores the blank. The e and E keep
    // an exponent such as 1.5e3 in one piece.
    const std::size_t p = s.find_first_not_of("+-.,0123456789eE");
    if (p == 0) return "Missing value";
    if (p != std::string::npos) {
      // The unit text keeps the blanks between number and unit ("Invalid units string  furlong").
      const std::string unitText = s.substr(p);
      s.erase(p);
      unit = findUnit(unitText);
      if (unit == nullptr) return "Invalid units string " + unitText;
    }
  }
  // The display unit may stem from an earlier read: after a length read in feet, a bare 3 means 3
  // feet.
  if (unit == nullptr) unit = defaultUnit != nullptr ? defaultUnit : unit_;

  double x;
  try {
    // A bare number is read in the form of its default unit, so a feet-inch default uses the
    // feet-inch conversion. This step only yields a number in that unit; setFromUnit does the
    // scaling.
    x = pickConversion(unit).fromText(s);
  } catch (const ConversionError& error) {
    // Nothing has been stored at this point, so the unit and the value are still the earlier ones.
    return error.what();
  }
  return setFromUnit(x, unit);
}
