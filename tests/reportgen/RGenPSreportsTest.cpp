// The prestress reports of their own and the response builders of the prestress summary: the
// stress checks of every frame, the design history, the cable-path reports, and the P/S
// responses, secondary effects and displacements member by member, on the analysed report
// bridges with tendons added.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "PrestressTestSupport.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "formulas/PointStressChecks.h"
#include "formulas/ResultCheck.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/TransportPSResults.h"
#include "prestress/PSdesigner.h"
#include "prestress/TendonPrestressLoss.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ResultInfo.h"
#include "reportgen/RGenPSeccentric.h"
#include "reportgen/RGenPSforceCoef.h"
#include "reportgen/RGenPShistory.h"
#include "reportgen/RGenPSstress.h"
#include "reportgen/RGenPrestress.h"
#include "sections/PrestressMaterial.h"
#include "spec/Specification.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"

namespace rgen_ps_reports_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::titleOf;
using Texts = std::vector<std::string>;

constexpr double kKsi = report_fixtures::kKsi;

// A straight tendon at 2.5 ft below the top (0.5 ft below the centroid) through the spans from
// `first` to `last` (1-based), without friction or anchor set, jacked at its begin.
void straightTendon(AppManager& manager, const std::string& name, int first, int last, bool design = false,
                    double from = 0.0) {
  prestress_test::Tendon tendon;
  tendon.name = name;
  tendon.first = first;
  tendon.last = last;
  tendon.design = design;
  tendon.from = from;
  tendon.wobble = 0.0;
  prestress_test::addTendon(manager, tendon);
}

using prestress_test::titledFrom;

Texts titles(const std::vector<const ReportTable*>& tables) {
  Texts out;
  for (const ReportTable* table : tables) out.push_back(titleOf(*table));
  return out;
}

// ---- Stress checks ---------------------------------------------------------------------------

// A check whose status is none of the driver's.
class OddCheck : public ResultCheck {
 public:
  explicit OddCheck(int status) : ResultCheck("Odd") { status_ = status; }
};

