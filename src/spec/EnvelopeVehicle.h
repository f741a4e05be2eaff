#pragma once

#include <string>

#include "core/PersistentObject.h"
#include "spec/StoredReference.h"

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
  // (LiveLoadVehicle::upgradeSpecNames). From then on a standard name the specification's
  // library lacks, or one stored beside a reference of its kind, is refused (takeReadReferences).
  // A truck or lane stored by reference is checked and taken once the references of the whole
  // document are resolved (takeReadReferences, or postLoad). Saved as analysed: a name kept
  // without its truck or lane (findSpecObjects) is written as none.
  void persist(Persistence& persistence) override;
  // Its user truck and lane, as Live Load Vehicles edits the vehicle that holds it.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  // Outside a vehicle (which takes its entries first, naming itself): the same check.
  void postLoad() override;

  // Once the references of the document just read are resolved: the entry's truck and lane
  // become the objects its LongTruck and LaneLoad name. Answers the refusal of a reference that
  // names something else than a truck (a lane), or an item that is no object, of a standard name
  // the library lacks or stored beside a reference of its kind, and, in documents of
  // 0.7.11 and later (older ones have such entries removed on upgrade), of an entry that names
  // neither a truck nor a lane; empty when all is sound or the entry was not read. owner names
  // the entry ("the vehicle "Permit", entry _1 of its EnvelopeVehicles").
  std::string takeReadReferences(const std::string& owner);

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
  // While a document is read: a standard name stored beside a reference of the same kind, or
  // one the specification's library lacks, is noted (with the key's line) for
  // takeReadReferences, which names the entry.
  void noteStandardName(Persistence& persistence, const char* key, const char* referenceKey,
                        const std::string& name, bool truck);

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
  // While a document is read: the objects LongTruck and LaneLoad name, whatever their kind, and
  // where the entry and its references stand.
  bool readsTruck_ = false;
  bool readsLane_ = false;
  PersistentObject* readTruck_ = nullptr;
  PersistentObject* readLane_ = nullptr;
  StoredReference readTruckReference_;
  StoredReference readLaneReference_;
  int readLine_ = 0;
  std::string readProblem_;
};
