// The live-load force chapters on the analysed one- and two-span bridges: the controlling span
// and column tables against the moving-load closed forms, and the detailed tables with the truck
// and lane placements behind each value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loads/LaneLayout.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "report/ReportLine.h"
#include "report/ReportManager.h"
#include "reportgen/LiveLoadReport.h"
#include "reportgen/RGenUnfLiveLoad.h"
#include "reportgen/ReportGeneratorTable.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "support/GoldenFile.h"
#include "support/LoadAnalysisHarness.h"
#include "support/ReportFixtures.h"

namespace rgen_unf_live_load_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::numberIn;
using report_reading::rowLabelled;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::textsOf;
using report_reading::titleOf;
using Row = std::vector<std::string>;

// Compared for full equality with what notesOf returns, so any change of wording in the report has
// to be repeated here.
const std::string kColumnNote = "These column forces should not be used for substructure analysis and design";

// Joins the pieces of the notes paragraph without a separator. A table without notes, or with
// notes that are not a paragraph, gives an empty string, so a comparison with kColumnNote fails
// cleanly instead of dereferencing null.
std::string notesOf(const ReportTable& table) {
  const auto* notes = dynamic_cast<const ReportParagraph*>(table.getNotes());
  if (notes == nullptr) return {};
  std::string text;
  for (const ReportText& piece : notes->getPieces()) text += piece.getText();
  return text;
}

// The second list that getVehicles fills is dropped here. Callers change vehicles and trucks
// through the returned pointers, so these must not be used after the manager's bridge is gone.
std::vector<LiveLoadVehicle*> vehiclesOf(AppManager& manager) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  manager.getLoadManager()->getVehicles(vehicles, active);
  return vehicles;
}

// Every entry of every vehicle without the allowance, or without its lane.
void changeEntries(AppManager& manager, bool impact, bool lanes) {
  // setEnvelopeVehicle takes all settings of an entry at once, so whatever is to stay is read back
  // from the same index and passed on. The "impact &&" can only switch an allowance off: an entry
  // that had none does not gain one when impact is true.
  for (LiveLoadVehicle* vehicle : vehiclesOf(manager))
    for (int i = 0; i < vehicle->getNumEnvelopeVehicles(); ++i)
      vehicle->setEnvelopeVehicle(i, vehicle->getLongTruck(i), impact && vehicle->getImpactOnTruck(i),
                                  lanes ? vehicle->getLaneLoad(i) : nullptr, impact && vehicle->getImpactOnLane(i),
                                  vehicle->getNeglectAxles(i), vehicle->getApplyToPosMom(i),
                                  vehicle->getApplyToNegMom(i), vehicle->getApplyToShear(i),
                                  vehicle->getApplyToIntReac(i));
}

// Moving-load closed forms for one lane on a simple span of L = 100 ft (kip, ft): the design
// truck's greatest moment 18L - 280 and end shear 72 - 672/L; the lane's wL^2/8 and wL/2.
constexpr double kTruckMoment = 18.0 * 100.0 - 280.0;
// 0.64 * 10000 / 8 = 800. With the truck's 1800 - 280 = 1520, the plain sum at mid-span is 2320.
constexpr double kLaneMoment = 0.64 * 100.0 * 100.0 / 8.0;
// 72 - 6.72 = 65.28, the shear at the support before any allowance.
constexpr double kTruckShear = 72.0 - 672.0 / 100.0;
constexpr double kLaneShear = 0.64 * 100.0 / 2.0;
// Multiplies the truck's part only and never the lane's: 1.33 * 1520 + 800 = 2821.60 for the
// moment, and 1.33 * 65.28 + 32 = 118.82 for the shear.
constexpr double kAllowance = 1.33;

