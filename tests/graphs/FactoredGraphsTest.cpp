// The factored-response graph (items 63 and 64) and the unfactored live-load graph (items 36 and
// 37) on the analysed report bridges: titles, legends and styles by selection, capacities,
// columns, sections without a usable shear check, and the plotted values against hand values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "checks/ShearCheckResults.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "graphs/GGenFactResp.h"
#include "graphs/GGenUnfactLive.h"
#include "loads/LoadCase.h"
#include "loads/LoadCases.h"
#include "loads/LoadComb.h"
#include "loads/LoadCombs.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/ShearResults.h"
#include "model/Span.h"
#include "model/TransportShearCheck.h"

namespace {

using graph_test::AnalysedBridge;
using graph_test::Bridge;
using graph_test::LooseItem;

// Also used as pounds per kip in the shear test, where 200 * 1000 lb is expected to plot as 200.
constexpr double kKipFt = 1000.0;  // pound-feet per kip-foot

LoadManager& loadsOf(AppManager& manager) {
  return *manager.getLoadManager();
}

// The list is copied into a vector so that tests can pick loads by position. The load types
// themselves still belong to the load manager.
std::vector<LoadType*> activeLoads(AppManager& manager) {
  const std::list<LoadType*> active = loadsOf(manager).getActiveLoadTypes();
  return {active.begin(), active.end()};
}

// Takes the first active load with that code; null means the code is not active in this bridge.
LoadType* loadOfCode(AppManager& manager, int code) {
  for (LoadType* load : activeLoads(manager))
    if (load->getLoadTypeID() == code) return load;
  return nullptr;
}

// The first span case that seeks the component with that sign first.
LoadCase* spanCase(AppManager& manager, int component, char sign) {
  // Just the first priority entry is compared. A case that goes on to seek further components
  // after it matches too, which is why the tests work out the subtitle's DOF part from the length
  // of the list.
  for (LoadCase* loadCase : loadsOf(manager).getLoadCases()->getLoadCases(MemberKind::span))
    if (loadCase->getDOFpriority().front() == component && loadCase->getDOFmaximize().front() == sign)
      return loadCase;
  return nullptr;
}

// Searches the combinations returned for argument 4 by exact name, and gives null if there is no
// match.
LoadComb* combinationNamed(AppManager& manager, const std::string& name) {
  for (LoadComb* combination : loadsOf(manager).getLoadCombs()->getLoadCombs(4))
    if (combination->getLoadCombName() == name) return combination;
  return nullptr;
}

// The y of the curve's point nearest to x.
double valueAt(const GraphCurve& curve, double x) {
  // No interpolation: the nearest plotted point counts, and the first one wins a tie. An empty
  // curve gives NaN, which makes the comparisons with it fail.
  double best = 1e300, y = std::nan("");
  for (const Point2D& point : curve.points)
    if (std::fabs(point.getX() - x) < best) {
      best = std::fabs(point.getX() - x);
      y = point.getY();
    }
  return y;
}

// Keeps the order of the entries, so comparing the result with a list checks names, count and
// order at once.
std::vector<std::string> legendOf(const GraphGenBase& graph) {
  std::vector<std::string> names;
  for (const GraphLegendEntry& entry : graph.getLegendEntries()) names.push_back(entry.name);
  return names;
}

// The analysed bridge is static and shared by the suite, while the item and the graph are members
// and therefore new for each test. Within one test the graph is reused from run to run, so
// anything left over from an earlier selection would show up in the next check.
class FactoredGraphTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bridge_ = new AnalysedBridge(Bridge::oneSpan); }
  static void TearDownTestSuite() {
    delete bridge_;
    bridge_ = nullptr;
  }
  static AppManager& manager() { return bridge_->manager(); }
  static Span& span() { return *manager().getBridgeModel()->getModelInput()->getSpan(0); }
  static LoadStage* finalStage() { return loadsOf(manager()).getLoadStage(LoadStage::kFinalStage); }

  // Item 63 or 64 over the span, MZ+ at priority position 0.
  GraphSelection selection(int id, const std::vector<LoadComb*>& combinations,
                           const std::vector<LoadType*>& loads) {
    // The selection holds a bare pointer to this item. Another call replaces the item and destroys
    // the old one, so a selection has to be used before the next one is made.
    item_ = std::make_unique<LooseItem>(
        id, -1, id == 63 ? "Individual Factored Loads" : "Factored and Combined Loads");
    GraphSelection chosen;
    chosen.selectedItem = item_->get();
    chosen.components = {&span()};
    chosen.loadCombinations = combinations;
    // Stages and combinations are parallel lists, one stage for each combination at the same
    // index. A test that swaps the combinations afterwards has to keep the count the same.
    chosen.loadStages.assign(combinations.size(), finalStage());
    chosen.loadCase = spanCase(manager(), LoadCase::kMZ, '+');
    chosen.dofIndex = 0;
    // A null entry in this list stands for the total of all loads, and the order of the entries is
    // the order of the curves.
    chosen.loadTypes = loads;
    return chosen;
  }
  GGenFactResp& run(const GraphSelection& chosen) {
    graph_.setSelection(chosen);
    graph_.generate();
    return graph_;
  }

  static AnalysedBridge* bridge_;
  std::unique_ptr<LooseItem> item_;
  GGenFactResp graph_;
};

