// The factored-loads and combined-loads chapters on the analysed one-span bridge: the strength
// combination at mid-span against the code's load factors and beam statics, the table layouts,
// the stages with cables, a stand-in response, and the progress the chapters report.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "loadanalysis/FactoredResponse.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Span.h"
#include "model/TransportResponse.h"
#include "report/ReportText.h"
#include "reportgen/FactoredReport.h"
#include "support/GoldenFile.h"
#include "support/LoadAnalysisHarness.h"
#include "support/ReportFixtures.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace rgen_factored_loads_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::numberIn;
using report_reading::rowLabelled;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::titleOf;
using Row = std::vector<std::string>;

constexpr double kL = report_fixtures::kSpanLength;
// 3600 lb/ft. It has to match the girder of the fixture, since the expected moments below are
// built on it.
constexpr double kSelfWeight = 6.0 * 4.0 * 150.0;  // lb/ft: 24 ft^2 of normal-weight concrete
constexpr double kKip = 1000.0;

// A table with the heading written before it.
struct HeadedTable {
  // The text is copied, but the table still belongs to the chapter, so an entry may be used just
  // as long as its chapter exists.
  std::string heading;
  const ReportTable* table;
};

std::vector<HeadedTable> headedTables(const ReportChapter& chapter) {
  std::vector<HeadedTable> found;
  // Holds the latest text seen. It is not cleared after a table, so several tables written under
  // one text share that heading, and a table before the first text gets an empty one.
  std::string heading;
  for (const ReportElement* element : chapter.getChildren()) {
    if (const auto* text = dynamic_cast<const ReportText*>(element)) heading = text->getText();
    if (const auto* table = dynamic_cast<const ReportTable*>(element)) found.push_back({heading, table});
  }
  return found;
}

// Both strings must match exactly. The first such table in chapter order is returned, or null,
// which callers have to check before use.
const ReportTable* findTable(const ReportChapter& chapter, const std::string& heading, const std::string& title) {
  for (const HeadedTable& entry : headedTables(chapter))
    if (entry.heading == heading && titleOf(*entry.table) == title) return entry.table;
  return nullptr;
}

// The title joins the span, the location and the load case, and the runs of spaces are part of it.
// The case is the largest positive MZ with the VY that goes with it.
const std::string kMidspanMoment = "Span 1  (50.00 ft)     MZ+  VY";

