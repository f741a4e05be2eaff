/*
 * Models a solid box girder as a full rectangle less the spaces under its overhangs and beside its
 * slanted webs. The ten dimensions are the only inputs; setters and a load change them, and
 * compute derives both the section properties and one closed outline measured from the centroid.
 * The properties are worked out from the lower-left corner of the bounding rectangle and have to
 * come first, because the outline needs the centroid they yield. Interpolation works on the
 * dimensions and then computes a new shape.
 */
#include "sections/BoxGSolidShape.h"

#include <vector>

#include "core/Math.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "sections/CompositeProperty3D.h"
#include "sections/ModelDefaults.h"
#include "sections/SideValues.h"

BoxGSolidShape::BoxGSolidShape() {
  width_ = defaultValue("12.0 m", "40.0 ft");
  depth_ = defaultValue("1500.0 mm", "5.0 ft");
  leftOverhangWidth_ = rightOverhangWidth_ = defaultValue("900.0 mm", "36.0 in");
  leftOverhangInsideThick_ = rightOverhangInsideThick_ = defaultValue("305.0 mm", "12.0 in");
  leftOverhangOutsideThick_ = rightOverhangOutsideThick_ = defaultValue("180.0 mm", "7.0 in");
  leftSlantDimension_ = rightSlantDimension_ = defaultValue("600.0 mm", "24.0 in");
  // The fields above are set directly, so this clears the state once before the first compute; a
  // new shape can be read straight away.
  invalidate();
  BoxGSolidShape::compute();
}

void BoxGSolidShape::persist(Persistence& persistence) {
  BaseShape::persist(persistence);
  // Shown on a save as well as on a load, before any of the shape's own keys are transferred.
  reportMessage(
      "The solid box girder shape is no longer supported.\r\n\r\nPlease remove all solid box girder "
      "shapes from your\r\nmodel, and save your new model.",
      true);
  persistence.transferReal("Width", width_);
  persistence.transferReal("Depth", depth_);
  persistence.transferReal("LeftOverhangWidth", leftOverhangWidth_);
  persistence.transferReal("LeftOverhangInsideThick", leftOverhangInsideThick_);
  persistence.transferReal("LeftOverhangOutsideThick", leftOverhangOutsideThick_);
  persistence.transferReal("LeftSlantDimension", leftSlantDimension_);
  persistence.transferReal("RightOverhangWidth", rightOverhangWidth_);
  persistence.transferReal("RightOverhangInsideThick", rightOverhangInsideThick_);
  persistence.transferReal("RightOverhangOutsideThick", rightOverhangOutsideThick_);
  persistence.transferReal("RightSlantDimension", rightSlantDimension_);
  if (persistence.isLoading()) {
    invalidate();
    compute();
  }
}

// The base call brings over the properties, outline and computed flag, so the copied dimensions
// match them without a new compute.
void BoxGSolidShape::copyFrom(const BaseShape& other) {
  BaseShape::copyFrom(other);
  const auto& shape = static_cast<const BoxGSolidShape&>(other);
  width_ = shape.width_;
  depth_ = shape.depth_;
  leftOverhangWidth_ = shape.leftOverhangWidth_;
  leftOverhangInsideThick_ = shape.leftOverhangInsideThick_;
  leftOverhangOutsideThick_ = shape.leftOverhangOutsideThick_;
  leftSlantDimension_ = shape.leftSlantDimension_;
  rightOverhangWidth_ = shape.rightOverhangWidth_;
  rightOverhangInsideThick_ = shape.rightOverhangInsideThick_;
  rightOverhangOutsideThick_ = shape.rightOverhangOutsideThick_;
  rightSlantDimension_ = shape.rightSlantDimension_;
}

bool BoxGSolidShape::equals(const BaseShape& other) const {
  if (!BaseShape::equals(other)) return false;
  const auto& s = static_cast<const BoxGSolidShape&>(other);
  return width_ == s.width_ && depth_ == s.depth_ && leftOverhangWidth_ == s.leftOverhangWidth_ &&
         leftOverhangInsideThick_ == s.leftOverhangInsideThick_ &&
         leftOverhangOutsideThick_ == s.leftOverhangOutsideThick_ &&
         leftSlantDimension_ == s.leftSlantDimension_ && rightOverhangWidth_ == s.rightOverhangWidth_ &&
         rightOverhangInsideThick_ == s.rightOverhangInsideThick_ &&
         rightOverhangOutsideThick_ == s.rightOverhangOutsideThick_ &&
         rightSlantDimension_ == s.rightSlantDimension_;
}

