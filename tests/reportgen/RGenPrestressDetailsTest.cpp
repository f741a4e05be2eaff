// The details mode of the prestress report, section by section along a cable, and the frame
// tables of the long-term losses, on the analysed one-span and two-span report bridges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "PrestressTestSupport.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "loads/LoadManager.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/TransportPrestress.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/TendonPrestressLoss.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenPrestress.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "spec/Specification.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"
#include "units/UnitsCfg.h"

namespace rgen_prestress_details_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::titleOf;
using Texts = std::vector<std::string>;

// Multiplying by it turns a figure in ksi into the model's stress unit, and dividing turns a model
// stress such as fcir back into ksi.
constexpr double kKsi = report_fixtures::kKsi;

// A tendon through the first `spans` spans, straight or draped, 270 ksi strand, wobble
// 0.0002 /ft, no curvature friction or anchor set, jacked at its begin.
void addTendon(AppManager& manager, const std::string& name, int spans, bool draped) {
  prestress_test::Tendon tendon;
  tendon.name = name;
  // The tendon ends in this span, counted from 1: a value of 1 keeps it in the first span, 2
  // carries it through both spans of the longer bridge.
  tendon.last = spans;
  tendon.draped = draped;
  prestress_test::addTendon(manager, tendon);
}

// The first table whose title begins with the text.
const ReportTable* titledFrom(const ReportChapter& chapter, const std::string& prefix) {
  // A prefix is enough because some titles go on after the cable name, as in "(unit loss =  20.00
  // ksi )". An empty result becomes null, which the caller has to test before reading cells.
  const std::vector<const ReportTable*> tables = prestress_test::titledFrom(chapter, prefix);
  return tables.empty() ? nullptr : tables.front();
}

// Generates the chapter straight from RGenPrestress with the mode set first. The generator ends
// with this function, while the chapter is handed over to the caller.
std::unique_ptr<ReportChapter> details(const AnalysedBridge& bridge) {
  RGenPrestress generator(bridge.item(50));
  generator.setMode("Details");
  return generator.generate();
}