TEST(RGenFactoredLoads, StrengthOneAtMidspanFactorsEachLoadAsTheCodeSays) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(63);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* table = findTable(*chapter, "STR-I, Final Stage", kMidspanMoment);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(rowOf(*table, 1), (Row{"Load Type", "MZ+", "VY", "", "Control Info"}));
  EXPECT_EQ(rowOf(*table, 2), (Row{"", "kip·ft", "kip", "", ""}));

  // AASHTO LRFD Table 3.4.1-1 and -2, eta 1.0: DC 1.25, DW 1.50, LL 1.75; M = wL^2/8. The live
  // load is the design truck with its allowance (1.33 x 18L - 280 kip·ft) and the lane
  // (0.08 L^2 kip·ft) on the one lane the girder carries.
  const double lanes = 1.0;
  // 3600 * 100^2 / 8 / 1000 = 4500 kip·ft, times 1.25 = 5625.
  const double dead = 1.25 * kSelfWeight * kL * kL / 8.0 / kKip;
  // The added dead load gives 1250 kip·ft at mid-span, so its factored share is 1875.
  const double added = 1.50 * 1250.0;
  // At 100 ft the truck gives 18 * 100 - 280 = 1520 and the lane 0.08 * 100^2 = 800. The allowance
  // applies to the truck alone: 1.33 * 1520 + 800 = 2821.6, times 1.75 = 4937.8 kip·ft.
  const double live = 1.75 * lanes * (1.33 * 1520.0 + 800.0);
  const int deadRow = rowLabelled(*table, "Dead Load");
  const int addedRow = rowLabelled(*table, "Added DL");
  const int liveRow = rowLabelled(*table, "LRFD Design Vehicle");
  const int combinedRow = rowLabelled(*table, "Combined");
  ASSERT_GT(deadRow, 0);
  ASSERT_GT(addedRow, 0);
  ASSERT_GT(liveRow, 0);
  // The combined row must close the table. Together with the rows found above, this lets the blank
  // row be addressed as combinedRow - 1.
  ASSERT_EQ(combinedRow, table->getRows());
  EXPECT_NEAR(numberIn(*table, deadRow, 2), dead, 0.05);
  EXPECT_NEAR(numberIn(*table, addedRow, 2), added, 0.05);
  EXPECT_NEAR(numberIn(*table, liveRow, 2), live, 0.05);
  // 5625 + 1875 + 4937.8 = 12437.8 kip·ft.
  EXPECT_NEAR(numberIn(*table, combinedRow, 2), dead + added + live, 0.1);
  EXPECT_EQ(table->getCell(liveRow, 5).text, "* Eta,  1.000/1.000 lanes");
  EXPECT_EQ(rowOf(*table, combinedRow - 1), Row(5, ""));
  // The texts of the first and the last column read from the left, the numbers from the right.
  EXPECT_EQ(table->getCell(combinedRow, 1).format->horizontalAlignment, ReportText::left);
  EXPECT_EQ(table->getCell(liveRow, 5).format->horizontalAlignment, ReportText::left);
  EXPECT_EQ(table->getCell(liveRow, 2).format->horizontalAlignment, ReportText::right);

  // The golden file covers this one table, not the whole chapter, so changes at other points of
  // the span do not touch it.
  EXPECT_TRUE(test_support::matchesGoldenFile("factored-loads-str1-midspan-one-span.txt",
                                              test_support::reportText(80, {*table})));
}

TEST(RGenFactoredLoads, ValuesCarryTheUsersDecimalsOfEachColumn) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  // The converter is shared by the whole program, so a masked unit stays in force for whatever
  // runs next. Both masks are set before the chapter is built, because its text is formatted then.
  unitConverter.maskUnit(unit_key::kForce, "lb");
  unitConverter.maskUnit(unit_key::kMoment, "kip·in");
  const auto chapter = bridge.chapter(63);
  // The masks come off before the first assertion. A failing ASSERT leaves the test at once and
  // would otherwise carry lb and kip·in into the tests that follow.
  unitConverter.unmaskUnit(unit_key::kForce);
  unitConverter.unmaskUnit(unit_key::kMoment);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* table = findTable(*chapter, "SER-I, Final Stage", kMidspanMoment);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(rowOf(*table, 2), (Row{"", "kip·in", "lb", "", ""}));
  // The Combined row is used because it has a value in both columns. In kip·in the moment should
  // be 12 * (4500 + 1250 + 2821.6) = 102859.2.
  const int combined = rowLabelled(*table, "Combined");
  const std::string moment = table->getCell(combined, 2).text;
  const std::string shear = table->getCell(combined, 3).text;
  // Counts the characters after the point: "123.45" has size 6 and its point at 3, which gives 2.
  // A cell without a point counts as 0 decimals.
  const auto decimalsOf = [](const std::string& cell) {
    const auto dot = cell.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(cell.size() - dot - 1);
  };
  // The precision is asked for by unit symbol, so it does not depend on the masks, which are gone
  // by now. The moment and the shear are checked separately because each unit has its own setting.
  EXPECT_EQ(decimalsOf(moment), unitConverter.getDisplayPrecisionSymbol("kip·in"));
  EXPECT_EQ(decimalsOf(shear), unitConverter.getDisplayPrecisionSymbol("lb"));
  // Service I: every factor 1.0; the dead, added dead and live moments at mid-span, in kip·in.
  EXPECT_NEAR(numberIn(*table, combined, 2), 12.0 * (kSelfWeight * kL * kL / 8.0 / kKip + 1250.0 + 2821.6), 0.5);
}

