/*
 * Derives a reinforcement row's bundle count, spacings and widths from its parallel tables, and
 * turns the layout into bar positions and drawn polylines. Changing the count, a spacing or a
 * width clears the computed state, and the position methods report an error until compute() has
 * run again. A place on the bridge becomes a distance along the row, then a segment, then values
 * interpolated between the layouts at that segment's two ends. Loading checks the tables before
 * anything is derived from them.
 */
#include "model/ReinfFlexRow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DocumentContext.h"
#include "core/FieldLines.h"
#include "core/Math.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"
#include "model/ReferenceLines.h"
#include "model/Span.h"
#include "model/TransportLine.h"
#include "sections/BaseShape.h"
#include "sections/ModelDefaults.h"
#include "sections/ModelRevision.h"
#include "sections/ReinfBundle.h"
#include "sections/SectionProperties.h"
#include "sections/SteelMaterial.h"

// Two table rows describe one segment: the start at distance 0 and the end one default length on.
// Both use code "S", so compute() derives the count: a width of ten spacings gives 11 bundles.
ReinfFlexRow::ReinfFlexRow() : bundle_(std::make_unique<ReinfBundle>()) {
  const double length = defaultValue("10.0 m", "30.0 ft");
  const double cover = defaultValue("50.0 mm", "2.0 in");
  const double spacing = defaultValue("300.0 mm", "12.0 in");
  const double width = defaultValue("3.0 m", "10.0 ft");
  lengths_ = {0.0, length};
  covers_ = {cover, cover};
  layoutTypes_ = {"S", "S"};
  spacings_ = {spacing, spacing};
  widths_ = {width, width};
  offsets_ = {0.0, 0.0};
  invalidate();
  compute();
}

// The bundle must exist before copyFrom runs, because copyFrom assigns into it instead of
// replacing the pointer.
ReinfFlexRow::ReinfFlexRow(const ReinfFlexRow& other)
    : ReinfFlex(other), bundle_(std::make_unique<ReinfBundle>()) {
  copyFrom(other);
}

