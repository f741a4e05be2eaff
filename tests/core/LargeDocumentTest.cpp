#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "core/PersistenceException.h"
#include "core/XMLFilePersistence.h"

namespace fs = std::filesystem;

namespace large_document_test {

using namespace persist_test;

// Keys of the length the program uses, nested as a model nests its lists: the paths of the
// items together outgrow the text of the document.
class Alignment : public PersistentObject {
 public:
  void persist(Persistence& p) override { p.transferIntList("StationOffsets", offsets); }
  std::string getClassName() const override { return "Alignment"; }
  std::vector<int> offsets;
};

class Model : public PersistentObject {
 public:
  void persist(Persistence& p) override { p.transferObject("HorizontalAlignment", alignment); }
  std::string getClassName() const override { return "Model"; }
  Alignment alignment;
};

class Manager : public PersistentObject {
 public:
  void persist(Persistence& p) override { p.transferObject("BridgeModel", model); }
  std::string getClassName() const override { return "Manager"; }
  Model model;
};

TEST(LargeDocumentTest, ADocumentOfTwoMillionItemsSavesAndLoadsBack) {
  constexpr int kItems = 2'000'000;
  // ".AppManager.BridgeModel.HorizontalAlignment.StationOffsets._0000001." for every element:
  // well past the fixed floor of the guard, which once refused such a document.
  const std::string elementPath = ".AppManager.BridgeModel.HorizontalAlignment.StationOffsets._0000001.";
  ASSERT_GT(elementPath.size() * kItems, PersistentData::kMaxTotalPathLength);

  const fs::path dir = fs::temp_directory_path() / ("orvale-large-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "large.orv").string();
  Manager saved;
  saved.model.alignment.offsets.resize(kItems);
  for (int i = 0; i < kItems; ++i) saved.model.alignment.offsets[static_cast<std::size_t>(i)] = i % 10;
  {
    XMLFilePersistence storage;
    Persistence persistence("Orvale", &storage, nullptr);
    persistence.openForSave(file);
    persistence.transferObject("AppManager", saved);
    persistence.close();
  }
  Manager loaded;
  {
    XMLFilePersistence storage;
    Persistence persistence("Orvale", &storage, nullptr);
    persistence.openForLoad(file);
    persistence.transferObject("AppManager", loaded);
    persistence.close();
  }
  fs::remove_all(dir);
  EXPECT_EQ(loaded.model.alignment.offsets, saved.model.alignment.offsets);
}

// Long names nested a few levels deep around many tiny items: the paths would grow hundreds of
// times faster than the document.
std::string pathBomb(int leaves) {
  const std::string name(1300, 'n');
  std::string body;
  for (int i = 0; i < 3; ++i) body += "<" + name + " Type='O'>";
  for (int i = 0; i < leaves; ++i) body += "<x" + std::to_string(i) + "/>";
  for (int i = 0; i < 3; ++i) body += "</" + name + ">";
  return document(body);
}

TEST(LargeDocumentTest, PathsGrowingFasterThanTheDocumentAreRefused) {
  Part part;
  try {
    loadObject(pathBomb(20000), part);
    FAIL() << "loaded";
  } catch (const PersistenceException& e) {
    EXPECT_STREQ(e.what(), "document too large");
  }
  // The same shape with few items stays below the floor and loads.
  EXPECT_NO_THROW(loadObject(pathBomb(100), part));
}

TEST(LargeDocumentTest, TheGuardGrowsWithTheDocument) {
  EXPECT_EQ(PersistentData::maxTotalPathLength(0), PersistentData::kMaxTotalPathLength);
  EXPECT_EQ(PersistentData::maxTotalPathLength(1000),
            PersistentData::kMaxTotalPathLength + 1000 * PersistentData::kPathLengthPerSourceByte);
  // No overflow for sizes no file has.
  EXPECT_EQ(PersistentData::maxTotalPathLength(static_cast<std::size_t>(-1)), static_cast<std::size_t>(-1));
}

}  // namespace large_document_test
