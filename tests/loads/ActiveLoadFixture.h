#pragma once

// A document whose bridge model answers whether it holds prestress cables as the test says, for
// the tests of the loads an analysis builds (active loads, combinations, stages). The document is
// made of the load model's parts unless a suite above the loads names its own
// (ActiveLoadTestOn<StructuralParts>, say); the program's analysis, where it has one, comes from
// the suite's fillTestProgram.

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "loads/UserLoadSet.h"
#include "model/BridgeModel.h"
#include "support/LoadParts.h"
#include "support/ModelEnvironment.h"
#include "support/ProgramGuard.h"

namespace active_test {

class CabledModel : public BridgeModel {
 public:
  explicit CabledModel(const bool& cables) : cables_(cables) {}
  bool hasPrestressCables() const override { return cables_; }

 private:
  const bool& cables_;
};

template <class Parts>
class CableParts : public Parts {
 public:
  // The real parts fill the document's context from it, so its objects find their geometry.
  BridgeModel* createBridgeModel() override { return new CabledModel(cables); }
  bool cables = false;
};

// (code, index) of every load of the list, in order.
inline std::vector<std::pair<int, int>> keysOf(const std::list<LoadType*>& loads) {
  std::vector<std::pair<int, int>> keys;
  for (const LoadType* load : loads) keys.emplace_back(load->getLoadTypeID(), load->getLoadTypeIX());
  return keys;
}

inline std::vector<std::pair<int, int>> keysOf(const std::vector<LoadType*>& loads) {
  return keysOf(std::list<LoadType*>(loads.begin(), loads.end()));
}

}  // namespace active_test

template <class Parts>
class ActiveLoadTestOn : public ::testing::Test {
 protected:
  ActiveLoadTestOn() {
    fillTestProgram(program_.context());
    manager_ = std::make_unique<AppManager>(&parts_);
    newDocument(SpecKind::LrfdUS);
  }
  ~ActiveLoadTestOn() override {
    manager_.reset();
    resetUserUnitsCfg();
    unitConverter.reset();
    resetUnitPrecisions();
  }

  // A new document under the code: the load manager holds the code's default vehicles.
  LoadManager& newDocument(SpecKind kind) {
    const int units = kind == SpecKind::LrfdSI ? ModelEnvironment::kSI : ModelEnvironment::kUS;
    manager_->setUnitsCfg(UnitsCfg(units));
    manager_->setUserUnitSystem(units);
    Specification& specification = *manager_->getSpecification();
    specification.applyChange(kind == SpecKind::Lfd ? Specification::kLFD : Specification::kLRFD,
                              kind == SpecKind::LrfdSI ? Specification::kSI : Specification::kUS);
    specification.resetChange();
    manager_->reset();
    return loads();
  }
  LoadManager& loads() { return *manager_->getLoadManager(); }
  void setCables(bool cables) { parts_.cables = cables; }

  // User load sets of these names, all active, with their rows in the load-factor table.
  void addUserLoadSets(const std::vector<std::string>& names) {
    std::vector<std::unique_ptr<UserLoadSet>> sets;
    std::vector<UserLoadSet*> pointers;
    for (const std::string& name : names) {
      sets.push_back(std::make_unique<UserLoadSet>());
      sets.back()->setName(name);
      pointers.push_back(sets.back().get());
    }
    loads().setUserLoadSets(pointers);
    loads().getLoadFactors()->buildDefaults();
  }

  ProgramGuard program_;
  active_test::CableParts<Parts> parts_;
  std::unique_ptr<AppManager> manager_;
};

using ActiveLoadTest = ActiveLoadTestOn<LoadParts>;