TEST(RGenUnfLiveLoadCtrl, SpanTablesAreHeadedAsTheStandardCasesGiveThem) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(32);
  ASSERT_NE(chapter, nullptr);
  // Three tables for each active vehicle, the design vehicle's first.
  const auto tables = tablesOf(*chapter);
  // The number of vehicles is asked from the load manager and not written down, so the table count
  // follows the bridge's own set of active live loads.
  const std::size_t vehicles = live_load_report::activeLiveLoads(*bridge.manager().getLoadManager()).size();
  ASSERT_EQ(tables.size(), 3 * vehicles);
  const std::string L = "# Lanes";
  // All three tables share a width of 16 columns, so unused columns at the right appear as empty
  // strings. The column numbers used further down are counted from 1 along these rows: in the
  // moment table 3 is MZ+ and 8 is MZ-, in the shear table 3 is VY+ and 10 is VY-.
  EXPECT_EQ(rowOf(*tables[0], 1), (Row{"Location", L, "MZ+", "assoc VY", L, "", L, "MZ-", "assoc VY", L, "", "",
                                       "", "", "", ""}));
  EXPECT_EQ(rowOf(*tables[1], 1), (Row{"Location", L, "VY+", "assoc MZ", L, "assoc TX", L, "", L, "VY-",
                                       "assoc MZ", L, "assoc TX", L, "", ""}));
  EXPECT_EQ(rowOf(*tables[2], 1),
            (Row{"Location", L, "TX+", "", L, "AX-", "", L, "TX-", "", "", "", "", "", "", ""}));
  // The units of one table stay in it.
  EXPECT_EQ(rowOf(*tables[2], 2),
            (Row{"ft", "", "kip·ft", "", "", "kip", "", "", "kip·ft", "", "", "", "", "", "", ""}));
  EXPECT_EQ(titleOf(*tables[0]), "Dynamic Load Allowance (Included) = 1.3300");
  // The allowance line stands above the first table of the group and is not repeated on the
  // second.
  EXPECT_EQ(titleOf(*tables[1]), "");
  const Row texts = textsOf(*chapter);
  // One text for the chapter's title and one section title for each vehicle.
  ASSERT_EQ(texts.size(), 1 + vehicles);
  EXPECT_EQ(texts[0], "Live Load - Controlling Unfactored Span Forces");
  EXPECT_EQ(texts[1], "LRFD Design Vehicle  -  Span 1");

  // One lane: the truck with its allowance and the lane, at mid-span and at the first point.
  const double lanes = numberIn(*tables[0], rowLabelled(*tables[0], "50.00"), 2);
  // The closed forms hold for a single lane. The count is read from the table and then used as a
  // factor below, so this line makes sure that the factor really is 1.
  EXPECT_EQ(lanes, 1.0);
  EXPECT_NEAR(numberIn(*tables[0], rowLabelled(*tables[0], "50.00"), 3),
              lanes * (kAllowance * kTruckMoment + kLaneMoment), 0.005);
  // The tolerance above checks the value, while this pins the printed form with its two decimals.
  EXPECT_EQ(tables[0]->getCell(rowLabelled(*tables[0], "50.00"), 3).text, "2821.60");
  const int firstPoint = rowLabelled(*tables[1], "0.00");
  EXPECT_NEAR(numberIn(*tables[1], firstPoint, 3), lanes * (kAllowance * kTruckShear + kLaneShear), 0.005);
  EXPECT_EQ(tables[1]->getCell(firstPoint, 3).text, "118.82");
  // The torsion that goes with a shear is counted with the shear's lanes.
  for (int row = 3; row <= tables[1]->getRows(); ++row) {
    // Column 7 is the lane count beside the TX that goes with VY+, and column 2 is that of VY+
    // itself. Columns 14 and 9 are the same pair for VY-. The loop starts at row 3 because rows 1
    // and 2 hold the headings and the units.
    EXPECT_EQ(tables[1]->getCell(row, 7).text, tables[1]->getCell(row, 2).text) << row;
    EXPECT_EQ(tables[1]->getCell(row, 14).text, tables[1]->getCell(row, 9).text) << row;
  }
  EXPECT_TRUE(test_support::matchesGoldenFile("live-load-controlling-spans-one-span.txt",
                                              report_fixtures::elementText(*chapter, 200.0)));
}

// Runs the report manager as a whole instead of asking for chapter 32, so it checks that the
// chapter is part of the selection a bridge starts with. Its place among the other titles is left
// open.
TEST(RGenUnfLiveLoadCtrl, TheDefaultReportHoldsTheControllingSpanForces) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  ReportManager& reports = *bridge.manager().getReportManager();
  reports.generate();
  std::vector<std::string> titles;
  for (const auto& generator : reports.getGenerators()) titles.push_back(generator->getTitle());
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Live Load - Controlling Unfactored Span Forces"), titles.end());
}

