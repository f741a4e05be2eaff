/*
 * Keeps a section whose area, moments, torsion and centroid distances are entered directly, and
 * turns them into a figure to draw. The eight values sit in the base class's property record,
 * which invalidate leaves alone, so they are input and result at once. Setters and a load change
 * the inputs and drop the outline; compute then rebuilds it and makes the shape readable again.
 * Interpolation fills a new shape through the same setters and ends with the same compute.
 */
#include "sections/ArbitraryShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Math.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "sections/LoadedCount.h"
#include "sections/SolidShapes.h"

ArbitraryShape::ArbitraryShape() {
  SectionProperties p;
  // Both moments must be nonzero because compute divides each by the other. With 10.0 for both,
  // the figure is a square of side 14400^(1/8), about 3.31.
  p.Area = p.Ixx = p.Iyy = p.Torsion = 10.0;
  BaseShape::setSectionProperties(p);
  invalidate();
  ArbitraryShape::compute();
}

void ArbitraryShape::persist(Persistence& persistence) {
  BaseShape::persist(persistence);
  // The keys are transferred through a local copy, so loaded values reach the shape only by
  // setSectionProperties below. The stored record is unfactored and can be read without a computed
  // state.
  SectionProperties p = storedProperties();
  persistence.transferReal("Area", p.Area);
  persistence.transferReal("Ixx", p.Ixx);
  persistence.transferReal("Iyy", p.Iyy);
  persistence.transferReal("Torsion", p.Torsion);
  persistence.transferReal("CG2left", p.CG2left);
  persistence.transferReal("CG2right", p.CG2right);
  persistence.transferReal("CG2top", p.CG2top);
  persistence.transferReal("CG2bottom", p.CG2bottom);
  persistence.transferBool("DisplayShape", displayShape_);
  persistence.transferInt("NumberOfWiggles", numberOfWiggles_);
  // Taken before WiggleSize is transferred, while lastLine still refers to the count.
  const int wigglesLine = persistence.isLoading() ? persistence.lastLine() : 0;
  persistence.transferReal("WiggleSize", wiggleSize_);
  if (persistence.isLoading()) {
    // The figure draws 4n + 1 points for n wiggles per edge; fewer than none are none.
    refuseCountOutside(persistence, "NumberOfWiggles", std::max(numberOfWiggles_, 0), 0,
                       kMaxOutlinePoints / 4, wigglesLine);
    BaseShape::setSectionProperties(p);
    invalidate();
    compute();
  }
}

void ArbitraryShape::copyFrom(const BaseShape& other) {
  BaseShape::copyFrom(other);
  const auto& shape = static_cast<const ArbitraryShape&>(other);
  displayShape_ = shape.displayShape_;
  numberOfWiggles_ = shape.numberOfWiggles_;
  wiggleSize_ = shape.wiggleSize_;
}

bool ArbitraryShape::equals(const BaseShape& other) const {
  if (!BaseShape::equals(other)) return false;
  const auto& shape = static_cast<const ArbitraryShape&>(other);
  const SectionProperties& a = storedProperties();
  const SectionProperties& b = shape.storedProperties();
  return displayShape_ == shape.displayShape_ && numberOfWiggles_ == shape.numberOfWiggles_ &&
         wiggleSize_ == shape.wiggleSize_ && a.Area == b.Area && a.Ixx == b.Ixx && a.Iyy == b.Iyy &&
         a.Torsion == b.Torsion && a.CG2left == b.CG2left && a.CG2right == b.CG2right &&
         a.CG2top == b.CG2top && a.CG2bottom == b.CG2bottom;
}

// Opens the protected base setter to callers and adds the invalidate, so an old outline is not
// read beside new values.
void ArbitraryShape::setSectionProperties(const SectionProperties& properties) {
  BaseShape::setSectionProperties(properties);
  invalidate();
}

void ArbitraryShape::setDisplayShape(bool display) {
  displayShape_ = display;
  invalidate();
}

void ArbitraryShape::setNumberOfWiggles(int count) {
  numberOfWiggles_ = count;
  invalidate();
}

void ArbitraryShape::setWiggleSize(double size) {
  wiggleSize_ = size;
  invalidate();
}

