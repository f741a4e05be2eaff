/*
 * Turns the results of an analysis into lines of text: unfactored loads, live-load envelopes,
 * factored moments and code checks. Each public function returns an empty list when the stage it
 * needs has not been reached, and otherwise reads its values from the load manager or by filling a
 * request and asking the result router. The router comes from the current document context, not
 * from the manager passed in, so both must belong to the same document. The live-load and factored
 * summaries pick the same mid-span point, which lets their numbers be compared.
 */
#include "BatchSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "checks/FlexDesignInfo.h"
#include "checks/FlexureFaceResults.h"
#include "checks/ShearCheckResults.h"
#include "checks/ShearDesignInfo.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "formulas/PointStressChecks.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LaneLayout.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "model/TransportBeamSpecCheck.h"
#include "model/TransportPSResults.h"
#include "model/TransportReac.h"
#include "spec/LiveLoadVehicle.h"
#include "units/UnitConverter.h"

namespace {

std::string forceText(double value) {
  return unitConverter.formatValue(value, "force", true, 3);
}

// The dead load's forces at one end point of a span, as the structural model answers them.
bool deadLoadForces(BridgePoint* point, SixValues& values) {
  Transport6DOF request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(point);
  request.setLoadType(RequestLoad::dead);
  request.setLoadKey(LoadType::kFinalDeadLoad, -1);
  // When the router has no answer the caller's values stay as they were, so they may be read only
  // after a true result.
  if (!documentContext().results().ask(request)) return false;
  values = request.getPointValues();
  return true;
}

}  // namespace

// The unfactored results as a report reads them: how many there are, and how the supports carry
// the dead load -- the bents through the axial forces summed over their column bottoms, the
// abutments through the end shears of the bridge's end spans.
std::vector<std::string> describeUnfactoredResults(const AppManager& manager) {
  std::vector<std::string> lines;
  const BridgeModel* model = manager.getBridgeModel();
  const LoadManager* loads = manager.getLoadManager();
  // The three conditions are tested in this order because the code below dereferences both
  // pointers; an empty list tells the caller there is nothing to report.
  if (model == nullptr || loads == nullptr || !manager.stageReached("unfactor")) return lines;
  lines.push_back("Unfactored results: " + std::to_string(loads->getActiveLoadTypes().size()) +
                  " active loads at " + std::to_string(model->getNumBridgePoints(nullptr, 1)) +
                  " result points of the spans and columns");

  // Without a dead load the structural model has no case to answer from.
  if (!loads->isLoadTypeActive(LoadType::kDeadLoad, -1)) return lines;
  std::string bents;
  const BridgeConnectivity* links = model->getConnectivity();
  // Passing null starts the walk at the first substructure, and passing the current one moves on
  // until null comes back. Abutments are met on the way too and drop out at the cast.
  for (Substructure* sub = links->getSubAhedOfSub(nullptr); sub != nullptr;
       sub = links->getSubAhedOfSub(sub)) {
    auto* bent = dynamic_cast<Bent*>(sub);
    if (bent == nullptr) continue;
    TransportReac request;
    request.setProvider(ProviderKind::loadManager);
    request.setBridgeObject(bent);
    request.setLoad(ReactionLoad::dead, LoadType::kFinalDeadLoad);
    // The outcome of the request is read from the reactions themselves: if they are missing, the
    // list stays empty and the bent is shown with "none".
    documentContext().results().ask(request);
    std::vector<double> bottom;
    if (request.getReactions() != nullptr) request.getReactions()->getReactions("bot", bottom);
    // The first bent follows the heading's colon with a space, the later ones follow a comma.
    bents += (bents.empty() ? " " : ", ") + bent->getName() + " " +
             (bottom.empty() ? std::string("none") : forceText(bottom[0]));
  }
  if (!bents.empty()) lines.push_back("  Dead load, axial force summed over the column bottoms:" + bents);

  // Null asks for the outermost span on either side. On a single-span bridge both calls name the
  // same span, whose first and last points then give the two end shears.
  Span* first = links->getSpanAhedOfSpan(nullptr);
  Span* last = links->getSpanBackOfSpan(nullptr);
  if (first == nullptr || last == nullptr) return lines;
  const std::vector<BridgePoint*> firstPoints = model->getBridgePoints(first, 1);
  const std::vector<BridgePoint*> lastPoints = model->getBridgePoints(last, 1);
  SixValues start{};
  SixValues end{};
  // The emptiness tests must come first, since front() and back() on an empty vector are
  // undefined. The line is written only if both ends are answered.
  if (!firstPoints.empty() && !lastPoints.empty() && deadLoadForces(firstPoints.front(), start) &&
      deadLoadForces(lastPoints.back(), end))
    lines.push_back("  Dead load, shear at the bridge's ends: " + first->getName() + " start " +
                    forceText(start[1]) + ", " + last->getName() + " end " + forceText(end[1]));
  return lines;
}