TEST(RGenPSstress, EveryFrameIsVisitedAndOnlyPointsWithRecordsAddRows) {
  const AnalysedBridge bridge(Bridge::twoSpansHinged,
                              [](AppManager& manager) { straightTendon(manager, "A", 1, 1); });
  BridgeModel& model = *bridge.manager().getBridgeModel();
  const std::string longName(81, 'f');
  model.getFrames().front()->setName(longName);
  Span& span1 = *model.getModelInput()->getSpan(0);
  const BridgePoint* middle = nullptr;
  const BridgePoint* start = nullptr;
  for (const BridgePoint* point : span1.getBridgePoints()) {
    if (point->getDistance() == 50.0) middle = point;
  }
  start = span1.getBridgePoints().front();
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(start, nullptr);
  // Four checks of statuses 1, 2, 3 and 7 at mid-span, a record without checks at the start.
  PointStressChecks checked;
  checked.setPoint(middle);
  for (int status : {1, 2, 3, 7}) {
    OddCheck check(status);
    check.setName("Check " + std::to_string(status));
    check.setRemark("remark " + std::to_string(status));
    checked.addCheck(check, "control " + std::to_string(status));
  }
  PointStressChecks empty;
  empty.setPoint(start);
  documentContext().results().answer<TransportPSResults>(ProviderKind::codeChecks,
                                                         [&](TransportPSResults& request) {
                                                           for (BridgePoint* point : request.getPoints()) {
                                                             if (point == middle)
                                                               request.setResult(point, &checked);
                                                             if (point == start)
                                                               request.setResult(point, &empty);
                                                           }
                                                         });
  RGenPSstress generator(bridge.item(49));
  const auto chapter = generator.generate();
  const Texts texts = report_reading::textsOf(*chapter);
  const Texts legend{"Prestress Check - LRFD 5.9.2.3",
                     "Temporary Stresses Before Losses",
                     "     Initial Comp (stage 1) - 5.9.2.3.1a",
                     "     Initial Tens (stage 1) - 5.9.2.3.1b",
                     "Stresses at Service Limit State After Losses",
                     "     Final Comp 5.9.2.3.2a",
                     "           (Permanent) : DL, ADL, PS",
                     "           (ALL LOADS) : DL,ADL,PS,LL,TU",
                     "     Final Tens 5.9.2.3.2b",
                     "           (ALL LOADS) : DL,ADL,PS,LL,TU",
                     "           (DL+ADL+PS) : DL,ADL,PS"};
  ASSERT_GE(texts.size(), 12u);
  EXPECT_EQ(Texts(texts.begin() + 1, texts.begin() + 12), legend);
  // Frame 2 has no point with a record: one table.
  const std::vector<const ReportTable*> tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& table = *tables.front();
  EXPECT_EQ(titleOf(table), std::string(77, 'f') + "...");
  EXPECT_EQ(rowOf(table, 3), (Texts{"ft", "", "ksi", "ksi", "ksi", "", "", ""}));
  // The empty row, the point row and its four checks.
  ASSERT_EQ(table.getRows(), 3 + 1 + 1 + 4);
  EXPECT_EQ(rowOf(table, 4), Texts(8, ""));
  EXPECT_EQ(table.getCell(5, 1).text, middle->getDescription(false, true, true, 30));
  const Texts statuses{"NA", "OK", "NG", "?"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const int row = 6 + k;
    EXPECT_EQ(table.getCell(row, 6).text, statuses[static_cast<std::size_t>(k)]);
    EXPECT_EQ(table.getCell(row, 7).text, "control " + std::to_string(k == 3 ? 7 : k + 1));
    // The column alignments, set last, win over the rows' right alignment.
    EXPECT_EQ(table.getCell(row, 2).format->horizontalAlignment, ReportText::left);
    EXPECT_EQ(table.getCell(row, 6).format->horizontalAlignment, ReportText::centre);
    EXPECT_EQ(table.getCell(row, 3).format->horizontalAlignment, ReportText::right);
  }
  EXPECT_EQ(table.getCell(1, 2).format->horizontalAlignment, ReportText::left);
}

TEST(RGenPSstress, TheChecksOfTwoFramesOneWithoutResults) {
  const AnalysedBridge bridge(Bridge::twoSpansHinged,
                              [](AppManager& manager) { straightTendon(manager, "A", 1, 1); });
  ASSERT_TRUE(bridge.manager().stageReached(AnalysisStage::prestress));
  EXPECT_TRUE(test_support::matchesGoldenFile("prestress-stress-checks.txt", bridge.chapterText(49)));
}

// ---- Design history --------------------------------------------------------------------------

const ReportTable* historyTable(const ReportChapter& chapter) {
  const std::vector<const ReportTable*> tables = titledFrom(chapter, "Prestress Design History");
  return tables.empty() ? nullptr : tables.front();
}