void ArbitraryShape::compute() {
  invalidate();
  if (!displayShape_) {
    // One loop of two coincident points, so getNumOutlines still answers 1 and index 0 stays
    // valid.
    addOutline({0.0, 0.0}, {0.0, 0.0});
    setComputed();
    return;
  }
  const SectionProperties& p = storedProperties();
  // A rectangle b by h has Ixx = b h^3 / 12 and Iyy = h b^3 / 12; solving the pair for b gives b^8
  // = 144 Iyy^3 / Ixx, and h mirrors it. The area is not matched, and the figure is centred on the
  // origin whatever the centroid distances are.
  const double b = std::pow(144.0 * p.Iyy * p.Iyy * p.Iyy / p.Ixx, 0.125);
  const double h = std::pow(144.0 * p.Ixx * p.Ixx * p.Ixx / p.Iyy, 0.125);
  const double amplitude = std::min(b, h) * wiggleSize_;
  // Counts above one are rounded down to even, so 5 draws as 4. Each edge starts unpushed at its
  // corner and alternates, so an even count ends on a pushed point; an odd one would leave a flat
  // stretch before the next corner. One or less leaves the plain rectangle.
  const int n = numberOfWiggles_ <= 1 ? 1 : 2 * (std::min(numberOfWiggles_, kMaxOutlinePoints / 4) / 2);

  std::vector<double> xs;
  std::vector<double> ys;
  double x = -b / 2.0;
  double y = -h / 2.0;
  // Edges in drawing order: direction along the edge, outward normal, length.
  const struct {
    double dx, dy, nx, ny, length;
  } edges[4] = {{1, 0, 0, -1, b}, {0, 1, 1, 0, h}, {-1, 0, 0, 1, b}, {0, -1, -1, 0, h}};
  for (const auto& edge : edges) {
    bool outward = false;
    for (int i = 0; i < n; ++i) {
      const double t = i * edge.length / n;
      const double push = outward ? amplitude : 0.0;
      xs.push_back(x + edge.dx * t + edge.nx * push);
      ys.push_back(y + edge.dy * t + edge.ny * push);
      outward = !outward;
    }
    x += edge.dx * edge.length;
    y += edge.dy * edge.length;
  }
  // The first corner again, to close the loop: 4 wiggles give 17 points.
  xs.push_back(-b / 2.0);
  ys.push_back(-h / 2.0);
  addOutline(std::move(xs), std::move(ys));
  setComputed();
}

// The flag and the count must agree because createInterpolated takes both from this shape alone;
// the wiggle size may differ, as it is interpolated.
bool ArbitraryShape::canInterpolateWith(const BaseShape& other) const {
  const auto* shape = dynamic_cast<const ArbitraryShape*>(&other);
  return shape != nullptr && shape->displayShape_ == displayShape_ &&
         shape->numberOfWiggles_ == numberOfWiggles_;
}

std::unique_ptr<BaseShape> ArbitraryShape::createInterpolated(const BaseShape& other, double x1, double x2,
                                                              double x) const {
  const auto* partner = dynamic_cast<const ArbitraryShape*>(&other);
  if (partner == nullptr) reportError("Shapes of these classes cannot be interpolated", true);
  // Gross values, because the factors are interpolated separately below and would otherwise count
  // twice. Both shapes must be computed already.
  const SectionProperties a = getSectionProperties(false);
  const SectionProperties b = partner->getSectionProperties(false);
  SectionProperties p;
  p.Area = Math::interpolate(x1, x2, a.Area, b.Area, x);
  p.Ixx = Math::interpolate(x1, x2, a.Ixx, b.Ixx, x);
  p.Iyy = Math::interpolate(x1, x2, a.Iyy, b.Iyy, x);
  p.Torsion = Math::interpolate(x1, x2, a.Torsion, b.Torsion, x);
  p.CG2left = Math::interpolate(x1, x2, a.CG2left, b.CG2left, x);
  p.CG2right = Math::interpolate(x1, x2, a.CG2right, b.CG2right, x);
  p.CG2top = Math::interpolate(x1, x2, a.CG2top, b.CG2top, x);
  p.CG2bottom = Math::interpolate(x1, x2, a.CG2bottom, b.CG2bottom, x);
  auto shape = std::make_unique<ArbitraryShape>();
  shape->setSectionProperties(p);
  shape->setWiggleSize(Math::interpolate(x1, x2, wiggleSize_, partner->wiggleSize_, x));
  shape->setDisplayShape(displayShape_);
  shape->setNumberOfWiggles(numberOfWiggles_);
  shape->interpolateFactors(*this, other, x1, x2, x);
  shape->compute();
  return shape;
}
