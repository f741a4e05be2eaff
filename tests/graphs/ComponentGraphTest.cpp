// The force and displacement graphs: axis texts by the chosen components, the added dead load's
// moment and deflection at mid-span against the closed form, the temperature drop pass, the
// camber request, the creep scale and a cable's own forces for the prestress items.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "graphs/GGen6DOF.h"
#include "graphs/GGenDisplacement.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportPrestress.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SteelMaterial.h"
#include "support/GraphDataDump.h"

namespace component_graph_test {

using graph_test::AnalysedBridge;
using graph_test::Bridge;
using graph_test::LooseItem;
using report_fixtures::kAddedDeadLoad;
using report_fixtures::kGirderDepth;
using report_fixtures::kGirderWidth;
using report_fixtures::kModulus;
using report_fixtures::kSpanLength;

// The span stays owned by the bridge model, so the reference holds only as long as the bridge it
// came from.
Span& spanOf(AppManager& manager, int i) {
  return *manager.getBridgeModel()->getModelInput()->getSpan(i);
}

// Works for both graph classes, since it needs just setSelection and generate. The six flags stand
// for three forces or translations followed by three moments or rotations: flag 0 is axial and
// flag 5 is the moment about Z. The item is passed as a bare pointer and has to outlive the call,
// and also any later generate on the same selection.
template <class Graph>
Graph& run(Graph& graph, ResultInfo* item, const std::vector<BridgeObject*>& members,
           const std::vector<int>& flags) {
  GraphSelection selection;
  selection.selectedItem = item;
  selection.components = members;
  selection.dofFlags = flags;
  graph.setSelection(selection);
  graph.generate();
  return graph;
}

// Takes the y of the nearest plotted point without interpolating. The strict comparison keeps the
// first of two equally near points, which matters where a location is plotted twice. An empty
// curve gives NaN, and EXPECT_NEAR fails on that, so a missing curve can't pass as a value.
double valueAt(const GraphCurve& curve, double x) {
  double best = 1e300, y = std::nan("");
  for (const Point2D& point : curve.points)
    if (std::fabs(point.getX() - x) < best) {
      best = std::fabs(point.getX() - x);
      y = point.getY();
    }
  return y;
}

// One analysed one-span bridge serves all tests of this suite, with the temperature load switched
// on because the temperature item needs its results. Whatever a test changes in the bridge is
// still there for the next one, so it must be put back before the test ends.
class ComponentGraphTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bridge_ = new AnalysedBridge(
        Bridge::oneSpan, [](AppManager& manager) { manager.getLoadManager()->setTemperatureActive(true); });
  }
  static void TearDownTestSuite() {
    delete bridge_;
    bridge_ = nullptr;
  }
  static AppManager& manager() { return bridge_->manager(); }
  static AnalysedBridge* bridge_;
};

AnalysedBridge* ComponentGraphTest::bridge_ = nullptr;

