// The live-load pass of the card-image import: design cards give a truck, moment and shear riders
// and a lane load under one design vehicle; permit cards give a permit truck and its vehicle.
#include <memory>
#include <set>

#include "core/TextUtils.h"
#include "exchange/HXWcardFields.h"
#include "exchange/HXWcreator.h"
#include "exchange/HXWcreatorSupport.h"
#include "loads/LoadManager.h"
#include "loads/UserVehicleChecks.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "units/UnitConverter.h"

namespace {

// What one card made, as positions in the user-truck and user-lane lists (-1: nothing), so its
// vehicle finds its own objects even when another card made objects of the same names.
struct CardObjects {
  bool permit = false;
  int truck = -1;
  int positiveRider = -1;
  int negativeRider = -1;
  int shearRider = -1;
  int lane = -1;
};

}  // namespace

// Works in two stages. The card loop only gathers trucks and lanes, noting in made where each
// card's objects stand; vehicles are built after the load manager has taken its own copies, so
// that they are given pointers to the manager's objects and not to the temporaries of this
// function.
void HXWcreator::readLiveLoadCards(const Lines& lines, Messages& messages) {
  LoadManager& manager = loads();
  std::vector<LongTruck*> trucks = manager.getUserTrucks();
  std::vector<LaneLoad*> lanes = manager.getUserLanes();
  // Runs parallel to trucks: an existing truck holds its own index, a new one -1. With two trucks
  // in the document and one from a card it reads 0, 1, -1. Whatever lengthens or shortens trucks
  // must do the same here, and likewise for the lanes.
  std::vector<int> truckOrigins;
  std::vector<int> laneOrigins;
  for (int i = 0; i < static_cast<int>(trucks.size()); ++i) truckOrigins.push_back(i);
  for (int i = 0; i < static_cast<int>(lanes.size()); ++i) laneOrigins.push_back(i);
  // These own the new objects; trucks and lanes hold plain pointers to them and to the manager's
  // own.
  std::vector<std::unique_ptr<LongTruck>> newTrucks;
  std::vector<std::unique_ptr<LaneLoad>> newLanes;

  // The first axle set has no range before it; a second set follows at min..max.
  auto addUserTruck = [&](const std::string& name, const std::vector<double>& weights,
                          const std::vector<double>& spacings, const std::vector<double>& secondWeights) {
    auto truck = std::make_unique<LongTruck>();
    truck->setName(name);
    truck->clear();
    truck->addAxleSet(weights, spacings, 0.0, LongTruck::kUnboundedSpacing);
    if (!secondWeights.empty()) truck->addAxleSet(secondWeights, {}, 0.0, 0.0);
    trucks.push_back(truck.get());
    truckOrigins.push_back(-1);
    newTrucks.push_back(std::move(truck));
    // The position counts the document's existing trucks too, so it is an index into trucks and
    // not into newTrucks.
    return static_cast<int>(trucks.size()) - 1;
  };

  // Shared by all cards. A splitter fills only the fields of its own layout, so a field outside
  // that layout may still hold text of an earlier card.
  Fields fields(hxw::kFieldCount);
  std::vector<CardObjects> made;
  // Design and permit cards are numbered apart: a 401 card and a 501 card may both be number 3
  // without a message.
  std::set<int> designNumbers;
  std::set<int> permitNumbers;
  // The lines are scanned once for each code, so the design trucks and vehicles come before the
  // permit ones whatever the order of the cards in the file.
  for (const char* pass : {"401", "501"}) {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      const std::string& line = lines[static_cast<std::size_t>(i)];
      if (getCardCode(line) != pass) continue;
      // A return inside this block ends the one card; the loop goes on with the next line.
      hxw::guardCard(i, pass, messages, [&] {
        auto value = [&](int field) { return hxw::fieldValue(fields[static_cast<std::size_t>(field)]); };
        // The trucks and lane of this card, made behind those of the cards before it, go again
        // where the truck and lane editors would refuse them (a negative weight, spacing or load).
        const std::size_t trucksBefore = trucks.size();
        const std::size_t lanesBefore = lanes.size();
        // Checks only what this card added, and on refusal takes it back and reports it. A caller
        // must return on true: positions already noted in objects would otherwise point past the
        // shortened lists.
        auto refused = [&](int lineIndex, const char* code) {
          const std::string problem = user_vehicle_checks::vehicleProblem(
              std::vector<LongTruck*>(trucks.begin() + static_cast<std::ptrdiff_t>(trucksBefore),
                                      trucks.end()),
              std::vector<LaneLoad*>(lanes.begin() + static_cast<std::ptrdiff_t>(lanesBefore), lanes.end()));
          if (problem.empty()) return false;
          // The owners are cut first, while trucks still shows how many this card added. With 1
          // existing truck and 4 new ones, trucks holds 5 and trucksBefore is 1, so 4 - (5 - 1)
          // leaves no owner. Cutting trucks first would make the difference zero and leave the
          // refused trucks in newTrucks.
          newTrucks.resize(newTrucks.size() - (trucks.size() - trucksBefore));
          trucks.resize(trucksBefore);
          truckOrigins.resize(trucksBefore);
          newLanes.resize(newLanes.size() - (lanes.size() - lanesBefore));
          lanes.resize(lanesBefore);
          laneOrigins.resize(lanesBefore);
          messages.push_back(
              hxw::cardMessage(lineIndex, code, hxw::asClause(problem), "the card is skipped"));
          return true;
        };
        CardObjects objects;
        if (std::string(pass) == "401") {
          splitDesignLiveLoadCard(line, fields);
          const int n = cardInteger(fields[0]);
          const double w1 = value(1), s1 = value(2), w2 = value(3), s2 = value(4), w3 = value(5);
          const double lane = value(6), pm = value(7), ps = value(8);
          // Only loads count here: a card that gives nothing but axle spacings is skipped.
          if (w1 == 0.0 && w2 == 0.0 && w3 == 0.0 && lane == 0.0 && pm == 0.0 && ps == 0.0) {
            messages.push_back(
                hxw::cardMessage(i, pass, "the design card carries no load", "the card is skipped"));
            return;
          }
          const std::string name = "User Designed Truck - LL " + intToString(n);
          // One loaded axle is enough for a truck, and the truck then gets all three axles, those
          // of zero weight included.
          if (w1 != 0.0 || w2 != 0.0 || w3 != 0.0)
            objects.truck = addUserTruck(name, {w1, w2, w3}, {s1, s2}, {});
          if (pm != 0.0) {
            objects.positiveRider = addUserTruck(name + " Moment Rider (+)", {pm}, {}, {});
            // The negative rider carries pm twice, in two axle sets, where the positive rider has
            // a single axle.
            objects.negativeRider = addUserTruck(name + " Moment Rider (-)", {pm}, {}, {pm});
            // The last truck is the negative rider just added, so this line must directly follow
            // that call.
            trucks.back()->setExclusiveSpan(true);
          }
          if (ps != 0.0) objects.shearRider = addUserTruck(name + " Shear Rider (+)", {ps}, {}, {});
          if (lane != 0.0) {
            auto laneLoad = std::make_unique<LaneLoad>();
            laneLoad->setName("User Designed Lane Load - LL " + intToString(n));
            laneLoad->setLaneLoadValue(lane);
            lanes.push_back(laneLoad.get());
            laneOrigins.push_back(-1);
            newLanes.push_back(std::move(laneLoad));
            objects.lane = static_cast<int>(lanes.size()) - 1;
          }
          // Stands before the number is recorded, so a refused card does not make a later card of
          // the same number a repeated one.
          if (refused(i, pass)) return;
          if (!designNumbers.insert(n).second)
            messages.push_back(hxw::cardMessage(i, pass,
                                                "live load number " + intToString(n) + " is used again",
                                                "its vehicle takes the trucks and lane of this card"));
          // Only an accepted card of number 1 gets this far. The vehicles of this import bear the
          // same name as the one switched off, but they join the manager's list after all cards
          // are read, so this search does not meet them.
          if (n == 1) {
            // The specification's design vehicle gives way to the card's.
            std::vector<LiveLoadVehicle*> vehicles;
            std::vector<int> flags;
            manager.getVehicles(vehicles, flags);
            for (std::size_t v = 0; v < vehicles.size() && v < flags.size(); ++v)
              if (vehicles[v]->getName() == "LFD Design Vehicle") flags[v] = 0;
            manager.setVehicles(vehicles, flags);
          }
        } else {
          splitPermitTruckCard(line, fields);
          const int n = cardInteger(fields[0]);
          objects.permit = true;
          // Weights and spacings alternate on the card: six weights in the odd fields 1 to 11, the
          // five spacings between them in the even fields 2 to 10.
          objects.truck = addUserTruck("User Designed Permit Truck - LL " + intToString(n),
                                       {value(1), value(3), value(5), value(7), value(9), value(11)},
                                       {value(2), value(4), value(6), value(8), value(10)}, {});
          if (refused(i, pass)) return;
          if (!permitNumbers.insert(n).second)
            messages.push_back(hxw::cardMessage(i, pass,
                                                "permit truck number " + intToString(n) + " is used again",
                                                "its vehicle takes the truck of this card"));
        }
        // Reached only by cards that were neither empty nor refused, so each entry becomes exactly
        // one vehicle below.
        made.push_back(objects);
      });
    }
  }

  // The load model takes copies in list order; from here on its own objects stand at the same
  // positions.
  manager.setUserTrucks(trucks, truckOrigins);
  manager.setUserLanes(lanes, laneOrigins);
  trucks = manager.getUserTrucks();
  lanes = manager.getUserLanes();
  // The temporaries can go only now that trucks and lanes have been fetched anew; until then both
  // lists pointed to them.
  newTrucks.clear();
  newLanes.clear();
  // Gives null for -1 and for a position past the end of the list.
  auto truckAt = [&](int position) {
    return position >= 0 && position < static_cast<int>(trucks.size())
               ? trucks[static_cast<std::size_t>(position)]
               : nullptr;
  };
  LaneLoad* noLane = nullptr;

  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  // Fetched afresh, so the flag that a design card of number 1 cleared is carried into the final
  // list.
  manager.getVehicles(vehicles, flags);
  std::vector<std::unique_ptr<LiveLoadVehicle>> newVehicles;
  for (const CardObjects& objects : made) {
    auto vehicle = std::make_unique<LiveLoadVehicle>();
    if (!objects.permit) {
      vehicle->setName("LFD Design Vehicle");
      vehicle->setVehicleCategory("DESIGN");
      vehicle->clearEnvelopeVehicles();
      // Null when the card gave no lane load; the riders below are then added without one.
      LaneLoad* lane = objects.lane >= 0 && objects.lane < static_cast<int>(lanes.size())
                           ? lanes[static_cast<std::size_t>(objects.lane)]
                           : nullptr;
      // The design vehicle envelopes up to five cases: the truck alone, the lane alone, and each
      // of the three riders together with the lane. Truck and lane are not combined.
      if (objects.truck >= 0)
        vehicle->addEnvelopeVehicle(truckAt(objects.truck), true, noLane, true, false, false, false, false,
                                    false);
      if (lane != nullptr)
        vehicle->addEnvelopeVehicle(nullptr, true, lane, true, false, false, false, false, false);
      // The three rider cases differ in one flag: the sixth argument is true for the positive
      // moment rider, the seventh for the negative one and the eighth for the shear rider.
      if (objects.positiveRider >= 0)
        vehicle->addEnvelopeVehicle(truckAt(objects.positiveRider), true, lane, true, false, true, false,
                                    false, false);
      if (objects.negativeRider >= 0)
        vehicle->addEnvelopeVehicle(truckAt(objects.negativeRider), true, lane, true, false, false, true,
                                    false, false);
      if (objects.shearRider >= 0)
        vehicle->addEnvelopeVehicle(truckAt(objects.shearRider), true, lane, true, false, false, false, true,
                                    false);
    } else {
      vehicle->setVehicleCategory("PERMIT");
      vehicle->addEnvelopeVehicle(truckAt(objects.truck), true, noLane, true, false, false, false, false,
                                  false);
      vehicle->setName("USER Designed Permit Vehicle");
    }
    // The new vehicles go behind the existing ones with flag 1, and both lists must grow together.
    // newVehicles owns them until the function returns, after setVehicles has run.
    vehicles.push_back(vehicle.get());
    flags.push_back(1);
    newVehicles.push_back(std::move(vehicle));
  }
  manager.setVehicles(vehicles, flags);
}
