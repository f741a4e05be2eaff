/*
 * Stores the lane distributions of a bridge and answers how many lanes load a given point. A query
 * enters at getNumberOfLanes: findUserLayout picks the deciding distribution, its entries are
 * interpolated along the bridge, and an empty result falls through to a number computed by the
 * specification from the section. Points on spans use the superstructure list and other points the
 * substructure list, in both the stored and the computed branch. The helpers fetch the model,
 * specification and load manager from documentContext() at each call and keep nothing between
 * calls.
 */
#include "loads/LaneLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "core/Math.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataReader.h"
#include "core/ReferenceWords.h"
#include "loads/LoadManager.h"
#include "loads/LoadValueChecks.h"
#include "model/BPcomputer.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "sections/BaseShape.h"
#include "sections/BridgeObject.h"
#include "sections/GirderShape.h"
#include "sections/SectionProperties.h"
#include "spec/Specification.h"

void LaneLayInfo::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferReference("BridgeObject", bridgeObject);
  // The rules of the entry's values are the lane dialog's, which Analyze applies naming these lines.
  const bool loading = persistence.isLoading();
  persistence.transferReal("Distance", distance);
  // The line is noted before the next transfer, after which lastLine() would speak of NumLanes
  // instead.
  if (loading) distanceLine = persistence.lastLine();
  // The count is read into a local, so a refused value such as -1 throws before it reaches
  // numLanes. When saving, the local only carries the value out.
  double lanes = numLanes;
  persistence.transferReal("NumLanes", lanes);
  // The condition is written as a negated acceptance, so a NaN or an infinite count is refused
  // along with a negative one. Zero passes, and so does a fraction such as 1.5.
  if (loading && !(std::isfinite(lanes) && lanes >= 0.0))
    throw PersistenceException("NumLanes: a number of lanes must be a finite value of zero or more");
  if (loading) lanesLine = persistence.lastLine();
  numLanes = lanes;
}

void LaneLayInfo::postLoad() {
  // The address passed is that of this entry's own pointer, not of the object it points to, since
  // several entries may name the same span.
  objectLine = PersistentDataReader::lineOfReference(&bridgeObject);
}

namespace {

// Refuses the first word of the list that is not one of the known ones, at the line of its own
// item however the file sets the items out.
void checkWords(Persistence& persistence, const char* key, const std::vector<std::string>& words,
                const std::vector<std::string>& known) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (std::find(known.begin(), known.end(), words[i]) != known.end()) continue;
    constexpr std::size_t kShown = 64;
    // A word longer than 64 characters is shown as its first 64 followed by "...", which keeps the
    // message short.
    const std::string shown = words[i].size() > kShown ? words[i].substr(0, kShown) + "..." : words[i];
    persistence.refuseValue(
        (std::string(key) + "." +
         Persistence::indexedName(static_cast<int>(i) + 1, static_cast<int>(words.size())))
            .c_str(),
        "is not a known word", "\"" + shown + "\"",
        "; the words known are " + quotedList(known) +
            ", and a lane distribution of another would serve nothing");
  }
}

}  // namespace

void LaneDistrib::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  // Each list is checked straight after its own transfer and only on loading. Saving writes the
  // words as the distribution holds them.
  persistence.transferStringList("VehicleCateg", vehicleCategories);
  if (persistence.isLoading())
    checkWords(persistence, "VehicleCateg", vehicleCategories, load_value_checks::laneCategoryWords());
  persistence.transferStringList("ForceApplics", forceApplications);
  if (persistence.isLoading())
    checkWords(persistence, "ForceApplics", forceApplications, load_value_checks::laneForceWords());
  persistence.transferValueList("LaneLayout", entries);
}

namespace {

// A former document's part: one distribution serving everything when the control word is "user".
void readFormerPart(Persistence& persistence, const char* controlKey, const char* listKey,
                    std::vector<LaneDistrib>& distributions) {
  std::string control;
  persistence.transferString(controlKey, control);
  // The list is emptied before the control word is tested, so a part that is not switched on keeps
  // no earlier distributions and its lanes are computed.
  distributions.clear();
  if (control != "user") return;
  LaneDistrib distribution;
  distribution.vehicleCategories = {"all"};
  distribution.forceApplications = {"all"};
  distributions.push_back(distribution);
  // The entries are read in place: their references are resolved when the document closes.
  persistence.transferValueList(listKey, distributions.front().entries);
}

}  // namespace

