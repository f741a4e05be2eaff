/*
 * Turns the manager's finished analysis into lines of text for a batch summary, one describer per
 * group of results. describeBatchResults runs the describers in order and joins their lines. Most
 * of them first test the model, the loads or the stage reached and return nothing when these are
 * lacking, so a partly finished analysis gives a shorter summary. Results come partly from the
 * load manager and partly through the document context's result router, where a request object
 * carries both the question and the answer. The text helpers put values into the report's units
 * and decimals. In the code-check part, a ratio of -1 stands for "not judged".
 */
#include "root/BatchSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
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
#include "prestress/PrestressSummary.h"
#include "report/ReportNumbers.h"
#include "root/AnalysisDriver.h"
#include "spec/LiveLoadVehicle.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Forces and moments with the decimals the report gives them.
std::string forceText(double value) {
  return report_numbers::valueText(value, unit_key::kForce, true);
}

// The dead load's forces at one end point of a span, as the structural model answers them.
bool deadLoadForces(BridgePoint* point, SixValues& values) {
  // The request carries the question out and the answer back. The caller's values are written only
  // after a successful ask, so on false they stay as they were and must not be printed.
  Transport6DOF request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(point);
  request.setLoadType(RequestLoad::dead);
  request.setLoadKey(LoadType::kFinalDeadLoad, -1);
  if (!documentContext().results().ask(request)) return false;
  values = request.getPointValues();
  return true;
}

}  // namespace

// The unfactored results as a report reads them: how many there are, and how the supports carry
// the dead load -- the bents through the axial forces summed over their column bottoms, the
// abutments through the end shears of the bridge's end spans.
std::vector<std::string> describeUnfactoredResults(const AppManager& manager) {
  // The lines grow as far as the data allows: the counts need only the stage, the bents and end
  // shears also an active dead load, the shears also an end span on each side. An early return
  // hands back what was gathered up to there.
  std::vector<std::string> lines;
  const BridgeModel* model = manager.getBridgeModel();
  const LoadManager* loads = manager.getLoadManager();
  if (model == nullptr || loads == nullptr || !manager.stageReached(AnalysisStage::unfactor)) return lines;
  lines.push_back("Unfactored results: " + std::to_string(loads->getActiveLoadTypes().size()) +
                  " active loads at " + std::to_string(model->getNumBridgePoints(nullptr, 1)) +
                  " result points of the spans and columns");

  // Without a dead load the structural model has no case to answer from.
  if (!loads->isLoadTypeActive(LoadType::kDeadLoad, -1)) return lines;
  std::string bents;
  const BridgeConnectivity* links = model->getConnectivity();
  for (Substructure* sub : links->substructuresInOrder()) {
    // The supports in order include others than bents; the cast lets only bents through, since
    // column bottoms are asked for here.
    auto* bent = dynamic_cast<Bent*>(sub);
    if (bent == nullptr) continue;
    TransportReac request;
    request.setProvider(ProviderKind::loadManager);
    request.setBridgeObject(bent);
    request.setLoad(ReactionLoad::dead, LoadType::kFinalDeadLoad);
    // The result of the ask is not tested here. A bent without an answer leaves the reactions null
    // and the list below empty, and is then printed with "none" instead of being dropped from the
    // line.
    documentContext().results().ask(request);
    std::vector<double> bottom;
    if (request.getReactions() != nullptr) request.getReactions()->getReactions(ColumnEnd::Bottom, bottom);
    // The first entry gets a blank and the later ones a comma, so the text can follow the colon of
    // the line directly. The empty test must come before bottom[0], the axial force, is read.
    bents += (bents.empty() ? " " : ", ") + bent->getName() + " " +
             (bottom.empty() ? std::string("none") : forceText(bottom[0]));
  }
  if (!bents.empty()) lines.push_back("  Dead load, axial force summed over the column bottoms:" + bents);

  // A null argument asks from outside the bridge, which gives the first span going ahead and the
  // last going back. On a bridge of one span both are the same span, and the line shows its two
  // ends.
  Span* first = links->getSpanAhedOfSpan(nullptr);
  Span* last = links->getSpanBackOfSpan(nullptr);
  if (first == nullptr || last == nullptr) return lines;
  const std::vector<BridgePoint*> firstPoints = model->getBridgePoints(first, 1);
  const std::vector<BridgePoint*> lastPoints = model->getBridgePoints(last, 1);
  SixValues start{};
  SixValues end{};
  // The conditions run from left to right: the point lists must hold something before front() and
  // back() are called, and the far end is asked only if the near one answered. The line therefore
  // shows both shears or is left out.
  if (!firstPoints.empty() && !lastPoints.empty() && deadLoadForces(firstPoints.front(), start) &&
      deadLoadForces(lastPoints.back(), end))
    lines.push_back("  Dead load, shear at the bridge's ends: " + first->getName() + " start " +
                    forceText(start[1]) + ", " + last->getName() + " end " + forceText(end[1]));
  return lines;
}

