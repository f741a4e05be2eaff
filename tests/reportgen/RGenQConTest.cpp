// The comparison-style load summary on the analysed one-span bridge: the dead loads and the
// vehicle's envelopes in fixed units against simple-span statics and the moving-load closed
// forms, the entry tables, and the requests and progress it makes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "loads/LoadManager.h"
#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"
#include "model/BridgePoint.h"
#include "loads/LoadCase.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loads/LoadType.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Span.h"
#include "model/TransportInfluence.h"
#include "reportgen/RGenQCon.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/Specification.h"
#include "support/GoldenFile.h"
#include "support/LoadAnalysisHarness.h"
#include "support/ReportFixtures.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace rgen_qcon_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::numberIn;
using report_reading::rowLabelled;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::textsOf;
using report_reading::titleOf;
using Row = std::vector<std::string>;

// 100 ft, the length behind the figures worked out in the comments below.
constexpr double kL = report_fixtures::kSpanLength;
// Pounds in a kip; the closed forms are written in kips and the report prints pounds.
constexpr double kKip = 1000.0;
// The first result point sits this far inside the span.
constexpr double kOffset = 1.0e-5;

// The position in this list is the index that setVehicleActive and getLoadTypeIX refer to. The
// activity flags are fetched because the call requires them, and then dropped.
std::vector<LiveLoadVehicle*> vehiclesOf(AppManager& manager) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  manager.getLoadManager()->getVehicles(vehicles, active);
  return vehicles;
}

// The body row of the point (column 2), 0 when none.
int pointRow(const ReportTable& table, const std::string& location) {
  // Rows count from 1 and the first two are headings, so 0 can stand for none. The location is
  // compared as printed text, so "50" would not match "50.00".
  for (int row = 3; row <= table.getRows(); ++row)
    if (table.getCell(row, 2).text == location) return row;
  return 0;
}

// The first table with this exact title, or null; as the pointer refers to a table of the chapter,
// the chapter has to be kept.
const ReportTable* titled(const ReportChapter& chapter, const std::string& title) {
  for (const ReportTable* table : tablesOf(chapter))
    if (titleOf(*table) == title) return table;
  return nullptr;
}

