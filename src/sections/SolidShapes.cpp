/*
 * Computes section properties and an outline for five solid shapes, and makes the shape lying
 * between two compatible ones. The dimension setters only invalidate; compute() rebuilds
 * everything from the dimensions, and construction, loading and interpolation end with it.
 * Rectangle, octagon and hexagon interpolate among themselves, the octagon building each pair it
 * takes part in; oblong and circle do so when their point counts match, the oblong building the
 * mixed pair. Properties are gathered from the lower-left corner of the bounding box, while
 * outlines are drawn about its centre, which symmetry also makes the centroid.
 */
#include "sections/SolidShapes.h"

#include <cmath>
#include <vector>

#include "core/Constants.h"
#include "core/Math.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "sections/CompositeProperty3D.h"
#include "sections/LoadedCount.h"
#include "sections/ModelDefaults.h"

namespace {

// The partner of an interpolation as the class its name says; callers ask canInterpolateWith
// first, so a mismatch is a programming error.
template <class T>
const T& partnerAs(const BaseShape& other) {
  const T* partner = dynamic_cast<const T*>(&other);
  if (partner == nullptr) reportError("Shapes of these classes cannot be interpolated", true);
  return *partner;
}

double lerp(double x1, double x2, double a, double b, double x) {
  return Math::interpolate(x1, x2, a, b, x);
}

// Fills the fibre distances from a composite's centroid within a W x D box.
SectionProperties finishComposite(const CompositeProperty3D& composite, double width, double depth) {
  // The pieces are placed from the box's lower-left corner, so the composite's CG2left and
  // CG2bottom are the centroid's coordinates. The opposite distances are what the box leaves over:
  // width 6 and xc = 3 give 3 on the right.
  SectionProperties p = composite.compute();
  const double xc = p.CG2left;
  const double yc = p.CG2bottom;
  p.CG2left = xc;
  p.CG2right = width - xc;
  p.CG2bottom = yc;
  p.CG2top = depth - yc;
  return p;
}

// The W x D box less four equal right-triangle corner cuts (legs a horizontal, b vertical), with
// the polar torsion estimate.
SectionProperties cutBoxProperties(double w, double d, double a, double b, bool cut) {
  CompositeProperty3D composite;
  composite.clear();
  composite.add(calcRectangleProperties(w, d, false), w / 2.0, d / 2.0);
  if (cut) {
    const SectionProperties t2 = calcRightTriangleProperties(kCornerTopLeft, a, b);
    // Each cut has its right angle in a box corner, so its centroid lies a third of each leg in
    // from the two edges. With w = 6, d = 4 and unit legs this one is at (0.333, 3.667), and the
    // four cuts of 0.5 leave an area of 22.
    composite.subtract(t2, t2.CG2left, d - t2.CG2top);
    const SectionProperties t3 = calcRightTriangleProperties(kCornerTopRight, a, b);
    composite.subtract(t3, w - t3.CG2right, d - t3.CG2top);
    const SectionProperties t4 = calcRightTriangleProperties(kCornerBottomRight, a, b);
    composite.subtract(t4, w - t4.CG2right, t4.CG2bottom);
    const SectionProperties t1 = calcRightTriangleProperties(kCornerBottomLeft, a, b);
    composite.subtract(t1, t1.CG2left, t1.CG2bottom);
  }
  SectionProperties p = finishComposite(composite, w, d);
  // The triangles carry no torsion constant, so the estimate from the area and Ixx + Iyy is used
  // instead, also for a box without cuts. A 1 x 1 box then gets 1 / (40 / 6) = 0.15, where
  // RectangleShape has 0.141.
  p.Torsion = calcPolarTorsion(p.Area, p.Ixx + p.Iyy);
  return p;
}

}  // namespace

// ---- Rectangle

RectangleShape::RectangleShape() {
  width_ = defaultValue("2.5 m", "8.0 ft");
  depth_ = defaultValue("1.2 m", "4.0 ft");
  invalidate();
  RectangleShape::compute();
}

void RectangleShape::persist(Persistence& persistence) {
  BaseShape::persist(persistence);
  persistence.transferReal("Width", width_);
  persistence.transferReal("Depth", depth_);
  if (persistence.isLoading()) {
    // Properties and outline follow from the dimensions, so they are rebuilt once those have been
    // read.
    invalidate();
    compute();
  }
}

