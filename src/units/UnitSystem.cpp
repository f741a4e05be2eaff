/*
 * Holds five base units and a gravity value, and derives the other units from them on request. The
 * getters build on one another: force comes from mass, length and time, and pressure, moment and
 * the stiffnesses start from force. Gravity takes no part in any derived unit.
 */
#include "units/UnitSystem.h"

#include <utility>

#include "core/Gravity.h"
#include "units/UnitCatalogue.h"

UnitSystem::UnitSystem(std::string name, const AngleUnit& angleUnit, const LengthUnit& lengthUnit,
                       const MassUnit& massUnit, const TemperatureUnit& temperatureUnit,
                       const TimeUnit& timeUnit, double gravity)
    : name_(std::move(name)),
      angleUnit_(angleUnit),
      lengthUnit_(lengthUnit),
      massUnit_(massUnit),
      temperatureUnit_(temperatureUnit),
      timeUnit_(timeUnit),
      gravity_(gravity) {}

AreaUnit UnitSystem::getAreaUnit() const {
  return lengthUnit_.squared();
}
VolumeUnit UnitSystem::getVolumeUnit() const {
  return lengthUnit_.cubed();
}
InertiaUnit UnitSystem::getInertiaUnit() const {
  return lengthUnit_.fourthPower();
}
DensityUnit UnitSystem::getDensityUnit() const {
  return massUnit_ / getVolumeUnit();
}

// Dividing by time in two steps lets compose fold the repeated time unit into a square. A slug of
// 14.5939 kg, a foot of 0.3048 m and a second give a factor of about 4.4482.
ForceUnit UnitSystem::getForceUnit() const {
  const VelocityUnit velocity = lengthUnit_ / timeUnit_;
  const AccelerationUnit acceleration = velocity / timeUnit_;
  return massUnit_ * acceleration;
}

LinearForceUnit UnitSystem::getLinearForceUnit() const {
  return getForceUnit() / lengthUnit_;
}
PressureUnit UnitSystem::getPressureUnit() const {
  return getForceUnit() / getAreaUnit();
}
UnitWeightUnit UnitSystem::getUnitWeightUnit() const {
  return getForceUnit() / getVolumeUnit();
}
MomentUnit UnitSystem::getMomentUnit() const {
  return getForceUnit() * lengthUnit_;
}
// The length cancels in the factor, up to rounding, but not in the name or symbol.
LinearMomentUnit UnitSystem::getLinearMomentUnit() const {
  return getMomentUnit() / lengthUnit_;
}
// The OneUnit operand selects the operator that yields a per-length unit.
PerLengthUnit UnitSystem::getPerLengthUnit() const {
  return OneUnit(unitCatalogue().one) / lengthUnit_;
}
StiffnessRotationUnit UnitSystem::getStiffnessRotationUnit() const {
  return getMomentUnit() / angleUnit_;
}
StiffnessCouplingUnit UnitSystem::getStiffnessCouplingUnit() const {
  return getForceUnit() / angleUnit_;
}

// Gravity is passed as a plain number, so it must change together with the length or time unit
// chosen here.
UnitSystem makeInternalUnitSystem() {
  const UnitCatalogue& c = unitCatalogue();
  return UnitSystem("US", c.radian, c.foot, c.slug, c.degreeFahrenheit, c.second, kInternalGravity);
}

// The local static is built once, even when threads make the first call together.
const UnitSystem& getUnitSystem() {
  static const UnitSystem internal = makeInternalUnitSystem();
  return internal;
}