TEST(RGenFactoredLoads, WithCablesAServiceCombinationHasThreeStages) {
  const AnalysedBridge bridge(Bridge::oneSpan,
                              [](AppManager& manager) { report_fixtures::addCables(manager, false); });
  const auto chapter = bridge.chapter(63);
  ASSERT_NE(chapter, nullptr);
  std::vector<std::string> service;
  std::vector<std::string> strength;
  for (const HeadedTable& entry : headedTables(*chapter)) {
    // Keeping one point and one load case leaves a single table per combination and stage, so the
    // collected headings list the stages without repeats.
    if (titleOf(*entry.table) != kMidspanMoment) continue;
    // The comma belongs to the prefix: without it "SER-I" would also match a name such as
    // "SER-II".
    if (entry.heading.rfind("SER-I,", 0) == 0) service.push_back(entry.heading);
    if (entry.heading.rfind("STR-I,", 0) == 0) strength.push_back(entry.heading);
  }
  // The order is checked as well as the names: Stage 1, then the final prestress stage, then the
  // final stage. The strength combination appears at the final stage alone.
  EXPECT_EQ(service, (Row{"SER-I, Stage 1", "SER-I, Final PS Stage", "SER-I, Final Stage"}));
  EXPECT_EQ(strength, (Row{"STR-I, Final Stage"}));
}

// Answers the span's points with one stand-in response each.
class StandInResponse : public CombinedResponse {
 public:
  // The list of stages is taken over, while the held response is just pointed to: it must outlive
  // this object. Null is allowed and means that no combination is answered.
  StandInResponse(const BridgePoint& point, std::vector<LoadStage*> stages, const FactoredResponse* held)
      : CombinedResponse(point), stages_(std::move(stages)), held_(held) {}
  // Nothing is computed here or in recomputeLoadType. What the chapter gets comes from the stages
  // and the held response given at construction.
  void compute() override {}
  void recomputeLoadType(int) override {}
  // The same stages are returned whatever the argument. An empty list leaves the chapter no stage
  // to write, even when a response is held.
  std::vector<LoadStage*> getLoadStages(int) const override { return stages_; }
  FactoredResponse* findResponse(const LoadComb* combination, const LoadCase* loadCase,
                                 const LoadStage* stage) const override {
    // Combination, case and stage are compared by address, not by name. The held response must
    // therefore refer to the very objects the chapter walks through, those of the same bridge's
    // load manager; equal ones from another bridge would find nothing.
    if (held_ == nullptr || combination != &held_->getLoadComb() || loadCase != &held_->getLoadCase() ||
        stage != &held_->getLoadStage())
      return nullptr;
    // The interface returns a pointer to non-const while the held response is kept const, so the
    // const is cast away here.
    return const_cast<FactoredResponse*>(held_);
  }

 private:
  std::vector<LoadStage*> stages_;
  const FactoredResponse* held_;
};

class StandInProvider {
 public:
  StandInProvider(const AnalysedBridge& bridge, std::vector<LoadStage*> stages, const FactoredResponse* held)
      : bridge_(bridge) {
    // Installs the answer for response requests in the bridge's router, in place of the load
    // manager's own. Real responses must therefore be fetched before a provider is built. The
    // callback keeps a pointer to this object, which has to stay in place and alive for as long as
    // chapters are requested.
    bridge.manager().context().results().answer<TransportResponse>(
        ProviderKind::loadManager, [this, stages, held](TransportResponse& request) {
          // Every point of the request gets its own response, all with the same stages and the
          // same held response, so the chapter sees identical data along the whole span.
          for (BridgePoint* point : request.getPoints()) {
            made_.push_back(std::make_unique<StandInResponse>(*point, stages, held));
            // The request is handed a raw pointer, and ownership stays with made_.
            request.setResponse(point, made_.back().get());
          }
        });
  }

