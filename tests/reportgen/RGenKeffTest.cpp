// The effective-length factor chapter: its rows bent by bent, the location labels cut to the
// room they have, the factors as stored, and the chapter of the analysed two-span bridge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "ReportDocumentFixture.h"
#include "model/Bent.h"
#include "model/BridgeBuilder.h"
#include "model/Column.h"
#include "reportgen/RGenKeff.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"

namespace rgen_keff_test {

using report_reading::rowOf;
using report_reading::tablesOf;
using Rows = std::vector<std::vector<std::string>>;

class RGenKeffTest : public ReportDocumentTest {
 protected:
  // Spans in a row with a bent between each pair, bent i holding columnCounts[i] columns whose
  // factors are (i + 1) + c / 10 unbraced and half that braced.
  void buildBents(const std::vector<std::string>& bentNames, const std::vector<int>& columnCounts) {
    const std::vector<Span*> spans = addSpans(static_cast<int>(bentNames.size()) + 1);
    for (std::size_t i = 0; i < bentNames.size(); ++i) {
      Bent* bent = bridge_test::addBent(model(), bentNames[i]);
      model().getConnectivity()->connectSubstructure(bent, spans[i], spans[i + 1]);
      for (int c = 0; c < columnCounts[i]; ++c) {
        Column* column =
            bridge_test::addColumn(model(), bent, "Column " + std::to_string(c + 1), 3.0 * c, nullptr);
        column->setKeff("unbraced", (i + 1) + c / 10.0);
        column->setKeff("braced", ((i + 1) + c / 10.0) / 2.0);
      }
    }
  }

  Rows rows() {
    report_reading::HandMadeItem item("Specification Checks", 65, "Effective Length Factors", 66, -1);
    RGenKeff generator(item.leaf);
    const auto chapter = generator.generate();
    const auto tables = tablesOf(*chapter);
    EXPECT_EQ(tables.size(), 1u);
    Rows rows;
    if (tables.empty()) return rows;
    EXPECT_EQ(tables[0]->getHeaderRows(), 1);
    for (int row = 1; row <= tables[0]->getRows(); ++row) rows.push_back(rowOf(*tables[0], row));
    return rows;
  }

  const std::vector<std::string> header{"Location", "Unbraced K", "Braced K"};
  const std::vector<std::string> gap{"", "", ""};
};

TEST_F(RGenKeffTest, BentsAreSetApartByAnEmptyRowOnlyWhereTheyHaveColumns) {
  const struct {
    const char* name;
    std::vector<int> columns;
    Rows expected;
  } cases[] = {
      {"two bents of two columns",
       {2, 2},
       {header,
        {"Bent 2, Column 1", "1.0000", "0.5000"},
        {"Bent 2, Column 2", "1.1000", "0.5500"},
        gap,
        {"Bent 3, Column 1", "2.0000", "1.0000"},
        {"Bent 3, Column 2", "2.1000", "1.0500"}}},
      {"a first bent without columns",
       {0, 2},
       {header, {"Bent 3, Column 1", "2.0000", "1.0000"}, {"Bent 3, Column 2", "2.1000", "1.0500"}}},
      {"a last bent without columns", {1, 0}, {header, {"Bent 2, Column 1", "1.0000", "0.5000"}}},
      {"no columns at all", {0, 0}, {header}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    environment().manager().reset();
    buildBents({"Bent 2", "Bent 3"}, c.columns);
    EXPECT_EQ(rows(), c.expected);
  }
}

TEST_F(RGenKeffTest, BentNamesAreCutToTenCharactersAndFactorsPrintFourDecimals) {
  buildBents({"Bent Fourteen.", "Bent Ten.."}, {1, 1});
  Column* first = model().getModelInput()->getColumn(0);
  first->setKeff("unbraced", 1.23456);
  first->setKeff("braced", 0.0);
  const Rows printed = rows();
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_EQ(printed[1], (std::vector<std::string>{"Bent Fo..., Column 1", "1.2346", "0.0000"}));
  EXPECT_EQ(printed[3], (std::vector<std::string>{"Bent Ten.., Column 1", "2.0000", "1.0000"}));
}

TEST_F(RGenKeffTest, ABridgeWithoutBentsGivesTheHeaderAlone) {
  addSpans(2);
  EXPECT_EQ(rows(), Rows{header});
}

TEST(RGenKeffAnalysed, TheTwoSpanBridgeReportsTheFactorsOfItsBothColumns) {
  const report_fixtures::AnalysedBridge bridge(report_fixtures::Bridge::twoSpans);
  const auto chapter = bridge.chapter(66);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0]->getRows(), 3);
  // Both columns stand alike in one bent, so they have the same factors; a column with its top
  // held along the bridge needs less length than one whose top sways.
  EXPECT_EQ(rowOf(*tables[0], 2)[1], rowOf(*tables[0], 3)[1]);
  const double unbraced = report_reading::numberIn(*tables[0], 2, 2);
  const double braced = report_reading::numberIn(*tables[0], 2, 3);
  EXPECT_GT(unbraced, 1.0);
  EXPECT_GT(braced, 0.5);
  EXPECT_LT(braced, 1.0);
  EXPECT_TRUE(test_support::matchesGoldenFile("keff-two-span.txt", report_fixtures::elementText(*chapter)));
}

}  // namespace rgen_keff_test
