// The abutment reaction chapter of one load: simple and continuous beam shears on the analysed
// bridges, the passes of temperature and creep, the prestress values of the loss manager, and
// which ends of a bridge count as abutments.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LoadChapterTestSupport.h"
#include "ReportDocumentFixture.h"
#include "core/DocumentContext.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "reportgen/RGen6DOFabutReac.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"

namespace rgen6dof_abut_reac_test {

using namespace load_chapter_test;

// Reads column 1 of the rows below the header; cells are numbered from 1, so the first data row is
// one past the header count. A table with headers alone gives an empty list, which the case with
// bents at both ends relies on.
std::vector<std::string> labelsOf(const ReportTable& table) {
  std::vector<std::string> labels;
  for (int row = table.getHeaderRows() + 1; row <= table.getRows(); ++row)
    labels.push_back(table.getCell(row, 1).text);
  return labels;
}

TEST(RGen6DOFabutReac, TheAbutmentsCarryTheBeamEndShears) {
  const double w = report_fixtures::kAddedDeadLoad;
  const double L = report_fixtures::kSpanLength;
  // Statics gives the expected shears. One simple span puts half its load, w L / 2, on each end.
  // Over two equal continuous spans the middle support carries a moment of w L² / 8, which takes w
  // L / 8 off each outer end: 1/2 - 1/8 = 3/8. Dividing by kKip turns pounds into the kips the
  // table prints.
  const struct {
    Bridge bridge;
    const char* name;
    double shear;  // kip
  } cases[] = {
      {Bridge::oneSpan, "one span: w L / 2", w * L / 2.0 / kKip},
      {Bridge::twoSpans, "two continuous spans: 3 w L / 8", 3.0 * w * L / 8.0 / kKip},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AnalysedBridge bridge(c.bridge);
    const auto chapter = bridge.chapter(15);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(textsOf(*chapter),
              std::vector<std::string>{"Additional Dead Load - Unfactored Abutment Reactions"});
    const auto tables = tablesOf(*chapter);
    ASSERT_EQ(tables.size(), 1u);
    const ReportTable& table = *tables[0];
    EXPECT_EQ(rowOf(table, 1), (std::vector<std::string>{"Abutment", "AX", "VY", "VZ", "TX", "MY", "MZ"}));
    EXPECT_EQ(rowOf(table, 2),
              (std::vector<std::string>{"", "kip", "kip", "kip", "kip·ft", "kip·ft", "kip·ft"}));
    EXPECT_EQ(labelsOf(table), (std::vector<std::string>{"First Abutment", "Last Abutment"}));
    // Rows 3 and 4 are the two abutments under the two header rows, and column 3 is VY. Only the
    // size is compared, within half a percent, so the sign of the shear at either end is left open
    // here.
    for (int row : {3, 4}) EXPECT_NEAR(std::fabs(numberIn(table, row, 3)), c.shear, 0.005 * c.shear) << row;
    EXPECT_EQ(table.getCell(1, 1).format->horizontalAlignment, ReportText::left);
    if (c.bridge == Bridge::twoSpans) {
      EXPECT_TRUE(test_support::matchesGoldenFile("abutment-reactions-added-dead-load-two-span.txt",
                                                  report_fixtures::elementText(*chapter)));
    }
  }
}

// The first and the last point of the superstructure under the unit temperature change.
std::vector<SixValues> unitTemperatureAtEnds(const AnalysedBridge& bridge) {
  BridgeModelInput& input = *bridge.manager().getBridgeModel()->getModelInput();
  std::vector<SixValues> ends;
  // The order matters: callers take index 0 as the first abutment and index 1 as the last, the
  // same order as the table's rows.
  for (BridgePoint* point : {input.getSpan(0)->getBridgePoints().front(),
                             input.getSpan(input.getNumSpans() - 1)->getBridgePoints().back()}) {
    Transport6DOF request;
    request.setProvider(ProviderKind::structuralModel);
    request.setPoint(point);
    request.setLoadType(RequestLoad::temperature);
    // A fatal assertion can't be used in a function that returns a value, so a failed request is
    // recorded and its values are still added, which keeps the result at two entries.
    EXPECT_TRUE(bridge.manager().context().results().ask(request));
    ends.push_back(request.getPointValues());
  }
  return ends;
}

TEST(RGen6DOFabutReac, TemperatureScalesTheUnitChangeByTheRiseThenTheDropAndCreepByTheCreepFactor) {
  const AnalysedBridge bridge(Bridge::twoSpans, switchOnTemperatureAndCreep);
  const std::vector<SixValues> unit = unitTemperatureAtEnds(bridge);
  ASSERT_EQ(unit.size(), 2u);
  // The bent restrains the spans' expansion a little, which the abutments' shears feel.
  ASSERT_GT(std::fabs(unit[0][1]) * 35.0, 50.0);

  const auto temperature = bridge.chapter(22);
  ASSERT_NE(temperature, nullptr);
  EXPECT_EQ(textsOf(*temperature),
            (std::vector<std::string>{"Temperature Load - Unfactored Abutment Reactions",
                                      "Temperature Rise (or T1)", "Temperature Drop (or T2)"}));
  const auto creep = bridge.chapter(29);
  ASSERT_NE(creep, nullptr);
  EXPECT_EQ(textsOf(*creep),
            std::vector<std::string>{"Creep and Shrinkage Load - Unfactored Abutment Reactions"});

  // Works out at -87.5, so the creep table should hold the unit temperature results times -87.5,
  // which is 2.5 times the drop's -35.
  const double creepFactor = -0.000525 / 6.0e-6;
  const struct {
    const ReportTable* table;
    double scale;
    const char* name;
  } passes[] = {{tablesOf(*temperature).at(0), 35.0, "rise"},
                {tablesOf(*temperature).at(1), -35.0, "drop"},
                {tablesOf(*creep).at(0), creepFactor, "creep"}};
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.name);
    ASSERT_EQ(pass.table->getRows(), 4);
    // Row 3 + end is the abutment and column 2 + k the component, AX to MZ for k from 0 to 5. The
    // printed kips go back to pounds and may differ by 50. The check above that the scaled VY
    // exceeds 50 keeps a table of zeros from passing.
    for (int end = 0; end < 2; ++end)
      for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(numberIn(*pass.table, 3 + end, 2 + k) * kKip, unit[end][k] * pass.scale, 0.05 * kKip)
            << end << ", " << k;
  }
  // Creep has a single pass, unlike temperature with its rise and drop.
  EXPECT_EQ(tablesOf(*creep).size(), 1u);
}

