// Live-load report cases the analysed fixtures do not reach by themselves: a span load case of
// VY alone, abutments loaded by different parts of the vehicle, and the influence chapter's
// progress on short point lists.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportInfluence.h"
#include "report/ReportBaseContainer.h"
#include "reportgen/LiveLoadReport.h"
#include "reportgen/RGenLLabutReac.h"
#include "spec/LiveLoadVehicle.h"
#include "support/LoadAnalysisHarness.h"
#include "support/ReportFixtures.h"

namespace live_load_report_edge_test {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::rowLabelled;
using report_reading::rowOf;
using report_reading::tablesOf;
using Row = std::vector<std::string>;

std::vector<LiveLoadVehicle*> vehiclesOf(AppManager& manager) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  manager.getLoadManager()->getVehicles(vehicles, active);
  return vehicles;
}

Span* onlySpan(const AppManager& manager) {
  return manager.getBridgeModel()->getConnectivity()->getSpanAhedOfSpan(nullptr);
}

TEST(RGenLLabutReac, ACaseOfVYAloneIsListedUnderShearAndUnderSingleComponents) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  AppManager& manager = bridge.manager();
  const LoadManager& loads = *manager.getLoadManager();
  const std::vector<LoadType*> live = live_load_report::activeLiveLoads(loads);
  ASSERT_FALSE(live.empty());
  const LiveLoadVehicle* vehicle = live_load_report::vehicleOf(loads, *live[0]);
  ASSERT_NE(vehicle, nullptr);
  const std::vector<BridgePoint*> spanPoints = manager.getBridgeModel()->getBridgePoints(onlySpan(manager), 1);
  ASSERT_GE(spanPoints.size(), 2u);
  const std::vector<BridgePoint*> points{spanPoints.front(), spanPoints.back()};
  const std::vector<std::string> names{"First Abutment", "Last Abutment"};

  // A document may store a case of VY alone beside the standard ones. It leads with VY and has a
  // single component, so both the shear table and the single-component table list it, after
  // their own cases; the analysis has no envelope for it, which reads as zero.
  LoadCase shearAlone(LoadCase::kVY, ' ', -1, ' ', -1);
  std::vector<LoadCase*> cases = loads.getLoadCases(MemberKind::span);
  cases.push_back(&shearAlone);

  ReportChapter chapter;
  RGenLLabutReac generator(bridge.item(35));
  generator.writeControllingTables(chapter, *live[0], *vehicle, cases, points, names);
  const auto tables = tablesOf(chapter);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(rowOf(*tables[0], 1), (Row{"Abutment", "# Lanes", "MZ+", "assoc VY", "", "# Lanes", "MZ-", "assoc VY",
                                       "", "", ""}));
  EXPECT_EQ(rowOf(*tables[1], 1), (Row{"Abutment", "# Lanes", "VY+", "assoc MZ", "assoc TX", "", "# Lanes", "VY-",
                                       "assoc MZ", "assoc TX", "", "# Lanes", "VY"}));
  EXPECT_EQ(rowOf(*tables[1], 2), (Row{"", "", "kip", "kip·ft", "kip·ft", "", "", "kip", "kip·ft", "kip·ft", "",
                                       "", "kip"}));
  EXPECT_EQ(rowOf(*tables[1], 3), (Row{"First Abutment", "1.000", "97.28", "0.00", "0.00", "", "1.000", "0.00",
                                       "0.00", "0.00", "", "1.000", "0.00"}));
  EXPECT_EQ(rowOf(*tables[2], 1), (Row{"Abutment", "# Lanes", "TX+", "", "# Lanes", "AX-", "", "# Lanes", "TX-",
                                       "", "# Lanes", "VY"}));
  EXPECT_EQ(rowOf(*tables[2], 2), (Row{"", "", "kip·ft", "", "", "kip", "", "", "kip·ft", "", "", "kip"}));
  EXPECT_EQ(rowOf(*tables[2], 4), (Row{"Last Abutment", "1.000", "0.00", "", "1.000", "0.00", "", "1.000", "0.00",
                                       "", "1.000", "0.00"}));
  for (const ReportTable* table : tables) EXPECT_EQ(table->getRows(), 4);
}

