// The live-load reaction chapters: the bent's column reactions on the two-span bridge against the
// two-span reaction influence line, the abutments' end shears on the one-span bridge against
// simple-span statics, and the table layouts, names and missing results around them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "loads/LoadManager.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Substructure.h"
#include "model/TransportReac.h"
#include "report/ReportGenBase.h"
#include "report/ReportManager.h"
#include "report/ReportText.h"
#include "reportgen/LiveLoadReport.h"
#include "reportgen/ReportGeneratorTable.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace rgen_ll_reaction_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::numberIn;
using report_reading::rowLabelled;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::textsOf;
using report_reading::titleOf;
using Row = std::vector<std::string>;

// Span length in feet, 100 as the figures below use it. The hand-worked expectations are written
// in terms of it, but the literal texts such as 97.28 and 65.28 hold only for 100 ft.
constexpr double kL = report_fixtures::kSpanLength;

// getVehicles fills two lists. The active flags are dropped here, so this helper does no filtering
// of its own, and a position in the result serves as the vehicle index for setVehicleActive.
std::vector<LiveLoadVehicle*> vehiclesOf(AppManager& manager) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  manager.getLoadManager()->getVehicles(vehicles, active);
  return vehicles;
}

// The reaction at the middle support of two equal spans for a unit load at a from the far end.
double interiorReaction(double a) {
  // The influence line is 0 for a load at the far end and 1 for a load over the middle support. At
  // a = 86 of 100 ft it gives 86 x (30000 - 7396) / 2000000 = 0.972.
  return a * (3.0 * kL * kL - a * a) / (2.0 * kL * kL * kL);
}

// The tables of a chapter with the text written just before each.
std::vector<std::pair<std::string, const ReportTable*>> tablesAfterTexts(const ReportChapter& chapter) {
  // The table pointers belong to the chapter, which must outlive the returned list.
  std::vector<std::pair<std::string, const ReportTable*>> found;
  std::string text;
  for (const ReportElement* element : chapter.getChildren()) {
    // The last text is kept after a table takes it, so two tables in a row share it, and a table
    // ahead of all texts gets an empty string.
    if (const auto* line = dynamic_cast<const ReportText*>(element)) text = line->getText();
    if (const auto* table = dynamic_cast<const ReportTable*>(element)) found.emplace_back(text, table);
  }
  return found;
}

// The expected values come from statics, not from the program: one truck row and one lane row for
// the same response, each compared by magnitude within half a percent.
TEST(RGenLLbentReac, TheDesignTruckAndLaneAtTheBentFollowTheReactionLine) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  const auto chapter = bridge.chapter(38, 0);
  ASSERT_NE(chapter, nullptr);
  const Row texts = textsOf(*chapter);
  ASSERT_GE(texts.size(), 3u);
  // Text 0 is the chapter's title, so the bent heading starts at index 1 and the line naming the
  // first entry's loads follows it.
  EXPECT_EQ(texts[1], "Bent 2 Reactions  -  LRFD Design Vehicle");
  EXPECT_EQ(texts[2], "HL-93 Design Truck  +  HL-93 Design Lane");
  const auto tables = tablesOf(*chapter);
  ASSERT_FALSE(tables.empty());
  const ReportTable& table = *tables[0];
  EXPECT_EQ(titleOf(table), "No Dynamic Load Allowance  -  Single Lane");
  EXPECT_EQ(rowOf(table, 1),
            (Row{"Location", "Primary", "T / L", "AX", "VY", "VZ", "MY", "MZ", "", "Control Info"}));
  EXPECT_EQ(rowOf(table, 2), (Row{"", "DOF", "", "kip", "kip", "kip", "kip·ft", "kip·ft", "", ""}));
  // Rows 1 and 2 are headings. One case takes two rows, the truck's share and then the lane's, so
  // row 4 belongs to the same AX- case as row 3.
  ASSERT_EQ(rowOf(table, 3).at(0), "Col Bots");
  ASSERT_EQ(rowOf(table, 3).at(1), "AX-");
  ASSERT_EQ(rowOf(table, 3).at(2), "Truck");
  ASSERT_EQ(rowOf(table, 4).at(2), "Lane");
  // The middle axle (32 kip) over the bent, the two others 14 ft away on either side.
  const double truck = 32.0 + (32.0 + 8.0) * interiorReaction(kL - 14.0);
  // Ties the helper to a figure worked by hand: 32 + 40 x 0.972 = 70.88 kip. A slip in
  // interiorReaction shows up here before the report is compared with it.
  EXPECT_NEAR(truck, 70.88, 0.005);
  EXPECT_NEAR(std::abs(numberIn(table, 3, 4)), truck, 0.005 * truck);
  // 0.64 kip/ft over both spans: 5/4 of the 0.64 x 100 ft a span carries.
  EXPECT_NEAR(std::abs(numberIn(table, 4, 4)), 1.25 * 0.64 * kL, 0.005 * 80.0);
  // Only the truck row describes a placement. The lane row leaves its last cell empty.
  EXPECT_EQ(table.getCell(3, 10).text, "Reverse, 1st axle at 109.00, Variable spacing 14.00");
  EXPECT_EQ(table.getCell(4, 10).text, "");
  // The marker is on both rows or on neither.
  EXPECT_EQ(table.getCell(3, 9).text, table.getCell(4, 9).text);
  for (int row = 3; row <= table.getRows(); ++row) {
    const std::string marker = table.getCell(row, 9).text;
    EXPECT_TRUE(marker.empty() || marker == "*") << row;
  }
  for (int column : {1, 2, 3, 9})
    EXPECT_EQ(table.getCell(1, column).format->horizontalAlignment, ReportText::centre) << column;
  EXPECT_EQ(table.getCell(3, 10).format->horizontalAlignment, ReportText::left);
  // The fixed distance pins the length of the whole column-bottom block, so a case row added or
  // dropped anywhere in it fails here, even though the rows themselves are not read.
  EXPECT_EQ(rowLabelled(table, "Col Tops") - rowLabelled(table, "Col Bots"), 21);
}

