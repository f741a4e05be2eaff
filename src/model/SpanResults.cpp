// The span's result points and the lines the model view draws for it.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/SpanGeometry.h"
#include "model/Substructure.h"
#include "model/TransportLine.h"
#include "sections/BaseShape.h"
#include "sections/ModelRevision.h"
#include "units/UnitConverter.h"

namespace {

// Pulls the two outer result stations inward: a span of 100 without rigid ends gets stations at
// 0.00001 and 99.99999 instead of exactly 0 and 100.
constexpr double kEndOffset = 1.0e-5;
// How far each side of a section step is moved from the step for drawing.
constexpr double kDisplayTolerance = 1.0e-6;

// Distances and sides are parallel lists, so both are inserted at the same index. Side 0 marks an
// ordinary station that is not at a hinge.
void insertAt(std::vector<double>& d, std::vector<int>& sides, std::size_t k, double v) {
  d.insert(d.begin() + static_cast<std::ptrdiff_t>(k), v);
  sides.insert(sides.begin() + static_cast<std::ptrdiff_t>(k), 0);
}

// Inserts v strictly between two neighbours, in the first such interval; a value equal to a point
// or outside is dropped.
void insertStrict(std::vector<double>& d, std::vector<int>& sides, double v) {
  // A hinge is held as two equal entries, and no value lies strictly between them, so a hinge pair
  // is never split.
  for (std::size_t k = 1; k < d.size(); ++k) {
    if (d[k - 1] < v && v < d[k]) return insertAt(d, sides, k, v);
  }
}

// The same for stations in ascending order, which have only one such interval: thousands of even
// points are placed without a scan each.
void insertStrictSorted(std::vector<double>& d, std::vector<int>& sides, double v) {
  // upper_bound finds the first station above v, so the one before it is at most v. If that one
  // equals v the station already exists and v is dropped.
  const auto above = std::upper_bound(d.begin(), d.end(), v);
  if (above == d.begin() || above == d.end() || !(*(above - 1) < v)) return;
  insertAt(d, sides, static_cast<std::size_t>(above - d.begin()), v);
}

}  // namespace

// Order matters: the two ends come first, then the hinges, the user's distances and the even
// points, and a later value that falls on an existing station is dropped. For a length of 100, a
// hinge at 50 and 4 even parts, the points 25 and 75 are added while 50 is dropped, because the
// hinge already holds it.
void Span::computeResultStations(std::vector<double>& d, std::vector<int>& sides) const {
  // A negative rigid dimension counts as zero here.
  const double begin = (rigidDimensionBegin_ > 0.0 ? rigidDimensionBegin_ : 0.0) + kEndOffset;
  const double end = (rigidDimensionEnd_ > 0.0 ? length_ - rigidDimensionEnd_ : length_) - kEndOffset;
  d = {begin, end};
  sides = {0, 0};
  for (double h : getHingeDistances()) {
    if (!(d.front() < h && h < d.back())) continue;
    // Kept as an index because the insertion invalidates iterators, and the same position is
    // needed for both lists.
    const auto last = static_cast<std::ptrdiff_t>(d.size() - 1);
    // Each hinge gives two stations at the same distance, sides 1 and 2, placed just before the
    // end station. Hinges therefore stay in the order they are listed.
    d.insert(d.begin() + last, {h, h});
    sides.insert(sides.begin() + last, {1, 2});
  }
  for (double v : userResultDistances_) insertStrict(d, sides, v);
  if (evenResults_ > 0) {
    const double step = length_ / evenResults_;
    // Hinges listed out of order leave the stations unsorted; those keep the first-interval rule.
    const bool sorted = std::is_sorted(d.begin(), d.end());
    for (int i = 1; i < evenResults_; ++i) {
      const double x = i * step;
      // Even points on or within the rigid ends are skipped. The insertion still checks against
      // the outer stations, which lie slightly further in.
      if (!(rigidDimensionBegin_ < x && x < length_ - rigidDimensionEnd_)) continue;
      if (sorted)
        insertStrictSorted(d, sides, x);
      else
        insertStrict(d, sides, x);
    }
  }
}

