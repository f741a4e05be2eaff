// The designer inside a whole analysis, checked against a design by hand: one simply supported
// span of 100 ft, a 6 ft wide and 4 ft deep rectangle, a straight 270 ksi tendon 0.5 ft below
// the centroid without friction or anchor set and a user's long-term loss of 30 ksi, under its
// own weight only, by load factor design.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PrestressFixture.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSdesigner.h"
#include "prestress/PrestressLossManager.h"

namespace prestress_test {
namespace ps_design_analysis_test {

constexpr double kKip = 1000.0;
constexpr double kWidth = 6.0;
constexpr double kDepth = 4.0;
constexpr double kLength = 100.0;
constexpr double kEccentricity = 0.5;
constexpr double kArea = kWidth * kDepth;                    // 24 ft^2
constexpr double kModulus = kWidth * kDepth * kDepth / 6.0;  // 16 ft^3
// Jacking stress 0.75 of 270 ksi; 30 ksi lost for good.
constexpr double kJackingStress = 0.75 * 270.0 * kKsi;
constexpr double kFinalStress = kJackingStress - 30.0 * kKsi;
// The US defaults of the design tolerances.
constexpr double kTolPjack = 10.0 * kKip;
constexpr double kTolStrength = 0.25 * kKsi;

class PSdesignAnalysisTest : public PrestressTest {
 protected:
  void SetUp() override {
    start(SpecKind::Lfd);
    auto& girder = dynamic_cast<RectangleShape&>(*shape_);
    girder.setWidth(kWidth);
    girder.setDepth(kDepth);
    girder.compute();
    addSpans({kLength});
    addSupports();
    CableInput in;
    in.endDepth = in.lowDepth = kDepth / 2.0 + kEccentricity;
    in.design = true;
    in.pjack = 1000.0 * kKip;
    PrestressCable* cable = addCable(in);
    cable->setApplyUserLoss(true);
    cable->setUserLosses(30.0 * kKsi);
    AppManager& manager = environment().manager();
    LoadManager& loads = *manager.getLoadManager();
    loads.setLoadTypeActive(LoadType::kAddedDeadLoad, false);
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads.getVehicles(vehicles, active);
    for (std::size_t i = 0; i < vehicles.size(); ++i) loads.setVehicleActive(static_cast<int>(i), false);
    ASSERT_FALSE(loads.isLoadTypeActive(LoadType::kLiveLoad, -1));
    ASSERT_FALSE(loads.isLoadTypeActive(LoadType::kUserLoad, -1));
    ASSERT_FALSE(loads.isLoadTypeActive(LoadType::kTemperature, -1));
    ASSERT_FALSE(loads.isLoadTypeActive(LoadType::kCreep, -1));
    manager.getAppSettings()->applyDesignDefaults();
    manager.setBatchMode();
  }
};

TEST_F(PSdesignAnalysisTest, TheDesignedForceAndStrengthsAreTheSmallestThatPassTheStressChecks) {
  AppManager& manager = environment().manager();
  const double fc = concrete_->getFprimeC();
  const double fci = concrete_->getFci();
  manager.runAnalysis();
  ASSERT_TRUE(manager.stageReached(AnalysisStage::specCheck)) << analysisStageText(manager.getStage());
  const PSdesigner* designer = manager.getPSdesigner();
  ASSERT_NE(designer, nullptr);
  ASSERT_TRUE(designer->isDesignSuccessful());
  ASSERT_EQ(designer->getDesignItems().size(), 1u);

  // Bottom stress at mid-span under dead load and the final prestress is zero when
  // P = M / (S/A + e), M = w L^2 / 8.
  const double w = concrete_->getUnitWeight() * kArea;
  const double M = w * kLength * kLength / 8.0;
  const double P = M / (kModulus / kArea + kEccentricity);
  const double pjack = P * kJackingStress / kFinalStress;
  if (std::fabs(concrete_->getUnitWeight() - 150.0) < 1e-9) {
    EXPECT_NEAR(pjack / kKip, 4528.0, 0.5);
  }
  ASSERT_EQ(designer->getDesignedPjack().size(), 1u);
  const double designed = designer->getDesignedPjack()[0];
  EXPECT_GE(designed, pjack * (1.0 - 1e-4));
  EXPECT_LE(designed, pjack + kTolPjack);
  // The designed force stays on the tendon for the rest of the analysis.
  const FramePrestressLoss& frame = *manager.getPrestressLossManager()->getFrameLosses().front();
  EXPECT_DOUBLE_EQ(frame.getTendons().front()->getPjack(), designed);

  // The largest compressions with the designed force: at the ends' bottom (prestress alone) or
  // at mid-span's top; final after the long-term loss over 0.40 f'c, initial with the whole
  // jacking force over 0.55 f'ci.
  auto largestCompression = [&](double force) {
    const double ends = force / kArea + force * kEccentricity / kModulus;
    const double middle = M / kModulus + force / kArea - force * kEccentricity / kModulus;
    return std::max(ends, middle);
  };
  const double needFc = largestCompression(designed * kFinalStress / kJackingStress) / 0.40;
  const double needFci = largestCompression(designed) / 0.55;
  if (std::fabs(concrete_->getUnitWeight() - 150.0) < 1e-9) {
    EXPECT_NEAR(needFc / kKsi, 5.58, 0.01);
    EXPECT_NEAR(needFci / kKsi, 4.17, 0.01);
  }
  ASSERT_EQ(designer->getDesignedFc().size(), 1u);
  ASSERT_EQ(designer->getDesignedFci().size(), 1u);
  EXPECT_GE(designer->getDesignedFc()[0], needFc * (1.0 - 1e-4));
  EXPECT_LE(designer->getDesignedFc()[0], needFc + kTolStrength);
  EXPECT_GE(designer->getDesignedFci()[0], needFci * (1.0 - 1e-4));
  EXPECT_LE(designer->getDesignedFci()[0], needFci + kTolStrength);
  // The input strengths are back.
  EXPECT_DOUBLE_EQ(frame.getFprimeC(), fc);
  EXPECT_DOUBLE_EQ(frame.getFci(), fci);

  // The deciding check of the last passing P-jack trial is the permanent tension at mid-span.
  const PSdesignInfo* last = nullptr;
  for (const PSdesignInfo* info : designer->getDesignHistory())
    if (info->getDesignType() == "pjack" && info->getPjack() == designed) last = info;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getStatus(), "pass");
  // Without other loads, both final tension checks see the same stress; the first is kept.
  EXPECT_EQ(last->getStressCheck().rfind("Final Tens", 0), 0u) << last->getStressCheck();
  ASSERT_NE(last->getLocation(), nullptr);
  EXPECT_NEAR(last->getLocation()->getDistance(), kLength / 2.0, 1e-9);
}

}  // namespace ps_design_analysis_test
}  // namespace prestress_test
