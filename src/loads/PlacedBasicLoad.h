#pragma once

#include <string>
#include <vector>

#include "core/PersistentObject.h"
#include "loads/BasicLoad.h"

class BridgeObject;

// One basic load with the spans, bents and columns it acts on. The distances of the load are
// measured along each object separately, so every listed object carries the same load. The
// objects belong to the bridge model; the document stores them before the loads, and a record
// holds only references to them.
class PlacedBasicLoad : public PersistentObject {
 public:
  PlacedBasicLoad() = default;
  PlacedBasicLoad(std::vector<BridgeObject*> objects, const BasicLoad& load)
      : bridgeObjects_(std::move(objects)), placedLoad_(load) {}
  PlacedBasicLoad(const PlacedBasicLoad&) = default;
  PlacedBasicLoad& operator=(const PlacedBasicLoad&) = default;
  ~PlacedBasicLoad() override = default;

  // A reference to an object the document does not store fails the save (and a missing one
  // the load) with the persistence library's error.
  void persist(Persistence& persistence) override;

  const std::vector<BridgeObject*>& getBridgeObjects() const { return bridgeObjects_; }
  const BasicLoad& getBasicLoad() const { return placedLoad_; }
  BasicLoad& getBasicLoad() { return placedLoad_; }

 private:
  std::vector<BridgeObject*> bridgeObjects_;
  BasicLoad placedLoad_;
};