void RectangleShape::copyFrom(const BaseShape& other) {
  BaseShape::copyFrom(other);
  // The cast is unchecked, so other must be a RectangleShape; each copyFrom() below likewise needs
  // its own class.
  const auto& shape = static_cast<const RectangleShape&>(other);
  width_ = shape.width_;
  depth_ = shape.depth_;
}

bool RectangleShape::equals(const BaseShape& other) const {
  if (!BaseShape::equals(other)) return false;
  const auto& shape = static_cast<const RectangleShape&>(other);
  // The comparison is exact: dimensions a rounding error apart make the shapes unequal.
  return width_ == shape.width_ && depth_ == shape.depth_;
}

void RectangleShape::setWidth(double value) {
  width_ = value;
  invalidate();
}

void RectangleShape::setDepth(double value) {
  depth_ = value;
  invalidate();
}

void RectangleShape::compute() {
  invalidate();
  setSectionProperties(calcRectangleProperties(width_, depth_, false));
  const double hw = width_ / 2.0;
  const double hd = depth_ / 2.0;
  // Clockwise from the top left, the first point repeated to close the loop: 6 x 4 runs (-3, 2),
  // (3, 2), (3, -2), (-3, -2), (-3, 2).
  addOutline({-hw, hw, hw, -hw, -hw}, {hd, hd, -hd, -hd, hd});
  setComputed();
}

bool RectangleShape::canInterpolateWith(const BaseShape& other) const {
  return dynamic_cast<const OctagonShape*>(&other) != nullptr ||
         dynamic_cast<const HexagonShape*>(&other) != nullptr ||
         dynamic_cast<const RectangleShape*>(&other) != nullptr;
}

std::unique_ptr<BaseShape> RectangleShape::createInterpolated(const BaseShape& other, double x1, double x2,
                                                              double x) const {
  // A rectangle cannot hold corner cuts, so the other shape builds the result. x1 and x2 are
  // swapped together with the shapes, which keeps each shape at its own position. Neither class
  // passes a rectangle back, so the calls end there.
  if (dynamic_cast<const OctagonShape*>(&other) != nullptr ||
      dynamic_cast<const HexagonShape*>(&other) != nullptr)
    return other.createInterpolated(*this, x2, x1, x);
  const auto& partner = partnerAs<RectangleShape>(other);
  // The new shape starts out computed with default dimensions; each setter makes it stale again,
  // so compute() has to come last.
  auto shape = std::make_unique<RectangleShape>();
  shape->setWidth(lerp(x1, x2, width_, partner.width_, x));
  shape->setDepth(lerp(x1, x2, depth_, partner.depth_, x));
  shape->interpolateFactors(*this, other, x1, x2, x);
  shape->compute();
  return shape;
}

// ---- Octagon

OctagonShape::OctagonShape() {
  width_ = defaultValue("1.7 m", "5.5 ft");
  depth_ = defaultValue("1.7 m", "5.5 ft");
  filletWidth_ = defaultValue("0.4979 m", "1.6109 ft");
  filletDepth_ = defaultValue("0.4979 m", "1.6109 ft");
  invalidate();
  OctagonShape::compute();
}

void OctagonShape::persist(Persistence& persistence) {
  BaseShape::persist(persistence);
  persistence.transferReal("Width", width_);
  persistence.transferReal("Depth", depth_);
  persistence.transferReal("FilletWidth", filletWidth_);
  persistence.transferReal("FilletDepth", filletDepth_);
  if (persistence.isLoading()) {
    invalidate();
    compute();
  }
}

void OctagonShape::copyFrom(const BaseShape& other) {
  BaseShape::copyFrom(other);
  const auto& shape = static_cast<const OctagonShape&>(other);
  width_ = shape.width_;
  depth_ = shape.depth_;
  filletWidth_ = shape.filletWidth_;
  filletDepth_ = shape.filletDepth_;
}

bool OctagonShape::equals(const BaseShape& other) const {
  if (!BaseShape::equals(other)) return false;
  const auto& shape = static_cast<const OctagonShape&>(other);
  return width_ == shape.width_ && depth_ == shape.depth_ && filletWidth_ == shape.filletWidth_ &&
         filletDepth_ == shape.filletDepth_;
}

