// The per-cable tables of the prestress summary on the one-span report bridge (6 x 4 ft, LRFD,
// US) with a straight tendon 0.5 ft below the centroid, 270 ksi low-relaxation strand, wobble
// 0.0002 /ft and no curvature friction, stressed at its begin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "core/AppManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "sections/PrestressMaterial.h"
#include "support/ReportFixtures.h"

namespace rgen_prestress_cable_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::titleOf;

// Hands the model one strand material and one cable that refers to it. The material goes in first,
// so the cable never reaches the input with a steel the input has not been given.
void straightTendon(AppManager& manager) {
  BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  auto strand = std::make_unique<PrestressMaterial>();
  strand->setName("Strand");
  strand->compute();
  // The address is taken before the unique_ptr is moved on the next line; after that strand is
  // empty and could not supply it to the cable.
  PrestressMaterial* steel = strand.get();
  input.insertMaterial(std::move(strand), -1);
  auto cable = std::make_unique<PrestressCable>();
  cable->setName("A");
  cable->setMaterial(steel);
  // The force is entered in pounds: 1.0e6 comes back as 1000.0 kip in the property tables.
  cable->setPjack(1.0e6);
  cable->setWobble(0.0002);
  // Zero friction and zero anchor set leave the wobble as the one loss along the cable, so the
  // coefficient at x ft can be compared with e^(-0.0002 x) alone.
  cable->setFrictionCoef(0.0);
  cable->setAnchorSet(0.0);
  cable->setStressingEnd(PrestressCable::BEGIN);
  ParabolicPath path;
  path.setSpan(input.getSpan(0));
  path.setSpanType(ParabolicPath::SINGLE);
  path.setKnownSlope(ParabolicPath::NYN);
  // Three equal values flatten the parabola into a straight line, 2.5 ft down along the whole
  // span.
  path.setYLT(2.5);
  path.setYLP(2.5);
  path.setYRT(2.5);
  cable->setCablePaths({path});
  input.insertPrestressCable(std::move(cable), -1);
}

// Compares the whole title, so a longer title that merely begins with the text does not match.
// Null means no such table; the tests assert on it before reading cells.
const ReportTable* titled(const ReportChapter& chapter, const std::string& title) {
  for (const ReportTable* table : tablesOf(chapter))
    if (titleOf(*table) == title) return table;
  return nullptr;
}

// The bridge is analysed and the chapter generated once for the suite, and the tests share both
// through static pointers. They only read, so their order does not matter; a test that altered
// either would affect those after it.
class RGenPrestressCable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bridge_ = new AnalysedBridge(Bridge::oneSpan, straightTendon);
    // release() gives up the unique_ptr's ownership, so TearDownTestSuite has to delete the
    // chapter by hand.
    chapter_ = bridge_->chapter(41).release();
  }
  static void TearDownTestSuite() {
    // Taken down in the reverse order of building, the chapter before the bridge it was generated
    // from.
    delete chapter_;
    delete bridge_;
    chapter_ = nullptr;
    bridge_ = nullptr;
  }
  static AnalysedBridge* bridge_;
  static ReportChapter* chapter_;
};
AnalysedBridge* RGenPrestressCable::bridge_ = nullptr;
ReportChapter* RGenPrestressCable::chapter_ = nullptr;