TEST(RGenUnfLiveLoadCtrl, TheAllowanceLineFollowsTheCodeAndSaysWhenImpactIsOff) {
  {
    // Switches off the allowance of each entry but keeps the lanes, so the mid-span moment must
    // fall from 2821.60 to 1520 + 800 = 2320. The title still names the factor and adds that it is
    // not applied.
    const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) { changeEntries(manager, false, true); });
    const auto chapter = bridge.chapter(32);
    ASSERT_NE(chapter, nullptr);
    const auto tables = tablesOf(*chapter);
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(titleOf(*tables[0]), "Dynamic Load Allowance (Included) = 1.3300 (Impact is off)");
    // Without the allowance the truck counts as it is.
    EXPECT_NEAR(numberIn(*tables[0], rowLabelled(*tables[0], "50.00"), 3), kTruckMoment + kLaneMoment, 0.005);
  }
  {
    // Standard Specifications 3.8.2: I = 50 / (L + 125).
    const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
      manager.getSpecification()->applyChange(Specification::kLFD, Specification::kUS);
    });
    const auto chapter = bridge.chapter(32);
    ASSERT_NE(chapter, nullptr);
    const auto tables = tablesOf(*chapter);
    ASSERT_FALSE(tables.empty());
    // For L = 100 the fraction is 50 / 225 = 0.2222. This line ties the title to the formula, and
    // the next one pins the printed text, so a fault shared with formatReal would still show.
    EXPECT_EQ(titleOf(*tables[0]), "Dynamic Load Allowance (Included) = " + formatReal(1.0 + 50.0 / 225.0, 4));
    EXPECT_EQ(titleOf(*tables[0]), "Dynamic Load Allowance (Included) = 1.2222");
  }
}

// Two lanes for positive moment, three for negative moment, one and a half for shear.
void distinctLaneCounts(AppManager& manager) {
  // The three counts differ on purpose: a value printed with the lanes of another kind of force
  // then shows a wrong number, which equal counts would hide. Each distribution gets a single
  // entry, and all three are handed over in one call.
  std::vector<LaneDistrib> distributions;
  for (const auto& [applications, lanes] : {std::pair{Row{"M+"}, 2.0}, std::pair{Row{"M-", "Mc"}, 3.0},
                                            std::pair{Row{"V"}, 1.5}}) {
    LaneDistrib distribution;
    distribution.forceApplications = applications;
    LaneLayInfo entry;
    entry.numLanes = lanes;
    distribution.entries.push_back(entry);
    distributions.push_back(distribution);
  }
  manager.getLoadManager()->getLaneLayout()->setDistributions("super", distributions);
}

TEST(RGenUnfLiveLoadCtrl, EachValueIsCountedWithTheLanesOfItsOwnSign) {
  const AnalysedBridge bridge(Bridge::twoSpans, distinctLaneCounts);
  const auto chapter = bridge.chapter(32);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_GE(tables.size(), 3u);
  // These count the moments of each sign that were really compared. Near-zero rows are skipped
  // below, so without the two final checks the test could pass with one of the signs never seen.
  int negative = 0;
  int positive = 0;
  for (int row = 3; row <= tables[0]->getRows(); ++row) {
    SCOPED_TRACE(tables[0]->getCell(row, 1).text);
    // MZ+ with the positive-moment lanes, MZ- with the negative-moment lanes, their shears with
    // the shear lanes.
    EXPECT_EQ(tables[0]->getCell(row, 2).text, "2.000");
    // Column 5 belongs to the shear beside MZ+. It must show 1.500 even though the moment in the
    // same row is counted with 2.000.
    EXPECT_EQ(tables[0]->getCell(row, 5).text, "1.500");
    EXPECT_EQ(tables[0]->getCell(row, 7).text, "3.000");
  }
  // The moment that goes with a shear: the negative-moment lanes where it is negative.
  for (const ReportTable* table : {tables[1]})
    for (int row = 3; row <= table->getRows(); ++row)
      for (int column : {4, 11}) {
        // Columns 4 and 11 hold the moments that go with VY+ and VY-. The lane count of such a
        // moment stands one column to its right, and that of the governing shear two columns to
        // its left.
        SCOPED_TRACE(table->getCell(row, 1).text);
        const double moment = numberIn(*table, row, column);
        // A printed zero may stand for either sign.
        if (std::abs(moment) < 0.01) continue;
        // A printed moment of -50.00 in column 4, for example, needs "3.000" in column 5, while
        // column 2 keeps the shear's "1.500".
        EXPECT_EQ(table->getCell(row, column + 1).text, moment < 0.0 ? "3.000" : "2.000") << column;
        (moment < 0.0 ? negative : positive) += 1;
        EXPECT_EQ(table->getCell(row, column - 2).text, "1.500");
      }
  EXPECT_GT(negative, 0);
  EXPECT_GT(positive, 0);
}