TEST(RGenPrestressDetails, TheSectionsOfAStraightTendonFollowTheWobble) {
  // The tendon is straight and jacked at its begin, so the expected stresses follow from the
  // wobble alone and the path never turns.
  const AnalysedBridge bridge(Bridge::oneSpan,
                              [](AppManager& manager) { addTendon(manager, "A", 1, false); });
  const auto chapter = details(bridge);
  const ReportTable* geometry =
      titledFrom(*chapter, "Immediate PS Section Properties Before FE for Frame 1 A");
  ASSERT_NE(geometry, nullptr);
  EXPECT_EQ(rowOf(*geometry, 1), (Texts{"", "", "", "   Cable Point", "", "", "Cable Stress", "CABLE", "CUMM",
                                        "ANGLE.", "CUMM."}));
  EXPECT_EQ(geometry->getCell(1, 4).format->horizontalAlignment, ReportText::centre);
  // The last row stays empty; the section at the dead end carries 202.5 e^-0.02 ksi.
  const int last = geometry->getRows() - 1;
  EXPECT_EQ(rowOf(*geometry, geometry->getRows()), Texts(11, ""));
  EXPECT_EQ(geometry->getCell(last, 2).text, "100.00");
  // 202.5 is 0.75 x 270 ksi. Over 100 ft the wobble gives 0.0002 x 100 = 0.02, and 202.5 e^-0.02 =
  // 198.49 ksi.
  EXPECT_NEAR(std::stod(geometry->getCell(last, 6).text), 202.5 * std::exp(-0.02), 0.01);
  EXPECT_NEAR(std::stod(geometry->getCell(last, 7).text), 202.5 * std::exp(-0.02), 0.01);
  // The analysis result for the same cable supplies the number of sections and the lengths to
  // compare with, so the test does not fix how finely the cable is divided.
  const TendonPrestressLoss& tendon = *RGenPrestress::findTendonLoss(
      bridge.manager().getBridgeModel()->getModelInput()->getPrestressCable(0));
  EXPECT_EQ(geometry->getCell(last, 9).text, formatReal(tendon.getLength(), 2));
  EXPECT_EQ(geometry->getCell(last, 9).text, "100.00");
  // The first row's running sums are its own values; the span is named on it alone.
  EXPECT_EQ(geometry->getCell(4, 9).text, geometry->getCell(4, 8).text);
  EXPECT_EQ(geometry->getCell(4, 11).text, geometry->getCell(4, 10).text);
  EXPECT_EQ(geometry->getCell(4, 1).text, "Span 1");
  // A section in the same span as the one above shows a single blank in place of the name, not an
  // empty text.
  EXPECT_EQ(geometry->getCell(5, 1).text, " ");
  // Three heading rows come before the sections and one empty row after them, so section i,
  // counted from 0, is in row 4 + i.
  ASSERT_EQ(geometry->getRows(), static_cast<int>(tendon.getPointData().size()) + 4);

  const ReportTable* vectors = titledFrom(*chapter, "Path Tangent Vectors for Cable Sections for Frame 1 A");
  ASSERT_NE(vectors, nullptr);
  // The same three heading rows, but no empty row at the end, hence 3 and not 4.
  EXPECT_EQ(vectors->getRows(), static_cast<int>(tendon.getPointData().size()) + 3);
  EXPECT_EQ(vectors->getCell(1, 4).format->horizontalAlignment, ReportText::left);
  // Each section's halves, back and ahead along the straight path, to six decimals.
  const TendonPointRecord& second = tendon.getPointData().at(1);
  // Row 5 holds the second section, record 1, since record 0 is in row 4.
  EXPECT_EQ(vectors->getCell(5, 3).text, formatReal(second.backDirection.getX(), 6));
  EXPECT_EQ(vectors->getCell(5, 6).text, formatReal(second.forwardDirection.getX(), 6));
  // The two directions point away from the section: the back one towards the jacking end, with a
  // negative X, and the forward one towards the dead end, with a positive X.
  EXPECT_LT(std::stod(vectors->getCell(5, 3).text), 0.0);
  EXPECT_GT(std::stod(vectors->getCell(5, 6).text), 0.0);
  EXPECT_EQ(vectors->getCell(5, 4).text, "0.000000");

  // The unit loss of 20 ksi takes 20 / 202.5 off every coefficient.
  const ReportTable* coefficients = titledFrom(*chapter, "Section Force Coefficients for Frame 1 A");
  ASSERT_NE(coefficients, nullptr);
  EXPECT_EQ(titleOf(*coefficients), "Section Force Coefficients for Frame 1 A (unit loss =  20.00 ksi )");
  EXPECT_EQ(coefficients->getCell(1, 4).text, "Beginning of Section");
  EXPECT_EQ(coefficients->getCell(1, 6).text, "End of Section");
  // The first and the last section are enough to show that the drop is the same at both ends. This
  // table has no closing row, so its last row is a section.
  for (int row : {4, coefficients->getRows()}) {
    SCOPED_TRACE(row);
    // 20 / 202.5 = 0.0988 is the expected difference. Two figures rounded to seven decimals are
    // each off by up to 0.5e-7, so their difference stays within the 2e-7 allowed.
    EXPECT_NEAR(std::stod(coefficients->getCell(row, 3).text) - std::stod(coefficients->getCell(row, 4).text),
                20.0 / 202.5, 2e-7);
    // The point and what follows it make eight characters, which means seven decimals.
    EXPECT_EQ(coefficients->getCell(row, 5).text.size() - coefficients->getCell(row, 5).text.find('.'), 8u);
  }

  const ReportTable* immediate = titledFrom(*chapter, "Immediate FE Input Data for Frame 1 A");
  const ReportTable* unit = titledFrom(*chapter, "Unit Loss FE Input Data for Frame 1 A");
  ASSERT_NE(immediate, nullptr);
  ASSERT_NE(unit, nullptr);
  // The whole title is compared because the prefix search would also accept a unit loss remark
  // after it; the immediate table must not carry one.
  EXPECT_EQ(titleOf(*immediate), "Immediate FE Input Data for Frame 1 A");
  EXPECT_EQ(titleOf(*unit), "Unit Loss FE Input Data for Frame 1 A (unit loss =  20.00 ksi )");
  EXPECT_EQ(rowOf(*immediate, 2), (Texts{"", "ft", "", "", "", "ft", "ft", "ft"}));
  // Two heading rows, an anchor row before the sections and another after them: 2 + 1 + sections +
  // 1.
  EXPECT_EQ(immediate->getRows(), static_cast<int>(tendon.getPointData().size()) + 4);
  // The anchor row always names its span.
  EXPECT_EQ(immediate->getCell(3, 1).text, "Span 1");

  const ReportTable* anchors = titledFrom(*chapter, "Immediate Anchor Set Calculations for Frame 1 A");
  ASSERT_NE(anchors, nullptr);
  // Rows 4 and 5 are read next, so at least two steps must be present below the three heading
  // rows.
  ASSERT_GT(anchors->getRows(), 4);
  // The step index counts from 0 while table rows count from 1, so step 0 is in row 4.
  EXPECT_EQ(anchors->getCell(4, 1).text, "0");
  EXPECT_EQ(anchors->getCell(5, 1).text, "1");
  // Jacked at its begin only: no second jacking.
  EXPECT_EQ(anchors->getCell(4, 5).text, "N/A");
  EXPECT_EQ(anchors->getCell(4, 6).text, "N/A");
  EXPECT_EQ(anchors->getCell(4, 3).format->horizontalAlignment, ReportText::centre);
}

