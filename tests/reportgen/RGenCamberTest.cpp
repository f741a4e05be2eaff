// The camber chapter: the one-span bridge's quarter-point deflections against beam theory, the
// note blocks with and without cables, the warning for modified sections, and a short answer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LoadChapterTestSupport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/TransportDisplacement.h"
#include "sections/BaseShape.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"

namespace rgen_camber_test {

using namespace load_chapter_test;
using Row = std::vector<std::string>;

// Moment of inertia b h^3 / 12 of a rectangle 6 ft wide and 4 ft deep: 6 * 64 / 12 = 32 ft^4. It
// has to follow the fixture's girder, or the theoretical deflections below no longer apply.
constexpr double kInertia = 6.0 * 4.0 * 4.0 * 4.0 / 12.0;  // ft^4
const std::string kTitle = "Load Combinations - Camber";
// One entry per text of the chapter, in order. The equation names a factor of 4 and leaves out PS;
// with cables the chapter has other notes, which that test spells out.
const Row kNotesWithoutCables{
    "Camber is based on unfactored displacements", "and this equation:  (DL + ADL) * 4",
    "Positive camber indicates net downward deflection", "DL,ADL displacements do not include creep"};
const Row kWarning{"This span has cracked section properties", "that affect camber calculations.  Camber",
                   "should be based on the whole section"};

// The first row is taken by value, so the shared constants stay unchanged when it is extended. The
// title with these four notes gives five texts, and a second call adds the three warning lines to
// make eight.
Row with(Row first, const Row& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

TEST(RGenCamber, TheSimpleSpanSagsAsBeamTheorySaysAndCambersFourTimesThat) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(60);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(textsOf(*chapter), with({kTitle}, kNotesWithoutCables));
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& table = *tables[0];
  EXPECT_EQ(report_reading::titleOf(table), "Span 1");
  EXPECT_EQ(rowOf(table, 1), (Row{"Location", "Camber", "DL", "ADL", "PS"}));
  EXPECT_EQ(rowOf(table, 2), (Row(5, "ft")));
  // Two heading rows and five points. The loops below read rows 3 to 7 without a further check.
  ASSERT_EQ(table.getRows(), 7);
  const Row labels{"0.00 (0.00L)", "25.00 (0.25L)", "50.00 (0.50L)", "75.00 (0.75L)", "100.00 (1.00L)"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(table.getCell(3 + k, 1).text, labels[k]);

  // 5 w L^4 / (384 E I) at mid-span, printed positive for the downward deflection; 57/80 of it
  // at the quarter points.
  const double w = report_fixtures::kAddedDeadLoad;
  const double L = report_fixtures::kSpanLength;
  const double E = bridge.manager().getBridgeModel()->getModelInput()->getMaterial(0)->getElasticModulus();
  const double mid = 5.0 * w * std::pow(L, 4) / (384.0 * E * kInertia);
  // From y = w x (L^3 - 2 L x^2 + x^3) / (24 E I): at x = L/4 the factor is 57/6144, at mid-span
  // 5/384 = 80/6144, so their ratio is 57/80.
  const double expected[5] = {0.0, mid * 57.0 / 80.0, mid, mid * 57.0 / 80.0, 0.0};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(labels[k]);
    const int row = 3 + k;
    EXPECT_NEAR(numberIn(table, row, 4), expected[k], 0.0005);
    // Camber: (DL + ADL) * 4, each printed value rounded.
    const double dead = numberIn(table, row, 3);
    const double added = numberIn(table, row, 4);
    // The camber is printed to two decimals, which allows 0.005. The two deflections have three
    // decimals and may be off by 0.0005 each; four times their sum of 0.001 adds 0.004.
    EXPECT_NEAR(numberIn(table, row, 2), 4.0 * (dead + added), 0.005 + 4.0 * 0.001);
    // Without cables the PS column stays in the table and prints zero, not the dashes used for a
    // value the answer lacks.
    EXPECT_EQ(table.getCell(row, 5).text, "0.000");
  }
  EXPECT_EQ(table.getCell(5, 4).text, "0.078");
  EXPECT_TRUE(test_support::matchesGoldenFile("camber-one-span.txt", report_fixtures::elementText(*chapter)));
}

TEST(RGenCamber, AModifiedSectionAddsTheWarningAfterItsTable) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    // Any change to the section has to be made in the setup callback, before the chapter is asked
    // for. A factor of 0.7 on Ix is what brings up the warning here.
    manager.getBridgeModel()->getModelInput()->getSectionShape(0)->setFactor("Ix", 0.7);
  });
  const auto chapter = bridge.chapter(60);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(textsOf(*chapter), with(with({kTitle}, kNotesWithoutCables), kWarning));
  // The warning follows the table.
  const auto children = chapter->getChildren();
  // Ends as the index of the last table among the chapter's children, because later matches
  // overwrite earlier ones.
  std::size_t table = 0;
  for (std::size_t i = 0; i < children.size(); ++i)
    if (dynamic_cast<const ReportTable*>(children[i]) != nullptr) table = i;
  const auto* after = dynamic_cast<const ReportText*>(children.back());
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->getText(), kWarning.back());
  // An index below size - 6 means that at least six children follow the table, more than the three
  // warning texts by themselves.
  EXPECT_LT(table, children.size() - 6);
}