TEST(RGenUnfLiveLoadCtrl, ColumnTablesAreMadeForTheItemTheTreeNeverOffers) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  // Shows that the tree has no such item, which is why one is made by hand below. That item is
  // given no reference to the bridge, yet the chapter names its columns, so the bridge has to stay
  // alive until the chapter has been written.
  EXPECT_EQ(bridge.item(33), nullptr);
  report_reading::HandMadeItem item("Live Load", 30, "Controlling Unfactored Column Forces", 33, -1);
  ReportGeneratorTable factory;
  // The factory makes it; the chapter is that of the program's class.
  const auto generator = factory.createGenerator(*item.leaf);
  ASSERT_NE(generator, nullptr);
  EXPECT_EQ(generator->getClassName(), "RGenUnfLiveLoadCtrl");
  const auto chapter = generator->generate();
  const auto tables = tablesOf(*chapter);
  // Two columns of ten cases each for every vehicle.
  const std::size_t vehicles = live_load_report::activeLiveLoads(*bridge.manager().getLoadManager()).size();
  // Tables 0 to 9 belong to the first column and 10 to 19 to the second. The allowance line is
  // expected at the first table of each column, hence the checks on 0 and 10, and an empty title
  // on 1.
  ASSERT_EQ(tables.size(), 20 * vehicles);
  EXPECT_EQ(titleOf(*tables[0]), "No Dynamic Load Allowance           # lanes = 1.000");
  EXPECT_EQ(titleOf(*tables[1]), "");
  EXPECT_EQ(titleOf(*tables[10]), "No Dynamic Load Allowance           # lanes = 1.000");
  // The order matters: the loop compares the heading in column 3 of table k with entry k, the
  // negative case before the positive one.
  const Row heads{"AX-", "AX+", "MY-", "MY+", "MZ-", "MZ+", "VY-", "VY+", "VZ-", "VZ+"};
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(tables[k]->getCell(1, 3).text, heads[k]) << k;
    EXPECT_EQ(tables[k]->getColumns(), 7);
    EXPECT_EQ(notesOf(*tables[k]), kColumnNote);
  }
  EXPECT_EQ(rowOf(*tables[0], 1), (Row{"Location", "", "AX-", "assoc MY", "assoc MZ", "assoc VY", "assoc VZ"}));
  EXPECT_EQ(textsOf(*chapter)[1], "LRFD Design Vehicle  -  Bent 2, Column 1");
}

TEST(LiveLoadReport, LongNamesAreCutInTheMiddleOrAtTheirEnds) {
  const std::string span(45, 's');
  // 45 characters exceed the limit of 38, so the span name is cut in its middle.
  EXPECT_EQ(live_load_report::spanSectionTitle("Vehicle", span), "Vehicle  -  " + abbreviateText(span, 38, "mid"));
  // The expected title above is built with abbreviateText itself. This checks that the function
  // really shortened the name, as otherwise both sides could agree on an uncut one.
  EXPECT_NE(abbreviateText(span, 38, "mid").find("..."), std::string::npos);
  // The limit itself: a name of exactly 38 characters is left whole.
  EXPECT_EQ(live_load_report::spanSectionTitle("Vehicle", std::string(38, 's')), "Vehicle  -  " + std::string(38, 's'));
  // Bent and column are cut separately, each to 18 characters at its end. With 21 and 22
  // characters both names are over the limit.
  EXPECT_EQ(live_load_report::columnSectionTitle("Vehicle", "Bent 2 over the river", "Column 1 upstream side"),
            "Vehicle  -  " + abbreviateText("Bent 2 over the river", 18, "end") + ", " +
                abbreviateText("Column 1 upstream side", 18, "end"));
  EXPECT_EQ(abbreviateText("Bent 2 over the river", 18, "end").size(), 18u);
}

