/*
 * Saves a manager whose specification was switched to LFD in SI, reads the file into a second
 * manager and checks that the code, the units and the matching libraries come back. In between,
 * the raw text is searched to show that the specification element holds no truck names. The change
 * runs through mark, apply, the manager's own update and reset before saving.
 */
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
  spec.markChangePending(true);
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
  // Covers both searches: a missing start tag leaves specStart at npos, and a search from there
  // also ends at npos.
  ASSERT_NE(specEnd, std::string::npos);
  EXPECT_EQ(text.substr(specStart, specEnd - specStart).find("HS 20-44"), std::string::npos);

  manager.reset();
  auto reader = std::make_unique<AppManager>();
  // A fresh manager starts as LRFD, so the LFD found after loading must come from the file.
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

}  // namespace
