#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/PersistentObject.h"
#include "loads/BasicLoad.h"
#include "spec/StoredReference.h"

class BridgeObject;

// One basic load with the spans and columns it acts on. The distances of the load are measured
// along each object separately, so every listed object carries the same load. The objects belong
// to the bridge model; the document stores them before the loads, and a record holds only
// references to them.
class PlacedBasicLoad : public PersistentObject {
 public:
  PlacedBasicLoad() = default;
  PlacedBasicLoad(std::vector<BridgeObject*> objects, const BasicLoad& load)
      : bridgeObjects_(std::move(objects)), placedLoad_(load) {}
  PlacedBasicLoad(const PlacedBasicLoad&) = default;
  PlacedBasicLoad& operator=(const PlacedBasicLoad&) = default;
  ~PlacedBasicLoad() override = default;

  // A reference to an object the document does not store fails the save (and a missing one
  // the load) with the persistence library's error. Reading keeps what the member list names
  // until takeReadMembers (or postLoad) checks and takes it.
  void persist(Persistence& persistence) override;
  // Outside a load manager (which takes every list first, naming the load): the same check.
  void postLoad() override;

  // Once the references of the document just read are resolved: the refusal of the first entry
  // of the member list that names no object, an object that is not a member (isMember; any span
  // or column without it) or a member named before it, or empty; the load's members become the
  // objects the list names. owner names the load ("load 1 "Diaphragm" of the load set "Dead
  // Load""). Nothing to do, and empty, for a load that was not read or whose list is taken.
  std::string takeReadMembers(const std::function<bool(const BridgeObject*)>& isMember,
                              const std::string& owner = "the load");

  const std::vector<BridgeObject*>& getBridgeObjects() const { return bridgeObjects_; }
  const BasicLoad& getBasicLoad() const { return placedLoad_; }
  BasicLoad& getBasicLoad() { return placedLoad_; }

 private:
  std::vector<BridgeObject*> bridgeObjects_;
  BasicLoad placedLoad_;
  // The member list as read, every kind of object the document may name there, with where each
  // entry stands: empty outside a read.
  std::vector<PersistentObject*> readObjects_;
  std::vector<StoredReference> readEntries_;
  int readListLine_ = 0;
};