void BoxGSolidShape::setWidth(double value) {
  width_ = value;
  invalidate();
}

void BoxGSolidShape::setDepth(double value) {
  depth_ = value;
  invalidate();
}

// Sets the three values of one overhang with a single invalidate. Side 0 goes with the left values
// and 1 with the right, as createInterpolated passes them.
void BoxGSolidShape::setOverhang(int side, double width, double insideThick, double outsideThick) {
  setSideValue(side, leftOverhangWidth_, rightOverhangWidth_, width);
  setSideValue(side, leftOverhangInsideThick_, rightOverhangInsideThick_, insideThick);
  setSideValue(side, leftOverhangOutsideThick_, rightOverhangOutsideThick_, outsideThick);
  invalidate();
}

// The dimension getters are not guarded by the computed flag: they return inputs, which can be
// read between a setter and the next compute.
double BoxGSolidShape::getOverhangWidth(int side) const {
  return sideValue(side, leftOverhangWidth_, rightOverhangWidth_);
}

double BoxGSolidShape::getOverhangInsideThick(int side) const {
  return sideValue(side, leftOverhangInsideThick_, rightOverhangInsideThick_);
}

double BoxGSolidShape::getOverhangOutsideThick(int side) const {
  return sideValue(side, leftOverhangOutsideThick_, rightOverhangOutsideThick_);
}

void BoxGSolidShape::setSlantDimension(int side, double value) {
  setSideValue(side, leftSlantDimension_, rightSlantDimension_, value);
  invalidate();
}

double BoxGSolidShape::getSlantDimension(int side) const {
  return sideValue(side, leftSlantDimension_, rightSlantDimension_);
}

void BoxGSolidShape::compute() {
  invalidate();
  const double w = width_;
  const double d = depth_;
  const double lw = leftOverhangWidth_, li = leftOverhangInsideThick_, lo = leftOverhangOutsideThick_;
  const double rw = rightOverhangWidth_, ri = rightOverhangInsideThick_, ro = rightOverhangOutsideThick_;
  const double ls = leftSlantDimension_, rs = rightSlantDimension_;
  // The slanted web face ends at the underside of the overhang where there is one, and otherwise
  // runs up the full depth.
  const double leftWebHeight = lw > 0.0 ? d - li : d;
  const double rightWebHeight = rw > 0.0 ? d - ri : d;

  CompositeProperty3D composite;
  composite.clear();
  // Positions given to the composite are centroids measured from the lower-left corner of the w by
  // d rectangle, with y upward.
  composite.add(calcRectangleProperties(w, d, false), w / 2.0, d / 2.0);
  if (lw > 0.0) {
    // The wedge under a tapering overhang, its right angle at the lower outer corner. With d = 2,
    // lw = 1, li = 0.5 and lo = 0.3 it is 1 wide and 0.2 high, its top at 1.7 and its centroid at
    // about 1.567. Equal thicknesses leave no wedge.
    if (li > lo) {
      const SectionProperties t = calcRightTriangleProperties(kCornerBottomLeft, lw, li - lo);
      composite.subtract(t, t.CG2left, d - lo - t.CG2top);
    }
    // The rest of the space below the overhang, up to its thickest point: in the same example 1 by
    // 1.5, centred at (0.5, 0.75).
    composite.subtract(calcRectangleProperties(lw, d - li, false), lw / 2.0, (d - li) / 2.0);
  }
  if (rw > 0.0) {
    if (ri > ro) {
      // The mirror image of the left side, so horizontal distances are taken back from the right
      // edge at w.
      const SectionProperties t = calcRightTriangleProperties(kCornerBottomRight, rw, ri - ro);
      composite.subtract(t, w - t.CG2right, d - ro - t.CG2top);
    }
    composite.subtract(calcRectangleProperties(rw, d - ri, false), w - rw / 2.0, (d - ri) / 2.0);
  }
  // The web leans outward as it rises, so the space beside it is a triangle, widest at the bottom.
  // It starts at lw, where the overhang's space ends, so the two are not subtracted twice.
  if (ls > 0.0) {
    const SectionProperties t = calcRightTriangleProperties(kCornerBottomLeft, ls, leftWebHeight);
    composite.subtract(t, lw + t.CG2left, t.CG2bottom);
  }
  if (rs > 0.0) {
    const SectionProperties t = calcRightTriangleProperties(kCornerBottomRight, rs, rightWebHeight);
    composite.subtract(t, w - rw - t.CG2right, t.CG2bottom);
  }
  SectionProperties p = composite.compute();
  // The left and bottom distances are the centroid's coordinates from the lower-left corner. The
  // other two follow from the overall width and depth: a centroid at 6 in a width of 13 leaves 7
  // to the right.
  const double xc = p.CG2left;
  const double yc = p.CG2bottom;
  p.CG2left = xc;
  p.CG2right = w - xc;
  p.CG2bottom = yc;
  p.CG2top = d - yc;
  setSectionProperties(p);

  // From here the centroid is the origin, so the left and bottom edges are negative. The loop
  // starts at the top left and runs clockwise.
  const double xL = -p.CG2left, xR = p.CG2right, yT = p.CG2top, yB = -p.CG2bottom;
  std::vector<double> xs{xL, xR};
  std::vector<double> ys{yT, yT};
  auto point = [&](double x, double y) {
    xs.push_back(x);
    ys.push_back(y);
  };
  // Down the right side: overhang tip, web top, web foot. Without an overhang the web runs
  // straight from the top corner to its foot.
  if (rw > 0.0) {
    point(xR, yT - ro);
    point(xR - rw, yT - ri);
    point(xR - rw - rs, yB);
  } else {
    point(xR - rs, yB);
  }
  // Up the left side in the reverse order, from web foot to overhang tip.
  if (lw > 0.0) {
    point(xL + lw + ls, yB);
    point(xL + lw, yT - li);
    point(xL, yT - lo);
  } else {
    point(xL + ls, yB);
  }
  // Closes the loop. Two overhangs give 9 points, none gives 5.
  point(xL, yT);
  addOutline(std::move(xs), std::move(ys));
  setComputed();
}

