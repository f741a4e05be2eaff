// The bent reaction chapter of one load: the two-span bridge's bent against the continuous beam and
// against the forces its columns print, the temperature passes, and the layout of many bents.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LoadChapterTestSupport.h"
#include "ReportDocumentFixture.h"
#include "core/DocumentContext.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "model/TransportReac.h"
#include "reportgen/RGen6DOFbentReac.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"

namespace rgen6dof_bent_reac_test {

using namespace load_chapter_test;

// The superstructure's shear at an end point of a span, as the abutment chapter reads it.
double endShear(const AnalysedBridge& bridge, BridgePoint* point) {
  Transport6DOF request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(point);
  request.setLoadType(RequestLoad::addedDead);
  EXPECT_TRUE(bridge.manager().context().results().ask(request));
  return request.getPointValues()[1];
}

TEST(RGen6DOFbentReac, TheBentOfTheTwoSpansCarriesTheContinuousBeamsMiddleReaction) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  const auto chapter = bridge.chapter(14);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(textsOf(*chapter), std::vector<std::string>{"Additional Dead Load - Unfactored Bent Reactions"});
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& table = *tables[0];
  EXPECT_EQ(rowOf(table, 1),
            (std::vector<std::string>{"Bent", "Location", "AX", "VY", "VZ", "TX", "MY", "MZ"}));
  EXPECT_EQ(rowOf(table, 2),
            (std::vector<std::string>{"", "", "kip", "kip", "kip", "kip·ft", "kip·ft", "kip·ft"}));
  ASSERT_EQ(table.getRows(), 4);
  EXPECT_EQ(rowOf(table, 3)[1], "Col Bots");
  EXPECT_EQ(rowOf(table, 4)[1], "Col Tops");
  // 5 w L / 4 = 125.0 kip of compression in the columns, top and bottom alike: the columns are
  // axially far stiffer than the spans bend, so the bent hardly gives way.
  const double w = report_fixtures::kAddedDeadLoad;
  const double L = report_fixtures::kSpanLength;
  const double middle = 1.25 * w * L / kKip;
  for (int row : {3, 4}) EXPECT_NEAR(-numberIn(table, row, 3), middle, 0.005 * middle) << row;

  // Equilibrium of the superstructure, whatever the columns' stiffness: the bent and the two
  // abutments carry the 200 kip applied.
  TransportReac request;
  request.setProvider(ProviderKind::loadManager);
  request.setBridgeObject(bridge.manager().getBridgeModel()->getModelInput()->getBent(0));
  request.setLoad(ReactionLoad::addedDead, -1);
  ASSERT_TRUE(bridge.manager().context().results().ask(request));
  ASSERT_NE(request.getReactions(), nullptr);
  std::vector<double> tops;
  request.getReactions()->getReactions(ColumnEnd::Top, tops);
  ASSERT_EQ(tops.size(), 6u);
  BridgeModelInput& input = *bridge.manager().getBridgeModel()->getModelInput();
  const double first = endShear(bridge, input.getSpan(0)->getBridgePoints().front());
  const double last = endShear(bridge, input.getSpan(1)->getBridgePoints().back());
  const double applied = w * 2.0 * L;
  EXPECT_NEAR(first - last - tops[0], applied, 1e-6 * applied);
  EXPECT_NEAR(numberIn(table, 4, 3) * kKip, tops[0], 0.05 * kKip);
}