// The one-span bridge with its results kept at the first abutment, and those of the last
// abutment worked again after the vehicle lost its lane: truck and lane at the first, the truck
// alone at the last.
void dropLaneAtLastAbutment(const AnalysedBridge& bridge) {
  AppManager& manager = bridge.manager();
  LoadManager& loads = *manager.getLoadManager();
  for (LiveLoadVehicle* vehicle : vehiclesOf(manager))
    for (int i = 0; i < vehicle->getNumEnvelopeVehicles(); ++i)
      vehicle->setEnvelopeVehicle(i, vehicle->getLongTruck(i), vehicle->getImpactOnTruck(i), nullptr, false,
                                  vehicle->getNeglectAxles(i), vehicle->getApplyToPosMom(i),
                                  vehicle->getApplyToNegMom(i), vehicle->getApplyToShear(i),
                                  vehicle->getApplyToIntReac(i));
  const BridgePoint* last = manager.getBridgeModel()->getBridgePoints(onlySpan(manager), 1).back();
  for (const LoadType* load : live_load_report::activeLiveLoads(loads))
    if (UnfactoredLoad* result = loads.getUnfactoredLoad(*last, *load)) result->compute();
}

const ReportTable* caseTable(const ReportChapter& chapter, const std::string& head) {
  for (const ReportTable* table : tablesOf(chapter))
    if (table->getCell(1, 2).text == head) return table;
  return nullptr;
}

TEST(RGenLLabutReac, TruckAndLaneAtTheFirstAbutmentAndATruckAtTheLast) {
  const AnalysedBridge bridge(Bridge::oneSpan);
  dropLaneAtLastAbutment(bridge);
  const auto chapter = bridge.chapter(39, 0);
  ASSERT_NE(chapter, nullptr);
  const std::string truck = "HL-93 Design Truck";
  const std::string lane = "HL-93 Design Lane";

  // The last abutment's end shear: the truck's 72 - 672/L alone, not with the lane's wL/2.
  const ReportTable* table = caseTable(*chapter, "VY-");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->getRows(), 9);
  EXPECT_EQ(rowOf(*table, 3).at(0), "First Abutment");
  EXPECT_EQ(rowOf(*table, 3).at(5), truck + "  +  " + lane);
  EXPECT_EQ(rowOf(*table, 4), (Row{"Last Abutment", "-65.28", "0.00", "0.00", "", truck}));
  EXPECT_EQ(rowOf(*table, 5), Row(6, ""));
  EXPECT_EQ(table->getCell(6, 1).text, "Detailed Truck and Lane Information");
  EXPECT_EQ(rowOf(*table, 7).at(0), "First Abutment");
  EXPECT_EQ(rowOf(*table, 7).at(5).rfind(truck + ", ", 0), 0u);
  EXPECT_EQ(rowOf(*table, 8).at(0), "");
  EXPECT_EQ(rowOf(*table, 8).at(5), lane);
  EXPECT_EQ(rowOf(*table, 9).at(0), "Last Abutment");
  EXPECT_EQ(rowOf(*table, 9).at(1), "-65.28");
  // Run backwards with a rear axle over the support: 32 + 32 (86/100) + 8 (72/100) kip.
  EXPECT_EQ(rowOf(*table, 9).at(5), truck + ", Reverse, 1st axle at 100.00, Variable spacing 14.00");

  // The first abutment's end shear: the sum of the truck's and the lane's, then each alone.
  const ReportTable* positive = caseTable(*chapter, "VY+");
  ASSERT_NE(positive, nullptr);
  EXPECT_EQ(rowOf(*positive, 3).at(1), "97.28");
  EXPECT_EQ(rowOf(*positive, 4).at(5), truck);
  EXPECT_EQ(rowOf(*positive, 7).at(1), "65.28");
  EXPECT_EQ(rowOf(*positive, 8).at(1), "32.00");
}

// Records each progress step where it falls among the tables' requests.
class OrderedProgress : public load_harness::RecordingProgress {
 public:
  explicit OrderedProgress(std::vector<std::string>& log) : log_(log) {}
  void stepProgress(std::string text) override { log_.push_back(text); }

 private:
  std::vector<std::string>& log_;
};

TEST(RGenInfluence, ShortPointListsStepBeforeTheFourthAndEighthTables) {
  struct Case {
    int divisions;
    Row expected;
  };
  const std::string step = "Writing Influence Lines...";
  // Two divisions give the two ends and midspan; seven the ends and six interior points.
  const Case cases[] = {
      {2, {"table", "table", "table"}},
      {7, {"table", "table", "table", step, "table", "table", "table", "table", step, "table"}},
  };
  for (const Case& c : cases) {
    const AnalysedBridge bridge(Bridge::oneSpan, [&c](AppManager& manager) {
      onlySpan(manager)->setEvenResults(c.divisions);
    });
    std::vector<std::string> log;
    bridge.manager().context().results().answer<TransportInfluence>(
        ProviderKind::structuralModel, [&log](TransportInfluence&) { log.emplace_back("table"); });
    const OrderedProgress progress(log);
    const auto chapter = bridge.chapter(31);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(tablesOf(*chapter).size(), static_cast<std::size_t>(c.divisions + 1)) << c.divisions;
    EXPECT_EQ(log, c.expected) << c.divisions;
  }
}

}  // namespace live_load_report_edge_test