// The class is enough, since every dimension is interpolated and none has to match.
bool BoxGSolidShape::canInterpolateWith(const BaseShape& other) const {
  return dynamic_cast<const BoxGSolidShape*>(&other) != nullptr;
}

std::unique_ptr<BaseShape> BoxGSolidShape::createInterpolated(const BaseShape& other, double x1, double x2,
                                                              double x) const {
  auto shape = std::make_unique<BoxGSolidShape>();
  // Both shapes must be computed even though only their dimensions are read below.
  if (!isComputed()) reportError("Box girder - this shape data is not computed", true);
  if (!other.isComputed()) reportError("Box girder - that shape data is not computed", true);
  const auto* partner = dynamic_cast<const BoxGSolidShape*>(&other);
  if (partner == nullptr) reportError("Shapes of these classes cannot be interpolated", true);
  auto lerp = [&](double a, double b) { return Math::interpolate(x1, x2, a, b, x); };
  // Dimensions are interpolated rather than properties because a second moment does not vary
  // linearly with depth: for a rectangle, halfway between depths 1 and 2 it is 3.375 times the
  // first, while the mean of the two would be 4.5 times.
  shape->setWidth(lerp(width_, partner->width_));
  shape->setDepth(lerp(depth_, partner->depth_));
  shape->setOverhang(0, lerp(leftOverhangWidth_, partner->leftOverhangWidth_),
                     lerp(leftOverhangInsideThick_, partner->leftOverhangInsideThick_),
                     lerp(leftOverhangOutsideThick_, partner->leftOverhangOutsideThick_));
  shape->setSlantDimension(0, lerp(leftSlantDimension_, partner->leftSlantDimension_));
  shape->setOverhang(1, lerp(rightOverhangWidth_, partner->rightOverhangWidth_),
                     lerp(rightOverhangInsideThick_, partner->rightOverhangInsideThick_),
                     lerp(rightOverhangOutsideThick_, partner->rightOverhangOutsideThick_));
  shape->setSlantDimension(1, lerp(rightSlantDimension_, partner->rightSlantDimension_));
  shape->interpolateFactors(*this, other, x1, x2, x);
  // The setters above each left the new shape invalid, so one compute at the end makes it readable
  // for the caller.
  shape->compute();
  return shape;
}