namespace {

// ---- Live-load summary: what the envelopes give where an engineer checks them first.

std::string momentText(double value) {
  return unitConverter.formatValue(value, "moment", true, 3);
}

// Truck and lane together, as the envelope pairs them.
double envelopeTotal(const std::vector<TruckResponse>& trucks, const std::vector<LaneResponse>& lanes) {
  // Only the first entry of each list counts, and an empty list adds zero. The sum is signed: a
  // truck at -820 and a lane at -310 give -1130.
  return (trucks.empty() ? 0.0 : trucks[0].value) + (lanes.empty() ? 0.0 : lanes[0].value);
}

// The result point nearest the middle of the span.
BridgePoint* midSpanPoint(const BridgeModel& model, const Span& span) {
  // Stays null for a span without result points. The comparison is strict, so on a tie the earlier
  // point is kept: on a 100 ft span with points at 40 and then 60, both 10 ft from the middle, 40
  // is returned.
  BridgePoint* nearest = nullptr;
  for (BridgePoint* point : model.getBridgePoints(&span, 1))
    if (nearest == nullptr || std::abs(point->getDistance() - span.getLength() / 2.0) <
                                  std::abs(nearest->getDistance() - span.getLength() / 2.0))
      nearest = point;
  return nearest;
}

// The first span case that seeks the component with the sign.
const LoadCase* caseSeeking(const std::vector<LoadCase*>& cases, int component, char sign) {
  // Only the leading component and its sign decide; whatever a case seeks in second place is
  // ignored. Null means that no case in the list leads with this pair, and callers have to test
  // for it.
  for (const LoadCase* loadCase : cases) {
    const std::vector<int> priority = loadCase->getDOFpriority();
    const std::vector<char> signs = loadCase->getDOFmaximize();
    if (!priority.empty() && !signs.empty() && priority[0] == component && signs[0] == sign) return loadCase;
  }
  return nullptr;
}

}  // namespace