namespace {

// ---- Live-load summary: what the envelopes give where an engineer checks them first.

std::string momentText(double value) {
  return report_numbers::valueText(value, unit_key::kMoment, true);
}

// Truck and lane together, as the envelope pairs them.
double envelopeTotal(const std::vector<TruckResponse>& trucks, const std::vector<LaneResponse>& lanes) {
  // Only the first entry of each list counts, and an empty list counts as zero: a truck of 120
  // with no lane entry gives 120, with a lane entry of 30 it gives 150.
  return (trucks.empty() ? 0.0 : trucks[0].value) + (lanes.empty() ? 0.0 : lanes[0].value);
}

// The result point nearest the middle of the span.
BridgePoint* midSpanPoint(const BridgeModel& model, const Span& span) {
  // The test is strictly "less than", so of two points equally near the earlier one stays: in a
  // span of 100 with points at 40 and 60, the point at 40 is returned. A span without result
  // points gives null, which callers must test.
  BridgePoint* nearest = nullptr;
  for (BridgePoint* point : model.getBridgePoints(&span, 1))
    if (nearest == nullptr || std::abs(point->getDistance() - span.getLength() / 2.0) <
                                  std::abs(nearest->getDistance() - span.getLength() / 2.0))
      nearest = point;
  return nearest;
}

// The first span case that seeks the component with the sign.
const LoadCase* caseSeeking(const std::vector<LoadCase*>& cases, int component, char sign) {
  for (const LoadCase* loadCase : cases) {
    const std::vector<int> priority = loadCase->getDOFpriority();
    const std::vector<char> signs = loadCase->getDOFmaximize();
    // Only the leading component counts. A case that has the wanted component in second place does
    // not match, and neither does one whose priority or sign list is empty.
    if (!priority.empty() && !signs.empty() && priority[0] == component && signs[0] == sign) return loadCase;
  }
  return nullptr;
}

}  // namespace