// Returns the first table whose second column has the given heading and whose title agrees with
// the wanted allowance, or null if there is none. The title must begin with "Dynamic": "No Dynamic
// Load Allowance" contains the word too, but at position 3, and so counts as without. The pointer
// leads into the chapter, which must outlive it.
const ReportTable* detailTable(const ReportChapter& chapter, const std::string& head, bool withAllowance) {
  for (const ReportTable* table : tablesOf(chapter))
    if (table->getCell(1, 2).text == head &&
        (titleOf(*table).rfind("Dynamic", 0) == 0) == withAllowance)
      return table;
  return nullptr;
}

TEST(RGenUnfLiveLoad, MidspanShowsTheSumThenTheTruckAndTheLaneWhereTheyStood) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(36);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* without = detailTable(*chapter, "MZ+", false);
  const ReportTable* with = detailTable(*chapter, "MZ+", true);
  ASSERT_NE(without, nullptr);
  ASSERT_NE(with, nullptr);
  EXPECT_EQ(titleOf(*without), "No Dynamic Load Allowance");
  EXPECT_EQ(titleOf(*with), "Dynamic Load Allowance (Included) = 1.3300");
  EXPECT_EQ(rowOf(*without, 1), (Row{"Location", "MZ+", "VY", "", "Control Info"}));

  // The same location appears twice in this table. The label search is relied on to give the upper
  // row, the one with the sum; the truck's row is looked for separately below the detail heading.
  const int combined = rowLabelled(*without, "50.00");
  ASSERT_GT(combined, 0);
  EXPECT_EQ(without->getCell(combined, 2).text, formatReal(kTruckMoment + kLaneMoment, 2));
  EXPECT_EQ(without->getCell(combined, 2).text, "2320.00");
  EXPECT_EQ(without->getCell(combined, 5).text, "HL-93 Design Truck  +  HL-93 Design Lane");
  // 100.00 is the far end of the span and so the last row of the sums. An empty row follows, then
  // the heading of the detailed part.
  const int empty = rowLabelled(*without, "100.00") + 1;
  EXPECT_EQ(rowOf(*without, empty), Row(5, ""));
  EXPECT_EQ(without->getCell(empty + 1, 1).text, "Detailed Truck and Lane Information");
  // The detailed rows: the truck's, then the lane's without a location.
  int truck = 0;
  // Starts below the heading, so the sum's row for 50.00 cannot be taken for the truck's.
  for (int row = empty + 2; row <= without->getRows(); ++row)
    if (without->getCell(row, 1).text == "50.00") truck = row;
  ASSERT_GT(truck, 0);
  EXPECT_EQ(without->getCell(truck, 2).text, "1520.00");
  // The lane's row has no location and cannot be found by label, so it is reached as the row after
  // the truck's. The two parts, 1520.00 and 800.00, add up to the 2320.00 of the sum.
  EXPECT_EQ(without->getCell(truck + 1, 1).text, "");
  EXPECT_EQ(without->getCell(truck + 1, 2).text, "800.00");
  EXPECT_EQ(without->getCell(truck + 1, 5).text, "HL-93 Design Lane");
  // The middle axle over mid-span: the front axle 14 ft ahead of it, the variable rear spacing at
  // the 14 ft that gives 18L - 280.
  EXPECT_EQ(without->getCell(truck, 5).text,
            "HL-93 Design Truck, Forward, 1st axle at 64.00, Variable spacing 14.00");

  const int combinedWith = rowLabelled(*with, "50.00");
  EXPECT_NEAR(numberIn(*with, combinedWith, 2), kAllowance * kTruckMoment + kLaneMoment, 0.005);
  int truckWith = 0;
  for (int row = rowLabelled(*with, "100.00") + 2; row <= with->getRows(); ++row)
    if (with->getCell(row, 1).text == "50.00") truckWith = row;
  ASSERT_GT(truckWith, 0);
  // 1.33 * 1520 = 2021.60, while the lane below it keeps its 800.00. Together they give the
  // 2821.60 of the combined row.
  EXPECT_EQ(with->getCell(truckWith, 2).text, "2021.60");
  EXPECT_EQ(with->getCell(truckWith + 1, 2).text, "800.00");
  EXPECT_EQ(with->getCell(combinedWith, 2).text, "2821.60");
  EXPECT_TRUE(test_support::matchesGoldenFile("live-load-detail-moment-one-span.txt",
                                              test_support::reportText(120, {*without})));
}

