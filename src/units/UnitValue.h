#pragma once

#include <string>

#include "units/NumericConversion.h"
#include "units/UnitOfMeasure.h"

class UnitsCfg;

// Conversion between a display unit of a quantity kind and the internal unit of that kind.
using UnitCallback = double (*)(const UnitOfMeasure& unit, double x);

// One value of one quantity of the user's unit configuration, held in internal units. The value
// converter makes one per call: it reads a number or a value text given in some unit, or writes
// the value in some unit as a number or as text. It reads the configuration once, when built.
//
// Index 8 ("heaviness") holds a density or a unit weight: the internal value is a density when
// the configuration's heaviness unit is a density unit and a unit weight otherwise. A value read
// in a unit of the other kind is brought into that kind with the gravity.
class UnitValue {
 public:
  UnitValue(int quantityIndex, double internalValue);

  double getValue() const { return value_; }
  void setValue(double internalValue) { value_ = internalValue; }
  // The display unit: the configuration's unit at first, the unit last read afterwards.
  const UnitOfMeasure* getUnit() const { return unit_; }
  // Decimals that override the unit's display decimals; -1 for none.
  void setPrecision(int decimals) { precision_ = decimals; }

  // The unit of the quantity that the text names; the two length quantities stand in for each
  // other. Null when there is none.
  const UnitOfMeasure* findUnit(const std::string& text) const;

  // The value in the unit; the internal value itself when there is no unit or no conversion.
  double valueIn(const UnitOfMeasure* unit) const;
  // +infinity when the text names no unit of the quantity.
  double valueInUnitNamed(const std::string& text) const;

  // The value as text in the unit, with " " and the symbol when asked; the feet-inch,
  // degree-minute-second and bearing units write their own forms and never take a symbol.
  std::string formatIn(const UnitOfMeasure* unit, bool withSymbol) const;
  std::string formatInUserUnit(bool withSymbol) const;
  // A text that names no unit of the quantity gives the display value without symbol and "?".
  std::string formatInUnitNamed(const std::string& text, bool withSymbol) const;

  // Sets the value from x given in the unit. Returns an error text: for a heaviness, a unit that
  // is neither a density nor a unit weight is refused (unit none, value +infinity).
  std::string setFromUnit(double x, const UnitOfMeasure* unit);
  // Sets the value from x given in the unit the text names; returns the error text or "".
  std::string setFromUnitText(double x, const std::string& unitText);
  // Reads a value text: a number with an optional unit after it, or a feet-inch,
  // degree-minute-second or bearing text. A number without unit is in defaultUnit, or in the
  // display unit when that is null. Returns the error text or ""; a failed read leaves the value.
  std::string parseText(const std::string& text, const UnitOfMeasure* defaultUnit = nullptr);

 private:
  const UnitsCfg* cfg_;
  int index_;
  const UnitOfMeasure* unit_;
  double value_;
  int precision_ = -1;
  UnitCallback fromInternal_ = nullptr;
  UnitCallback toInternal_ = nullptr;
  // For a heaviness: whether the internal value is a density (else a unit weight).
  bool heavinessIsDensity_ = false;
};

// The shared text conversion for the unit (feet-inch, degree-minute-second, bearing, or the
// plain number form), with the unit's display decimals and the digit-group separator set.
NumericConversion<double>& pickConversion(const UnitOfMeasure* unit);

// Between a unit of a kind and the internal unit of that kind (internal unit system).
double lengthToInternal(const UnitOfMeasure& unit, double x);
double lengthFromInternal(const UnitOfMeasure& unit, double x);
double areaToInternal(const UnitOfMeasure& unit, double x);
double areaFromInternal(const UnitOfMeasure& unit, double x);
double volumeToInternal(const UnitOfMeasure& unit, double x);
double volumeFromInternal(const UnitOfMeasure& unit, double x);
double inertiaToInternal(const UnitOfMeasure& unit, double x);
double inertiaFromInternal(const UnitOfMeasure& unit, double x);
double densityToInternal(const UnitOfMeasure& unit, double x);
double densityFromInternal(const UnitOfMeasure& unit, double x);
double unitWeightToInternal(const UnitOfMeasure& unit, double x);
double unitWeightFromInternal(const UnitOfMeasure& unit, double x);
double forceToInternal(const UnitOfMeasure& unit, double x);
double forceFromInternal(const UnitOfMeasure& unit, double x);
double linearForceToInternal(const UnitOfMeasure& unit, double x);
double linearForceFromInternal(const UnitOfMeasure& unit, double x);
double pressureToInternal(const UnitOfMeasure& unit, double x);
double pressureFromInternal(const UnitOfMeasure& unit, double x);
double momentToInternal(const UnitOfMeasure& unit, double x);
double momentFromInternal(const UnitOfMeasure& unit, double x);
double linearMomentToInternal(const UnitOfMeasure& unit, double x);
double linearMomentFromInternal(const UnitOfMeasure& unit, double x);
double angleToInternal(const UnitOfMeasure& unit, double x);
double angleFromInternal(const UnitOfMeasure& unit, double x);
double temperatureToInternal(const UnitOfMeasure& unit, double x);
double temperatureFromInternal(const UnitOfMeasure& unit, double x);
double perLengthToInternal(const UnitOfMeasure& unit, double x);
double perLengthFromInternal(const UnitOfMeasure& unit, double x);
double stiffnessRotationToInternal(const UnitOfMeasure& unit, double x);
double stiffnessRotationFromInternal(const UnitOfMeasure& unit, double x);
double stiffnessCouplingToInternal(const UnitOfMeasure& unit, double x);
double stiffnessCouplingFromInternal(const UnitOfMeasure& unit, double x);
