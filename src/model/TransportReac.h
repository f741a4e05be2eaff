#pragma once

#include <string>

#include "core/DataTransport.h"

class BridgeObject;
class UnfactoredReac;

// The unfactored reactions of one bent or support for one load (provider kind 5). The load codes
// are the record's own: 0 dead, 1 added dead, 2 temperature, 3 creep, 4 live, 5 prestress,
// 6 user load, 7 none; the index picks the load within its code (1 the dead load, 0 the initial
// dead load, the vehicle or user load set index, -1 for the others).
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
  int loadType_ = 7;
  int loadIndex_ = -1;
  UnfactoredReac* reactions_ = nullptr;
};