AnalysedBridge* FactoredGraphTest::bridge_ = nullptr;

TEST_F(FactoredGraphTest, TitlesAndLegendsFollowTheSelection) {
  const std::vector<LoadComb*> all = loadsOf(manager()).getLoadCombs()->getLoadCombs(4);
  ASSERT_GE(all.size(), 7u);
  LoadComb* first = all[0];
  LoadComb* second = all[1];
  LoadType* dead = activeLoads(manager()).front();
  const std::string priority = spanCase(manager(), LoadCase::kMZ, '+')->getPriorityText();
  // The subtitle names the component just when the priority list has more than one entry; with a
  // single entry the load case text already says it.
  const bool several = spanCase(manager(), LoadCase::kMZ, '+')->getDOFpriority().size() > 1;
  const std::string dof = several ? "     DOF:  MZ+" : "";
  const std::string one = first->getLoadCombName() + ", Final Stage";
  const std::string two = second->getLoadCombName() + ", Final Stage";
  // Curves run through the loads within each combination, so two combinations with two loads give
  // four. What the legend leaves out as common to all curves moves to the subtitle: a lone
  // combination, or "Combined Load" for the total. Item 64 names just the combination, so its name
  // appears once for each load.
  const struct {
    const char* name;
    int id;
    std::vector<LoadComb*> combinations;
    std::vector<LoadType*> loads;
    std::string subtitle;
    std::vector<std::string> legend;
  } cases[] = {
      {"63, one combination",
       63,
       {first},
       {nullptr, dead},
       one + "     Load Case:  " + priority + dof,
       {"Total", dead->getGenericName()}},
      {"63, two combinations and two loads",
       63,
       {first, second},
       {nullptr, dead},
       "Load Case:  " + priority + dof,
       {one + "  Total", one + "  " + dead->getGenericName(), two + "  Total",
        two + "  " + dead->getGenericName()}},
      {"63, two combinations and the total",
       63,
       {first, second},
       {nullptr},
       "Combined Load     Load Case:  " + priority + dof,
       {one, two}},
      {"63, two combinations and one load",
       63,
       {first, second},
       {dead},
       "     Load Case:  " + priority + dof,
       {one, two}},
      {"64", 64, {first, second}, {nullptr, dead}, "Load Case:  " + priority + dof, {one, one, two, two}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows go through the same graph object, so the curve count below also proves that the
    // curves of the previous row were cleared.
    run(selection(c.id, c.combinations, c.loads));
    ASSERT_TRUE(graph_.isDataValid());
    EXPECT_EQ(graph_.getTitle(),
              std::string(c.id == 63 ? "Individual Factored Loads" : "Factored and Combined Loads") +
                  "  -  Span 1");
    EXPECT_EQ(graph_.getSubtitle(), c.subtitle);
    EXPECT_EQ(graph_.getXAxisTitle(), "Location (ft)");
    EXPECT_EQ(graph_.getYAxisTitle(), "Forces (kip·ft)");
    EXPECT_EQ(legendOf(graph_), c.legend);
    EXPECT_EQ(graph_.getCurves().size(), c.legend.size());
  }
}

TEST_F(FactoredGraphTest, ASinglePriorityEntryHasNoDofPart) {
  // The remaining arguments leave the further priority places unused, which gives a list of one
  // entry. The bridge's own cases may have more, so the test builds its own.
  LoadCase single(LoadCase::kMZ, '+', -1, ' ', -1);
  ASSERT_EQ(single.getDOFpriority().size(), 1u);
  GraphSelection chosen =
      selection(64, {loadsOf(manager()).getLoadCombs()->getLoadCombs(4).front()}, {nullptr});
  chosen.loadCase = &single;
  run(chosen);
  EXPECT_EQ(graph_.getSubtitle(), "Load Case:  " + single.getPriorityText());
}

TEST_F(FactoredGraphTest, FourteenCurvesRepeatTheStylesAndSevenTheMarkers) {
  const std::vector<LoadComb*> all = loadsOf(manager()).getLoadCombs()->getLoadCombs(4);
  ASSERT_GE(all.size(), 7u);
  // Seven combinations times two loads give the 14 curves, enough to pass the end of both cycles.
  run(selection(64, {all.begin(), all.begin() + 7}, {nullptr, activeLoads(manager()).front()}));
  const std::vector<GraphCurve>& curves = graph_.getCurves();
  ASSERT_EQ(curves.size(), 14u);
  const std::vector<GraphicStyle> palette = GraphGenBase::getCurvePalette();
  // Styles start again after 13 and markers after 7, independently. Curve 7 has a new style but
  // the first marker again; curve 13 has the first style, red, with marker index 13 % 7 = 6. The
  // pairs thus stay distinct although each part repeats.
  for (std::size_t i = 0; i < curves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(curves[i].style, palette[i % 13]);
    EXPECT_EQ(curves[i].marker, GraphGenBase::getMarkerCodes()[i % 7]);
    EXPECT_EQ(graph_.getLegendEntries()[i].marker, curves[i].marker);
  }
  EXPECT_EQ(curves[13].style.getColor().getName(), "red");
  EXPECT_EQ(curves[7].marker, 1);
}

TEST_F(FactoredGraphTest, CapacitiesFollowTheComponent) {
  LoadComb* strength = combinationNamed(manager(), "STR-I");
  ASSERT_NE(strength, nullptr);
  GraphSelection chosen = selection(63, {strength}, {nullptr});
  chosen.plotCapacity = true;
  // The case seeks the hogging moment, yet both capacities are expected: the sign of the case does
  // not choose between them.
  chosen.loadCase = spanCase(manager(), LoadCase::kMZ, '-');
  ASSERT_NE(chosen.loadCase, nullptr);
  run(chosen);
  ASSERT_EQ(legendOf(graph_), (std::vector<std::string>{"Total", "Capacity (-)", "Capacity (+)"}));
  const std::vector<GraphCurve>& curves = graph_.getCurves();
  ASSERT_EQ(curves.size(), 3u);
  // The capacity curves continue the palette after the total: it takes entry 0, the two capacities
  // entries 1 and 2.
  EXPECT_EQ(curves[1].style, GraphGenBase::getCurvePalette()[1]);
  EXPECT_EQ(curves[2].style, GraphGenBase::getCurvePalette()[2]);
  EXPECT_FALSE(curves[2].points.empty());
  // The bottom face resists the sagging moment: somewhere its capacity is positive.
  EXPECT_GT(std::max_element(curves[2].points.begin(), curves[2].points.end(),
                             [](const Point2D& a, const Point2D& b) { return a.getY() < b.getY(); })
                ->getY(),
            0.0);

  // A service combination has no strength check of its name: no capacity curves.
  LoadComb* service = combinationNamed(manager(), "SER-I");
  ASSERT_NE(service, nullptr);
  // Everything else stays as it was, including the request for capacities and the single stage, so
  // the missing curves are due to the combination alone.
  chosen.loadCombinations = {service};
  run(chosen);
  EXPECT_EQ(legendOf(graph_), std::vector<std::string>{"Total"});

  chosen.loadCombinations = {strength};
  // Shear has one strength that acts both ways, so it is drawn as two curves with a single legend
  // entry: two legend names against three curves.
  chosen.loadCase = spanCase(manager(), LoadCase::kVY, '+');
  ASSERT_NE(chosen.loadCase, nullptr);
  run(chosen);
  ASSERT_EQ(legendOf(graph_), (std::vector<std::string>{"Total", "Shear Cap"}));
  ASSERT_EQ(graph_.getCurves().size(), 3u);
  const GraphCurve& upper = graph_.getCurves()[1];
  const GraphCurve& lower = graph_.getCurves()[2];
  EXPECT_EQ(upper.style, lower.style);
  EXPECT_EQ(upper.marker, lower.marker);
  ASSERT_EQ(upper.points.size(), lower.points.size());
  ASSERT_FALSE(upper.points.empty());
  // The lower curve is the exact mirror image of the upper one at the same locations. The upper
  // bound of 1e6 kip catches a section without a usable check, whose capacity would otherwise plot
  // as a huge number.
  for (std::size_t i = 0; i < upper.points.size(); ++i) {
    EXPECT_EQ(upper.points[i].getX(), lower.points[i].getX());
    EXPECT_EQ(upper.points[i].getY(), -lower.points[i].getY());
    EXPECT_GT(upper.points[i].getY(), 0.0);
    EXPECT_LT(upper.points[i].getY(), 1e6);
  }
}

// The added dead load of 1.0 kip/ft over 100 ft gives wL^2/8 = 1250 kip-ft at mid-span, factored
// by the combination's largest factor for the sagging case; the total is the sum of the loads.
TEST_F(FactoredGraphTest, MidspanMomentsAreTheFactoredLoadsAndTheirSum) {
  LoadComb* strength = combinationNamed(manager(), "STR-I");
  ASSERT_NE(strength, nullptr);
  LoadType* added = loadOfCode(manager(), LoadType::kAddedDeadLoad);
  ASSERT_NE(added, nullptr);
  // The null in front makes curve 0 the total. After it come the combination's own loads, so curve
  // i belongs to loads[i], which the loop below relies on.
  std::vector<LoadType*> loads{nullptr};
  for (LoadType* load : strength->getLoadTypes()) loads.push_back(load);
  run(selection(63, {strength}, loads));
  ASSERT_EQ(graph_.getCurves().size(), loads.size());
  const double total = valueAt(graph_.getCurves()[0], 50.0);
  double sum = 0.0;
  // Starts at 1 to leave the total out of its own sum. Signed values are added, because loads of
  // opposite sign have to cancel as they do in the total.
  for (std::size_t i = 1; i < loads.size(); ++i) {
    const double value = valueAt(graph_.getCurves()[i], 50.0);
    sum += value;
    if (loads[i] == added) {
      // The expected value is built from the combination itself and not from a fixed code factor.
      // If the two factors multiply to 1.5, for example, the curve has to show 1875 kip-ft at
      // mid-span.
      const double factor = strength->getLoadFactor(added, "MAX", "") * strength->getCombinationFactor();
      EXPECT_NEAR(std::fabs(value), factor * 1250.0, 1e-6 * factor * 1250.0);
    }
  }
  EXPECT_NEAR(total, sum, 1e-6 * std::fabs(sum));
  // Without this, a total and a sum that are both zero would agree. The total has to exceed even
  // the unfactored moment of the added dead load.
  EXPECT_GT(std::fabs(total), 1250.0);
}

TEST_F(FactoredGraphTest, ADofIndexOutsideThePriorityListIsNotValidData) {
  GraphSelection chosen =
      selection(64, {loadsOf(manager()).getLoadCombs()->getLoadCombs(4).front()}, {nullptr});
  // One position before the list and one past its end. Both have to be turned down with the
  // message in place of the titles, not read from the list.
  for (int position : {-1, 99}) {
    SCOPED_TRACE(position);
    chosen.dofIndex = position;
    run(chosen);
    EXPECT_FALSE(graph_.isDataValid());
    EXPECT_EQ(graph_.getTitle(), "Currently selected data is not valid");
    EXPECT_EQ(graph_.getSubtitle(), "Open the Graph Details dialog to reselect desired data");
  }
}

// Three sections: one whose nominal shear check was evaluated (limit 100 kip, ratio 2), one whose
// data hold no shear check, one whose check was never evaluated. Only the first plots; the other
// two would have plotted 10^10 and 0.
TEST(FactoredGraphShearTest, OnlyEvaluatedNominalShearChecksGiveCapacities) {
  AnalysedBridge bridge(Bridge::oneSpan);
  AppManager& manager = bridge.manager();
  Span& span = *manager.getBridgeModel()->getModelInput()->getSpan(0);
  const std::vector<BridgePoint*> points = span.getBridgePoints();
  ASSERT_GE(points.size(), 3u);
  // The answer hands out pointers into this vector, so the handler captures the shared pointer and
  // keeps the sections alive as long as it is registered. The vector must not be resized after
  // this, or those pointers would no longer be valid.
  auto sections = std::make_shared<std::vector<ShearCheckResults>>(3);
  (*sections)[0].lrfdChecks.resize(1);
  ResultCheck& evaluated = (*sections)[0].lrfdChecks[0].nominalShear;
  evaluated.setName("Nominal Shear Check");
  // This call evaluates the check: 200 kip against a limit of 100 kip gives the ratio 2, and ratio
  // times limit leads back to the capacity of 200 kip expected below. The third section gets a
  // name and a limit but no such call.
  evaluated.checkMinRatio(200.0 * kKipFt, 100.0 * kKipFt);
  (*sections)[2].lrfdChecks.resize(1);
  (*sections)[2].lrfdChecks[0].nominalShear.setName("Nominal Shear Check");
  (*sections)[2].lrfdChecks[0].nominalShear.setLimit(10.0 * kKipFt);
  // Replaces the code checks' answer for good, which is fine because the bridge belongs to this
  // test. Whatever the graph asks for, it gets the same three results, placed at the span's first
  // three points.
  manager.context().results().answer<TransportShearCheck>(
      ProviderKind::codeChecks, [sections, points](TransportShearCheck& request) {
        std::vector<ShearResults> results;
        for (std::size_t i = 0; i < 3; ++i) results.emplace_back(points[i], true, &(*sections)[i], nullptr);
        request.setShearResults(results);
      });

  LooseItem item(63, -1, "Individual Factored Loads");
  GraphSelection chosen;
  chosen.selectedItem = item.get();
  chosen.components = {&span};
  chosen.loadCombinations = {combinationNamed(manager, "STR-I")};
  chosen.loadStages = {loadsOf(manager).getLoadStage(LoadStage::kFinalStage)};
  chosen.loadCase = spanCase(manager, LoadCase::kVY, '+');
  chosen.dofIndex = 0;
  chosen.loadTypes = {nullptr};
  chosen.plotCapacity = true;
  GGenFactResp graph;
  graph.setSelection(chosen);
  graph.generate();
  ASSERT_EQ(graph.getCurves().size(), 3u);
  const GraphCurve& upper = graph.getCurves()[1];
  const GraphCurve& lower = graph.getCurves()[2];
  // A section without an evaluated check leaves no point at all, so the curves shrink from three
  // sections to one point. A zero in its place would look like a section without strength.
  ASSERT_EQ(upper.points.size(), 1u);
  ASSERT_EQ(lower.points.size(), 1u);
  EXPECT_NEAR(upper.points[0].getX(), points[0]->getDistance(), 1e-9);
  EXPECT_NEAR(upper.points[0].getY(), 200.0, 1e-9);
  EXPECT_NEAR(lower.points[0].getY(), -200.0, 1e-9);
}

// Works on a two-span bridge, because a column and the passage from one span to the next are
// needed. It is shared by the suite in the same way as the one-span bridge.
class ColumnGraphTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bridge_ = new AnalysedBridge(Bridge::twoSpans); }
  static void TearDownTestSuite() {
    delete bridge_;
    bridge_ = nullptr;
  }
  static AppManager& manager() { return bridge_->manager(); }
  static AnalysedBridge* bridge_;
};