// Per active vehicle: the moment envelope (with the dynamic load allowance) at the middle of the
// second span, or of the only one, and the column-bottom axial envelope of every bent.
std::vector<std::string> describeLiveLoadResults(const AppManager& manager) {
  // The span and its middle point are chosen once, before the loop, so the moments of the vehicles
  // are all of the same place and can be compared. Without such a point the moment lines are left
  // out, but the bents are still reported.
  std::vector<std::string> lines;
  const BridgeModel* model = manager.getBridgeModel();
  const LoadManager* loads = manager.getLoadManager();
  if (model == nullptr || loads == nullptr || !manager.stageReached(AnalysisStage::unfactor)) return lines;
  const UnfactoredLoads* results = loads->getUnfactoredLoads();
  if (results == nullptr) return lines;
  const BridgeConnectivity* links = model->getConnectivity();
  const Span* span = links->getSpanAhedOfSpan(nullptr);
  // Looks one span further and keeps the first when there is none: three spans give the second, a
  // single span gives itself.
  if (span != nullptr && links->getSpanAhedOfSpan(span) != nullptr) span = links->getSpanAhedOfSpan(span);
  BridgePoint* middle = span != nullptr ? midSpanPoint(*model, *span) : nullptr;
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads->getVehicles(vehicles, flags);

  for (LoadType* load : loads->getActiveLoadTypes()) {
    if (load->getLoadTypeID() != LoadType::kLiveLoad) continue;
    const int index = load->getLoadTypeIX();
    // The load's index picks the vehicle's name. An index outside the list must not be used to
    // read it, so a numbered name takes over: index 2 with two vehicles gives "Vehicle 3".
    const std::string name = index >= 0 && index < static_cast<int>(vehicles.size())
                                 ? vehicles[static_cast<std::size_t>(index)]->getName()
                                 : "Vehicle " + std::to_string(index + 1);
    if (middle != nullptr) {
      const auto* live = dynamic_cast<const UnfactLoadLive*>(results->findLoadResult(middle, load));
      const std::vector<LoadCase*> cases = loads->getLoadCasesAtPoint(*middle);
      const LoadCase* positive = caseSeeking(cases, LoadCase::kMZ, '+');
      const LoadCase* negative = caseSeeking(cases, LoadCase::kMZ, '-');
      // Both signs are needed, because the line prints MZ+ and MZ- together. A load with no
      // live-load result at the point, or a point lacking one of the two cases, gives no moment
      // line.
      if (live != nullptr && positive != nullptr && negative != nullptr) {
        std::vector<TruckResponse> trucks;
        std::vector<LaneResponse> lanes;
        live->getEnvelope(*positive, true, trucks, lanes);
        const double greatest = envelopeTotal(trucks, lanes);
        // The lists are emptied before they are used again, because envelopeTotal reads their
        // first entry: a value left from the positive case would otherwise be able to pass for the
        // negative one. The greatest moment is therefore worked out before this.
        trucks.clear();
        lanes.clear();
        live->getEnvelope(*negative, true, trucks, lanes);
        lines.push_back("  Live load " + name + ", moment at mid-span of " + span->getName() + " (" +
                        report_numbers::valueText(span->getLength(), unit_key::kMajorLength, true, 1) +
                        "): MZ+ " + momentText(greatest) + ", MZ- " +
                        momentText(envelopeTotal(trucks, lanes)));
      }
    }
    // These cases belong to the columns and not to the point at mid-span. The compression case
    // gives the lower end of the printed range and the tension case the upper end, as compression
    // is negative here.
    const std::vector<LoadCase*> columnCases = loads->getLoadCases(MemberKind::column);
    const LoadCase* compression = caseSeeking(columnCases, LoadCase::kAX, '-');
    const LoadCase* tension = caseSeeking(columnCases, LoadCase::kAX, '+');
    std::string bents;
    for (Substructure* sub : links->substructuresInOrder()) {
      auto* bent = dynamic_cast<Bent*>(sub);
      // Without both cases no range can be printed, so the bents are passed over and the line for
      // this vehicle is left out.
      if (bent == nullptr || compression == nullptr || tension == nullptr) continue;
      const auto* live = dynamic_cast<const UnfactReacLive*>(results->findReacResult(bent, load));
      if (live == nullptr) continue;
      std::vector<TruckResponse> trucks;
      std::vector<LaneResponse> lanes;
      live->getColumnReactions(ColumnEnd::Bottom, -1, *compression, trucks, lanes);
      const double least = envelopeTotal(trucks, lanes);
      trucks.clear();
      lanes.clear();
      live->getColumnReactions(ColumnEnd::Bottom, -1, *tension, trucks, lanes);
      bents += (bents.empty() ? " " : ", ") + bent->getName() + " " + forceText(least) + " to " +
               forceText(envelopeTotal(trucks, lanes));
    }
    if (!bents.empty())
      lines.push_back("  Live load " + name + ", axial force summed over the column bottoms:" + bents);
  }
  // The heading goes in last, and only above real content, so a run without live-load figures
  // returns an empty list instead of a bare heading.
  if (!lines.empty())
    lines.insert(lines.begin(), "Live-load envelopes (one lane, unfactored, the allowance on moments):");
  return lines;
}