 private:
  const AnalysedBridge& bridge_;
  // Owns the responses handed out. It grows with each request and is not emptied before the
  // provider goes, so pointers from earlier requests stay valid meanwhile.
  std::vector<std::unique_ptr<StandInResponse>> made_;
};

// The real response of the combination and case at mid-span.
const FactoredResponse* midspanResponse(const AnalysedBridge& bridge, const std::string& combinationName,
                                        int caseIndex) {
  LoadManager& loads = *bridge.manager().getLoadManager();
  // Null asks for the span at the start of the line, which on the one-span bridge is the only one.
  Span* span = bridge.manager().getBridgeModel()->getConnectivity()->getSpanAhedOfSpan(nullptr);
  TransportResponse request;
  request.setProvider(ProviderKind::loadManager);
  request.setMember(span, 1);
  bridge.manager().context().results().ask(request);
  const std::vector<CombinedResponse*> responses = request.getResponses();
  // The middle entry is mid-span when the points are evenly spaced and odd in number: of 11
  // responses it is index 5. An empty answer makes at() throw instead of reading past the end.
  const CombinedResponse* mid = responses.at(responses.size() / 2);
  // Combinations of all types are searched by name and the first match decides. If none has the
  // name, the function returns null, which the tests assert against.
  for (const LoadComb* combination : loads.getLoadCombs(MemberKind::span, LoadComb::kAllTypes))
    if (combination->getLoadCombName() == combinationName)
      return mid->findResponse(combination, loads.getLoadCases(MemberKind::span).at(caseIndex),
                               loads.getLoadStage(LoadStage::kFinalStage));
  return nullptr;
}

TEST(RGenFactoredLoads, CombinedIsTheResponsesOwnTotalNotASumOfItsRows) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    LoadManager& loads = *manager.getLoadManager();
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads.getVehicles(vehicles, active);
    // With all vehicles inactive the live load drops out and two factored loads remain, the dead
    // and the added dead load. This is what fixes the table at six rows below.
    for (std::size_t i = 0; i < vehicles.size(); ++i) loads.setVehicleActive(static_cast<int>(i), false);
  });
  const FactoredResponse* real = midspanResponse(bridge, "STR-I", 1);
  ASSERT_NE(real, nullptr);
  ASSERT_EQ(real->getFactoredLoads(FactoredResponse::kAllLoads).size(), 2u);
  const std::vector<double> total = real->getGroupValues(FactoredResponse::kAllLoads);
  // A copy keeps the total but its loads are not factored yet: rows without values or labels.
  const FactoredResponse copy(*real);
  // The provider points to the copy, so the copy is declared first and is destroyed after it.
  const StandInProvider provider(bridge, {bridge.manager().getLoadManager()->getLoadStage(LoadStage::kFinalStage)},
                                 &copy);
  const auto chapter = bridge.chapter(63);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  // One table per point of the span: only STR-I "MZ+  VY" is held.
  ASSERT_FALSE(tables.empty());
  const ReportTable& table = *tables.front();
  // Two heading rows, two loads, a blank row and Combined.
  ASSERT_EQ(table.getRows(), 6);
  // The load is still listed by name, with dashes for the values it lacks and an empty label.
  EXPECT_EQ(rowOf(table, 3), (Row{"Dead Load", "---", "---", "", ""}));
  EXPECT_EQ(rowOf(table, 4), (Row{"Added DL", "---", "---", "", ""}));
  EXPECT_EQ(rowOf(table, 5), Row(5, ""));
  EXPECT_EQ(table.getCell(6, 1).text, "Combined");
  // The rows above have no values to add up, so this number can come just from the response's own
  // total: 5625 + 1875 = 7500 kip·ft. The total is in lb·ft, hence the division.
  EXPECT_NEAR(numberIn(table, 6, 2), total.at(0) / kKip, 0.05);
  EXPECT_NEAR(numberIn(table, 6, 2), 1.25 * kSelfWeight * kL * kL / 8.0 / kKip + 1.5 * 1250.0, 0.05);
}

