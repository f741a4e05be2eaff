/*
 * Keeps the tables of a stirrup group and turns them into stirrup positions, section outlines and
 * lines in the model. Questions of place go to a ReinforcementPath over the group's span and
 * lengths, which converts between distances along the group and distances in a span. Drawing runs
 * from getStirrupPositions through getStirrupSections to getSectionPolylines, which interpolates
 * the section and shares the legs out over its webs; fillTransportLine then places the outlines on
 * the bridge. The five row tables must keep equal sizes, so loading, copying and editing handle
 * them together. getSectionPolylines expects compute to have run.
 */
#include "model/ReinfShearStirrup.h"

#include <cmath>
#include <string>

#include "core/DocumentContext.h"
#include "core/FieldLines.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"
#include "core/TextUtils.h"
#include "model/ReferenceLines.h"
#include "model/Span.h"
#include "model/TransportLine.h"
#include "sections/BaseShape.h"
#include "sections/BoxGSolidShape.h"
#include "sections/GirderShape.h"
#include "sections/ModelDefaults.h"
#include "sections/ModelRevision.h"
#include "sections/ReinfBundle.h"
#include "sections/ReinfBundleFactory.h"
#include "sections/SectionProperties.h"
#include "sections/SpecificationServices.h"
#include "sections/SteelMaterial.h"

namespace {

// Relative to the spacing, so the test means the same in whatever unit the lengths are held.
constexpr double kRemainderTolerance = 1e-9;

using Polylines = ReinfShearStirrup::Polylines;

// Appends one polyline of (x, y) points.
class PolylineSink {
 public:
  PolylineSink(Polylines& xs, Polylines& ys) : xs_(xs), ys_(ys) {}
  // Must come before the first add of a polyline, since add writes to the last list and there is
  // none in an empty result.
  void begin() {
    xs_.emplace_back();
    ys_.emplace_back();
  }
  void add(double x, double y) {
    xs_.back().push_back(x);
    ys_.back().push_back(y);
  }

 private:
  Polylines& xs_;
  Polylines& ys_;
};

// The shape at a distance along the span, interpolated between the stations that enclose it;
// null without sections.
std::unique_ptr<BaseShape> sectionAt(const Span& span, double d) {
  const std::vector<BaseShape*> shapes = span.getSectionShapes();
  std::vector<double> distances = span.getSectionDistances();
  if (shapes.empty() || distances.size() != shapes.size() || shapes.front() == nullptr) return nullptr;
  auto alone = [](const BaseShape& shape) { return std::unique_ptr<BaseShape>(shape.clone()); };
  if (shapes.size() == 1) return alone(*shapes.front());
  // The end stations are pinned to the span's ends, so a stored distance slightly off them cannot
  // leave a point near an end without an enclosing pair.
  distances.front() = 0.0;
  distances.back() = span.getLength();
  int lower = -1;
  int upper = -1;
  findBracket(distances, d, lower, upper, '0');
  if (lower < 0 || upper < 0 || shapes[lower] == nullptr || shapes[upper] == nullptr) return nullptr;
  // Two stations at one distance leave no length to interpolate over, so the lower shape is taken
  // as it is.
  if (distances[lower] == distances[upper]) return alone(*shapes[lower]);
  return shapes[lower]->createInterpolated(*shapes[upper], distances[lower], distances[upper], d);
}

}  // namespace