// The design targets of the rows after the header, with "-" for an empty row and "=" + target
// for a closing row.
Texts stages(const ReportTable& table) {
  Texts out;
  for (int row = 3; row <= table.getRows(); ++row) {
    const std::string target = table.getCell(row, 2).text;
    if (target.empty())
      out.push_back("-");
    else if (!table.getCell(row, 8).text.empty() && table.getCell(row, 8).text != "pass" &&
             table.getCell(row, 8).text != "fail")
      out.push_back("=" + target);
    else
      out.push_back(target);
  }
  // Runs of the same entry folded to one.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// A failing check whose stress and limit would print alike gets the decimals that tell them apart;
// every other row keeps the column's.
TEST(RGenPSstress, AFailingRowThatWouldPrintItsStressAsItsLimitShowsMoreDecimals) {
  const auto checked = [](double stress, double limit) {
    ResultCheck check("Final Tens");
    check.checkStress(stress, limit);
    return check;
  };
  const struct {
    const char* what;
    double stress;
    double limit;
    int decimals;
  } cases[] = {
      {"a tension of 0.002 where none is allowed", -0.002, 0.0, 3},
      {"a tension of 0.00004", -0.00004, 0.0, 5},
      {"a failure the column shows", -0.10, 0.0, 2},
      {"a passing check that prints as its limit", 0.001, 0.0, 2},
      {"a failure below every decimal tried", -1e-10, 0.0, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RGenPSstress::rowDecimals(checked(c.stress, c.limit), 1.0, 2), c.decimals) << c.what;
  // In the units the report prints: 0.002 ksi of tension is 0.0138 MPa.
  EXPECT_EQ(RGenPSstress::rowDecimals(checked(-0.002, 0.0), 6.894757, 2), 2);
}

TEST(RGenPShistory, ACompleteAndAFailedDesign) {
  const struct {
    const char* name;
    double maxPjack, maxFc;  // kip, ksi; 0 keeps the default
    Texts stages;
    const char* golden;
  } cases[] = {
      {"complete",
       0.0,
       0.0,
       {"pjack", "=pjack", "-", "fpc", "=fpc", "-", "fci", "=fci"},
       "prestress-design-history.txt"},
      {"P-jack failed", 200.0, 0.0, {"pjack"}, "prestress-design-history-failed.txt"},
      // Over two spans no f'c up to the default maximum holds the compression over the bent.
      {"f'c failed", 0.0, 0.0, {"pjack", "=pjack", "-", "fpc", "=fpc", "-", "fci", "=fci"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool twoSpans = c.golden == nullptr;
    const AnalysedBridge bridge(twoSpans ? Bridge::twoSpans : Bridge::oneSpan, [&](AppManager& manager) {
      straightTendon(manager, "A", 1, twoSpans ? 2 : 1, true);
      AppSettings& settings = *manager.getAppSettings();
      settings.applyDesignDefaults();
      if (c.maxPjack > 0.0) settings.setPSDPjack("max", c.maxPjack * 1000.0);
      if (c.maxFc > 0.0) settings.setPSDFpc("max", c.maxFc * kKsi);
    });
    ASSERT_NE(bridge.item(51), nullptr);
    const auto chapter = bridge.chapter(51);
    ASSERT_NE(chapter, nullptr);
    const ReportTable* table = historyTable(*chapter);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(stages(*table), c.stages);
    for (int row = 1; row <= table->getRows(); ++row) EXPECT_EQ(table->getCell(row, 7).text, "") << row;
    if (std::string(c.name) == "f'c failed") {
      bool unable = false;
      for (int row = 3; row <= table->getRows(); ++row)
        unable = unable || table->getCell(row, 8).text == "Unable to design f'c";
      EXPECT_TRUE(unable);
    }
    if (c.golden != nullptr) {
      EXPECT_TRUE(test_support::matchesGoldenFile(c.golden, bridge.chapterText(51)));
    }
  }
}

TEST(RGenPShistory, TheDesignByHandEndsItsJackingStageAtTheDesignedForce) {
  // One simply supported span of 100 ft, 6 x 4 ft, a straight tendon 0.5 ft below the centroid
  // without friction or anchor set, 30 ksi lost for good, dead load only, LFD: the bottom stress
  // at mid-span reaches 0 at P-jack = 4528 kip; the design stops within its 10 kip above.
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    prestress_test::useSpecification(manager, Specification::kLFD, Specification::kUS);
    manager.getLoadManager()->setLoadTypeActive(LoadType::kAddedDeadLoad, false);
    prestress_test::Tendon tendon;
    tendon.wobble = 0.0;
    tendon.design = true;
    PrestressCable& cable = prestress_test::addTendon(manager, tendon);
    cable.setApplyUserLoss(true);
    cable.setUserLosses(30.0 * kKsi);
    manager.getAppSettings()->applyDesignDefaults();
  });
  ASSERT_NE(bridge.item(51), nullptr);
  // The stress checks go into the main job's report, the design history only when chosen.
  EXPECT_TRUE(bridge.item(49)->isReportSelected());
  EXPECT_FALSE(bridge.item(51)->isReportSelected());
  const auto chapter = bridge.chapter(51);
  ASSERT_NE(chapter, nullptr);
  const std::vector<const ReportTable*> tables = titledFrom(*chapter, "Prestress Design History");
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& table = *tables.front();
  int closing = 0;
  for (int row = 3; row <= table.getRows() && closing == 0; ++row)
    if (table.getCell(row, 2).text == "pjack" && table.getCell(row, 8).text == "Designed value")
      closing = row;
  ASSERT_GT(closing, 0);
  const double pjack = std::stod(table.getCell(closing, 3).text);
  EXPECT_GE(pjack, 4528.0 - 0.5);
  EXPECT_LE(pjack, 4528.0 + 10.0 + 0.5);
}

TEST(RGenPShistory, ATrialWithoutAControllingCheckHasNoLocation) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    straightTendon(manager, "A", 1, 1, true);
    manager.getAppSettings()->applyDesignDefaults();
  });
  // The design again, with no check result anywhere: no trial has a controlling check.
  documentContext().results().answer<TransportPSResults>(ProviderKind::codeChecks,
                                                         [](TransportPSResults&) {});
  PSdesigner& designer = *bridge.manager().getPSdesigner();
  designer.design();
  ASSERT_FALSE(designer.getDesignHistory().empty());
  EXPECT_EQ(designer.getDesignHistory().front()->getLocation(), nullptr);
  RGenPShistory generator(bridge.item(51));
  const auto chapter = generator.generate();
  const std::vector<const ReportTable*> tables = titledFrom(*chapter, "Prestress Design History");
  ASSERT_EQ(tables.size(), 1u);
  const ReportTable& table = *tables.front();
  EXPECT_EQ(table.getCell(3, 2).text, "pjack");
  EXPECT_EQ(table.getCell(3, 8).text, "");
  EXPECT_EQ(table.getCell(3, 9).text, "");
}