void OctagonShape::setWidth(double value) {
  width_ = value;
  invalidate();
}

void OctagonShape::setDepth(double value) {
  depth_ = value;
  invalidate();
}

void OctagonShape::setFilletWidth(double value) {
  filletWidth_ = value;
  invalidate();
}

void OctagonShape::setFilletDepth(double value) {
  filletDepth_ = value;
  invalidate();
}

void OctagonShape::compute() {
  invalidate();
  // Both legs must be positive for the corners to be cut; with either at zero the section is the
  // full box.
  setSectionProperties(
      cutBoxProperties(width_, depth_, filletWidth_, filletDepth_, filletWidth_ > 0.0 && filletDepth_ > 0.0));
  const double hw = width_ / 2.0;
  const double hd = depth_ / 2.0;
  const double fw = filletWidth_;
  const double fd = filletDepth_;
  // Clockwise from the left end of the top edge, two points per corner: 6 x 4 with 1 x 1 fillets
  // starts (-2, 2), (2, 2), (3, 1), (3, -1). With zero fillets the two points of a corner
  // coincide.
  addOutline({-hw + fw, hw - fw, hw, hw, hw - fw, -hw + fw, -hw, -hw, -hw + fw},
             {hd, hd, hd - fd, -hd + fd, -hd, -hd, -hd + fd, hd - fd, hd});
  setComputed();
}

bool OctagonShape::canInterpolateWith(const BaseShape& other) const {
  return dynamic_cast<const OctagonShape*>(&other) != nullptr ||
         dynamic_cast<const HexagonShape*>(&other) != nullptr ||
         dynamic_cast<const RectangleShape*>(&other) != nullptr;
}

std::unique_ptr<BaseShape> OctagonShape::createInterpolated(const BaseShape& other, double x1, double x2,
                                                            double x) const {
  // The partner is first written as an octagon, so one set of four interpolations serves three
  // classes. The fillets stay zero for a rectangle, which has no cuts.
  double width = 0.0, depth = 0.0, filletWidth = 0.0, filletDepth = 0.0;
  if (const auto* octagon = dynamic_cast<const OctagonShape*>(&other)) {
    width = octagon->width_;
    depth = octagon->depth_;
    filletWidth = octagon->filletWidth_;
    filletDepth = octagon->filletDepth_;
  } else if (const auto* hexagon = dynamic_cast<const HexagonShape*>(&other)) {
    width = hexagon->getWidth();
    depth = hexagon->getDepth();
    // A hexagon is an octagon whose cuts meet at mid-depth: its projection is the fillet width and
    // half its depth the fillet depth, which leaves no vertical side.
    filletWidth = hexagon->getProjection();
    filletDepth = hexagon->getDepth() / 2.0;
  } else {
    const auto& partner = partnerAs<RectangleShape>(other);
    width = partner.getWidth();
    depth = partner.getDepth();
  }
  auto shape = std::make_unique<OctagonShape>();
  shape->setWidth(lerp(x1, x2, width_, width, x));
  shape->setDepth(lerp(x1, x2, depth_, depth, x));
  shape->setFilletWidth(lerp(x1, x2, filletWidth_, filletWidth, x));
  shape->setFilletDepth(lerp(x1, x2, filletDepth_, filletDepth, x));
  shape->interpolateFactors(*this, other, x1, x2, x);
  shape->compute();
  return shape;
}

// ---- Hexagon

HexagonShape::HexagonShape() {
  width_ = defaultValue("1.963 m", "6.3509 ft");
  depth_ = defaultValue("1.7 m", "5.5 ft");
  projection_ = defaultValue("0.4907 m", "1.5877 ft");
  invalidate();
  HexagonShape::compute();
}

void HexagonShape::persist(Persistence& persistence) {
  BaseShape::persist(persistence);
  persistence.transferReal("Width", width_);
  persistence.transferReal("Depth", depth_);
  persistence.transferReal("Projection", projection_);
  if (persistence.isLoading()) {
    invalidate();
    compute();
  }
}

void HexagonShape::copyFrom(const BaseShape& other) {
  BaseShape::copyFrom(other);
  const auto& shape = static_cast<const HexagonShape&>(other);
  width_ = shape.width_;
  depth_ = shape.depth_;
  projection_ = shape.projection_;
}