// Per active vehicle: the moment envelope (with the dynamic load allowance) at the middle of the
// second span, or of the only one, and the column-bottom axial envelope of every bent.
std::vector<std::string> describeLiveLoadResults(const AppManager& manager) {
  std::vector<std::string> lines;
  const BridgeModel* model = manager.getBridgeModel();
  const LoadManager* loads = manager.getLoadManager();
  if (model == nullptr || loads == nullptr || !manager.stageReached("unfactor")) return lines;
  const UnfactoredLoads* results = loads->getUnfactoredLoads();
  if (results == nullptr) return lines;
  const BridgeConnectivity* links = model->getConnectivity();
  const Span* span = links->getSpanAhedOfSpan(nullptr);
  // The second span replaces the first where there is one; the factored summary makes the same
  // choice.
  if (span != nullptr && links->getSpanAhedOfSpan(span) != nullptr) span = links->getSpanAhedOfSpan(span);
  BridgePoint* middle = span != nullptr ? midSpanPoint(*model, *span) : nullptr;
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads->getVehicles(vehicles, flags);

  for (LoadType* load : loads->getActiveLoadTypes()) {
    if (load->getLoadTypeID() != LoadType::kLiveLoad) continue;
    // The load's index points into the vehicle list. Outside the list a numbered name is used, so
    // index 2 without a vehicle reads "Vehicle 3".
    const int index = load->getLoadTypeIX();
    const std::string name = index >= 0 && index < static_cast<int>(vehicles.size())
                                 ? vehicles[static_cast<std::size_t>(index)]->getName()
                                 : "Vehicle " + std::to_string(index + 1);
    if (middle != nullptr) {
      // The cast also yields null for a missing result, so an absent result and one of another
      // type are skipped alike.
      const auto* live = dynamic_cast<const UnfactLoadLive*>(results->findLoadResult(middle, load));
      const std::vector<LoadCase*> cases = loads->getLoadCasesAtPoint(*middle);
      const LoadCase* positive = caseSeeking(cases, LoadCase::kMZ, '+');
      const LoadCase* negative = caseSeeking(cases, LoadCase::kMZ, '-');
      // Both signs are needed for the one line, so the moment is left out if either case is
      // lacking.
      if (live != nullptr && positive != nullptr && negative != nullptr) {
        std::vector<TruckResponse> trucks;
        std::vector<LaneResponse> lanes;
        live->getEnvelope(*positive, true, trucks, lanes);
        const double greatest = envelopeTotal(trucks, lanes);
        // The lists are emptied before the second envelope so that their first entries cannot be
        // left over from the first. The greatest moment is already saved as a number.
        trucks.clear();
        lanes.clear();
        live->getEnvelope(*negative, true, trucks, lanes);
        lines.push_back("  Live load " + name + ", moment at mid-span of " + span->getName() + " (" +
                        unitConverter.formatValue(span->getLength(), "major_length", true, 1) + "): MZ+ " +
                        momentText(greatest) + ", MZ- " + momentText(envelopeTotal(trucks, lanes)));
      }
    }
    const std::vector<LoadCase*> columnCases = loads->getLoadCases(MemberKind::column);
    // Axial force is negative in compression, so the case seeking '-' gives the lower end of the
    // printed range and the one seeking '+' the upper end.
    const LoadCase* compression = caseSeeking(columnCases, LoadCase::kAX, '-');
    const LoadCase* tension = caseSeeking(columnCases, LoadCase::kAX, '+');
    std::string bents;
    for (Substructure* sub = links->getSubAhedOfSub(nullptr); sub != nullptr;
         sub = links->getSubAhedOfSub(sub)) {
      auto* bent = dynamic_cast<Bent*>(sub);
      // If either axial case is missing, each bent is skipped and the axial line is dropped for
      // this vehicle.
      if (bent == nullptr || compression == nullptr || tension == nullptr) continue;
      const auto* live = dynamic_cast<const UnfactReacLive*>(results->findReacResult(bent, load));
      if (live == nullptr) continue;
      std::vector<TruckResponse> trucks;
      std::vector<LaneResponse> lanes;
      live->getColumnReactions("bot", -1, *compression, trucks, lanes);
      const double least = envelopeTotal(trucks, lanes);
      // Same reuse as for the moments: the total is taken first, then the lists are emptied for
      // the opposite case.
      trucks.clear();
      lanes.clear();
      live->getColumnReactions("bot", -1, *tension, trucks, lanes);
      bents += (bents.empty() ? " " : ", ") + bent->getName() + " " + forceText(least) + " to " +
               forceText(envelopeTotal(trucks, lanes));
    }
    if (!bents.empty())
      lines.push_back("  Live load " + name + ", axial force summed over the column bottoms:" + bents);
  }
  // The heading goes in last, so that a run without live-load lines returns an empty list and not
  // a bare heading.
  if (!lines.empty())
    lines.insert(lines.begin(), "Live-load envelopes (one lane, unfactored, the allowance on moments):");
  return lines;
}