// ---- Cable-path reports ----------------------------------------------------------------------

// The catalogue never offers these two reports: the chapter of an item made here for the cable
// of that index.
template <class Generator>
std::unique_ptr<ReportChapter> cablePoints(int id, int cable) {
  ResultInfo item;
  item.init("Cable", true, false, nullptr, static_cast<result_item::Id>(id), cable);
  Generator generator(&item);
  return generator.generate();
}

TEST(RGenPScablePoints, EverySpanOfTheBridgeGetsATableForTheChosenCable) {
  // The hinged bridge: frame 1 holds span 1 and span 2 up to the hinge; the cable lies in span 1.
  const AnalysedBridge bridge(Bridge::twoSpansHinged,
                              [](AppManager& manager) { straightTendon(manager, "A", 1, 1); });
  const auto eccentric = cablePoints<RGenPSeccentric>(42, 0);
  const std::vector<const ReportTable*> tables = tablesOf(*eccentric);
  EXPECT_EQ(titles(tables), (Texts{"Frame 1 A in Span 1", "Frame 1 A in Span 2"}));
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0]->getTitleAlignment(), ReportText::centre);
  EXPECT_EQ(rowOf(*tables[0], 2), (Texts{"ft", "ft", "ft", "ft"}));
  EXPECT_EQ(tables[0]->getCell(3, 3).text, "-0.50");
  // Points outside the cable read zero.
  EXPECT_EQ(tables[1]->getCell(3, 3).text, "0.00");

  const auto coefficients = cablePoints<RGenPSforceCoef>(43, 0);
  const std::vector<const ReportTable*> coefficientTables = tablesOf(*coefficients);
  ASSERT_EQ(coefficientTables.size(), 2u);
  // 19 characters centred.
  EXPECT_EQ(coefficientTables[0]->getTitleAlignment(), ReportText::centre);
  EXPECT_EQ(rowOf(*coefficientTables[0], 1), (Texts{"Location", "Coefficient"}));
  EXPECT_EQ(coefficientTables[0]->getCell(3, 2).text, "1.0000");

  // Longer names: titles over 20 (coefficients) and over 45 (eccentricities) go left.
  bridge.manager().getBridgeModel()->getFrames().front()->setName("The main frame over the");  // 23 chars
  const auto longer = cablePoints<RGenPSforceCoef>(43, 0);
  EXPECT_EQ(tablesOf(*longer).front()->getTitleAlignment(), ReportText::left);
  EXPECT_EQ(tablesOf(*cablePoints<RGenPSeccentric>(42, 0)).front()->getTitleAlignment(), ReportText::centre);
  bridge.manager().getBridgeModel()->getFrames().front()->setName(std::string(20, 'x'));
  bridge.manager().getBridgeModel()->getModelInput()->getPrestressCable(0)->setName(std::string(20, 'y'));
  EXPECT_EQ(tablesOf(*cablePoints<RGenPSeccentric>(42, 0)).front()->getTitleAlignment(), ReportText::left);

  bridge.manager().getBridgeModel()->getFrames().front()->setName("Frame 1");
  bridge.manager().getBridgeModel()->getModelInput()->getPrestressCable(0)->setName("A");
  EXPECT_TRUE(test_support::matchesGoldenFile(
      "prestress-cable-paths.txt", report_fixtures::elementText(*cablePoints<RGenPSeccentric>(42, 0)) +
                                       report_fixtures::elementText(*cablePoints<RGenPSforceCoef>(43, 0))));
}

