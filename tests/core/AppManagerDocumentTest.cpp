/*
 * Sends the application root through a temporary document file and checks the order of its keys,
 * what a load replaces, the upgrade after it and a refused load. The tests start from a freshly
 * reset manager, save it with saveManager and, except for the key order test, read the text back
 * into that same manager with loadManager. One FakeAppParts counts the parts across both steps, so
 * a serial such as BridgeModel#2 tells an object made by the load from one that survived it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/AppManagerDocument.h"
#include "core/AppManagerFakes.h"
#include "core/AppSettings.h"
#include "core/PersistenceException.h"
#include "core/ProgramVersion.h"

namespace {

using Calls = std::vector<std::string>;

class AppManagerDocumentTest : public ::testing::Test {
 protected:
  // Must stay declared above manager: members are destroyed in reverse order, and the manager
  // hands its parts back here for destruction.
  FakeAppParts parts;
  std::unique_ptr<AppManager> manager = std::make_unique<AppManager>(&parts);
  const test_support::TempFile file{"root-document.orv"};
  // Initialised from file, so it has to stay declared below it.
  const std::string& path = file.path();

  // Construction alone leaves the bridge model and load manager null; the tests need both.
  void SetUp() override { manager->reset(); }
};

TEST_F(AppManagerDocumentTest, SavesTheVersionBeforeTheNameAndThePartsInOrder) {
  manager->setName("br12.orv");
  saveManager(*manager, path);
  const std::string document = readText(path);

  std::size_t previous = 0;
  for (const char* key : {"OrvaleVersion", "OrvaleVrsDate", "Name", "UserUnitSystem", "AppSettings",
                          "Specification", "BridgeModel", "LoadManager"}) {
    const std::size_t at = keyPosition(document, key);
    // Stops at a missing key, because npos is larger than any position and would pass the order
    // check below.
    ASSERT_NE(at, std::string::npos) << key << "\n" << document;
    EXPECT_GT(at, previous) << key;
    previous = at;
  }
  EXPECT_NE(document.find("1.8.3"), std::string::npos);
  EXPECT_NE(document.find("07-01-2019"), std::string::npos);
  // The unit system is the number 1 in memory but is written as a quoted word.
  EXPECT_NE(document.find("\"US\""), std::string::npos) << document;
  EXPECT_NE(document.find("br12.orv"), std::string::npos);
  // Settings at their defaults write no keys of their own.
  EXPECT_EQ(keyPosition(document, "CableDiscretizationStep"), std::string::npos);
  EXPECT_EQ(keyPosition(document, "PSDevenSteps"), std::string::npos);
}

TEST_F(AppManagerDocumentTest, LoadingResetsBeforeTheEmbeddedObjectsAndKeepsTheirData) {
  FakeAppParts::part(manager->getBridgeModel()).mark = "bridge";
  FakeAppParts::part(manager->getLoadManager()).mark = "loads";
  FakeAppParts::part(manager->getSpecification()).mark = "LRFD";
  manager->setUserUnitSystem(0);
  saveManager(*manager, path);

  // Saved as 0 and now 1, so a 0 after the load can only come from the file.
  manager->setUserUnitSystem(1);
  // The same specification object is read again, so its old mark would hide a load that skipped
  // it.
  FakeAppParts::part(manager->getSpecification()).mark = "";
  parts.clearCalls();
  loadManager(*manager, path);

  EXPECT_EQ(manager->getUserUnitSystem(), 0);
  EXPECT_EQ(parts.lastPreset, 0);
  // New user units of the loaded system, then a fresh document, then the objects are read.
  EXPECT_EQ(Calls(parts.calls.begin(), parts.calls.begin() + 3),
            (Calls{"create UnitsCfg#2", "destroy UnitsCfg#1", "destroy BridgeModel#1"}));
  EXPECT_EQ(FakeAppParts::id(manager->getBridgeModel()), "BridgeModel#2");
  EXPECT_EQ(FakeAppParts::part(manager->getBridgeModel()).mark, "bridge");
  EXPECT_EQ(FakeAppParts::part(manager->getLoadManager()).mark, "loads");
  // The specification survives the reset and is read in place.
  EXPECT_EQ(FakeAppParts::id(manager->getSpecification()), "Specification#1");
  EXPECT_EQ(FakeAppParts::part(manager->getSpecification()).mark, "LRFD");
  EXPECT_EQ(manager->getProgramVersion()->getFileVersion(), "1.8.3");
}

TEST_F(AppManagerDocumentTest, AfterLoadUpgradesDocumentsOfEveryVersion) {
  saveManager(*manager, path);
  const std::string saved = readText(path);
  const std::size_t start = saved.find("<OrvaleVersion");
  // Removing the version works by cutting up to this line end, which relies on the element
  // standing on one line.
  const std::size_t end = saved.find('\n', start);
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);

  const struct {
    std::string document;
    const char* fileVersion;
  } cases[] = {
      {saved, "1.8.3"},
      // A document older than versioning reads as "0.0.0", so every upgrade step applies.
      {saved.substr(0, start) + saved.substr(end + 1), "0.0.0"},
  };
  for (const auto& c : cases) {
    writeText(path, c.document);
    loadManager(*manager, path);
    EXPECT_EQ(manager->getProgramVersion()->getFileVersion(), c.fileVersion);
    EXPECT_TRUE(manager->getProgramVersion()->isFileVersionOlderThan("0.7.8") == (c.fileVersion[0] == '0'));

    parts.clearCalls();
    manager->afterLoad();
    ASSERT_GE(parts.calls.size(), 2u);
    // Each load makes a new load manager, so its id is asked for; the specification remains #1.
    EXPECT_EQ(parts.calls[0], "upgradeAfterLoad " + FakeAppParts::id(manager->getLoadManager()));
    EXPECT_EQ(parts.calls[1], "upgradeAfterLoad Specification#1");
    EXPECT_EQ(manager->getProgramVersion()->getFileVersion(), "");
  }
}

TEST_F(AppManagerDocumentTest, AnUnknownUnitSystemNameFailsTheLoad) {
  saveManager(*manager, path);
  std::string document = readText(path);
  const std::size_t at = document.find("\"US\"");
  ASSERT_NE(at, std::string::npos);
  // Four characters: the two letters and both quotes.
  document.replace(at, 4, "\"Metric\"");
  writeText(path, document);

  try {
    loadManager(*manager, path);
    FAIL() << "loaded an unknown unit system";
  } catch (const PersistenceException& error) {
    const std::string message = error.what();
    // The first 69 characters end at the word "line", which keeps the line number that follows out
    // of the comparison.
    EXPECT_EQ(message.substr(0, 69), "Enum mapping failure for AppManager.UserUnitSystem (\"Metric\") at line");
    EXPECT_EQ(message.substr(message.find(';')), "; the words known are \"SI\", \"US\"");
  }
  EXPECT_EQ(manager->getUserUnitSystem(), 1);
}

}  // namespace
