#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AppObject.h"
#include "loads/BasicLoad.h"
#include "loads/PlacedBasicLoad.h"

class BridgeObject;

// A named, ordered list of placed loads: the dead load, the added dead load and every user load
// set are such lists. The set owns its records by value; the records only refer to bridge
// objects.
//
// Positions are 0-based. Only insertion accepts any position (appending for one outside the
// list); the other operations do nothing, or answer an empty list or a default load, for a
// position outside the list.
class BasicLoadSet : public AppObject {
 public:
  BasicLoadSet() = default;
  BasicLoadSet(const BasicLoadSet&) = default;
  BasicLoadSet& operator=(const BasicLoadSet&) = default;
  ~BasicLoadSet() override = default;

  std::string getClassName() const override { return "BasicLoadSet"; }
  BasicLoadSet* clone() const override { return new BasicLoadSet(*this); }
  void persist(Persistence& persistence) override;

  // Inserts before the record at the position, or appends when the position is negative or at
  // or beyond the count. The caller keeps its list and load.
  void insertPlacedBasicLoad(std::vector<BridgeObject*> objects, const BasicLoad& load, int position);
  void replacePlacedBasicLoad(std::vector<BridgeObject*> objects, const BasicLoad& load, int position);
  void removePlacedBasicLoad(int position);
  void clearPlacedBasicLoads() { placedLoads_.clear(); }
  int getNumPlacedBasicLoads() const { return static_cast<int>(placedLoads_.size()); }
  // Copies: changing them does not change the set.
  std::vector<BridgeObject*> getBridgeObjects(int index) const;
  BasicLoad getBasicLoad(int index) const;
  // The set's own load at a position that holds one: the object the lines of the document it was
  // read from are kept under (see FieldLines).
  const BasicLoad& basicLoadAt(int index) const {
    return placedLoads_.at(static_cast<std::size_t>(index)).getBasicLoad();
  }

  // Once the references of the document just read are resolved: checks and takes the member list
  // of every load (PlacedBasicLoad::takeReadMembers), each load named in the set of the given
  // name; the first refusal, or empty.
  std::string takeReadMembers(const std::function<bool(const BridgeObject*)>& isMember, const std::string& setName);

 protected:
  std::vector<PlacedBasicLoad>& placedLoads() { return placedLoads_; }

 private:
  bool holds(int position) const { return position >= 0 && position < getNumPlacedBasicLoads(); }

  std::vector<PlacedBasicLoad> placedLoads_;
};
