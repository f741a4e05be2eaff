/*
 * Derives the inputs of a moving-load search from the bridge model, the vehicle and the
 * specification. Functions here keep no state between calls, so the order of calls is free but for
 * one link: the flags pointFlags reads from a point are what entryApplies weighs for limited
 * entries.
 */
#include "loadanalysis/LiveSearchInputs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "loads/LoadCase.h"
#include "model/BPcomputer.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Span.h"
#include "spec/AxleSet.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

namespace live_search {

std::vector<double> supportStations(const BridgeModel* model) {
  std::vector<double> stations{0.0};
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  // Without a model or its connectivity the list is still not empty: it holds the single station
  // 0.0. Otherwise n spans give n + 1 stations.
  if (links == nullptr) return stations;
  double sum = 0.0;
  for (const Span* span : links->spansInOrder()) {
    sum += span->getLength();
    stations.push_back(sum);
  }
  return stations;
}

double interiorSupportReach(const LongTruck& truck) {
  // NaN compares unequal even to itself, so a caller has to test for it with std::isnan. A low boy
  // lacking both terms returns 0.0 instead, which is a reach and not NaN.
  if (truck.getName() != kLowBoyName) return std::nan("");
  double halfWidth = truck.getNumAxleSets() >= 2 ? truck.getMinSpacing(1) : 0.0;
  if (truck.getNumAxles(1) >= 2) halfWidth += truck.getAxleSet(1)->axleSpacings().back();
  return halfWidth;
}

LineMode lineModeFor(char sign) {
  if (sign == '+') return LineMode::positivePart;
  if (sign == '-') return LineMode::negativePart;
  return LineMode::wholeLine;
}

Selection selectionFor(char sign, bool truck, bool neglectAxles, Selection current) {
  Selection selection = current;
  if (sign == '+') selection = {lineModeFor(sign), Sense::greatest};
  if (sign == '-') selection = {lineModeFor(sign), Sense::least};
  // Comes after the sign's choice and replaces the mode alone: '-' for a truck with its axles
  // counted ends as the whole line with the least sense.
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

PointFlags pointFlags(const BridgePoint& point, const Specification* specification) {
  // The empty braces take the defaults of PointFlags, both true, so neither flag holds a limited
  // entry back.
  if (specification == nullptr || specification->getSpecType() != Specification::kLRFD) return {};
  const BPcomputer at(&point);
  return {at.isDeadLoadMomentNegative(), at.isAtInteriorSupport()};
}

bool entryApplies(const LiveLoadVehicle& vehicle, int entry, int component, char sign, PointFlags point) {
  if (!vehicle.getLimitedApplication(entry)) return true;
  if (vehicle.getApplyToPosMom(entry) && sign == '+' && isMomentComponent(component)) return true;
  if (vehicle.getApplyToNegMom(entry) && sign == '-' && isMomentComponent(component) && point.negativeMoment)
    return true;
  if (vehicle.getApplyToShear(entry) && isForceComponent(component)) return true;
  // Reached by components of neither group too; sign and component play no part here.
  return vehicle.getApplyToIntReac(entry) && point.interiorSupport;
}

}  // namespace live_search