TEST(RGenPrestressDetails, ADrapedPathTurnsThroughItsWholeAngle) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) { addTendon(manager, "A", 1, true); });
  const auto chapter = details(bridge);
  const ReportTable* geometry =
      titledFrom(*chapter, "Immediate PS Section Properties Before FE for Frame 1 A");
  ASSERT_NE(geometry, nullptr);
  // A parabola of 1.5 ft sag over 100 ft leaves and enters at a slope of 4 x 1.5 / 100; between
  // the first and the last section the path turns through the angle of their chords.
  const TendonPrestressLoss& tendon = *RGenPrestress::findTendonLoss(
      bridge.manager().getBridgeModel()->getModelInput()->getPrestressCable(0));
  const std::vector<TendonPointRecord>& records = tendon.getPointData();
  // The chord leaving the first section and the chord reaching the last one bound the part of the
  // path whose turning the table adds up.
  const auto& first = records.front().forwardDirection;
  const auto& last = records.back().backDirection;
  // The back direction points against the run of the cable, so the leading minus turns it round.
  // Without it a nearly straight path would give an angle near 180 degrees instead of near 0.
  const double cosine =
      -(first.getX() * last.getX() + first.getY() * last.getY() + first.getZ() * last.getZ()) /
      std::sqrt((first.getX() * first.getX() + first.getY() * first.getY() + first.getZ() * first.getZ()) *
                (last.getX() * last.getX() + last.getY() * last.getY() + last.getZ() * last.getZ()));
  const double turn = std::acos(cosine) * 180.0 / M_PI;
  // The slope of 0.06 at each end gives 2 x atan(0.06) = 6.87 degrees. Chords are a little flatter
  // than the end tangents of the parabola, which is why 0.05 degrees is allowed.
  EXPECT_NEAR(turn, 2.0 * std::atan(0.06) * 180.0 / M_PI, 0.05);
  EXPECT_EQ(geometry->getCell(4, 11).text, geometry->getCell(4, 10).text);
  // The running sum in the last section must equal the angle between the two end chords, because a
  // single parabola bends one way throughout. The row before the last is read, as the last is
  // empty.
  EXPECT_NEAR(std::stod(geometry->getCell(geometry->getRows() - 1, 11).text), turn, 0.0002);
}

// The section tables written from a list of records the test chooses.
class ChosenSections : public RGenPrestress {
 public:
  using RGenPrestress::RGenPrestress;
  // Replaces the records that generate passes to the four section writers below, which ignore
  // their own argument. Left empty, it gives tables with no sections.
  std::vector<TendonPointRecord> sections;
  // Clearing this drops the anchor set table from the chapter; the other tables are not affected.
  bool anchors = true;
  void writeCableGeometry(BridgeFrame* f, PrestressCable* c, const std::vector<TendonPointRecord>&) override {
    RGenPrestress::writeCableGeometry(f, c, sections);
  }
  void writePathTangentVectors(BridgeFrame* f, PrestressCable* c,
                               const std::vector<TendonPointRecord>&) override {
    RGenPrestress::writePathTangentVectors(f, c, sections);
  }
  void writeSectionForceCoefficients(BridgeFrame* f, PrestressCable* c,
                                     const std::vector<TendonPointRecord>&) override {
    RGenPrestress::writeSectionForceCoefficients(f, c, sections);
  }
  // The list of sections is swapped, but the begin and end anchor records are passed on unchanged.
  // The table therefore still has its two anchor rows when the list is empty.
  void writeFEInputData(BridgeFrame* f, PrestressCable* c, const std::vector<TendonPointRecord>&,
                        const TendonPointRecord& begin, const TendonPointRecord& end, int data) override {
    RGenPrestress::writeFEInputData(f, c, sections, begin, end, data);
  }
  void writeAnchorSetCalculations(BridgeFrame* f, PrestressCable* c) override {
    if (anchors) RGenPrestress::writeAnchorSetCalculations(f, c);
  }
  // Empty overrides keep the primary response and the loss detail out of the chapter, leaving the
  // section tables and, if wanted, the anchor set.
  void writePrimaryResponse(BridgeFrame*, PrestressCable*, int, int) override {}
  void writeTimeDependentLossDetail(BridgeFrame*, const Specification*) override {}
};