// Starts with two rows: row 0 with length 0, which puts the start at the beginning of the span,
// and row 1 as the single segment. Both rows get a bundle object of their own, so a later change
// of one leaves the other alone. Span and steel stay null until they are set.
ReinfShearStirrup::ReinfShearStirrup() {
  const double length = defaultValue("6.0 m", "20.0 ft");
  const double spacing = defaultValue("450.0 mm", "18.0 in");
  auto bundle = std::make_unique<ReinfBundle>();
  bundle->setBundleType("1B");
  const std::vector<int> sizes = documentContext().get<SpecificationServices>().getBarSizes(userUnitSystem());
  // The third listed size is taken only if there are that many; otherwise the bundle keeps the
  // size it was made with.
  if (sizes.size() > 2) bundle->setBarSize(sizes[2]);
  bundle->compute();
  bundles_.push_back(std::make_unique<ReinfBundle>(*bundle));
  bundles_.push_back(std::move(bundle));
  materials_ = {nullptr, nullptr};
  numVertLegs_ = {2, 2};
  lengths_ = {0.0, length};
  spacings_ = {spacing, spacing};
  invalidate();
  compute();
}

// The covered stretch is not taken over; the copy starts with an empty cache and finds its own
// stretch when first asked.
ReinfShearStirrup::ReinfShearStirrup(const ReinfShearStirrup& other) : ReinfShear(other) {
  copyFrom(other);
}

ReinfShearStirrup& ReinfShearStirrup::operator=(const ReinfShearStirrup& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

ReinfShearStirrup::~ReinfShearStirrup() {
  while (!bundles_.empty()) bundles_.pop_back();
}

// The argument must really be a ReinfShearStirrup, because the cast below is unchecked. Span and
// steel are shared by pointer, while bundles are duplicated row by row.
void ReinfShearStirrup::copyFrom(const ReinfShear& base) {
  bumpModelRevision();
  ReinfShear::copyFrom(base);
  const auto& other = static_cast<const ReinfShearStirrup&>(base);
  span_ = other.span_;
  materials_ = other.materials_;
  numVertLegs_ = other.numVertLegs_;
  lengths_ = other.lengths_;
  spacings_ = other.spacings_;
  // The new bundles are built aside and swapped in at the end, so the old ones stay whole until
  // the copies exist. A null entry becomes a default bundle, which keeps the row count equal to
  // that of the other tables.
  std::vector<std::unique_ptr<ReinfBundle>> bundles;
  for (const auto& bundle : other.bundles_)
    bundles.push_back(bundle ? std::make_unique<ReinfBundle>(*bundle) : std::make_unique<ReinfBundle>());
  bundles_ = std::move(bundles);
}

// The same sequence of transfers serves saving and loading; saving ends at the isLoading test.
// After loading, checkLoaded has to come first, since the later code indexes the tables by a
// common row number and divides by the spacings.
void ReinfShearStirrup::persist(Persistence& persistence) {
  ReinfShear::persist(persistence);
  persistence.transferReference("Span", span_);
  persistence.transferReferenceList("Materials", materials_);
  ReinfBundleFactory factory;
  persistence.transferOwnedList("Bundles", bundles_, &factory);
  persistence.transferIntList("NumVertLegs", numVertLegs_);
  persistence.transferRealList("Lengths", lengths_);
  persistence.transferRealList("Spacings", spacings_);
  if (!persistence.isLoading()) return;
  checkLoaded();
  bumpModelRevision();
  invalidate();
  compute();
}

// Throws at the first rule the loaded tables break. The sizes are compared before any row is read,
// so the loops below can use one index for several tables. Messages count entries from 1, so the
// first segment, row 1, is reported as entry 2.
void ReinfShearStirrup::checkLoaded() const {
  const std::size_t rows = lengths_.size();
  const struct {
    const char* key;
    std::size_t size;
  } tables[] = {{"Materials", materials_.size()},
                {"Bundles", bundles_.size()},
                {"NumVertLegs", numVertLegs_.size()},
                {"Spacings", spacings_.size()}};
  if (rows == 0) throw PersistenceException("\"Lengths\" holds no rows");
  for (const auto& table : tables) {
    if (table.size != rows)
      throw PersistenceException("\"" + std::string(table.key) + "\" holds " + std::to_string(table.size) +
                                 " rows, \"Lengths\" " + std::to_string(rows));
  }
  for (const auto& bundle : bundles_) {
    if (!bundle) throw PersistenceException("\"Bundles\" holds an empty entry");
  }
  for (std::size_t i = 0; i < numVertLegs_.size(); ++i) {
    const int legs = numVertLegs_[i];
    if (legs < 0 || legs > kMaxLegs)
      throw PersistenceException("\"NumVertLegs\" holds " + std::to_string(legs) + ", outside 0 to " +
                                 std::to_string(kMaxLegs) + ": entry " + std::to_string(i + 1) +
                                 atFieldLine(this, FieldLines::entry("NumVertLegs", i)));
  }
  // Row 0 is left out because its length is the start distance, which may be zero or negative, and
  // its spacing places no stirrups.
  for (std::size_t i = 1; i < rows; ++i) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too; isfinite then catches infinity.
    if (!(lengths_[i] > 0.0) || !std::isfinite(lengths_[i]))
      throw PersistenceException("\"Lengths\" holds a segment length that is not positive: entry " +
                                 std::to_string(i + 1) + " (" + PersistentDataItem::realText(lengths_[i]) +
                                 ")" + atFieldLine(this, FieldLines::entry("Lengths", i)));
    if (!(spacings_[i] > 0.0) || !std::isfinite(spacings_[i]))
      throw PersistenceException("\"Spacings\" holds a stirrup spacing that is not positive: entry " +
                                 std::to_string(i + 1) + " (" + PersistentDataItem::realText(spacings_[i]) +
                                 ")" + atFieldLine(this, FieldLines::entry("Spacings", i)));
    // Limits the number of positions a segment can produce. The default segment of 6.0 m at 450 mm
    // gives a ratio of about 13.3, far below the limit.
    if (!(lengths_[i] / spacings_[i] <= kMaxStirrupsPerSegment))
      throw PersistenceException("\"Spacings\" gives a segment more than " +
                                 std::to_string(kMaxStirrupsPerSegment) + " stirrups: entry " +
                                 std::to_string(i + 1) + atFieldLine(this, FieldLines::entry("Spacings", i)));
  }
}

