#pragma once

#include <string>

#include "loads/BasicLoadSet.h"

// The document's one dead load: the self weight of the members (when included) and the other
// permanent loads of the structure. Its loads coded "initialDL" also make the initial dead load,
// the one acting when the tendons are stressed.
class DeadLoadSet : public BasicLoadSet {
 public:
  // The code that marks a dead load as acting when the tendons are stressed.
  static constexpr const char* kInitialDeadLoadCode = "initialDL";

  DeadLoadSet() = default;
  DeadLoadSet(const DeadLoadSet&) = default;
  DeadLoadSet& operator=(const DeadLoadSet&) = default;
  ~DeadLoadSet() override = default;

  std::string getClassName() const override { return "DeadLoadSet"; }
  DeadLoadSet* clone() const override { return new DeadLoadSet(*this); }
  // Documents older than 1.3.0 knew only the initial dead load: reading one codes every load
  // "initialDL".
  void persist(Persistence& persistence) override;

  void setIncludeSelfWeight(bool include) { includeSelfWeight_ = include; }
  bool getIncludeSelfWeight() const { return includeSelfWeight_; }

 private:
  bool includeSelfWeight_ = true;
};