TEST(RGenFactoredLoads, AResponseWithoutStagesWritesNoTable) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const FactoredResponse* real = midspanResponse(bridge, "STR-I", 1);
  ASSERT_NE(real, nullptr);
  // A real response is held, so the missing tables are due to the empty stage list and not to a
  // lookup that found nothing.
  const StandInProvider provider(bridge, {}, real);
  const auto chapter = bridge.chapter(63);
  ASSERT_NE(chapter, nullptr);
  EXPECT_TRUE(tablesOf(*chapter).empty());
  EXPECT_EQ(report_reading::textsOf(*chapter), (Row{"Load Combinations - Individual Factored Loads"}));
}

TEST(RGenFactoredLoads, ProgressStepsOncePerPointAndCombinationAsAnnounced) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const LoadManager& loads = *bridge.manager().getLoadManager();
  const int points = bridge.manager().getBridgeModel()->getNumBridgePoints(nullptr, 0);
  const int combinations = static_cast<int>(loads.getLoadCombs(MemberKind::span, LoadComb::kAllTypes).size());
  // With more than two points and combinations, a chapter that steps just once, or at its start
  // and end, cannot pass.
  ASSERT_GT(points, 2);
  ASSERT_GT(combinations, 2);
  // The two chapters count differently: item 63 steps once per point of the span, item 64 once per
  // combination.
  for (const auto& [id, text, expected] :
       {std::tuple{63, std::string("Writing Factored Load Data..."), points},
        std::tuple{64, std::string("Writing Combined Load Data..."), combinations}}) {
    // The recorder has to exist before the chapter is built, since the steps are reported while it
    // is being written. A new one for each item keeps the two counts apart.
    const load_harness::RecordingProgress progress;
    const auto chapter = bridge.chapter(id);
    ASSERT_NE(chapter, nullptr);
    // The expected list is the text repeated as many times as announced, so one comparison checks
    // both the number of steps and the wording.
    EXPECT_EQ(progress.steps, std::vector<std::string>(static_cast<std::size_t>(expected), text)) << id;
  }
}