TEST(RGenUnfLiveLoad, ATrucksOnlyVehicleHasOnePass) {
  // The lanes are removed and the allowance is kept. With nothing to add up, the table has no sums
  // to break down, and the truck's values stand directly in the first rows.
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) { changeEntries(manager, true, false); });
  const auto chapter = bridge.chapter(36);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* table = detailTable(*chapter, "MZ+", false);
  ASSERT_NE(table, nullptr);
  // rowLabelled answers 0 for a label that is not in the table, which works because rows are
  // counted from 1.
  EXPECT_EQ(rowLabelled(*table, "Detailed Truck and Lane Information"), 0);
  const int mid = rowLabelled(*table, "50.00");
  EXPECT_EQ(table->getCell(mid, 2).text, "1520.00");
  // The row after mid-span is already the next point, so no lane row has been put between them.
  EXPECT_EQ(table->getCell(mid + 1, 1).text, "60.00");
}

TEST(RGenUnfLiveLoad, APointWithoutResponseSaysSoInBothPasses) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const ResultInfo* item = bridge.item(36);
  ASSERT_NE(item, nullptr);
  // The generator takes a pointer to a non-const item, while the bridge hands out a const one.
  RGenUnfLiveLoad generator(const_cast<ResultInfo*>(item));
  LoadManager& loads = *bridge.manager().getLoadManager();
  const LoadType* live = live_load_report::activeLiveLoads(loads).at(0);
  // Asking for the span after "no span" gives the first one, which on this bridge is the only one.
  Span* span = bridge.manager().getBridgeModel()->getConnectivity()->getSpanAhedOfSpan(nullptr);
  std::vector<BridgePoint*> points = bridge.manager().getBridgeModel()->getBridgePoints(span, 1);
  // The copy has the location of the last point but is an object of its own, and it provides the
  // point without a response. It is added to the local list only, so the model keeps its points,
  // and it must live until the table is written.
  BridgePoint stray(*points.back());
  points.push_back(&stray);
  ReportChapter chapter;
  // Called directly and not through generate(), because only this way can the list of points be
  // chosen. The chapter then holds this one table.
  generator.writeDetailTable(chapter, *live, *loads.getLoadCases(MemberKind::span).at(1),
                             *live_load_report::vehicleOf(loads, *live), points, false);
  const auto tables = tablesOf(chapter);
  ASSERT_EQ(tables.size(), 1u);
  int noResponse = 0;
  for (int row = 3; row <= tables[0]->getRows(); ++row)
    if (tables[0]->getCell(row, 5).text == "No Vehicle Response") {
      ++noResponse;
      EXPECT_EQ(rowOf(*tables[0], row), (Row{"100.00", "", "", "", "No Vehicle Response"}));
    }
  // The stray point appears once among the sums and once among the detailed rows, both times at
  // 100.00 with its value cells empty.
  EXPECT_EQ(noResponse, 2);
}

TEST(LiveLoadReport, AReversedTruckCountsItsFirstSetAsItRan) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  LongTruck* truck = vehiclesOf(bridge.manager()).at(0)->getLongTruck(0);
  ASSERT_NE(truck, nullptr);
  ASSERT_GT(truck->getNumAxleSets(), 1);
  // A copy is turned round to learn the reversed axle counts, because reversing the vehicle's own
  // truck would change the bridge's data.
  LongTruck reversed(*truck);
  reversed.reverse();
  // If the first set had the same number of axles in both directions, the two expected texts could
  // not show which direction had been used.
  ASSERT_NE(truck->getNumAxles(1), reversed.getNumAxles(1));
  TruckResponse response;
  response.truck = truck;
  // The gaps are 10 and 14 ft, unequal on purpose, so that measuring at the wrong axle gives a
  // different text.
  response.axlePositions = {60.0, 50.0, 36.0};
  response.forward = truck->isForward();
  // n is the number of axles in the first set, so the variable gap lies between axle n and the
  // next, at indexes n - 1 and n. For n = 1 that is 60 - 50 = 10.00, for n = 2 it is 50 - 36 =
  // 14.00. A set holding all the axles would read past the end.
  const auto spacing = [](int n, const std::vector<double>& at) {
    return formatReal(at[static_cast<std::size_t>(n) - 1] - at[static_cast<std::size_t>(n)], 2);
  };
  EXPECT_EQ(live_load_report::truckPlacement(response, 20),
            abbreviateText(truck->getName(), 20, "end") + ", Forward, 1st axle at 60.00, Variable spacing " +
                spacing(truck->getNumAxles(1), response.axlePositions));
  // Only the direction changes and the positions stay, so the first axle is still at 60.00 and
  // just the place of the variable gap moves.
  response.forward = !truck->isForward();
  EXPECT_EQ(live_load_report::truckPlacement(response, 20),
            abbreviateText(truck->getName(), 20, "end") + ", Reverse, 1st axle at 60.00, Variable spacing " +
                spacing(reversed.getNumAxles(1), response.axlePositions));
  // The stored truck is left as it was.
  EXPECT_NE(truck->getNumAxles(1), reversed.getNumAxles(1));
}