TEST(RGenPrestressDetails, SectionTablesWithoutSectionsAndSpansThatComeBack) {
  // Long enough to be shortened in titles: 31 characters become 27 and three dots, 30 in all, as
  // built in cut below.
  const std::string cable31(31, 'c');
  const AnalysedBridge bridge(Bridge::twoSpans,
                              [&](AppManager& manager) { addTendon(manager, cable31, 2, false); });
  const TendonPrestressLoss& tendon = *RGenPrestress::findTendonLoss(
      bridge.manager().getBridgeModel()->getModelInput()->getPrestressCable(0));
  const std::vector<TendonPointRecord>& records = tendon.getPointData();
  const std::string cut = std::string(27, 'c') + "...";

  // The list of sections is never filled, so what remains in each table is its fixed rows.
  ChosenSections none(bridge.item(50));
  none.setMode("Details");
  const auto empty = none.generate();
  const ReportTable* geometry =
      titledFrom(*empty, "Immediate PS Section Properties Before FE for Frame 1 " + cut);
  ASSERT_NE(geometry, nullptr);
  // Three heading rows and the empty closing row; the next two tables have no closing row and stop
  // at 3.
  EXPECT_EQ(geometry->getRows(), 4);
  EXPECT_EQ(titledFrom(*empty, "Path Tangent Vectors for Cable Sections for Frame 1 " + cut)->getRows(), 3);
  EXPECT_EQ(titledFrom(*empty, "Section Force Coefficients for Frame 1 " + cut)->getRows(), 3);
  const ReportTable* fe = titledFrom(*empty, "Immediate FE Input Data for Frame 1 " + cut);
  ASSERT_NE(fe, nullptr);
  // Two heading rows and the two anchor rows. The begin anchor lies in span 1 and the end anchor
  // in span 2, because the tendon runs through both.
  ASSERT_EQ(fe->getRows(), 4);
  EXPECT_EQ(fe->getCell(3, 1).text, "Span 1");
  EXPECT_EQ(fe->getCell(4, 1).text, "Span 2");

  // A section of span 1, two of span 2, then span 1 again: each run is named once.
  const TendonPointRecord* inFirst = nullptr;
  std::vector<const TendonPointRecord*> inSecond;
  for (const TendonPointRecord& record : records) {
    // A record may have no point, and a point no member. Both are tested before the name is read,
    // and the empty name that results matches neither span.
    const std::string name = record.point != nullptr && record.point->getMember() != nullptr
                                 ? record.point->getMember()->getName()
                                 : std::string();
    if (name == "Span 1" && inFirst == nullptr) inFirst = &record;
    // The first two records of span 2 are kept, so that one run is longer than a single row.
    if (name == "Span 2" && inSecond.size() < 2) inSecond.push_back(&record);
  }
  // Both searches must have succeeded before their pointers are followed to build the list.
  ASSERT_NE(inFirst, nullptr);
  ASSERT_EQ(inSecond.size(), 2u);
  ChosenSections runs(bridge.item(50));
  runs.setMode("Details");
  runs.anchors = false;
  // The records are copied into the list in an order the cable itself does not have, coming back
  // to span 1 at the end.
  runs.sections = {*inFirst, *inSecond[0], *inSecond[1], *inFirst};
  const auto chapter = runs.generate();
  const ReportTable* table = titledFrom(*chapter, "Immediate PS Section Properties Before FE for Frame 1 ");
  ASSERT_NE(table, nullptr);
  // Three heading rows, the four chosen sections and the empty closing row.
  ASSERT_EQ(table->getRows(), 3 + 4 + 1);
  // The name is shown when the span differs from that of the row above, not when it is met for the
  // first time. So row 7 names span 1 again, while row 6 repeats span 2 and stays blank.
  EXPECT_EQ((Texts{table->getCell(4, 1).text, table->getCell(5, 1).text, table->getCell(6, 1).text,
                   table->getCell(7, 1).text}),
            (Texts{"Span 1", "Span 2", " ", "Span 1"}));

  // An unnamed span leaves a single blank.
  bridge.manager().getBridgeModel()->getModelInput()->getSpan(0)->setName("");
  runs.sections = {*inFirst, *inFirst};
  const auto unnamed = runs.generate();
  const ReportTable* blank = titledFrom(*unnamed, "Immediate PS Section Properties Before FE for Frame 1 ");
  ASSERT_NE(blank, nullptr);
  // The first row is blank because the name is empty, the second because the span repeats; both
  // must give the same single blank.
  EXPECT_EQ(blank->getCell(4, 1).text, " ");
  EXPECT_EQ(blank->getCell(5, 1).text, " ");
}