TEST(RGenPScablePoints, ACableNoFrameHoldsGivesTheHeadAlone) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    straightTendon(manager, "A", 1, 1);
    report_fixtures::addCables(manager, true, 1);
  });
  const BridgeModelInput& input = *bridge.manager().getBridgeModel()->getModelInput();
  int alone = -1;
  for (int i = 0; i < input.getNumPrestressCables(); ++i)
    if (input.getPrestressCable(i)->getName() == "Cable 2") alone = i;
  ASSERT_GE(alone, 0);
  EXPECT_TRUE(tablesOf(*cablePoints<RGenPSeccentric>(42, alone)).empty());
  EXPECT_TRUE(tablesOf(*cablePoints<RGenPSforceCoef>(43, alone)).empty());
  // An index outside the model's cables alike.
  EXPECT_TRUE(tablesOf(*cablePoints<RGenPSeccentric>(42, 99)).empty());
  EXPECT_EQ(tablesOf(*cablePoints<RGenPSeccentric>(42, 0)).size(), 1u);
}

// ---- Responses and displacements -------------------------------------------------------------

// The summary's response builders alone.
class ResponsesOnly : public RGenPrestress {
 public:
  using RGenPrestress::RGenPrestress;
  void writePrestressNotes(BridgeFrame*, PrestressCable*, const Specification*) override {}
  void writeInputCableProperties(BridgeFrame*, PrestressCable*) override {}
  void writeCalculatedCableProperties(BridgeFrame*, PrestressCable*) override {}
  void writeCablePathTable(BridgeFrame*, PrestressCable*, int) override {}
  void writeForceCoefficients(BridgeFrame*, PrestressCable*) override {}
  void writeTendonStressCheck(BridgeFrame*, PrestressCable*) override {}
  void writeTimeDependentLosses(BridgeFrame*) override {}
};

// The two-span bridge on its bent, with a hinge 20 ft into span 2: frame 1 with cables "A" and
// "B" in span 1, frame 2 with cable "C" from 30 ft into span 2.
void twoFrames(AppManager& manager) {
  straightTendon(manager, "A", 1, 1);
  straightTendon(manager, "B", 1, 1);
  straightTendon(manager, "C", 2, 2, false, 30.0);
}