void Span::computeBridgePoints(BridgeModel& model) {
  std::vector<double> distances;
  std::vector<int> sides;
  computeResultStations(distances, sides);
  std::vector<BridgePoint*> points;
  // Room is reserved so that push_back cannot reallocate, and so cannot throw, between releasing a
  // point and storing it.
  points.reserve(distances.size());
  for (std::size_t i = 0; i < distances.size(); ++i) {
    auto point = std::make_unique<BridgePoint>();
    point->setMember(this);
    point->setDistance(distances[i]);
    point->setSide(sides[i]);
    points.push_back(point.release());
  }
  // The same pointers are registered under both 1 and 0, so a change to a point shows in both
  // lists. The span keeps none of them itself; getBridgePoints asks the model for the list under
  // 0.
  model.registerBridgePoints(points, this, 1);
  model.registerBridgePoints(points, this, 0);
}

std::vector<BridgePoint*> Span::getBridgePoints() const {
  const BridgeModel* model = documentContext().bridgeModel();
  return model ? model->getBridgePoints(this, 0) : std::vector<BridgePoint*>();
}

namespace {

// One point of the drawing along a span with the section there.
struct DisplayPoint {
  double x;
  // Null when the span has no usable sections. Otherwise it is the span's own shape or one held in
  // SpanDisplay::owned_, so it must not be used after the display is gone.
  const BaseShape* shape;
  char flag;  // 'F' first, 'L' last, 'M' inside, '-' / '+' the two sides of a section step
};

// Builds the drawing points of a span in its constructor: the section stations, then the faces of
// the rigid ends, then points that break up long stretches, and last the separation of section
// steps. Shapes made on the way are owned by the display.
class SpanDisplay {
 public:
  explicit SpanDisplay(const Span& span) {
    const double length = span.getLength();
    const std::vector<BaseShape*> shapes = span.getSectionShapes();
    std::vector<double> distances = span.getSectionDistances();
    if (shapes.size() >= 2 && distances.size() == shapes.size()) {
      distances.front() = 0.0;
      distances.back() = length;
      for (std::size_t i = 0; i < shapes.size(); ++i)
        points_.push_back({distances[i], workingCopy(*shapes[i]), 'M'});
    } else {
      points_.push_back({0.0, nullptr, 'M'});
      points_.push_back({length, nullptr, 'M'});
    }
    points_.front().flag = 'F';
    points_.back().flag = 'L';

    const double rigidBegin = span.getRigidDimension(0);
    const double rigidEnd = span.getRigidDimension(1);
    if (rigidBegin > 0.0) insertBetween(rigidBegin);
    if (rigidEnd > 0.0) insertBetween(length - rigidEnd);

    // No stretch may be longer than a tenth of the span. Going from the back keeps the indices
    // still to be visited valid while points are inserted. A span of zero length skips the loop,
    // which also avoids a division by zero.
    const double longest = length / 10.0;
    for (std::size_t k = points_.size() - 1; k >= 1 && longest > 0.0; --k) {
      const double a = points_[k - 1].x;
      const double b = points_[k].x;
      if (!(b > a) || !(b - a > longest)) continue;
      // Rounds the number of parts up. With a limit of 10 a stretch of 25 gives 2, but 25 exceeds
      // 20, so it becomes 3 parts of about 8.33.
      int n = static_cast<int>((b - a) / longest);
      if (!(b - a <= longest * n)) ++n;
      const double step = (b - a) / n;
      // Runs from b towards a, inserting at the same index k each time, which leaves the points
      // ascending. After the first pass, index k holds the point just inserted, so each shape is
      // blended between a and that point.
      for (int i = 1; i < n; ++i) insertAt(k, b - i * step, k - 1, k);
    }

    // Two points at one distance are a section step. They are moved apart, 10 and 10 becoming
    // 9.999999 and 10.000001, and flagged as its two sides. Doing this last means no point can be
    // inserted into that tiny gap.
    for (std::size_t k = 1; k < points_.size(); ++k) {
      if (points_[k].x != points_[k - 1].x) continue;
      points_[k - 1].x -= kDisplayTolerance;
      points_[k].x += kDisplayTolerance;
      points_[k - 1].flag = '-';
      points_[k].flag = '+';
    }
  }

  const std::vector<DisplayPoint>& points() const { return points_; }