bool HexagonShape::equals(const BaseShape& other) const {
  if (!BaseShape::equals(other)) return false;
  const auto& shape = static_cast<const HexagonShape&>(other);
  return width_ == shape.width_ && depth_ == shape.depth_ && projection_ == shape.projection_;
}

void HexagonShape::setWidth(double value) {
  width_ = value;
  invalidate();
}

void HexagonShape::setDepth(double value) {
  depth_ = value;
  invalidate();
}

void HexagonShape::setProjection(double value) {
  projection_ = value;
  invalidate();
}

void HexagonShape::compute() {
  invalidate();
  // The depth is not tested: a cut needs only a positive projection.
  setSectionProperties(cutBoxProperties(width_, depth_, projection_, depth_ / 2.0, projection_ > 0.0));
  const double hw = width_ / 2.0;
  const double hd = depth_ / 2.0;
  const double pr = projection_;
  // Clockwise, with a single point at mid-depth on each side: 6 x 4 with a projection of 1 gives
  // (-2, 2), (2, 2), (3, 0), (2, -2), (-2, -2), (-3, 0), and an area of 24 - 4 x 1 = 20.
  addOutline({-hw + pr, hw - pr, hw, hw - pr, -hw + pr, -hw, -hw + pr}, {hd, hd, 0.0, -hd, -hd, 0.0, hd});
  setComputed();
}

bool HexagonShape::canInterpolateWith(const BaseShape& other) const {
  return dynamic_cast<const OctagonShape*>(&other) != nullptr ||
         dynamic_cast<const HexagonShape*>(&other) != nullptr ||
         dynamic_cast<const RectangleShape*>(&other) != nullptr;
}

std::unique_ptr<BaseShape> HexagonShape::createInterpolated(const BaseShape& other, double x1, double x2,
                                                            double x) const {
  // An octagon can describe a hexagon but not the other way round, so it builds this pair, with x1
  // and x2 swapped along with the shapes.
  if (dynamic_cast<const OctagonShape*>(&other) != nullptr) return other.createInterpolated(*this, x2, x1, x);
  double width = 0.0, depth = 0.0, projection = 0.0;
  if (const auto* hexagon = dynamic_cast<const HexagonShape*>(&other)) {
    width = hexagon->width_;
    depth = hexagon->depth_;
    projection = hexagon->projection_;
  } else {
    // A rectangle counts as a hexagon of zero projection.
    const auto& partner = partnerAs<RectangleShape>(other);
    width = partner.getWidth();
    depth = partner.getDepth();
  }
  auto shape = std::make_unique<HexagonShape>();
  shape->setWidth(lerp(x1, x2, width_, width, x));
  shape->setDepth(lerp(x1, x2, depth_, depth, x));
  shape->setProjection(lerp(x1, x2, projection_, projection, x));
  shape->interpolateFactors(*this, other, x1, x2, x);
  shape->compute();
  return shape;
}

// ---- Oblong

OblongShape::OblongShape() {
  width_ = defaultValue("3.4 m", "11.0 ft");
  depth_ = defaultValue("1.7 m", "5.5 ft");
  // Two more than the circle's default of 16, so a default oblong and a default circle can be
  // interpolated.
  numberOfPoints_ = 18;
  invalidate();
  OblongShape::compute();
}

void OblongShape::persist(Persistence& persistence) {
  BaseShape::persist(persistence);
  persistence.transferReal("Width", width_);
  persistence.transferReal("Depth", depth_);
  persistence.transferInt("NumberOfPoints", numberOfPoints_);
  if (persistence.isLoading()) {
    // Checked before compute(), whose outline loops run by the count just read.
    refuseCountOutside(persistence, "NumberOfPoints", numberOfPoints_, kMinPoints, kMaxOutlinePoints);
    invalidate();
    compute();
  }
}

void OblongShape::copyFrom(const BaseShape& other) {
  BaseShape::copyFrom(other);
  const auto& shape = static_cast<const OblongShape&>(other);
  width_ = shape.width_;
  depth_ = shape.depth_;
  numberOfPoints_ = shape.numberOfPoints_;
}

bool OblongShape::equals(const BaseShape& other) const {
  if (!BaseShape::equals(other)) return false;
  const auto& shape = static_cast<const OblongShape&>(other);
  return width_ == shape.width_ && depth_ == shape.depth_ && numberOfPoints_ == shape.numberOfPoints_;
}

