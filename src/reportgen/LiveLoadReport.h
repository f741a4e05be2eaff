#pragma once

// What the live-load chapters share: the vehicles of the active live loads, the section titles,
// the envelope of a point and load case, the dynamic load allowance line, and the text that
// says where a truck stood.

#include <memory>
#include <string>
#include <vector>

#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"

class BridgePoint;
class LiveLoadVehicle;
class LoadCase;
class LoadManager;
class LoadType;
class ReportTable;

namespace live_load_report {

// The note under every table of live-load column forces.
inline constexpr const char* kColumnNote =
    "These column forces should not be used for substructure analysis and design";

// An empty table of the live-load chapters' layout: two header rows, the columns given.
std::unique_ptr<ReportTable> makeTable(int columns);

// The active live loads in list order; with vehicleIndex >= 0 only that vehicle's.
std::vector<LoadType*> activeLiveLoads(const LoadManager& loads, int vehicleIndex = -1);
// The vehicle of a live load; null when its index names none.
LiveLoadVehicle* vehicleOf(const LoadManager& loads, const LoadType& load);

// Vehicle and member names in the 75 characters a section title has: the vehicle's 37 cut in
// the middle, then the span's 38 cut in the middle, or the bent's and the column's 18 each cut
// at their ends.
std::string spanSectionTitle(const std::string& vehicle, const std::string& span);
std::string columnSectionTitle(const std::string& vehicle, const std::string& bent, const std::string& column);

// "Dynamic Load Allowance (Included) = 1.3300" or "No Dynamic Load Allowance".
std::string allowanceLine(const LoadManager& loads, const LiveLoadVehicle& vehicle, const BridgePoint& point,
                          bool withAllowance);
// Whether any entry of the vehicle applies the allowance to what it loads.
bool appliesImpact(const LiveLoadVehicle& vehicle);

// The truck and lane responses of one point and load case, one per component of the case.
struct Envelope {
  bool found = false;  // the point has a live-load result that knows the case
  std::vector<TruckResponse> trucks;
  std::vector<LaneResponse> lanes;
  bool hasTruck() const { return !trucks.empty() && trucks.front().truck != nullptr; }
  bool hasLane() const { return !lanes.empty() && lanes.front().lane != nullptr; }
  // The truck value, the lane value, or their sum where both load the point; 0.0 where neither.
  double value(std::size_t component) const;
  double truckValue(std::size_t component) const;
  double laneValue(std::size_t component) const;
};
Envelope envelopeAt(const LoadManager& loads, const BridgePoint& point, const LoadType& load,
                    const LoadCase& loadCase, bool withAllowance);

// "HL-93 Design Truck, Forward, 1st axle at 36.00, Variable spacing 14.00": the name cut at
// its end to nameWidth, the direction as run, the first axle's position and, for a truck of
// several axle sets, the spacing behind its first set, in the user's length unit. A width below
// 0 leaves the name out: "Forward, 1st axle at ...".
std::string truckPlacement(const TruckResponse& response, int nameWidth);

// The component's code and its maximise sign ("MZ+", "VY").
std::string componentHeading(const LoadCase& loadCase, std::size_t position);

}  // namespace live_load_report
