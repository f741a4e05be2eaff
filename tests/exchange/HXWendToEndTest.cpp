// A whole card file, written from the card layouts, imported the way the import command does and
// analysed the way the program analyses a document.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "exchange/HXWTestSupport.h"
#include "loads/AddedDeadLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/UserLoadSet.h"
#include "model/PrestressCable.h"
#include "root/DocumentFile.h"
#include "sections/PrestressMaterial.h"
#include "spec/LiveLoadVehicle.h"
#include "support/TempFiles.h"

namespace {

using Lines = std::vector<std::string>;

// The folder comes from a macro set by the build; the card rules tests read the same file and
// punch single fields of it.
const std::string kCards = std::string(ORVALE_TEST_DATA_DIR) + "/bridge-cards.hxw";

// The stage the analysis of a document reaches, with the messages it reported.
std::string analysedStage(AppManager& manager) {
  // The stage is read after the run and handed back as text, so that a failed comparison shows
  // names of stages rather than numbers.
  manager.runAnalysis();
  return std::string(analysisStageText(manager.getStage()));
}

// Three managers work in turn: one imports the cards and saves, one reloads, saves again and
// analyses, and one analyses the example. Each is destroyed at the end of its block, so the second
// can know the import only through the saved file.
TEST(HXWendToEndTest, CardFileImportsSavesReloadsAndAnalysesLikeTheExample) {
  test_support::TempFile first("bridge-cards.orv");
  test_support::TempFile second("bridge-cards-again.orv");
  MessagePump pump;
  ProgramGuard program(pump);
  fillProgramContext(program.context());
  {
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    const Lines messages = importHXWFile(*manager, kCards);
    // The whole list is compared, so one more message, such as a skipped card, fails the test.
    EXPECT_EQ(
        messages,
        (Lines{"Line 4, card 100: the column length 25.0 ft of Bent 1 is not applied; its column keeps the "
               "default elevations; please check them.",
               "Line 5, card 100: the column length 25.0 ft of Bent 2 is not applied; its column keeps the "
               "default elevations; please check them."}));
    const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
    EXPECT_EQ(input.getNumSpans(), 3);
    EXPECT_EQ(input.getNumBents(), 2);
    EXPECT_EQ(input.getNumBridgeSupports(), 2);
    ASSERT_EQ(input.getNumPrestressCables(), 1);
    const PrestressCable& cable = *input.getPrestressCable(0);
    EXPECT_EQ(cable.getName(), "Trial 1 Frame 1");
    EXPECT_EQ(cable.getNumCablePaths(), 3);
    ASSERT_NE(cable.getMaterial(), nullptr);
    EXPECT_EQ(cable.getMaterial()->getName(), "Prestress 1");
    std::string problem;
    EXPECT_TRUE(manager->getBridgeModel()->areCablePathsValid(&problem)) << problem;
    LoadManager& loads = *manager->getLoadManager();
    EXPECT_EQ(loads.getDeadLoadSet()->getNumPlacedBasicLoads(), 3);
    EXPECT_EQ(loads.getAddedDeadLoad()->getNumPlacedBasicLoads(), 3);
    ASSERT_EQ(loads.getUserLoadSets().size(), 1u);
    EXPECT_EQ(loads.getUserLoadSets()[0]->getName(), "Trial 2");
    EXPECT_EQ(loads.getUserTrucks().size(), 5u);
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads.getVehicles(vehicles, active);
    // The two vehicles of the cards follow the specification's own, so they are looked up from the
    // end of the list.
    ASSERT_EQ(static_cast<int>(vehicles.size()), loads.getNumSpecVehicles() + 2);
    EXPECT_EQ(vehicles[vehicles.size() - 2]->getName(), "LFD Design Vehicle");
    EXPECT_EQ(vehicles.back()->getName(), "USER Designed Permit Vehicle");
    saveDocument(*manager, first.path());
  }
  std::string importedStage;
  {
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    loadDocument(*manager, first.path());
    manager->afterLoad();
    // This save comes before the analysis: the two texts then differ only by what saving and
    // loading lose or change.
    saveDocument(*manager, second.path());
    EXPECT_EQ(test_support::readText(first.path()), test_support::readText(second.path()));
    importedStage = analysedStage(*manager);
  }
  std::string exampleStage;
  {
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    loadDocument(*manager, std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv");
    manager->afterLoad();
    exampleStage = analysedStage(*manager);
  }
  EXPECT_EQ(importedStage, exampleStage);
  // Equal stages would also pass if both documents stopped early, so the stage itself is fixed
  // here.
  EXPECT_TRUE(exampleStage == "spec_check") << exampleStage;
  // The user's units are held outside the managers and would carry over into later tests of the
  // same process.
  resetUserUnitsCfg();
}

}  // namespace
