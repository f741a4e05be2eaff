// The influence-line graph: one curve per chosen point in the palette's turn, runs of the chosen
// components one after the other, and the moment ordinates of the two-span bridge against the
// closed form, in feet or in metres by the unit system.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "graphs/GGenInfluence.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportInfluence.h"
#include "units/UnitsCfg.h"

namespace {

using graph_test::AnalysedBridge;
using graph_test::Bridge;
using graph_test::LooseItem;

class InfluenceGraphTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bridge_ = new AnalysedBridge(Bridge::twoSpans); }
  static void TearDownTestSuite() {
    delete bridge_;
    bridge_ = nullptr;
  }
  static AppManager& manager() { return bridge_->manager(); }
  static std::vector<BridgePoint*> points() {
    return manager().getBridgeModel()->getBridgePoints(nullptr, 0);
  }

  GGenInfluence& run(const std::vector<BridgePoint*>& chosen, const std::vector<int>& flags) {
    GraphSelection selection;
    selection.selectedItem = item_.get();
    selection.bridgePoints = chosen;
    selection.dofFlags = flags;
    graph_.setSelection(selection);
    graph_.generate();
    return graph_;
  }

  static AnalysedBridge* bridge_;
  LooseItem item_{31, -1, "Influence Lines"};
  GGenInfluence graph_;
};

AnalysedBridge* InfluenceGraphTest::bridge_ = nullptr;

TEST_F(InfluenceGraphTest, ThreePointsOfAxialForceTakeTheFirstThreeStyles) {
  const std::vector<BridgePoint*> all = points();
  ASSERT_GE(all.size(), 3u);
  run({all[0], all[1], all[2]}, {1, 0, 0, 0, 0, 0});
  ASSERT_TRUE(graph_.isDataValid());
  EXPECT_EQ(graph_.getTitle(), "Influence Lines");
  EXPECT_EQ(graph_.getSubtitle(), "Axial");
  EXPECT_EQ(graph_.getYAxisTitle(), "Influence");
  EXPECT_EQ(graph_.getXAxisTitle(), "Location (ft)");
  const std::vector<std::string> colours{"red", "dark green", "blue"};
  const std::vector<int> markers{1, 2, 4};
  ASSERT_EQ(graph_.getCurves().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(graph_.getCurves()[i].style.getColor().getName(), colours[i]);
    EXPECT_EQ(graph_.getCurves()[i].marker, markers[i]);
    EXPECT_EQ(graph_.getLegendEntries()[i].name, all[i]->getDescription(true, false, true, 30));
    EXPECT_FALSE(graph_.getCurves()[i].points.empty());
  }
}

TEST_F(InfluenceGraphTest, EachCurveHoldsTheShearRunThenTheMomentRun) {
  BridgePoint* point = points().at(3);
  run({point}, {0, 1, 0, 0, 0, 1});
  EXPECT_EQ(graph_.getSubtitle(), "Shear Y, Moment Z");
  TransportInfluence request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(point);
  ASSERT_TRUE(documentContext().results().ask(request));
  const std::vector<double> positions = request.getPositions();
  const std::vector<double> shear = request.getInfluenceLine(1);
  const std::vector<double> moment = request.getInfluenceLine(5);
  ASSERT_FALSE(positions.empty());
  const std::vector<Point2D>& plotted = graph_.getCurves().at(0).points;
  ASSERT_EQ(plotted.size(), 2 * positions.size());
  // The solve's round-off is drawn as zero: below a millionth of the unit load for the shear, of
  // the line's length (in feet) for the moment.
  const double shearNoise = 1e-6;
  const double momentNoise = 1e-6 * (positions.back() - positions.front());
  const auto drawn = [](double value, double noise) { return std::fabs(value) < noise ? 0.0 : value; };
  int zeroed = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    EXPECT_EQ(plotted[i].getX(), positions[i]);
    EXPECT_EQ(plotted[i].getY(), drawn(shear[i], shearNoise));
    EXPECT_EQ(plotted[positions.size() + i].getX(), positions[i]);
    EXPECT_EQ(plotted[positions.size() + i].getY(), drawn(moment[i], momentNoise));
    zeroed += (shear[i] != 0.0 && plotted[i].getY() == 0.0) +
              (moment[i] != 0.0 && plotted[positions.size() + i].getY() == 0.0);
  }
  // The real lines are kept: most ordinates are far above their noise.
  EXPECT_LT(zeroed, static_cast<int>(positions.size()));
}

TEST_F(InfluenceGraphTest, FourteenPointsStartTheColoursAndTheMarkersAgain) {
  const std::vector<BridgePoint*> all = points();
  ASSERT_GE(all.size(), 14u);
  run({all.begin(), all.begin() + 14}, {1, 0, 0, 0, 0, 0});
  ASSERT_EQ(graph_.getCurves().size(), 14u);
  EXPECT_EQ(graph_.getCurves()[13].style.getColor().getName(), "red");
  EXPECT_EQ(graph_.getCurves()[7].marker, 1);
  EXPECT_EQ(graph_.getCurves()[6].marker, 64);
}

// For two equal continuous spans the moment at the middle support under a unit load at a in the
// first span is -a (L^2 - a^2) / (4 L^2): -9.375 ft at a = 50 ft of L = 100 ft. The fixture's
// stocky bent columns take part of an unbalanced moment, but a load mirrored in each span turns
// no column: the ordinates at 50 ft and 150 ft sum to twice the beam's value, within the 1e-4 the
// columns' shortening and the point's place just beside the bent leave. The metres are then
// 0.3048 of the feet.
TEST(InfluenceGraphValuesTest, TheMiddleSupportMomentLineInFeetAndInMetres) {
  AnalysedBridge bridge(Bridge::twoSpans);
  AppManager& manager = bridge.manager();
  const std::vector<BridgePoint*> spanOne =
      manager.getBridgeModel()->getModelInput()->getSpan(0)->getBridgePoints();
  BridgePoint* besideSupport = spanOne.back();
  LooseItem item(31, -1, "Influence Lines");
  GraphSelection selection;
  selection.selectedItem = item.get();
  selection.bridgePoints = {besideSupport};
  selection.dofFlags = {0, 0, 0, 0, 0, 1};
  auto ordinateAt = [](const GGenInfluence& graph, double x) {
    double best = 1e300, y = std::nan("");
    for (const Point2D& point : graph.getCurves().at(0).points)
      if (std::fabs(point.getX() - x) < best) {
        best = std::fabs(point.getX() - x);
        y = point.getY();
      }
    EXPECT_LT(best, 1e-6);
    return y;
  };
  GGenInfluence graph;
  graph.setSelection(selection);
  graph.generate();
  ASSERT_TRUE(graph.isDataValid());
  const double feet = ordinateAt(graph, 50.0) + ordinateAt(graph, 150.0);
  EXPECT_NEAR(feet, -2 * 9.375, 2 * 9.375e-4);

  manager.setUnitsCfg(UnitsCfg(0));
  manager.setUserUnitSystem(0);
  graph.generate();
  EXPECT_EQ(graph.getXAxisTitle(), "Location (m)");
  EXPECT_NEAR(ordinateAt(graph, 50.0 * 0.3048) + ordinateAt(graph, 150.0 * 0.3048), feet * 0.3048,
              std::fabs(feet) * 1e-6);
}

}  // namespace
