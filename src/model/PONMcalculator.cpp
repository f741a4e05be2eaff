/*
 * Finds where each part of the bridge between expansion hinges is held in place lengthwise.
 * compute walks the spans of a part and collects its supports: rigid ones that are not bents are
 * recorded where they stand, while bents and springs add a stiffness at their distance from the
 * part's beginning. Without a rigid support, the stiffness centroid is turned back into a span and
 * a distance. A part with neither records nothing, so results do not match parts by index.
 */
#include "model/PONMcalculator.h"

#include <cmath>

#include "core/DocumentContext.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Column.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/KeffCalculator.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "model/Stiffness.h"
#include "model/Substructure.h"

namespace {

// Used both for hinges, where it ends a part, and for bents, where it means no stiffness.
bool isExpansion(int connectionType) {
  return connectionType == ConnectionHorz::ROLLER || connectionType == ConnectionHorz::SLIDER;
}

// Applied only to supports that are not bents; a FIX or PIN bent can still sway and counts through
// its columns.
bool isRigid(int connectionType) {
  return connectionType == ConnectionHorz::FIX || connectionType == ConnectionHorz::PIN;
}

// A connection without a spring object counts as zero stiffness.
double springOf(const ConnectionHorz& connection) {
  const Stiffness* spring = connection.getTangentSpring();
  return spring ? spring->getTerm("KF1F1") : 0.0;
}

// A boundary of a part: a span and a distance in it.
struct Place {
  Span* span = nullptr;
  double distance = 0.0;
};

}  // namespace

double PONMcalculator::getColumnStiffness(const Column& column) {
  return KeffCalculator::columnFlexuralStiffness(column);
}

// Lateral stiffness c * EI / h^3, with c chosen from the end conditions. EI = 6000 and height 10
// give 72 when both ends are fixed (c = 12) and 18 when a fixed top stands on a pinned base (c =
// 3).
double PONMcalculator::getColumnLateralStiffness(const Column& column, int bentConnectionType) {
  const int base = column.getConnectionBottom().getConnectionType();
  double c = 0.0;
  if (bentConnectionType == ConnectionHorz::PIN) {
    c = (base == ConnectionVert::PIN || base == ConnectionVert::PIN_WALL) ? 0.0 : 3.0;
  } else {
    // FIX, and the spring of a SPRING bent put in series with FIX-connected columns.
    c = (base == ConnectionVert::PIN || base == ConnectionVert::PIN_WALL || base == ConnectionVert::ROLLER)
            ? 3.0
            : 12.0;
  }
  // A column pinned at both ends resists nothing; returning here also skips the checks on its
  // sections and materials.
  if (c == 0.0) return 0.0;
  const double height = column.getHeight();
  return c * getColumnStiffness(column) / std::pow(height, 3);
}

double PONMcalculator::getBentStiffness(const Bent& bent) {
  const ConnectionHorz connection = bent.getConnectionBack();
  const int type = connection.getConnectionType();
  if (isExpansion(type) || type == ConnectionHorz::FREE) return 0.0;
  double columns = 0.0;
  for (const Column* column : bent.getColumns())
    if (column) columns += getColumnLateralStiffness(*column, type);
  if (type != ConnectionHorz::SPRING) return columns;
  const double spring = springOf(connection);
  // Without this test a zero on either side would be divided by below; a missing link in the
  // series means no resistance at all.
  if (!(columns > 0.0) || !(spring > 0.0)) return 0.0;
  // Column and spring stiffness act in series, so the result is below either one: 30 and 60 give
  // 20.
  return 1.0 / (1.0 / columns + 1.0 / spring);
}