 private:
  // Copies a shape by interpolating it with itself at its begin. If that is not possible the
  // span's own shape is used directly.
  const BaseShape* workingCopy(const BaseShape& shape) {
    std::unique_ptr<BaseShape> copy;
    const ModelRevisionFreeze workingShape;
    if (shape.canInterpolateWith(shape)) copy = shape.createInterpolated(shape, 0.0, 1.0, 0.0);
    if (!copy) return &shape;
    owned_.push_back(std::move(copy));
    return owned_.back().get();
  }

  // The shape at x between the shapes of points a and b.
  const BaseShape* interpolated(std::size_t a, std::size_t b, double x) {
    const DisplayPoint& pa = points_[a];
    const DisplayPoint& pb = points_[b];
    // Without two shapes that can be blended, the shape of point a is carried on unchanged. Equal
    // distances are also caught here, as they leave no length to interpolate over.
    if (!pa.shape || !pb.shape) return pa.shape;
    if (pa.x == pb.x || !pa.shape->canInterpolateWith(*pb.shape)) return pa.shape;
    const ModelRevisionFreeze workingShape;
    std::unique_ptr<BaseShape> at = pa.shape->createInterpolated(*pb.shape, pa.x, pb.x, x);
    if (!at) return pa.shape;
    owned_.push_back(std::move(at));
    return owned_.back().get();
  }

  // Inserts x before index k, its shape interpolated between points a and b.
  void insertAt(std::size_t k, double x, std::size_t a, std::size_t b) {
    // Found before the insertion, which shifts the points and would make the indices a and b name
    // others.
    const BaseShape* shape = interpolated(a, b, x);
    points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(k), DisplayPoint{x, shape, 'M'});
  }

  // A value on an existing point or outside the span is dropped, so a rigid end reaching past the
  // span adds nothing.
  void insertBetween(double v) {
    for (std::size_t k = 1; k < points_.size(); ++k) {
      if (points_[k - 1].x < v && v < points_[k].x) {
        insertAt(k, v, k - 1, k);
        return;
      }
    }
  }

  std::vector<DisplayPoint> points_;
  // Held by pointer, so the shapes stay in place when this list grows and the pointers in points_
  // remain valid.
  std::vector<std::unique_ptr<BaseShape>> owned_;
};

// The normal less the real support line, in radians: a normal of 180 degrees and a line at 200
// give -20 degrees. Subtracting it from the normal leads back to the line. No substructure counts
// as no skew.
double skewAt(const Substructure* sub) {
  if (!sub) return 0.0;
  return unitConverter.fromInternalSymbol(sub->getNormalAzimuth() - sub->getDirection(1.0), "rad");
}

// Turns one outline into model points. The stretch widens the offsets across the girder and leaves
// the heights alone: an offset of 2 with a stretch of 1.5 lies 3 from the centre. If the two lists
// differ in length, the surplus entries are ignored.
std::vector<Point3D> loopVertices(const BaseShape& shape, int loop, const Point3D& centre,
                                  const Point3D& across, double stretch) {
  const std::vector<double> xs = shape.getOutlineX(loop, 0.0);
  const std::vector<double> ys = shape.getOutlineY(loop, 0.0);
  std::vector<Point3D> vertices;
  for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
    const double w = xs[i] * stretch;
    vertices.emplace_back(centre.getX() + w * across.getX(), centre.getY() + ys[i],
                          centre.getZ() + w * across.getZ());
  }
  return vertices;
}

}  // namespace