TEST_F(RGenPrestressCable, TheOffsetAndEccentricityOfAStraightTendonAtEveryPoint) {
  ASSERT_NE(chapter_, nullptr);
  const ReportTable* offset = titled(*chapter_, "Cable Path Offset for Frame 1 A in Span 1");
  const ReportTable* eccentricity = titled(*chapter_, "Cable Path Eccentricities for Frame 1 A in Span 1");
  ASSERT_NE(offset, nullptr);
  ASSERT_NE(eccentricity, nullptr);
  // Rows and columns count from 1: headings in row 1, units in row 2, the first point in row 3.
  EXPECT_EQ(rowOf(*offset, 1), (std::vector<std::string>{"Location", "X", "Y", "Z"}));
  EXPECT_EQ(rowOf(*offset, 2), (std::vector<std::string>{"ft", "ft", "ft", "ft"}));
  // Ten stretches of the span, eleven points; 2 ft to the centroid and 0.5 ft below it.
  ASSERT_EQ(offset->getRows(), 2 + 11);
  // The loop below reads both tables with the row numbers of the first, so their lengths must
  // agree before it starts.
  ASSERT_EQ(eccentricity->getRows(), 2 + 11);
  for (int row = 3; row <= offset->getRows(); ++row) {
    SCOPED_TRACE(offset->getCell(row, 1).text);
    // The location is compared with itself, so this tests the other three cells; the last location
    // is pinned after the loop.
    EXPECT_EQ(rowOf(*offset, row),
              (std::vector<std::string>{offset->getCell(row, 1).text, "0.0000", "2.5000", "0.0000"}));
    // Offsets grow downwards while eccentricity is negative below the centroid: 2.0 - 2.5 = -0.5.
    EXPECT_EQ(eccentricity->getCell(row, 3).text, "-0.5000");
    EXPECT_EQ(eccentricity->getCell(row, 2).text, "0.0000");
    EXPECT_EQ(eccentricity->getCell(row, 4).text, "0.0000");
  }
  // Row 13 is 3 + 10, the eleventh point, at the far end of the span.
  EXPECT_EQ(offset->getCell(13, 1).text, "100.00");
}

TEST_F(RGenPrestressCable, TheForceCoefficientFollowsTheWobbleFromTheJackingEnd) {
  ASSERT_NE(chapter_, nullptr);
  const ReportTable* table = titled(*chapter_, "Immediate Force Coefficient for Frame 1 A in Span 1");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(rowOf(*table, 2), (std::vector<std::string>{"ft", ""}));
  ASSERT_EQ(table->getRows(), 2 + 11);
  EXPECT_EQ(table->getCell(3, 2).text, "1.0000");
  // e^(-0.0002 x 100) = 0.98020 at the dead end.
  EXPECT_EQ(table->getCell(13, 2).text, "0.9802");
  for (int row = 3; row <= table->getRows(); ++row) {
    const double x = std::stod(table->getCell(row, 1).text);
    // The cells are rounded text. At 50 ft, e^-0.01 = 0.99005 may print as 0.9900, which is
    // 0.00005 off and within the 1e-4 allowed.
    EXPECT_NEAR(std::stod(table->getCell(row, 2).text), std::exp(-0.0002 * x), 1e-4) << x;
  }
}

TEST_F(RGenPrestressCable, TheTendonChecksShowSixRowsAndNeverPassACheckNotMade) {
  ASSERT_NE(chapter_, nullptr);
  const ReportTable* table = titled(*chapter_, "Prestress Tendon Stress Check for A in Frame 1");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(rowOf(*table, 1), (std::vector<std::string>{"Spec Name", "Stress", "Stress Limit", "Ratio",
                                                        "Status", "", "Comment"}));
  EXPECT_EQ(rowOf(*table, 2), (std::vector<std::string>{"", "ksi", "ksi", "", "", "", ""}));
  ASSERT_EQ(table->getRows(), 2 + 6);
  int made = 0;
  bool areaCheck = false;
  for (int row = 3; row <= table->getRows(); ++row) {
    const std::string status = table->getCell(row, 5).text;
    EXPECT_TRUE(status == "OK" || status == "NG" || status == "NA") << status;
    // The point must stand third from the end, which means two decimals: "1.00" has four
    // characters and its point at index 1.
    EXPECT_EQ(table->getCell(row, 4).text.find('.'), table->getCell(row, 4).text.size() - 3);
    if (status != "NA") ++made;
    // The steel area is worked out so that the governing check just holds.
    if (table->getCell(row, 4).text == "1.00" && status == "OK") areaCheck = true;
  }
  // The comparison is on printed text, so a ratio that rounds to 1.00 counts as just holding,
  // provided its status is OK.
  EXPECT_TRUE(areaCheck);
  // Stressed at the begin only: the end's anchor-length check is not made, and says so.
  EXPECT_EQ(table->getCell(3 + 4, 5).text, "NA");
  EXPECT_EQ(table->getCell(3 + 4, 7).text, "No End Stressing, Not Checking");
  // Six rows less the one marked NA. A second NA would pass the status test in the loop but fail
  // here.
  EXPECT_EQ(made, 5);
}