// Expected lines are rebuilt from the vehicle's own entries and compared by position, so a skipped
// entry or a changed order fails as well as a wrong name.
TEST(RGenLLbentReac, EveryEntryOfEveryBentGetsItsTableInOrder) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  const auto chapter = bridge.chapter(38, 0);
  ASSERT_NE(chapter, nullptr);
  LiveLoadVehicle* vehicle = vehiclesOf(bridge.manager()).at(0);
  const auto found = tablesAfterTexts(*chapter);
  // Must hold before the loop, which indexes the found tables by entry number.
  ASSERT_EQ(static_cast<int>(found.size()), vehicle->getNumEnvelopeVehicles());
  for (int entry = 0; entry < vehicle->getNumEnvelopeVehicles(); ++entry) {
    const LongTruck* truck = vehicle->getLongTruck(entry);
    const LaneLoad* lane = vehicle->getLaneLoad(entry);
    std::string line;
    // An entry may hold a truck, a lane or both, and the plus sign appears only with both. With
    // neither, the expected line stays empty.
    if (truck != nullptr && lane != nullptr) line = truck->getName() + "  +  " + lane->getName();
    else if (truck != nullptr) line = truck->getName();
    else if (lane != nullptr) line = lane->getName();
    EXPECT_EQ(found[static_cast<std::size_t>(entry)].first, line) << entry;
  }
}