void ReinfShearStirrup::recompute() {
  bumpModelRevision();
  for (auto& bundle : bundles_) bundle->recompute();
  invalidate();
  compute();
}

// Null answers 0 although rows without steel hold null, so unset rows are not counted as uses.
int ReinfShearStirrup::usesMaterial(const BaseMaterial* material) const {
  if (material == nullptr) return 0;
  int count = 0;
  for (const SteelMaterial* steel : materials_) {
    if (static_cast<const BaseMaterial*>(steel) == material) ++count;
  }
  return count;
}

// Assigns into the row's existing bundle instead of replacing it, so a pointer obtained from
// getBundle stays valid. A row outside the table makes at() throw.
void ReinfShearStirrup::setBundle(int row, const ReinfBundle& bundle) {
  bumpModelRevision();
  *bundles_.at(row) = bundle;
}

// An invalid row throws at the first at(), before any table has grown, so the tables stay
// parallel.
int ReinfShearStirrup::appendSegment(int row) {
  bumpModelRevision();
  const std::size_t i = row < 0 ? lengths_.size() - 1 : static_cast<std::size_t>(row);
  materials_.push_back(materials_.at(i));
  bundles_.push_back(std::make_unique<ReinfBundle>(*bundles_.at(i)));
  numVertLegs_.push_back(numVertLegs_.at(i));
  lengths_.push_back(lengths_.at(i));
  spacings_.push_back(spacings_.at(i));
  return static_cast<int>(lengths_.size()) - 1;
}

// A row outside the tables is ignored rather than reported. Otherwise the same index is erased
// from the five tables, and later rows move down by one, so row numbers held by a caller must be
// taken anew.
void ReinfShearStirrup::removeSegment(int row) {
  bumpModelRevision();
  if (row < 0 || row >= getNumSegments()) return;
  const auto at = static_cast<std::ptrdiff_t>(row);
  materials_.erase(materials_.begin() + at);
  bundles_.erase(bundles_.begin() + at);
  numVertLegs_.erase(numVertLegs_.begin() + at);
  lengths_.erase(lengths_.begin() + at);
  spacings_.erase(spacings_.begin() + at);
}

