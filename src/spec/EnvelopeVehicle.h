#pragma once

#include <string>

#include "core/PersistentObject.h"

class LaneLoad;
class LongTruck;

// One entry of a live-load vehicle: a truck and/or a lane load, their impact flags and the
// effects the entry is limited to. Trucks and lanes are never owned. A standard truck or lane of
// the specification is stored by name (SpecTruck, SpecLane), a user one by reference.
class EnvelopeVehicle : public PersistentObject {
 public:
  EnvelopeVehicle() = default;

  std::string getClassName() const override { return "EnvelopeVehicle"; }
  // Documents older than "0.7.8" hold references only; the names come later
  // (LiveLoadVehicle::upgradeSpecNames). A standard name the library lacks leaves the entry
  // without that truck or lane but keeps the name, so a save writes it back.
  void persist(Persistence& persistence) override;

  virtual bool getApplyToPosMom() const { return applyToPosMom_; }
  virtual bool getApplyToNegMom() const { return applyToNegMom_; }
  virtual bool getApplyToShear() const { return applyToShear_; }
  virtual bool getApplyToIntReac() const { return applyToIntReac_; }
  virtual bool getImpactOnLane() const { return impactOnLane_; }
  virtual bool getImpactOnTruck() const { return impactOnTruck_; }

  LongTruck* getLongTruck() const { return truck_; }
  LaneLoad* getLaneLoad() const { return lane_; }
  bool getNeglectAxles() const { return neglectAxles_; }
  bool getLimitedApplication() const { return limitedApplication_; }
  const std::string& getSpecTruck() const { return specTruck_; }
  const std::string& getSpecLane() const { return specLane_; }

  // Fills every field; the names are set when the truck or lane is an object of the current
  // specification's library (identity, not name).
  void set(LongTruck* truck, bool impactOnTruck, LaneLoad* lane, bool impactOnLane, bool neglectAxles,
           bool applyToPosMom, bool applyToNegMom, bool applyToShear, bool applyToIntReac);
  // For documents older than "0.7.8": names the standard truck and lane the entry points to.
  void upgradeSpecNames();
  // After the specification's libraries were rebuilt under the entry: points again to the
  // standard truck and lane of its names. A name the library lacks leaves the entry without that
  // truck or lane, keeps the name and is noted with the specification. Entries without names
  // keep their pointers.
  void findSpecObjects();

 private:
  LongTruck* truck_ = nullptr;
  bool impactOnTruck_ = true;
  bool neglectAxles_ = true;
  LaneLoad* lane_ = nullptr;
  bool impactOnLane_ = true;
  std::string specTruck_;
  std::string specLane_;
  bool limitedApplication_ = false;
  bool applyToPosMom_ = false;
  bool applyToNegMom_ = false;
  bool applyToShear_ = false;
  bool applyToIntReac_ = false;
};