void LaneLayout::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  if (persistence.isLoading() && Specification::isFileOlderThan("1.0.0")) {
    // A part's list is read where its control word switches it on, and may stand unread where not.
    persistence.acceptUnread("SuperLayout");
    persistence.acceptUnread("SubstLayout");
    readFormerPart(persistence, "ControlSuper", "SuperLayout", superLayout_);
    readFormerPart(persistence, "ControlSubst", "SubstLayout", substLayout_);
    // The old format must end here: the transfers below use the same two keys, but for lists of
    // distributions instead of lists of entries.
    return;
  }
  persistence.transferValueList("SuperLayout", superLayout_);
  persistence.transferValueList("SubstLayout", substLayout_);
}

ReferenceWords LaneLayout::referenceWords(const ReferencePlace& place) const {
  const PersistentObject* row = place.owner();
  // Only the BridgeObject of a row is described; a reference held by the layout itself or under
  // another field gets no words.
  if (row == this || place.field() != "BridgeObject") return {};
  std::string words = "row " + std::to_string(ReferencePlace::elementNumber(place.blockOf(row)->key));
  // The object around a row is normally its distribution. The set is left out of the words when
  // that object is the layout itself or its key carries no positive number.
  const ReferencePlace::Block* set = place.objectAround(row);
  if (set != nullptr && set->object != this && ReferencePlace::elementNumber(set->key) > 0)
    words += " of Set " + std::to_string(ReferencePlace::elementNumber(set->key));
  for (const ReferencePlace::Block& block : place.blocks())
    if (block.key == "SuperLayout" || block.key == "SubstLayout")
      words += std::string(" on the ") + (block.key == "SuperLayout" ? "Superstructure" : "Substructure") +
               " page";
  return {words + " of Number of LL Lanes"};
}

void LaneLayout::getDistributions(std::string listName, std::vector<LaneDistrib>& distributions) const {
  if (listName == "super")
    distributions = superLayout_;
  else if (listName == "sub")
    distributions = substLayout_;
}

void LaneLayout::setDistributions(std::string listName, const std::vector<LaneDistrib>& distributions) {
  if (listName == "super")
    superLayout_ = distributions;
  else if (listName == "sub")
    substLayout_ = distributions;
}

// ---- Lanes at a result point

namespace {

// A point without a member gives false, because dynamic_cast of a null pointer is null, and is
// then handled as a substructure point.
bool isSpanPoint(const BridgePoint& point) {
  return dynamic_cast<const Span*>(point.getMember()) != nullptr;
}

const Column* columnOf(const BridgePoint& point) {
  return dynamic_cast<const Column*>(point.getMember());
}

// Null when no model is open, so callers must test the result before using it.
const BridgeConnectivity* connectivity() {
  const BridgeModel* model = documentContext().bridgeModel();
  return model != nullptr ? model->getConnectivity() : nullptr;
}

// Words match whole, so a group holding just "M-" does not serve "Mc". The value "all", which
// getForceApplication gives for column points, is served only by an empty group or one that holds
// "all" itself.
bool serves(const std::vector<std::string>& group, const std::string& value) {
  return group.empty() || std::find(group.begin(), group.end(), "all") != group.end() ||
         std::find(group.begin(), group.end(), value) != group.end();
}

BridgePoint positionOf(BridgeObject* span, double distance) {
  BridgePoint position;
  position.setMember(span);
  position.setDistance(distance);
  return position;
}

// Walks the entries in pairs and answers from the first stretch that holds the point. The start of
// the first span stands in for the position of entry 0, so the loop begins at index 1. The list
// must not be empty, because the last line reads entries.back(); interpolateNumberOfLanes sees to
// that.
double spanPointLanes(const BridgePoint& point, const std::vector<LaneLayInfo>& entries) {
  const BridgeConnectivity* links = connectivity();
  const BPcomputer computer(&point);
  BridgePoint previous = positionOf(links != nullptr ? links->getFirstSpan() : nullptr, 0.0);
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const BridgePoint current = positionOf(entries[i].bridgeObject, entries[i].distance);
    if (computer.isBetween(&previous, &current)) {
      // The stretch is tested before the clamp, which needs an upper bound that is not below its
      // lower bound of 0.0.
      const double stretch = computer.getDistanceBetween(&previous, &current);
      // Two entries at one position: the later one holds from there on.
      if (!(stretch > 0.0)) return entries[i].numLanes;
      // The point lies on the stretch; a distance a hair off its ends must not extrapolate.
      const double x = std::clamp(computer.getDistanceBetween(&previous, &point), 0.0, stretch);
      // With 2 lanes at the start of a stretch of 100 and 3 lanes at its end, a point 25 along it
      // gets 2.25 lanes.
      return Math::interpolate(0.0, stretch, entries[i - 1].numLanes, entries[i].numLanes, x);
    }
    previous = current;
  }
  return entries.back().numLanes;
}

