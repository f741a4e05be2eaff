#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Persistence.h"
#include "core/PersistenceVersionTable.h"
#include "core/XMLFilePersistence.h"
#include "model/BridgeBuilder.h"
#include "support/ModelEnvironment.h"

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
  bridge_test::buildThreeSpanBridge(model);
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
  // The example holds exactly this bridge: read and written again by today's program, its model
  // is the one just built (keys added since it was written take their defaults on both sides).
  EXPECT_EQ(persist_test::saveObject(loaded, "BridgeModel"), built);
  std::filesystem::remove(written);
}

}  // namespace
