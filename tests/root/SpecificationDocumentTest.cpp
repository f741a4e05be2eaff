#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/AppManager.h"
#include "core/ProgramVersion.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"
#include "units/UnitsCfg.h"

namespace {

using test_support::readText;

// The specification inside a whole document: stored by type and units only, libraries rebuilt.
TEST(SpecificationDocumentTest, DocumentKeepsTypeAndUnitsAndRebuildsTheLibraries) {
  ProgramGuard program;
  fillProgramContext(program.context());
  auto manager = std::make_unique<AppManager>();
  manager->reset();
  Specification& spec = *manager->getSpecification();
  // As the program changes it: the parts let go of the old code's vehicles, then take the new.
  spec.markChangePending(true);
  manager->applySpecificationChange();
  spec.applyChange(Specification::kLFD, Specification::kSI);
  manager->applySpecificationChange();
  spec.resetChange();
  const std::string path = test_support::tempPath("spec.orv");
  saveDocument(*manager, path);
  const std::string text = readText(path);
  EXPECT_NE(text.find("\"LFD\""), std::string::npos);
  // The libraries are not stored; only the vehicles of the load manager name their trucks.
  const std::size_t specStart = text.find("<Specification ");
  const std::size_t specEnd = text.find("</Specification>", specStart);
  ASSERT_NE(specEnd, std::string::npos);
  EXPECT_EQ(text.substr(specStart, specEnd - specStart).find("HS 20-44"), std::string::npos);

  manager.reset();
  auto reader = std::make_unique<AppManager>();
  ASSERT_EQ(reader->getSpecification()->getSpecType(), Specification::kLRFD);
  loadDocument(*reader, path);
  reader->afterLoad();
  const Specification& loaded = *reader->getSpecification();
  EXPECT_EQ(loaded.getSpecType(), Specification::kLFD);
  EXPECT_EQ(loaded.getSpecUnit(), Specification::kSI);
  EXPECT_EQ(loaded.getSpecTrucks().size(), 13u);
  EXPECT_NE(loaded.findLane("HS 20-44 Lane"), nullptr);
  EXPECT_EQ(loaded.getChangeMarker(), 'X');
  reader.reset();
  resetUserUnitsCfg();
  std::remove(path.c_str());
}

// The whole document: after reading, an LRFD document no longer has the old long-deck trucks,
// an LFD document keeps them.
TEST(SpecificationDocumentTest, OldLongDeckTrucksLeaveOnlyTheLRFDLibrary) {
  ProgramGuard program;
  fillProgramContext(program.context());
  auto manager = std::make_unique<AppManager>();
  struct Case {
    const char* file;
    int type;
    bool keepsLongDeck;
  };
  const Case cases[] = {{"upgrade-0.7.7-lrfd.orv", Specification::kLRFD, false},
                        {"upgrade-0.7.7-lfd.orv", Specification::kLFD, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    manager->reset();
    loadDocument(*manager, std::string(ORVALE_TEST_DATA_DIR) + "/" + c.file);
    const Specification& loaded = *manager->getSpecification();
    EXPECT_EQ(loaded.getSpecType(), c.type);
    EXPECT_EQ(loaded.findTruck("DV P9 Long Deck") != nullptr, c.keepsLongDeck);
    EXPECT_EQ(loaded.findTruck("DV P5 Long Deck") != nullptr, c.keepsLongDeck);
    EXPECT_EQ(loaded.findTruck("DV P15 Long Deck") != nullptr, c.type == Specification::kLRFD);
  }
  manager->getProgramVersion()->setFileVersion("");
  manager.reset();
  resetUserUnitsCfg();
}

}  // namespace
