#pragma once

// A document with a real load manager over a small frame model whose members are stand-in bridge
// objects, for the tests of the loads as FE load cases and of the FE result service.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StructuralTestSupport.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "loads/ActiveLoadFixture.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "model/Bent.h"
#include "model/Column.h"
#include "model/Span.h"
#include "sections/BridgeObject.h"
#include "structural/SplineModel.h"
#include "structural/TendonLoadSource.h"
#include "support/StructuralParts.h"

namespace load_test {

// A bridge object known only by its class name and name, as the model sees it.
class Member : public BridgeObject {
 public:
  Member(std::string className, const std::string& name) : className_(std::move(className)) { setName(name); }
  std::string getClassName() const override { return className_; }

 private:
  std::string className_;
};

// Tendon load sets handed to the model as the loss manager would.
class FakeTendons : public TendonLoadSource {
 public:
  FakeTendons() { context_.set<TendonLoadSource>(this); }
  std::vector<BasicLoadSet*> getTendonLoadSets() override { return sets; }
  std::vector<BasicLoadSet*> sets;

 private:
  ScopedDocumentContext context_;
};

// The text of the error the call raises, or "" when it raises none.
inline std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const MsgErrException& error) {
    return error.getText();
  }
  return std::string();
}

inline constexpr double kSpan = 100.0;
inline constexpr double kPinStiffness = 1.0e12;

// Rigid in the three translations and in torsion about the span axis (x), free in bending.
inline FrameSpring pinSpring() {
  FrameSpring spring;
  for (int i : {0, 1, 2, 3}) spring.stiffness[static_cast<std::size_t>(i * 7)] = kPinStiffness;
  spring.axis1 = Point3D(1, 0, 0);
  spring.axis2 = Point3D(0, 1, 0);
  return spring;
}

inline FrameSpring noSpring() {
  FrameSpring spring;
  spring.axis1 = Point3D(1, 0, 0);
  spring.axis2 = Point3D(0, 1, 0);
  return spring;
}

// A load over the whole member, magnitudes per unit length, global y.
inline BasicLoad distributedLoad(double begin, double end, double from = 0.0, double to = 1.0) {
  BasicLoad load;
  load.setLoadType(BasicLoad::DISTRIBUTED);
  load.setLoadVector(BasicLoad::FORCE);
  load.setLoadDirection(BasicLoad::Y);
  load.setLoadSystem(BasicLoad::GLOBAL);
  load.setMagnitude(BasicLoad::BEGIN, begin);
  load.setMagnitude(BasicLoad::END, end);
  load.setDistance(BasicLoad::BEGIN, from);
  load.setDistance(BasicLoad::END, to);
  load.setDistIsRatio(true);
  return load;
}

}  // namespace load_test

// Two prismatic spans of 100 along x on three pinned supports; the middle one sits pierDrop below
// the centroid line, where the spans meet it through a copy node. Optionally a bent with one column
// stands at x = 150 under nothing (it only carries loads and draws lines).
class LoadModelTest : public ActiveLoadTestOn<StructuralParts> {
 protected:
  LoadModelTest() {
    spans[0].setName("Span 1");
    spans[1].setName("Span 2");
    bent.setName("Bent 1");
    column.setName("Column 1");
    // Only what a test switches on takes part.
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads().getVehicles(vehicles, active);
    for (std::size_t i = 0; i < vehicles.size(); ++i) loads().setVehicleActive(static_cast<int>(i), false);
    loads().setLoadTypeActive(0, false);
    loads().setLoadTypeActive(1, false);
    manager_->getAppSettings()->setInfluenceStep(10.0);
  }

  // The document's loads and settings, as the analysis builds the model from them.
  StructuralSources sources() { return {manager_->getBridgeModel(), &loads(), manager_->getAppSettings()}; }

  void setLiveLoad(bool on) {
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads().getVehicles(vehicles, active);
    ASSERT_FALSE(vehicles.empty());
    loads().setVehicleActive(0, on);
  }

  FrameInput input(bool withBent = false, double pierDrop = 1.0) {
    FrameInput in;
    in.materials = {MaterialInput{0.15, 518400.0, 216000.0, 6.0e-6}};
    for (int s = 0; s < 2; ++s) {
      SpanInput span =
          straightSpan(spans[s].getName(), s * load_test::kSpan, load_test::kSpan, 0.0, deck.get());
      span.member = &spans[s];
      span.evenNodes = 4;
      span.resultPoints = {{0.0, 0}, {50.0, 0}, {100.0, 0}};
      in.spans.push_back(span);
    }
    const double y[3] = {0.0, -pierDrop, 0.0};
    for (int i = 0; i < 3; ++i) {
      SubstructureInput sub;
      sub.member = &supports[i];
      sub.name = supports[i].getName();
      sub.type = SubstructureInput::SUPPORT;
      sub.spanBack = i - 1;
      sub.spanAhead = i < 2 ? i : -1;
      sub.location = Point3D(i * load_test::kSpan, y[i], 0.0);
      sub.connectionBack = {load_test::pinSpring(), load_test::noSpring()};
      sub.connectionAhead = sub.connectionBack;
      in.substructures.push_back(sub);
    }
    if (withBent) {
      SubstructureInput bent;
      bent.member = &this->bent;
      bent.name = this->bent.getName();
      bent.type = SubstructureInput::BENT;
      bent.location = Point3D(150.0, 0.0, 0.0);
      ColumnInput column = straightColumn(this->column.getName(), 150.0, 0.0, -20.0, 19.0, pier.get());
      column.member = &this->column;
      column.baseSpring = diagonalSpring(1.0e9, Point3D(0, 1, 0), Point3D(0, 0, 1));
      bent.columns.push_back(column);
      in.substructures.push_back(bent);
    }
    return in;
  }

  std::unique_ptr<SplineModel> build(bool withBent = false) {
    auto model = std::make_unique<SplineModel>(std::make_unique<CountingDriver>());
    model->buildModel(input(withBent), sources());
    return model;
  }

  // User load sets of these names, all active.
  std::vector<UserLoadSet*> userSets(const std::vector<std::string>& names) {
    addUserLoadSets(names);
    return loads().getUserLoadSets();
  }

  std::unique_ptr<RectangleShape> deck = makeRectangle(8.0, 2.0);
  std::unique_ptr<RectangleShape> pier = makeRectangle(1.0, 1.0);
  // Real spans, bent and column: loads reach the members by the bridge object's type.
  Span spans[2];
  load_test::Member supports[3] = {
      {"Support", "Abutment 1"}, {"Support", "Pier 1"}, {"Support", "Abutment 2"}};
  Bent bent;
  Column column;
};
