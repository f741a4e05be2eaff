/*
 * Places a point of a span in space. Elevations are worked out here: the vertical alignment gives
 * the top, and the section properties at that distance lower it to the centroid or the bottom.
 * Points and alignment directions are asked of the open bridge model, with fixed answers when no
 * model is open. The section at a distance comes from findBracket, which picks the two stations
 * around it, and from interpolation between their shapes.
 */
#include "model/SpanGeometry.h"

#include <memory>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "model/AlignmentVert.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "sections/BaseShape.h"
#include "sections/ModelRevision.h"
#include "sections/SectionProperties.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

// With entries 0, 10, 10, 20 and x 10 there is no strict bracket, so the first equal entry, index
// 1, gives (0, 1) for '-'. For '+' the pair moves to (1, 2) and, those two entries being equal, on
// to (2, 3).
void findBracket(const std::vector<double>& values, double x, int& lower, int& upper, char side) {
  lower = -1;
  upper = -1;
  const int n = static_cast<int>(values.size());
  for (int i = 1; i < n; ++i) {
    const double a = values[static_cast<std::size_t>(i - 1)];
    const double b = values[static_cast<std::size_t>(i)];
    if ((a < x && x < b) || (b < x && x < a)) {
      lower = i - 1;
      upper = i;
      return;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (values[static_cast<std::size_t>(i)] != x) continue;
    if (i == 0) {
      lower = 0;
      upper = 1;
    } else {
      lower = i - 1;
      upper = i;
    }
    // When the pair already ends at the last entry there is nothing past it, so '+' gets the same
    // pair as '-'.
    if (upper >= n - 1 || side == '-') return;
    if (side == '+') {
      if (i > 0) {
        ++lower;
        ++upper;
      }
      while (upper < n - 1 &&
             values[static_cast<std::size_t>(lower)] == values[static_cast<std::size_t>(upper)]) {
        ++lower;
        ++upper;
      }
      return;
    }
  }
}

namespace {

const BridgeModel* model() {
  return documentContext().bridgeModel();
}

// The alignment is asked by bridge distance, so the span distance is converted first. Without an
// open model the answer is 0.0.
double topElevation(const Span& span, double distance) {
  const BridgeModel* open = model();
  if (!open) return 0.0;
  double elevation = 0.0;
  open->getModelInput()->getAlignmentVert()->getElevation(span.getBridgeDistance(distance), elevation);
  return elevation;
}

SectionProperties propertiesAt(const Span& span, double x) {
  const std::vector<BaseShape*> shapes = span.getSectionShapes();
  std::vector<double> distances = span.getSectionDistances();
  if (shapes.size() < 2 || distances.size() != shapes.size())
    reportError(span.getName() + " has no sections at " +
                unitConverter.formatValue(x, unit_key::kMajorLength, true, -1) +
                ": a span needs two sections before its centroid or bottom can be found");
  // The ends of this copy are overridden so that the sections cover the span from 0 to its length,
  // whatever end distances were stored.
  distances.front() = 0.0;
  distances.back() = span.getLength();
  if (x == 0.0) return shapes.front()->getSectionProperties(false);
  if (x == span.getLength()) return shapes.back()->getSectionProperties(false);
  int lower = -1;
  int upper = -1;
  findBracket(distances, x, lower, upper, '-');
  if (lower < 0) return shapes.front()->getSectionProperties(false);
  // At a section step the pair behind it is tried first; if those two shapes cannot be blended,
  // the pair past the step is used. Strictly between two stations both sides give the same pair.
  if (!shapes[static_cast<std::size_t>(lower)]->canInterpolateWith(
          *shapes[static_cast<std::size_t>(upper)])) {
    findBracket(distances, x, lower, upper, '+');
    if (lower < 0) return shapes.front()->getSectionProperties(false);
  }
  const BaseShape& a = *shapes[static_cast<std::size_t>(lower)];
  const BaseShape& b = *shapes[static_cast<std::size_t>(upper)];
  // Declared before the interpolated shape, so the guard is destroyed after it and covers its
  // whole life.
  const ModelRevisionFreeze workingShape;
  const std::unique_ptr<BaseShape> at = a.createInterpolated(b, distances[static_cast<std::size_t>(lower)],
                                                             distances[static_cast<std::size_t>(upper)], x);
  return at->getSectionProperties(false);
}

}  // namespace

// The top is returned before any section is looked up, so it also works for a span that has none.
// With the top at 100, CG2top 2 and CG2bottom 3, "cg" gives 98 and "bot" 95.
double spanElevation(const Span& span, double distance, const std::string& location) {
  const double top = topElevation(span, distance);
  if (location != "cg" && location != "bot") return top;
  const SectionProperties properties = propertiesAt(span, distance);
  if (location == "cg") return top - properties.CG2top;
  return top - (properties.CG2top + properties.CG2bottom);
}

double spanElevationAtEnd(const Span& span, int end, const std::string& location) {
  if (end == 0) return spanElevation(span, 0.0, location);
  if (end == 1) return spanElevation(span, span.getLength(), location);
  return 0.0;
}

Point3D spanPoint(const Span& span, double distance, const std::string& location) {
  const BridgeModel* open = model();
  return open ? open->getSpanPoint(&span, distance, location) : Point3D();
}

// "V" needs no model. Without an open model "T" and "N" fall back to north, which is negative Z
// here.
Point3D spanDirection(const Span& span, const std::string& kind, double distance) {
  if (kind == "V") return Point3D(0.0, 1.0, 0.0);
  const BridgeModel* open = model();
  if (!open || (kind != "T" && kind != "N")) return Point3D(0.0, 0.0, -1.0);
  const double d = open->getSpanBeginDistance(&span) + distance;
  return azimuthVector(kind == "T" ? open->getTangentBearing(d) : open->getNormalBearing(d));
}