TEST(RGenPrestressDetails, AnchorSetListsOfUnequalLength) {
  const AnalysedBridge bridge(Bridge::oneSpan,
                              [](AppManager& manager) { addTendon(manager, "A", 1, false); });
  ChosenSections generator(bridge.item(50));
  generator.setMode("Details");
  // In each case the fifth list fills the cable length column, the first two the first jacking and
  // the third and fourth the second. The longest list sets the number of rows, here three, and a
  // shorter list reads N/A once it runs out: lengths {0, 1} leave step 2 without one.
  const struct {
    const char* name;
    TransportPrestress::AnchorSetSeries series;
    std::vector<Texts> rows;
  } cases[] = {
      {"short lengths",
       {{{1.0 * kKsi, 2.0 * kKsi, 3.0 * kKsi}, {1.5 * kKsi, 2.5 * kKsi}, {}, {}, {0.0, 1.0}}},
       {{"0", "0.000", "1.00", "1.50", "N/A", "N/A"},
        {"1", "1.000", "2.00", "2.50", "N/A", "N/A"},
        {"2", "N/A", "3.00", "N/A", "N/A", "N/A"}}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers the report's requests for prestress losses with the series of this case. It is set
    // after the bridge has been analysed and before generate, and again for each case, because the
    // function refers to the current c.
    documentContext().results().answer<TransportPrestress>(ProviderKind::prestressLosses,
                                                           [&](TransportPrestress& request) {
                                                             // Requests of another kind are left as they came,
                                                             // without a series.
                                                             if (request.getDataKind() == 13)
                                                               request.setAnchorSetSeries(c.series);
                                                           });
    const auto chapter = generator.generate();
    const ReportTable* table = titledFrom(*chapter, "Immediate Anchor Set Calculations for Frame 1 A");
    ASSERT_NE(table, nullptr);
    // Three heading rows and one row for each step. With empty lists the table is still written,
    // with its headings alone.
    ASSERT_EQ(table->getRows(), 3 + static_cast<int>(c.rows.size()));
    EXPECT_EQ(rowOf(*table, 1),
              (Texts{"Cable Step Index", "Cable Length", "First", " Jacking", "Second", " Jacking"}));
    EXPECT_EQ(table->getCell(1, 4).format->horizontalAlignment, ReportText::left);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(rowOf(*table, 4 + static_cast<int>(i)), c.rows[i]);
  }
}

TEST(RGenPrestressDetails, TheDetailsOfATwoSectionCable) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) { addTendon(manager, "A", 1, true); });
  const TendonPrestressLoss& tendon = *RGenPrestress::findTendonLoss(
      bridge.manager().getBridgeModel()->getModelInput()->getPrestressCable(0));
  ChosenSections generator(bridge.item(50));
  generator.setMode("Details");
  generator.anchors = false;
  const std::vector<TendonPointRecord>& records = tendon.getPointData();
  // Guards the two indexed reads that follow.
  ASSERT_GE(records.size(), 2u);
  // The first two records stand for the whole cable, which keeps the golden text short and
  // independent of how many sections the analysis makes.
  generator.sections = {records[0], records[1]};
  EXPECT_TRUE(test_support::matchesGoldenFile("prestress-details-two-sections.txt",
                                              report_fixtures::elementText(*generator.generate())));
}