TEST(RGenCamber, WithCablesTheCamberIsThreeTimesTheSumWithPrestress) {
  const AnalysedBridge bridge(Bridge::oneSpan,
                              [](AppManager& manager) { report_fixtures::addCables(manager, false); });
  const auto chapter = bridge.chapter(60);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(
      textsOf(*chapter),
      (Row{kTitle, "Camber is based on unfactored displacements", "and this equation:  (DL + ADL + PS) * 3",
           "PS displacements are after long term losses", "Positive camber indicates net downward deflection",
           "DL,ADL,PS displacements do not include creep"}));
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& table = *tables[0];
  ASSERT_EQ(table.getRows(), 7);
  // The draped tendon lifts the span: an upward displacement prints negative.
  EXPECT_LT(numberIn(table, 5, 5), 0.0);
  // The sum now includes PS and the factor is 3. Three deflections rounded to three decimals may
  // be off by 0.0015 together, so the tolerance is 0.005 + 0.0045.
  for (int row = 3; row <= 7; ++row) {
    const double sum = numberIn(table, row, 3) + numberIn(table, row, 4) + numberIn(table, row, 5);
    EXPECT_NEAR(numberIn(table, row, 2), 3.0 * sum, 0.005 + 3.0 * 0.0015) << row;
  }
}

TEST(RGenCamber, AShortAnswerPrintsDashesInTheCellsItLacks) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  // Five points, but only the camber and the dead-load blocks and two values of the next.
  bridge.manager().context().results().answer<TransportDisplacement>(
      ProviderKind::loadManager, [](TransportDisplacement& request) {
        // Five distances call for five values per block, so the values are read as blocks of five:
        // indices 0 to 4 are camber, 5 to 9 dead load, and 10 and 11 the start of the added dead
        // load.
        for (double d : {0.0, 25.0, 50.0, 75.0, 100.0}) request.addDistance(d);
        // Just the second component is filled, the one the table prints with its sign turned.
        // Value k is -0.001 * (k + 1), so a printed number tells which index it came from.
        for (int k = 0; k < 12; ++k) request.addValues({0.0, -0.001 * (k + 1), 0.0, 0.0, 0.0, 0.0});
      });
  const auto chapter = bridge.chapter(60);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0]->getRows(), 7);
  // Dead load here is index 5, printed 0.006, and added dead load index 10, printed 0.011. The
  // camber of 0.001 rounds to 0.00 at two decimals.
  EXPECT_EQ(rowOf(*tables[0], 3), (Row{"0.00 (0.00L)", "0.00", "0.006", "0.011", "---"}));
  EXPECT_EQ(rowOf(*tables[0], 4), (Row{"25.00 (0.25L)", "0.00", "0.007", "0.012", "---"}));
  // Dead load is index 7, printed 0.008. Added dead load would be index 12, one past the last
  // value given, so the cell shows dashes, as the PS cells do from the first row on.
  EXPECT_EQ(rowOf(*tables[0], 5), (Row{"50.00 (0.50L)", "0.00", "0.008", "---", "---"}));
}

}  // namespace rgen_camber_test