TEST(RGenPrestressResponse, EveryMemberGetsItsTableInModelOrder) {
  const AnalysedBridge bridge(Bridge::twoSpansHinged, twoFrames);
  ResponsesOnly summary(bridge.item(41));
  const auto chapter = summary.generate();
  const Texts all = titles(tablesOf(*chapter));
  auto starting = [&all](const std::string& prefix) {
    Texts out;
    for (const std::string& title : all)
      if (title.rfind(prefix, 0) == 0) out.push_back(title);
    return out;
  };
  // Every span, then the columns of the bent (no abutment), per frame and then for all frames;
  // frame 2 runs in span 2 only, yet every member is walked.
  Texts expected;
  for (const char* closing : {"(All Paths in Frame 1)", "(All Paths in Frame 2)", "(All Frames)"})
    for (const char* member : {"Span 1", "Span 2", "Bent 2, Column 1", "Bent 2, Column 2"})
      expected.push_back(std::string("P/S Response Before Long Term Losses  in ") + member + " " + closing);
  EXPECT_EQ(starting("P/S Response Before Long Term Losses  in "), expected);
  EXPECT_EQ(starting("P/S Response After Long Term Losses  for A  in ").size(), 4u);
  EXPECT_EQ(starting("P/S Response After Long Term Losses  for A  in ").front(),
            "P/S Response After Long Term Losses  for A  in Span 1 (Frame 1)");
  // Secondary effects: spans only, per frame and for all frames.
  EXPECT_EQ(starting("P/S Secondary Effects After Long Term Losses  in "),
            (Texts{"P/S Secondary Effects After Long Term Losses  in Span 1 (All Paths in Frame 1)",
                   "P/S Secondary Effects After Long Term Losses  in Span 2 (All Paths in Frame 1)",
                   "P/S Secondary Effects After Long Term Losses  in Span 1 (All Paths in Frame 2)",
                   "P/S Secondary Effects After Long Term Losses  in Span 2 (All Paths in Frame 2)",
                   "P/S Secondary Effects After Long Term Losses  in Span 1 (All Frames)",
                   "P/S Secondary Effects After Long Term Losses  in Span 2 (All Frames)"}));
  const Texts texts = report_reading::textsOf(*chapter);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "    P/S Secondary Effects are caused by "), 3);
  // Displacements: a table only for a member with displacements, columns after spans.
  const Texts displacements = starting("P/S Displacement Before Long Term Losses for A in ");
  ASSERT_FALSE(displacements.empty());
  EXPECT_EQ(displacements.front(), "P/S Displacement Before Long Term Losses for A in Span 1 (Frame 1)");
  for (const std::string& title : starting("P/S Displacement "))
    EXPECT_EQ(title.find("Abutment"), std::string::npos) << title;

  // The details' primary responses never walk the columns.
  ResponsesOnly details(bridge.item(50));
  details.setMode("Details");
  const auto detailChapter = details.generate();
  for (const std::string& title : titles(tablesOf(*detailChapter))) {
    if (title.rfind("Primary ", 0) == 0) {
      EXPECT_EQ(title.find("Column"), std::string::npos) << title;
    }
  }
  EXPECT_EQ(
      titles(titledFrom(*detailChapter, "Primary Cable Response After Long Term Losses for Frame 1 A ")),
      (Texts{"Primary Cable Response After Long Term Losses for Frame 1 A in Span 1 in Global Coord.",
             "Primary Cable Response After Long Term Losses for Frame 1 A in Span 2 in Global Coord.",
             "Primary Cable Response After Long Term Losses for Frame 1 A in Span 1 in Local Coord.",
             "Primary Cable Response After Long Term Losses for Frame 1 A in Span 2 in Local Coord."}));
}

