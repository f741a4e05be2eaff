// The cable graphs: path eccentricities (item 42) and immediate force coefficients (item 43) of
// one cable along the chosen spans, from the prestress loss manager of a real analysis.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "core/AppSettings.h"
#include "graphs/GGenPSpreFE.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/TransportPrestress.h"
#include "support/GraphDataDump.h"

namespace {

using graph_test::AnalysedBridge;
using graph_test::Bridge;
using graph_test::LooseItem;

// Builds two analysed bridges, one with a draped cable over two spans and one with a straight
// tendon in a single span, and checks the texts and plotted values of the cable graph against
// them. Each suite analyses its bridge once and its tests share it, so a test that changes the
// model must put it back. A LooseItem carries the graph number and the cable index, run() joins it
// with the chosen spans in a selection, and generate() fills the curves that the checks then read.
BridgeModelInput& inputOf(AppManager& manager) {
  return *manager.getBridgeModel()->getModelInput();
}

std::vector<BridgeObject*> spansOf(AppManager& manager) {
  std::vector<BridgeObject*> spans;
  for (int i = 0; i < inputOf(manager).getNumSpans(); ++i) spans.push_back(inputOf(manager).getSpan(i));
  return spans;
}

// One graph object may be run again: each call sets a fresh selection before generate(), so a
// second item or another set of spans replaces the first.
GGenPSpreFE& run(GGenPSpreFE& graph, ResultInfo* item, const std::vector<BridgeObject*>& components) {
  GraphSelection selection;
  selection.selectedItem = item;
  selection.components = components;
  graph.setSelection(selection);
  graph.generate();
  return graph;
}

// The draped cable of the report fixtures through both spans.
class DrapedCableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bridge_ = new AnalysedBridge(Bridge::twoSpans,
                                 [](AppManager& manager) { report_fixtures::addCables(manager, false); });
  }
  static void TearDownTestSuite() {
    delete bridge_;
    // Cleared so that a repeated run of the suite cannot meet a dangling pointer before the set-up
    // assigns a new bridge.
    bridge_ = nullptr;
  }
  static AppManager& manager() { return bridge_->manager(); }
  static AnalysedBridge* bridge_;
};

AnalysedBridge* DrapedCableTest::bridge_ = nullptr;

TEST_F(DrapedCableTest, ForceCoefficientsOverTwoSpansRunOnAsOneBlueCurve) {
  LooseItem item(43, 0, "Force Coefficients");
  GGenPSpreFE graph;
  run(graph, item.get(), spansOf(manager()));
  ASSERT_TRUE(graph.isDataValid());
  // Comparing the whole dump also catches a stray extra legend entry or line. With two spans
  // chosen the subtitle is the plain "Spans", while a single span gives its own name.
  EXPECT_EQ(test_support::dumpGraphTexts(graph),
            "valid yes\n"
            "title \"Force Coefficients\"\n"
            "subtitle \"Spans\"\n"
            "x axis \"Location (ft)\"\n"
            "y axis \"Force Coefficients\"\n"
            "legend \"FC\" marker 64 [blue, thin line, solid line]\n");
  ASSERT_EQ(graph.getCurves().size(), 1u);
  const GraphCurve& curve = graph.getCurves().front();
  EXPECT_EQ(curve.marker, 64);
  EXPECT_EQ(curve.style.getColor().getName(), "blue");
  ASSERT_GT(curve.points.size(), 10u);
  // The end points lie 1e-5 ft inside the supports.
  EXPECT_NEAR(curve.points.front().getX(), 0.0, 1e-4);
  // Two spans of 100 ft: the location runs on through the second span, and a curve that started
  // again at zero there would end near 100.
  EXPECT_NEAR(curve.points.back().getX(), 200.0, 1e-4);
  bool reachedSecondSpan = false;
  for (std::size_t i = 1; i < curve.points.size(); ++i) {
    EXPECT_GE(curve.points[i].getX(), curve.points[i - 1].getX() - 1e-9) << i;
    // 150 ft is the middle of the second span, so a curve that stops at the middle support does
    // not pass.
    reachedSecondSpan = reachedSecondSpan || curve.points[i].getX() > 150.0;
    // Friction only takes force away.
    EXPECT_GT(curve.points[i].getY(), 0.0);
    EXPECT_LE(curve.points[i].getY(), 1.0 + 1e-12);
  }
  EXPECT_TRUE(reachedSecondSpan);
}

