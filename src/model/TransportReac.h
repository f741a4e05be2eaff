#pragma once

#include <string>

#include "core/DataTransport.h"

class BridgeObject;
class UnfactoredReac;

// The loads of a reaction request. The numbers are the record's own, not the load manager's
// load-type codes.
namespace ReactionLoad {
enum : int {
  dead = 0,
  addedDead = 1,
  temperature = 2,
  creep = 3,
  live = 4,
  prestress = 5,
  user = 6,
  none = 7
};
}  // namespace ReactionLoad

// The unfactored reactions of one bent or support for one load (ReactionLoad above), answered by
// the load manager. The index picks the load within its kind (1 the dead load, 0 the initial dead
// load, the vehicle or user load set index, -1 for the others).
class TransportReac : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportReac"; }

  void setBridgeObject(BridgeObject* object) { bridgeObject_ = object; }
  BridgeObject* getBridgeObject() const { return bridgeObject_; }
  void setLoad(int type, int index) {
    loadType_ = type;
    loadIndex_ = index;
  }
  int getLoadType() const { return loadType_; }
  int getLoadIndex() const { return loadIndex_; }
  void setReactions(UnfactoredReac* reactions) { reactions_ = reactions; }
  UnfactoredReac* getReactions() const { return reactions_; }

 private:
  BridgeObject* bridgeObject_ = nullptr;
  int loadType_ = ReactionLoad::none;
  int loadIndex_ = -1;
  UnfactoredReac* reactions_ = nullptr;
};