AnalysedBridge* ColumnGraphTest::bridge_ = nullptr;

TEST_F(ColumnGraphTest, SpansRunOnAlongTheBridgeAndAColumnStartsAtZero) {
  const BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  Column& column = *input.getColumn(0);
  LooseItem factoredItem(64, -1, "Factored and Combined Loads");
  GraphSelection chosen;
  chosen.selectedItem = factoredItem.get();
  // The order matters: the index arithmetic below expects the first span, then the second, then
  // the column.
  chosen.components = {input.getSpan(0), input.getSpan(1), &column};
  chosen.loadCombinations = {combinationNamed(manager(), "STR-I")};
  chosen.loadStages = {loadsOf(manager()).getLoadStage(LoadStage::kFinalStage)};
  chosen.loadCase = spanCase(manager(), LoadCase::kMZ, '+');
  chosen.dofIndex = 0;
  chosen.loadTypes = {nullptr};
  GGenFactResp factored;
  factored.setSelection(chosen);
  factored.generate();
  ASSERT_TRUE(factored.isDataValid());
  EXPECT_EQ(factored.getTitle(), "Factored and Combined Loads  -  Spans");
  const std::vector<Point2D>& points = factored.getCurves().at(0).points;
  const std::size_t spanPoints =
      input.getSpan(0)->getBridgePoints().size() + input.getSpan(1)->getBridgePoints().size();
  // The load manager combines the spans' points only: the column adds none.
  ASSERT_EQ(points.size(), spanPoints);
  // The last span point lies at 100 + 100 = 200 ft, and the first point of the second span at
  // about 100 ft, not 0. The locations are thus counted along the bridge.
  EXPECT_NEAR(points[spanPoints - 1].getX(), 200.0, 1e-4);
  EXPECT_GT(points[input.getSpan(0)->getBridgePoints().size()].getX(), 99.9);

  LooseItem liveItem(36, 0, "Design");
  GraphSelection live;
  live.selectedItem = liveItem.get();
  live.components = {input.getSpan(0), input.getSpan(1), &column};
  live.loadCase = spanCase(manager(), LoadCase::kMZ, '+');
  live.dofIndex = 0;
  live.vehicleTypes = "T";
  GGenUnfactLive liveGraph;
  liveGraph.setSelection(live);
  liveGraph.generate();
  ASSERT_TRUE(liveGraph.isDataValid());
  const std::vector<Point2D>& along = liveGraph.getCurves().at(0).points;
  // Unlike the factored graph, the live-load graph does plot the column, so there have to be more
  // points than the spans have. This also makes the index spanPoints valid below.
  ASSERT_GT(along.size(), spanPoints);
  EXPECT_GT(along[input.getSpan(0)->getBridgePoints().size()].getX(), 99.9);
  // The column's points by their distance along it.
  EXPECT_NEAR(along[spanPoints].getX(), 0.0, 1e-4);
  EXPECT_TRUE(liveGraph.getTitle().ends_with("  -  Spans  -  per lane")) << liveGraph.getTitle();
}