TEST(RGenQCon, TheOneSpanBridgeInPoundsAndPoundFeet) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  // The masks ask for units the report must not use: the checks below still expect lb and lb·ft,
  // so the report's units are independent of the user's choice.
  unitConverter.maskUnit(unit_key::kForce, "kN");
  unitConverter.maskUnit(unit_key::kMoment, "kip·in");
  const auto chapter = bridge.chapter(80);
  // The converter is shared by all tests, so the masks are removed before the first assertion,
  // which could otherwise return early and leave them set.
  unitConverter.unmaskUnit(unit_key::kForce);
  unitConverter.unmaskUnit(unit_key::kMoment);
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(textsOf(*chapter),
            (Row{"Special Results - QConBridge Style Report",
                 "This report was specially designed to mimick the QConBridge report for comparisons",
                 "Shear corresponds to VY (local Y force)", "Moment corresponds to MZ (local Z moment)"}));
  const ReportTable* added = titled(*chapter, "Additional Dead Load");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(rowOf(*added, 1), (Row{"Span", "Location", "Shear", "Moment"}));
  EXPECT_EQ(rowOf(*added, 2), (Row{"", "ft", "lb", "lb·ft"}));
  const double w = report_fixtures::kAddedDeadLoad;
  // The first point is printed as 0.00 but lies 0.00001 ft inside the span, so the shear is 1000 x
  // (50 - 0.00001) = 49999.99 and not 50000.00.
  EXPECT_EQ(added->getCell(pointRow(*added, "0.00"), 3).text, formatReal(w * (kL / 2.0 - kOffset), 2));
  EXPECT_EQ(added->getCell(pointRow(*added, "0.00"), 3).text, "49999.99");
  // 1000 x 100 x 100 / 8 = 1250000.00 lb·ft.
  EXPECT_EQ(added->getCell(pointRow(*added, "50.00"), 4).text, formatReal(w * kL * kL / 8.0, 2));

  // The vehicle's envelope with the allowance, one lane, not multiplied by lanes.
  const ReportTable* controlling = titled(*chapter, "LRFD Design Vehicle");
  ASSERT_NE(controlling, nullptr);
  EXPECT_EQ(rowOf(*controlling, 1), (Row{"Span", "Location", "Min Shear", "Max Shear", "Min Moment", "Max Moment"}));
  EXPECT_EQ(rowOf(*controlling, 2), (Row{"", "ft", "lb", "lb", "lb·ft", "lb·ft"}));
  // 1520 is the truck's 18L - 280 and 800 the lane's 0.08 L^2. Only the truck is raised by 1.33,
  // which gives 2821.6 kip·ft, or 2821600 lb·ft.
  EXPECT_NEAR(numberIn(*controlling, pointRow(*controlling, "50.00"), 6), (1.33 * 1520.0 + 800.0) * kKip, 0.05);
  const double a = kOffset;
  // With the heavy rear axle at the support the truck gives 72 - 6.72 = 65.28 kip, raised to
  // 86.82; the lane adds 32, so 118.82 kip in all.
  const double endShear = 1.33 * (72.0 - 672.0 / kL) + 0.64 * kL / 2.0;
  // The formula holds at the support itself, so the tolerance is widened by the lane load on the
  // short piece up to the first point, 0.0064 lb.
  EXPECT_NEAR(numberIn(*controlling, pointRow(*controlling, "0.00"), 4), endShear * kKip, 0.05 + 0.64 * a * kKip);
  // Nothing in a simple span seeks a negative moment.
  EXPECT_EQ(controlling->getCell(pointRow(*controlling, "50.00"), 5).text, "---NA---");

  // The design truck and lane placed without the allowance: 18L - 280 + 0.08 L^2 kip·ft.
  const ReportTable* entry = titled(*chapter, "HL-93 Design Truck + HL-93 Design Lane");
  ASSERT_NE(entry, nullptr);
  // 1800 - 280 + 800 = 2320 kip·ft. The entry tables leave out the allowance that the controlling
  // table includes.
  EXPECT_EQ(entry->getCell(pointRow(*entry, "50.00"), 6).text,
            formatReal((18.0 * kL - 280.0 + 0.08 * kL * kL) * kKip, 2));
  EXPECT_EQ(entry->getCell(pointRow(*entry, "50.00"), 6).text, "2320000.00");
  EXPECT_TRUE(test_support::matchesGoldenFile("comparison-summary-entry-one-span.txt",
                                              test_support::reportText(80, {*added, *entry})));
}

// Here the bridge itself is set to SI and the force mask asks for kips; the report is expected to
// follow the bridge and print newtons.
TEST(RGenQCon, AnSiBridgePrintsNewtonsWhateverTheUsersUnits) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) { manager.setUserUnitSystem(0); });
  unitConverter.maskUnit(unit_key::kForce, "kip");
  const auto chapter = bridge.chapter(80);
  unitConverter.unmaskUnit(unit_key::kForce);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* added = titled(*chapter, "Additional Dead Load");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(rowOf(*added, 2).at(2), "N");
  EXPECT_EQ(rowOf(*added, 2).at(3), "N·m");
  // The conversion of one internal unit is the factor from lb·ft to N·m, about 1.3558, so 1250000
  // lb·ft is about 1.69 million N·m.
  const double newtonMetres =
      report_fixtures::kAddedDeadLoad * kL * kL / 8.0 * unitConverter.fromInternalSymbol(1.0, "N·m");
  // The sixth of the eleven points is mid-span.
  ASSERT_EQ(added->getRows(), 13);
  // Row 8 is the sixth point after two heading rows. It is found by number, because the location
  // text is no longer 50.00 once lengths are in metres.
  EXPECT_NEAR(numberIn(*added, 8, 4), newtonMetres, 0.005 * newtonMetres);
}