TEST(RGenFactCombLoads, TheOneSpanBridgeGivesItsCaseGroupsWithTwoDecimals) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(64);
  ASSERT_NE(chapter, nullptr);
  const auto tables = headedTables(*chapter);
  ASSERT_GE(tables.size(), 3u);
  // The tables come in threes, one for each case group: moment, shear, and then torsion with axial
  // force. The checks below rely on this order for tables 0, 1 and 2.
  ASSERT_EQ(tables.size() % 3, 0u);
  for (const HeadedTable& entry : tables) EXPECT_EQ(entry.table->getColumns(), 8);
  // A case takes the column of its leading component and one for each associated component. An
  // empty column then separates MZ+ from MZ-, and empty columns fill the row up to eight.
  EXPECT_EQ(rowOf(*tables[0].table, 1),
            (Row{"Location", "MZ+", "assoc VY", "", "MZ-", "assoc VY", "", ""}));
  EXPECT_EQ(rowOf(*tables[0].table, 2), (Row{"ft", "kip·ft", "kip", "", "kip·ft", "kip", "", ""}));
  EXPECT_EQ(rowOf(*tables[1].table, 1),
            (Row{"Location", "VY+", "assoc MZ", "assoc TX", "", "VY-", "assoc MZ", "assoc TX"}));
  EXPECT_EQ(rowOf(*tables[2].table, 1), (Row{"Location", "TX+", "AX-", "TX-", "", "", "", ""}));
  EXPECT_EQ(titleOf(*tables[0].table), "Span 1");
  EXPECT_EQ(tables[0].table->getTitleAlignment(), ReportText::centre);
  // The span's name stands above the first table of the three and is not repeated over the second.
  EXPECT_EQ(titleOf(*tables[1].table), "");

  // Strength I at mid-span: 1.25 DC + 1.50 DW + 1.75 LL with the allowance, one lane.
  const ReportTable* strength = nullptr;
  // The three tables of a group set share one heading, so the first match is kept. That is the
  // moment table, the one with MZ+ in column 2.
  for (const HeadedTable& entry : tables)
    if (entry.heading == "STR-I, Final Stage") strength = strength != nullptr ? strength : entry.table;
  ASSERT_NE(strength, nullptr);
  const int mid = rowLabelled(*strength, "50.00");
  ASSERT_GT(mid, 0);
  // 5625 + 1875 + 4937.8 = 12437.80. The text is compared, so the two decimals are checked along
  // with the value.
  EXPECT_EQ(strength->getCell(mid, 2).text,
            formatReal(1.25 * kSelfWeight * kL * kL / 8.0 / kKip + 1.5 * 1250.0 + 1.75 * (1.33 * 1520.0 + 800.0), 2));
  // Columns 2, 3, 5 and 6 hold the moment cases' numbers and column 4 is the empty separator. Two
  // decimals put the point third from the end, as in "0.00". The size is asserted first because
  // subtracting 3 from a shorter unsigned length would wrap around.
  for (int row = 3; row <= strength->getRows(); ++row)
    for (int column : {2, 3, 5, 6}) {
      const std::string cell = strength->getCell(row, column).text;
      ASSERT_GE(cell.size(), 3u);
      EXPECT_EQ(cell[cell.size() - 3], '.') << cell;
    }
  EXPECT_TRUE(test_support::matchesGoldenFile("factored-combined-loads-one-span.txt",
                                              report_fixtures::elementText(*chapter)));
}

TEST(RGenFactCombLoads, ALongSpanNameIsALeftTitleCutInTheMiddle) {
  struct Case {
    std::size_t length;
    int alignment;
    std::string shown;
  };
  // Different letters in the two halves show which characters were kept when a title is cut.
  const std::string name66 = std::string(33, 'a') + std::string(33, 'b');
  const std::string name80 = std::string(40, 'a') + std::string(40, 'b');
  // The lengths lie on both sides of the limits. 65 characters are centred and 66 go to the left,
  // both uncut. 80 are cut to the first 33 and the last 34 with three dots between them, 70
  // characters in all.
  for (const Case& c : {Case{65, ReportText::centre, std::string(65, 'n')}, Case{66, ReportText::left, name66},
                        Case{80, ReportText::left, std::string(33, 'a') + "..." + std::string(34, 'b')}}) {
    const std::string name = c.length == 65 ? std::string(65, 'n') : c.length == 66 ? name66 : name80;
    const AnalysedBridge bridge(Bridge::oneSpan, [&name](AppManager& manager) {
      // The name is set in the setup callback, so the chapter is built with it from the start. The
      // callback refers to the string above, which outlives the bridge.
      manager.getBridgeModel()->getConnectivity()->getSpanAhedOfSpan(nullptr)->setName(name);
    });
    const auto chapter = bridge.chapter(64);
    ASSERT_NE(chapter, nullptr);
    const auto tables = tablesOf(*chapter);
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(titleOf(*tables[0]), c.shown) << c.length;
    EXPECT_EQ(tables[0]->getTitleAlignment(), c.alignment) << c.length;
  }
}

TEST(RGenFactCombLoads, ASpanWithoutResponsesGivesHeaderOnlyTables) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  // The handler leaves the request as it came, so the points have no responses. The chapter must
  // still write its tables, with the heading and unit rows alone.
  bridge.manager().context().results().answer<TransportResponse>(ProviderKind::loadManager,
                                                                 [](TransportResponse&) {});
  const auto chapter = bridge.chapter(64);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_FALSE(tables.empty());
  for (const ReportTable* table : tables) EXPECT_EQ(table->getRows(), 2);
}