// Takes over the span, the item and the suite set-up of the base fixture. The test framework runs
// that set-up again for this suite, so the inherited static pointer then holds a newly analysed
// bridge.
class LiveGraphTest : public FactoredGraphTest {
 protected:
  GraphSelection liveSelection(const std::string& letters) {
    item_ = std::make_unique<LooseItem>(36, 0, "Details - Unfactored Span Forces");
    GraphSelection chosen;
    chosen.selectedItem = item_->get();
    chosen.components = {&span()};
    chosen.loadCase = spanCase(manager(), LoadCase::kMZ, '+');
    chosen.dofIndex = 0;
    // Each letter asks for one curve: T for the trucks, L for the lanes and C for the two
    // combined.
    chosen.vehicleTypes = letters;
    return chosen;
  }
  GGenUnfactLive& runLive(const GraphSelection& chosen) {
    live_.setSelection(chosen);
    live_.generate();
    return live_;
  }
  GGenUnfactLive live_;
};

TEST_F(LiveGraphTest, LettersChooseCurvesInTheirOrder) {
  // The letters are deliberately not in the order T, L, C, so a graph with a fixed order of its
  // own would fail.
  runLive(liveSelection("CT"));
  ASSERT_TRUE(live_.isDataValid());
  EXPECT_EQ(legendOf(live_), (std::vector<std::string>{"Combined", "Trucks"}));
  ASSERT_EQ(live_.getCurves().size(), 2u);
  EXPECT_EQ(live_.getCurves()[0].marker, 64);
  EXPECT_EQ(live_.getCurves()[0].style.getColor().getName(), "blue");
  EXPECT_EQ(live_.getCurves()[1].marker, 2);
  EXPECT_EQ(live_.getCurves()[1].style.getColor().getName(), "red");
  // The figures are one lane's, and the title says so.
  EXPECT_EQ(live_.getTitle(), "Details - Unfactored Span Forces  -  Span 1  -  per lane");
  const LoadCase& loadCase = *spanCase(manager(), LoadCase::kMZ, '+');
  const std::string dof = loadCase.getDOFpriority().size() > 1 ? "     DOF:  MZ+" : "";
  EXPECT_EQ(live_.getSubtitle(), "Load Case:  " + loadCase.getPriorityText() + dof);

  // A letter that stands for nothing is passed over without leaving an empty curve or a legend
  // entry.
  runLive(liveSelection("LxT"));
  EXPECT_EQ(legendOf(live_), (std::vector<std::string>{"Lanes", "Trucks"}));

  LoadCase single(LoadCase::kMZ, '+', -1, ' ', -1);
  GraphSelection chosen = liveSelection("T");
  chosen.loadCase = &single;
  runLive(chosen);
  EXPECT_EQ(live_.getSubtitle(), "Load Case:  " + single.getPriorityText());

  Span& named = span();
  const std::string saved = named.getName();
  // A name of 31 characters is cut to 27 plus three dots, 30 in all. The span belongs to the
  // shared bridge, so its old name goes back as soon as the graph has been generated, before the
  // title is checked.
  named.setName(std::string(31, 'N'));
  runLive(liveSelection("T"));
  named.setName(saved);
  EXPECT_EQ(live_.getTitle(), "Details - Unfactored Span Forces  -  " + std::string(27, 'N') + "...  -  per lane");
}