// Carries the latest named count along the substructures in bridge order. With 2 lanes in the
// first entry and 3 named at the third bent, a column of the second bent gets 2 and a column of
// the fourth gets 3. Without a bent or a connectivity the first entry's count stands.
double columnPointLanes(const BridgePoint& point, const std::vector<LaneLayInfo>& entries) {
  double lanes = entries.front().numLanes;
  const Column* column = columnOf(point);
  const Substructure* bent = column != nullptr ? column->getBent() : nullptr;
  const BridgeConnectivity* links = connectivity();
  if (bent == nullptr || links == nullptr) return lanes;
  for (const Substructure* sub : links->substructuresInOrder()) {
    // The search runs from the front for each substructure, so if two entries name the same one,
    // the earlier entry is used.
    const auto named = std::find_if(entries.begin(), entries.end(),
                                    [sub](const LaneLayInfo& e) { return e.bridgeObject == sub; });
    if (named != entries.end()) lanes = named->numLanes;
    // The walk stops only after the bent's own entry has been applied, so a count named at the
    // bent holds for its columns.
    if (sub == bent) break;
  }
  return lanes;
}

// Without a load manager the answer is 0, which spanPointComputedLanes takes as not single-lane.
int singleLaneSetting() {
  const LoadManager* loads = documentContext().loadManager();
  return loads != nullptr ? loads->getSingleLane() : 0;
}

// The largest web spacing that the distribution formulas take as S: over the interior webs, or
// over both webs of a section without interior webs. Entries: one per web, left to right.
double largestSpacing(const std::vector<double>& spacings, int cells) {
  // Index 0 and the last index are the exterior webs. With 4 cells there are 5 webs and the loop
  // covers indices 1 to 3; with one cell it covers 0 and 1, which are both webs. A list shorter
  // than that ends the loop early, and an empty one gives 0.0.
  std::size_t first = 1;
  std::size_t last = static_cast<std::size_t>(cells > 1 ? cells - 1 : 1);
  if (cells <= 1) first = 0;
  double largest = 0.0;
  for (std::size_t i = first; i <= last && i < spacings.size(); ++i)
    if (spacings[i] > largest) largest = spacings[i];
  return largest;
}

// The mean thickness of all webs: the interior ones and both exterior ones.
double meanWebThick(const GirderShape& tee, int girders) {
  const std::vector<double> interior = tee.getInteriorWebThicks();
  // The girders argument is the cell count from the caller, so there is one web more than that.
  // With 4 cells, three interior webs of 0.3 and two exterior webs of 0.4 give (0.9 + 0.8) / 5 =
  // 0.34.
  const double webs = girders + 1;
  double mean = 0.0;
  // Adding 1 to i, instead of subtracting 1 from the unsigned count, keeps a count of 0 from
  // wrapping round to a huge bound.
  for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(girders) && i < interior.size(); ++i)
    mean += interior[i] / webs;
  return mean + (tee.getExteriorWebThick(0) + tee.getExteriorWebThick(1)) / webs;
}

double spanPointComputedLanes(const BridgePoint& point, const Specification& spec,
                              const std::string& forceApplication) {
  // This 1.0 is the answer for a point without a shape and for a section that is neither a box nor
  // a T girder.
  double lanes = 1.0;
  const BPcomputer computer(&point);
  // The shape returned by getShape() is owned here and freed at whichever return is taken; girder
  // below points into it and must not outlive it.
  const std::unique_ptr<BaseShape> shape(computer.getShape());
  if (!shape) return lanes;
  if (spec.getSpecType() != Specification::kLRFD) {
    const SectionProperties properties = shape->getSectionProperties(false);
    double laneWidth = 0.0;
    // Outside LRFD the full section width decides, as the sum of the extents left and right of the
    // centroid line. The lane width is a second output that is not used here.
    spec.calcLanesLFD(properties.CG2left + properties.CG2right, lanes, laneWidth);
    return lanes;
  }
  const auto* girder = dynamic_cast<const GirderShape*>(shape.get());
  const bool box = dynamic_cast<const BoxGirderShape*>(girder) != nullptr;
  // A shape that is no girder leaves girder null, and both casts then give null too, so this
  // return also protects the dereferences below.
  if (!box && dynamic_cast<const TGirderShape*>(girder) == nullptr) return lanes;

  // The formulas take only the first letter, so "M+", "M-" and "Mc" all pass as "M". The full word
  // still matters, because it selects the span length on the next line.
  const std::string letter = forceApplication.substr(0, 1);
  const double spanLength = computer.getDistributionSpanLength(forceApplication);
  const bool single = singleLaneSetting() != 0;
  const int cells = girder->getNumberOfInteriorWebs() + 1;
  const double spacing = largestSpacing(girder->getGirderSpacings(), cells);
  if (box) {
    if (single)
      spec.calcBoxGirderLanesSingle(girder->getWidth(), letter, spanLength, girder->getDepth(), cells,
                                    spacing, &lanes);
    else
      spec.calcBoxGirderLanes(girder->getWidth(), letter, spanLength, girder->getDepth(), cells, spacing,
                              &lanes);
    return lanes;
  }
  const double slab = girder->getSlabThick(0);
  const double web = meanWebThick(*girder, cells);
  if (single)
    spec.calcTGirderLanesSingle(letter, spanLength, girder->getDepth(), cells, spacing, &lanes, slab, web);
  else
    spec.calcTGirderLanes(letter, spanLength, girder->getDepth(), cells, spacing, &lanes, slab, web);
  return lanes;
}