TEST(RGenFactoredLoads, BothChaptersAreOfferedButNotSelectedByDefault) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  for (int id : {63, 64}) {
    const ResultInfo* item = bridge.item(id);
    // The item must exist before its flags are read. Being offered and being selected are separate
    // flags, and these two chapters have the first without the second.
    ASSERT_NE(item, nullptr) << id;
    EXPECT_TRUE(item->isReportItem()) << id;
    EXPECT_FALSE(item->isReportSelected()) << id;
  }
}

TEST(FactoredReportLayout, GroupsTakeTheirColumnsAndWidenRatherThanDropACase) {
  const LoadCase momentPlus(LoadCase::kMZ, '+', LoadCase::kVY, ' ', -1);
  const LoadCase momentMinus(LoadCase::kMZ, '-', LoadCase::kVY, ' ', -1);
  const LoadCase momentUser(LoadCase::kMZ, '+', LoadCase::kAX, ' ', -1);
  const LoadCase shearPlus(LoadCase::kVY, '+', LoadCase::kMZ, LoadCase::kTX);
  const LoadCase shearMinus(LoadCase::kVY, '-', LoadCase::kMZ, LoadCase::kTX);
  const LoadCase torsion(LoadCase::kTX, '+', -1, ' ', -1);
  const LoadCase column(LoadCase::kAX, '-', LoadCase::kMY, LoadCase::kMZ, LoadCase::kVY, LoadCase::kVZ);
  // The order is mixed on purpose for the check: torsion comes first and the plus and minus cases
  // are not side by side, so the layout has to pick cases by their group and not by position. The
  // casts are needed because the list holds pointers to non-const.
  const std::vector<LoadCase*> standard{const_cast<LoadCase*>(&torsion), const_cast<LoadCase*>(&momentPlus),
                                        const_cast<LoadCase*>(&shearPlus), const_cast<LoadCase*>(&momentMinus),
                                        const_cast<LoadCase*>(&shearMinus), const_cast<LoadCase*>(&column)};
  struct Expected {
    int group;
    std::vector<int> firstColumns;
    int columns;
  };
  // Column 1 is the location, so cases start at 2. A moment case has two values and a separator,
  // which puts the next at 5. A shear case has three and a separator, giving 6, and ends at column
  // 8. The lone torsion case still gets a table of eight columns.
  for (const Expected& e : {Expected{0, {2, 5}, 8}, Expected{1, {2, 6}, 8}, Expected{2, {2}, 8}}) {
    const factored_report::GroupLayout layout = factored_report::layOutGroup(standard, e.group);
    std::vector<int> first;
    for (const auto& placed : layout.cases) first.push_back(placed.firstColumn);
    EXPECT_EQ(first, e.firstColumns) << e.group;
    EXPECT_EQ(layout.columnCount, e.columns) << e.group;
  }
  // A third moment case takes columns 8 and 9: the table grows a column instead of losing it.
  std::vector<LoadCase*> more = standard;
  more.push_back(const_cast<LoadCase*>(&momentUser));
  // The third case starts at 5 + 3 = 8 and needs two columns, so the width becomes 9. Eight is a
  // minimum, not a limit.
  const factored_report::GroupLayout widened = factored_report::layOutGroup(more, 0);
  ASSERT_EQ(widened.cases.size(), 3u);
  EXPECT_EQ(widened.cases[2].firstColumn, 8);
  EXPECT_EQ(widened.columnCount, 9);
  // Entry 1 is the first associated component. This case pairs MZ with AX instead of VY, which
  // shows that the label follows the case and not the group.
  EXPECT_EQ(widened.cases[2].columns[1].label, "AX");
  // A five-component case belongs to no group.
  EXPECT_EQ(factored_report::caseGroup(column), -1);
}

}  // namespace rgen_factored_loads_test