double ReinfShearStirrup::getTotalLength() const {
  return path().getTotalLength();
}

ReinforcementStart ReinfShearStirrup::getStartLocation() const {
  return path().getStart();
}

// Answers -1 where the group does not cover the point. At the group's very start the '-' side
// counts as outside, at its very end the '+' side.
double ReinfShearStirrup::getDistanceAlong(const Span* span, double distance, char side) const {
  return path().getDistanceAlong(span, distance, side);
}

bool ReinfShearStirrup::containsPoint(const Span* span, double distance, char side) const {
  return path().containsPoint(span, distance, side);
}

bool ReinfShearStirrup::locate(double along, Span*& span, double& distance) const {
  return path().locate(along, span, distance);
}

void ReinfShearStirrup::findSegment(double along, int& segment, double& local) const {
  path().findSegment(along, segment, local);
}

// A point off the group travels through as -1, and findSegment turns that into segment -1 and
// local -1.
void ReinfShearStirrup::getSegmentAt(const Span* span, double distance, char side, int& segment,
                                     double& local) const {
  findSegment(getDistanceAlong(span, distance, side), segment, local);
}

// Works on whole spacings first and then centres what is left. For a length of 6.0 and a spacing
// of 0.45, n is 13 and the remainder 0.15, so 14 stirrups run from 0.075 to 5.925 with 0.075 free
// at both ends. An unknown segment, or one without a positive length and spacing, gives an empty
// list.
std::vector<double> ReinfShearStirrup::getStirrupPositions(int segment) const {
  const int k = segment == 0 ? 1 : segment;
  std::vector<double> positions;
  if (k < 1 || k >= getNumSegments()) return positions;
  const double length = lengths_[k];
  const double spacing = spacings_[k];
  if (!(spacing > 0.0) || !(length > 0.0)) return positions;
  int n = countWholeSpacings(length, spacing);
  double remainder = length - n * spacing;
  // A remainder that is only the rounding of the unit conversion is none, at either end.
  if (std::fabs(remainder) <= kRemainderTolerance * spacing) remainder = 0.0;
  // A remainder that reaches a full spacing up to rounding counts as one more whole spacing.
  if (std::fabs(remainder - spacing) <= kRemainderTolerance * spacing) {
    ++n;
    remainder = 0.0;
  }
  const int count = remainder > 0.0 ? n + 1 : n;
  // Without a remainder the stirrups stand in the middle of their spacings: a length of 4.5 at
  // 0.45 gives 10 of them, from 0.225 to 4.275.
  double x = remainder > 0.0 ? remainder / 2.0 : spacing / 2.0;
  // Moves from the segment to the group by adding the earlier segments. Row 0 is skipped because
  // distances along are counted from the group's start.
  for (int i = 1; i < k; ++i) x += lengths_[i];
  for (int i = 0; i < count; ++i, x += spacing) positions.push_back(x);
  return positions;
}

void ReinfShearStirrup::getStirrupSections(int segment, bool onlyInModel, bool fromTop,
                                           std::vector<double>& positions, Polylines& xs,
                                           Polylines& ys) const {
  for (double x : getStirrupPositions(segment)) {
    if (onlyInModel) {
      Span* span = nullptr;
      double d = 0.0;
      if (!locate(x, span, d)) continue;
    }
    // One stirrup may add several polylines or none, so its position is repeated once for each one
    // added. Four evenly spaced legs, for example, give a closed loop and two inner legs, hence
    // three entries. Callers can then pair positions with xs by index if the lists were empty
    // before.
    const std::size_t before = xs.size();
    getSectionPolylines(x, fromTop, xs, ys);
    for (std::size_t i = before; i < xs.size(); ++i) positions.push_back(x);
  }
}

