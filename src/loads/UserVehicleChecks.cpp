/*
 * Checks the numbers of user trucks and lanes, and the presence of axles in active vehicles,
 * before they are used in a moving-load analysis. Each check walks its objects in a fixed order
 * and returns the text of the first problem, or an empty text when there is none. Weights,
 * spacings and lane loads share one range test, which takes the description of the field ready
 * made, so the walkers build the names of axle, group, truck and document line.
 */
#include "loads/UserVehicleChecks.h"

#include <cmath>
#include <limits>

#include "core/FieldLines.h"
#include "core/PersistentDataItem.h"
#include "loads/LoadValueChecks.h"
#include "model/BridgeModelChecks.h"
#include "spec/AxleSet.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "units/UnitKeys.h"

namespace user_vehicle_checks {

namespace {

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// The refusal of a value outside [0, most] in the quantity's user unit, or empty.
std::string outside(double value, double most, const std::string& what, UnitKey quantity) {
  // Divided into a spacing or weighed against a lane, a number below the least normal one gives
  // infinities.
  if (load_value_checks::isSubnormal(value))
    return "The " + what + " must be 0 or at least " +
           PersistentDataItem::realTextDigits(std::numeric_limits<double>::min(), 15) + " in size; it is " +
           PersistentDataItem::realText(value) + ".";
  // NaN fails this test and the next one, so it ends in the last refusal together with values
  // above the bound and negative infinity.
  if (value >= 0.0 && value <= most) return {};
  if (value < 0.0 && std::isfinite(value))
    return "The " + what + " must not be negative; it is " + refusalValueText(value, quantity) + ".";
  const auto [shown, bound] = refusalValueTexts(value, most, quantity);
  return "The " + what + " must be between " + refusalValueText(0.0, quantity) + " and " + bound + "; it is " +
         shown + ".";
}

// "(<key>)", with the line of the field at the path inside the object's block where the open
// document gave it and lines are asked for.
template <class T>
std::string keyText(const char* key, const T* object, const std::string& path, bool namingLines) {
  // A line of 0 stands for no known line, and the key is then shown alone.
  const int line = namingLines ? load_value_checks::documentLine(object, path) : 0;
  return std::string("(") + key + (line > 0 ? " at line " + std::to_string(line) : std::string()) + ")";
}

// Goes through the groups first, weights before spacings, and then the variable spacings between
// groups. Groups, ranges and axles are numbered from 1 in the texts, but entries of the stored
// fields from 0.
std::string truckProblem(const LongTruck& truck, bool namingLines) {
  const std::string owner = " of the user truck " + quoted(truck.getName());
  const int groups = truck.getNumAxleSets();
  for (int g = 1; g <= groups; ++g) {
    const AxleSet* set = truck.getAxleSet(g);
    if (set == nullptr) continue;
    // A truck with a single group does not have it numbered in the message.
    const std::string group = groups > 1 ? " of axle group " + std::to_string(g) : std::string();
    const std::vector<double> weights = set->getAxleWeights();
    for (std::size_t i = 0; i < weights.size(); ++i)
      if (std::string p =
              outside(weights[i], kMostAxleWeightLb,
                      "weight of axle " + std::to_string(i + 1) + " " +
                          keyText("AxleWeights", set, FieldLines::entry("AxleWeights", i), namingLines) +
                          group + owner,
                      unit_key::kForce);
          !p.empty())
        return p;
    const std::vector<double> spacings = set->getAxleSpacings();
    for (std::size_t i = 0; i < spacings.size(); ++i)
      if (std::string p =
              outside(spacings[i], kMostSpacingFt,
                      "spacing after axle " + std::to_string(i + 1) + " " +
                          keyText("AxleSpacings", set, FieldLines::entry("AxleSpacings", i), namingLines) +
                          group + owner,
                      unit_key::kMajorLength);
          !p.empty())
        return p;
  }
  // Range k lies between groups k and k + 1.
  for (int k = 1; k < groups; ++k) {
    const std::string between =
        " between axle groups " + std::to_string(k) + " and " + std::to_string(k + 1) + owner;
    const double least = truck.getMinSpacing(k);
    // Three groups have ranges 1 and 2, stored as entries 0 and 1 of the spacing fields.
    const auto range = static_cast<std::size_t>(k - 1);
    if (std::string p =
            outside(least, kMostSpacingFt,
                    "least variable spacing " +
                        keyText("MinSpacings", &truck, FieldLines::entry("MinSpacings", range), namingLines) +
                        between,
                    unit_key::kMajorLength);
        !p.empty())
      return p;
    // An unlimited range has no largest value to bound or to compare; its least value has been
    // checked by now.
    if (truck.isMaxSpacingInfinite(k)) continue;
    const double most = truck.getMaxSpacing(k);
    const std::string mostKey =
        keyText("MaxSpacings", &truck, FieldLines::entry("MaxSpacings", range), namingLines);
    if (std::string p = outside(most, kMostSpacingFt, "largest variable spacing " + mostKey + between,
                                unit_key::kMajorLength);
        !p.empty())
      return p;
    // Both values have passed the range test here, so this compares two finite numbers. Equal
    // values are accepted and describe a fixed spacing.
    if (most < least) {
      const auto [shown, bound] = refusalValueTexts(most, least, unit_key::kMajorLength);
      return "The largest variable spacing " + mostKey + between + " must not be less than the least (" +
             bound + "); it is " + shown + ".";
    }
  }
  return {};
}

}  // namespace

// The flags run parallel to the vehicles, and a vehicle beyond the end of the shorter list is not
// looked at. A flag of 0 skips the vehicle, so an empty truck is tolerated as long as no active
// vehicle carries it.
std::string emptyTruckProblem(const std::vector<LiveLoadVehicle*>& vehicles, const std::vector<int>& active) {
  for (std::size_t v = 0; v < vehicles.size() && v < active.size(); ++v) {
    if (vehicles[v] == nullptr || active[v] == 0) continue;
    const LiveLoadVehicle& vehicle = *vehicles[v];
    for (int e = 0; e < vehicle.getNumEnvelopeVehicles(); ++e) {
      const LongTruck* truck = vehicle.getLongTruck(e);
      if (truck == nullptr) continue;
      const std::string owner =
          " of the truck " + quoted(truck->getName()) + ", which the vehicle " + quoted(vehicle.getName()) + " carries,";
      const int groups = truck->getNumAxleSets();
      // The loop below would not run for a truck without groups, so this case needs its own
      // refusal.
      if (groups == 0) return "The axle groups (AxleSets)" + owner + " must hold at least one axle; they hold no group.";
      for (int g = 1; g <= groups; ++g) {
        const AxleSet* set = truck->getAxleSet(g);
        if (set != nullptr && set->getNumAxles() == 0)
          return "The axle weights (AxleWeights) of axle group " + std::to_string(g) + owner +
                 " must hold at least one axle; they hold none.";
      }
    }
  }
  return {};
}

// Trucks come before lanes, so a bad lane is reported only once the trucks pass. Null entries are
// skipped in both lists.
std::string vehicleProblem(const std::vector<LongTruck*>& trucks, const std::vector<LaneLoad*>& lanes,
                           bool namingLines) {
  for (const LongTruck* truck : trucks)
    if (truck != nullptr)
      if (std::string problem = truckProblem(*truck, namingLines); !problem.empty()) return problem;
  for (const LaneLoad* lane : lanes)
    if (lane != nullptr)
      if (std::string problem =
              outside(lane->getLaneLoadValue(), kMostLaneLoadLbPerFt,
                      "load " + keyText("LaneLoadValue", lane, "LaneLoadValue", namingLines) +
                          " of the user lane " + quoted(lane->getName()),
                      unit_key::kLinearForce);
          !problem.empty())
        return problem;
  return {};
}

}  // namespace user_vehicle_checks
