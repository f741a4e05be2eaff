#pragma once

#include <string>
#include <vector>

#include "core/AppObject.h"
#include "spec/EnvelopeVehicle.h"

// What the engineer switches on as one live load: a category ("DESIGN", "PERMIT" or
// "FATIGUE") and the envelope entries, each a truck and/or a lane. Entries are numbered from 0;
// an index outside the list reads as an empty entry and changes nothing.
class LiveLoadVehicle : public AppObject {
 public:
  LiveLoadVehicle() = default;

  std::string getClassName() const override { return "LiveLoadVehicle"; }
  LiveLoadVehicle* clone() const override { return new LiveLoadVehicle(*this); }
  // Reading older documents widens their categories.
  void persist(Persistence& persistence) override;
  // Once the references of the document are resolved: every entry takes its truck and lane
  // (EnvelopeVehicle::takeReadReferences); a refusal names the vehicle and the entry.
  void postLoad() override;

  void setVehicleCategory(const std::string& category) { vehicleCategory_ = category; }
  std::string getVehicleCategory() const { return vehicleCategory_; }

  void clearEnvelopeVehicles() { envelopeVehicles_.clear(); }
  void addEnvelopeVehicle(LongTruck* truck, bool impactOnTruck, LaneLoad* lane, bool impactOnLane,
                          bool neglectAxles, bool applyToPosMom, bool applyToNegMom, bool applyToShear,
                          bool applyToIntReac);
  void setEnvelopeVehicle(int index, LongTruck* truck, bool impactOnTruck, LaneLoad* lane, bool impactOnLane,
                          bool neglectAxles, bool applyToPosMom, bool applyToNegMom, bool applyToShear,
                          bool applyToIntReac);
  void removeEnvelopeVehicle(int index);
  int getNumEnvelopeVehicles() const { return static_cast<int>(envelopeVehicles_.size()); }
  // Null for an index outside the list.
  const EnvelopeVehicle* getEnvelopeVehicle(int index) const;

  LongTruck* getLongTruck(int index) const;
  LaneLoad* getLaneLoad(int index) const;
  bool getNeglectAxles(int index) const;
  bool getImpactOnTruck(int index) const;
  bool getImpactOnLane(int index) const;
  bool getLimitedApplication(int index) const;
  bool getApplyToPosMom(int index) const;
  bool getApplyToNegMom(int index) const;
  bool getApplyToShear(int index) const;
  bool getApplyToIntReac(int index) const;

  // For documents older than "0.7.8": names the standard trucks and lanes of every entry.
  void upgradeSpecNames();
  // Every entry finds its named standard truck and lane again (EnvelopeVehicle::findSpecObjects).
  void findSpecObjects();

 private:
  bool valid(int index) const { return index >= 0 && index < getNumEnvelopeVehicles(); }

  std::string vehicleCategory_ = "DESIGN";
  std::vector<EnvelopeVehicle> envelopeVehicles_;
  // The entries the last save wrote, where some were left out (see persist).
  std::vector<EnvelopeVehicle> savedEntries_;
};

// Creates a default vehicle whatever class name a document stores.
class VehicleFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};
