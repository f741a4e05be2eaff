// The bundled example's torsion check as an engineer reads it. Its girder is a solid 26.25 x
// 6.56 ft rectangle in a bridge whose structure type is "Box Girder", loaded in its own plane:
// the analysis leaves round-off torsion only, so no row may fail or claim a torsion, and each
// row gives the rectangle's cracking moment.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TorsionTableRows.h"
#include "core/AppManager.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGenBase.h"
#include "report/ResultInfo.h"
#include "reportgen/ReportGeneratorTable.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/ReportFixtures.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

namespace {

constexpr int kShearAnalysis = 70;

ResultInfo* findLeaf(const ResultInfo& node, int id) {
  for (ResultInfo* child : node.getChildren()) {
    if (result_item::number(child->getId()) == id && !child->hasChildren()) return child;
    if (ResultInfo* found = findLeaf(*child, id)) return found;
  }
  return nullptr;
}

TEST(ExampleTorsionReport, NoRowFailsAndEachGivesTheSolidSectionsCrackingMoment) {
  ProgramGuard program;
  fillProgramContext(program.context());
  auto manager = std::make_unique<AppManager>();
  manager->setBatchMode();
  manager->reset();
  // Read and never written.
  loadDocument(*manager, (std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv").string());
  manager->runAnalysis();
  ResultInfo* leaf = findLeaf(*manager->getResultInfo(), kShearAnalysis);
  ASSERT_NE(leaf, nullptr);
  ReportGeneratorTable generators;
  const std::unique_ptr<ReportGenBase> generator = generators.createGenerator(*leaf);
  ASSERT_NE(generator, nullptr);
  const std::string text = report_fixtures::elementText(*generator->generate());

  // 0.126 sqrt(f'c) Acp²/pc of the rectangle, f'c 4 ksi: 0.252 x 24 800² / 787.4 kip-in. The
  // prestress raises it by sqrt(1 + fpc / 0.252), at most twice.
  const double rectangle = 0.252 * (314.96 * 78.74) * (314.96 * 78.74) / (2.0 * (314.96 + 78.74)) / 12.0;
  const std::vector<torsion_table::Row> rows = torsion_table::rowsOf(text);
  for (const torsion_table::Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(row.line.find(" NG"), std::string::npos);
    EXPECT_NE(row.line.find(" NA       Not Checked"), std::string::npos);
    EXPECT_GE(row.crackingMoment, rectangle);
    EXPECT_LE(row.crackingMoment, 2.0 * rectangle);
  }
  // Eleven points of span 1, eleven of span 2, thirteen of span 3.
  EXPECT_EQ(rows.size(), 35u);
  manager.reset();
  resetUserUnitsCfg();
  unitConverter.reset();
}

}  // namespace
