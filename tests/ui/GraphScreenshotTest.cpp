/*
 * Draws graphs and model views, then counts the pixels of the expected colours. Pictures come
 * about in two ways: FixedGraph holds data written by the test and FixedGraphDrawing passes it to
 * the drawing, while other tests make their choices in the GraphManager of an analysed bridge and
 * let GraphDrawing follow them. Most go through render, which builds the view, saves the picture
 * and returns it for counting. The fixture sets the colour scale all drawings share and restores
 * it afterwards.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "ViewTestSupport.h"
#include "graphics/Color.h"
#include "graphics/GraphicPoint.h"
#include "graphs/CoordinateDrawing.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphGenBase.h"
#include "graphs/GraphManager.h"
#include "graphs/ModelDrawing.h"
#include "loads/LoadCase.h"
#include "loads/LoadCases.h"
#include "loads/LoadComb.h"
#include "loads/LoadCombs.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "report/ResultInfo.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/ReportFixtures.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

// The graphs as the graph view shows them: each drawn through the graphic view offscreen, saved
// as a PNG for a person to look at (under the build tree, or ORVALE_SCREENSHOT_DIR), and checked
// for the colours of its curves.

namespace {

// A generator whose data the test writes.
class FixedGraph : public GraphGenBase {
 public:
  // Nothing to compute: the test supplies titles, axes and curves through the setters made public
  // below.
  void generate() override {}
  using GraphGenBase::setAxisTitles;
  using GraphGenBase::setDataValid;
  using GraphGenBase::setTitles;
};

// The graph view's drawing, fed by a fixed generator instead of the document's manager.
class FixedGraphDrawing : public Drawing {
 public:
  // Keeps only a reference, so the graph has to outlive the drawing; the tests declare it first.
  explicit FixedGraphDrawing(const GraphGenBase& graph) : graph_(graph) {}
  const std::vector<GraphicElement*>* build() override { return drawing_.buildFrom(&graph_); }

 private:
  const GraphGenBase& graph_;
  // The same origin and size as the GraphDrawing used with the manager, so both kinds of picture
  // share one layout.
  GraphDrawing drawing_{Point2D(0.0, 0.0), 350.0, 200.0};
};

// Shows the drawing in a view of its own, saves what the viewport paints under the given file name
// and returns the same image for counting.
QImage render(Drawing& drawing, const std::string& file) {
  MFCGraphicView view;
  // The view gets a pointer to the caller's drawing. It is local and ends with this function,
  // before the drawing does.
  view.addDrawing(&drawing);
  showWithClient(view, 700, 400);
  view.updateContent();
  // This format has no transparency, so its pixels can be compared directly with qRgb values.
  QImage image(view.viewport()->size(), QImage::Format_RGB32);
  view.viewport()->render(&image);
  // A failed save is reported but the image is still returned. ASSERT_TRUE could not stand here,
  // as it returns without a value.
  EXPECT_TRUE(image.save(QString::fromStdString((dialog_test::screenshotFolder() / file).string())));
  return image;
}

class GraphScreenshot : public ::testing::Test {
 protected:
  // The scale and the marker size are shared by the whole program, so they are set for each test
  // and put back in the destructor, which runs even after a failed ASSERT.
  GraphScreenshot() { Color::setScale(255.0f); }
  ~GraphScreenshot() override {
    Color::resetScale();
    GraphicPoint::resetMarkerSize();
  }
};

}  // namespace

TEST_F(GraphScreenshot, TwoCurvesWithTheirLegend) {
  FixedGraph graph;
  graph.setTitles("Dead Load - Unfactored Span Forces", "Spans");
  graph.setAxisTitles("Location (ft)", "Forces (kip-ft)");
  // Marks the data as fit to draw; with false the titles appear as a message, as the next test
  // shows.
  graph.setDataValid(true);
  const std::vector<GraphicStyle> palette = GraphGenBase::getCurvePalette();
  std::vector<Point2D> moment, shear;
  // 21 points from 0 to 100 in steps of 5. The moment is a parabola, zero at both ends and 125 at
  // x = 50; the shear falls in a straight line from 50 to -50.
  for (int i = 0; i <= 20; ++i) {
    const double x = 5.0 * i;
    moment.emplace_back(x, 0.5 * x * (100.0 - x) / 10.0);
    shear.emplace_back(x, 50.0 - x);
  }
  // A curve and its legend entry are given the same number and the same style, so the pairs have
  // to be kept together when one is changed.
  graph.addLegendEntry("Moment Z", 1, palette[0]);
  graph.addLegendEntry("Shear Y", 2, palette[1]);
  graph.addCurve(moment, 1, palette[0]);
  graph.addCurve(shear, 2, palette[1]);
  FixedGraphDrawing drawing(graph);
  const QImage image = render(drawing, "graph_two_curves.png");
  // A lower limit shows that something was drawn in this colour, not that the curve has the right
  // shape; the saved picture is there for that.
  EXPECT_GT(countPixels(image, qRgb(255, 0, 0)), 100);  // the moment in red
  EXPECT_GT(countPixels(image, qRgb(0, 127, 0)), 100);  // the shear in dark green
}

TEST_F(GraphScreenshot, TheMessageInPlaceOfAGraph) {
  FixedGraph graph;
  graph.setTitles("Graphs are unavailable due to an input change",
                  "Analyze the model to obtain valid results");
  graph.setDataValid(false);
  FixedGraphDrawing drawing(graph);
  const QImage image = render(drawing, "graph_message.png");
  // Two lines of black text and nothing else.
  EXPECT_GT(countPixels(image, qRgb(0, 0, 0)), 50);
  // Red is the colour of the first curve, so none of it may appear when only the message is drawn.
  EXPECT_EQ(countPixels(image, qRgb(255, 0, 0)), 0);
}

TEST_F(GraphScreenshot, TheCableGraph) {
  report_fixtures::AnalysedBridge bridge(report_fixtures::Bridge::twoSpans, [](AppManager& manager) {
    report_fixtures::addCables(manager, false);
  });
  AppManager& manager = bridge.manager();
  ResultInfo* root = manager.getResultInfo();
  auto leaf = std::make_unique<ResultInfo>();
  leaf->init("Cable 1 - Force Coefficients", true, true, root, result_item::kPrestressForceCoefficients, 0);
  // Taken before the move below, which leaves leaf empty. The result tree owns the item from then
  // on, and the manager is given this plain pointer.
  ResultInfo* item = leaf.get();
  root->addChild(std::move(leaf));
  GraphManager& graphs = *manager.getGraphManager();
  graphs.setSelectedItem(item);
  const BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  graphs.setComponents({input.getSpan(0), input.getSpan(1)});

  GraphDrawing drawing(Point2D(0.0, 0.0), 350.0, 200.0);
  const QImage image = render(drawing, "graph_cable_force_coefficients.png");
  // Stops here when no generator was made, since the next line uses the pointer.
  ASSERT_NE(graphs.getGenerator(), nullptr);
  EXPECT_TRUE(graphs.getGenerator()->isDataValid());
  EXPECT_GT(countPixels(image, qRgb(0, 0, 255)), 100);  // the curve in blue
}

namespace {

// The shell's model view holds both drawings; here a plain graphic view does.
void loadAndAnalyseExample(AppManager& manager) {
  // The order counts: the document is loaded before the result tree is rebuilt, and the analysis
  // comes last.
  manager.setBatchMode();
  manager.reset();
  // The path starts from a folder fixed at build time, so the test does not depend on the working
  // directory.
  loadDocument(manager, std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv");
  manager.rebuildResultInfo();
  manager.runAnalysis();
}

}  // namespace

TEST_F(GraphScreenshot, TheExampleBridgeWithCablesAndNodes) {
  ProgramGuard program;
  fillProgramContext(program.context());
  // Held by pointer so that it can be released at a chosen point, before the units are reset at
  // the end.
  auto manager = std::make_unique<AppManager>();
  loadAndAnalyseExample(*manager);
  // The picture below needs a bridge analysed at least this far.
  ASSERT_TRUE(manager->stageReached(AnalysisStage::fe));
  ModelDrawing model;
  model.setShowCables(true);
  model.setShowCableLabels(true);
  model.setShowNodes(true);
  // The axes symbol below gets the same two angles, so that it shows the directions in which the
  // model is seen.
  model.setFirstAngle(30.0);
  model.setSecondAngle(20.0);
  CoordinateDrawing symbol;
  symbol.setFirstAngle(30.0);
  symbol.setSecondAngle(20.0);
  {
    // render takes a single drawing, so its steps are repeated here for two drawings in one view.
    // The enclosing block ends the view before the manager is released.
    MFCGraphicView view;
    view.addDrawing(&model);
    view.addDrawing(&symbol);
    showWithClient(view, 900, 500);
    view.updateContent();
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    view.viewport()->render(&image);
    EXPECT_TRUE(image.save(QString::fromStdString((dialog_test::screenshotFolder() / "model_view.png").string())));
    EXPECT_GT(countPixels(image, qRgb(0, 0, 0)), 200);     // members and labels
    EXPECT_GT(countPixels(image, qRgb(0, 127, 0)), 100);   // outlines and nodes
    EXPECT_GT(countPixels(image, qRgb(255, 0, 255)), 20);  // the first cable in magenta
  }
  // The manager goes first, while the program context still exists. The units and the converter
  // are shared by the whole program and would otherwise carry over into later tests.
  manager.reset();
  resetUserUnitsCfg();
  unitConverter.reset();
}

TEST_F(GraphScreenshot, TheAxesSymbol) {
  CoordinateDrawing symbol;
  symbol.setFirstAngle(30.0);
  symbol.setSecondAngle(20.0);
  // Called directly and without an event, so the handler has to work with a null argument.
  symbol.onDoubleClick(nullptr);
  const QImage image = render(symbol, "axes_symbol.png");
  EXPECT_GT(countPixels(image, qRgb(0, 0, 0)), 100);
}

namespace {

// Searches depth first, a node before its children and the children in their order. A node that
// has the number but also has children is not returned; the search goes on below it. Gives null
// when nothing matches.
const ResultInfo* firstLeaf(const ResultInfo& node, int id) {
  if (result_item::number(node.getId()) == id && !node.hasChildren()) return &node;
  for (const ResultInfo* child : node.getChildren())
    if (const ResultInfo* found = firstLeaf(*child, id)) return found;
  return nullptr;
}

// The graph view's choice over both spans of the analysed two-span bridge, moment MZ+.
void chooseOverBothSpans(AppManager& manager, int id) {
  GraphManager& graphs = *manager.getGraphManager();
  const BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  LoadManager& loads = *manager.getLoadManager();
  // Keeps the order in which the manager lists the two combinations. That order decides the
  // colours: the first is drawn in red, the second in dark green.
  std::vector<LoadComb*> combinations;
  for (LoadComb* combination : loads.getLoadCombs()->getLoadCombs(4))
    if (combination->getLoadCombName() == "STR-I" || combination->getLoadCombName() == "SER-I")
      combinations.push_back(combination);
  // Takes the first span load case that puts moment Z first and maximises it in the positive
  // direction. The null test in the loop keeps later matches from replacing it.
  LoadCase* sagging = nullptr;
  for (LoadCase* loadCase : loads.getLoadCases()->getLoadCases(MemberKind::span))
    if (sagging == nullptr && loadCase->getDOFpriority().front() == LoadCase::kMZ &&
        loadCase->getDOFmaximize().front() == '+')
      sagging = loadCase;
  // firstLeaf reads the tree through const nodes while the setter takes a changeable item. The
  // tree comes from a manager that is not const here.
  graphs.setSelectedItem(const_cast<ResultInfo*>(firstLeaf(*manager.getResultInfo(), id)));
  graphs.setComponents({input.getSpan(0), input.getSpan(1)});
  graphs.setLoadCombinations(combinations);
  // One stage for each combination, all of them the final one: two combinations give a list with
  // the same pointer twice.
  graphs.setLoadStages(
      std::vector<LoadStage*>(combinations.size(), loads.getLoadStage(LoadStage::kFinalStage)));
  graphs.setLoadCase(sagging);
  graphs.setDofIndex(0);
  graphs.setPlotCapacity(true);
  graphs.setLoadTypes({nullptr});
  graphs.setVehicleTypes("TLC");
}

}  // namespace

TEST_F(GraphScreenshot, FactoredResponsesWithCapacitiesAndLiveLoadEnvelopes) {
  report_fixtures::AnalysedBridge bridge(report_fixtures::Bridge::twoSpans);
  AppManager& manager = bridge.manager();
  GraphDrawing drawing(Point2D(0.0, 0.0), 350.0, 200.0);

  chooseOverBothSpans(manager, 64);
  QImage image = render(drawing, "graph_factored_responses.png");
  ASSERT_NE(manager.getGraphManager()->getGenerator(), nullptr);
  EXPECT_TRUE(manager.getGraphManager()->getGenerator()->isDataValid());
  EXPECT_GT(countPixels(image, qRgb(255, 0, 0)), 100);  // the first combination in red
  EXPECT_GT(countPixels(image, qRgb(0, 127, 0)), 100);  // the second in dark green
  EXPECT_GT(countPixels(image, qRgb(0, 0, 255)), 50);   // the first capacity in blue

  // The same drawing is used for another result item, so this also checks that it follows the new
  // choice and does not keep the first graph.
  chooseOverBothSpans(manager, 36);
  image = render(drawing, "graph_live_load.png");
  EXPECT_TRUE(manager.getGraphManager()->getGenerator()->isDataValid());
  EXPECT_GT(countPixels(image, qRgb(255, 0, 0)), 100);  // trucks
  EXPECT_GT(countPixels(image, qRgb(0, 127, 0)), 100);  // lanes
  EXPECT_GT(countPixels(image, qRgb(0, 0, 255)), 100);  // combined
}

TEST_F(GraphScreenshot, InfluenceLines) {
  report_fixtures::AnalysedBridge bridge(report_fixtures::Bridge::twoSpans);
  AppManager& manager = bridge.manager();
  const std::vector<BridgePoint*> points = manager.getBridgeModel()->getBridgePoints(nullptr, 0);
  // Index 10 is read below, so a shorter list has to end the test here.
  ASSERT_GE(points.size(), 12u);
  GraphManager& graphs = *manager.getGraphManager();
  graphs.setSelectedItem(const_cast<ResultInfo*>(firstLeaf(*manager.getResultInfo(), 31)));
  graphs.setBridgePoints({points[5], points[10]});
  // One flag for each degree of freedom. Only the last, moment Z, is set, which leaves one curve
  // for each of the two points.
  graphs.setDofFlags({0, 0, 0, 0, 0, 1});
  GraphDrawing drawing(Point2D(0.0, 0.0), 350.0, 200.0);
  const QImage image = render(drawing, "graph_influence_lines.png");
  ASSERT_NE(graphs.getGenerator(), nullptr);
  // The class name shows that the manager picked its generator by the selected result item.
  EXPECT_EQ(graphs.getGenerator()->getClassName(), "GGenInfluence");
  EXPECT_TRUE(graphs.getGenerator()->isDataValid());
  EXPECT_GT(countPixels(image, qRgb(255, 0, 0)), 100);  // the first point in red
  EXPECT_GT(countPixels(image, qRgb(0, 127, 0)), 100);  // the second in dark green
}

TEST_F(GraphScreenshot, ForcesAndDisplacementsOfTheAddedDeadLoad) {
  report_fixtures::AnalysedBridge bridge(report_fixtures::Bridge::twoSpans);
  AppManager& manager = bridge.manager();
  const BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  GraphManager& graphs = *manager.getGraphManager();
  // Stays in force for both pictures; only the result item and the flags change between them.
  graphs.setComponents({input.getSpan(0), input.getSpan(1)});
  GraphDrawing drawing(Point2D(0.0, 0.0), 350.0, 200.0);

  graphs.setSelectedItem(const_cast<ResultInfo*>(firstLeaf(*manager.getResultInfo(), 11)));
  // Index 1 is shear Y and index 5 is moment Z. The second curve is blue here, not the dark green
  // it has in the other tests.
  graphs.setDofFlags({0, 1, 0, 0, 0, 1});
  QImage image = render(drawing, "graph_forces.png");
  ASSERT_NE(graphs.getGenerator(), nullptr);
  EXPECT_EQ(graphs.getGenerator()->getClassName(), "GGen6DOF");
  EXPECT_GT(countPixels(image, qRgb(255, 0, 0)), 100);  // shear Y in red
  EXPECT_GT(countPixels(image, qRgb(0, 0, 255)), 100);  // moment Z in blue

  graphs.setSelectedItem(const_cast<ResultInfo*>(firstLeaf(*manager.getResultInfo(), 10)));
  graphs.setDofFlags({0, 1, 0, 0, 0, 0});
  image = render(drawing, "graph_displacements.png");
  // The generator is asked for again after the render, because the new result item needs one of
  // another class.
  EXPECT_EQ(graphs.getGenerator()->getClassName(), "GGenDisplacement");
  EXPECT_GT(countPixels(image, qRgb(255, 0, 0)), 100);  // Y in red
}
