// The graph manager: the choice read back as written, the generator kept or replaced by the
// class the chosen graph needs, the choice after an input change, and references to analysis
// objects and catalogue items that were rebuilt behind the manager's back.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "graphs/GGen6DOF.h"
#include "graphs/GraphGenBase.h"
#include "graphs/GraphManager.h"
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
#include "model/Span.h"
#include "sections/BridgeObject.h"

namespace {

using graph_test::AnalysedBridge;
using graph_test::Bridge;

// Queries the load manager on each call, so a call made after a new analysis gives the current
// objects, while pointers from an earlier call may be stale.
std::vector<LoadComb*> combinations(AppManager& manager) {
  return manager.getLoadManager()->getLoadCombs()->getLoadCombs(4);
}

std::vector<LoadType*> loadTypes(AppManager& manager) {
  // The list is kept in a named variable so that begin and end belong to the same list. The copy
  // into a vector gives the tests access by index.
  const std::list<LoadType*> active = manager.getLoadManager()->getActiveLoadTypes();
  return {active.begin(), active.end()};
}

// Names outlive a rebuild where pointers do not. Each entry is dereferenced, so the list must hold
// no null, and the names of old combinations must be taken before the analysis runs again.
std::vector<std::string> combinationNames(const std::vector<LoadComb*>& list) {
  std::vector<std::string> names;
  for (const LoadComb* combination : list) names.push_back(combination->getLoadCombName());
  return names;
}

// Writes a choice that uses every field, as the dialog's OK does, in the dialog's order.
struct FullChoice {
  // Only collects pointers from the analysed document; nothing reaches the graph manager until
  // write(). The indices need at least four bridge points, three combinations, two span load cases
  // and two load types, otherwise at() throws.
  explicit FullChoice(AppManager& manager) {
    const BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
    for (int i = 0; i < input.getNumSpans(); ++i) components.push_back(input.getSpan(i));
    const std::vector<BridgePoint*> listed = manager.getBridgeModel()->getBridgePoints(nullptr, 1);
    points = {listed.at(0), listed.at(3)};
    const std::vector<LoadComb*> all = combinations(manager);
    // Entries 0 and 2 leave a gap, so code that merely took the first two combinations would not
    // reproduce this choice.
    chosenCombinations = {all.at(0), all.at(2)};
    LoadStage* final = manager.getLoadManager()->getLoadStage(LoadStage::kFinalStage);
    // One stage per combination, in the same order; the two lists have to keep the same length.
    stages = {final, final};
    loadCase = manager.getLoadManager()->getLoadCases()->getLoadCases(MemberKind::span).at(1);
    const std::vector<LoadType*> types = loadTypes(manager);
    chosenTypes = {types.at(0), types.at(1)};
  }
  // The item must be assigned before this call, as the constructor leaves it null. The index 0 and
  // the capacity switch true differ from the values of a new manager, -1 and false, so a reset can
  // be told from a kept choice.
  void write(GraphManager& graphs) const {
    graphs.setSelectedItem(item);
    graphs.setComponents(components);
    graphs.setDofFlags(flags);
    graphs.setBridgePoints(points);
    graphs.setLoadCombinations(chosenCombinations);
    graphs.setLoadStages(stages);
    graphs.setLoadCase(loadCase);
    graphs.setDofIndex(0);
    graphs.setPlotCapacity(true);
    graphs.setLoadTypes(chosenTypes);
    graphs.setVehicleTypes("CT");
  }

  ResultInfo* item = nullptr;
  std::vector<BridgeObject*> components;
  // One flag for each of six components; here the first and the last are on.
  std::vector<int> flags{1, 0, 0, 0, 0, 1};
  std::vector<BridgePoint*> points;
  std::vector<LoadComb*> chosenCombinations;
  std::vector<LoadStage*> stages;
  LoadCase* loadCase = nullptr;
  std::vector<LoadType*> chosenTypes;
};

// Each test gets its own fixture object and with it its own two-span bridge, so a test may delete
// a span, reset the document or run the analysis again without affecting the others.
class GraphManagerTest : public ::testing::Test {
 protected:
  GraphManagerTest() : bridge_(Bridge::twoSpans) {}
  AppManager& manager() { return bridge_.manager(); }
  // Looked up on every call, so it follows the application manager if that replaces its graph
  // manager.
  GraphManager& graphs() { return *manager().getGraphManager(); }

