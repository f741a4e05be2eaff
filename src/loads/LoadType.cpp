#include "loads/LoadType.h"

#include <cstddef>
#include <vector>

#include "core/DocumentContext.h"
#include "core/Persistence.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/Specification.h"

namespace {

const EnumMapping& codeNames() {
  static const EnumMapping mapping{
      {LoadType::kDeadLoad, "DEAD_LOAD"}, {LoadType::kAddedDeadLoad, "ADDED_DL"},
      {LoadType::kLiveLoad, "LIVE_LOAD"}, {LoadType::kPrestress, "PRESTRESS"},
      {LoadType::kUserLoad, "USER_LOAD"}, {LoadType::kTemperature, "TEMPERATURE_LOAD"}};
  return mapping;
}

const LoadManager* documentLoads() {
  return documentContext().loadManager();
}

// The name of the object at the index, or the fallback past the end of the list.
template <class T>
std::string nameAt(const std::vector<T*>& objects, int index, const char* fallback) {
  if (static_cast<std::size_t>(index) < objects.size() && objects[static_cast<std::size_t>(index)] != nullptr)
    return objects[static_cast<std::size_t>(index)]->getName();
  return fallback;
}

}  // namespace

LoadType::LoadType(int code, int index)
    : loadTypeID_(code),
      loadTypeIX_(index),
      genericName_(makeGenericName(code, index)),
      specName_(makeSpecName(code, index)) {}

LoadType::LoadType() = default;

void LoadType::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferEnum("LoadTypeID", loadTypeID_, codeNames());
  persistence.transferInt("LoadTypeIX", loadTypeIX_);
  persistence.transferString("GenericName", genericName_);
  persistence.transferString("SpecName", specName_);
}

std::string LoadType::makeGenericName(int code, int index) {
  switch (code) {
    case kDeadLoad:
      return index == kInitialDeadLoad ? "Dead Load - Init" : "Dead Load";
    case kAddedDeadLoad:
      return "Added DL";
    case kLiveLoad: {
      if (index < 0) return "Live Load";
      // While a new load manager is being built the application has none: no vehicle yet.
      std::vector<LiveLoadVehicle*> vehicles;
      std::vector<int> active;
      if (const LoadManager* loads = documentLoads()) loads->getVehicles(vehicles, active);
      return nameAt(vehicles, index, "Live Load ??");
    }
    case kPrestress:
      return "Prestress";
    case kUserLoad: {
      if (index < 0) return "User Load";
      std::vector<UserLoadSet*> sets;
      if (const LoadManager* loads = documentLoads()) sets = loads->getUserLoadSets();
      return nameAt(sets, index, "User Load ??");
    }
    case kTemperature:
      return "Temperature Load";
    case kCreep:
      return "Creep Load";
    default:
      return std::string();
  }
}

std::string LoadType::makeSpecName(int code, int index) {
  const Specification* specification = documentContext().specification();
  const int type = specification != nullptr ? specification->getSpecType() : -1;
  // A user load set is addressed the same way under every code.
  if (code == kUserLoad) return "USER";
  if (type == Specification::kLRFD) {
    switch (code) {
      case kDeadLoad:
        return "DC";
      case kAddedDeadLoad:
        return "DW";
      case kLiveLoad:
        return "LL";
      case kPrestress:
        return "PS";
      case kTemperature:
        return "TU";
      case kCreep:
        return "CR";
      default:
        return std::string();
    }
  }
  if (type == Specification::kLFD) {
    switch (code) {
      case kDeadLoad:
      case kAddedDeadLoad:
        return "D";
      case kLiveLoad:
        // The group table has one row for the design vehicle (first), one for the permit vehicle
        // (second); every later vehicle has its own "L+I" row.
        if (index < 0) return std::string();
        if (index == 0) return "L+IH";
        if (index == 1) return "L+IP";
        return "L+I";
      case kPrestress:
        return "PS";
      default:
        // The groups carry no temperature or creep loads.
        return std::string();
    }
  }
  return std::string();
}