namespace {

// ---- Factored summary: the combined responses where the envelopes were summarised.

// The span's point nearest the bent, on the span that ends there (or else the one that starts there),
// and its name. A bent fixed to the superstructure takes moment, so the two spans' ends differ: the
// name says which side the figures are of.
BridgePoint* pointOverBent(const BridgeModel& model, const Substructure& bent, std::string& where) {
  // The last point of the span behind is preferred. The span ahead serves when there is no span
  // behind or that one has no points, and then its wording replaces the first. The text in where
  // is of use only when a point is returned, since it may have been set before null is.
  const BridgeConnectivity* links = model.getConnectivity();
  if (const Span* back = links->getSpanBackOfSub(&bent)) {
    const std::vector<BridgePoint*> points = model.getBridgePoints(back, 1);
    where = "at the end of " + back->getName() + " over " + bent.getName();
    if (!points.empty()) return points.back();
  }
  if (const Span* ahead = links->getSpanAhedOfSub(&bent)) {
    const std::vector<BridgePoint*> points = model.getBridgePoints(ahead, 1);
    where = "at the start of " + ahead->getName() + " over " + bent.getName();
    if (!points.empty()) return points.front();
  }
  return nullptr;
}

// The combined response recorded for the point, or null when the envelopes were not summarised
// there. Points are compared by address, so the caller must pass a point of the model itself and
// not a copy.
const CombinedResponse* responseAt(const LoadManager& loads, const BridgePoint* point) {
  for (const CombRespSpan* response : loads.getSpanResponses())
    if (response != nullptr && response->getPoint() == point) return response;
  return nullptr;
}

// The first span combination with exactly this name, or null when the load manager has none, in
// which case the caller skips that combination.
const LoadComb* combinationNamed(const LoadManager& loads, const std::string& name) {
  for (const LoadComb* combination : loads.getLoadCombs(MemberKind::span, LoadComb::kAllTypes))
    if (combination->getLoadCombName() == name) return combination;
  return nullptr;
}

// The unfactored moment of the active loads of the code at the point: the final dead load for the
// dead loads, the secondary effects for prestress.
double unfactoredMoment(const LoadManager& loads, const BridgePoint& point, int code) {
  double sum = 0.0;
  for (const LoadType* load : loads.getActiveLoadTypes()) {
    if (load->getLoadTypeID() != code) continue;
    if (code == LoadType::kDeadLoad && load->getLoadTypeIX() == LoadType::kInitialDeadLoad) continue;
    const UnfactoredLoad* result = loads.getUnfactoredLoad(point, *load);
    // A fresh list for each load: one without a result leaves it empty, and the size test below
    // then adds nothing for it. A list kept from the load before would be counted twice.
    std::vector<double> values;
    // Prestress has to be tested first, because its result is read by phase and not through the
    // general getValues. The sum then takes the phase's values instead of the whole effect.
    if (const auto* prestress = dynamic_cast<const UnfactLoadPrestress*>(result))
      prestress->getPhaseValues('2', values);
    else if (result != nullptr)
      result->getValues(values);
    // The component number serves as the index, so the list must be longer than that number before
    // it is read.
    if (values.size() > LoadCase::kMZ) sum += values[LoadCase::kMZ];
  }
  return sum;
}

}  // namespace

// Gathers the places first (mid-span of the second or only span, then a point over each bent),
// then prints the final stage's moment extremes there for each combination, and last what the
// mid-span figure is made of. The heading is put on top at the end. The list is empty when the
// factor stage was not reached or no place has a response.
std::vector<std::string> describeFactoredResults(const AppManager& manager) {
  std::vector<std::string> lines;
  const BridgeModel* model = manager.getBridgeModel();
  const LoadManager* loads = manager.getLoadManager();
  if (model == nullptr || loads == nullptr || !manager.stageReached(AnalysisStage::factor)) return lines;
  const BridgeConnectivity* links = model->getConnectivity();
  const Span* span = links->getSpanAhedOfSpan(nullptr);
  if (span != nullptr && links->getSpanAhedOfSpan(span) != nullptr) span = links->getSpanAhedOfSpan(span);
  // Name and point of each place, built once so that both combinations go through the same places
  // in the same order and their lines can be compared.
  std::vector<std::pair<std::string, BridgePoint*>> places;
  BridgePoint* middle = span != nullptr ? midSpanPoint(*model, *span) : nullptr;
  if (middle != nullptr) places.emplace_back("at mid-span of " + span->getName(), middle);
  for (Substructure* sub : links->substructuresInOrder())
    if (dynamic_cast<Bent*>(sub) != nullptr)
      if (std::string where; BridgePoint* over = pointOverBent(*model, *sub, where))
        places.emplace_back(where, over);

  const LoadStage* final = loads->getLoadStage(LoadStage::kFinalStage);
  for (const char* name : {"STR-I", "SER-I"}) {
    const LoadComb* combination = combinationNamed(*loads, name);
    if (combination == nullptr) continue;
    for (const auto& [where, point] : places) {
      // A place without a summarised response is left out of the lines without ending the loop, so
      // the other places still appear.
      const CombinedResponse* response = responseAt(*loads, point);
      if (response == nullptr || final == nullptr) continue;
      // The call fills all five values; only the two moments go into the line.
      double minMoment = 0.0, maxMoment = 0.0, minShear = 0.0, maxShear = 0.0, minAxial = 0.0;
      response->getCombinationValues(combination, minMoment, maxMoment, minShear, maxShear, minAxial, 4,
                                     LoadStage::kFinalStage);
      lines.push_back("  " + std::string(name) + " " + where + ": MZ+ " + momentText(maxMoment) +
                      ", MZ- " + momentText(minMoment));
    }
  }
  // With no extremes to explain, the breakdown below and the heading are left out too.
  if (lines.empty()) return lines;

  // What the mid-span maximum of Strength I is made of: the design vehicle's envelope (with the
  // allowance) on the lanes of the positive moment there.
  if (middle != nullptr) {
    std::string parts = "  Unfactored at mid-span of " + span->getName() + ": DC " +
                        momentText(unfactoredMoment(*loads, *middle, LoadType::kDeadLoad)) + ", DW " +
                        momentText(unfactoredMoment(*loads, *middle, LoadType::kAddedDeadLoad)) + ", PS " +
                        momentText(unfactoredMoment(*loads, *middle, LoadType::kPrestress));
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads->getVehicles(vehicles, flags);
    const LoadCase* positive = caseSeeking(loads->getLoadCasesAtPoint(*middle), LoadCase::kMZ, '+');
    for (const LoadType* load : loads->getActiveLoadTypes()) {
      // A load is passed over when it is not a live load, when its index lies outside the vehicle
      // list, when its vehicle is not of the DESIGN category, or when no case seeks the positive
      // moment. The index is tested before it is used to read the list, so the order of these
      // conditions matters.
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
      // The lane count depends on how the force is applied for positive moment at this very point,
      // so it is asked for here and not once for the bridge. It is a double and is printed with
      // three decimals, which keeps a fractional count visible.
      const double count =
          layout.getNumberOfLanes(*middle, "DESIGN", layout.getForceApplication(*middle, LoadCase::kMZ, '+'));
      parts += ", LL+IM " + momentText(envelopeTotal(trucks, lanes)) + " on " +
               report_numbers::fixedOrExponent(count, 3) + " lanes (" + load->getGenericName() + ")";
      // One design vehicle is enough: the first with a result at the point supplies the live-load
      // part. When none qualifies, the line still goes out with its dead-load and prestress parts.
      break;
    }
    lines.push_back(parts);
  }
  // The factors start at 1.0, which is neutral in the product. The heading shows the product
  // alone: 1.05, 1.00 and 0.95 multiply to 0.9975, printed with two decimals.
  double ductility = 1.0, redundancy = 1.0, importance = 1.0;
  loads->getEtaFactors(ductility, redundancy, importance);
  lines.insert(lines.begin(), "Factored moments, final stage (eta " +
                                  report_numbers::fixedOrExponent(ductility * redundancy * importance, 2) +
                                  "), every load case's extreme:");
  return lines;
}

