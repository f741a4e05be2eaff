#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Persistence.h"
#include "core/PersistenceVersionTable.h"
#include "core/XMLFilePersistence.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "model/BridgeBuilder.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"

namespace {

// Writes the whole document the way the program does: the three product strings, then the
// application root.
void writeDocument(AppManager& manager, const std::string& path) {
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence("Orvale", &storage, &versions);
  persistence.openForSave(path);
  std::string product = "Orvale";
  std::string version = manager.getProgramVersion()->getVersion();
  std::string special;
  persistence.transferString("ProductName", product);
  persistence.transferString("ProductVersion", version);
  persistence.transferString("SpecialBuild", special);
  persistence.transferObject("AppManager", manager);
  persistence.close();
}

void readDocument(AppManager& manager, const std::string& path) {
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence("Orvale", &storage, &versions);
  persistence.openForLoad(path);
  for (const char* key : {"ProductName", "ProductVersion", "SpecialBuild"}) {
    std::string ignored;
    persistence.transferString(key, ignored);
  }
  persistence.transferObject("AppManager", manager);
  persistence.close();
  manager.afterLoad();
}

// The bundled example is a real bridge written by the program: three spans on two bents and two
// abutments in US units. Set ORVALE_WRITE_EXAMPLE=1 to write it afresh.
TEST(ExampleDocumentTest, BundledExampleIsTheThreeSpanBridge) {
  ModelEnvironment environment(ModelEnvironment::kUS, SpecKind::LrfdUS);
  AppManager& manager = environment.manager();
  manager.reset();
  manager.setName("Example bridge");
  BridgeModel& model = *manager.getBridgeModel();
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model);
  // Its loads: self weight and a diaphragm in the middle span as the dead load, the wearing
  // surface and a barrier on every span as the added dead load, and the specification's vehicles
  // (active in a new document) as the live load.
  LoadManager& loads = *manager.getLoadManager();
  DeadLoadSet dead = *loads.getDeadLoadSet();
  dead.setIncludeSelfWeight(true);
  BasicLoad diaphragm;
  diaphragm.setLoadType(BasicLoad::POINT);
  diaphragm.setLoadVector(BasicLoad::FORCE);
  diaphragm.setLoadDirection(BasicLoad::Y);
  diaphragm.setLoadSystem(BasicLoad::GLOBAL);
  diaphragm.setMagnitude(BasicLoad::BEGIN, -unitConverter.parseValue("30.0 kip", ""));
  diaphragm.setDistance(BasicLoad::BEGIN, 0.5);
  diaphragm.setDistIsRatio(true);
  dead.insertPlacedBasicLoad({bridge.spans[1]}, diaphragm, -1);
  loads.setDeadLoadSet(dead);
  AddedDeadLoad added = *loads.getAddedDeadLoad();
  added.setIncludeWearing(true);
  BasicLoad barrier;
  barrier.setLoadType(BasicLoad::DISTRIBUTED);
  barrier.setLoadVector(BasicLoad::FORCE);
  barrier.setLoadDirection(BasicLoad::Y);
  barrier.setLoadSystem(BasicLoad::GLOBAL);
  const double barrierWeight = -unitConverter.parseValue("0.8 kip/ft", "");
  barrier.setMagnitude(BasicLoad::BEGIN, barrierWeight);
  barrier.setMagnitude(BasicLoad::END, barrierWeight);
  barrier.setDistance(BasicLoad::BEGIN, 0.0);
  barrier.setDistance(BasicLoad::END, 1.0);
  barrier.setDistIsRatio(true);
  added.insertPlacedBasicLoad({bridge.spans[0], bridge.spans[1], bridge.spans[2]}, barrier, -1);
  loads.setAddedDeadLoad(added);
  BridgeIdentity identity;
  identity.Name = "Example bridge";
  identity.Description = "Three spans on two bents and two abutments";
  model.getModelInput()->getGeneralID()->setIdentity(identity);

  const std::filesystem::path example = std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv";
  const std::filesystem::path written = std::filesystem::temp_directory_path() / "orvale-example-test.orv";
  writeDocument(manager, written.string());
  const std::string built = persist_test::saveObject(model, "BridgeModel");
  if (const char* write = std::getenv("ORVALE_WRITE_EXAMPLE"); write && std::string(write) == "1")
    std::filesystem::copy_file(written, example, std::filesystem::copy_options::overwrite_existing);
  // It reads back into the same bridge.
  readDocument(manager, example.string());
  BridgeModel& loaded = *manager.getBridgeModel();
  EXPECT_EQ(loaded.getName(), "Example bridge");
  EXPECT_EQ(loaded.getModelInput()->getNumSpans(), 3);
  EXPECT_EQ(loaded.getModelInput()->getNumBents(), 2);
  EXPECT_EQ(loaded.getModelInput()->getNumBridgeSupports(), 2);
  EXPECT_EQ(loaded.getModelInput()->getNumColumns(), 4);
  EXPECT_EQ(loaded.getConnectivity()->getFirstSubstructure(), loaded.getModelInput()->getBridgeSupport(0));
  // With its loads: dead, added dead and live.
  const LoadManager& loadedLoads = *manager.getLoadManager();
  EXPECT_EQ(loadedLoads.getDeadLoadSet()->getNumPlacedBasicLoads(), 1);
  EXPECT_TRUE(loadedLoads.getDeadLoadSet()->getIncludeSelfWeight());
  EXPECT_EQ(loadedLoads.getAddedDeadLoad()->getNumPlacedBasicLoads(), 1);
  EXPECT_EQ(loadedLoads.getAddedDeadLoad()->getBridgeObjects(0).size(), 3u);
  EXPECT_TRUE(loadedLoads.getAddedDeadLoad()->getIncludeWearing());
  for (int type : {0, 1, 2}) EXPECT_TRUE(loadedLoads.isLoadTypeActive(type, -1)) << type;
  // The example holds exactly this bridge: read and written again by today's program, its model
  // is the one just built (keys added since it was written take their defaults on both sides).
  EXPECT_EQ(persist_test::saveObject(loaded, "BridgeModel"), built);
  std::filesystem::remove(written);
}

}  // namespace