TEST(RGenQCon, EachEntryGetsItsTableAndEachPointsLinesAreAskedOnce) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  int requests = 0;
  // Registered after the bridge has been analysed, so only the requests made by the report are
  // counted. The lambda holds a reference to the counter, which therefore has to outlive it.
  bridge.manager().context().results().answer<TransportInfluence>(
      ProviderKind::structuralModel, [&requests](TransportInfluence& request) {
        ++requests;
        request.setPositions({0.0, 50.0, 100.0});
        // Six ordinates for three positions. The tests below look at the number of tables and
        // requests, so the size of these values does not matter.
        request.setOrdinates(1, {0.0, 0.5, 0.0, 0.0, 0.0, 25.0});
      });
  // Has to exist before the chapter is generated, or it would miss the steps.
  const load_harness::RecordingProgress progress;
  const auto chapter = bridge.chapter(80);
  ASSERT_NE(chapter, nullptr);
  const std::vector<LiveLoadVehicle*> vehicles = vehiclesOf(bridge.manager());
  const std::size_t liveLoads = [&bridge] {
    std::size_t count = 0;
    for (const LoadType* load : bridge.manager().getLoadManager()->getActiveLoadTypes())
      if (load->getLoadTypeID() == LoadType::kLiveLoad) ++count;
    return count;
  }();
  int entries = 0;
  for (const LoadType* load : bridge.manager().getLoadManager()->getActiveLoadTypes())
    if (load->getLoadTypeID() == LoadType::kLiveLoad)
      entries += vehicles.at(static_cast<std::size_t>(load->getLoadTypeIX()))->getNumEnvelopeVehicles();
  // Two dead-load tables, then per vehicle its controlling table and one per entry.
  EXPECT_EQ(tablesOf(*chapter).size(), 2 + liveLoads + static_cast<std::size_t>(entries));
  const int points = 11;
  // One request for each of the eleven points, however many entries are searched there; asking
  // again for every entry would give entries x 11.
  EXPECT_EQ(requests, points);
  // Progress, in contrast, moves once per entry and point, each time with the same text.
  EXPECT_EQ(progress.steps, Row(static_cast<std::size_t>(entries * points), "Writing QConBridge style report..."));
}

TEST(RGenQCon, NamesAreCutToTheirRoom) {
  const std::string span(31, 's');
  const AnalysedBridge bridge(Bridge::oneSpan, [&span](AppManager& manager) {
    // Null in place of a span gives the first one of the bridge.
    manager.getBridgeModel()->getConnectivity()->getSpanAhedOfSpan(nullptr)->setName(span);
  });
  const auto chapter = bridge.chapter(80);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  ASSERT_FALSE(tables.empty());
  // A name of 31 characters is cut to 30: 27 of its own and the three dots.
  EXPECT_EQ(tables[0]->getCell(3, 1).text, std::string(27, 's') + "...");
  // An entry title gives the truck 38 characters and the lane 39.
  EXPECT_EQ(abbreviateText(std::string(50, 't'), 38, "mid").size(), 38u);
}

// The first entry of the first vehicle limited to the effects given; the second without truck and lane.
void limitFirstEntry(AppManager& manager, bool positiveMoment, bool interiorReaction) {
  // Truck, lane, allowances and neglected axles are read from the entry and put back unchanged;
  // only the four effect flags at the end are replaced, two of them always with false.
  LiveLoadVehicle& vehicle = *vehiclesOf(manager).at(0);
  vehicle.setEnvelopeVehicle(0, vehicle.getLongTruck(0), vehicle.getImpactOnTruck(0), vehicle.getLaneLoad(0),
                             vehicle.getImpactOnLane(0), vehicle.getNeglectAxles(0), positiveMoment, false, false,
                             interiorReaction);
  // A second entry exists only for some vehicles. Without truck and lane there is nothing to
  // place, so its table should hold no values.
  if (vehicle.getNumEnvelopeVehicles() > 1)
    vehicle.setEnvelopeVehicle(1, nullptr, false, nullptr, false, false, false, false, false, false);
}

