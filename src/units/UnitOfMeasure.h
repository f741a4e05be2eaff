#pragma once

#include <string>
#include <utility>

// One unit of one physical quantity and the way it converts to the base unit of that quantity
// (the SI unit, but the degree for angles and the degree Celsius for temperatures).
// A value v in the unit is (v - offset) * factor in the base unit.
//
// The quantity is part of the type: each kind class below fixes the quantity text, and derived
// units are composed only from operands of fitting kinds, so no operation has to compare
// quantities at run time. Symbols are UTF-8 ("°", "²", "³", "·").
class UnitOfMeasure {
 public:
  UnitOfMeasure(std::string quantity, std::string name, std::string symbol, double factor, double offset);
  UnitOfMeasure(const UnitOfMeasure&) = default;
  UnitOfMeasure& operator=(const UnitOfMeasure&) = default;
  virtual ~UnitOfMeasure() = default;

  std::string getQuantity() const { return quantity_; }
  std::string getName() const { return name_; }
  std::string getSymbol() const { return symbol_; }
  double getFactor() const { return factor_; }
  double getOffset() const { return offset_; }

  // Name, symbol and factor of A / B or A * B by the composition rules: a repeated right operand
  // becomes " squared" in the name and "²" in the symbol ("meter per second per second" reads
  // "meter per second squared").
  struct Composition {
    std::string name;
    std::string symbol;
    double factor;
  };
  static Composition compose(const UnitOfMeasure& a, const UnitOfMeasure& b, bool quotient);

 private:
  std::string quantity_;
  std::string name_;
  std::string symbol_;
  double factor_;
  double offset_;
};

// Converts a value between two units of one quantity; the callers compare the quantities first.
// Evaluated as to.offset + from.factor * (x - from.offset) / to.factor, in this order.
double convertLinear(const UnitOfMeasure& from, const UnitOfMeasure& to, double x);

class MagnitudeUnit : public UnitOfMeasure {
 public:
  MagnitudeUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Magnitude", std::move(name), std::move(symbol), factor, 0.0) {}
  MagnitudeUnit(const MagnitudeUnit&) = default;
};

class TimeUnit : public UnitOfMeasure {
 public:
  TimeUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Time", std::move(name), std::move(symbol), factor, 0.0) {}
  TimeUnit(const TimeUnit&) = default;
};

class TemperatureUnit : public UnitOfMeasure {
 public:
  TemperatureUnit(std::string name, std::string symbol, double factor, double offset)
      : UnitOfMeasure("Temperature", std::move(name), std::move(symbol), factor, offset) {}
  TemperatureUnit(const TemperatureUnit&) = default;
};

class AngleUnit : public UnitOfMeasure {
 public:
  AngleUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Angle", std::move(name), std::move(symbol), factor, 0.0) {}
  AngleUnit(const AngleUnit&) = default;
};

class AreaUnit : public UnitOfMeasure {
 public:
  AreaUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Area", std::move(name), std::move(symbol), factor, 0.0) {}
  AreaUnit(const AreaUnit&) = default;
};

class VolumeUnit : public UnitOfMeasure {
 public:
  VolumeUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Volume", std::move(name), std::move(symbol), factor, 0.0) {}
  VolumeUnit(const VolumeUnit&) = default;
};

class InertiaUnit : public UnitOfMeasure {
 public:
  InertiaUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Moment of Inertia", std::move(name), std::move(symbol), factor, 0.0) {}
  InertiaUnit(const InertiaUnit&) = default;
};

class LengthUnit : public UnitOfMeasure {
 public:
  LengthUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Length", std::move(name), std::move(symbol), factor, 0.0) {}
  LengthUnit(const LengthUnit&) = default;

  // "square foot" (ft²), "cubic meter" (m³), "inch4" (in4).
  AreaUnit squared() const;
  VolumeUnit cubed() const;
  InertiaUnit fourthPower() const;
};

class MassUnit : public UnitOfMeasure {
 public:
  MassUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Mass", std::move(name), std::move(symbol), factor, 0.0) {}
  MassUnit(const MassUnit&) = default;
};

