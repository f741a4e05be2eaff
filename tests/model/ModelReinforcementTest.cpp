/*
 * Runs the reinforcement of a bridge model through the services of the model itself: saving and
 * loading, keeping spans and materials in use, answering requests for areas and lines, and
 * recomputing after invalidation. The fixture builds the same bridge for a test and keeps raw
 * pointers to the steel, the row and the stirrup group, which the model input owns. Tests that
 * load a document read the new objects from the model input, because only the model pointer is
 * fetched again. Result points must be computed before a request can carry one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/PersistenceException.h"
#include "core/ResultRouter.h"
#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"
#include "model/ModelSpanOrder.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "model/TransportLine.h"
#include "model/TransportReinfFlex.h"
#include "model/TransportReinfShear.h"
#include "sections/ReinfBundle.h"
#include "sections/SteelMaterial.h"
#include "support/MemoryStorage.h"
#include "support/ModelEnvironment.h"

namespace {

constexpr double kMetre = 1.0 / 0.3048;  // internal feet
constexpr double kRel = 1e-12;

// The three-span bridge with one bottom row of four bundles from 2 m to 22 m into the middle
// span and one stirrup group over the whole last span, both of one mild steel of the model.
class ModelReinforcementTest : public ModelTest {
 protected:
  void SetUp() override { build(); }
  void build() {
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    bridge_ = bridge_test::buildThreeSpanBridge(*model_);
    BridgeModelInput& input = *model_->getModelInput();
    auto steel = std::make_unique<SteelMaterial>();
    steel->setName("Mild steel");
    steel->compute();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; the row and the
    // group below are handled the same way.
    steel_ = steel.get();
    input.insertMaterial(std::move(steel), -1);

    auto row = std::make_unique<ReinfFlexRow>();
    row->setName("Bottom");
    row->setSpan(bridge_.spans[1]);
    row->setMaterial(steel_);
    row->setLayoutType(0, "N");
    row->setLayoutType(1, "N");
    row->setNumBundles(4);
    row->setStartDistance(2.0 * kMetre);
    row->setLength(1, 20.0 * kMetre);
    row->compute();
    row_ = row.get();
    input.insertReinforcementFlexure(std::move(row), -1);

    auto group = std::make_unique<ReinfShearStirrup>();
    group->setName("Stirrups");
    group->setSpan(bridge_.spans[2]);
    for (int i = 0; i < group->getNumSegments(); ++i) group->setMaterial(i, steel_);
    group->setStartDistance(0.0);
    group->setLength(1, 30.0 * kMetre);
    group->setNumVertLegs(1, 4);
    group->setSpacing(1, 0.2 * kMetre);
    group->compute();
    group_ = group.get();
    input.insertReinforcementShear(std::move(group), -1);
  }
  // Replaces the bridge by the one read from the document. bridge_, steel_, row_ and group_ are
  // not refreshed here, so after this call objects have to be looked up through model_.
  void reload(const std::string& document) {
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    persist_test::loadObject(document, *model_, "BridgeModel");
  }
  // The result point of the span nearest the distance.
  BridgePoint* pointNear(Span* span, double distance) {
    BridgePoint* best = nullptr;
    // The strict comparison keeps the first of two equally near points. On a span without points
    // the loop does not run and the result is null.
    for (BridgePoint* p : model_->getBridgePoints(span, 1))
      if (!best || std::abs(p->getDistance() - distance) < std::abs(best->getDistance() - distance)) best = p;
    return best;
  }

  BridgeModel* model_ = nullptr;
  bridge_test::ThreeSpanBridge bridge_{};
  SteelMaterial* steel_ = nullptr;
  ReinfFlexRow* row_ = nullptr;
  ReinfShearStirrup* group_ = nullptr;
};

TEST_F(ModelReinforcementTest, OpenModelInstallsItsSpanOrderUntilItGoes) {
  ASSERT_NE(model_->getSpanOrder(), nullptr);
  EXPECT_EQ(documentContext().find<SpanOrder>(), model_->getSpanOrder());
  EXPECT_EQ(documentContext().find<SpanOrder>()->getFirstSpan(), bridge_.spans[0]);
  // After a reset the model is fetched again, and the context must yield the order of that model.
  environment().manager().reset();
  model_ = environment().manager().getBridgeModel();
  EXPECT_EQ(documentContext().find<SpanOrder>(), model_->getSpanOrder());
}

TEST_F(ModelReinforcementTest, SavesLoadsAndSavesTheSame) {
  environment().setFileVersion("1.8.3");
  const std::string first = persist_test::saveObject(*model_, "BridgeModel");
  const auto cables = first.find("PrestressCables");
  const auto flexure = first.find("ReinforcementFlexure");
  const auto shear = first.find("ReinforcementShear");
  ASSERT_NE(flexure, std::string::npos);
  ASSERT_NE(shear, std::string::npos);
  // A missing PrestressCables gives npos, the largest value, and fails here; the two assertions
  // above keep a missing later key from passing as "greater".
  EXPECT_LT(cables, flexure);
  EXPECT_LT(flexure, shear);

  reload(first);
  BridgeModelInput& input = *model_->getModelInput();
  ASSERT_EQ(input.getNumReinforcementFlexure(), 1);
  ASSERT_EQ(input.getNumReinforcementShear(), 1);
  const auto* row = dynamic_cast<ReinfFlexRow*>(input.getReinforcementFlexure(0));
  const auto* group = dynamic_cast<ReinfShearStirrup*>(input.getReinforcementShear(0));
  ASSERT_NE(row, nullptr);
  ASSERT_NE(group, nullptr);
  // Comparing pointers shows that the saved span references were resolved to spans of the loaded
  // model.
  EXPECT_EQ(row->getSpan(), input.getSpan(1));
  EXPECT_EQ(group->getSpan(), input.getSpan(2));
  EXPECT_EQ(row->getNumBundles(), 4);
  const std::string second = persist_test::saveObject(*model_, "BridgeModel");
  EXPECT_EQ(second, first);
  reload(second);
  // Loading the second document and saving a third time shows that the round trip is stable, not
  // merely equal once.
  EXPECT_EQ(persist_test::saveObject(*model_, "BridgeModel"), second);
}

TEST_F(ModelReinforcementTest, UnknownReinforcementClassesAreRefusedNamingTheirKey) {
  environment().setFileVersion("1.8.3");
  const std::string good = persist_test::saveObject(*model_, "BridgeModel");
  struct Row {
    const char* className;
    const char* key;
  };
  for (const Row& row :
       {Row{"ReinfFlexRow", "ReinforcementFlexure"}, Row{"ReinfShearStirrup", "ReinforcementShear"}}) {
    SCOPED_TRACE(row.key);
    std::string document = good;
    // The search includes the quotes, so it finds the class name as a whole value; at + 1 then
    // skips the opening quote, and 'ReinfFlexRow' becomes 'Gadget' with both quotes kept.
    const auto at = document.find("'" + std::string(row.className) + "'");
    ASSERT_NE(at, std::string::npos);
    document.replace(at + 1, std::string(row.className).size(), "Gadget");
    try {
      reload(document);
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& e) {
      EXPECT_NE(std::string(e.what()).find(row.key), std::string::npos) << e.what();
    }
  }
}

TEST_F(ModelReinforcementTest, ReinforcementKeepsItsSpansAndMaterialInUse) {
  const BridgeModelInput& input = *model_->getModelInput();
  EXPECT_FALSE(input.isSpanUsed(bridge_.spans[0]));
  EXPECT_TRUE(input.isSpanUsed(bridge_.spans[1]));
  EXPECT_TRUE(input.isSpanUsed(bridge_.spans[2]));
  EXPECT_TRUE(input.isMaterialUsed(steel_));
  // The returned pointers keep the group and the row alive to the end of the test, so the uses end
  // through removal from the input and not through destruction.
  std::unique_ptr<ReinfShear> group = model_->getModelInput()->removeReinforcementShear(0);
  EXPECT_FALSE(input.isSpanUsed(bridge_.spans[2]));
  std::unique_ptr<ReinfFlex> row = model_->getModelInput()->removeReinforcementFlexure(0);
  EXPECT_FALSE(input.isSpanUsed(bridge_.spans[1]));
  // The group and the row both referred to the steel, so it is free only after the second removal.
  EXPECT_FALSE(input.isMaterialUsed(steel_));
}

TEST_F(ModelReinforcementTest, ReinforcementRequestsAtResultPoints) {
  // Without this step the spans have no result points and pointNear() would return null.
  model_->computeBridgePoints();
  const double bundleArea = row_->getBundle()->getBundleArea();
  ASSERT_GT(bundleArea, 0.0);

  TransportReinfFlex flex;
  flex.setProvider(ProviderKind::bridgeModel);
  flex.setRowLocation("B");
  flex.setPoint(pointNear(bridge_.spans[1], 12.0 * kMetre));
  ASSERT_NE(flex.getPoint(), nullptr);
  EXPECT_TRUE(model_->provideData(flex));
  // Four bundles lie at 12 m, inside the row's reach of 2 m to 22 m, so the total is four times
  // one bundle's area.
  EXPECT_NEAR(flex.getTotalArea(), 4.0 * bundleArea, kRel * bundleArea);

  struct Miss {
    const char* what;
    BridgePoint* point;
  };
  const Miss misses[] = {
      {"span without the row", pointNear(bridge_.spans[0], 12.0 * kMetre)},
      {"past the row's end", pointNear(bridge_.spans[1], 36.0 * kMetre)},
      {"no point", nullptr},
  };
  for (const Miss& miss : misses) {
    SCOPED_TRACE(miss.what);
    // A new request per case, so that no area or point of an earlier one is carried over.
    TransportReinfFlex request;
    request.setProvider(ProviderKind::bridgeModel);
    request.setRowLocation("B");
    request.setPoint(miss.point);
    EXPECT_FALSE(model_->provideData(request));
  }

  // Through a router the model's answers serve its own provider kind only.
  ResultRouter router;
  model_->answerRequests(router);
  TransportReinfFlex routed;
  routed.setProvider(ProviderKind::bridgeModel);
  routed.setRowLocation("B");
  routed.setPoint(pointNear(bridge_.spans[1], 12.0 * kMetre));
  EXPECT_TRUE(router.ask(routed));
  EXPECT_NEAR(routed.getTotalArea(), 4.0 * bundleArea, kRel * bundleArea);
  // Same row location and same point as the request just answered; the provider kind alone
  // differs, so it alone explains the refusal and the area left at 0.
  TransportReinfFlex elsewhere;
  elsewhere.setProvider(ProviderKind::structuralModel);
  elsewhere.setRowLocation("B");
  elsewhere.setPoint(routed.getPoint());
  EXPECT_FALSE(router.ask(elsewhere));
  EXPECT_EQ(elsewhere.getTotalArea(), 0.0);

  TransportReinfShear shear;
  shear.setProvider(ProviderKind::bridgeModel);
  // The stirrups cover 0 m to 30 m of the last span, so 16 m is inside; the same distance in the
  // first span has no group.
  shear.setPoint(pointNear(bridge_.spans[2], 16.0 * kMetre));
  EXPECT_TRUE(model_->provideData(shear));
  TransportReinfShear off;
  off.setProvider(ProviderKind::bridgeModel);
  off.setPoint(pointNear(bridge_.spans[0], 16.0 * kMetre));
  EXPECT_FALSE(model_->provideData(off));
  TransportReinfShear none;
  none.setProvider(ProviderKind::bridgeModel);
  EXPECT_FALSE(model_->provideData(none));
}

TEST_F(ModelReinforcementTest, LineRequestsReachEveryDrawableObject) {
  const std::vector<BridgeObject*> drawable = {
      bridge_.spans[0], bridge_.bents[0], bridge_.columns[0], bridge_.abutments[0], row_, group_};
  for (BridgeObject* object : drawable) {
    SCOPED_TRACE(object->getClassName());
    TransportLine line;
    line.setProvider(ProviderKind::bridgeModel);
    line.setBridgeObject(object);
    EXPECT_TRUE(model_->provideData(line));
  }
  // A material is a bridge object too, but the model has no line to give for it and must say so.
  TransportLine material;
  material.setProvider(ProviderKind::bridgeModel);
  material.setBridgeObject(steel_);
  EXPECT_FALSE(model_->provideData(material));
}

TEST_F(ModelReinforcementTest, UnitChangeRecomputesTheReinforcement) {
  // Both are marked as not computed first, so the flags checked below can only come from
  // recomputeReinforcement().
  row_->invalidate();
  group_->invalidate();
  model_->recomputeReinforcement();
  EXPECT_TRUE(row_->isComputed());
  EXPECT_TRUE(group_->isComputed());
}

}  // namespace
