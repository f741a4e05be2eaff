/*
 * Builds derived units from simpler ones and converts values between units of one quantity. Each
 * typed operator names its result type and passes its operands through quotientOf or productOf to
 * compose, which joins the texts and combines the factors. The result type's constructor then
 * supplies the quantity text and a zero offset. Powers of a length skip compose and raise the
 * factor directly. Nothing here keeps state, so every result is a new value.
 */
#include "units/UnitOfMeasure.h"

#include <cmath>
#include <utility>

UnitOfMeasure::UnitOfMeasure(std::string quantity, std::string name, std::string symbol, double factor,
                             double offset)
    : quantity_(std::move(quantity)),
      name_(std::move(name)),
      symbol_(std::move(symbol)),
      factor_(factor),
      offset_(offset) {}

namespace {

// "a/b/b" becomes "a/b²": everything from the first doubled right operand to the end is replaced.
void foldRepeat(std::string& text, const std::string& separator, const std::string& right,
                const std::string& squaredMark) {
  const std::string repeated = separator + right + separator + right;
  // Only two adjacent repeats match: "m/s" over "s" gives "m/s/s", found at 1 and rewritten to
  // "m/s²". Dividing by "s" once more gives "m/s²/s", which stays as it is.
  const std::size_t at = text.find(repeated);
  if (at != std::string::npos) text.replace(at, std::string::npos, separator + right + squaredMark);
}

}  // namespace

UnitOfMeasure::Composition UnitOfMeasure::compose(const UnitOfMeasure& a, const UnitOfMeasure& b,
                                                  bool quotient) {
  const std::string nameSeparator = quotient ? " per " : "-";
  const std::string symbolSeparator = quotient ? "/" : "·";
  Composition c;
  c.name = a.name_ + nameSeparator + b.name_;
  c.symbol = a.symbol_ + symbolSeparator + b.symbol_;
  foldRepeat(c.name, nameSeparator, b.name_, " squared");
  foldRepeat(c.symbol, symbolSeparator, b.symbol_, "²");
  // Operand offsets are ignored, so operands must be units whose zero is the base unit's zero. A
  // divisor's factor must not be 0.
  c.factor = quotient ? a.factor_ / b.factor_ : a.factor_ * b.factor_;
  return c;
}

// Each offset is counted in its own unit, so one is subtracted before scaling and the other added
// after it. From a unit with factor 5/9 and offset 32 to one with factor 1 and offset 0, 212
// becomes 180 * 5/9 = 100.
double convertLinear(const UnitOfMeasure& from, const UnitOfMeasure& to, double x) {
  return to.getOffset() + from.getFactor() * (x - from.getOffset()) / to.getFactor();
}

// The factor takes the same power as the length: 0.3048 gives 0.09290304.
AreaUnit LengthUnit::squared() const {
  return AreaUnit("square " + getName(), getSymbol() + "²", std::pow(getFactor(), 2));
}

VolumeUnit LengthUnit::cubed() const {
  return VolumeUnit("cubic " + getName(), getSymbol() + "³", std::pow(getFactor(), 3));
}

InertiaUnit LengthUnit::fourthPower() const {
  return InertiaUnit(getName() + "4", getSymbol() + "4", std::pow(getFactor(), 4));
}

namespace {

// Result alone decides the quantity; the operators below limit which operand kinds reach this
// template.
template <class Result>
Result quotientOf(const UnitOfMeasure& a, const UnitOfMeasure& b) {
  UnitOfMeasure::Composition c = UnitOfMeasure::compose(a, b, true);
  return Result(std::move(c.name), std::move(c.symbol), c.factor);
}

template <class Result>
Result productOf(const UnitOfMeasure& a, const UnitOfMeasure& b) {
  UnitOfMeasure::Composition c = UnitOfMeasure::compose(a, b, false);
  return Result(std::move(c.name), std::move(c.symbol), c.factor);
}

}  // namespace

DensityUnit operator/(const MassUnit& a, const VolumeUnit& b) {
  return quotientOf<DensityUnit>(a, b);
}
ForceUnit operator*(const MassUnit& a, const AccelerationUnit& b) {
  return productOf<ForceUnit>(a, b);
}
LinearForceUnit operator/(const ForceUnit& a, const LengthUnit& b) {
  return quotientOf<LinearForceUnit>(a, b);
}
PressureUnit operator/(const ForceUnit& a, const AreaUnit& b) {
  return quotientOf<PressureUnit>(a, b);
}
UnitWeightUnit operator/(const ForceUnit& a, const VolumeUnit& b) {
  return quotientOf<UnitWeightUnit>(a, b);
}
MomentUnit operator*(const ForceUnit& a, const LengthUnit& b) {
  return productOf<MomentUnit>(a, b);
}
LinearMomentUnit operator/(const MomentUnit& a, const LengthUnit& b) {
  return quotientOf<LinearMomentUnit>(a, b);
}
VelocityUnit operator/(const LengthUnit& a, const TimeUnit& b) {
  return quotientOf<VelocityUnit>(a, b);
}
AccelerationUnit operator/(const VelocityUnit& a, const TimeUnit& b) {
  return quotientOf<AccelerationUnit>(a, b);
}
PerLengthUnit operator/(const OneUnit& a, const LengthUnit& b) {
  return quotientOf<PerLengthUnit>(a, b);
}
StiffnessRotationUnit operator/(const MomentUnit& a, const AngleUnit& b) {
  return quotientOf<StiffnessRotationUnit>(a, b);
}
StiffnessCouplingUnit operator/(const ForceUnit& a, const AngleUnit& b) {
  return quotientOf<StiffnessCouplingUnit>(a, b);
}