// The stored reactions at the column tops and the sum of the columns' last points that the
// column forces chapter prints for the same load, sign for sign.
void expectTopsAreTheColumnsLastPoints(const AnalysedBridge& bridge, int bentItem, int columnItem) {
  SCOPED_TRACE(bentItem);
  const auto reactions = bridge.chapter(bentItem);
  const auto columns = bridge.chapter(columnItem);
  ASSERT_NE(reactions, nullptr);
  ASSERT_NE(columns, nullptr);
  const auto bent = tablesOf(*reactions);
  const auto forces = tablesOf(*columns);
  ASSERT_EQ(bent.size(), 1u);
  ASSERT_EQ(forces.size(), 2u);
  for (int component = 0; component < 6; ++component) {
    double sum = 0.0;
    for (const ReportTable* column : forces) sum += numberIn(*column, column->getRows(), 2 + component);
    const double top = numberIn(*bent[0], 4, 3 + component);
    // Each printed value is rounded to one decimal.
    EXPECT_NEAR(top, sum, 0.151) << component;
    if (std::fabs(sum) > 0.15) {
      EXPECT_EQ(top > 0.0, sum > 0.0) << component;
    }
  }
}

TEST(RGen6DOFbentReac, TheBentsTopsAreItsColumnsTopsWithTheirSignsCreepIncluded) {
  const AnalysedBridge bridge(Bridge::twoSpans, switchOnTemperatureAndCreep);
  expectTopsAreTheColumnsLastPoints(bridge, 14, 13);
  expectTopsAreTheColumnsLastPoints(bridge, 28, 27);
  // The creep reactions are not nothing: the bent holds the spans' shortening back.
  const auto chapter = bridge.chapter(28);
  ASSERT_NE(chapter, nullptr);
  const auto creep = tablesOf(*chapter);
  ASSERT_EQ(creep.size(), 1u);
  EXPECT_GT(numberIn(*creep[0], 4, 3), 0.0);
}

// Every body cell of the temperature tables, as numbers.
std::vector<std::vector<double>> temperatureTables(const AnalysedBridge& bridge) {
  const auto chapter = bridge.chapter(21);
  std::vector<std::vector<double>> tables;
  if (chapter == nullptr) {
    ADD_FAILURE() << "no chapter";
    return tables;
  }
  EXPECT_EQ(textsOf(*chapter),
            (std::vector<std::string>{"Temperature Load - Unfactored Bent Reactions",
                                      "Temperature Rise (or T1)", "Temperature Drop (or T2)"}));
  for (const ReportTable* table : tablesOf(*chapter)) {
    std::vector<double> values;
    for (int row = 3; row <= table->getRows(); ++row)
      for (int column = 3; column <= 8; ++column) values.push_back(numberIn(*table, row, column));
    tables.push_back(values);
  }
  EXPECT_EQ(tables.size(), 2u);
  return tables;
}

TEST(RGen6DOFbentReac, TheTemperatureDropIsItsOwnNeverTheRiseScaled) {
  // One analysed document at a time: the generators report on the open one.
  std::vector<std::vector<double>> defaults;
  {
    const AnalysedBridge both(Bridge::twoSpans, switchOnTemperatureAndCreep);
    defaults = temperatureTables(both);
    EXPECT_TRUE(test_support::matchesGoldenFile("bent-reactions-temperature-two-span.txt",
                                                report_fixtures::elementText(*both.chapter(21))));
  }
  ASSERT_EQ(defaults.size(), 2u);
  ASSERT_EQ(defaults[0].size(), 12u);
  // 35 and -35: every value of the drop is that of the rise with its sign reversed.
  for (std::size_t i = 0; i < defaults[0].size(); ++i) EXPECT_EQ(defaults[1][i], -defaults[0][i]) << i;
  double largest = 0.0;
  for (double value : defaults[0]) largest = std::max(largest, std::fabs(value));
  EXPECT_GT(largest, 0.0);

  // Without a rise the drop still has its reactions, and nothing divides by the rise.
  const AnalysedBridge noRise(Bridge::twoSpans, [](AppManager& manager) {
    switchOnTemperatureAndCreep(manager);
    manager.getLoadManager()->setTemperatureLoad(0.0);
  });
  const auto dropOnly = temperatureTables(noRise);
  ASSERT_EQ(dropOnly.size(), 2u);
  for (double value : dropOnly[0]) EXPECT_EQ(value, 0.0);
  EXPECT_EQ(dropOnly[1], defaults[1]);
  const std::string text = report_fixtures::elementText(*noRise.chapter(21));
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_EQ(text.find("inf"), std::string::npos);
}