TEST(LiveLoadReport, ATruckOfOneAxleSetHasNoVariableSpacing) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const LongTruck* single = nullptr;
  // Once a truck is found, the condition on single keeps the inner loop from running again, so the
  // first match is kept. Entries without a truck are passed over.
  for (LiveLoadVehicle* vehicle : vehiclesOf(bridge.manager()))
    for (int i = 0; i < vehicle->getNumEnvelopeVehicles() && single == nullptr; ++i)
      if (vehicle->getLongTruck(i) != nullptr && vehicle->getLongTruck(i)->getNumAxleSets() == 1)
        single = vehicle->getLongTruck(i);
  ASSERT_NE(single, nullptr);
  TruckResponse response;
  response.truck = const_cast<LongTruck*>(single);
  response.forward = single->isForward();
  // There are two axles and thus a gap to measure, but it lies within the one set and must not be
  // reported as variable.
  response.axlePositions = {52.0, 48.0};
  // A name length of -1 leaves out the truck's name together with its comma, whereas 20 in the
  // test above puts the shortened name first.
  EXPECT_EQ(live_load_report::truckPlacement(response, -1), "Forward, 1st axle at 52.00");
}

TEST(RGenUnfLiveLoad, ALongTruckNameIsCutAtTwentyInItsRowAndThirtyInTheSum) {
  // The length lies between the two limits, so the same name must be cut in the detailed row and
  // stay whole in the sum.
  const std::string name = "Design Truck of the Coast";  // 25 characters
  const AnalysedBridge bridge(Bridge::oneSpan,
                              [&name](AppManager& manager) { vehiclesOf(manager).at(0)->getLongTruck(0)->setName(name); });
  const auto chapter = bridge.chapter(36);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* table = detailTable(*chapter, "MZ+", false);
  ASSERT_NE(table, nullptr);
  const int mid = rowLabelled(*table, "50.00");
  EXPECT_EQ(table->getCell(mid, 5).text, name + "  +  HL-93 Design Lane");
  int truck = 0;
  for (int row = rowLabelled(*table, "100.00") + 2; row <= table->getRows(); ++row)
    if (table->getCell(row, 1).text == "50.00") truck = row;
  ASSERT_GT(truck, 0);
  // Only the beginning of the cell is compared, as the axle position and spacing that follow are
  // not the subject here.
  EXPECT_EQ(table->getCell(truck, 5).text.rfind(abbreviateText(name, 20, "end") + ", Forward", 0), 0u);
}

TEST(RGenUnfLiveLoad, ColumnTablesComeWithoutAllowanceAndWithTheNote) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  const auto chapter = bridge.chapter(37);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 20u);  // ten cases, two columns, one vehicle
  // Unlike the controlling column tables, where a following table has an empty title, each table
  // here repeats the allowance line.
  for (const ReportTable* table : tables) {
    EXPECT_EQ(titleOf(*table), "No Dynamic Load Allowance");
    EXPECT_EQ(notesOf(*table), kColumnNote);
  }
}

TEST(RGenUnfLiveLoad, ProgressStepsOncePerItemAsAnnounced) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  for (int id : {36, 37}) {
    // Created before the chapter so that it is there to record the steps, and anew for each id so
    // that the steps of 36 are not counted again for 37.
    const load_harness::RecordingProgress progress;
    const auto chapter = bridge.chapter(id);
    ASSERT_NE(chapter, nullptr);
    // Comparing the whole list checks the number of steps as well as the text: a second step or
    // none at all fails.
    EXPECT_EQ(progress.steps, Row{"Writing Unfactored Live Load Data..."}) << id;
  }
}

}  // namespace rgen_unf_live_load_test
