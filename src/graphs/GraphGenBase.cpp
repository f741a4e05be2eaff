/*
 * Holds what the graph generators share: the check that a selection can be plotted at all, and the
 * store of titles, legend entries and curves that a drawing reads afterwards. A derived generate()
 * calls this one first and stops if the data is not valid; otherwise it fills in its own titles
 * and curves. An empty title after the checks is what marks the selection as usable, so a failed
 * check only has to set its message.
 */
#include "graphs/GraphGenBase.h"

#include <algorithm>
#include <initializer_list>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "graphics/Color.h"
#include "graphics/LineType.h"
#include "graphics/LineWeight.h"
#include "report/ResultInfo.h"
#include "report/ResultItemId.h"

namespace {

bool isOneOf(result_item::Id id, std::initializer_list<result_item::Id> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Without an open document nothing has been analysed.
bool stageReached(AnalysisStage stage) {
  const AppManager* document = documentContext().document();
  return document != nullptr && document->stageReached(stage);
}

}  // namespace

GraphGenBase::~GraphGenBase() = default;

// Lets the checks compare ids without testing for a missing item first; kNoItemId stands in for
// it.
result_item::Id GraphGenBase::itemId() const {
  return selection_.selectedItem != nullptr ? selection_.selectedItem->getId() : kNoItemId;
}

// The checks form one chain, so the first failure decides the message: analysis started, item
// chosen, the stage that item needs, then the parts of the selection it needs. An item that no
// test names passes once analysis has started.
void GraphGenBase::generate() {
  clearGraph();
  // Read before the chain, which may reset the selected item.
  const result_item::Id id = itemId();
  if (!stageReached(AnalysisStage::started)) {
    setTitles("Graphs are unavailable due to an input change",
              selection_.selectedItem != nullptr
                  ? "Analyze the model, then open the Graph Details to reselect the graph"
                  : "Analyze the model to obtain valid results");
    // Forgetting the item forces a new choice after an input change. A second call before the next
    // analysis therefore shows the other subtitle, and a call after it reports an unknown graph.
    selection_.selectedItem = nullptr;
  } else if (selection_.selectedItem == nullptr) {
    setTitles("The type of desired graph is currently unknown",
              "Open the Graph Details dialog to select the graph");
  } else if (isOneOf(id, {result_item::kDeadLoadFeDisplacements, result_item::kAddedDeadLoadFeDisplacements,
                          result_item::kTemperatureLoadFeDisplacements,
                          result_item::kCreepLoadFeDisplacements, result_item::kPrestressFeDisplacements,
                          result_item::kUserLoadFeDisplacements, result_item::kDeadLoadFeForces,
                          result_item::kAddedDeadLoadFeForces, result_item::kTemperatureLoadFeForces,
                          result_item::kCreepLoadFeForces, result_item::kPrestressFeForces,
                          result_item::kUserLoadFeForces, result_item::kInfluenceLines}) &&
             !stageReached(AnalysisStage::fe)) {
    // These items are read from the FE solution, so the fe stage is enough for them; the groups
    // below wait for unfactor and factor.
    setTitles("The desired data has not been generated", "Run an analysis to generate FE solution data");
  } else if (isOneOf(id, {result_item::kPrestressForceCoefficients, result_item::kPrestressEccentricities,
                          result_item::kDeadLoadSpanForces, result_item::kDeadLoadColumnForces,
                          result_item::kAddedDeadLoadSpanForces, result_item::kAddedDeadLoadColumnForces,
                          result_item::kTemperatureLoadSpanForces, result_item::kTemperatureLoadColumnForces,
                          result_item::kCreepLoadSpanForces, result_item::kCreepLoadColumnForces,
                          result_item::kPrestressForces, result_item::kUserLoadSpanForces,
                          result_item::kUserLoadColumnForces, result_item::kLiveLoadSpanForceDetails,
                          result_item::kLiveLoadColumnForceDetails}) &&
             !stageReached(AnalysisStage::unfactor)) {
    setTitles("The type of desired data has not been generated",
              "Run an analysis to generate unfactored force data");
  } else if (isOneOf(id, {result_item::kCamber, result_item::kIndividualFactoredLoads,
                          result_item::kFactoredCombinedLoads}) &&
             !stageReached(AnalysisStage::factor)) {
    setTitles("The type of desired data has not been generated",
              "Run an analysis to generate factored force data");
  } else if (isOneOf(id,
                     {result_item::kLiveLoadSpanForceDetails, result_item::kLiveLoadColumnForceDetails}) &&
             (selection_.vehicleTypes.empty() || selection_.loadCase == nullptr)) {
    // Reached only once the unfactor stage is done, since the same ids are tested for that above.
    // Passing it is what lets GGenUnfactLive dereference the load case without a test of its own.
    setTitles("Currently selected data is not valid",
              "Open the Graph Details dialog to reselect desired data");
  } else if (isOneOf(id, {result_item::kIndividualFactoredLoads, result_item::kFactoredCombinedLoads}) &&
             (selection_.loadCombinations.empty() || selection_.loadStages.empty() ||
              selection_.loadTypes.empty() || selection_.loadCase == nullptr)) {
    // Factored results need a choice in each of these lists as well as a load case; one empty list
    // is enough to reject the selection.
    setTitles("Currently selected response data is no longer valid",
              "Open the Graph Details dialog to reselect desired data");
  }
  // clearGraph() emptied the title, so it is still empty only if no check failed. Titles set later
  // do not change this flag, which is why derived classes that find a fault call
  // setDataValid(false) themselves.
  dataValid_ = title_.empty();
}

// Without this, a repeated generate() would add its curves to the old ones and take the old title
// for a failure. The selection is left alone.
void GraphGenBase::clearGraph() {
  title_.clear();
  subtitle_.clear();
  xAxisTitle_.clear();
  yAxisTitle_.clear();
  legend_.clear();
  curves_.clear();
}

void GraphGenBase::addLegendEntry(const std::string& name, int marker, const GraphicStyle& style) {
  legend_.push_back({name, marker, style});
}

void GraphGenBase::addCurve(const std::vector<Point2D>& points, int marker, const GraphicStyle& style) {
  // The points are copied, so a caller may reuse its vector. Values that are not finite are kept
  // here; GraphDrawing filters them when it takes the curves over.
  curves_.push_back({points, marker, style});
}

std::vector<int> GraphGenBase::getMarkerCodes() {
  // Each code is a separate bit, from 1 up to 64.
  return {1, 2, 4, 8, 16, 32, 64};
}

std::vector<GraphicStyle> GraphGenBase::getCurvePalette() {
  std::vector<GraphicStyle> palette;
  // The thirteen styles differ in colour alone, so valid indexes are 0 to 12 and a graph with more
  // curves has to reuse some.
  for (const Color* color : {&Color::red, &Color::darkGreen, &Color::blue, &Color::darkYellow,
                             &Color::darkRed, &Color::green, &Color::cyan, &Color::magenta, &Color::navy,
                             &Color::yellow, &Color::gray, &Color::purple, &Color::aqua})
    palette.emplace_back(*color, LineWeight::thin, LineType::solid);
  return palette;
}