namespace {

// ---- Factored summary: the combined responses where the envelopes were summarised.

// Enough digits for the factored sum to be checked against its parts.
std::string preciseMoment(double value) {
  return unitConverter.formatValue(value, "moment", true, 6);
}

// The span's point nearest the bent, on the span that ends there (or else the one that starts there).
BridgePoint* pointOverBent(const BridgeModel& model, const Substructure& bent) {
  // A bent between spans 1 and 2 gets the last point of span 1; the first point of span 2 is used
  // only when span 1 is missing or has no points. This relies on a span's points being listed from
  // its start to its end. Null means neither side has a point, and the caller leaves the bent out.
  const BridgeConnectivity* links = model.getConnectivity();
  if (const Span* back = links->getSpanBackOfSub(&bent)) {
    const std::vector<BridgePoint*> points = model.getBridgePoints(back, 1);
    if (!points.empty()) return points.back();
  }
  if (const Span* ahead = links->getSpanAhedOfSub(&bent)) {
    const std::vector<BridgePoint*> points = model.getBridgePoints(ahead, 1);
    if (!points.empty()) return points.front();
  }
  return nullptr;
}

// Scans the span responses and returns the first at this very point object; points are compared by
// address, not by position.
const CombinedResponse* responseAt(const LoadManager& loads, const BridgePoint* point) {
  for (const CombRespSpan* response : loads.getSpanResponses())
    if (response != nullptr && response->getPoint() == point) return response;
  return nullptr;
}

// The name must match exactly. Combinations of every limit-state type for spans are searched, and
// null tells the caller to pass over the name.
const LoadComb* combinationNamed(const LoadManager& loads, const std::string& name) {
  for (const LoadComb* combination : loads.getLoadCombs(MemberKind::span, LoadComb::kAllTypes))
    if (combination->getLoadCombName() == name) return combination;
  return nullptr;
}

// The unfactored moment of the active loads of the code at the point: the final dead load for the
// dead loads, the secondary effects for prestress.
double unfactoredMoment(const LoadManager& loads, const BridgePoint& point, int code) {
  // Loads without a result at the point add nothing, so 0 can mean either no such load or no
  // moment.
  double sum = 0.0;
  for (const LoadType* load : loads.getActiveLoadTypes()) {
    if (load->getLoadTypeID() != code) continue;
    // The initial dead load has the same type code as the final one; without this skip the sum
    // would take in both.
    if (code == LoadType::kDeadLoad && load->getLoadTypeIX() == LoadType::kInitialDeadLoad) continue;
    const UnfactoredLoad* result = loads.getUnfactoredLoad(point, *load);
    std::vector<double> values;
    // Prestress has to be recognised before the general branch, which would read its plain values
    // instead of the chosen phase.
    if (const auto* prestress = dynamic_cast<const UnfactLoadPrestress*>(result))
      prestress->getPhaseValues('2', values);
    else if (result != nullptr)
      result->getValues(values);
    // The size test keeps the index inside the list when a result returned fewer components or
    // none.
    if (values.size() > LoadCase::kMZ) sum += values[LoadCase::kMZ];
  }
  return sum;
}

}  // namespace