// ---- Time-dependent losses -------------------------------------------------------------------

void useLfd(AppManager& manager) {
  // Changes the specification and leaves the rest of the model to the caller, which adds the
  // tendon afterwards.
  prestress_test::useSpecification(manager, Specification::kLFD, Specification::kUS);
}

// The summary's loss table and the details' loss detail alone.
class LossesOnly : public RGenPrestress {
 public:
  using RGenPrestress::RGenPrestress;
  // The empty overrides silence the writers of the other tables. The two loss writers are not
  // overridden, so their output is what the base class produces.
  void writePrestressNotes(BridgeFrame*, PrestressCable*, const Specification*) override {}
  void writeInputCableProperties(BridgeFrame*, PrestressCable*) override {}
  void writeCalculatedCableProperties(BridgeFrame*, PrestressCable*) override {}
  void writeCablePathTable(BridgeFrame*, PrestressCable*, int) override {}
  void writeForceCoefficients(BridgeFrame*, PrestressCable*) override {}
  void writeTendonStressCheck(BridgeFrame*, PrestressCable*) override {}
  void writePSDisplacements(BridgeFrame*, PrestressCable*, int) override {}
  void writePSResponse(BridgeFrame*, PrestressCable*, int, int) override {}
  void writeSecondaryEffects(BridgeFrame*, int) override {}
  void writePrimaryResponse(BridgeFrame*, PrestressCable*, int, int) override {}
  void writeCableGeometry(BridgeFrame*, PrestressCable*, const std::vector<TendonPointRecord>&) override {}
  void writePathTangentVectors(BridgeFrame*, PrestressCable*,
                               const std::vector<TendonPointRecord>&) override {}
  void writeSectionForceCoefficients(BridgeFrame*, PrestressCable*,
                                     const std::vector<TendonPointRecord>&) override {}
  void writeFEInputData(BridgeFrame*, PrestressCable*, const std::vector<TendonPointRecord>&,
                        const TendonPointRecord&, const TendonPointRecord&, int) override {}
  void writeAnchorSetCalculations(BridgeFrame*, PrestressCable*) override {}
};

std::string lossText(const AnalysedBridge& bridge, const std::string& mode) {
  // The item has to suit the mode: 41 goes with the summary, and 50 is used for any other mode,
  // here the details.
  LossesOnly generator(bridge.item(mode == "Summary" ? 41 : 50));
  generator.setMode(mode);
  return report_fixtures::elementText(*generator.generate());
}

