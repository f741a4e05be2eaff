#pragma once

#include <array>
#include <string>

#include "geometry/CartesianCoord3D.h"
#include "geometry/Point3D.h"
#include "sections/SectionProperties.h"

class BaseMaterial;
class BaseShape;
class BridgeObject;
class BridgePoint;

// The questions asked about one result point: where it lies, which section, properties and
// material hold there, whether it sits at an interior support, whether a pair of points encloses
// it, distances along the bridge and the span lengths the factors use. Made on the stack for one
// point and dropped. The bridge walks follow the open model's connectivity.
//
// Sections and materials come from the member's tables (a span's or a column's); a member
// without two sections enclosing the point, or with enclosing shapes that cannot interpolate,
// raises an error through reportError naming the member and the distance.
class BPcomputer {
 public:
  using Matrix = std::array<double, 9>;

  explicit BPcomputer(const BridgePoint* point = nullptr);
  BPcomputer(const BPcomputer&) = default;
  BPcomputer& operator=(const BPcomputer&) = default;
  virtual ~BPcomputer() = default;

  char setPoint(const BridgePoint* point);
  const BridgePoint* getPoint() const { return point_; }
  // '0', '-', '+' for sides 0, 1, 2; '?' for any other side or no point.
  static char getSideChar(const BridgePoint* point);

  // The centroid of a span point ('+' a hair further along), a column's axis point; else the origin.
  Point3D getLocation() const;
  // The finite-element model's rotation at the point, row by row; zero before it is built.
  Matrix getTransformation(const std::string& direction) const;
  CartesianCoord3D<double> transformVector(const CartesianCoord3D<double>& vector,
                                           const std::string& direction) const;

  void getEnclosingShapes(BaseShape*& shapeA, double& distanceA, BaseShape*& shapeB, double& distanceB) const;
  // A new shape at the point; the caller owns it.
  BaseShape* getShape() const;
  // With the shape's cracked-section factors applied.
  SectionProperties getSectionProperties() const;
  // At a material step without a side the first material, with a message.
  BaseMaterial* getMaterial() const;

  // The point at the fraction of the way to the other point along the bridge, side 0; the caller
  // owns it. Null for no other point, a fraction outside 0 to 1, or points that no walk joins.
  BridgePoint* getPointBetween(const BridgePoint* other, double fraction) const;
  bool isBetween(const BridgePoint* a, const BridgePoint* b) const;
  // Along the bridge; -1.0 for spans no walk joins, 0.0 for points not both on spans.
  double getDistanceBetween(const BridgePoint* a, const BridgePoint* b) const;
  // Within 1.0e-4 of a support of an inner span end (or of the inner face of its rigid zone); a
  // column or bent anywhere but at the bridge ends.
  bool isAtInteriorSupport() const;
  bool isDeadLoadMomentNegative() const;
  // "Mc" on a span: the mean with the neighbouring span at the nearer end; else the span's length;
  // a column or bent the mean of the spans beside its substructure.
  double getDistributionSpanLength(const std::string& kind) const;
  // "M-" as "Mc" above; "V" the distance to the farther end; else the span's length.
  double getImpactSpanLength(const std::string& kind) const;

 private:
  SectionProperties computeSectionProperties() const;
  std::string describe() const;
  double substructureSpanLength() const;

  const BridgePoint* point_ = nullptr;
  BridgeObject* member_ = nullptr;
  double distance_ = 0.0;
  char side_ = '?';
};