// Lists the moments of two combinations at mid-span and over the bents, then the unfactored parts
// of the mid-span figure, and puts the heading on top at the end.
std::vector<std::string> describeFactoredResults(const AppManager& manager) {
  std::vector<std::string> lines;
  const BridgeModel* model = manager.getBridgeModel();
  const LoadManager* loads = manager.getLoadManager();
  if (model == nullptr || loads == nullptr || !manager.stageReached("factor")) return lines;
  const BridgeConnectivity* links = model->getConnectivity();
  const Span* span = links->getSpanAhedOfSpan(nullptr);
  if (span != nullptr && links->getSpanAhedOfSpan(span) != nullptr) span = links->getSpanAhedOfSpan(span);
  // Text and point travel together, mid-span first and then the bents in bridge order, so each
  // combination lists its places in the same order.
  std::vector<std::pair<std::string, BridgePoint*>> places;
  BridgePoint* middle = span != nullptr ? midSpanPoint(*model, *span) : nullptr;
  if (middle != nullptr) places.emplace_back("at mid-span of " + span->getName(), middle);
  for (Substructure* sub = links->getSubAhedOfSub(nullptr); sub != nullptr; sub = links->getSubAhedOfSub(sub))
    if (dynamic_cast<Bent*>(sub) != nullptr)
      if (BridgePoint* over = pointOverBent(*model, *sub))
        places.emplace_back("over " + sub->getName(), over);

  // Without a final stage no response is printed, the list stays empty and the function returns
  // before the parts and the heading.
  const LoadStage* final = loads->getLoadStage(LoadStage::kFinalStage);
  for (const char* name : {"STR-I", "SER-I"}) {
    const LoadComb* combination = combinationNamed(*loads, name);
    if (combination == nullptr) continue;
    for (const auto& [where, point] : places) {
      const CombinedResponse* response = responseAt(*loads, point);
      if (response == nullptr || final == nullptr) continue;
      // The call fills five extremes, of which only the two moments are printed.
      double minMoment = 0.0, maxMoment = 0.0, minShear = 0.0, maxShear = 0.0, minAxial = 0.0;
      response->getCombinationValues(combination, minMoment, maxMoment, minShear, maxShear, minAxial, 4,
                                     LoadStage::kFinalStage);
      lines.push_back("  " + std::string(name) + " " + where + ": MZ+ " + preciseMoment(maxMoment) +
                      ", MZ- " + preciseMoment(minMoment));
    }
  }
  // Leaving here keeps the unfactored parts and the heading from appearing with no combined moment
  // to explain.
  if (lines.empty()) return lines;

  // What the mid-span maximum of Strength I is made of: the design vehicle's envelope (with the
  // allowance) on the lanes of the positive moment there.
  if (middle != nullptr) {
    // The four parts are given with more digits than the other summaries, as they are meant to be
    // added up by hand with their load factors. The line is printed even if no design vehicle is
    // found; it then ends after the prestress.
    std::string parts = "  Unfactored at mid-span of " + span->getName() + ": DC " +
                        preciseMoment(unfactoredMoment(*loads, *middle, LoadType::kDeadLoad)) + ", DW " +
                        preciseMoment(unfactoredMoment(*loads, *middle, LoadType::kAddedDeadLoad)) + ", PS " +
                        preciseMoment(unfactoredMoment(*loads, *middle, LoadType::kPrestress));
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads->getVehicles(vehicles, flags);
    const LoadCase* positive = caseSeeking(loads->getLoadCasesAtPoint(*middle), LoadCase::kMZ, '+');
    for (const LoadType* load : loads->getActiveLoadTypes()) {
      // The index is checked against the vehicle list before the category is read from it, and the
      // positive case before it is dereferenced further down.
      const int index = load->getLoadTypeIX();
      if (load->getLoadTypeID() != LoadType::kLiveLoad || index < 0 ||
          index >= static_cast<int>(vehicles.size()) ||
          vehicles[static_cast<std::size_t>(index)]->getVehicleCategory() != "DESIGN" || positive == nullptr)
        continue;
      const auto* live = dynamic_cast<const UnfactLoadLive*>(loads->getUnfactoredLoad(*middle, *load));
      if (live == nullptr) continue;
      std::vector<TruckResponse> trucks;
      std::vector<LaneResponse> lanes;
      live->getEnvelope(*positive, true, trucks, lanes);
      const LaneLayout& layout = *loads->getLaneLayout();
      // The lane count is asked for the same component and sign as the envelope above, so that
      // both describe one loading. It is shown beside the moment and not multiplied into it.
      const double count =
          layout.getNumberOfLanes(*middle, "DESIGN", layout.getForceApplication(*middle, LoadCase::kMZ, '+'));
      parts += ", LL+IM " + preciseMoment(envelopeTotal(trucks, lanes)) + " on " + formatReal(count, 6) +
               " lanes (" + load->getGenericName() + ")";
      // One design vehicle is enough: the first with a live-load result is shown, and later ones
      // would only lengthen the line.
      break;
    }
    lines.push_back(parts);
  }
  // The heading shows the product of the three factors: 1.05, 1.0 and 0.95 give 0.9975.
  double ductility = 1.0, redundancy = 1.0, importance = 1.0;
  loads->getEtaFactors(ductility, redundancy, importance);
  lines.insert(lines.begin(), "Factored moments, final stage (eta " +
                                  formatReal(ductility * redundancy * importance, 2) +
                                  "), every load case's extreme:");
  return lines;
}