  AnalysedBridge bridge_;
};

TEST_F(GraphManagerTest, ANewDocumentStartsEmptyWhatEverWasChosenBefore) {
  FullChoice choice(manager());
  choice.item = bridge_.item(63);
  choice.write(graphs());
  manager().reset();
  // Taken after the reset, so that the reference belongs to the new document and not to the state
  // before it.
  GraphManager& fresh = graphs();
  EXPECT_EQ(fresh.getSelectedItem(), nullptr);
  EXPECT_TRUE(fresh.getComponents().empty());
  // The empty choice is six zeros, not an empty list, so the flags can be indexed from the start.
  EXPECT_EQ(fresh.getDofFlags(), std::vector<int>(6, 0));
  EXPECT_TRUE(fresh.getBridgePoints().empty());
  EXPECT_TRUE(fresh.getLoadCombinations().empty());
  EXPECT_TRUE(fresh.getLoadStages().empty());
  EXPECT_EQ(fresh.getLoadCase(), nullptr);
  // -1 stands for no component, because 0 is a valid index that a choice can hold.
  EXPECT_EQ(fresh.getDofIndex(), -1);
  EXPECT_FALSE(fresh.getPlotCapacity());
  EXPECT_TRUE(fresh.getLoadTypes().empty());
  EXPECT_EQ(fresh.getVehicleTypes(), "");
  EXPECT_EQ(fresh.getGenerator(), nullptr);
}

TEST_F(GraphManagerTest, TheElevenSettersAreReadBackByTheGetters) {
  FullChoice choice(manager());
  choice.item = bridge_.item(63);
  ASSERT_NE(choice.item, nullptr);
  choice.write(graphs());
  EXPECT_EQ(graphs().getSelectedItem(), choice.item);
  EXPECT_EQ(graphs().getComponents(), choice.components);
  EXPECT_EQ(graphs().getDofFlags(), choice.flags);
  EXPECT_EQ(graphs().getBridgePoints(), choice.points);
  EXPECT_EQ(graphs().getLoadCombinations(), choice.chosenCombinations);
  EXPECT_EQ(graphs().getLoadStages(), choice.stages);
  EXPECT_EQ(graphs().getLoadCase(), choice.loadCase);
  EXPECT_EQ(graphs().getDofIndex(), 0);
  EXPECT_TRUE(graphs().getPlotCapacity());
  EXPECT_EQ(graphs().getLoadTypes(), choice.chosenTypes);
  EXPECT_EQ(graphs().getVehicleTypes(), "CT");

  // The run hands the generator the same choice.
  GraphGenBase* generator = graphs().runGraph();
  ASSERT_NE(generator, nullptr);
  // Item 63 decides the class. The choice is complete and the bridge analysed, which is why the
  // data check at the end of the test passes.
  EXPECT_EQ(generator->getClassName(), "GGenFactResp");
  EXPECT_EQ(generator->getSelection().selectedItem, choice.item);
  EXPECT_EQ(generator->getSelection().components, choice.components);
  EXPECT_EQ(generator->getSelection().loadCombinations, choice.chosenCombinations);
  EXPECT_EQ(generator->getSelection().loadCase, choice.loadCase);
  EXPECT_EQ(generator->getSelection().vehicleTypes, "CT");
  EXPECT_TRUE(generator->isDataValid());
}

// The setters filter on entry, so the getters already return the shortened lists without a run in
// between. The nulls sit before and after the span, and one list holds nothing but a null, which
// leaves it empty.
TEST_F(GraphManagerTest, NullEntriesAreLeftOutButTheTotalLoadStays) {
  BridgeObject* span = manager().getBridgeModel()->getModelInput()->getSpan(0);
  LoadComb* first = combinations(manager()).front();
  graphs().setComponents({nullptr, span, nullptr});
  graphs().setLoadCombinations({nullptr, first});
  graphs().setBridgePoints({nullptr});
  LoadType* dead = loadTypes(manager()).front();
  graphs().setLoadTypes({nullptr, dead});
  EXPECT_EQ(graphs().getComponents(), std::vector<BridgeObject*>{span});
  EXPECT_EQ(graphs().getLoadCombinations(), std::vector<LoadComb*>{first});
  EXPECT_TRUE(graphs().getBridgePoints().empty());
  // A null load type is the total of the combination: it stays.
  EXPECT_EQ(graphs().getLoadTypes(), (std::vector<LoadType*>{nullptr, dead}));
}

TEST_F(GraphManagerTest, AnInputChangeKeepsTheSurvivingSpanAndThePlainSwitchesOnly) {
  FullChoice choice(manager());
  choice.item = bridge_.item(63);
  choice.write(graphs());
  // The user deletes the second span: the model changed, the analysis no longer counts.
  std::unique_ptr<Span> deleted = manager().getBridgeModel()->getModelInput()->removeSpan(1);
  // The span is destroyed while the graph manager still holds its address. The run can therefore
  // sort it out only by comparing that address with the spans still in the model, not by reading
  // the object.
  deleted.reset();
  manager().resetStatus();

  GraphGenBase* generator = graphs().runGraph();
  ASSERT_NE(generator, nullptr);
  // The first span is a model object that the deletion did not touch, so it keeps its address and
  // stays chosen.
  EXPECT_EQ(graphs().getComponents(), std::vector<BridgeObject*>{choice.components.front()});
  EXPECT_EQ(graphs().getSelectedItem(), nullptr);
  EXPECT_TRUE(graphs().getBridgePoints().empty());
  EXPECT_TRUE(graphs().getLoadCombinations().empty());
  EXPECT_TRUE(graphs().getLoadStages().empty());
  EXPECT_EQ(graphs().getLoadCase(), nullptr);
  EXPECT_TRUE(graphs().getLoadTypes().empty());
  // Flags, index, capacity switch and vehicle letters are plain values that refer to no object, so
  // an input change cannot make them stale.
  EXPECT_EQ(graphs().getDofFlags(), choice.flags);
  EXPECT_EQ(graphs().getDofIndex(), 0);
  EXPECT_TRUE(graphs().getPlotCapacity());
  EXPECT_EQ(graphs().getVehicleTypes(), "CT");
  EXPECT_EQ(generator->getClassName(), "GraphGenBase");
  EXPECT_EQ(generator->getTitle(), "Graphs are unavailable due to an input change");
  // This is the subtitle for no item: the item was already dropped when the generator checked its
  // data. With an item still set it would ask the user to reselect the graph as well.
  EXPECT_EQ(generator->getSubtitle(), "Analyze the model to obtain valid results");
}

// The steps build on each other: each row is judged against the generator left by the row before,
// so their order matters. Going from item 37 to 36 keeps the instance, going on to 31 replaces it.
TEST_F(GraphManagerTest, TheGeneratorIsKeptWhileTheGraphNeedsItsClass) {
  ResultInfo* cableEccentricities = graph_test::addItem(manager(), 42, 0, "Eccentricities");
  ResultInfo* cableCoefficients = graph_test::addItem(manager(), 43, 0, "Force Coefficients");
  ResultInfo* noGraph = graph_test::addItem(manager(), 99, -1, "Nothing to plot");
  const struct {
    ResultInfo* item;
    const char* className;
    bool sameInstance;
  } steps[] = {
      {bridge_.item(37), "GGenUnfactLive", false},
      {bridge_.item(36), "GGenUnfactLive", true},
      {bridge_.item(31), "GGenInfluence", false},
      {cableEccentricities, "GGenPSpreFE", false},
      {cableCoefficients, "GGenPSpreFE", true},
      {bridge_.item(1), "GraphGenBase", false},
      {noGraph, "GraphGenBase", true},
      {nullptr, "GraphGenBase", true},
      {bridge_.item(64), "GGenFactResp", false},
  };
  // Null for the first row, which is why that row cannot expect the same instance.
  GraphGenBase* previous = nullptr;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.className);
    graphs().setSelectedItem(step.item);
    GraphGenBase* generator = graphs().runGraph();
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->getClassName(), step.className);
    // Only sameness is checked. A replaced generator may be given the address of the one just
    // freed, so unequal pointers cannot be demanded; the class name shows the replacement.
    if (step.sameInstance) {
      EXPECT_EQ(generator, previous);
    }
    previous = generator;
  }
}

