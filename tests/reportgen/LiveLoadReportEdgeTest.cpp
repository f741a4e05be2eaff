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

namespace {

using report_fixtures::AnalysedBridge;
using report_fixtures::Bridge;
using report_reading::rowLabelled;
using report_reading::rowOf;
using report_reading::tablesOf;
using Row = std::vector<std::string>;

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
  std::vector<LoadCase*> cases = loads.getLoadCases("Span");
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
  EXPECT_EQ(rowOf(*tables[1], 3), (Row{"First Abutment", "1.000", "97.28", "0.00", "-0.00", "", "1.000", "-0.00",
                                       "0.00", "-0.00", "", "1.000", "0.00"}));
  EXPECT_EQ(rowOf(*tables[2], 1), (Row{"Abutment", "# Lanes", "TX+", "", "# Lanes", "AX-", "", "# Lanes", "TX-",
                                       "", "# Lanes", "VY"}));
  EXPECT_EQ(rowOf(*tables[2], 2), (Row{"", "", "kip·ft", "", "", "kip", "", "", "kip·ft", "", "", "kip"}));
  EXPECT_EQ(rowOf(*tables[2], 4), (Row{"Last Abutment", "1.000", "0.00", "", "1.000", "0.00", "", "1.000", "0.00",
                                       "", "1.000", "0.00"}));
  for (const ReportTable* table : tables) EXPECT_EQ(table->getRows(), 4);
}

}  // namespace
