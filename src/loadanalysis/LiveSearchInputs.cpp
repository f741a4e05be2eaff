#include "loadanalysis/LiveSearchInputs.h"

#include <algorithm>

#include "core/AppSettings.h"
#include "loads/LoadCase.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Span.h"
#include "spec/LiveLoadVehicle.h"

namespace live_search {

std::vector<double> supportStations(const BridgeModel* model) {
  std::vector<double> stations{0.0};
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr) return stations;
  double sum = 0.0;
  for (const Span* span : links->spansInOrder()) {
    sum += span->getLength();
    stations.push_back(sum);
  }
  return stations;
}

double truckStep(const AppSettings* settings) {
  return settings != nullptr ? settings->getTruckStep() : 0.0;
}

Selection selectionFor(char sign, bool truck, bool neglectAxles, Selection current) {
  Selection selection = current;
  if (sign == '+') selection = {LineMode::positivePart, Sense::greatest};
  if (sign == '-') selection = {LineMode::negativePart, Sense::least};
  if (truck && !neglectAxles) selection.mode = LineMode::wholeLine;
  return selection;
}

namespace {

bool isMomentComponent(int component) {
  return component == LoadCase::kMY || component == LoadCase::kMZ || component == LoadCase::kTX;
}

bool isForceComponent(int component) {
  return component == LoadCase::kVY || component == LoadCase::kVZ || component == LoadCase::kAX;
}

}  // namespace

bool entryApplies(const LiveLoadVehicle& vehicle, int entry, int component, char sign, bool negativeMoment,
                  bool interiorReaction) {
  if (!vehicle.getLimitedApplication(entry)) return true;
  if (vehicle.getApplyToPosMom(entry) && sign == '+' && isMomentComponent(component)) return true;
  if (vehicle.getApplyToNegMom(entry) && sign == '-' && isMomentComponent(component) && negativeMoment)
    return true;
  if (vehicle.getApplyToShear(entry) && isForceComponent(component)) return true;
  return vehicle.getApplyToIntReac(entry) && interiorReaction;
}

}  // namespace live_search