TEST_F(ComponentGraphTest, TheAxisNamesTheUnitsOfTheChosenComponents) {
  LooseItem item(11, -1, "FE Forces");
  // Any flag among the first three brings in kip and any among the last three brings in kip·ft;
  // with both kinds the axis names both. The last text is split into two literals because two
  // question marks followed by a closing parenthesis form a trigraph, which some language modes
  // would turn into a bracket.
  const struct {
    std::vector<int> flags;
    std::string axis;
    std::size_t curves;
  } cases[] = {
      {{0, 0, 0, 1, 0, 1}, "Forces (kip\u00b7ft)", 2},
      {{1, 0, 0, 0, 0, 1}, "Forces (kip and kip\u00b7ft)", 2},
      {{0, 1, 1, 0, 0, 0}, "Forces (kip)", 2},
      {{0, 0, 0, 0, 0, 0},
       "Forces (?"
       "?)",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    GGen6DOF graph;
    run(graph, item.get(), {&spanOf(manager(), 0)}, c.flags);
    ASSERT_TRUE(graph.isDataValid());
    EXPECT_EQ(graph.getYAxisTitle(), c.axis);
    EXPECT_EQ(graph.getCurves().size(), c.curves);
    EXPECT_EQ(graph.getLegendEntries().size(), c.curves);
    EXPECT_EQ(graph.getSubtitle(), "Span 1");
  }
  GGenDisplacement moving;
  // With an empty member list the subtitle falls back to the plural "Spans", while the axis title
  // still follows the flags: an inch for the translation and a degree for the rotation.
  run(moving, item.get(), {}, {1, 0, 0, 0, 0, 1});
  EXPECT_EQ(moving.getYAxisTitle(), "Displacements (in and \u00b0)");
  EXPECT_EQ(moving.getSubtitle(), "Spans");
  // No component chosen: the legend entries stand, every curve is empty.
  ASSERT_EQ(moving.getCurves().size(), 2u);
  EXPECT_TRUE(moving.getCurves()[0].points.empty());
  EXPECT_EQ(moving.getLegendEntries()[1].name, "ZZ");
}

// The added dead load w = 1.0 kip/ft on the simple span of 100 ft: M = wL^2/8 = 1250 kip-ft and
// the deflection 5wL^4/(384 EI) = 0.9419 in for E = 3600 ksi, I = 32 ft^4.
TEST_F(ComponentGraphTest, TheAddedDeadLoadAtMidspan) {
  LooseItem forces(11, -1, "FE Forces");
  GGen6DOF graph;
  run(graph, forces.get(), {&spanOf(manager(), 0)}, {0, 0, 0, 0, 0, 1});
  ASSERT_EQ(graph.getLegendEntries().at(0).name, "Moment Z");
  EXPECT_EQ(graph.getCurves().at(0).marker, 64);
  // The sign is dropped, so this checks the size of the moment and not its sign convention. The
  // tolerance is one millionth of the value.
  EXPECT_NEAR(std::fabs(valueAt(graph.getCurves().at(0), 50.0)), 1250.0, 1250.0e-6);

  LooseItem displacements(10, -1, "FE Displacements");
  GGenDisplacement moving;
  run(moving, displacements.get(), {&spanOf(manager(), 0)}, {0, 1, 0, 0, 0, 0});
  // The hand value uses the fixture's own constants, with I = b h^3 / 12 in ft^4. In feet and kips
  // it is 5 * 1 * 100^4 / (384 * 518400 * 32) = 0.0785 ft, and the factor 12 makes that 0.942 in.
  const double inertia = kGirderWidth * std::pow(kGirderDepth, 3) / 12.0;
  const double deflection =
      5.0 * kAddedDeadLoad * std::pow(kSpanLength, 4) / (384.0 * kModulus * inertia) * 12.0;
  // Ties the fixture's constants to the figure quoted above; if someone changes the girder or the
  // load, this line fails first and tells that the hand value moved, not the graph.
  EXPECT_NEAR(deflection, 0.9419, 1e-4);
  // Downward displacement is plotted as negative, so here the sign is checked too.
  EXPECT_NEAR(valueAt(moving.getCurves().at(0), 50.0), -deflection, deflection * 1e-6);
}

TEST_F(ComponentGraphTest, TheTemperatureItemAddsTheDropPass) {
  LooseItem item(18, -1, "FE Forces");
  GGen6DOF graph;
  run(graph, item.get(), {&spanOf(manager(), 0)}, {1, 0, 0, 0, 0, 1});
  // Two flags give four curves but three legend entries: the second pass adds a single " T Drop"
  // entry for both of its curves. Legend and curve indices therefore no longer match from the
  // third entry on.
  EXPECT_EQ(test_support::dumpGraphTexts(graph),
            "valid yes\n"
            "title \"FE Forces\"\n"
            "subtitle \"Span 1\"\n"
            "x axis \"Location (ft)\"\n"
            "y axis \"Forces (kip and kip\u00b7ft)\"\n"
            "legend \"Axial\" marker 1 [dark green, thin line, solid line]\n"
            "legend \"Moment Z\" marker 64 [blue, thin line, solid line]\n"
            "legend \" T Drop\" marker 1 [dark green, thin line, solid line]\n");
  const std::vector<GraphCurve>& curves = graph.getCurves();
  ASSERT_EQ(curves.size(), 4u);
  const LoadManager& loads = *manager().getLoadManager();
  // The drop pass repeats the first pass with the second temperature load. The results are linear
  // in the load, so each drop value is the first value times the ratio of the two loads.
  const double ratio = loads.getTemperatureLoad2() / loads.getTemperatureLoad();
  // Curve 2 + k is the drop version of curve k. Both drop curves carry the same marker and colour,
  // whichever component they show, and they must have as many points as their partners for the
  // comparison by index to hold.
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(curves[2 + k].marker, 1);
    EXPECT_EQ(curves[2 + k].style.getColor().getName(), "dark green");
    ASSERT_EQ(curves[2 + k].points.size(), curves[k].points.size());
    for (std::size_t i = 0; i < curves[k].points.size(); ++i)
      EXPECT_NEAR(curves[2 + k].points[i].getY(), ratio * curves[k].points[i].getY(),
                  1e-9 * (1.0 + std::fabs(curves[k].points[i].getY())));
  }
}