TEST_F(DrapedCableTest, EccentricitiesInAUSDocumentAreInFeet) {
  LooseItem item(42, 0, "Eccentricities");
  GGenPSpreFE graph;
  run(graph, item.get(), {inputOf(manager()).getSpan(0)});
  ASSERT_TRUE(graph.isDataValid());
  EXPECT_EQ(graph.getYAxisTitle(), "Eccentricities (ft)");
  EXPECT_EQ(graph.getXAxisTitle(), "Location (ft)");
  EXPECT_EQ(graph.getSubtitle(), "Span 1");
  EXPECT_EQ(graph.getLegendEntries().at(0).name, "Ecc");
  // The drape: 2 ft below the top (0 ft from the centroid) at the supports, 3.5 ft at mid-span.
  const GraphCurve& curve = graph.getCurves().at(0);
  // Offsets below the centroid are negative. The centroid lies 2 ft under the top, so the cable at
  // 3.5 ft plots as 2 - 3.5 = -1.5.
  double lowest = 0.0;
  for (const Point2D& point : curve.points) lowest = std::min(lowest, point.getY());
  EXPECT_NEAR(lowest, -1.5, 1e-6);
  EXPECT_NEAR(curve.points.front().getY(), 0.0, 1e-6);
}

TEST_F(DrapedCableTest, ALongSpanNameIsCutAndAMissingCableIsNotValidData) {
  Span& span = *inputOf(manager()).getSpan(0);
  const std::string saved = span.getName();
  span.setName(std::string(71, 'S'));
  LooseItem item(43, 0, "Force Coefficients");
  GGenPSpreFE graph;
  run(graph, item.get(), {&span});
  // The bridge is shared with the other tests, so the name goes back as soon as the graph is
  // generated. The subtitle checked next was built from the long name and does not follow this
  // change.
  span.setName(saved);
  // 67 kept letters and three dots make 70 characters, one fewer than the name.
  EXPECT_EQ(graph.getSubtitle(), std::string(67, 'S') + "...");

  // The model holds only cable 0, so these try an index below the range, the first one past it and
  // one further out.
  for (int cable : {-1, 1, 7}) {
    SCOPED_TRACE(cable);
    LooseItem missing(42, cable, "Eccentricities");
    // The graph still holds the curve of the valid run above, so the empty curve list below also
    // shows that old data is dropped.
    run(graph, missing.get(), spansOf(manager()));
    EXPECT_FALSE(graph.isDataValid());
    EXPECT_EQ(graph.getTitle(), "Currently selected data is not valid");
    EXPECT_EQ(graph.getSubtitle(), "Open the Graph Details dialog to reselect desired data");
    EXPECT_TRUE(graph.getCurves().empty());
  }
}

// A straight tendon 0.5 ft below the centroid of the one-span girder (4 ft deep), jacked at its
// begin, with wobble friction only: the eccentricity is -0.5 ft everywhere and the force
// coefficient e^(-k x). The loss manager gives a section the mean of the forces half a cable
// step either side, which at a cable end lies a quarter step off: the fine step keeps that
// below the tolerance.
class StraightTendonTest : public ::testing::Test {
 protected:
  static constexpr double kWobble = 0.0002;  // per ft