const ReportTable* entryTable(const ReportChapter& chapter, int entry) {
  // The dead-load tables and the first vehicle's controlling table come first.
  const auto tables = tablesOf(chapter);
  // Two dead-load tables and one controlling table make 3, so entry 0 is the fourth table. This
  // holds only while both dead loads are active.
  const std::size_t at = 3 + static_cast<std::size_t>(entry);
  return at < tables.size() ? tables[at] : nullptr;
}

TEST(RGenQCon, AnEntryLimitedToPositiveMomentFillsThatColumnAlone) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) { limitFirstEntry(manager, true, false); });
  const auto chapter = bridge.chapter(80);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* limited = entryTable(*chapter, 0);
  ASSERT_NE(limited, nullptr);
  const int mid = pointRow(*limited, "50.00");
  // The moment is the same 2320 kip·ft as for the unlimited entry, so the limit blanks the other
  // columns without changing this search.
  EXPECT_EQ(rowOf(*limited, mid), (Row{"Span 1", "50.00", "---NA---", "---NA---", "---NA---", "2320000.00"}));
  const ReportTable* empty = entryTable(*chapter, 1);
  ASSERT_NE(empty, nullptr);
  // With neither truck nor lane there is no name to build the title from, and the marks take its
  // place.
  EXPECT_EQ(titleOf(*empty), "???");
  EXPECT_EQ(rowOf(*empty, mid), (Row{"Span 1", "50.00", "---NA---", "---NA---", "---NA---", "---NA---"}));
}

TEST(RGenQCon, UnderLfdEveryPointCountsAsAnInteriorSupport) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    // The specification is changed first, so that the entry is limited on the vehicles as they are
    // under LFD.
    manager.getSpecification()->applyChange(Specification::kLFD, Specification::kUS);
    limitFirstEntry(manager, false, true);
  });
  const auto chapter = bridge.chapter(80);
  ASSERT_NE(chapter, nullptr);
  const ReportTable* reaction = entryTable(*chapter, 0);
  ASSERT_NE(reaction, nullptr);
  // Only the interior-reaction flag is set, yet all four effects must be filled at every point,
  // mid-span and the outer ends included.
  for (int row = 3; row <= reaction->getRows(); ++row)
    for (int column = 3; column <= 6; ++column) EXPECT_NE(reaction->getCell(row, column).text, "---NA---") << row;
}