TEST_F(ComponentGraphTest, TheCamberComesFromTheLoadManager) {
  int asked = 0;
  int loadType = -1;
  // This replaces the load manager's answer in the shared bridge. The handler fills in nothing and
  // merely notes the request. It captures two locals by reference, so it has to be unregistered
  // before this test returns; registering the real answers below does that.
  manager().context().results().answer<TransportDisplacement>(ProviderKind::loadManager,
                                                              [&](TransportDisplacement& request) {
                                                                ++asked;
                                                                loadType = request.getLoadType();
                                                              });
  LooseItem item(60, -1, "Camber");
  GGenDisplacement graph;
  run(graph, item.get(), {&spanOf(manager(), 0)}, {0, 1, 0, 0, 0, 0});
  // The real answers again.
  manager().getParts().lifeCycle().registerAnswers(manager().context().results(),
                                                   *manager().getLoadManager());
  // One selected span leads to one request, and the camber item asks for load type 7. The start
  // value -1 would show that no request arrived.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(loadType, 7);
}

// The creep case is a unit temperature change: its results times the creep strain over the
// first concrete coefficient above 1e-6 are the creep's. A steel and a concrete of 0 are passed
// over; with no usable concrete the divisor is 1.
TEST(ComponentGraphCreepTest, TheCreepScaleTakesTheFirstUsableConcrete) {
  // The test changes materials and replaces the model's answer, so it works on a bridge of its own
  // and has nothing to restore.
  AnalysedBridge bridge(Bridge::oneSpan);
  AppManager& manager = bridge.manager();
  BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  // Every point gets an axial force of 1000 lb, which plots as 1 kip. The plotted value is then
  // the creep scale itself.
  manager.context().results().answer<Transport6DOF>(ProviderKind::structuralModel,
                                                    [](Transport6DOF& request) {
                                                      for (BridgePoint* point : request.getPoints())
                                                        request.setValues(point, {1000.0, 0, 0, 0, 0, 0});
                                                    });
  // Used twice: first to put the bridge's own concretes out of play, later to zero the two
  // inserted ones as well. The material is recomputed after its coefficient changes.
  auto zeroConcretes = [&input] {
    for (int i = 0; i < input.getNumMaterials(); ++i)
      if (input.getMaterial(i)->getClassName() == "Concrete") {
        input.getMaterial(i)->setTemperatureCoeff(0.0);
        input.getMaterial(i)->compute();
      }
  };
  zeroConcretes();
  auto steel = std::make_unique<SteelMaterial>();
  steel->compute();
  input.insertMaterial(std::move(steel), -1);
  // Both coefficients are usable, so the result tells which was taken: -0.000525 / 5.5e-6 =
  // -95.4545, while the second would give -87.5.
  for (double coefficient : {5.5e-6, 6.0e-6}) {
    auto concrete = std::make_unique<ConcreteMaterial>();
    concrete->setTemperatureCoeff(coefficient);
    concrete->compute();
    input.insertMaterial(std::move(concrete), -1);
  }
  const double strain = manager.getLoadManager()->getCreepLoad();
  ASSERT_DOUBLE_EQ(strain, -0.000525);
  LooseItem item(25, -1, "FE Forces");
  GGen6DOF graph;
  run(graph, item.get(), {&spanOf(manager, 0)}, {1, 0, 0, 0, 0, 0});
  ASSERT_FALSE(graph.getCurves().at(0).points.empty());
  // 1 kip of the unit case.
  EXPECT_NEAR(graph.getCurves()[0].points.front().getY(), -95.4545, 1e-4);

  zeroConcretes();
  // No new selection is set, so the graph regenerates from the one it holds and has to read the
  // materials again. With each concrete at 0 the divisor is 1 and the 1 kip is scaled by the bare
  // strain.
  graph.generate();
  EXPECT_NEAR(graph.getCurves()[0].points.front().getY(), strain, 1e-12);
}