TEST(RGen6DOFabutReac, PrestressPrintsTheLossManagersSecondaryEffectsUnscaled) {
  const AnalysedBridge bridge(Bridge::twoSpans,
                              [](AppManager& manager) { report_fixtures::addCables(manager, false); });
  const auto chapter = bridge.chapter(48);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(textsOf(*chapter), std::vector<std::string>{"Prestress - Unfactored Abutment Reactions"});
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0]->getRows(), 4);
  BridgeModelInput& input = *bridge.manager().getBridgeModel()->getModelInput();
  const BridgePoint* ends[2] = {input.getSpan(0)->getBridgePoints().front(),
                                input.getSpan(1)->getBridgePoints().back()};
  // Keeps the largest component in size, so that the check after the loop can show the comparison
  // wasn't made between zeros: 1000 pounds is twenty times the tolerance.
  double largest = 0.0;
  for (int end = 0; end < 2; ++end) {
    Transport6DOF request;
    request.setProvider(ProviderKind::prestressLosses);
    // The request takes a pointer to a non-const point, while the array holds const ones.
    request.setPoint(const_cast<BridgePoint*>(ends[end]));
    request.setLoadType(RequestLoad::secondaryPrestress);
    ASSERT_TRUE(bridge.manager().context().results().ask(request));
    const SixValues values = request.getPointValues();
    for (int k = 0; k < 6; ++k) {
      largest = std::max(largest, std::fabs(values[k]));
      EXPECT_NEAR(numberIn(*tables[0], 3 + end, 2 + k) * kKip, values[k], 0.05 * kKip) << end << ", " << k;
    }
  }
  // A tendon draped through a continuous girder leaves secondary reactions at its ends.
  EXPECT_GT(largest, 1000.0);

  // Secondary reactions balance one another: the bent takes what the abutments give.
  const auto bentChapter = bridge.chapter(47);
  ASSERT_NE(bentChapter, nullptr);
  const auto bent = tablesOf(*bentChapter);
  ASSERT_EQ(bent.size(), 1u);
  ASSERT_EQ(bent[0]->getRows(), 4);
  // Column 3 is VY in both tables. As beam shears, the two end values differ by what the bent puts
  // in between, hence first - last - tops = 0.
  const double first = numberIn(*tables[0], 3, 3);
  const double last = numberIn(*tables[0], 4, 3);
  const double tops = numberIn(*bent[0], 4, 3);
  // Without a bent shear of some size the balance below could hold with nothing but zeros.
  EXPECT_GT(std::fabs(tops), 1.0);
  // Three printed values, each off by up to 0.05 kip, can add up to 0.15; the extra 0.001 leaves
  // room for floating-point error.
  EXPECT_NEAR(first - last - tops, 0.0, 0.151);
}

class RGen6DOFabutReacEndsTest : public ReportDocumentTest {
 protected:
  std::vector<std::string> labels() {
    // Has to follow the adding of spans and bents, so that the points belong to the finished
    // model. No analysis is run here: only the row labels are looked at.
    model().computeBridgePoints();
    report_reading::HandMadeItem item("Additional Dead Load", 9, "Unfactored Abutment Reactions", 15, -1);
    RGen6DOFabutReac generator(item.leaf);
    const auto chapter = generator.generate();
    const auto tables = tablesOf(*chapter);
    EXPECT_EQ(tables.size(), 1u);
    // The count check above doesn't stop the function, so an empty list is returned rather than
    // reading a table that isn't there.
    return tables.empty() ? std::vector<std::string>{} : labelsOf(*tables[0]);
  }
};

TEST_F(RGen6DOFabutReacEndsTest, OnlyTheEndsThatAreNotBentsAreAbutments) {
  // With bents at both ends the chapter still has its one table, but without a row below the
  // header.
  const struct {
    const char* name;
    bool firstBent;
    bool lastBent;
    std::vector<std::string> labels;
  } cases[] = {
      {"supports at both ends", false, false, {"First Abutment", "Last Abutment"}},
      {"a bent first", true, false, {"Last Abutment"}},
      {"a bent last", false, true, {"First Abutment"}},
      {"bents at both ends", true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the spans and bents of the case before; the spans and the connectivity are then
    // fetched anew.
    manager().reset();
    const std::vector<Span*> spans = addSpans(2);
    BridgeConnectivity& links = *model().getConnectivity();
    // The two spans passed are those before and after the bent. At an end of the bridge one of
    // them is null: the first bent has only a span after it, the last only one before it.
    if (c.firstBent) links.connectSubstructure(bridge_test::addBent(model(), "Bent 1"), nullptr, spans[0]);
    if (c.lastBent) links.connectSubstructure(bridge_test::addBent(model(), "Bent 3"), spans[1], nullptr);
    EXPECT_EQ(labels(), c.labels);
  }
}

}  // namespace rgen6dof_abut_reac_test
