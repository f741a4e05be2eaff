#include "BatchSummary.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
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
  if (model == nullptr || loads == nullptr || !manager.stageReached("unfactor")) return lines;
  lines.push_back("Unfactored results: " + std::to_string(loads->getActiveLoadTypes().size()) +
                  " active loads at " + std::to_string(model->getNumBridgePoints(nullptr, 1)) +
                  " result points of the spans and columns");

  // Without a dead load the structural model has no case to answer from.
  if (!loads->isLoadTypeActive(LoadType::kDeadLoad, -1)) return lines;
  std::string bents;
  const BridgeConnectivity* links = model->getConnectivity();
  for (Substructure* sub = links->getSubAhedOfSub(nullptr); sub != nullptr;
       sub = links->getSubAhedOfSub(sub)) {
    auto* bent = dynamic_cast<Bent*>(sub);
    if (bent == nullptr) continue;
    TransportReac request;
    request.setProvider(ProviderKind::loadManager);
    request.setBridgeObject(bent);
    request.setLoad(ReactionLoad::dead, LoadType::kFinalDeadLoad);
    documentContext().results().ask(request);
    std::vector<double> bottom;
    if (request.getReactions() != nullptr) request.getReactions()->getReactions("bot", bottom);
    bents += (bents.empty() ? " " : ", ") + bent->getName() + " " +
             (bottom.empty() ? std::string("none") : forceText(bottom[0]));
  }
  if (!bents.empty()) lines.push_back("  Dead load, axial force summed over the column bottoms:" + bents);

  Span* first = links->getSpanAhedOfSpan(nullptr);
  Span* last = links->getSpanBackOfSpan(nullptr);
  if (first == nullptr || last == nullptr) return lines;
  const std::vector<BridgePoint*> firstPoints = model->getBridgePoints(first, 1);
  const std::vector<BridgePoint*> lastPoints = model->getBridgePoints(last, 1);
  SixValues start{};
  SixValues end{};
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
  return (trucks.empty() ? 0.0 : trucks[0].value) + (lanes.empty() ? 0.0 : lanes[0].value);
}

// The result point nearest the middle of the span.
BridgePoint* midSpanPoint(const BridgeModel& model, const Span& span) {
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
  if (span != nullptr && links->getSpanAhedOfSpan(span) != nullptr) span = links->getSpanAhedOfSpan(span);
  BridgePoint* middle = span != nullptr ? midSpanPoint(*model, *span) : nullptr;
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads->getVehicles(vehicles, flags);

  for (LoadType* load : loads->getActiveLoadTypes()) {
    if (load->getLoadTypeID() != LoadType::kLiveLoad) continue;
    const int index = load->getLoadTypeIX();
    const std::string name = index >= 0 && index < static_cast<int>(vehicles.size())
                                 ? vehicles[static_cast<std::size_t>(index)]->getName()
                                 : "Vehicle " + std::to_string(index + 1);
    if (middle != nullptr) {
      const auto* live = dynamic_cast<const UnfactLoadLive*>(results->findLoadResult(middle, load));
      const std::vector<LoadCase*> cases = loads->getLoadCasesAtPoint(*middle);
      const LoadCase* positive = caseSeeking(cases, LoadCase::kMZ, '+');
      const LoadCase* negative = caseSeeking(cases, LoadCase::kMZ, '-');
      if (live != nullptr && positive != nullptr && negative != nullptr) {
        std::vector<TruckResponse> trucks;
        std::vector<LaneResponse> lanes;
        live->getEnvelope(*positive, true, trucks, lanes);
        const double greatest = envelopeTotal(trucks, lanes);
        trucks.clear();
        lanes.clear();
        live->getEnvelope(*negative, true, trucks, lanes);
        lines.push_back("  Live load " + name + ", moment at mid-span of " + span->getName() + " (" +
                        unitConverter.formatValue(span->getLength(), "major_length", true, 1) + "): MZ+ " +
                        momentText(greatest) + ", MZ- " + momentText(envelopeTotal(trucks, lanes)));
      }
    }
    const std::vector<LoadCase*> columnCases = loads->getLoadCases("Column");
    const LoadCase* compression = caseSeeking(columnCases, LoadCase::kAX, '-');
    const LoadCase* tension = caseSeeking(columnCases, LoadCase::kAX, '+');
    std::string bents;
    for (Substructure* sub = links->getSubAhedOfSub(nullptr); sub != nullptr;
         sub = links->getSubAhedOfSub(sub)) {
      auto* bent = dynamic_cast<Bent*>(sub);
      if (bent == nullptr || compression == nullptr || tension == nullptr) continue;
      const auto* live = dynamic_cast<const UnfactReacLive*>(results->findReacResult(bent, load));
      if (live == nullptr) continue;
      std::vector<TruckResponse> trucks;
      std::vector<LaneResponse> lanes;
      live->getColumnReactions("bot", -1, *compression, trucks, lanes);
      const double least = envelopeTotal(trucks, lanes);
      trucks.clear();
      lanes.clear();
      live->getColumnReactions("bot", -1, *tension, trucks, lanes);
      bents += (bents.empty() ? " " : ", ") + bent->getName() + " " + forceText(least) + " to " +
               forceText(envelopeTotal(trucks, lanes));
    }
    if (!bents.empty())
      lines.push_back("  Live load " + name + ", axial force summed over the column bottoms:" + bents);
  }
  if (!lines.empty())
    lines.insert(lines.begin(), "Live-load envelopes (one lane, unfactored, the allowance on moments):");
  return lines;
}