TEST(RGenPrestressLosses, TheLfdLossesFollowTheCodesFormulas) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    useLfd(manager);
    addTendon(manager, "A", 1, true);
  });
  // No mode is set here, and the summary's loss table is still expected from this item.
  LossesOnly generator(bridge.item(41));
  const auto chapter = generator.generate();
  const ReportTable* table = titledFrom(*chapter, "Time Dependent Losses (All Paths in Frame 1)");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(rowOf(*table, 1), (Texts{"Span", "Location", "Shrinkage", "Elastic Shortening", "Creep",
                                     "Relaxation", "Total", "Error"}));
  // The stresses come from the frame's own loss result, so the test checks how the table combines
  // them and not how the analysis found them.
  const FramePrestressLoss& frame =
      *RGenPrestress::findFrameLoss(bridge.manager().getBridgeModel()->getFrames().front());
  const double fcir = frame.getFcir() / kKsi;
  const double fcds = frame.getFcds() / kKsi;
  const double eci = frame.getEci() / kKsi;
  ASSERT_GT(table->getRows(), 3);
  // The last row holds fcir, fcds and the average in place of a point's losses, so the loop stops
  // before it.
  for (int row = 3; row < table->getRows(); ++row) {
    SCOPED_TRACE(row);
    // 0.80 (17000 - 150 RH) psi at RH 70; 0.5 Es / Eci fcir; 12 fcir - 7 fcds.
    EXPECT_EQ(table->getCell(row, 3).text, "5.20");
    // The shrinkage above is 0.80 x (17000 - 150 x 70) = 5200 psi, or 5.20 ksi. This line takes Es
    // as 28500 ksi, and 0.011 leaves room for the rounding to two decimals.
    EXPECT_NEAR(std::stod(table->getCell(row, 4).text), 0.5 * 28500.0 / eci * fcir, 0.011);
    EXPECT_NEAR(std::stod(table->getCell(row, 5).text), 12.0 * fcir - 7.0 * fcds, 0.011);
    double sum = 0.0;
    for (int column = 3; column <= 6; ++column) sum += std::stod(table->getCell(row, column).text);
    // Four rounded losses and a rounded total can be out by 5 x 0.005 = 0.025. Figures with two
    // decimals differ in steps of 0.01, so the gap is at most 0.02, and 0.021 covers it.
    EXPECT_NEAR(std::stod(table->getCell(row, 7).text), sum, 0.021);
  }
  EXPECT_EQ(table->getCell(3, 1).text, "Span 1");
  // Here a repeated span leaves an empty text, unlike the single blank of the section tables.
  EXPECT_EQ(table->getCell(4, 1).text, "");
  const Texts last = rowOf(*table, table->getRows());
  // Indexes count from 0, so 2, 4 and 6 are columns 3, 5 and 7 of the closing row.
  EXPECT_EQ(last[2], "fcir = " + formatReal(fcir, 2));
  EXPECT_EQ(last[4], "fcds = " + formatReal(fcds, 2));
  // rfind from position 0 returns 0 just when the text begins with the phrase; the average itself
  // is left to the golden file.
  EXPECT_EQ(last[6].rfind("Average Loss = ", 0), 0u);

  // Both modes are written from the same analysed bridge and joined into one golden text, the
  // summary first.
  EXPECT_TRUE(test_support::matchesGoldenFile("prestress-time-dependent-losses.txt",
                                              lossText(bridge, "Summary") + lossText(bridge, "Details")));
}

TEST(RGenPrestressLosses, EveryFrameListsTheBridgesPointsAndMissingOnesReadZero) {
  // Hinged: frame 1 holds span 1 and span 2 up to the hinge; its tendon covers span 1 only.
  const AnalysedBridge bridge(Bridge::twoSpansHinged,
                              [](AppManager& manager) { addTendon(manager, "A", 1, true); });
  LossesOnly generator(bridge.item(50));
  generator.setMode("Details");
  const auto chapter = generator.generate();
  const ReportTable* table = titledFrom(*chapter, "Time Dependent Loss Detail values for Frame Frame 1");
  ASSERT_NE(table, nullptr);
  // LRFD: fcir only; every superstructure point of both spans.
  EXPECT_EQ(table->getColumns(), 3);
  // The model is asked for its points, so the expected number of rows follows the bridge and is
  // not fixed in the test.
  const std::size_t points = bridge.manager()
                                 .getBridgeModel()
                                 ->getBridgePoints(bridge.manager().getBridgeModel()->getFrames().front(), 0)
                                 .size();
  EXPECT_EQ(table->getRows(), 2 + static_cast<int>(points));
  // The last point lies outside span 1, where the tendon is, so the frame has no loss for it and
  // the row reads zero instead of being left out.
  EXPECT_EQ(table->getCell(table->getRows(), 3).text, "0.00");
  const std::vector<BridgeFrame*> frames = bridge.manager().getBridgeModel()->getFrames();
  // The hinge divides the bridge into two frames, and the tables read in this test belong to the
  // first.
  ASSERT_EQ(frames.size(), 2u);

  // Under LFD the losses table of a frame runs over its own points only, zeros where its map
  // holds none, and always closes with the fcir row.
  bridge.manager().getSpecification()->applyChange(Specification::kLFD, Specification::kUS);
  LossesOnly summary(bridge.item(41));
  const auto lfd = summary.generate();
  const ReportTable* losses = titledFrom(*lfd, "Time Dependent Losses (All Paths in Frame 1)");
  ASSERT_NE(losses, nullptr);
  std::vector<BridgePoint*> own;
  frames.front()->getBridgePoints(own, true, 1);
  // Two heading rows, one row for each point of the frame itself, and the closing row. Unlike the
  // detail table above, points of the other frame are not listed.
  EXPECT_EQ(losses->getRows(), 2 + static_cast<int>(own.size()) + 1);
  EXPECT_EQ(rowOf(*losses, losses->getRows())[2].rfind("fcir = ", 0), 0u);
}

}  // namespace rgen_prestress_details_test