// Sums the lengths up to the segment's end: segment 0 gives the group's start, and a number past
// the last segment gives the total length.
void ReinfShearStirrup::getSectionPolylinesAtSegmentEnd(int segment, bool fromTop, Polylines& xs,
                                                        Polylines& ys) const {
  double x = 0.0;
  for (int i = 1; i <= segment && i < getNumSegments(); ++i) x += lengths_[i];
  getSectionPolylines(x, fromTop, xs, ys);
}

void ReinfShearStirrup::getSectionPolylinesAt(const Span* span, double distance, char side, bool fromTop,
                                              Polylines& xs, Polylines& ys) const {
  getSectionPolylines(getDistanceAlong(span, distance, side), fromTop, xs, ys);
}

// Appends the outlines of the stirrup at this distance to xs and ys without clearing them. It
// finds the span and section, then the segment that supplies the leg count, and finally places the
// legs. With zero legs, no segment or no section, nothing is added.
void ReinfShearStirrup::getSectionPolylines(double along, bool fromTop, Polylines& xs, Polylines& ys) const {
  if (!computed_) reportError("ReinfShearStirrup - has not been computed", true);
  // Cover to the stirrup and hook length: drawing sizes, not model input.
  const double l = defaultValue("2.0 in", "2.0 in");
  const double m = defaultValue("5.0 in", "5.0 in");

  Span* span = nullptr;
  double d = 0.0;
  // A point of the group off the bridge borrows the nearest bridge end: the start of the first
  // span if it lies in the part cut off before the bridge, otherwise the end of the last span.
  // With a cut of 2, a point at 1 uses the first span.
  if (!locate(along, span, d)) {
    const ReinforcementStart start = getStartLocation();
    const SpanOrder* order = documentContext().find<SpanOrder>();
    if (start.cut <= 0.0 || along > start.cut) {
      span = order != nullptr ? order->getLastSpan() : nullptr;
      d = span != nullptr ? span->getLength() : 0.0;
    } else {
      span = order != nullptr ? order->getFirstSpan() : nullptr;
      d = 0.0;
    }
  }
  if (span == nullptr) reportError("ReinfShearStirrup - model does not exist", true);

  int k = -1;
  double local = 0.0;
  findSegment(along, k, local);
  if (k < 1) return;
  const std::unique_ptr<BaseShape> section = sectionAt(*span, d);
  if (!section) return;
  const int legs = numVertLegs_[k];
  const SectionProperties p = section->getSectionProperties(true);

  // The CG2 values are distances from the centroid to the faces, so the upper and right limits are
  // positive and the lower and left ones negative, with the cover moving each inward.
  double top = p.CG2top - l;
  double bottom = l - p.CG2bottom;
  double left = l - p.CG2left;
  double right = p.CG2right - l;
  // Only the heights change reference; across values stay measured from the centroid, and top
  // becomes -l.
  if (fromTop) {
    top -= p.CG2top;
    bottom -= p.CG2top;
  }
  PolylineSink out(xs, ys);

  if (const auto* girderShape = dynamic_cast<const GirderShape*>(section.get())) {
    const GirderShape& girder = *girderShape;
    const int nw = girder.getNumberOfInteriorWebs();
    // The webs together hold at most two legs each, nw interior and two exterior, which gives 2 *
    // nw + 4. Legs go singly to the interior webs, then singly to the exterior ones, then as pairs
    // inside and lastly as pairs outside. With nw = 2 and 5 legs, one interior web gets two, the
    // other one, and both exterior webs one.
    if (legs <= 2 * nw + 4) {
      int twoLegWebs = 0;
      int oneLegWebs = 0;
      int leftLegs = 0;
      int rightLegs = 0;
      if (legs <= nw) {
        oneLegWebs = legs;
      } else if (legs == nw + 1) {
        oneLegWebs = nw;
        leftLegs = 1;
      } else if (legs == nw + 2) {
        oneLegWebs = nw;
        leftLegs = rightLegs = 1;
      } else if (legs <= 2 * nw + 2) {
        twoLegWebs = legs - nw - 2;
        oneLegWebs = 2 * nw + 2 - legs;
        leftLegs = rightLegs = 1;
      } else if (legs == 2 * nw + 3) {
        twoLegWebs = nw;
        leftLegs = 2;
        rightLegs = 1;
      } else {
        twoLegWebs = nw;
        leftLegs = rightLegs = 2;
      }
      // Interior webs from the left: the first take U-bars, the following single legs.
      const std::vector<double> dists = girder.getInteriorWebDists();
      const std::vector<double> thicks = girder.getInteriorWebThicks();
      // Begins at the outer face of the left exterior web at the bottom; adding the distances in
      // turn makes r the centre line of the current interior web.
      double r = -p.CG2left + girder.getOverhangWidth(0) + girder.getSlantDimension(0);
      // The list sizes bound the loop too, so a web without a listed distance or thickness is left
      // out instead of being read past the end.
      for (int j = 0; j < nw && j < static_cast<int>(dists.size()) && j < static_cast<int>(thicks.size());
           ++j) {
        r += dists[j];
        if (j < twoLegWebs) {
          // Half the clear width between the two legs: half the web less the cover on one side.
          const double s = thicks[j] / 2.0 - l;
          out.begin();
          out.add(r - s - m, top);
          out.add(r - s, top);
          out.add(r - s, bottom);
          out.add(r + s, bottom);
          out.add(r + s, top);
          out.add(r + s + m, top);
        } else if (j < twoLegWebs + oneLegWebs) {
          out.begin();
          out.add(r + m, top);
          out.add(r, top);
          out.add(r, bottom);
          out.add(r + m, bottom);
        }
      }
      if (leftLegs > 0 || rightLegs > 0) {
        const double depth = girder.getDepth();
        double tL = girder.getExteriorWebThick(0);
        double vL = l;
        double zL = 0.0;
        double xL = -p.CG2left + girder.getOverhangWidth(0) + girder.getSlantDimension(0);
        const double sL = girder.getSlantDimension(0);
        // For a slanted web, thickness and cover are widened to their horizontal measure, and zL
        // is how far the leg leans outward between the two covers. With a slant of 12, a depth of
        // 60, an overhang thickness of 12 and a cover of 2, the tangent is 0.25 and zL is 14. xL
        // moves out by 0.5, because the bar's lower end lies one cover above the bottom, where the
        // web is already farther out.
        if (sL > 0.0) {
          const double alpha = std::atan(sL / (depth - girder.getOverhangInsideThick(0)));
          zL = std::tan(alpha) * (depth - 2.0 * l);
          tL /= std::cos(alpha);
          vL = l / std::cos(alpha);
          xL -= std::tan(alpha) * l;
        }
        double tR = girder.getExteriorWebThick(1);
        double vR = l;
        double zR = 0.0;
        double xR = p.CG2right - girder.getOverhangWidth(1) - girder.getSlantDimension(1);
        const double sR = girder.getSlantDimension(1);
        // Mirror image of the left web: outward is now toward larger x, so the signs of the lean
        // and of the shift are reversed.
        if (sR > 0.0) {
          const double beta = std::atan(sR / (depth - girder.getOverhangInsideThick(1)));
          zR = std::tan(beta) * (depth - 2.0 * l);
          tR /= std::cos(beta);
          vR = l / std::cos(beta);
          xR += std::tan(beta) * l;
        }
        // A single leg follows the middle of the web, with both hooks turned toward the inside of
        // the box.
        if (leftLegs == 1) {
          out.begin();
          out.add(xL + tL / 2.0 - zL + m, top);
          out.add(xL + tL / 2.0 - zL, top);
          out.add(xL + tL / 2.0, bottom);
          out.add(xL + tL / 2.0 + m, bottom);
        } else if (leftLegs == 2) {
          out.begin();
          out.add(xL + tL - zL - vL + m, top);
          out.add(xL + tL - zL - vL, top);
          out.add(xL + tL - vL, bottom);
          out.add(xL + vL, bottom);
          out.add(xL - zL + vL, top);
          // The outer hook needs an overhang to lie in; without one it would stick out beyond the
          // web's face.
          if (girder.getOverhangWidth(0) > 0.0) out.add(xL - zL + vL - m, top);
        }
        if (rightLegs == 1) {
          out.begin();
          out.add(xR - tR / 2.0 + zR - m, top);
          out.add(xR - tR / 2.0 + zR, top);
          out.add(xR - tR / 2.0, bottom);
          out.add(xR - tR / 2.0 - m, bottom);
        } else if (rightLegs == 2) {
          out.begin();
          out.add(xR - tR + zR + vR - m, top);
          out.add(xR - tR + zR + vR, top);
          out.add(xR - tR + vR, bottom);
          out.add(xR - vR, bottom);
          out.add(xR + zR - vR, top);
          if (girder.getOverhangWidth(1) > 0.0) out.add(xR + zR - vR + m, top);
        }
      }
      // The legs have been shared out over the webs, so the even spacing below must not draw them
      // again.
      return;
    }
    // More legs than the webs can take are spread evenly instead, but only over the width between
    // the exterior webs, not over the overhangs.
    left += girder.getOverhangWidth(0) + girder.getSlantDimension(0);
    right -= girder.getOverhangWidth(1) + girder.getSlantDimension(1);
  } else if (const auto* solid = dynamic_cast<const BoxGSolidShape*>(section.get())) {
    left += solid->getOverhangWidth(0) + solid->getSlantDimension(0);
    right -= solid->getOverhangWidth(1) + solid->getSlantDimension(1);
  }

  // Evenly spaced legs.
  if (legs == 1) {
    out.begin();
    out.add(m, top);
    out.add(0.0, top);
    out.add(0.0, bottom);
    out.add(m, bottom);
  } else if (legs > 1) {
    // The two outer legs form one closed loop and the remaining legs - 2 are straight bars between
    // them. With limits of -30 and 30 and 4 legs, these stand at -10 and 10.
    out.begin();
    out.add(left, top);
    out.add(right, top);
    out.add(right, bottom);
    out.add(left, bottom);
    out.add(left, top);
    for (int j = 1; j <= legs - 2; ++j) {
      const double x = left + j * (right - left) / (legs - 1);
      out.begin();
      out.add(x, top);
      out.add(x, bottom);
    }
  }
}