void OblongShape::setWidth(double value) {
  width_ = value;
  invalidate();
}

void OblongShape::setDepth(double value) {
  depth_ = value;
  invalidate();
}

void OblongShape::setNumberOfPoints(int value) {
  numberOfPoints_ = value;
  invalidate();
}

void OblongShape::compute() {
  invalidate();
  const double w = width_;
  const double d = depth_;
  const double s = w - d;
  const double r = d / 2.0;
  CompositeProperty3D composite;
  composite.clear();
  // The middle block spans between the centres of the two round ends; with w equal to d there is
  // none, and the four quarters make a full circle.
  if (s > 0.0) {
    const SectionProperties rect = calcRectangleProperties(s, d, false);
    composite.add(rect, rect.CG2left + r, rect.CG2bottom);
  }
  // The corner names the ellipse centre and the quarter bulges away from it, so a centre at the
  // bottom left gives the upper right part of the section. For w = 6 and d = 2 its centroid lies
  // at (5.424, 1.424), and the whole area is 8 + pi = 11.14.
  const SectionProperties q1 = calcQuarterEllipseProperties(kCornerBottomLeft, r, r);
  composite.add(q1, w - q1.CG2right, r + q1.CG2bottom);
  const SectionProperties q2 = calcQuarterEllipseProperties(kCornerTopLeft, r, r);
  composite.add(q2, w - q2.CG2right, q2.CG2bottom);
  const SectionProperties q3 = calcQuarterEllipseProperties(kCornerTopRight, r, r);
  composite.add(q3, q3.CG2left, q3.CG2bottom);
  const SectionProperties q4 = calcQuarterEllipseProperties(kCornerBottomRight, r, r);
  composite.add(q4, q4.CG2left, r + q4.CG2bottom);
  SectionProperties p = finishComposite(composite, w, d);
  // The rectangle carries a torsion constant but the quarters polar moments, so one estimate is
  // made for the whole section instead.
  p.Torsion = calcPolarTorsion(p.Area, p.Ixx + p.Iyy);
  setSectionProperties(p);

  // Too few points leave no end to draw; the loop is then empty but still closed.
  std::vector<double> xs;
  std::vector<double> ys;
  const int n = numberOfPoints_;
  const double h = (w - d) / 2.0;
  // The count covers the arc segments of both ends plus the two straight sides: 18 gives 8 and 8,
  // 19 gives 8 and 9. The ends get k1 + 1 and k2 + 1 points, and one more closes the loop, 19 in
  // all for n = 18.
  const int k1 = (n - 2) / 2;
  const int k2 = n - 2 - k1;
  // A count of 3 makes k1 zero, and the loops divide by it. setNumberOfPoints() takes any number,
  // so the range is tested here as well as on loading.
  if (k1 > 0 && k2 > 0 && n <= kMaxOutlinePoints) {
    // The right end runs clockwise from (h, r) down to (h, -r); the second loop goes on up the
    // left end from (-h, -r) to (-h, r).
    for (int i = 0; i <= k1; ++i) {
      const double t = i * kPi / k1;
      xs.push_back(r * std::sin(t) + h);
      ys.push_back(r * std::cos(t));
    }
    for (int i = 0; i <= k2; ++i) {
      const double t = kPi + i * kPi / k2;
      xs.push_back(r * std::sin(t) - h);
      ys.push_back(r * std::cos(t));
    }
    xs.push_back(xs.front());
    ys.push_back(ys.front());
  }
  addOutline(std::move(xs), std::move(ys));
  setComputed();
}

bool OblongShape::canInterpolateWith(const BaseShape& other) const {
  if (const auto* oblong = dynamic_cast<const OblongShape*>(&other))
    return oblong->numberOfPoints_ == numberOfPoints_;
  // A circle of 16 segments matches an oblong of 18, the other two being the straight sides.
  if (const auto* circle = dynamic_cast<const CircleShape*>(&other))
    return circle->getNumberOfPoints() == numberOfPoints_ - 2;
  return false;
}

