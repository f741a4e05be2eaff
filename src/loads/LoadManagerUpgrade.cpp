#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

namespace {

const char* const kOldLongDeckTrucks[] = {"DV P13 Long Deck", "DV P11 Long Deck", "DV P9 Long Deck",
                                          "DV P7 Long Deck", "DV P5 Long Deck"};
const char* const kLFDPermitTrucks[] = {"DV P13", "DV P11", "DV P9", "DV P7", "DV P5"};
const char* const kReplacementTruck = "DV P15 Long Deck";

const char* const kEmptyVehicleRepaired =
    "A vehicle was found with no trucks and no lanes.\r\nOrvale is adding the DV P15 Long Deck truck "
    "to\r\nthis vehicle.\r\n\r\nPlease check the live load vehicles to ensure\r\nthe data is correct.";
const char* const kEmptyVehicleInactive =
    "A vehicle was found with no trucks and no lanes.\r\nOrvale has made this vehicle inactive.\r\n\r\n"
    "Please check the live load vehicles to ensure\r\nthe data is correct.";
const char* const kPermitLanesRemoved =
    "Lanes were found in the permit vehicle,\r\nand will be removed by Orvale.\r\n\r\nPlease check the "
    "live load vehicles to\r\nensure the data is correct.";

template <std::size_t N>
bool isNamed(const LongTruck* truck, const char* const (&names)[N]) {
  if (truck == nullptr) return false;
  const std::string name = truck->getName();
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool isNamedVehicle(const LiveLoadVehicle& vehicle, const char* name, const char* category) {
  return vehicle.getName() == name && vehicle.getVehicleCategory() == category;
}

// The entry of today's permit vehicle: the long-deck truck alone, with impact, axles of the
// opposite sign neglected, for every effect.
void addReplacementEntry(LiveLoadVehicle& vehicle, LongTruck* truck) {
  vehicle.addEnvelopeVehicle(truck, true, nullptr, false, true, false, false, false, false);
}

}  // namespace

// The library objects an older document stored that are no rows of the current tables live in
// the library only while this document is open: a save would name them, and the next read would
// find no such name. The vehicles that use them get user copies, which the document stores.
void LoadManager::keepStoredLibraryObjects() {
  const Specification* specification = documentContext().specification();
  if (specification == nullptr) return;
  Specification rows(*specification);
  rows.buildVehicleLibrary();
  rows.buildLaneLibrary();
  std::map<const LongTruck*, LongTruck*> truckCopies;
  std::map<const LaneLoad*, LaneLoad*> laneCopies;
  auto truckCopy = [&](LongTruck* truck) -> LongTruck* {
    if (!specification->isSpecTruck(truck) || rows.findTruck(truck->getName()) != nullptr) return truck;
    LongTruck*& copy = truckCopies[truck];
    if (copy == nullptr) {
      userTrucks_.push_back(std::make_unique<LongTruck>(*truck));
      copy = userTrucks_.back().get();
    }
    return copy;
  };
  auto laneCopy = [&](LaneLoad* lane) -> LaneLoad* {
    if (!specification->isSpecLane(lane) || rows.findLane(lane->getName()) != nullptr) return lane;
    LaneLoad*& copy = laneCopies[lane];
    if (copy == nullptr) {
      userLanes_.push_back(std::make_unique<LaneLoad>(*lane));
      copy = userLanes_.back().get();
    }
    return copy;
  };
  for (const auto& vehicle : vehicles_) {
    for (int n = 0; n < vehicle->getNumEnvelopeVehicles(); ++n) {
      LongTruck* truck = truckCopy(vehicle->getLongTruck(n));
      LaneLoad* lane = laneCopy(vehicle->getLaneLoad(n));
      if (truck == vehicle->getLongTruck(n) && lane == vehicle->getLaneLoad(n)) continue;
      vehicle->setEnvelopeVehicle(n, truck, vehicle->getImpactOnTruck(n), lane, vehicle->getImpactOnLane(n),
                                  vehicle->getNeglectAxles(n), vehicle->getApplyToPosMom(n),
                                  vehicle->getApplyToNegMom(n), vehicle->getApplyToShear(n),
                                  vehicle->getApplyToIntReac(n));
    }
  }
}

void LoadManager::upgradeAfterLoad() {
  findSpecObjects();
  upgradeVehicles();
}

void LoadManager::findSpecObjects() {
  for (const auto& vehicle : vehicles_) vehicle->findSpecObjects();
}

void LoadManager::upgradeVehicles() {
  const Specification* specification = documentContext().specification();
  LongTruck* replacement = specification ? specification->findTruck(kReplacementTruck) : nullptr;
  const int numVehicles = static_cast<int>(vehicles_.size());
  const int numSpec = std::clamp(numSpecVehicles_, 0, numVehicles);

  // The table's rows of user vehicles and user load sets exist only now that both are read.
  if (loadFactors_) loadFactors_->applyUserEntries();

  // Every vehicle, not only the specification's: a user vehicle on a library truck that kept no
  // name would be saved as a reference to an object the document does not store.
  for (const auto& vehicle : vehicles_) vehicle->upgradeSpecNames();

  if (Specification::isFileOlderThan("0.7.8")) {
    // The old LRFD permit vehicle, exactly the five long-deck trucks, becomes today's. Without
    // the replacement truck it is left to the steps below, which never add an empty entry.
    for (int i = 0; i < numSpec && replacement != nullptr; ++i) {
      LiveLoadVehicle& vehicle = *vehicles_[static_cast<std::size_t>(i)];
      if (!isNamedVehicle(vehicle, "LRFD Permit Vehicle", "PERMIT") || vehicle.getNumEnvelopeVehicles() != 5)
        continue;
      bool qualifies = true;
      for (int n = 0; n < 5 && qualifies; ++n)
        qualifies = vehicle.getLaneLoad(n) == nullptr && isNamed(vehicle.getLongTruck(n), kOldLongDeckTrucks);
      if (!qualifies) continue;
      vehicle.clearEnvelopeVehicles();
      addReplacementEntry(vehicle, replacement);
    }
    // The long-deck trucks leave the library after this upgrade; no entry may keep one.
    for (int i = numVehicles - 1; i >= 0; --i) {
      LiveLoadVehicle& vehicle = *vehicles_[static_cast<std::size_t>(i)];
      for (int n = vehicle.getNumEnvelopeVehicles() - 1; n >= 0; --n)
        if (isNamed(vehicle.getLongTruck(n), kOldLongDeckTrucks)) vehicle.removeEnvelopeVehicle(n);
    }
  }

  if (Specification::isFileOlderThan("0.7.11")) {
    bool repaired = false;
    bool madeInactive = false;
    for (int i = numVehicles - 1; i >= 0; --i) {
      LiveLoadVehicle& vehicle = *vehicles_[static_cast<std::size_t>(i)];
      for (int n = vehicle.getNumEnvelopeVehicles() - 1; n >= 0; --n)
        if (vehicle.getLongTruck(n) == nullptr && vehicle.getLaneLoad(n) == nullptr)
          vehicle.removeEnvelopeVehicle(n);
      if (vehicle.getNumEnvelopeVehicles() > 0) continue;
      // An entry without truck and lane would load nothing while the notice claimed a truck was
      // added; where the library has no replacement truck the vehicle stays empty and inactive.
      if (replacement != nullptr) {
        vehicle.clearEnvelopeVehicles();
        addReplacementEntry(vehicle, replacement);
        repaired = true;
      } else {
        setVehicleActive(i, false);
        madeInactive = true;
      }
    }
    if (repaired) reportMessage(kEmptyVehicleRepaired, true);
    if (madeInactive) reportMessage(kEmptyVehicleInactive, true);

    bool lanesRemoved = false;
    for (int i = 0; i < numSpec; ++i) {
      LiveLoadVehicle& vehicle = *vehicles_[static_cast<std::size_t>(i)];
      if (!isNamedVehicle(vehicle, "LFD Permit Vehicle", "PERMIT") || vehicle.getNumEnvelopeVehicles() != 5)
        continue;
      bool permitTrucks = true;
      bool anyLane = false;
      for (int n = 0; n < 5; ++n) {
        permitTrucks = permitTrucks && isNamed(vehicle.getLongTruck(n), kLFDPermitTrucks);
        anyLane = anyLane || vehicle.getLaneLoad(n) != nullptr;
      }
      if (!permitTrucks || !anyLane) continue;
      for (int n = 0; n < 5; ++n)
        vehicle.setEnvelopeVehicle(n, vehicle.getLongTruck(n), vehicle.getImpactOnTruck(n), nullptr,
                                   vehicle.getImpactOnLane(n), vehicle.getNeglectAxles(n), false, false,
                                   false, false);
      lanesRemoved = true;
    }
    if (lanesRemoved) reportMessage(kPermitLanesRemoved, true);

    for (int i = 0; i < numSpec; ++i) {
      LiveLoadVehicle& vehicle = *vehicles_[static_cast<std::size_t>(i)];
      if (!isNamedVehicle(vehicle, "LRFD Fatigue Vehicle", "FATIGUE") ||
          vehicle.getNumEnvelopeVehicles() != 1)
        continue;
      LongTruck* truck = vehicle.getLongTruck(0);
      if (truck == nullptr || truck->getName() != "HL-93 Fatigue Truck" ||
          vehicle.getLaneLoad(0) != nullptr || vehicle.getLimitedApplication(0))
        continue;
      if (vehicle.getImpactOnTruck(0) && !vehicle.getImpactOnLane(0) && !vehicle.getNeglectAxles(0)) continue;
      vehicle.setEnvelopeVehicle(0, truck, true, nullptr, false, false, false, false, false, false);
    }
  }
  // Last, once every repair has placed its trucks: an entry given a library object that no row of
  // today's tables names (the replacement truck a document of the other code stored) is saved as
  // a copy, or the next read would refuse the name its library lacks.
  if (Specification::isFileOlderThan("0.7.8")) keepStoredLibraryObjects();
}