// createGenerator returns a new generator, or null when the current one already has the needed
// class. Null thus means keep what you have, not that the item has no graph; an item without a
// graph gets a plain GraphGenBase.
TEST(GraphManagerTableTest, EveryItemIdGetsItsGeneratorClassAndNoneWhenTheClassIsCurrent) {
  const struct {
    std::vector<int> ids;
    const char* className;
  } rows[] = {
      {{3, 10, 17, 24, 44, 53, 60}, "GGenDisplacement"},
      {{4, 11, 18, 25, 45, 54, 5, 6, 12, 13, 19, 20, 26, 27, 46, 55, 56}, "GGen6DOF"},
      {{31}, "GGenInfluence"},
      {{36, 37}, "GGenUnfactLive"},
      {{42, 43}, "GGenPSpreFE"},
      {{63, 64}, "GGenFactResp"},
      {{0, 1, 2, 7, 30, 41, 59, 61, 62, 65, 80, 81, 82, -5, 1000}, "GraphGenBase"},
  };
  for (const auto& row : rows) {
    for (int id : row.ids) {
      SCOPED_TRACE(id);
      graph_test::LooseItem item(id);
      const std::unique_ptr<GraphGenBase> made = GraphManager::createGenerator(item.get(), nullptr);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->getClassName(), row.className);
      // Asking again with the generator just made must yield nothing, or each run would throw away
      // a generator that fits.
      EXPECT_EQ(GraphManager::createGenerator(item.get(), made.get()), nullptr);
    }
  }
  GGen6DOF forces;
  // Every generator is a GraphGenBase too, yet only the plain one stands for "no graph".
  const std::unique_ptr<GraphGenBase> none = GraphManager::createGenerator(nullptr, &forces);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->getClassName(), "GraphGenBase");
  // No item and a plain generator already match, so there is nothing to make.
  EXPECT_EQ(GraphManager::createGenerator(nullptr, none.get()), nullptr);
  // Displacements and forces share their base class but not their class.
  graph_test::LooseItem displacementItem(3);
  // A test for the shared base class would take the force generator as fitting item 3 and return
  // null here.
  EXPECT_NE(GraphManager::createGenerator(displacementItem.get(), &forces), nullptr);
}