std::unique_ptr<BaseShape> OblongShape::createInterpolated(const BaseShape& other, double x1, double x2,
                                                           double x) const {
  double width = 0.0, depth = 0.0;
  if (const auto* circle = dynamic_cast<const CircleShape*>(&other)) {
    // A circle is an oblong without straight sides, as wide as it is deep.
    width = depth = circle->getDiameter();
  } else {
    const auto& partner = partnerAs<OblongShape>(other);
    width = partner.width_;
    depth = partner.depth_;
  }
  auto shape = std::make_unique<OblongShape>();
  shape->setWidth(lerp(x1, x2, width_, width, x));
  shape->setDepth(lerp(x1, x2, depth_, depth, x));
  // canInterpolateWith() demands matching counts, so this shape's count serves for both.
  shape->setNumberOfPoints(numberOfPoints_);
  shape->interpolateFactors(*this, other, x1, x2, x);
  shape->compute();
  return shape;
}

// ---- Circle

CircleShape::CircleShape() {
  diameter_ = defaultValue("1.7 m", "5.5 ft");
  numberOfPoints_ = 16;
  invalidate();
  CircleShape::compute();
}

void CircleShape::persist(Persistence& persistence) {
  BaseShape::persist(persistence);
  persistence.transferReal("Diameter", diameter_);
  persistence.transferInt("NumberOfPoints", numberOfPoints_);
  if (persistence.isLoading()) {
    refuseCountOutside(persistence, "NumberOfPoints", numberOfPoints_, kMinPoints, kMaxOutlinePoints);
    invalidate();
    compute();
  }
}

void CircleShape::copyFrom(const BaseShape& other) {
  BaseShape::copyFrom(other);
  const auto& shape = static_cast<const CircleShape&>(other);
  diameter_ = shape.diameter_;
  numberOfPoints_ = shape.numberOfPoints_;
}

bool CircleShape::equals(const BaseShape& other) const {
  if (!BaseShape::equals(other)) return false;
  const auto& shape = static_cast<const CircleShape&>(other);
  return diameter_ == shape.diameter_ && numberOfPoints_ == shape.numberOfPoints_;
}

void CircleShape::setDiameter(double value) {
  diameter_ = value;
  invalidate();
}

void CircleShape::setNumberOfPoints(int value) {
  numberOfPoints_ = value;
  invalidate();
}

void CircleShape::compute() {
  invalidate();
  const double r = diameter_ / 2.0;
  SectionProperties p;
  p.Area = kPi * r * r;
  p.Ixx = p.Iyy = kPi * r * r * r * r / 4.0;
  // The polar moment is exact for a circle. An oblong as wide as it is deep gets the estimate,
  // 1.55 r^4 against 1.57 r^4 here.
  p.Torsion = kPi * r * r * r * r / 2.0;
  p.CG2left = p.CG2right = p.CG2top = p.CG2bottom = r;
  setSectionProperties(p);
  std::vector<double> xs;
  std::vector<double> ys;
  const int n = numberOfPoints_;
  if (n > 0 && n <= kMaxOutlinePoints) {
    // The loop includes n, so 16 segments give 17 points and the last falls on the first up to
    // rounding; the points run clockwise from the top.
    for (int i = 0; i <= n; ++i) {
      const double t = 2.0 * kPi * i / n;
      xs.push_back(r * std::sin(t));
      ys.push_back(r * std::cos(t));
    }
  }
  addOutline(std::move(xs), std::move(ys));
  setComputed();
}

bool CircleShape::canInterpolateWith(const BaseShape& other) const {
  if (const auto* circle = dynamic_cast<const CircleShape*>(&other))
    return circle->numberOfPoints_ == numberOfPoints_;
  // Mirrors the oblong's test, so the two shapes give the same answer about each other.
  if (const auto* oblong = dynamic_cast<const OblongShape*>(&other))
    return oblong->getNumberOfPoints() == numberOfPoints_ + 2;
  return false;
}

std::unique_ptr<BaseShape> CircleShape::createInterpolated(const BaseShape& other, double x1, double x2,
                                                           double x) const {
  if (dynamic_cast<const OblongShape*>(&other) != nullptr) return other.createInterpolated(*this, x2, x1, x);
  const auto& partner = partnerAs<CircleShape>(other);
  auto shape = std::make_unique<CircleShape>();
  shape->setDiameter(lerp(x1, x2, diameter_, partner.diameter_, x));
  shape->setNumberOfPoints(numberOfPoints_);
  shape->interpolateFactors(*this, other, x1, x2, x);
  shape->compute();
  return shape;
}
