// The generators' data check (which of the message pairs a graph that cannot be drawn shows, by
// analysis stage, item and selection) and the shared marker and colour tables.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "graphics/Color.h"
#include "graphs/GraphGenBase.h"
#include "loads/LoadCases.h"
#include "loads/LoadComb.h"
#include "loads/LoadCombs.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"

namespace {

using graph_test::AnalysedBridge;
using graph_test::Bridge;
using graph_test::LooseItem;

// The texts are compared whole with what the generator returns, so capitals, spacing and the
// absence of a final full stop all count.
const std::string kInputChange = "Graphs are unavailable due to an input change";
const std::string kAnalyze = "Analyze the model to obtain valid results";
const std::string kReselectAfterAnalysis =
    "Analyze the model, then open the Graph Details to reselect the graph";
// GraphDrawing has its own wording of this pair, which ends in full stops. A change to one does
// not carry over to the other.
const std::string kUnknown = "The type of desired graph is currently unknown";
const std::string kOpenToSelect = "Open the Graph Details dialog to select the graph";
const std::string kNoFE = "The desired data has not been generated";
const std::string kRunFE = "Run an analysis to generate FE solution data";
const std::string kNotGenerated = "The type of desired data has not been generated";
const std::string kRunUnfactored = "Run an analysis to generate unfactored force data";
const std::string kRunFactored = "Run an analysis to generate factored force data";
const std::string kNotValid = "Currently selected data is not valid";
const std::string kResponseNotValid = "Currently selected response data is no longer valid";
const std::string kReselect = "Open the Graph Details dialog to reselect desired data";

// The tests share one bridge and change only its analysis stage. A test that altered the model or
// the load lists would change what the following tests see.
class GraphGenBaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bridge_ = new AnalysedBridge(Bridge::oneSpan); }
  static void TearDownTestSuite() {
    delete bridge_;
    bridge_ = nullptr;
  }
  // Puts the stage back even when a test ends early on a failed assertion, so the next one does
  // not start at pending or whatever stage came last.
  void TearDown() override { bridge_->manager().setStage(AnalysisStage::specCheck); }

  static LoadManager& loads() { return *bridge_->manager().getLoadManager(); }
  // A selection that every graph accepts: a case, two combinations with their stages, a load
  // type and all three vehicle letters.
  static GraphSelection fullSelection() {
    GraphSelection selection;
    selection.loadCase = loads().getLoadCases()->getLoadCases(MemberKind::span).front();
    // at() below throws when the bridge yields fewer than two combinations, which the framework
    // reports as a failed test instead of reading past the end.
    const std::vector<LoadComb*> combinations = loads().getLoadCombs()->getLoadCombs(4);
    selection.loadCombinations = {combinations.at(0), combinations.at(1)};
    LoadStage* final = loads().getLoadStage(LoadStage::kFinalStage);
    // Stages run parallel to the combinations, one for each, so the final stage is entered twice
    // for the two combinations above.
    selection.loadStages = {final, final};
    selection.loadTypes = {loads().getActiveLoadTypes().front()};
    selection.vehicleTypes = "TLC";
    return selection;
  }

  // A pointer, so that the bridge is built when the suite starts and not during static
  // initialisation, and is gone when the suite ends.
  static AnalysedBridge* bridge_;
};

AnalysedBridge* GraphGenBaseTest::bridge_ = nullptr;

