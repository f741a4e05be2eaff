/*
 * Checks how the application manager's settings, units and analysis stages behave over the life of
 * a document. The fixture fills the program context, builds a manager on it and starts documents
 * in unit system 0 (metric) or 1 (feet and pounds). Tests then read the defaults, send a document
 * through a file and back, or run an empty model. The unit converter is state shared beyond the
 * manager, so the tests also follow which configuration it reads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DataTransport.h"
#include "core/MessagePump.h"
#include "core/ProgramVersion.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"
#include "units/UnitCatalogue.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"
#include "units/UnitsCfg.h"

namespace {

using test_support::keyPosition;
using test_support::readText;

constexpr double kFoot = 0.3048;                 // metres
constexpr double kPoundForce = 4.4482216152605;  // newtons

class RootDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fillProgramContext(program.context());
    manager = std::make_unique<AppManager>();
  }
  void TearDown() override {
    // The manager goes first, while the context it was built on still exists.
    manager.reset();
    // The converter keeps the last document's units after its manager is gone, so without this
    // they would carry over into the next test.
    resetUserUnitsCfg();
  }

  // What the document's File New does for a unit system.
  void newDocument(int system) {
    manager->setUnitsCfg(UnitsCfg(system));
    manager->setUserUnitSystem(system);
    // The reset comes last because the defaults depend on the unit system set just before.
    manager->reset();
  }

  ProgramGuard program;
  std::unique_ptr<AppManager> manager;
  const test_support::TempFile file{"root-parts-document.orv"};
  // Bound to the member above, so file has to stay declared before it.
  const std::string& path = file.path();
};

TEST_F(RootDocumentTest, SettingsDefaultsAreTheTableValuesInInternalUnits) {
  const double ksi = 1000.0 * 144.0;  // pounds per square foot
  // One megapascal in pounds per square foot, about 20885.4, so the 56 MPa limit of system 0
  // becomes about 1169584.
  const double megapascal = 1.0e6 * kFoot * kFoot / kPoundForce;
  const struct {
    int system;
    double cable, influence, truck, maxPjack, tolPjack, maxFpc, tolFci;
  } cases[] = {
      {0, 0.15 / kFoot, 0.6 / kFoot, 1.5 / kFoot, 180000.0e3 / kPoundForce, 45.0e3 / kPoundForce,
       56.0 * megapascal, 1.75 * megapascal},
      {1, 0.5, 2.0, 5.0, 40000.0e3, 10.0e3, 8.0 * ksi, 0.25 * ksi},
  };
  for (const auto& c : cases) {
    newDocument(c.system);
    const AppSettings& settings = *manager->getAppSettings();
    // Tolerances are relative: 0.15 m is stored as about 0.492126 ft, which a conversion may miss
    // in the last digits.
    EXPECT_NEAR(settings.getCableDiscretizationStep(), c.cable, 1e-12 * c.cable) << c.system;
    EXPECT_NEAR(settings.getInfluenceStep(), c.influence, 1e-12 * c.influence) << c.system;
    EXPECT_NEAR(settings.getTruckStep(), c.truck, 1e-12 * c.truck) << c.system;
    EXPECT_NEAR(settings.getPSDPjack("max"), c.maxPjack, 1e-9 * c.maxPjack) << c.system;
    EXPECT_NEAR(settings.getPSDPjack("tol"), c.tolPjack, 1e-9 * c.tolPjack) << c.system;
    EXPECT_NEAR(settings.getPSDFpc("max"), c.maxFpc, 1e-9 * c.maxFpc) << c.system;
    EXPECT_EQ(settings.getPSDFci("max"), settings.getPSDFpc("max")) << c.system;
    EXPECT_NEAR(settings.getPSDFci("tol"), c.tolFci, 1e-9 * c.tolFci) << c.system;
    EXPECT_EQ(settings.getPSDIterations("even"), 4);
    EXPECT_EQ(settings.getPSDIterations("fail"), 8);
  }
}

TEST_F(RootDocumentTest, ADocumentReloadsWithItsUnitPresetAndOnlyTheChangedSetting) {
  const struct {
    int system;
    int other;
    const char* cableDefault;
  } cases[] = {{0, 1, "0.15 m"}, {1, 0, "0.5 ft"}};
  for (const auto& c : cases) {
    newDocument(c.system);
    // 12.5 differs from the default of both systems and is exact in binary, so it can be compared
    // with equality after the load.
    manager->getAppSettings()->setInfluenceStep(12.5);
    saveDocument(*manager, path);
    const std::string document = readText(path);
    EXPECT_NE(keyPosition(document, "InfluenceStep"), std::string::npos) << c.system;
    // A setting still at its default is left out of the document.
    for (const char* key : {"CableDiscretizationStep", "TruckStep", "PSDevenSteps", "PSDfailIters",
                            "PSDmaxPjack", "PSDtolPjack", "PSDmaxFpc", "PSDtolFpc", "PSDmaxFci", "PSDtolFci"})
      EXPECT_EQ(keyPosition(document, key), std::string::npos) << c.system << " " << key;

    // The other unit system, with one quantity changed by hand, must all be replaced.
    newDocument(c.other);
    // This mixes the two presets, so the comparison after the load fails if even one quantity
    // survives. The pointer is not used again once the document is loaded.
    UnitsCfg* before = manager->getUnitsCfg();
    before->setUnit(UnitQuantity::force, UnitsCfg(c.system).getUnit(UnitQuantity::force));
    manager->getAppSettings()->setInfluenceStep(1.0);

    loadDocument(*manager, path);

    EXPECT_EQ(manager->getUserUnitSystem(), c.system);
    ASSERT_NE(manager->getUnitsCfg(), nullptr);
    EXPECT_TRUE(*manager->getUnitsCfg() == UnitsCfg(c.system)) << c.system;
    // The value converter reads the units the manager now owns.
    EXPECT_EQ(getUserUnitsCfg(), manager->getUnitsCfg());
    EXPECT_EQ(manager->getAppSettings()->getInfluenceStep(), 12.5);
    // The document holds no cable step, so the value must come from the defaults of the loaded
    // system: 0.15 m for system 0, not the 0.5 ft in force before.
    EXPECT_EQ(manager->getAppSettings()->getCableDiscretizationStep(),
              unitConverter.parseValue(c.cableDefault));
    EXPECT_EQ(manager->getProgramVersion()->getFileVersion(), "");
    EXPECT_EQ(manager->getStage(), AnalysisStage::pending);
  }
}

TEST_F(RootDocumentTest, TheConverterAlwaysFollowsTheUserUnits) {
  EXPECT_EQ(getUserUnitsCfg(), manager->getUnitsCfg());
  newDocument(0);
  EXPECT_EQ(getUserUnitsCfg(), manager->getUnitsCfg());
  EXPECT_EQ(unitConverter.getUserUnitSymbol(unit_key::kMajorLength), "m");
  // This destroys the manager itself, unlike manager->reset(), which starts a new document in it.
  manager.reset();
  // The converter falls back on its own configuration rather than one that is gone.
  EXPECT_NE(getUserUnitsCfg(), nullptr);
  EXPECT_EQ(unitConverter.getUserUnitSymbol(unit_key::kMajorLength), "m");
}

TEST_F(RootDocumentTest, AnEmptyModelRunsThroughAndLeavesNothingBehind) {
  MessagePump pump;
  // Declared after the pump, so the guard is released before the pump it refers to.
  ProgramGuard pumpScope(pump);
  newDocument(1);
  // A new document has active loads (dead loads, the default vehicles), so the analysis passes
  // every stage; the empty model gives nothing to compute.
  manager->runAnalysis();
  EXPECT_EQ(manager->getStage(), AnalysisStage::specCheck);
  EXPECT_NE(manager->getSplineModel(), nullptr);
  EXPECT_NE(manager->getSpecCheckDriver(), nullptr);

  DataTransport record;
  for (int kind = 0; kind <= 7; ++kind) {
    record.setProvider(static_cast<ProviderKind>(kind));
    EXPECT_FALSE(manager->context().results().ask(record)) << kind;
  }

  // Under AddressSanitizer these show that every owned object is freed.
  manager->reset();
  // A second run after a reset must rebuild what the first one created, and clear must then drop
  // it.
  manager->runAnalysis();
  manager->clear();
  EXPECT_EQ(manager->getSplineModel(), nullptr);
  manager->reset();
  // The manager is destroyed while the pump is still alive; TearDown then finds an empty pointer,
  // which is harmless.
  manager.reset();
}

}  // namespace