// The HL-93 design truck at mid-span of 100 ft gives 1520 kip-ft, times the allowance 1.33; the
// lane load of 0.64 kip/ft gives wL^2/8 = 800 kip-ft.
TEST_F(LiveGraphTest, TheDesignVehicleAtMidspan) {
  runLive(liveSelection("TLC"));
  ASSERT_TRUE(live_.isDataValid());
  ASSERT_EQ(live_.getCurves().size(), 3u);
  // 1520 * 1.33 = 2021.6 for the truck. The allowance does not apply to the lane load, 0.64 *
  // 100^2 / 8 = 800, so the combined curve is the plain sum 2821.6 and not 1.33 times both.
  EXPECT_NEAR(valueAt(live_.getCurves()[0], 50.0), 2021.6, 2021.6e-6);
  EXPECT_NEAR(valueAt(live_.getCurves()[1], 50.0), 800.0, 800e-6);
  EXPECT_NEAR(valueAt(live_.getCurves()[2], 50.0), 2821.6, 2821.6e-6);
}

TEST_F(LiveGraphTest, SelectionsTheGraphCannotUseAreNotValidData) {
  // The item's parameter selects the vehicle and the dof index selects the place in the priority
  // list. Each row spoils one of the two and leaves the other at a usable 0, so the rejection can
  // be traced to it.
  const struct {
    const char* name;
    int parameter;
    int dofIndex;
  } cases[] = {
      {"no such vehicle", 999, 0},
      {"a negative vehicle", -1, 0},
      {"a dof index past the priority list", 0, 9},
      {"a negative dof index", 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GraphSelection chosen = liveSelection("TLC");
    LooseItem item(36, c.parameter, "Vehicle");
    // Replaces the item chosen by the helper. The local item has to live until the graph has been
    // generated, which the loop body ensures.
    chosen.selectedItem = item.get();
    chosen.dofIndex = c.dofIndex;
    runLive(chosen);
    EXPECT_FALSE(live_.isDataValid());
    EXPECT_EQ(live_.getTitle(), "Currently selected data is not valid");
    EXPECT_EQ(live_.getSubtitle(), "Open the Graph Details dialog to reselect desired data");
    // Besides the message, no curve may remain: a rejected selection must not leave older data
    // under the new title.
    EXPECT_TRUE(live_.getCurves().empty());
  }
}

}  // namespace