// The label is set for every line type. Type 0 adds the span's axis as a chain of segments, type 1
// the outer outline along the span, and type 2 the further outlines too; other types add no lines.
void Span::fillTransportLine(TransportLine& request) {
  const bool sections = sectionShapes_.size() >= 2 && sectionDistances_.size() == sectionShapes_.size();
  // A span without sections yet is drawn along the top of the girder.
  const std::string location = sections ? "cg" : "top";
  request.setLabel(getName(), spanPoint(*this, length_ / 2.0, location));
  const int type = request.getLineType();
  if (type != 0 && type != 1 && type != 2) return;

  const SpanDisplay display(*this);
  const std::vector<DisplayPoint>& points = display.points();
  if (type == 0) {
    Point3D previous = spanPoint(*this, 0.0, location);
    for (std::size_t k = 1; k < points.size(); ++k) {
      const Point3D next = spanPoint(*this, points[k].x, location);
      request.addSegment(previous, next);
      previous = next;
    }
    return;
  }
  // Types 1 and 2 draw sections, so a span without them gets just its label.
  if (!sections) return;

  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model ? model->getConnectivity() : nullptr;
  const double beginSkew = links ? skewAt(links->getSubBackOfSpan(this)) : 0.0;
  const double endSkew = links ? skewAt(links->getSubAhedOfSpan(this)) : 0.0;
  const bool first = !links || links->getFirstSpan() == this;
  const bool last = !links || links->getLastSpan() == this;
  const Span* back = links ? links->getSpanBackOfSpan(this) : nullptr;
  const Span* ahead = links ? links->getSpanAhedOfSpan(this) : nullptr;
  // Shapes are compared by pointer, not by content. Where the neighbouring span ends with the same
  // shape object, the section at the joint is not drawn again.
  const bool newShapeBehind = first || (back && !back->sectionShapes_.empty() &&
                                        back->sectionShapes_.back() != sectionShapes_.front());
  const bool newShapeAhead = last || (ahead && !ahead->sectionShapes_.empty() &&
                                      ahead->sectionShapes_.front() != sectionShapes_.back());

  std::vector<std::vector<Point3D>> previousLoops;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const DisplayPoint& p = points[k];
    if (!p.shape) continue;
    const Point3D centre = spanPoint(*this, p.x, "cg");
    // The skew changes evenly from one support to the other: 0 at the begin and 20 degrees at the
    // end give 5 degrees at a quarter of the length.
    const double skew = (length_ != 0.0 ? p.x / length_ : 0.0) * (endSkew - beginSkew) + beginSkew;
    const double bearing =
        model ? model->getNormalBearing(getBridgeDistance(p.x)) - unitConverter.toInternalSymbol(skew, "rad")
              : 0.0;
    const Point3D across = azimuthVector(bearing);
    // A skewed cut through the girder is wider than a square one by 1 / cos: at 60 degrees of skew
    // an outline is drawn twice as wide.
    const double stretch = 1.0 / std::cos(std::fabs(skew));

    const bool drawSection = (p.flag == 'F' && newShapeBehind) || (p.flag == 'L' && newShapeAhead) ||
                             p.flag == '-' || p.flag == '+';
    // The outermost ends of the bridge show all their outlines even for type 1; elsewhere type 1
    // keeps to the first.
    const bool allLoops = (p.flag == 'F' && first) || (p.flag == 'L' && last) || (type == 2 && drawSection);
    const int loopCount = p.shape->getNumOutlines();
    std::vector<std::vector<Point3D>> loops;
    for (int i = 0; i < loopCount; ++i) {
      if (i > 0 && type != 2 && !allLoops) break;
      loops.push_back(loopVertices(*p.shape, i, centre, across, stretch));
    }
    if (drawSection) {
      const std::size_t drawn = allLoops ? loops.size() : std::min<std::size_t>(1, loops.size());
      // Joins consecutive vertices and adds no closing segment, so the figure closes when the
      // outline repeats its first vertex.
      for (std::size_t i = 0; i < drawn; ++i)
        for (std::size_t v = 1; v < loops[i].size(); ++v) request.addSegment(loops[i][v - 1], loops[i][v]);
    }
    // The first point has nothing behind it, and '+' is not joined to '-', since the outlines on
    // the two sides of a step may differ. Vertices are paired by index, and those without a
    // partner are left unjoined.
    if (p.flag != 'F' && p.flag != '+') {
      const std::size_t joined = type == 2 ? loops.size() : std::min<std::size_t>(1, loops.size());
      for (std::size_t i = 0; i < joined && i < previousLoops.size(); ++i)
        for (std::size_t v = 0; v < loops[i].size() && v < previousLoops[i].size(); ++v)
          request.addSegment(previousLoops[i][v], loops[i][v]);
    }
    // Stored for '+' points as well, so the next point joins to the far side of the step.
    previousLoops = std::move(loops);
  }
}
