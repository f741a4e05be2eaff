#pragma once

// The common ground of the bent-file load tests: a US LRFD document past the unfactored
// analysis, a bent model built into it, and vehicles, trucks and lanes the test owns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exchange/BentModelFixture.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "support/ModelEnvironment.h"

namespace bent_test {

constexpr double kKip = 1000.0;

// Kips to internal pounds.
inline std::vector<double> kips(std::vector<double> values) {
  for (double& v : values) v *= kKip;
  return values;
}

class BentLoadsTest : public ModelTest {
 protected:
  BentLoadsTest() {
    environment().manager().reset();
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
    environment().manager().setStage(AnalysisStage::unfactor);
    model_ = std::make_unique<BentModel>(environment().manager());
  }

  BentModel& model() { return *model_; }
  LoadManager& loads() { return *environment().manager().getLoadManager(); }
  std::vector<const LoadCase*> columnCases() {
    std::vector<const LoadCase*> cases;
    for (const LoadCase* c : loads().getLoadCases(MemberKind::column)) cases.push_back(c);
    return cases;
  }

  // The specification's vehicles switched off and these after them, active; answers their
  // indices in the load manager's list.
  std::vector<int> useVehicles(const std::vector<LiveLoadVehicle*>& mine) {
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads().getVehicles(vehicles, active);
    vehicles.resize(static_cast<std::size_t>(loads().getNumSpecVehicles()));
    std::vector<int> flags(vehicles.size(), 0);
    std::vector<int> indices;
    for (LiveLoadVehicle* vehicle : mine) {
      indices.push_back(static_cast<int>(vehicles.size()));
      vehicles.push_back(vehicle);
      flags.push_back(1);
    }
    loads().setVehicles(vehicles, flags);
    return indices;
  }

  std::unique_ptr<BentModel> model_;
  ConcreteMaterial* concrete_ = nullptr;
  CircleShape* pier_ = nullptr;
  std::vector<std::unique_ptr<LongTruck>> trucks_;
  std::vector<std::unique_ptr<LaneLoad>> lanes_;
  std::vector<std::unique_ptr<LiveLoadVehicle>> vehicles_;
};

}  // namespace bent_test
