// The influence-line chapter on the analysed bridges: ordinates against the simple-span and
// two-span closed forms, the units of the step and moment columns, a short answer, and the
// progress it reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "model/BridgePoint.h"
#include "model/TransportInfluence.h"
#include "support/GoldenFile.h"
#include "support/LoadAnalysisHarness.h"
#include "support/ReportFixtures.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace rgen_influence_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::numberIn;
using report_reading::rowLabelled;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::titleOf;
using Row = std::vector<std::string>;

constexpr double kL = report_fixtures::kSpanLength;

const ReportTable* tableTitled(const ReportChapter& chapter, const std::string& title) {
  for (const ReportTable* table : tablesOf(chapter))
    if (titleOf(*table) == title) return table;
  return nullptr;
}

TEST(RGenInfluence, TheMidspanLinesOfASimpleSpan) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(31);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(tablesOf(*chapter).size(), 11u);
  const ReportTable* table = tableTitled(*chapter, "Span 1  (50.00 ft)");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(rowOf(*table, 1), (Row{"Step Distance", "AX", "VY", "VZ", "TX", "MY", "MZ"}));
  EXPECT_EQ(rowOf(*table, 2), (Row{"ft", "", "", "", "", "", ""}));
  const int mid = rowLabelled(*table, "50.00");
  ASSERT_GT(mid, 0);
  // M = a (L - a) / L at the point a = L/2 for a unit load over it.
  EXPECT_EQ(table->getCell(mid, 7).text, formatReal(kL / 4.0, 4));
  EXPECT_EQ(table->getCell(mid, 7).text, "25.0000");
  // Both sides of the point: the unit load just before it and just beyond.
  EXPECT_EQ(table->getCell(mid, 3).text, "-0.5000");
  EXPECT_EQ(table->getCell(mid + 1, 1).text, "50.00");
  EXPECT_EQ(table->getCell(mid + 1, 3).text, "0.5000");
  // The shear: -a/L for a unit load before the point, 1 - a/L beyond it.
  for (int row = 3; row <= table->getRows(); ++row) {
    const double a = numberIn(*table, row, 1);
    const double moment = a <= kL / 2.0 ? a / 2.0 : (kL - a) / 2.0;
    // The step prints with two decimals: a is known to 0.005 ft, the moment to half that.
    EXPECT_NEAR(numberIn(*table, row, 7), moment, 0.0026) << a;
    if (a < kL / 2.0 - 1e-6 && a > 1e-6) {
      EXPECT_NEAR(numberIn(*table, row, 3), -a / kL, 0.0001) << a;
    }
    if (a > kL / 2.0 + 1e-6 && a < kL - 1e-6) {
      EXPECT_NEAR(numberIn(*table, row, 3), 1.0 - a / kL, 0.0001) << a;
    }
  }
  EXPECT_TRUE(test_support::matchesGoldenFile("influence-midspan-one-span.txt",
                                              test_support::reportText(80, {*table})));
}

TEST(RGenInfluence, MomentOrdinatesAreInTheSystemsLengthAndStepsInTheUsers) {
  {
    const AnalysedBridge bridge(Bridge::oneSpan);
    unitConverter.maskUnit(unit_key::kMajorLength, "in");
    const auto chapter = bridge.chapter(31);
    unitConverter.unmaskUnit(unit_key::kMajorLength);
    const ReportTable* table = tablesOf(*chapter).at(5);
    EXPECT_EQ(table->getCell(2, 1).text, "in");
    const int mid = rowLabelled(*table, formatReal(600.0, unitConverter.getDisplayPrecisionSymbol("in")));
    ASSERT_GT(mid, 0);
    EXPECT_EQ(table->getCell(mid, 7).text, "25.0000");
  }
  {
    const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) { manager.setUserUnitSystem(0); });
    const auto chapter = bridge.chapter(31);
    ASSERT_NE(chapter, nullptr);
    const ReportTable* table = tablesOf(*chapter).at(5);
    int mid = 0;
    for (int row = 3; row <= table->getRows(); ++row)
      if (table->getCell(row, 7).text == "7.6200") mid = row;
    EXPECT_GT(mid, 0);
  }
}

TEST(RGenInfluence, BesideTheBentTheMomentLineIsThatOfTwoContinuousSpans) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  const auto chapter = bridge.chapter(31);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* table = tableTitled(*chapter, "Span 1  (100.00 ft)");
  ASSERT_NE(table, nullptr);
  // Over the bent of two continuous beams, a unit load a from an end abutment gives
  // M = -a (L^2 - a^2) / (4 L^2). The stocky columns take part of an unbalanced moment, but a load
  // mirrored in each span turns no column: the two ordinates at mirrored positions sum to twice
  // the beam's value.
  const double a = 50.0;
  const double expected = -a * (kL * kL - a * a) / (4.0 * kL * kL);
  EXPECT_EQ(formatReal(expected, 4), "-9.3750");
  const int first = rowLabelled(*table, "50.00");
  const int second = rowLabelled(*table, "150.00");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NEAR(numberIn(*table, first, 7) + numberIn(*table, second, 7), 2.0 * expected, 0.005);
  // The frame's own share: more negative over the loaded span than the beam alone, less beyond.
  EXPECT_LT(numberIn(*table, first, 7), expected);
  EXPECT_GT(numberIn(*table, second, 7), expected);
}

TEST(RGenInfluence, AShortLinePrintsDashesAndNoPositionsGiveHeaderRowsOnly) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  bridge.manager().context().results().answer<TransportInfluence>(
      ProviderKind::structuralModel, [](TransportInfluence& request) {
        if (request.getPoint() == nullptr || request.getPoint()->getDescription(true, false, false, -1) != "50.00")
          return;
        request.setPositions({0.0, 50.0});
        request.setOrdinates(0, {0.0, 0.5, 0.0, 0.0, 0.0, 25.0});
      });
  const auto chapter = bridge.chapter(31);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 11u);
  EXPECT_EQ(tables[0]->getRows(), 2);
  ASSERT_EQ(tables[5]->getRows(), 4);
  EXPECT_EQ(rowOf(*tables[5], 3), (Row{"0.00", "0.0000", "0.5000", "0.0000", "0.0000", "0.0000", "25.0000"}));
}

// Records each progress step where it falls among the tables' requests.
class OrderedProgress : public load_harness::RecordingProgress {
 public:
  explicit OrderedProgress(std::vector<std::string>& log) : log_(log) {}
  void stepProgress(std::string text) override { log_.push_back(text); }

 private:
  std::vector<std::string>& log_;
};

TEST(RGenInfluence, ProgressStepsBeforeEveryFourthPointsTable) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  std::vector<std::string> log;
  bridge.manager().context().results().answer<TransportInfluence>(
      ProviderKind::structuralModel, [&log](TransportInfluence&) { log.emplace_back("table"); });
  const OrderedProgress progress(log);
  const auto chapter = bridge.chapter(31);
  ASSERT_NE(chapter, nullptr);
  Row expected;
  for (int point = 1; point <= 11; ++point) {
    if (point % 4 == 0) expected.emplace_back("Writing Influence Lines...");
    expected.emplace_back("table");
  }
  EXPECT_EQ(log, expected);
}

}  // namespace rgen_influence_test