// The 150 kip bound follows from the design truck and lane alone: 70.88 + 80 = 150.88 kip, and the
// controlling entry cannot load the bent less. The order of steps matters, because the bridge's
// reaction results are replaced halfway and every chapter made afterwards sees none.
TEST(RGenLLbentReac, TheControllingModeHasEightColumnsAndSaysWhereNothingResponds) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  const auto chapter = bridge.chapter(34);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  const std::size_t vehicles = live_load_report::activeLiveLoads(*bridge.manager().getLoadManager()).size();
  ASSERT_EQ(tables.size(), vehicles);
  // The detailed table has ten columns. This one lacks the last two, the marker and the control
  // information.
  EXPECT_EQ(tables[0]->getColumns(), 8);
  EXPECT_EQ(rowOf(*tables[0], 1), (Row{"Location", "Primary", "T / L", "AX", "VY", "VZ", "MY", "MZ"}));
  // The controlling entry of AX- is the one that loads the bent most.
  EXPECT_GT(std::abs(numberIn(*tables[0], 3, 4)) + std::abs(numberIn(*tables[0], 4, 4)), 150.0);
  EXPECT_TRUE(test_support::matchesGoldenFile("live-load-bent-reactions-two-span.txt",
                                              test_support::reportText(100, {*tables[0]})));

  // A bent the analysis left without reactions: each case reads as loaded by nothing.
  bridge.manager().context().results().answer<TransportReac>(ProviderKind::loadManager, [](TransportReac&) {});
  // The chapter has to be generated anew, since the one made above already holds its printed
  // numbers.
  const auto empty = bridge.chapter(34);
  const auto emptyTables = tablesOf(*empty);
  ASSERT_FALSE(emptyTables.empty());
  // With no control column here, the missing response is told in the T / L cell. The detailed
  // table below leaves that cell empty and says it in the control information instead.
  EXPECT_EQ(rowOf(*emptyTables[0], 3), (Row{"Col Bots", "AX-", "No Response", "0.00", "0.00", "0.00", "0.00", "0.00"}));
  const auto detailed = bridge.chapter(38, 0);
  const auto detailedTables = tablesOf(*detailed);
  ASSERT_FALSE(detailedTables.empty());
  EXPECT_EQ(rowOf(*detailedTables[0], 3),
            (Row{"Col Bots", "AX-", "", "0.00", "0.00", "0.00", "0.00", "0.00", "", "No Vehicle Response"}));
}

// The chapter of an item made by hand, for bridges whose catalogue does not offer it.
std::unique_ptr<ReportChapter> handMadeChapter(int id, const std::string& name) {
  // The item is declared before the generator made from its leaf, so it is destroyed after it. The
  // chapter is handed to the caller and outlives both.
  report_reading::HandMadeItem item("Live Load", 30, name, id, -1);
  const auto generator = ReportGeneratorTable().createGenerator(*item.leaf);
  // An id for which the table creates no generator gives a null chapter, which callers assert on
  // before reading it.
  return generator != nullptr ? generator->generate() : nullptr;
}

// Two separate reasons for an empty chapter, each in its own scope so that the first bridge is
// gone before the second is built. The title must still be written in both.
TEST(RGenLLbentReac, AbutmentsOnlyOrNoVehicleLeaveTheTitleAlone) {
  const Row title{"Live Load - Controlling Unfactored Bent Reactions"};
  {
    // The bridge is not passed to handMadeChapter, yet it has to stay alive while the chapter is
    // generated, because the generator reads the current document.
    const AnalysedBridge bridge(Bridge::oneSpan);
    const auto chapter = handMadeChapter(34, "Controlling Unfactored Bent Reactions");
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(textsOf(*chapter), title);
    EXPECT_TRUE(tablesOf(*chapter).empty());
  }
  {
    const AnalysedBridge bridge(Bridge::twoSpans, [](AppManager& manager) {
      for (std::size_t i = 0; i < vehiclesOf(manager).size(); ++i)
        manager.getLoadManager()->setVehicleActive(static_cast<int>(i), false);
    });
    const auto chapter = handMadeChapter(34, "Controlling Unfactored Bent Reactions");
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(textsOf(*chapter), title);
    EXPECT_TRUE(tablesOf(*chapter).empty());
  }
}

// Both names are 40 characters long and have room for 32. The bent name loses its beginning and
// the vehicle name its middle.
TEST(RGenLLbentReac, LongBentAndVehicleNamesAreCutToTheirRoom) {
  const std::string bent = "Bent number two over the old river bank";  // 39
  const std::string bentName = bent + "s";                             // 40
  const std::string vehicle = "Vehicle of the coastal district roadways";  // 40
  const AnalysedBridge bridge(Bridge::twoSpans, [&](AppManager& manager) {
    BridgeConnectivity& links = *manager.getBridgeModel()->getConnectivity();
    // A null argument starts the walk at the first substructure, and a null result ends it. Only
    // those of type 1, the bents, are renamed, so the abutments keep their names.
    for (Substructure* sub = links.getSubAhedOfSub(nullptr); sub != nullptr; sub = links.getSubAhedOfSub(sub))
      if (sub->getSubstructureType() == 1) sub->setName(bentName);
    vehiclesOf(manager).at(0)->setName(vehicle);
  });
  const auto chapter = bridge.chapter(34);
  ASSERT_NE(chapter, nullptr);
  const Row texts = textsOf(*chapter);
  ASSERT_GE(texts.size(), 2u);
  // The bent keeps its end (29 characters after the ellipsis), the vehicle its beginning and end.
  const std::string shownBent = "..." + bentName.substr(bentName.size() - 29);
  // The bent name drops its first 11 characters and reads "... two over the old river banks",
  // which is 3 + 29 = 32 characters.
  EXPECT_EQ(texts[1], shownBent + " Reactions  -  " + abbreviateText(vehicle, 32, "mid"));
  // The vehicle's expected text above comes from abbreviateText itself, so these three checks pin
  // its result independently: the length, the beginning, and the last three letters.
  EXPECT_EQ(abbreviateText(vehicle, 32, "mid").size(), 32u);
  EXPECT_EQ(abbreviateText(vehicle, 32, "mid").rfind("Vehicle", 0), 0u);
  EXPECT_EQ(abbreviateText(vehicle, 32, "mid").substr(29), "ays");
}