// The rows fix the order of the rules as well as their texts: the stage is judged before the
// selection. Item 36 at fe with its vehicle letters cleared breaks two rules and must give
// kNotGenerated with kRunUnfactored, not kNotValid.
TEST_F(GraphGenBaseTest, TheFirstRuleThatAppliesGivesTheMessagePair) {
  using Change = std::function<void(GraphSelection&)>;
  // Does nothing, but has to exist: the loop calls change for each row, and calling an empty
  // std::function throws.
  const Change none = [](GraphSelection&) {};
  const struct {
    const char* name;
    AnalysisStage stage;
    int item;  // 0: none chosen
    Change change;
    // An empty title marks a row whose data check passes; the expected validity flag is derived
    // from it.
    std::string title;
    std::string subtitle;
  } cases[] = {
      {"not analysed, no item", AnalysisStage::pending, 0, none, kInputChange, kAnalyze},
      {"not analysed, an item", AnalysisStage::pending, 63, none, kInputChange, kReselectAfterAnalysis},
      {"analysed, no item", AnalysisStage::specCheck, 0, none, kUnknown, kOpenToSelect},
      {"influence lines stopped after started", AnalysisStage::started, 31, none, kNoFE, kRunFE},
      {"FE forces stopped after started", AnalysisStage::started, 4, none, kNoFE, kRunFE},
      {"cable eccentricities at fe", AnalysisStage::fe, 42, none, kNotGenerated, kRunUnfactored},
      {"camber at unfactor", AnalysisStage::unfactor, 60, none, kNotGenerated, kRunFactored},
      {"factored responses at pjack", AnalysisStage::pjack, 63, none, kNotGenerated, kRunFactored},
      {"factored responses without load types", AnalysisStage::specCheck, 63,
       [](GraphSelection& s) { s.loadTypes.clear(); }, kResponseNotValid, kReselect},
      {"combined responses without combinations", AnalysisStage::specCheck, 64,
       [](GraphSelection& s) { s.loadCombinations.clear(); }, kResponseNotValid, kReselect},
      {"factored responses without stages", AnalysisStage::factor, 63, [](GraphSelection& s) { s.loadStages.clear(); },
       kResponseNotValid, kReselect},
      {"factored responses without a load case", AnalysisStage::specCheck, 64,
       [](GraphSelection& s) { s.loadCase = nullptr; }, kResponseNotValid, kReselect},
      {"live load without vehicle letters", AnalysisStage::specCheck, 36,
       [](GraphSelection& s) { s.vehicleTypes.clear(); }, kNotValid, kReselect},
      {"live load without a load case", AnalysisStage::specCheck, 37, [](GraphSelection& s) { s.loadCase = nullptr; },
       kNotValid, kReselect},
      {"live load at fe: the unfactored message wins", AnalysisStage::fe, 36,
       [](GraphSelection& s) { s.vehicleTypes.clear(); }, kNotGenerated, kRunUnfactored},
      {"no graph for the item, analysed", AnalysisStage::specCheck, 1, none, "", ""},
      {"factored responses, everything chosen", AnalysisStage::factor, 63, none, "", ""},
      {"live load, everything chosen", AnalysisStage::unfactor, 36, none, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bridge_->manager().setStage(c.stage);
    LooseItem item(c.item);
    GraphSelection selection = fullSelection();
    // Id 0 leaves the selection without an item. The loose item is declared before the generator
    // and so outlives it.
    selection.selectedItem = c.item != 0 ? item.get() : nullptr;
    // Applied last to an otherwise complete selection, so the message can only come from the
    // stage, the item or the one thing the row takes away.
    c.change(selection);
    GraphGenBase generator;
    generator.setSelection(selection);
    generator.generate();
    EXPECT_EQ(generator.getTitle(), c.title);
    EXPECT_EQ(generator.getSubtitle(), c.subtitle);
    // Item 63 at factor expects an empty title and so true; the same item at pending expects
    // kInputChange and so false.
    EXPECT_EQ(generator.isDataValid(), c.title.empty());
    // These hold for the passing rows too, because the plain base class checks the data but adds
    // no titles, curves or legend of its own.
    EXPECT_TRUE(generator.getXAxisTitle().empty());
    EXPECT_TRUE(generator.getYAxisTitle().empty());
    EXPECT_TRUE(generator.getCurves().empty());
    EXPECT_TRUE(generator.getLegendEntries().empty());
  }
}

// Follows one generator through two runs, where the state left by the first decides the second.
// The item is dropped in the run at pending, not when the stage changes.
TEST_F(GraphGenBaseTest, AnInputChangeForgetsTheGeneratorsItemAndEachRunStartsFromNothing) {
  LooseItem item(63);
  GraphSelection selection = fullSelection();
  selection.selectedItem = item.get();
  GraphGenBase generator;
  generator.setSelection(selection);
  // Leftovers placed before the run: finding both lists empty afterwards shows that generate()
  // clears them even when it ends in a message.
  generator.addCurve({{0.0, 1.0}}, 1, GraphicStyle());
  generator.addLegendEntry("left over", 1, GraphicStyle());
  bridge_->manager().setStage(AnalysisStage::pending);
  generator.generate();
  EXPECT_EQ(generator.getSelection().selectedItem, nullptr);
  EXPECT_TRUE(generator.getCurves().empty());
  EXPECT_TRUE(generator.getLegendEntries().empty());
  // The next run has lost the item, as the analysis it waits for will have rebuilt the catalogue.
  bridge_->manager().setStage(AnalysisStage::specCheck);
  generator.generate();
  // Had the item survived, this complete selection would have passed at specCheck with an empty
  // title, as item 63 does. The unknown-graph title therefore proves that it was forgotten.
  EXPECT_EQ(generator.getTitle(), kUnknown);
}

// Uses no fixture, so no bridge is set up for it. With no document the generator takes the same
// path as at stage pending, and with no item chosen it gives the subtitle kAnalyze.
TEST(GraphGenBaseNewTest, StartsNotValidAndEmptyAndWithoutADocumentNothingIsAnalysed) {
  GraphGenBase generator;
  EXPECT_FALSE(generator.isDataValid());
  EXPECT_EQ(generator.getNameLengthLimit(), 70);
  EXPECT_EQ(generator.getSelection().selectedItem, nullptr);
  EXPECT_EQ(generator.getSelection().loadCase, nullptr);
  EXPECT_TRUE(generator.getTitle().empty());
  generator.generate();
  EXPECT_EQ(generator.getTitle(), kInputChange);
  EXPECT_EQ(generator.getSubtitle(), kAnalyze);
}

TEST(GraphGenBaseTablesTest, MarkerCodesAndTheThirteenColoursInOrder) {
  // Each code is a single bit, from 1 << 0 to 1 << 6. There are seven markers but thirteen
  // colours, so one index cannot serve both tables beyond the seventh entry.
  EXPECT_EQ(GraphGenBase::getMarkerCodes(), (std::vector<int>{1, 2, 4, 8, 16, 32, 64}));
  const std::vector<std::string> colours{"red",   "dark green", "blue",    "dark yellow", "dark red",
                                         "green", "cyan",       "magenta", "navy",        "yellow",
                                         "gray",  "purple",     "aqua"};
  const std::vector<GraphicStyle> palette = GraphGenBase::getCurvePalette();
  // Stops the test on a size mismatch, since the loop indexes both lists with the same i.
  ASSERT_EQ(palette.size(), colours.size());
  for (std::size_t i = 0; i < palette.size(); ++i) {
    SCOPED_TRACE(colours[i]);
    EXPECT_EQ(palette[i].getColor().getName(), colours[i]);
    EXPECT_EQ(palette[i].getLineWeight().getName(), "thin line");
    EXPECT_EQ(palette[i].getLineType().getName(), "solid line");
  }
}

}  // namespace
