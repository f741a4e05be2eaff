/*
 * Gives each layer of a section its stress, force and moment for a given strain. A factory fixes
 * the layer's kind and material values, a tendon then gets its initial strains from
 * setPrestressStrains, and setStrain, called directly or through setStrainFromCurvature, applies
 * the law of that kind. The strand laws are kept in ksi and MPa, and their results are scaled to
 * the internal psf by factors worked out once. Changing a layer's area with subtractLayer leaves
 * force and moment as they were until setStrain runs again.
 */
#include "checks/SectionLayer.h"

#include <cmath>

#include "checks/FlexureException.h"
#include "sections/PrestressMaterial.h"
#include "units/UnitCatalogue.h"
#include "units/UnitOfMeasure.h"

namespace {

// The strand curves, in the units they are published in: the linear branch up to the knee
// strain, then the power formula fu - k / (s - s0).
struct StrandCurve {
  double fu;
  double knee;
  double k;
  double s0;
  double modulus;
  bool si;
};

constexpr StrandCurve kCurves[] = {
    {250.0, 0.0076, 0.04, 0.0064, 28500.0, false},
    {270.0, 0.0086, 0.04, 0.007, 28500.0, false},
    {1725.0, 0.0076, 0.276, 0.0064, 197000.0, true},
    {1860.0, 0.0086, 0.276, 0.007, 197000.0, true},
};

struct CurveFactors {
  double ksi;
  double mpa;
};

const CurveFactors& curveFactors() {
  static const CurveFactors factors{toInternalStress(1.0, unitCatalogue().ksi),
                                    toInternalStress(1.0, unitCatalogue().megapascal)};
  return factors;
}

}  // namespace

double toInternalStress(double value, const UnitOfMeasure& unit) {
  return convertLinear(unit, unitCatalogue().psf, value);
}

double toInternalArea(double value, const UnitOfMeasure& unit) {
  return convertLinear(unit, unitCatalogue().squareFoot, value);
}

SectionLayer SectionLayer::makeConcrete(double area, double depth, double fc) {
  SectionLayer layer;
  layer.kind_ = Concrete;
  layer.name_ = "Conc";
  layer.area_ = std::fabs(area);
  layer.depth_ = std::fabs(depth);
  layer.fc_ = fc;
  return layer;
}

SectionLayer SectionLayer::makeRebar(double area, double depth, double fy, double Es) {
  SectionLayer layer;
  layer.kind_ = Rebar;
  layer.name_ = "Rebar";
  layer.area_ = std::fabs(area);
  layer.depth_ = std::fabs(depth);
  layer.fy_ = fy;
  layer.modulus_ = Es;
  return layer;
}

SectionLayer SectionLayer::makePrestress(const PrestressMaterial& material, double area, double depth) {
  SectionLayer layer;
  layer.kind_ = Prestress;
  layer.name_ = "Prestress";
  layer.area_ = std::fabs(area);
  layer.depth_ = std::fabs(depth);
  layer.modulus_ = material.getElasticModulus();
  layer.curveType_ = curveTypeFor(material.getFpu());
  return layer;
}

// The first matching band wins, so 260 ksi, on the edge of both US bands, gets type 0.
int SectionLayer::curveTypeFor(double fpu) {
  const CurveFactors& f = curveFactors();
  const struct {
    double target;
    double tolerance;
  } bands[] = {{250.0 * f.ksi, 10.0 * f.ksi},
               {270.0 * f.ksi, 10.0 * f.ksi},
               {1725.0 * f.mpa, 20.0 * f.mpa},
               {1860.0 * f.mpa, 20.0 * f.mpa}};
  for (int type = 0; type < 4; ++type) {
    // A strength given exactly at the edge of a band must not fall out of it by the rounding of
    // the unit conversion.
    const double slack = 1e-12 * bands[type].target;
    if (std::fabs(fpu - bands[type].target) <= bands[type].tolerance + slack) return type;
  }
  throw FlexureException("Stress/Strain curve not available for the given Prestress material");
}

double SectionLayer::strandStress(int curveType, double strain) {
  if (curveType < 0 || curveType > 3) throw FlexureException("undefined PrestressType");
  const StrandCurve& curve = kCurves[curveType];
  const double s = std::fabs(strain);
  // The power formula runs only past the knee, which lies above s0 in every row, so its divisor
  // stays positive.
  const double magnitude = s > curve.knee ? curve.fu - curve.k / (s - curve.s0) : curve.modulus * s;
  const double factor = curve.si ? curveFactors().mpa : curveFactors().ksi;
  return std::copysign(magnitude * factor, strain);
}

void SectionLayer::setPrestressStrains(double Pe, double Ag, double I, double yc, double Ec) {
  effectiveForce_ = Pe;
  const double e = depth_ - yc;
  const double stiffness = area_ * modulus_;
  strainPrestress_ = stiffness != 0.0 ? Pe / stiffness : 0.0;
  double concrete = 0.0;
  if (Ag != 0.0) concrete += 1.0 / Ag;
  if (I != 0.0) concrete += e * std::fabs(e) / I;
  strainDecompression_ = Ec != 0.0 ? Pe / Ec * concrete : 0.0;
  strainSection_ = 0.0;
}

// Compression is negative, so the curvature is negative when the layers above c are compressed:
// with c = 4 and curvature -0.001, depth 1 gets -0.003 and depth 10 gets +0.006.
void SectionLayer::setStrainFromCurvature(double curvature, double c) {
  setStrain((c - depth_) * curvature);
}

void SectionLayer::setStrain(double strain) {
  switch (kind_) {
    case Concrete:
      strain_ = strain;
      // The concrete stress is a uniform block: 0.85 fc under any compressive strain, whatever its
      // size, and nothing in tension.
      stress_ = strain < 0.0 ? -0.85 * fc_ : 0.0;
      break;
    case Rebar:
      strain_ = strain;
      stress_ = clampValue(strain * modulus_, -fy_, fy_);
      break;
    case Prestress:
      strainSection_ = strain;
      strain_ = strainPrestress_ + strainDecompression_ + strainSection_;
      stress_ = strandStress(curveType_, strain_);
      break;
    default:
      strain_ = 0.0;
      stress_ = 0.0;
      break;
  }
  force_ = area_ * stress_;
  moment_ = force_ * depth_;
}

// With area 10 at depth 3 and steel 2 at depth 5, area 8 remains at (30 - 10) / 8 = 2.5.
void SectionLayer::subtractLayer(const SectionLayer& steel) {
  const double remaining = area_ - steel.area_;
  if (remaining <= 0.0) {
    area_ = 0.0;
    return;
  }
  depth_ = (area_ * depth_ - steel.area_ * steel.depth_) / remaining;
  area_ = remaining;
}