namespace {

// ---- Code-check summary, in the report's terms: its ratios (capacity over demand, so that below
// 1.00 a check is not satisfied), its table names, its units and decimals.

// Capacity over demand of a judged check, as the report prints it; -1 for a check not judged.
double reportRatio(const ResultCheck& check) {
  if (!check.isOK() && !check.isNG()) return -1.0;
  // A judged check with a negative ratio counts as 0, so it stays the worst possible result.
  // Passed on as it is, it would look like the -1 of a check not judged and keepSmallest would
  // ignore it.
  return std::max(0.0, check.getRatio());
}

// The smallest judged ratio so far: the one that governs.
void keepSmallest(double ratio, const BridgePoint* point, double& smallest, const BridgePoint*& at) {
  // Starting from -1, the ratios 1.40, 1.10, -1 and 1.25 leave 1.10: the first is taken because
  // nothing is held yet, the second is smaller, the third is not judged and the last is larger. An
  // equal ratio does not replace the one held, so the first point met keeps the place.
  if (ratio < 0.0 || (smallest >= 0.0 && ratio >= smallest)) return;
  smallest = ratio;
  at = point;
}

// What one span's lines are printed from. A ratio of -1 with a null point means that no judged
// check has come in yet; keepSmallest sets the two together. The bar and stirrup figures are
// maxima and are printed only when their designed flag is set.
struct SpanSummary {
  double flexure = -1.0;
  const BridgePoint* flexurePoint = nullptr;
  double shear = -1.0;
  const BridgePoint* shearPoint = nullptr;
  double bottomBars = 0.0;
  double topBars = 0.0;
  double stirrupsPerLength = 0.0;
  bool barsDesigned = false;
  bool stirrupsDesigned = false;
};

// The governing ratio and the distance of its point along the span, or "not checked" while the
// summary still holds its starting values.
std::string ratioText(double ratio, const BridgePoint* point) {
  if (ratio < 0.0 || point == nullptr) return "not checked";
  return report_numbers::fixedOrExponent(ratio, 2) + " at " +
         report_numbers::valueText(point->getDistance(), unit_key::kMajorLength, true);
}

// Bar areas as the report gives them (in², mm²).
std::string areaText(double value) {
  return report_numbers::valueText(value, unit_key::kLength2, true);
}

// Stirrups as area per length, as the report gives them (in²/ft, mm²/m).
std::string areaPerLengthText(double value) {
  const std::string area = unitConverter.getUserUnitSymbol(unit_key::kLength2);
  const std::string length = unitConverter.getUserUnitSymbol(unit_key::kMajorLength);
  // The factor is the user's area unit over the user's length unit, each for one internal unit. If
  // the internal length were the inch, in²/ft would give 1 / (1/12) = 12, and 0.05 would print as
  // 0.60. The decimals are those of the area unit.
  const double factor =
      unitConverter.fromInternalSymbol(1.0, area) / unitConverter.fromInternalSymbol(1.0, length);
  return report_numbers::fixedOrExponent(value * factor, unitConverter.getDisplayPrecisionSymbol(area)) +
         " " + area + "/" + length;
}

// The checks of the span points as the report's tables name them, and where each was not
// satisfied: a point counts once per check, whatever number of its cases or faces failed.
class CheckFailures {
 public:
  void add(const std::string& check, const ResultCheck& result, const BridgePoint* point) {
    // A check that was neither passed nor failed does not apply at this point and must not raise
    // the number of points checked.
    if (!result.isOK() && !result.isNG()) return;
    Tally& tally = tallyOf(check);
    // Sets hold the points, so a check judged for five cases at one point counts as one, and a
    // single failed case is enough to count that point as failed. Each failed point is also a
    // judged one, which keeps "NG at 2 of 9" consistent.
    tally.judged.insert(point);
    if (result.isNG()) tally.failed.insert(point);
  }
  // One line per check with failures, in the order the checks were first met.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& [check, tally] : tallies_) {
      if (tally.failed.empty()) continue;
      std::vector<std::pair<const BridgeObject*, int>> members;
      // Failed points are grouped by runs of the same member. Failures at two points of one span
      // and then one of the next give "2" and "1" beside their names. A member whose points were
      // not met one after another would be listed once per run.
      for (const BridgePoint* point : tally.failedInOrder(order_)) {
        const BridgeObject* member = point->getMember();
        if (members.empty() || members.back().first != member) members.emplace_back(member, 0);
        ++members.back().second;
      }
      std::string where;
      for (const auto& [member, count] : members)
        where += (where.empty() ? "" : ", ") + (member ? member->getName() : std::string("?")) + " " +
                 std::to_string(count);
      out.push_back("    " + check + ": NG at " + std::to_string(tally.failed.size()) + " of " +
                    std::to_string(tally.judged.size()) + " points checked (" + where + ")");
    }
    return out;
  }
  // The points in the order they were met.
  void meet(const BridgePoint* point) {
    // The set decides whether the point is new and the list keeps the order. A point met again in
    // the shear loop keeps its place from the flexure loop. A failed point that was never met
    // would be counted but missing from the list by member, so meet must be called for each point
    // given to add.
    if (seen_.insert(point).second) order_.push_back(point);
  }

 private:
  struct Tally {
    std::set<const BridgePoint*> judged;
    std::set<const BridgePoint*> failed;
    // Goes through the order of meeting and not through the set, because the set is sorted by
    // address and would give an order that has nothing to do with the bridge.
    std::vector<const BridgePoint*> failedInOrder(const std::vector<const BridgePoint*>& order) const {
      std::vector<const BridgePoint*> points;
      for (const BridgePoint* point : order)
        if (failed.count(point) != 0) points.push_back(point);
      return points;
    }
  };
  Tally& tallyOf(const std::string& check) {
    // A plain search keeps the checks in the order they first came up, which is the order of the
    // printed lines. The reference returned is good only until another check is added, so add uses
    // it at once.
    for (auto& entry : tallies_)
      if (entry.first == check) return entry.second;
    tallies_.emplace_back(check, Tally{});
    return tallies_.back().second;
  }

  std::vector<std::pair<std::string, Tally>> tallies_;
  std::vector<const BridgePoint*> order_;
  std::set<const BridgePoint*> seen_;
};

