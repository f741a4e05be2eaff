#pragma once

#include <string>

class PrestressMaterial;

// One layer of a section under strain compatibility: a piece of the concrete stress block, a bar
// layer or a tendon, with its stress-strain law. Depths from the compression face; strains and
// stresses negative in compression; everything in internal units.
class SectionLayer {
 public:
  enum Kind { Concrete = 0, Rebar = 1, Prestress = 2 };

  static SectionLayer makeConcrete(double area, double depth, double fc);
  static SectionLayer makeRebar(double area, double depth, double fy, double Es);
  // FlexureException when no strand curve covers the material's fpu.
  static SectionLayer makePrestress(const PrestressMaterial& material, double area, double depth);
  // The curve of a strand strength, tested 250 ksi, 270 ksi, 1725 MPa, 1860 MPa in that order, so
  // an SI strand close to a US one takes the US curve; FlexureException when none covers it.
  static int curveTypeFor(double fpu);
  // The stress of strand curve curveType at a strain (sign kept); FlexureException for an
  // unknown curve.
  static double strandStress(int curveType, double strain);

  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  int getKind() const { return kind_; }
  bool isConcrete() const { return kind_ == Concrete; }
  bool isRebar() const { return kind_ == Rebar; }
  bool isPrestress() const { return kind_ == Prestress; }
  double getArea() const { return area_; }
  double getDepth() const { return depth_; }
  double getStrain() const { return strain_; }
  double getStress() const { return stress_; }
  double getForce() const { return force_; }
  double getMoment() const { return moment_; }
  double getEffectiveForce() const { return effectiveForce_; }
  double getFc() const { return fc_; }
  double getFy() const { return fy_; }
  double getModulus() const { return modulus_; }
  int getCurveType() const { return curveType_; }
  double getStrainPrestress() const { return strainPrestress_; }
  double getStrainDecompression() const { return strainDecompression_; }
  double getStrainSection() const { return strainSection_; }

  // The tendon's own elongation under its effective force and the concrete strain that force
  // causes at the tendon, to which the section's strain is added.
  void setPrestressStrains(double Pe, double Ag, double I, double yc, double Ec);
  void setStrainFromCurvature(double curvature, double c);
  // Applies the layer's law; force and moment follow.
  void setStrain(double strain);
  // Takes the steel's area (and its moment) out of this concrete piece. A piece the steel would
  // empty keeps area 0 and its depth, so nothing divides by a zero area.
  void subtractLayer(const SectionLayer& steel);
  bool isShallowerThan(const SectionLayer& other) const { return depth_ < other.depth_; }

 private:
  int kind_ = Concrete;
  std::string name_;
  double fc_ = 0.0;
  double fy_ = 0.0;
  double modulus_ = 0.0;
  double area_ = 0.0;
  double depth_ = 0.0;
  int curveType_ = 0;
  double effectiveForce_ = 0.0;
  double strainPrestress_ = 0.0;
  double strainDecompression_ = 0.0;
  double strainSection_ = 0.0;
  double strain_ = 0.0;
  double stress_ = 0.0;
  double force_ = 0.0;
  double moment_ = 0.0;
};

// Small numeric helpers of the flexure code.
inline double clampValue(double x, double lo, double hi) {
  return x < lo ? lo : (x > hi ? hi : x);
}
inline bool isEven(int n) {
  return n % 2 == 0;
}
// The secant through two points evaluated at the target; x1 when the points do not define one.
inline double secantStep(double target, double x1, double y1, double x2, double y2) {
  if (x1 != x2 && y1 != y2) return x1 + (target - y1) * (x2 - x1) / (y2 - y1);
  return x1;
}
class UnitOfMeasure;
double toInternalStress(double value, const UnitOfMeasure& unit);
double toInternalArea(double value, const UnitOfMeasure& unit);