TEST(RGenLLbentReac, TheDefaultReportHoldsBothControllingReactionChapters) {
  const AnalysedBridge bridge(Bridge::twoSpans);
  ReportManager& reports = *bridge.manager().getReportManager();
  // The list of generators is read only after this call. The check below looks for both titles and
  // leaves their order open.
  reports.generate();
  Row titles;
  for (const auto& generator : reports.getGenerators()) titles.push_back(generator->getTitle());
  for (const char* title : {"Live Load - Controlling Unfactored Bent Reactions",
                            "Live Load - Controlling Unfactored Abutment Reactions"})
    EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
}

// With the rear axle over the support, the truck gives 32 + 32 x 0.86 + 8 x 0.72 = 65.28 kip,
// which is 72 - 672/100. The lane adds 0.64 x 100 / 2 = 32, so the end shear is 97.28 kip.
TEST(RGenLLabutReac, TheEndShearsAreTheTruckAndLaneOfASimpleSpan) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(35);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  const std::size_t vehicles = live_load_report::activeLiveLoads(*bridge.manager().getLoadManager()).size();
  // Three tables a vehicle, whatever the groups hold.
  ASSERT_EQ(tables.size(), 3 * vehicles);
  EXPECT_EQ(titleOf(*tables[0]), "No Dynamic Load Allowance  -  Single Lane");
  const ReportTable& shears = *tables[1];
  // Each row holds two halves side by side: columns 2 to 6 for the largest positive shear and 7 to
  // 11 for the negative. That is why the values below are read from columns 3 and 8.
  EXPECT_EQ(rowOf(shears, 1), (Row{"Abutment", "# Lanes", "VY+", "assoc MZ", "assoc TX", "", "# Lanes", "VY-",
                                   "assoc MZ", "assoc TX", ""}));
  // 72 - 672/L for the truck and wL/2 for the lane, one lane, no allowance.
  const double endShear = 72.0 - 672.0 / kL + 0.64 * kL / 2.0;
  const int first = rowLabelled(shears, "First Abutment");
  const int last = rowLabelled(shears, "Last Abutment");
  EXPECT_EQ(shears.getCell(first, 2).text, "1.000");
  EXPECT_NEAR(numberIn(shears, first, 3), endShear, 0.005);
  // By symmetry the last abutment has the same shear with the opposite sign, so it stands in the
  // negative half.
  EXPECT_NEAR(numberIn(shears, last, 8), -endShear, 0.005);
  EXPECT_EQ(shears.getCell(first, 3).text, "97.28");
  EXPECT_TRUE(test_support::matchesGoldenFile("live-load-abutment-reactions-one-span.txt",
                                              test_support::reportText(140, {*tables[0], *tables[1], *tables[2]})));
}

// Finds a case by its response name, the heading of column 2, and returns the first match or null.
// The pointer refers to a table of the chapter, so the chapter must stay alive while it is used.
const ReportTable* caseTable(const ReportChapter& chapter, const std::string& head) {
  for (const ReportTable* table : tablesOf(chapter))
    if (table->getCell(1, 2).text == head) return table;
  return nullptr;
}

