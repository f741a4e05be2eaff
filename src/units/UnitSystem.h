#pragma once

#include <string>

#include "units/UnitOfMeasure.h"

// A coherent set of base units with its gravity acceleration. The program has exactly one, the
// internal system (getUnitSystem): every number of the model, the analysis and the results is
// held in the units composed from it. Derived units are built anew on every call; nothing is
// cached, so a system is a plain value.
class UnitSystem {
 public:
  UnitSystem(std::string name, const AngleUnit& angleUnit, const LengthUnit& lengthUnit,
             const MassUnit& massUnit, const TemperatureUnit& temperatureUnit, const TimeUnit& timeUnit,
             double gravity);
  UnitSystem(const UnitSystem&) = default;
  ~UnitSystem() = default;

  std::string getName() const { return name_; }
  AngleUnit getAngleUnit() const { return angleUnit_; }
  LengthUnit getLengthUnit() const { return lengthUnit_; }
  TemperatureUnit getTemperatureUnit() const { return temperatureUnit_; }
  // In the system's length unit per time unit squared.
  double getGravity() const { return gravity_; }

  AreaUnit getAreaUnit() const;
  VolumeUnit getVolumeUnit() const;
  InertiaUnit getInertiaUnit() const;
  DensityUnit getDensityUnit() const;
  ForceUnit getForceUnit() const;
  LinearForceUnit getLinearForceUnit() const;
  PressureUnit getPressureUnit() const;
  UnitWeightUnit getUnitWeightUnit() const;
  MomentUnit getMomentUnit() const;
  LinearMomentUnit getLinearMomentUnit() const;
  PerLengthUnit getPerLengthUnit() const;
  StiffnessRotationUnit getStiffnessRotationUnit() const;
  StiffnessCouplingUnit getStiffnessCouplingUnit() const;

 private:
  std::string name_;
  AngleUnit angleUnit_;
  LengthUnit lengthUnit_;
  MassUnit massUnit_;
  TemperatureUnit temperatureUnit_;
  TimeUnit timeUnit_;
  double gravity_;
};

// "US": radian, foot, slug, degree Fahrenheit and second, gravity 32.17404855643044 ft/sec².
UnitSystem makeInternalUnitSystem();

// The one internal system, built on first use (safe from any static initialiser).
const UnitSystem& getUnitSystem();