// The first body table whose cell (row, 1) reads the text.
const ReportTable* withCell(const ReportChapter& chapter, int row, const std::string& text) {
  // The row count is tested first, so a table too short to have the row is skipped instead of
  // being read past its end.
  for (const ReportTable* table : tablesOf(chapter))
    if (table->getRows() >= row && table->getCell(row, 1).text == text) return table;
  return nullptr;
}

TEST_F(RGenPrestressCable, TheNotesTellWhereEachValueComesFrom) {
  ASSERT_NE(chapter_, nullptr);
  const ReportTable* notes = titled(*chapter_, "Prestress Notes for A in Frame 1");
  ASSERT_NE(notes, nullptr);
  // rowOf gives a vector counted from 0, unlike getCell: index 1 is the second column.
  EXPECT_EQ(rowOf(*notes, 1)[1], "270.00 ksi");
  EXPECT_EQ(rowOf(*notes, 1)[4], "Lowlax");
  EXPECT_EQ(rowOf(*notes, 2)[2], " Supplied By User");
  EXPECT_EQ(rowOf(*notes, 3)[1], "0.000200 /ft");
  EXPECT_EQ(rowOf(*notes, 3)[4], "0.000000");
  // The bracketed number is a key into the notes listed from row 6 on, where (1) stands for a user
  // supplied value.
  EXPECT_EQ(rowOf(*notes, 4)[2], "  (1)");
  EXPECT_EQ(rowOf(*notes, 5)[0], "Beginning end stressing");
  // The notes used, in order, each once.
  std::vector<std::string> used;
  for (int row = 6; row <= notes->getRows(); ++row) used.push_back(notes->getCell(row, 1).text);
  ASSERT_FALSE(used.empty());
  EXPECT_EQ(used.front(), "(1)  User supplied value");
  EXPECT_LE(used.size(), 2u);
}

TEST_F(RGenPrestressCable, TheInputAndCalculatedPropertiesOfTheTendon) {
  ASSERT_NE(chapter_, nullptr);
  const ReportTable* input = titled(*chapter_, "Input Cable Properties for A in Frame 1");
  ASSERT_NE(input, nullptr);
  // Five heading rows, one row for the single span's path, and four closing rows. The path is
  // therefore row 6 and the closing rows start at 7.
  ASSERT_EQ(input->getRows(), 5 + 1 + 4);
  EXPECT_EQ(input->getCell(6, 1).text, "Span 1");
  EXPECT_EQ(input->getCell(6, 4).text, "30.00");  // 2.5 ft in inches
  // One span: both closing rows name it.
  EXPECT_EQ(input->getCell(7, 2).text, "Cable Starts in the member Span 1");
  EXPECT_EQ(input->getCell(9, 2).text, "The cable ends in the member Span 1");
  // These tables are found by the text of their first cell, not by title.
  const ReportTable* properties = withCell(*chapter_, 1, "Cable Properties");
  ASSERT_NE(properties, nullptr);
  EXPECT_EQ(properties->getCell(3, 2).text, "1000.0 kip");
  const ReportTable* material = withCell(*chapter_, 1, "Cable Prestress Material");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->getCell(2, 5).text, "Lowlax");

  const ReportTable* calculated = withCell(*chapter_, 1, "Calculated Cable Properties for A in Frame 1");
  ASSERT_NE(calculated, nullptr);
  ASSERT_EQ(calculated->getRows(), 12);
  EXPECT_EQ(calculated->getCell(5, 2).text, "1000.0 kip");
  EXPECT_EQ(calculated->getCell(5, 3).text, "  Supplied By User");
  EXPECT_EQ(calculated->getCell(12, 4).text, "fpj: ");
  // 0.75 x 270 ksi.
  EXPECT_EQ(calculated->getCell(12, 5).text, "202.50 ksi");
  // The notes are looked for among the chapter's texts, not its tables, and each must match a
  // whole text. Their order is not tested.
  const std::vector<std::string> texts = report_reading::textsOf(*chapter_);
  for (const char* note : {"Notes:", "1)  All cable Lengths are measured along the path profile.",
                           "6)  P/S Secondary Moment = P/S Response - Primary P/S Moment"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), note), texts.end()) << note;
}

}  // namespace rgen_prestress_cable_test
