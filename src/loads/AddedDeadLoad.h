#pragma once

#include <string>

#include "loads/BasicLoadSet.h"

// The document's one added dead load: a wearing surface over the whole length of every span
// (its weight per area times a constant width, acting downward) and the other superimposed
// permanent loads.
class AddedDeadLoad : public BasicLoadSet {
 public:
  // The wearing defaults of the document's unit system when the set is made: 1675.0 Pa on 12 m
  // in SI, 35.0 psf on 40.0 ft in US. Each system has its own; neither converts the other, and a
  // later change of units leaves them.
  AddedDeadLoad();
  AddedDeadLoad(const AddedDeadLoad&) = default;
  AddedDeadLoad& operator=(const AddedDeadLoad&) = default;
  ~AddedDeadLoad() override = default;

  std::string getClassName() const override { return "AddedDeadLoad"; }
  AddedDeadLoad* clone() const override { return new AddedDeadLoad(*this); }
  void persist(Persistence& persistence) override;

  void setIncludeWearing(bool include) { includeWearing_ = include; }
  bool getIncludeWearing() const { return includeWearing_; }
  // Internal values: weight per area and width.
  void setWearingLoad(double load) { wearingLoad_ = load; }
  double getWearingLoad() const { return wearingLoad_; }
  void setWearingWidth(double width) { wearingWidth_ = width; }
  double getWearingWidth() const { return wearingWidth_; }

 private:
  bool includeWearing_ = true;
  double wearingLoad_ = 0.0;
  double wearingWidth_ = 0.0;
};
