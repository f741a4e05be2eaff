#pragma once

#include <string>

#include "core/AppObject.h"

// A uniform lane load per unit length.
class LaneLoad : public AppObject {
 public:
  LaneLoad() = default;

  std::string getClassName() const override { return "LaneLoad"; }
  LaneLoad* clone() const override { return new LaneLoad(*this); }
  void persist(Persistence& persistence) override;

  void setLaneLoadValue(double value) { laneLoadValue_ = value; }
  double getLaneLoadValue() const { return laneLoadValue_; }

 private:
  double laneLoadValue_ = 0.0;
};

// Creates a default lane whatever class name a document stores.
class LaneLoadFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};