void PONMcalculator::compute() {
  spans_.clear();
  distances_.clear();
  const BridgeModel* model = documentContext().bridgeModel();
  if (!links_ && !model) return;
  const BridgeConnectivity& links = links_ ? *links_ : *model->getConnectivity();

  const std::vector<Span*> order = links.spansInOrder();
  if (order.empty()) return;

  // The boundaries of the parts: the bridge begin, each expansion hinge, the bridge end.
  std::vector<Place> bounds{{order.front(), 0.0}};
  // Only expansion hinges split the bridge. The part loop pairs neighbouring bounds, so the hinge
  // distances within a span need to ascend. One such hinge gives three bounds and two parts.
  for (Span* span : order) {
    const std::vector<double> hinges = span->getHingeDistances();
    for (std::size_t h = 0; h < hinges.size(); ++h) {
      // getHinge counts from 1 while the distances are indexed from 0.
      const SpanHinge* hinge = span->getHinge(static_cast<int>(h) + 1);
      if (hinge && isExpansion(hinge->getConnection().getConnectionType()))
        bounds.push_back({span, hinges[h]});
    }
  }
  bounds.push_back({order.back(), order.back()->getLength()});

  // Moves only forward, since the bounds follow the span order; it stays put when the next part
  // begins in the same span.
  std::size_t cursor = 0;  // the span where the part begins
  for (std::size_t part = 0; part + 1 < bounds.size(); ++part) {
    const Place from = bounds[part];
    const Place to = bounds[part + 1];
    while (cursor < order.size() && order[cursor] != from.span) ++cursor;
    double sumK = 0.0;
    double sumKx = 0.0;
    bool rigid = false;

    // Adds one support to the part, with x measured from the part's beginning. A rigid one is
    // recorded at once, so a part with two of them yields two places.
    auto take = [&](Substructure* sub, Span* span, double distanceInSpan, double x) {
      if (!sub) return;
      const ConnectionHorz connection = sub->getConnectionBack();
      const int type = connection.getConnectionType();
      // Type 1 marks a bent, and the cast below relies on that.
      if (sub->getSubstructureType() == 1) {
        const double k = getBentStiffness(static_cast<const Bent&>(*sub));
        sumK += k;
        sumKx += k * x;
      } else if (isRigid(type)) {
        spans_.push_back(span);
        distances_.push_back(distanceInSpan);
        rigid = true;
      } else if (type == ConnectionHorz::SPRING) {
        const double k = springOf(connection);
        sumK += k;
        sumKx += k * x;
      }
    };

    // The support behind the first span is nobody's ahead support, so it is taken here; later
    // parts begin at a hinge, and their supports are met by the walk.
    if (part == 0) take(links.getSubBackOfSpan(from.span), from.span, 0.0, 0.0);
    // The stretch of each span walked: (span, first distance, last distance).
    struct Piece {
      Span* span;
      double begin;
      double end;
    };
    std::vector<Piece> pieces;
    double x = 0.0;
    for (std::size_t i = cursor; i < order.size(); ++i) {
      Span* span = order[i];
      const double begin = span == from.span ? from.distance : 0.0;
      // Two boundaries in one span end the part inside it; the last span also ends it.
      if (span == to.span && (part + 2 < bounds.size() || to.distance < span->getLength())) {
        pieces.push_back({span, begin, to.distance});
        break;
      }
      pieces.push_back({span, begin, span->getLength()});
      // x is advanced first because the support ahead stands at the far end of this span.
      x += span->getLength() - begin;
      take(links.getSubAhedOfSpan(span), span, span->getLength(), x);
      if (span == to.span) break;
    }

    // A rigid support fixes the part by itself, so stiffnesses gathered beside it are ignored.
    if (rigid || !(sumK > 0.0)) continue;
    // Stiffnesses of 20 at 100 and 60 at 200 give (2000 + 12000) / 80 = 175. With two spans of
    // 100, the loop below places this 75 into the second span.
    const double centroid = sumKx / sumK;
    double walked = 0.0;
    bool placed = false;
    for (const Piece& piece : pieces) {
      const double length = piece.end - piece.begin;
      // The half-open test puts a centroid exactly on a joint between two spans at the beginning
      // of the span ahead.
      if (walked <= centroid && centroid < walked + length) {
        spans_.push_back(piece.span);
        distances_.push_back(piece.begin + centroid - walked);
        placed = true;
        break;
      }
      walked += length;
    }
    // A centroid at the very end of the part (a stiffness only there) stays at that end.
    if (!placed && !pieces.empty()) {
      spans_.push_back(pieces.back().span);
      distances_.push_back(pieces.back().end);
    }
  }
}

// Overwrites both arguments; equal indexes belong together, and both come back empty until compute
// has found a place.
void PONMcalculator::getResults(std::vector<Span*>& spans, std::vector<double>& distances) const {
  spans = spans_;
  distances = distances_;
}