// The combined value in row 3 must equal the sum of the parts listed below it: 65.28 + 32.00 =
// 97.28 kip.
TEST(RGenLLabutReac, TheDetailedEndShearSplitsIntoTruckAndLane) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  const auto chapter = bridge.chapter(39, 0);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* table = caseTable(*chapter, "VY+");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(rowOf(*table, 3), (Row{"First Abutment", "97.28", "0.00", "0.00", "",
                                   "HL-93 Design Truck  +  HL-93 Design Lane"}));
  EXPECT_EQ(rowOf(*table, 5), Row(6, ""));
  EXPECT_EQ(table->getCell(6, 1).text, "Detailed Truck and Lane Information");
  // Indexes into rowOf start at 0 while getCell counts from 1, so at(1) is column 2 and at(5) is
  // column 6.
  EXPECT_EQ(rowOf(*table, 7).at(1), "65.28");
  // The first axle at 28 ft puts the other two at 14 ft and 0, the last one right over the
  // support, the placement that gives 65.28 kip.
  EXPECT_EQ(rowOf(*table, 7).at(5), "HL-93 Design Truck, Forward, 1st axle at 28.00, Variable spacing 14.00");
  EXPECT_EQ(rowOf(*table, 8), (Row{"", "32.00", "0.00", "0.00", "", "HL-93 Design Lane"}));
  // Cases nothing loads at the abutments.
  const ReportTable* axial = caseTable(*chapter, "AX-");
  ASSERT_NE(axial, nullptr);
  // A case without response has four columns instead of six. Its table ends after two heading rows
  // and two abutment rows, with no detailed part.
  EXPECT_EQ(rowOf(*axial, 3), (Row{"First Abutment", "", "", "No Vehicle Response"}));
  EXPECT_EQ(axial->getRows(), 4);
  EXPECT_TRUE(test_support::matchesGoldenFile("live-load-abutment-detail-shear-one-span.txt",
                                              test_support::reportText(120, {*table})));
}

TEST(RGenLLabutReac, AVehicleOfTrucksAloneHasOnePass) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    // Each entry is written back with its own truck and settings, and only the lane is taken out.
    // The count of entries stays the same.
    for (LiveLoadVehicle* vehicle : vehiclesOf(manager))
      for (int i = 0; i < vehicle->getNumEnvelopeVehicles(); ++i)
        vehicle->setEnvelopeVehicle(i, vehicle->getLongTruck(i), vehicle->getImpactOnTruck(i), nullptr, false,
                                    vehicle->getNeglectAxles(i), vehicle->getApplyToPosMom(i),
                                    vehicle->getApplyToNegMom(i), vehicle->getApplyToShear(i),
                                    vehicle->getApplyToIntReac(i));
  });
  const auto chapter = bridge.chapter(39, 0);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* table = caseTable(*chapter, "VY+");
  ASSERT_NE(table, nullptr);
  // rowLabelled gives 0 for a label that is not found, as rows count from 1. With nothing to
  // split, the truck's 65.28 kip stands directly in the abutment row.
  EXPECT_EQ(rowLabelled(*table, "Detailed Truck and Lane Information"), 0);
  EXPECT_EQ(table->getCell(3, 2).text, "65.28");
  EXPECT_EQ(table->getCell(4, 1).text, "Last Abutment");
}

TEST(RGenLLabutReac, PlacementsFollowTheUsersLengthUnit) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  // The unit converter is shared by all tests, so the mask is lifted right after the chapter is
  // made and before any assertion can leave the test early.
  unitConverter.maskUnit(unit_key::kMajorLength, "m");
  const auto chapter = bridge.chapter(39, 0);
  unitConverter.unmaskUnit(unit_key::kMajorLength);
  const ReportTable* table = caseTable(*chapter, "VY+");
  ASSERT_NE(table, nullptr);
  const int decimals = unitConverter.getDisplayPrecisionSymbol("m");
  // The axle positions are kept in feet and converted for printing: 28 ft is 8.5344 m and 14 ft is
  // 4.2672 m, rounded to the decimals the converter uses for metres.
  EXPECT_EQ(rowOf(*table, 7).at(5), "HL-93 Design Truck, Forward, 1st axle at " + formatReal(28.0 * 0.3048, decimals) +
                                        ", Variable spacing " + formatReal(14.0 * 0.3048, decimals));
}

}  // namespace rgen_ll_reaction_test