// The analysis objects are rebuilt by the next analysis and the catalogue by every edit, without
// the manager knowing. The next run finds the objects of the same names in the new lists, drops
// the one that is gone, and follows no old pointer (the sanitizer build checks the last part).
TEST_F(GraphManagerTest, ARebuiltAnalysisIsFoundAgainByName) {
  FullChoice choice(manager());
  choice.item = bridge_.item(63);
  // Copied as text before the analysis runs, because the chosen combinations may no longer be read
  // after it.
  const std::vector<std::string> names = combinationNames(choice.chosenCombinations);
  // A combination of no list stands for one the next analysis no longer makes.
  LoadComb vanished(*manager().getLoadManager(), "No Such Limit", "", "STR", LoadComb::kTypeFromText);
  choice.chosenCombinations.push_back(&vanished);
  // The third combination needs a third stage to keep the two lists parallel. After the run both
  // must be back at two.
  choice.stages.push_back(choice.stages.front());
  choice.write(graphs());
  // The path and the load case's first component are also kept as values, to compare with the
  // rebuilt objects later.
  const std::string itemPath = choice.item->getPathName(true);
  const int caseComponent = choice.loadCase->getDOFpriority().front();

  // Two rebuilds are needed: the first renews the load objects, the second the catalogue that
  // holds the items. The graph manager is told of neither.
  manager().runAnalysis();
  manager().rebuildResultInfo();
  // Below this stage item 63 would end in a message whatever the manager had found again, so the
  // checks that follow would say nothing about the lookup.
  ASSERT_TRUE(manager().stageReached(AnalysisStage::factor));

  GraphGenBase* generator = graphs().runGraph();
  ASSERT_NE(generator, nullptr);
  const GraphSelection& used = generator->getSelection();
  ASSERT_NE(used.selectedItem, nullptr);
  // The two checks complement each other: the pointer must be the one the catalogue gives now, and
  // its path must equal the one saved before the rebuild.
  EXPECT_EQ(used.selectedItem, bridge_.item(63));
  EXPECT_EQ(used.selectedItem->getPathName(true), itemPath);
  // Equal lists mean that both real combinations were found, in their old order, and that "No Such
  // Limit" was dropped.
  EXPECT_EQ(combinationNames(used.loadCombinations), names);
  const std::vector<LoadComb*> now = combinations(manager());
  for (LoadComb* combination : used.loadCombinations)
    EXPECT_NE(std::find(now.begin(), now.end(), combination), now.end());
  // The stage paired with the vanished combination went with it.
  ASSERT_EQ(used.loadStages.size(), 2u);
  for (LoadStage* stage : used.loadStages)
    EXPECT_EQ(stage, manager().getLoadManager()->getLoadStage(LoadStage::kFinalStage));
  const std::vector<LoadType*> types = loadTypes(manager());
  // Asserted before the entries are read by index. The expected pointers come from the list as it
  // is after the analysis.
  ASSERT_EQ(used.loadTypes.size(), 2u);
  EXPECT_EQ(used.loadTypes[0], types.at(0));
  EXPECT_EQ(used.loadTypes[1], types.at(1));
  ASSERT_NE(used.loadCase, nullptr);
  // Compares with the number saved earlier; choice.loadCase points to the old object and must not
  // be followed here.
  EXPECT_EQ(used.loadCase->getDOFpriority().front(), caseComponent);
  // The spans belong to the model input, which the analysis does not rebuild, so here the old
  // pointers themselves must match.
  EXPECT_EQ(used.components, choice.components);
  EXPECT_TRUE(generator->isDataValid());
  EXPECT_EQ(generator->getClassName(), "GGenFactResp");
}

}  // namespace