// The deck width at a bent: the wider of the section ends on either side of it.
double widthAtBent(const Substructure* bent) {
  double width = 0.0;
  const BridgeConnectivity* links = connectivity();
  if (bent == nullptr || links == nullptr) return width;
  // Keeps the larger of the widths it is given and passes over a null shape, so a bent with
  // sections 12.0 wide behind and 13.5 wide ahead gives 13.5.
  auto widen = [&width](const BaseShape* shape) {
    if (shape == nullptr) return;
    const SectionProperties properties = shape->getSectionProperties(false);
    const double w = properties.CG2left + properties.CG2right;
    if (w > width) width = w;
  };
  // The span behind meets the bent with its last section and the span ahead with its first. At an
  // end of the bridge one of them may be missing, and the other alone gives the width; with
  // neither it stays 0.0.
  if (const Span* back = links->getSpanBackOfSub(bent)) {
    const std::vector<BaseShape*> shapes = back->getSectionShapes();
    if (!shapes.empty()) widen(shapes.back());
  }
  if (const Span* ahead = links->getSpanAhedOfSub(bent)) {
    const std::vector<BaseShape*> shapes = ahead->getSectionShapes();
    if (!shapes.empty()) widen(shapes.front());
  }
  return width;
}

}  // namespace

std::string LaneLayout::getForceApplication(const BridgePoint& point, int component, char sign) const {
  if (!isSpanPoint(point)) return "all";
  if (component >= 0 && component <= 2) return "V";
  if (component >= 3 && component <= 5) {
    // Any sign other than '-' counts as positive. The dead-load moment is asked for only below
    // this test, so shears and positive moments do not depend on it.
    if (sign != '-') return "M+";
    return BPcomputer(&point).isDeadLoadMomentNegative() ? "Mc" : "M-";
  }
  return "all";
}

double LaneLayout::getNumberOfLanes(const BridgePoint& point, std::string category,
                                    std::string forceApplication) const {
  std::vector<LaneLayInfo> entries;
  findUserLayout(point, category, forceApplication, entries);
  if (!entries.empty()) return interpolateNumberOfLanes(point, entries);
  return computeNumberOfLanes(point, category, forceApplication);
}

void LaneLayout::findUserLayout(const BridgePoint& point, const std::string& category,
                                const std::string& forceApplication,
                                std::vector<LaneLayInfo>& entries) const {
  // Cleared first, because the caller takes a list that is still empty afterwards as the signal to
  // compute the lanes.
  entries.clear();
  const std::vector<LaneDistrib>& distributions = isSpanPoint(point) ? superLayout_ : substLayout_;
  for (const LaneDistrib& distribution : distributions) {
    if (serves(distribution.vehicleCategories, category) &&
        serves(distribution.forceApplications, forceApplication)) {
      // The search ends at the first match even if it has no entries. An empty distribution placed
      // ahead of a filled one thus hands the lanes it serves to the computation, and the filled
      // one is not consulted for them.
      entries = distribution.entries;
      return;
    }
  }
}

double LaneLayout::interpolateNumberOfLanes(const BridgePoint& point,
                                            const std::vector<LaneLayInfo>& entries) const {
  if (entries.empty()) return 1.0;
  // A single entry holds for the whole part of the bridge, whatever its object and distance; the
  // walks below are entered with at least two.
  if (entries.size() == 1) return entries.front().numLanes;
  return isSpanPoint(point) ? spanPointLanes(point, entries) : columnPointLanes(point, entries);
}

double LaneLayout::computeNumberOfLanes(const BridgePoint& point, const std::string& /*category*/,
                                        const std::string& forceApplication) const {
  const Specification* spec = documentContext().specification();
  if (spec == nullptr) return 1.0;
  if (isSpanPoint(point)) return spanPointComputedLanes(point, *spec, forceApplication);
  const Column* column = columnOf(point);
  double lanes = 1.0;
  double laneWidth = 0.0;
  // A point that is not on a column passes a null bent, for which widthAtBent gives 0.0. The lane
  // width is again an output that is dropped.
  spec->calcSubstructureLanes(widthAtBent(column != nullptr ? column->getBent() : nullptr), lanes, laneWidth);
  return lanes;
}
