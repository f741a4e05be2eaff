#pragma once

#include <string>
#include <vector>

class LaneLoad;
class LiveLoadVehicle;
class LongTruck;

// The user's trucks and lanes as a document holds them, checked before an analysis moves them:
// what the truck and lane editors refuse (a negative weight, spacing or lane load, a largest
// spacing under the least) and what no vehicle can mean (above a billion kips an axle, a million
// feet a spacing or a lane's load per foot), which would run through the envelopes as infinities.
namespace user_vehicle_checks {

// The most an axle may weigh (lb), a spacing measure (ft) and a lane load per foot (lb/ft): the
// bounds of the placed loads. The truck and lane editors refuse at OK what these refuse.
inline constexpr double kMostAxleWeightLb = 1.0e12;
inline constexpr double kMostSpacingFt = 1.0e6;
inline constexpr double kMostLaneLoadLbPerFt = 1.0e12;

// The refusal of the first truck without an axle that an active vehicle carries, naming the truck,
// its group and the vehicle; or empty. The truck editor refuses such a truck; the moving-load run
// would carry it as nothing at all, and the entry that names it as its lane alone.
std::string emptyTruckProblem(const std::vector<LiveLoadVehicle*>& vehicles, const std::vector<int>& active);

// The refusal of the first value out of bounds, naming the vehicle and the field; or empty. With
// namingLines, the field's line in the open document too, where the vehicle was read from it (the
// check at Analyze; an editor's working copies have none).
std::string vehicleProblem(const std::vector<LongTruck*>& trucks, const std::vector<LaneLoad*>& lanes,
                           bool namingLines = false);

}  // namespace user_vehicle_checks