// Draws nothing if the group has no start span or nothing remains of it on the bridge. The
// outlines are requested with heights from the centroid and converted point by point with
// sectionPointInModel.
void ReinfShearStirrup::fillTransportLine(TransportLine& line) const {
  const ReinforcementStart at = getStartLocation();
  if (at.span == nullptr || at.remaining <= 0.0) return;
  bool labelled = false;
  for (int k = 1; k < getNumSegments(); ++k) {
    std::vector<double> positions;
    Polylines xs, ys;
    getStirrupSections(k, true, false, positions, xs, ys);
    for (std::size_t i = 0; i < xs.size() && i < positions.size(); ++i) {
      Span* span = nullptr;
      double d = 0.0;
      // getStirrupSections passes on only the distance along, so the span and the distance in it
      // are found again here.
      if (!locate(positions[i], span, d)) continue;
      std::vector<Point3D> points;
      for (std::size_t j = 0; j < xs[i].size() && j < ys[i].size(); ++j)
        points.push_back(sectionPointInModel(*span, d, xs[i][j], ys[i][j]));
      for (std::size_t j = 1; j < points.size(); ++j) line.addSegment(points[j - 1], points[j]);
      // The group's name is attached once, at the first outline that has at least one line.
      if (!labelled && points.size() > 1) {
        line.setLabel(getName(), points.front());
        labelled = true;
      }
    }
  }
}