  static void SetUpTestSuite() {
    bridge_ = new AnalysedBridge(Bridge::oneSpan, [](AppManager& manager) {
      report_fixtures::addCables(manager, false);
      PrestressCable& cable = *inputOf(manager).getPrestressCable(0);
      // This is a copy: the edits reach the cable only through setCablePaths() below.
      std::vector<ParabolicPath> paths = cable.getCablePaths();
      for (ParabolicPath& path : paths) {
        // Three equal ordinates flatten the parabola into a straight line. The centroid of the 4
        // ft girder is 2 ft down, which gives 2 - 2.5 = -0.5.
        path.setYLT(2.5);
        path.setYLP(2.5);
        path.setYRT(2.5);
      }
      cable.setCablePaths(paths);
      cable.setWobble(kWobble);
      // With no curvature friction and no anchor set, the wobble term alone shapes the force, as
      // the closed form requires.
      cable.setFrictionCoef(0.0);
      cable.setAnchorSet(0.0);
      cable.setStressingEnd(PrestressCable::BEGIN);
      // A quarter of this step is 0.0125, which shifts the coefficient by about 0.0002 * 0.0125 =
      // 2.5e-6, inside the 1e-5 tolerance.
      manager.getAppSettings()->setCableDiscretizationStep(0.05);
    });
  }
  static void TearDownTestSuite() {
    delete bridge_;
    bridge_ = nullptr;
  }
  static AppManager& manager() { return bridge_->manager(); }
  static AnalysedBridge* bridge_;
};

AnalysedBridge* StraightTendonTest::bridge_ = nullptr;

TEST_F(StraightTendonTest, TheLossManagerAnswersXYZInComponentsZeroToTwo) {
  TransportPrestress request;
  request.setRequest(inputOf(manager()).getPrestressCable(0), inputOf(manager()).getSpan(0), 1, 1);
  ASSERT_TRUE(documentContext().results().ask(request));
  const std::vector<double> along = request.getComponent(0);
  const std::vector<double> vertical = request.getComponent(1);
  const std::vector<double> across = request.getComponent(2);
  // Without this check an empty answer would skip the loop and pass.
  ASSERT_FALSE(vertical.empty());
  for (std::size_t i = 0; i < vertical.size(); ++i) {
    EXPECT_NEAR(along[i], 0.0, 1e-9) << i;
    // The graph test below expects the same -0.5, so a failure here too points at the loss manager
    // rather than at the plotting.
    EXPECT_NEAR(vertical[i], -0.5, 1e-9) << i;
    EXPECT_NEAR(across[i], 0.0, 1e-9) << i;
  }
}

TEST_F(StraightTendonTest, EccentricitiesAndForceCoefficientsMatchTheClosedForm) {
  const std::vector<BridgeObject*> span{inputOf(manager()).getSpan(0)};
  LooseItem eccentricities(42, 0, "Eccentricities");
  GGenPSpreFE graph;
  run(graph, eccentricities.get(), span);
  ASSERT_TRUE(graph.isDataValid());
  // Copied, not referenced, because the second run() on this graph replaces its curves.
  const std::vector<Point2D> offsets = graph.getCurves().at(0).points;
  ASSERT_GT(offsets.size(), 5u);
  for (const Point2D& point : offsets) EXPECT_NEAR(point.getY(), -0.5, 1e-9) << point.getX();

  LooseItem coefficients(43, 0, "Force Coefficients");
  run(graph, coefficients.get(), span);
  const std::vector<Point2D> forces = graph.getCurves().at(0).points;
  // Both graphs must plot the same number of points for the same cable and span.
  ASSERT_EQ(forces.size(), offsets.size());
  for (const Point2D& point : forces)
    EXPECT_NEAR(point.getY(), std::exp(-kWobble * point.getX()), 1e-5) << point.getX();
  EXPECT_NEAR(forces.back().getX(), 100.0, 1e-4);
  // At the far end x = 100 ft, so the coefficient is e^(-0.0002 * 100) = e^(-0.02) = 0.98020.
  EXPECT_NEAR(forces.back().getY(), 0.98020, 1e-5);
}

}  // namespace
