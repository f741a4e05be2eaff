#include "spec/EnvelopeVehicle.h"

#include "core/DocumentContext.h"
#include "core/Persistence.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

void EnvelopeVehicle::persist(Persistence& persistence) {
  const bool loading = persistence.isLoading();
  Specification* spec = documentContext().specification();
  if (loading && Specification::isFileOlderThan("0.7.8")) {
    persistence.transferReference("LongTruck", truck_);
    persistence.transferReference("LaneLoad", lane_);
  } else {
    persistence.transferString("SpecTruck", specTruck_);
    if (loading && specTruck_.empty() && persistence.holdsKey("SpecTruck") &&
        !persistence.holdsKey("LongTruck"))
      persistence.refuseValue("SpecTruck", "names no truck, and no LongTruck follows", "\"\"");
    persistence.transferString("SpecLane", specLane_);
    if (loading && specLane_.empty() && persistence.holdsKey("SpecLane") && !persistence.holdsKey("LaneLoad"))
      persistence.refuseValue("SpecLane", "names no lane load, and no LaneLoad follows", "\"\"");
    if (specTruck_.empty()) {
      persistence.transferReference("LongTruck", truck_);
    } else if (loading) {
      truck_ = spec ? spec->findTruck(specTruck_) : nullptr;
      if (truck_ == nullptr && spec) spec->noteMissingLibraryName(specTruck_);
    }
    if (specLane_.empty()) {
      persistence.transferReference("LaneLoad", lane_);
    } else if (loading) {
      lane_ = spec ? spec->findLane(specLane_) : nullptr;
      if (lane_ == nullptr && spec) spec->noteMissingLibraryName(specLane_);
    }
  }
  persistence.transferBool("ImpactOnTruck", impactOnTruck_);
  persistence.transferBool("NeglectAxles", neglectAxles_);
  persistence.transferBool("ImpactOnLane", impactOnLane_);
  persistence.transferBool("LimitedApplication", limitedApplication_);
  persistence.transferBool("ApplyToPosMom", applyToPosMom_);
  persistence.transferBool("ApplyToNegMom", applyToNegMom_);
  persistence.transferBool("ApplyToShear", applyToShear_);
  persistence.transferBool("ApplyToIntReac", applyToIntReac_);
}

void EnvelopeVehicle::set(LongTruck* truck, bool impactOnTruck, LaneLoad* lane, bool impactOnLane,
                          bool neglectAxles, bool applyToPosMom, bool applyToNegMom, bool applyToShear,
                          bool applyToIntReac) {
  truck_ = truck;
  impactOnTruck_ = impactOnTruck;
  lane_ = lane;
  impactOnLane_ = impactOnLane;
  neglectAxles_ = neglectAxles;
  specTruck_.clear();
  specLane_.clear();
  limitedApplication_ = applyToPosMom || applyToNegMom || applyToShear || applyToIntReac;
  applyToPosMom_ = applyToPosMom;
  applyToNegMom_ = applyToNegMom;
  applyToShear_ = applyToShear;
  applyToIntReac_ = applyToIntReac;
  upgradeSpecNames();
}

void EnvelopeVehicle::upgradeSpecNames() {
  const Specification* spec = documentContext().specification();
  if (spec == nullptr) return;
  if (truck_ != nullptr && spec->isSpecTruck(truck_)) specTruck_ = truck_->getName();
  if (lane_ != nullptr && spec->isSpecLane(lane_)) specLane_ = lane_->getName();
}

void EnvelopeVehicle::findSpecObjects() {
  Specification* spec = documentContext().specification();
  if (!specTruck_.empty()) {
    truck_ = spec ? spec->findTruck(specTruck_) : nullptr;
    if (truck_ == nullptr && spec) spec->noteMissingLibraryName(specTruck_);
  }
  if (!specLane_.empty()) {
    lane_ = spec ? spec->findLane(specLane_) : nullptr;
    if (lane_ == nullptr && spec) spec->noteMissingLibraryName(specLane_);
  }
}
