#pragma once

// A real document (the application's parts) with a bridge and loads switched as a test needs,
// for the result catalogue, the generator table and the title page.

#include <memory>
#include <string>
#include <vector>

#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeModelInput.h"
#include "model/PrestressCable.h"
#include "report/ResultInfo.h"
#include "spec/LiveLoadVehicle.h"
#include "support/ModelEnvironment.h"

class ReportDocumentTest : public ModelTest {
 protected:
  ReportDocumentTest() {
    // A new document under the code holds the code's default vehicles.
    environment().manager().reset();
  }

  AppManager& manager() { return environment().manager(); }
  BridgeModel& model() { return *manager().getBridgeModel(); }
  LoadManager& loads() { return *manager().getLoadManager(); }

  // Every load switched off: no dead loads, vehicles, user sets, temperature, creep or cables.
  void switchOffLoads() {
    loads().setLoadTypeActive(0, false);
    loads().setLoadTypeActive(1, false);
    loads().setTemperatureActive(false);
    loads().setCreepActive(false);
    for (std::size_t i = 0; i < vehicleNames().size(); ++i)
      loads().setVehicleActive(static_cast<int>(i), false);
    loads().setUserLoadSets({});
  }

  std::vector<std::string> vehicleNames() {
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads().getVehicles(vehicles, flags);
    std::vector<std::string> names;
    for (const LiveLoadVehicle* vehicle : vehicles) names.push_back(vehicle->getName());
    return names;
  }

  // Appends a user vehicle, active.
  void addVehicle(const std::string& name) {
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads().getVehicles(vehicles, flags);
    LiveLoadVehicle vehicle;
    vehicle.setName(name);
    vehicle.setVehicleCategory("DESIGN");
    vehicles.push_back(&vehicle);
    flags.push_back(1);
    loads().setVehicles(vehicles, flags);
  }

  void addCable(const std::string& name, bool designForPjack) {
    auto cable = std::make_unique<PrestressCable>();
    cable->setName(name);
    cable->setDesignForPjack(designForPjack);
    model().getModelInput()->insertPrestressCable(std::move(cable), -1);
  }

  // Spans in a row; each span end without a substructure gets a default support (an abutment).
  std::vector<Span*> addSpans(int count) {
    std::vector<Span*> spans;
    for (int i = 0; i < count; ++i) {
      spans.push_back(bridge_test::addSpan(model(), "Span " + std::to_string(i + 1), 100.0));
      model().getConnectivity()->connectSpan(spans.back(), i > 0 ? spans[i - 1] : nullptr, nullptr);
    }
    return spans;
  }

  // A bent between the two spans, with one column when asked.
  void addBent(Span* back, Span* ahead, bool withColumn) {
    Bent* bent = bridge_test::addBent(model(), "Bent 2");
    model().getConnectivity()->connectSubstructure(bent, back, ahead);
    if (withColumn) bridge_test::addColumn(model(), bent, "Column 1", 0.0, nullptr);
  }

  std::unique_ptr<ResultInfo> buildTree() {
    auto root = std::make_unique<ResultInfo>();
    root->buildTree();
    return root;
  }
};

// The first node of the tree (depth first) with the id and parameter; null when there is none.
inline ResultInfo* findNode(const ResultInfo& node, int id, int parameter = -1) {
  for (ResultInfo* child : node.getChildren()) {
    if (result_item::number(child->getId()) == id && child->getParameter() == parameter) return child;
    if (ResultInfo* found = findNode(*child, id, parameter)) return found;
  }
  return nullptr;
}