namespace {

// ---- Code-check summary.

// Demand over capacity of a judged capacity check; -1 for a check that was not judged.
double utilisation(const ResultCheck& check) {
  // A negative value lies below each real utilisation, so it loses in the maxima of the callers
  // and survives only where nothing was judged.
  if (!check.isOK() && !check.isNG()) return -1.0;
  const double ratio = check.getRatio();
  // The check stores capacity over demand, so it is inverted: 1.25 becomes 0.8 and 0.8 becomes
  // 1.25. A ratio of zero or less cannot be inverted sensibly and gets the largest number, which
  // ranks it as the worst.
  return ratio > 0.0 ? 1.0 / ratio : std::numeric_limits<double>::max();
}

double flexureUtilisation(const FlexureFaceResults& face) {
  // Covers both strength lists of the face; the start value of -1 remains if they are empty or
  // hold no judged check.
  double largest = -1.0;
  for (const auto* list : {&face.getStrengthChecks(), &face.getMoreStrengthChecks()})
    for (const StrengthCheck& check : *list) largest = std::max(largest, utilisation(check));
  return largest;
}

double shearUtilisation(const ShearCheckResults& results) {
  // The records of both design methods go into one maximum, so the caller need not know which
  // method was run.
  double largest = -1.0;
  for (const ShearCheckLRFD& record : results.lrfdChecks)
    largest = std::max(largest, utilisation(record.nominalShear));
  for (const ShearCheckLFD& record : results.lfdChecks)
    largest = std::max(largest, utilisation(record.strength));
  return largest;
}

// Running maxima for one member. A utilisation of -1 goes with a null point, and the two are
// replaced together. The areas mean something only once the matching designed flag is set.
struct SpanSummary {
  double flexure = -1.0;
  const BridgePoint* flexurePoint = nullptr;
  double shear = -1.0;
  const BridgePoint* shearPoint = nullptr;
  double bottomBars = 0.0;
  double topBars = 0.0;
  double stirrups = 0.0;
  bool barsDesigned = false;
  bool stirrupsDesigned = false;
};

std::string ratioText(double ratio, const BridgePoint* point) {
  // Both signs of an unjudged member are tested, which also guards the dereference of the point
  // below.
  if (ratio < 0.0 || point == nullptr) return "not checked";
  return formatReal(ratio, 3) + " at " +
         unitConverter.formatValue(point->getDistance(), "major_length", true, 2);
}

// Bar and stirrup areas read in the small length unit squared (in², mm²), as the bars are given.
std::string areaText(double value) {
  // An area takes the length factor twice: if one internal unit is 12 of the shown ones, 0.02
  // becomes 0.02 × 12 × 12 = 2.88.
  const double factor = unitConverter.fromInternal(1.0, "minor_length");
  return formatReal(value * factor * factor, 2) + " " + unitConverter.getUserUnitSymbol("minor_length") + "²";
}

}  // namespace