// These names are both the printed text and the keys of the tallies: results added under the same
// name share one line, as the LRFD and LFD records do for shear capacity and minimum stirrups.
constexpr const char* kFlexureStrength = "Flexure - Strength Analysis";
constexpr const char* kShearCapacity = "Full Width Shear Capacity";
constexpr const char* kShearSpacing = "Full Width Shear - Max. and Min. Checks (maximum stirrup spacing)";
constexpr const char* kShearMinimum = "Full Width Shear - Max. and Min. Checks (minimum stirrups)";
constexpr const char* kTorsion = "Full Width Torsion Check";
constexpr const char* kLongitudinal = "Full Width Longitudinal Check";

}  // namespace

// Asks for the code checks once, then sorts them two ways: the smallest ratios and largest
// designed steel per span, and the failed points per check. The span lines are printed first, then
// the failures, then a count of the prestress stress checks. Nothing is returned when the
// specCheck stage was not reached or the request goes unanswered.
std::vector<std::string> describeCheckResults(const AppManager& manager) {
  std::vector<std::string> lines;
  const BridgeModel* model = manager.getBridgeModel();
  if (model == nullptr || !manager.stageReached(AnalysisStage::specCheck)) return lines;

  TransportBeamSpecCheck request;
  request.setProvider(ProviderKind::codeChecks);
  request.setRequest("all");
  if (!documentContext().results().ask(request)) return lines;
  const std::vector<FlexureFaceResults*> top = request.getTopFlexure();
  const std::vector<FlexureFaceResults*> bottom = request.getBottomFlexure();
  const std::vector<ShearCheckResults*> shear = request.getShearData();

  std::vector<std::pair<const BridgeObject*, SpanSummary>> spans;
  // Finds the member's summary or adds an empty one. Adding may move the entries in memory, so a
  // reference from an earlier call must not be used after a later one; the loops below take a new
  // one for each point.
  auto summaryOf = [&spans](const BridgeObject* span) -> SpanSummary& {
    for (auto& entry : spans)
      if (entry.first == span) return entry.second;
    spans.emplace_back(span, SpanSummary{});
    return spans.back().second;
  };
  const BridgeConnectivity* links = model->getConnectivity();
  // Entering the spans beforehand fixes the printed order to that of the bridge and gives a span
  // without any check a line that says "not checked". A member first met through a check is added
  // after them.
  for (const Span* span : links->spansInOrder())
    summaryOf(span);

  CheckFailures failures;
  // The two lists are read side by side, entry i of each being the two faces of one point, and the
  // loop ends with the shorter list. The point is taken from the top face.
  for (std::size_t i = 0; i < top.size() && i < bottom.size(); ++i) {
    const BridgePoint* point = top[i]->getPoint();
    if (point == nullptr) continue;
    failures.meet(point);
    SpanSummary& summary = summaryOf(point->getMember());
    for (const FlexureFaceResults* face : {top[i], bottom[i]}) {
      // Both lists of strength checks count alike, for the governing ratio as well as for the
      // failures.
      for (const auto* list : {&face->getStrengthChecks(), &face->getMoreStrengthChecks()})
        for (const StrengthCheck& check : *list) {
          keepSmallest(reportRatio(check), point, summary.flexure, summary.flexurePoint);
          failures.add(kFlexureStrength, check, point);
        }
    }
  }
  for (const ShearCheckResults* results : shear) {
    if (results == nullptr || results->point == nullptr) continue;
    const BridgePoint* point = results->point;
    failures.meet(point);
    SpanSummary& summary = summaryOf(point->getMember());
    for (const ShearCheckLRFD& record : results->lrfdChecks) {
      // Only the nominal shear decides the span's shear ratio. The spacing, minimum stirrups,
      // torsion and longitudinal checks enter the failure lines alone, so a span can show a shear
      // ratio above 1.00 and still have failures listed.
      keepSmallest(reportRatio(record.nominalShear), point, summary.shear, summary.shearPoint);
      failures.add(kShearCapacity, record.nominalShear, point);
      failures.add(kShearSpacing, record.maximumSpacing, point);
      failures.add(kShearMinimum, record.minimumStirrups, point);
      failures.add(kTorsion, record.nominalTorsion, point);
      failures.add(kLongitudinal, record.longitudinal, point);
    }
    for (const ShearCheckLFD& record : results->lfdChecks) {
      keepSmallest(reportRatio(record.strength), point, summary.shear, summary.shearPoint);
      failures.add(kShearCapacity, record.strength, point);
      failures.add(kShearMinimum, record.minimumStirrups, point);
    }
  }
  for (const FlexDesignInfo* design : request.getFlexureDesign()) {
    const BridgePoint* point = design->getPoint();
    // Designs at points of other members, such as columns, are left out, because the steel is
    // reported per span.
    if (point == nullptr || dynamic_cast<const Span*>(point->getMember()) == nullptr) continue;
    SpanSummary& summary = summaryOf(point->getMember());
    for (const char* face : {"B", "T"}) {
      // A face whose bars come from the model was not designed here. The faces are judged one by
      // one, so a point can add to the bottom figure and not to the top one.
      if (design->isFromModel(face)) continue;
      summary.barsDesigned = true;
      double& largest = std::string(face) == "B" ? summary.bottomBars : summary.topBars;
      largest = std::max(largest, design->getCurrentArea(face));
    }
  }
  for (const ShearDesignInfo* design : request.getShearDesign()) {
    const BridgePoint* point = design->getPoint();
    // Points with stirrups of their own are left out, as only designed ones are reported. The
    // spacing must be above zero because it is the divisor below.
    if (point == nullptr || dynamic_cast<const Span*>(point->getMember()) == nullptr || design->hasStirrups() ||
        design->getStirrupSpacing() <= 0.0)
      continue;
    SpanSummary& summary = summaryOf(point->getMember());
    summary.stirrupsDesigned = true;
    // The largest area per length governs: an area of 0.40 at a spacing of 8 gives 0.05, and a
    // later 0.40 at 10 gives 0.04 and changes nothing. The value stays in internal units until it
    // is printed.
    summary.stirrupsPerLength =
        std::max(summary.stirrupsPerLength, design->getStirrupArea() / design->getStirrupSpacing());
  }

  lines.push_back(
      "Code checks, smallest capacity / demand per span (the report's PhiMn/Mu and Vr/Vu, below 1.00 not "
      "satisfied; final stage, strength and extreme event):");
  for (const auto& [span, summary] : spans) {
    // Points without a member were gathered under a null key, which has no name to print. Their
    // failures still appear below, under "?".
    if (span == nullptr) continue;
    lines.push_back("  " + span->getName() + ": flexure " + ratioText(summary.flexure, summary.flexurePoint) +
                    ", shear " + ratioText(summary.shear, summary.shearPoint));
    if (summary.barsDesigned)
      lines.push_back("    bars: none in the input where the checks designed them to the demand (flexure 1.00 "
                      "there), up to " +
                      areaText(summary.bottomBars) + " bottom, " + areaText(summary.topBars) + " top");
    if (summary.stirrupsDesigned)
      lines.push_back("    stirrups: none in the input where the checks designed them, up to " +
                      areaPerLengthText(summary.stirrupsPerLength));
  }
  const std::vector<std::string> failed = failures.lines();
  if (failed.empty()) {
    lines.push_back("  Every check judged at the span points is satisfied");
  } else {
    lines.push_back("  Checks not satisfied (NG), by the report's table:");
    lines.insert(lines.end(), failed.begin(), failed.end());
  }

  if (manager.getPrestressLossManager() != nullptr) {
    int points = 0;
    int made = 0;
    int failed = 0;
    const std::vector<BridgePoint*> asked = model->getBridgePoints(nullptr, 0);
    for (std::size_t i = 0; i < asked.size(); ++i) {
      // A new request for each point, so that no result of the point before can be left in it. A
      // point without an answer is recognised by its null result and is not counted.
      TransportPSResults one;
      one.setProvider(ProviderKind::codeChecks);
      one.setPoint(asked[i]);
      documentContext().results().ask(one);
      const PointStressChecks* checks = one.getResult();
      if (checks == nullptr) continue;
      ++points;
      for (const ResultCheck& check : checks->getChecks()) {
        // Checks are counted one by one here, not by point as in the failure lines above: a point
        // with six judged checks adds six to "made" and one to "points".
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

namespace {

// The prestress lines with the summary's own number rule.
std::vector<std::string> describePrestress(const AppManager& manager) {
  // Hands the report's number format to the prestress describer as a function, so its lines match
  // the rest. The wrapper also takes the manager alone, as the list in describeBatchResults needs
  // functions of one signature.
  return describePrestressResults(manager, [](double value, UnitKey quantity, int decimals) {
    return report_numbers::valueText(value, quantity, true, decimals);
  });
}

}  // namespace

std::vector<std::string> describeBatchResults(const AppManager& manager) {
  std::vector<std::string> lines;
  // Without a performed analysis there is nothing to describe, and the describers are not called
  // at all.
  if (!analysisWasPerformed(manager)) return lines;
  // The order of this list is the order of the summary, from the analysis products to the code
  // checks. Each describer returns its own list, so its strings can be moved out instead of
  // copied.
  for (const auto describe : {describeAnalysisProducts, describeUnfactoredResults, describeLiveLoadResults,
                              describeFactoredResults, describePrestress, describeCheckResults})
    for (std::string& line : describe(manager)) lines.push_back(std::move(line));
  return lines;
}