class RGen6DOFbentReacLayoutTest : public ReportDocumentTest {
 protected:
  // Spans in a row with a bent of one column between each pair; no analysis, so no reactions.
  void buildBents(const std::vector<std::string>& names) {
    const std::vector<Span*> spans = addSpans(static_cast<int>(names.size()) + 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
      Bent* bent = bridge_test::addBent(model(), names[i]);
      model().getConnectivity()->connectSubstructure(bent, spans[i], spans[i + 1]);
      bridge_test::addColumn(model(), bent, "Column 1", 0.0, nullptr);
    }
  }
  std::unique_ptr<ReportChapter> chapter() {
    report_reading::HandMadeItem item("Additional Dead Load", 9, "Unfactored Bent Reactions", 14, -1);
    RGen6DOFbentReac generator(item.leaf);
    return generator.generate();
  }
};

TEST_F(RGen6DOFbentReacLayoutTest, BentsFollowEachOtherSetApartByEmptyRowsAndMissingReactionsPrintDashes) {
  const std::string name25 = "A bent of 25 characters..";
  ASSERT_EQ(name25.size(), 25u);
  buildBents({"Bent 2", name25, "Twenty characters..."});
  const auto made = chapter();
  const auto tables = tablesOf(*made);
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& table = *tables[0];
  const std::vector<std::string> dashes(6, "---");
  auto row = [&](const std::string& bent, const std::string& end) {
    std::vector<std::string> cells{bent, end};
    cells.insert(cells.end(), dashes.begin(), dashes.end());
    return cells;
  };
  const std::vector<std::string> gap(8, "");
  const std::string cut = "..." + name25.substr(8);
  const std::vector<std::vector<std::string>> expected{row("Bent 2", "Col Bots"),
                                                       row("Bent 2", "Col Tops"),
                                                       gap,
                                                       row(cut, "Col Bots"),
                                                       row(cut, "Col Tops"),
                                                       gap,
                                                       row("Twenty characters...", "Col Bots"),
                                                       row("Twenty characters...", "Col Tops")};
  ASSERT_EQ(table.getRows(), 2 + static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(rowOf(table, 3 + static_cast<int>(i)), expected[i]);
  // The bent and location columns, header included: left and centred.
  EXPECT_EQ(table.getCell(1, 1).format->horizontalAlignment, ReportText::left);
  EXPECT_EQ(table.getCell(1, 2).format->horizontalAlignment, ReportText::centre);
  EXPECT_EQ(table.getCell(1, 3).format->horizontalAlignment, ReportText::right);
  EXPECT_EQ(table.getCell(3, 1).format->horizontalAlignment, ReportText::left);
}

TEST_F(RGen6DOFbentReacLayoutTest, ABridgeWithoutBentsGetsTheHeaderRowsAloneUnderEveryHeading) {
  addSpans(2);
  const auto made = chapter();
  const auto tables = tablesOf(*made);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]->getRows(), 2);

  report_reading::HandMadeItem item("Temperature Load", 16, "Unfactored Bent Reactions", 21, -1);
  RGen6DOFbentReac generator(item.leaf);
  const auto temperature = generator.generate();
  EXPECT_EQ(textsOf(*temperature),
            (std::vector<std::string>{"Temperature Load - Unfactored Bent Reactions",
                                      "Temperature Rise (or T1)", "Temperature Drop (or T2)"}));
  const auto passes = tablesOf(*temperature);
  ASSERT_EQ(passes.size(), 2u);
  for (const ReportTable* pass : passes) EXPECT_EQ(pass->getRows(), 2);
}

}  // namespace rgen6dof_bent_reac_test