// Collects flexure, shear and reinforcement design into one summary per member, prints them, and
// adds a count of the prestress stress checks where losses are managed.
std::vector<std::string> describeCheckResults(const AppManager& manager) {
  std::vector<std::string> lines;
  const BridgeModel* model = manager.getBridgeModel();
  if (model == nullptr || !manager.stageReached("spec_check")) return lines;

  TransportBeamSpecCheck request;
  request.setProvider(ProviderKind::codeChecks);
  request.setRequest("all");
  // One request brings back the flexure, shear and design lists together, so without an answer
  // there is nothing to summarise.
  if (!documentContext().results().ask(request)) return lines;
  const std::vector<FlexureFaceResults*> top = request.getTopFlexure();
  const std::vector<FlexureFaceResults*> bottom = request.getBottomFlexure();
  const std::vector<ShearCheckResults*> shear = request.getShearData();

  std::vector<std::pair<const BridgeObject*, SpanSummary>> spans;
  // Finds the member's summary or appends a new one. An append can move the vector's storage, so a
  // returned reference is good only until the next call; the loops below fetch it afresh for each
  // result.
  auto summaryOf = [&spans](const BridgeObject* span) -> SpanSummary& {
    for (auto& entry : spans)
      if (entry.first == span) return entry.second;
    spans.emplace_back(span, SpanSummary{});
    return spans.back().second;
  };
  const BridgeConnectivity* links = model->getConnectivity();
  // Entering the spans first fixes the print order along the bridge and gives a span without
  // results its "not checked" line. Other members with results are appended after them.
  for (const Span* span = links->getFirstSpan(); span != nullptr; span = links->getSpanAhedOfSpan(span))
    summaryOf(span);

  // Top and bottom faces are paired by index and the point is taken from the top one, so both
  // lists must follow the same order of points.
  for (std::size_t i = 0; i < top.size() && i < bottom.size(); ++i) {
    const BridgePoint* point = top[i]->getPoint();
    if (point == nullptr) continue;
    SpanSummary& summary = summaryOf(point->getMember());
    const double ratio = std::max(flexureUtilisation(*top[i]), flexureUtilisation(*bottom[i]));
    // A strict comparison keeps the first of equal points. An unjudged point has -1, which does
    // not exceed the starting -1, so the point stays null.
    if (ratio > summary.flexure) {
      summary.flexure = ratio;
      summary.flexurePoint = point;
    }
  }
  for (const ShearCheckResults* results : shear) {
    if (results == nullptr || results->point == nullptr) continue;
    SpanSummary& summary = summaryOf(results->point->getMember());
    const double ratio = shearUtilisation(*results);
    if (ratio > summary.shear) {
      summary.shear = ratio;
      summary.shearPoint = results->point;
    }
  }
  for (const FlexDesignInfo* design : request.getFlexureDesign()) {
    const BridgePoint* point = design->getPoint();
    // Design results are taken for spans only, unlike the check results above, which are kept for
    // whatever member owns the point.
    if (point == nullptr || dynamic_cast<const Span*>(point->getMember()) == nullptr) continue;
    SpanSummary& summary = summaryOf(point->getMember());
    for (const char* face : {"B", "T"}) {
      // A face whose bars come from the model was not designed and must not raise the designed
      // area.
      if (design->isFromModel(face)) continue;
      summary.barsDesigned = true;
      // The reference picks the field for the face, so the update below is written once for both.
      double& largest = std::string(face) == "B" ? summary.bottomBars : summary.topBars;
      largest = std::max(largest, design->getCurrentArea(face));
    }
  }
  for (const ShearDesignInfo* design : request.getShearDesign()) {
    // Points that have stirrups of their own are passed over; the designed area counts only where
    // there were none.
    const BridgePoint* point = design->getPoint();
    if (point == nullptr || dynamic_cast<const Span*>(point->getMember()) == nullptr || design->hasStirrups())
      continue;
    SpanSummary& summary = summaryOf(point->getMember());
    summary.stirrupsDesigned = true;
    summary.stirrups = std::max(summary.stirrups, design->getStirrupArea());
  }

  lines.push_back(
      "Code checks, largest demand / capacity per span (final stage, strength and extreme event):");
  for (const auto& [span, summary] : spans) {
    // Results at a point without a member are gathered under a null key, which has no name to
    // print.
    if (span == nullptr) continue;
    std::string line = "  " + span->getName() + ": flexure " +
                       ratioText(summary.flexure, summary.flexurePoint) + ", shear " +
                       ratioText(summary.shear, summary.shearPoint);
    if (summary.barsDesigned)
      line += "; bars designed up to " + areaText(summary.bottomBars) + " bottom, " +
              areaText(summary.topBars) + " top";
    if (summary.stirrupsDesigned) line += "; stirrups designed up to " + areaText(summary.stirrups);
    lines.push_back(line);
  }

  if (manager.getPrestressLossManager() != nullptr) {
    int points = 0;
    int made = 0;
    int failed = 0;
    const std::vector<BridgePoint*> asked = model->getBridgePoints(nullptr, 0);
    for (std::size_t i = 0; i < asked.size(); ++i) {
      // A new request for each point makes a null result mean no answer for this point, never the
      // answer of the one before.
      TransportPSResults one;
      one.setProvider(ProviderKind::codeChecks);
      one.setPoint(asked[i]);
      documentContext().results().ask(one);
      const PointStressChecks* checks = one.getResult();
      if (checks == nullptr) continue;
      ++points;
      for (const ResultCheck& check : checks->getChecks()) {
        // A check that was not judged enters neither count. One satisfied, one failed and one
        // unjudged check at a point add 2 made and 1 failed.
        if (check.isOK() || check.isNG()) ++made;
        if (check.isNG()) ++failed;
      }
    }
    lines.push_back("  Prestress stress checks: " + std::to_string(made) + " made at " +
                    std::to_string(points) + " points of the prestressed frames, " + std::to_string(failed) +
                    " not satisfied");
  }
  return lines;
}