// Cable 1 of a model that lists its cables against the order of their frames: the prestress
// items plot that cable's own answer from the loss manager.
TEST(ComponentGraphPrestressTest, ThePrestressItemsPlotTheCablesOwnForces) {
  AnalysedBridge bridge(Bridge::twoSpans, [](AppManager& manager) {
    report_fixtures::addCables(manager, false, 1);
    report_fixtures::addCables(manager, false, 2);
  });
  AppManager& manager = bridge.manager();
  BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  ASSERT_EQ(input.getNumPrestressCables(), 2);
  Span& span = spanOf(manager, 0);
  // Parameters 2 and 3 both belong to cable 1 but compare with different requests to the loss
  // manager, 4 for the first and 8 for the second.
  for (int parameter : {2, 3}) {
    SCOPED_TRACE(parameter);
    TransportPrestress expected;
    expected.setRequest(input.getPrestressCable(1), &span, parameter == 2 ? 4 : 8, 1);
    ASSERT_TRUE(documentContext().results().ask(expected));
    LooseItem item(45, parameter, "FE Forces");
    GGen6DOF graph;
    run(graph, item.get(), {&span}, {1, 0, 0, 0, 0, 1});
    EXPECT_EQ(graph.getYAxisTitle(), "Forces (lb and lb\u00b7ft)");
    const std::vector<double> axial = expected.getComponent(0);
    const std::vector<double> moment = expected.getComponent(5);
    ASSERT_EQ(graph.getCurves().at(0).points.size(), axial.size());
    ASSERT_FALSE(axial.empty());
    for (std::size_t i = 0; i < axial.size(); ++i) {
      // Exact equality is intended: this graph plots in pounds, so the values pass through without
      // a conversion that could round them. Components 0 and 5 match the two flags set above.
      EXPECT_EQ(graph.getCurves()[0].points[i].getY(), axial[i]);
      EXPECT_EQ(graph.getCurves()[1].points[i].getY(), moment[i]);
    }
  }
  // Item 44: the displacements at the positions the loss manager answers.
  TransportPrestress moved;
  moved.setRequest(input.getPrestressCable(1), &span, 5, 1);
  ASSERT_TRUE(documentContext().results().ask(moved));
  LooseItem displacements(44, 2, "FE Displacements");
  GGenDisplacement moving;
  run(moving, displacements.get(), {&span}, {0, 1, 0, 0, 0, 0});
  const std::vector<double> positions = moved.getPositions();
  const std::vector<double> vertical = moved.getComponent(1);
  ASSERT_FALSE(positions.empty());
  ASSERT_EQ(moving.getCurves().at(0).points.size(), positions.size());
  // The answer is in feet and the graph in inches, hence the factor 12; the positions stay in
  // feet.
  for (std::size_t i = 0; i < positions.size(); ++i) {
    EXPECT_NEAR(moving.getCurves()[0].points[i].getX(), positions[i], 1e-12);
    EXPECT_NEAR(moving.getCurves()[0].points[i].getY(), 12.0 * vertical[i], 1e-12);
  }
  // Item 46: parameter 3k + s; the third state is no graph.
  LooseItem secondary(46, 5, "FE Forces");
  GGen6DOF graph;
  // Parameter 5 is 3 * 1 + 2, the third state of cable 1. The curve exists but has no points.
  run(graph, secondary.get(), {&span}, {1, 0, 0, 0, 0, 0});
  EXPECT_TRUE(graph.getCurves().at(0).points.empty());
  LooseItem after(46, 4, "FE Forces");
  // Parameter 4 is 3 * 1 + 1, the second state of the same cable. Running it on the same graph
  // shows that the empty result came from the state and does not stick to the graph.
  run(graph, after.get(), {&span}, {1, 0, 0, 0, 0, 0});
  EXPECT_FALSE(graph.getCurves().at(0).points.empty());
}

}  // namespace component_graph_test

namespace component_graph_test {

TEST(ComponentGraphMembersTest, SpansRunOnAndAColumnStartsAtZero) {
  AnalysedBridge bridge(Bridge::twoSpans);
  AppManager& manager = bridge.manager();
  const BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  LooseItem item(11, -1, "FE Forces");
  GGen6DOF graph;
  run(graph, item.get(), {input.getSpan(0), input.getSpan(1), input.getColumn(0)}, {1, 0, 0, 0, 0, 0});
  const std::vector<Point2D>& points = graph.getCurves().at(0).points;
  // The members are plotted in the order they were selected, so the points of the second span
  // start at this index and those of the column at the sum below it.
  const std::size_t first = input.getSpan(0)->getBridgePoints().size();
  const std::size_t spans = first + input.getSpan(1)->getBridgePoints().size();
  ASSERT_GT(points.size(), spans);
  // The second span goes on from the end of the first at 100 ft instead of starting again at 0.
  // The column does start again, and its distances stay within its 10 ft.
  EXPECT_GT(points[first].getX(), 99.9);
  EXPECT_NEAR(points[spans - 1].getX(), 200.0, 1e-4);
  EXPECT_NEAR(points[spans].getX(), 0.0, 1e-4);
  for (std::size_t i = spans + 1; i < points.size(); ++i) EXPECT_LE(points[i].getX(), 10.0 + 1e-4);
}

}  // namespace component_graph_test