TEST(RGenPrestressResponse, ABridgeWithoutBentsHasSpanTablesOnly) {
  const AnalysedBridge bridge(Bridge::oneSpan,
                              [](AppManager& manager) { straightTendon(manager, "A", 1, 1); });
  ResponsesOnly summary(bridge.item(41));
  const auto chapter = summary.generate();
  const Texts all = titles(tablesOf(*chapter));
  EXPECT_EQ(all, (Texts{"P/S Displacement Before Long Term Losses in Span 1 (All Paths in Frame 1)",
                        "P/S Displacement After Long Term Losses in Span 1 (All Paths in Frame 1)",
                        "P/S Response Before Long Term Losses  in Span 1 (All Frames)",
                        "P/S Response After Long Term Losses  in Span 1 (All Frames)",
                        "P/S Secondary Effects After Long Term Losses  in Span 1 (All Frames)"}));
}

TEST(RGenPrestressResponse, APrestressedContinuousBeamHasItsSecondaryMoments) {
  // Two equal spans on three pins with a straight frictionless tendon at e = 0.5 ft below the
  // centroid and P after all losses: the primary moment is P e at every point and the secondary
  // moment 1.5 P e over the middle support, against the primary, and 0 at the end supports.
  // The bent's stocky columns stand at the middle, where the symmetric beam does not turn.
  const AnalysedBridge bridge(Bridge::twoSpans, [](AppManager& manager) {
    straightTendon(manager, "A", 1, 2);
    BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
    PrestressCable& cable = *input.getPrestressCable(input.getNumPrestressCables() - 1);
    // Nothing lost: P stays at the jacking force of 1000 kip.
    cable.setApplyUserLoss(true);
    cable.setUserLosses(0.0);
  });
  ResponsesOnly summary(bridge.item(41));
  const auto chapter = summary.generate();
  RGenPrestress primary(bridge.item(50));
  primary.setMode("Details");
  const auto details = primary.generate();
  const std::vector<const ReportTable*> local =
      titledFrom(*details, "Primary Frame Response After Long Term Losses for Frame 1 in Span 1 in Local");
  ASSERT_EQ(local.size(), 1u);
  const ReportTable& moments = *local.front();
  // P after all losses: the elastic shortening still takes its share of the 1000 kip.
  const TendonPrestressLoss& tendon = *RGenPrestress::findTendonLoss(
      bridge.manager().getBridgeModel()->getModelInput()->getPrestressCable(0));
  const double p = 1000.0 * (1.0 - (tendon.getImmediateLoss() + tendon.getLongTermLoss()) / tendon.getFpj());
  EXPECT_NEAR(p, 1000.0, 15.0);
  const double pe = 0.5 * p;
  for (int row = 3; row <= moments.getRows(); ++row)
    EXPECT_NEAR(std::fabs(report_reading::numberIn(moments, row, 7)), pe, 0.005 * pe) << row;
  const std::vector<const ReportTable*> secondary =
      titledFrom(*chapter, "P/S Secondary Effects After Long Term Losses  in Span 1 (All Frames)");
  ASSERT_EQ(secondary.size(), 1u);
  const ReportTable& span1 = *secondary.front();
  EXPECT_NEAR(report_reading::numberIn(span1, 3, 7), 0.0, 0.005 * pe);
  const double atBent = report_reading::numberIn(span1, span1.getRows(), 7);
  EXPECT_NEAR(std::fabs(atBent), 1.5 * pe, 0.005 * 1.5 * pe);
  EXPECT_LT(atBent * report_reading::numberIn(moments, moments.getRows(), 7), 0.0);
}

TEST(RGenPrestressResponse, TheResponseTablesOfATwoFrameBridge) {
  // One cable a frame: the frame and bridge-wide tables without the per-cable ones.
  const AnalysedBridge bridge(Bridge::twoSpansHinged, [](AppManager& manager) {
    straightTendon(manager, "A", 1, 1);
    straightTendon(manager, "C", 2, 2, false, 30.0);
  });
  ResponsesOnly summary(bridge.item(41));
  EXPECT_TRUE(test_support::matchesGoldenFile("prestress-responses.txt",
                                              report_fixtures::elementText(*summary.generate())));
}

}  // namespace rgen_ps_reports_test
