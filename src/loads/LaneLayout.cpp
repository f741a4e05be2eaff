#include "loads/LaneLayout.h"

#include <cmath>

#include "core/Persistence.h"
#include "sections/BridgeObject.h"
#include "spec/Specification.h"

void LaneLayInfo::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferReference("BridgeObject", bridgeObject);
  persistence.transferReal("Distance", distance);
  double lanes = numLanes;
  persistence.transferReal("NumLanes", lanes);
  if (persistence.isLoading() && !(std::isfinite(lanes) && lanes >= 0.0))
    throw PersistenceException("NumLanes: a number of lanes must be a finite value of zero or more");
  numLanes = lanes;
}

void LaneDistrib::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferStringList("VehicleCateg", vehicleCategories);
  persistence.transferStringList("ForceApplics", forceApplications);
  persistence.transferValueList("LaneLayout", entries);
}

namespace {

// A former document's part: one distribution serving everything when the control word is "user".
void readFormerPart(Persistence& persistence, const char* controlKey, const char* listKey,
                    std::vector<LaneDistrib>& distributions) {
  std::string control;
  persistence.transferString(controlKey, control);
  distributions.clear();
  if (control != "user") return;
  LaneDistrib distribution;
  distribution.vehicleCategories = {"all"};
  distribution.forceApplications = {"all"};
  distributions.push_back(distribution);
  // The entries are read in place: their references are resolved when the document closes.
  persistence.transferValueList(listKey, distributions.front().entries);
}

}  // namespace

void LaneLayout::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  if (persistence.isLoading() && Specification::isFileOlderThan("1.0.0")) {
    readFormerPart(persistence, "ControlSuper", "SuperLayout", superLayout_);
    readFormerPart(persistence, "ControlSubst", "SubstLayout", substLayout_);
    return;
  }
  persistence.transferValueList("SuperLayout", superLayout_);
  persistence.transferValueList("SubstLayout", substLayout_);
}

void LaneLayout::getDistributions(std::string listName, std::vector<LaneDistrib>& distributions) const {
  if (listName == "super")
    distributions = superLayout_;
  else if (listName == "sub")
    distributions = substLayout_;
}

void LaneLayout::setDistributions(std::string listName, const std::vector<LaneDistrib>& distributions) {
  if (listName == "super")
    superLayout_ = distributions;
  else if (listName == "sub")
    substLayout_ = distributions;
}