ReinfFlexRow& ReinfFlexRow::operator=(const ReinfFlexRow& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

// Defined here because the header only forward-declares ReinfBundle, and destroying the unique_ptr
// needs the complete type.
ReinfFlexRow::~ReinfFlexRow() = default;

// The argument must really be a ReinfFlexRow, since the cast is unchecked. Span and material stay
// shared pointers to the same objects, while the bundle is copied by value. The computed state
// comes along with the tables it describes, so no compute() follows. The cached stretch is not
// copied; the new revision makes the row find its own.
void ReinfFlexRow::copyFrom(const ReinfFlex& base) {
  bumpModelRevision();
  ReinfFlex::copyFrom(base);
  const auto& other = static_cast<const ReinfFlexRow&>(base);
  rowLocation_ = other.rowLocation_;
  conformsToProfile_ = other.conformsToProfile_;
  span_ = other.span_;
  material_ = other.material_;
  *bundle_ = *other.bundle_;
  numBundles_ = other.numBundles_;
  lengths_ = other.lengths_;
  covers_ = other.covers_;
  layoutTypes_ = other.layoutTypes_;
  spacings_ = other.spacings_;
  widths_ = other.widths_;
  offsets_ = other.offsets_;
}

void ReinfFlexRow::persist(Persistence& persistence) {
  ReinfFlex::persist(persistence);
  persistence.transferWord("RowLocation", rowLocation_, {"T", "B"});
  persistence.transferBool("ConformsToProfile", conformsToProfile_);
  persistence.transferReference("Span", span_);
  persistence.transferReference("Material", material_);
  persistence.transferObject("Bundle", *bundle_);
  persistence.transferInt("NumBundles", numBundles_);
  persistence.transferRealList("Lengths", lengths_);
  persistence.transferRealList("Covers", covers_);
  persistence.transferStringList("LayoutTypes", layoutTypes_);
  persistence.transferRealList("Spacings", spacings_);
  persistence.transferRealList("Widths", widths_);
  persistence.transferRealList("Offsets", offsets_);
  // Saving ends here; the rest prepares a row that has just been read.
  if (!persistence.isLoading()) return;
  // Must come before compute(), which uses the index of a layout code for the spacings and widths
  // too.
  checkLoaded();
  bumpModelRevision();
  invalidate();
  compute();
}

// The tables run in parallel and every later computation indexes them together; the counts
// decide how much is allocated. None of them is taken on trust from a document.
void ReinfFlexRow::checkLoaded() const {
  const std::size_t rows = lengths_.size();
  const struct {
    const char* key;
    std::size_t size;
  } tables[] = {{"Covers", covers_.size()},
                {"LayoutTypes", layoutTypes_.size()},
                {"Spacings", spacings_.size()},
                {"Widths", widths_.size()},
                {"Offsets", offsets_.size()}};
  if (rows == 0) throw PersistenceException("\"Lengths\" holds no rows");
  for (const auto& table : tables) {
    if (table.size != rows)
      throw PersistenceException("\"" + std::string(table.key) + "\" holds " + std::to_string(table.size) +
                                 " rows, \"Lengths\" " + std::to_string(rows));
  }
  // Entry 0 is left out because it is the signed start distance, not a segment length. The negated
  // comparison also catches NaN, and isfinite catches infinity.
  for (std::size_t i = 1; i < rows; ++i) {
    if (!(lengths_[i] > 0.0) || !std::isfinite(lengths_[i]))
      throw PersistenceException("\"Lengths\" holds a segment length that is not positive: entry " +
                                 std::to_string(i + 1) + " (" + PersistentDataItem::realText(lengths_[i]) +
                                 ")" + atFieldLine(this, FieldLines::entry("Lengths", i)));
  }
  if (numBundles_ < 0 || numBundles_ > kMaxBundles)
    throw PersistenceException("\"NumBundles\" is " + std::to_string(numBundles_) + ", outside 0 to " +
                               std::to_string(kMaxBundles) + atFieldLine(this, "NumBundles"));
  // With code "S" the count comes from width and spacing, so the limit on the stored count does
  // not cover it. A width of 3.0 at a spacing of 0.0001 would give about 30000 bundles and is
  // refused. The negated comparison also refuses a NaN quotient, as from two infinite values.
  if (layoutTypes_[0] == "S" && widths_[0] > 0.0 && spacings_[0] > 0.0 &&
      !(widths_[0] / spacings_[0] <= kMaxBundles))
    throw PersistenceException("\"Spacings\" gives more than " + std::to_string(kMaxBundles) +
                               " bundles across the row" + atFieldLine(this, "Spacings._1"));
}

// Fills in whichever of count, spacing and width the layout code leaves open. For example, row 0
// with "S", width 3.0 and spacing 0.3 gives 11 bundles; a later "S" row with spacing 0.25 then
// gets width 2.5, and a "W" row with width 2.0 gets spacing 0.2.
void ReinfFlexRow::compute() {
  for (std::size_t i = 0; i < layoutTypes_.size(); ++i) {
    const std::string& code = layoutTypes_[i];
    // Read anew for each row, because row 0 may just have changed the count the later rows depend
    // on.
    const int n = numBundles_;
    if (i == 0) {
      if (code == "N") {
        // A single bundle has no gap to divide the width by, so the stored spacing stays.
        if (n > 1) spacings_[0] = widths_[0] / (n - 1);
      } else if (code == "S") {
        // One bundle more than there are gaps; a width or spacing that is not positive leaves a
        // single bundle.
        numBundles_ =
            widths_[0] > 0.0 && spacings_[0] > 0.0 ? countWholeSpacings(widths_[0], spacings_[0]) + 1 : 1;
      }
    } else if (code == "S") {
      if (n > 1) widths_[i] = (n - 1) * spacings_[i];
    } else if (code == "W") {
      if (n > 1) spacings_[i] = widths_[i] / (n - 1);
    }
  }
  computed_ = true;
}

// The bundle holds values of its own, so it is recomputed along with the row's layout.
void ReinfFlexRow::recompute() {
  bumpModelRevision();
  bundle_->recompute();
  invalidate();
  compute();
}

// The null test keeps a row without steel from matching a null argument.
int ReinfFlexRow::usesMaterial(const BaseMaterial* material) const {
  return material != nullptr && static_cast<const BaseMaterial*>(material_) == material ? 1 : 0;
}

// Assigns into the existing bundle, so pointers obtained from getBundle() stay valid. The computed
// state may stay too, since compute() does not read the bundle.
void ReinfFlexRow::setBundle(const ReinfBundle& bundle) {
  bumpModelRevision();
  *bundle_ = bundle;
}

// The count lasts only if row 0 has code "N"; with "S" the next compute() derives it again.
void ReinfFlexRow::setNumBundles(int count) {
  bumpModelRevision();
  numBundles_ = count;
  invalidate();
}

void ReinfFlexRow::setLayoutType(int row, const std::string& code) {
  bumpModelRevision();
  layoutTypes_.at(row) = code;
  invalidate();
}

// A spacing that the row's code derives ("N" at row 0, "W" later) is overwritten by the next
// compute() when there is more than one bundle.
void ReinfFlexRow::setSpacing(int row, double value) {
  bumpModelRevision();
  spacings_.at(row) = value;
  invalidate();
}

// For a later row with code "S", the next compute() replaces this width when there is more than
// one bundle.
void ReinfFlexRow::setWidth(int row, double value) {
  bumpModelRevision();
  widths_.at(row) = value;
  invalidate();
}

// All six tables must grow together to stay parallel. An index out of range throws at the first
// at(), before any table has grown. With two rows, a negative argument copies row 1 and the answer
// is 2.
int ReinfFlexRow::appendSegment(int row) {
  bumpModelRevision();
  const std::size_t i = row < 0 ? lengths_.size() - 1 : static_cast<std::size_t>(row);
  lengths_.push_back(lengths_.at(i));
  covers_.push_back(covers_.at(i));
  layoutTypes_.push_back(layoutTypes_.at(i));
  spacings_.push_back(spacings_.at(i));
  widths_.push_back(widths_.at(i));
  offsets_.push_back(offsets_.at(i));
  return static_cast<int>(lengths_.size()) - 1;
}

// An index out of range leaves the tables as they are. Otherwise the same entry goes from all six,
// so the remaining rows still line up.
void ReinfFlexRow::removeSegment(int row) {
  bumpModelRevision();
  const auto at = static_cast<std::ptrdiff_t>(row);
  if (row < 0 || row >= getNumSegments()) return;
  lengths_.erase(lengths_.begin() + at);
  covers_.erase(covers_.begin() + at);
  layoutTypes_.erase(layoutTypes_.begin() + at);
  spacings_.erase(spacings_.begin() + at);
  widths_.erase(widths_.begin() + at);
  offsets_.erase(offsets_.begin() + at);
}

double ReinfFlexRow::getTotalLength() const {
  return path().getTotalLength();
}

ReinforcementStart ReinfFlexRow::getStartLocation() const {
  return path().getStart();
}

double ReinfFlexRow::getDistanceAlong(const Span* span, double distance, char side) const {
  return path().getDistanceAlong(span, distance, side);
}

bool ReinfFlexRow::containsPoint(const Span* span, double distance, char side) const {
  return path().containsPoint(span, distance, side);
}

bool ReinfFlexRow::locate(double along, Span*& span, double& distance) const {
  return path().locate(along, span, distance);
}

void ReinfFlexRow::findSegment(double along, int& segment, double& local) const {
  path().findSegment(along, segment, local);
}

// Guards the position methods against a count, spacing or width that no longer agrees with the
// others after a change.
void ReinfFlexRow::requireComputed() const {
  if (!computed_) reportError("ReinfFlexRow - has not been computed", true);
}

std::vector<double> ReinfFlexRow::getRowPositionsParallel(int row, bool perBundle) const {
  requireComputed();
  const double spacing = spacings_.at(row);
  double x0 = offsets_.at(row);
  if (numBundles_ > 1) x0 -= (numBundles_ - 1) * spacing / 2.0;
  const std::vector<double> own = perBundle ? std::vector<double>{0.0} : bundle_->getBarOffsetsParallel();
  std::vector<double> positions;
  for (int k = 0; k < numBundles_; ++k) {
    for (double o : own) positions.push_back(x0 + k * spacing + o);
  }
  return positions;
}

// Depth does not vary across the row, so one bundle's values, moved in by the cover, are repeated
// for each bundle. That gives the same bundle-by-bundle order as the parallel positions, so the
// two lists can be paired by index.
std::vector<double> ReinfFlexRow::getRowPositionsNormal(int row, bool perBundle) const {
  requireComputed();
  std::vector<double> own =
      perBundle ? std::vector<double>{bundle_->getNormalCG()} : bundle_->getBarOffsetsNormal();
  for (double& value : own) value += covers_.at(row);
  std::vector<double> positions;
  for (int k = 0; k < numBundles_; ++k) positions.insert(positions.end(), own.begin(), own.end());
  return positions;
}

// Segment k runs from the layout of table row k - 1 to that of row k, so an index of 0 or less
// means no segment holds the distance. Both lists have the same length because the bundle count
// holds for the whole row. With 0.2 at one end, 0.6 at the other and a length of 4, a local
// distance of 1 gives 0.3.
std::vector<double> ReinfFlexRow::interpolateRows(double along, bool parallel, bool perBundle) const {
  int k = -1;
  double local = -1.0;
  findSegment(along, k, local);
  if (k <= 0) return {};
  const std::vector<double> a =
      parallel ? getRowPositionsParallel(k - 1, perBundle) : getRowPositionsNormal(k - 1, perBundle);
  const std::vector<double> b =
      parallel ? getRowPositionsParallel(k, perBundle) : getRowPositionsNormal(k, perBundle);
  std::vector<double> positions(a.size());
  // A zero-length segment whose layouts differ raises the interpolation's own text.
  for (std::size_t j = 0; j < a.size(); ++j)
    positions[j] = Math::interpolate(0.0, lengths_[k], a[j], b[j], local);
  return positions;
}

std::vector<double> ReinfFlexRow::getPositionsParallel(double along, bool perBundle) const {
  return interpolateRows(along, true, perBundle);
}

std::vector<double> ReinfFlexRow::getPositionsNormal(double along, bool perBundle) const {
  return interpolateRows(along, false, perBundle);
}

std::vector<double> ReinfFlexRow::getPositionsParallelAt(const Span* span, double distance, char side,
                                                         bool perBundle) const {
  return getPositionsParallel(getDistanceAlong(span, distance, side), perBundle);
}

std::vector<double> ReinfFlexRow::getPositionsNormalAt(const Span* span, double distance, char side,
                                                       bool perBundle) const {
  return getPositionsNormal(getDistanceAlong(span, distance, side), perBundle);
}

namespace {

// One place along the row at which the section is drawn.
struct Station {
  // Not owned: it points to a shape of the span or to one kept in the drawing's list of
  // interpolated shapes, and may be null.
  const BaseShape* shape = nullptr;
  double position = 0.0;  // from the start of the row's first span on the bridge
  Span* span = nullptr;
  double distance = 0.0;  // in the span
};

// The shape between two stations; the earlier one's own shape when the two cannot interpolate.
const BaseShape* interpolatedShape(const Station& a, const Station& b, double position,
                                   std::vector<std::unique_ptr<BaseShape>>& owned) {
  // Equal positions occur where one span's last section meets the next span's first; there is no
  // distance to interpolate over.
  if (a.shape == nullptr || b.shape == nullptr || a.position == b.position ||
      !a.shape->canInterpolateWith(*b.shape))
    return a.shape;
  // The list keeps each created shape alive for the stations pointing to it. When it grows, only
  // the owning pointers move, not the shapes.
  owned.push_back(a.shape->createInterpolated(*b.shape, a.position, b.position, position));
  return owned.back().get();
}

}  // namespace

// Works in stages: collect the section stations of the spans the row covers, add stations at
// segment ends and between sections, then place every bundle at each station and join the points.
// Positions count from the beginning of the first span walked.
void ReinfFlexRow::fillTransportLine(TransportLine& line) const {
  const ReinforcementStart at = getStartLocation();
  const SpanOrder* order = documentContext().find<SpanOrder>();
  if (at.span == nullptr || at.remaining <= 0.0 || order == nullptr) return;
  double remaining = at.remaining;
  // The walk starts at the span's beginning, not at the row's start, so the part before the row
  // counts too: a start of 5 with 30 remaining needs 35.
  if (at.cut <= 0.0) remaining += at.start;

  std::vector<Station> stations;
  double walked = 0.0;
  for (Span* span = at.span; span != nullptr; span = order->getSpanAhedOfSpan(span)) {
    const std::vector<BaseShape*> shapes = span->getSectionShapes();
    std::vector<double> distances = span->getSectionDistances();
    if (!shapes.empty() && distances.size() == shapes.size()) {
      // The outer sections are set exactly on the span's ends, so that the last station of one
      // span and the first of the next share a position.
      distances.front() = 0.0;
      distances.back() = span->getLength();
      for (std::size_t i = 0; i < shapes.size(); ++i)
        stations.push_back({shapes[i], walked + distances[i], span, distances[i]});
    }
    walked += span->getLength();
    remaining -= span->getLength();
    // Stops once the row's length is used up; the station limit bounds the work on very long
    // walks.
    if (remaining <= 0.0 || stations.size() > 1000000) break;
  }
  if (stations.empty() || !(at.cut > 0.0 || at.start < walked)) return;
  // A row cut off at the front begins before the first span. With a cut of 2, begin is -2, so the
  // station at 0 lies 2 along the row.
  const double begin = at.cut > 0.0 ? -at.cut : std::max(at.start, 0.0);

  std::vector<std::unique_ptr<BaseShape>> owned;
  // A station at each segment end inside the stations' stretch.
  double end = begin;
  for (std::size_t row = 0; row < lengths_.size(); ++row) {
    // Entry 0 is the start distance, which begin already accounts for. After the loop, end is the
    // far end of the row, which the later stages rely on.
    if (row > 0) end += lengths_[row];
    if (!(end > 0.0 && end < stations.back().position)) continue;
    // Searching backwards finds the last station before the segment end. Where two spans meet,
    // that is the first station of the later span, so the new station gets the span it lies in.
    for (std::size_t l = stations.size(); l-- > 0;) {
      if (stations[l].position == end) break;
      if (stations[l].position < end) {
        const Station& a = stations[l];
        const Station& b = stations[std::min(l + 1, stations.size() - 1)];
        // Built completely before the insertion, which invalidates the references a and b. With a
        // at position 40 and distance 10 in its span, an end at 43 gives a distance of 13.
        Station added{interpolatedShape(a, b, end, owned), end, a.span, end - a.position + a.distance};
        stations.insert(stations.begin() + static_cast<std::ptrdiff_t>(l) + 1, added);
        break;
      }
    }
  }
  // At least every tenth of a span.
  std::vector<Station> refined;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    // Stations of different spans are not interpolated between, and a span without length is left
    // out because the division below needs one.
    if (i > 0 && stations[i].span == stations[i - 1].span && stations[i].position >= begin &&
        stations[i].position <= end && stations[i].span->getLength() > 0.0) {
      const Station a = stations[i - 1];
      const double step = stations[i].position - a.position;
      // A gap of 20 in a span of 40 gives 5 parts, so stations are added 4, 8, 12 and 16 beyond
      // the earlier one.
      const int parts = static_cast<int>(std::trunc(step / a.span->getLength() * 10.0));
      for (int j = 1; j < parts; ++j) {
        const double position = a.position + j * step / parts;
        refined.push_back({interpolatedShape(a, stations[i], position, owned), position, a.span,
                           a.distance + j * step / parts});
      }
    }
    refined.push_back(stations[i]);
  }

  std::vector<std::vector<Point3D>> bundles;
  for (const Station& station : refined) {
    // The walk covers whole spans, so stations before the row's start or beyond its end drop out
    // here.
    if (station.position < begin || station.position > end || station.shape == nullptr) continue;
    const SectionProperties p = station.shape->getSectionProperties(true);
    const std::vector<double> xs = getPositionsParallel(station.position - begin, true);
    std::vector<double> ys = getPositionsNormal(station.position - begin, true);
    if (xs.empty() || ys.size() != xs.size()) continue;
    // Turns distances from the face into heights from the centroid. With CG2top 0.8, a depth of
    // 0.05 becomes 0.75; with CG2bottom 1.0, it becomes -0.95 for a bottom row.
    for (double& y : ys) {
      if (rowLocation_ == "T")
        y = p.CG2top - y;
      else if (rowLocation_ == "B")
        y = y - p.CG2bottom;
    }
    bundles.resize(std::max(bundles.size(), xs.size()));
    for (std::size_t k = 0; k < xs.size(); ++k)
      bundles[k].push_back(sectionPointInModel(*station.span, station.distance, xs[k], ys[k]));
  }
  for (std::size_t k = 0; k < bundles.size(); ++k) {
    // A bundle with a single point draws nothing. The name is set once, at the first bundle's
    // first point, and only if that bundle has a segment.
    for (std::size_t j = 1; j < bundles[k].size(); ++j) line.addSegment(bundles[k][j - 1], bundles[k][j]);
    if (k == 0 && bundles[0].size() > 1) line.setLabel(getName(), bundles[0].front());
  }
}