class ForceUnit : public UnitOfMeasure {
 public:
  ForceUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Force", std::move(name), std::move(symbol), factor, 0.0) {}
  ForceUnit(const ForceUnit&) = default;
};

class PressureUnit : public UnitOfMeasure {
 public:
  PressureUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Pressure", std::move(name), std::move(symbol), factor, 0.0) {}
  PressureUnit(const PressureUnit&) = default;
};

class DensityUnit : public UnitOfMeasure {
 public:
  DensityUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Density", std::move(name), std::move(symbol), factor, 0.0) {}
  DensityUnit(const DensityUnit&) = default;
};

class UnitWeightUnit : public UnitOfMeasure {
 public:
  UnitWeightUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Unit Weight", std::move(name), std::move(symbol), factor, 0.0) {}
  UnitWeightUnit(const UnitWeightUnit&) = default;
};

class MomentUnit : public UnitOfMeasure {
 public:
  MomentUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Moment", std::move(name), std::move(symbol), factor, 0.0) {}
  MomentUnit(const MomentUnit&) = default;
};

class LinearForceUnit : public UnitOfMeasure {
 public:
  LinearForceUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Linear Force", std::move(name), std::move(symbol), factor, 0.0) {}
  LinearForceUnit(const LinearForceUnit&) = default;
};

class LinearMomentUnit : public UnitOfMeasure {
 public:
  LinearMomentUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Linear Moment", std::move(name), std::move(symbol), factor, 0.0) {}
  LinearMomentUnit(const LinearMomentUnit&) = default;
};

class VelocityUnit : public UnitOfMeasure {
 public:
  VelocityUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Velocity", std::move(name), std::move(symbol), factor, 0.0) {}
  VelocityUnit(const VelocityUnit&) = default;
};

class AccelerationUnit : public UnitOfMeasure {
 public:
  AccelerationUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Acceleration", std::move(name), std::move(symbol), factor, 0.0) {}
  AccelerationUnit(const AccelerationUnit&) = default;
};

class OneUnit : public UnitOfMeasure {
 public:
  OneUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("OneUnit", std::move(name), std::move(symbol), factor, 0.0) {}
  OneUnit(const OneUnit&) = default;
};

class PerLengthUnit : public UnitOfMeasure {
 public:
  PerLengthUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Per Length", std::move(name), std::move(symbol), factor, 0.0) {}
  PerLengthUnit(const PerLengthUnit&) = default;
};

class StiffnessRotationUnit : public UnitOfMeasure {
 public:
  StiffnessRotationUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Stiffness Rotation", std::move(name), std::move(symbol), factor, 0.0) {}
  StiffnessRotationUnit(const StiffnessRotationUnit&) = default;
};

class StiffnessCouplingUnit : public UnitOfMeasure {
 public:
  StiffnessCouplingUnit(std::string name, std::string symbol, double factor)
      : UnitOfMeasure("Stiffness Coupling", std::move(name), std::move(symbol), factor, 0.0) {}
  StiffnessCouplingUnit(const StiffnessCouplingUnit&) = default;
};

// The only compositions; the operand kinds decide the result kind.
DensityUnit operator/(const MassUnit& a, const VolumeUnit& b);
ForceUnit operator*(const MassUnit& a, const AccelerationUnit& b);
LinearForceUnit operator/(const ForceUnit& a, const LengthUnit& b);
PressureUnit operator/(const ForceUnit& a, const AreaUnit& b);
UnitWeightUnit operator/(const ForceUnit& a, const VolumeUnit& b);
MomentUnit operator*(const ForceUnit& a, const LengthUnit& b);
LinearMomentUnit operator/(const MomentUnit& a, const LengthUnit& b);
VelocityUnit operator/(const LengthUnit& a, const TimeUnit& b);
AccelerationUnit operator/(const VelocityUnit& a, const TimeUnit& b);
PerLengthUnit operator/(const OneUnit& a, const LengthUnit& b);
StiffnessRotationUnit operator/(const MomentUnit& a, const AngleUnit& b);
StiffnessCouplingUnit operator/(const ForceUnit& a, const AngleUnit& b);