TEST(RGenQCon, TheEntryTablesAgreeWithTheAnalysedEnvelopes) {
  // The report searches each entry itself, the analysis keeps the controlling one: both build the
  // search the same way, so at every point the best entry of the report (without the allowance)
  // is the analysis' envelope without it.
  const AnalysedBridge bridge(Bridge::twoSpans);
  const auto chapter = bridge.chapter(80);
  ASSERT_NE(chapter, nullptr);
  const auto tables = tablesOf(*chapter);
  const LoadManager& loads = *bridge.manager().getLoadManager();
  const LoadType* load = nullptr;
  // Keeps the first active live load; the table positions below count on its vehicle being the
  // first one reported.
  for (const LoadType* active : loads.getActiveLoadTypes())
    if (load == nullptr && active->getLoadTypeID() == LoadType::kLiveLoad) load = active;
  ASSERT_NE(load, nullptr);
  const LiveLoadVehicle& vehicle = *vehiclesOf(bridge.manager()).at(static_cast<std::size_t>(load->getLoadTypeIX()));
  const int entries = vehicle.getNumEnvelopeVehicles();
  ASSERT_GE(tables.size(), 3u + static_cast<std::size_t>(entries));
  // In the order of the table's columns 3 to 6: smallest and largest shear, then smallest and
  // largest moment, so k is also the column offset.
  const std::pair<int, char> sought[4] = {{LoadCase::kVY, '-'}, {LoadCase::kVY, '+'}, {LoadCase::kMZ, '-'},
                                          {LoadCase::kMZ, '+'}};
  const BridgeConnectivity& links = *bridge.manager().getBridgeModel()->getConnectivity();
  // Counts along with the walk over spans and points, which must be the order of the report's
  // rows. A null point is skipped without moving on, because it has no row.
  int row = 3;
  int compared = 0;
  for (Span* span = links.getSpanAhedOfSpan(nullptr); span != nullptr; span = links.getSpanAhedOfSpan(span))
    for (BridgePoint* point : span->getBridgePoints()) {
      if (point == nullptr) continue;
      const auto* live = dynamic_cast<const UnfactLoadLive*>(loads.getUnfactoredLoad(*point, *load));
      ASSERT_NE(live, nullptr);
      for (int k = 0; k < 4; ++k) {
        const LoadCase* loadCase = nullptr;
        // A load case fits when the first force it seeks and the direction of that force both
        // match the column.
        for (const LoadCase* c : loads.getLoadCasesAtPoint(*point))
          if (c->getDOFpriority().at(0) == sought[k].first && c->getDOFmaximize().at(0) == sought[k].second)
            loadCase = c;
        // When no load case at the point seeks this effect, the analysis has no envelope to
        // compare with.
        if (loadCase == nullptr) continue;
        std::vector<TruckResponse> trucks;
        std::vector<LaneResponse> lanes;
        live->getEnvelope(*loadCase, false, trucks, lanes);
        // The first truck and the first lane response are added, since an entry's value in the
        // report covers truck and lane together.
        const double analysed = trucks.at(0).value + lanes.at(0).value;
        // Starting from 0 means that a maximum is never taken below 0 nor a minimum above it. With
        // -10 and -25 in a minimum column the result is -25.
        double best = 0.0;
        for (int entry = 0; entry < entries; ++entry) {
          const ReportTable& table = *tables[3 + static_cast<std::size_t>(entry)];
          if (table.getCell(row, 3 + k).text == "---NA---") continue;
          const double value = numberIn(table, row, 3 + k);
          if (sought[k].second == '+' ? value > best : value < best) best = value;
        }
        // The report prints two decimals, so a value can be off by 0.005 from rounding alone; the
        // relative part covers the arithmetic on large values.
        EXPECT_NEAR(best, analysed, 0.006 + 1e-12 * std::fabs(analysed)) << "row " << row << ", column " << k;
        ++compared;
      }
      ++row;
    }
  // Guards against passing with little or nothing compared, as the two continue statements could
  // skip every effect.
  EXPECT_GT(compared, 40);
}

TEST(RGenQCon, WithNothingActiveOnlyTheHeadingAndTheThreeLinesRemain) {
  const AnalysedBridge bridge(Bridge::oneSpan, [](AppManager& manager) {
    LoadManager& loads = *manager.getLoadManager();
    loads.setLoadTypeActive(LoadType::kDeadLoad, false);
    loads.setLoadTypeActive(LoadType::kAddedDeadLoad, false);
    // The index runs over all vehicles, so one that is already inactive is simply switched off
    // again.
    for (std::size_t i = 0; i < vehiclesOf(manager).size(); ++i) loads.setVehicleActive(static_cast<int>(i), false);
  });
  report_reading::HandMadeItem item("Special Results", 68, "QConBridge Style Report", 80, -1);
  RGenQCon generator(item.leaf);
  const auto chapter = generator.generate();
  EXPECT_TRUE(tablesOf(*chapter).empty());
  // The heading and the three explanatory lines are written whether or not there is a load to
  // report.
  EXPECT_EQ(textsOf(*chapter).size(), 4u);
}

}  // namespace rgen_qcon_test
