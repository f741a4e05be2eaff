/*
 * Gathers what a live-load table needs: the active loads and their vehicles, titles cut to a fixed
 * width, the truck and lane envelope of a point, and the wording of a truck's position. A chapter
 * can pick a load, find its vehicle, ask for the envelope under a load case, and print the
 * envelope's values under headings built from the same case, since responses and headings share
 * the index into the case's priority list. Missing results come back as empty lists and read as
 * 0.0, so the found flag is what tells them from a real zero.
 */
#include "reportgen/LiveLoadReport.h"

#include "core/TextUtils.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgePoint.h"
#include "report/ReportGenBase.h"
#include "report/ReportTable.h"
#include "reportgen/FactoredReport.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace live_load_report {

std::unique_ptr<ReportTable> makeTable(int columns) {
  auto table = std::make_unique<ReportTable>(2, columns, 1, 2, 11.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(ReportGenBase::tableHeaderStyle);
  table->setBodyStyle(ReportGenBase::tableBodyStyle);
  table->setGridLines(false);
  return table;
}

namespace {

constexpr int kTitleWidth = 80 - 5;
// Integer division gives the vehicle 37 of the 75 characters and leaves 38 for the member names.
constexpr int kVehicleRoom = kTitleWidth / 2;

}  // namespace

std::vector<LoadType*> activeLiveLoads(const LoadManager& loads, int vehicleIndex) {
  std::vector<LoadType*> live;
  for (LoadType* load : loads.getActiveLoadTypes())
    if (load != nullptr && load->getLoadTypeID() == LoadType::kLiveLoad &&
        (vehicleIndex < 0 || load->getLoadTypeIX() == vehicleIndex))
      live.push_back(load);
  return live;
}

LiveLoadVehicle* vehicleOf(const LoadManager& loads, const LoadType& load) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads.getVehicles(vehicles, active);
  const int index = load.getLoadTypeIX();
  return index >= 0 && static_cast<std::size_t>(index) < vehicles.size() ? vehicles[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

std::string spanSectionTitle(const std::string& vehicle, const std::string& span) {
  return abbreviateText(vehicle, kVehicleRoom, "mid") + "  -  " +
         abbreviateText(span, kTitleWidth - kVehicleRoom, "mid");
}

std::string columnSectionTitle(const std::string& vehicle, const std::string& bent, const std::string& column) {
  const int room = kTitleWidth - kVehicleRoom;
  // The 2 is the width of the ", " between the names: 38 - 2 = 36, so the bent and the column get
  // 18 each.
  const int bentRoom = (room - 2) / 2;
  return abbreviateText(vehicle, kVehicleRoom, "mid") + "  -  " + abbreviateText(bent, bentRoom, "end") + ", " +
         abbreviateText(column, room - 2 - bentRoom, "end");
}

std::string allowanceLine(const LoadManager& loads, const LiveLoadVehicle& vehicle, const BridgePoint& point,
                          bool withAllowance) {
  if (!withAllowance) return "No Dynamic Load Allowance";
  return "Dynamic Load Allowance (Included) = " + formatReal(loads.getImpactFactor(vehicle, point), 4);
}

bool appliesImpact(const LiveLoadVehicle& vehicle) {
  // An impact flag counts just where the entry really has a lane load or a truck; a flag set on an
  // empty slot does not make the vehicle one with an allowance.
  for (int i = 0; i < vehicle.getNumEnvelopeVehicles(); ++i) {
    if (vehicle.getLaneLoad(i) != nullptr && vehicle.getImpactOnLane(i)) return true;
    if (vehicle.getLongTruck(i) != nullptr && vehicle.getImpactOnTruck(i)) return true;
  }
  return false;
}

double Envelope::truckValue(std::size_t component) const {
  // The first entry decides whether a truck loads the point at all; a component beyond the list
  // gives 0.0 rather than a read past its end.
  return hasTruck() && component < trucks.size() ? trucks[component].value : 0.0;
}

double Envelope::laneValue(std::size_t component) const {
  return hasLane() && component < lanes.size() ? lanes[component].value : 0.0;
}

double Envelope::value(std::size_t component) const {
  return truckValue(component) + laneValue(component);
}

Envelope envelopeAt(const LoadManager& loads, const BridgePoint& point, const LoadType& load,
                    const LoadCase& loadCase, bool withAllowance) {
  Envelope envelope;
  // The cast yields null both when the point has no result for this load and when the result is of
  // another kind; either way the caller gets an empty envelope with found still false.
  const auto* live = dynamic_cast<const UnfactLoadLive*>(loads.getUnfactoredLoad(point, load));
  if (live == nullptr) return envelope;
  live->getEnvelope(loadCase, withAllowance, envelope.trucks, envelope.lanes);
  // Filled lists are enough for found, even if their first entries name no truck or lane; hasTruck
  // and hasLane make that finer distinction.
  envelope.found = !envelope.trucks.empty() || !envelope.lanes.empty();
  return envelope;
}

std::string truckPlacement(const TruckResponse& response, int nameWidth) {
  const LongTruck* truck = response.truck;
  std::string text;
  if (nameWidth >= 0)
    text = abbreviateText(truck != nullptr ? truck->getName() : std::string(), nameWidth, "end") + ", ";
  text += response.forward ? "Forward" : "Reverse";
  const std::string unit = unitConverter.getUserUnitSymbol(unit_key::kMajorLength);
  // Converting 1.0 once gives a multiplier that serves both the axle position and the spacing
  // below.
  const double factor = unitConverter.fromInternalSymbol(1.0, unit);
  const int decimals = unitConverter.getDisplayPrecisionSymbol(unit);
  const std::vector<double>& axles = response.axlePositions;
  if (!axles.empty()) text += ", 1st axle at " + formatReal(axles.front() * factor, decimals);
  if (truck != nullptr && truck->getNumAxleSets() > 1) {
    // The first set as the truck ran: a truck turned around leads with its stored last set.
    int firstSetAxles = truck->getNumAxles(1);
    if (response.forward != truck->isForward()) {
      // Reversing works in place, so it is done on a copy and the truck of the response keeps its
      // own direction. For stored sets of one and two axles, the turned truck leads with two, and
      // the spacing is then measured behind its second axle.
      LongTruck reversed(*truck);
      reversed.reverse();
      firstSetAxles = reversed.getNumAxles(1);
    }
    const auto n = static_cast<std::size_t>(firstSetAxles);
    // The spacing lies between the last axle of the first set and the first axle of the next, so
    // both n - 1 and n must be valid indexes. With one axle in the first set and positions 36 and
    // 22 in the user's unit, it prints 36 - 22 = 14.
    if (firstSetAxles > 0 && n < axles.size())
      text += ", Variable spacing " + formatReal((axles[n - 1] - axles[n]) * factor, decimals);
  }
  return text;
}

std::string componentHeading(const LoadCase& loadCase, std::size_t position) {
  const std::vector<int> priority = loadCase.getDOFpriority();
  const std::vector<char> signs = loadCase.getDOFmaximize();
  std::string heading = position < priority.size() ? factored_report::componentLabel(priority[position]) : "";
  // The sign list may be shorter than the priority list, so a missing sign is treated like a blank
  // one and adds nothing.
  const char sign = position < signs.size() ? signs[position] : ' ';
  if (sign != ' ' && sign != '\0') heading += sign;
  return heading;
}

}  // namespace live_load_report
