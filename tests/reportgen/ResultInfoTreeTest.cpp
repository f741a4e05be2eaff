/*
 * Builds the tree of result items for small bridge documents and pins down which nodes appear, in
 * what order, and with what names, parameters and selection flags. Most tests first switch off the
 * loads, then add just the spans, supports, cables and loads they need, and build the tree last,
 * because it reflects the document at the moment of building. The finished tree is compared either
 * as a whole, flattened to text lines, or node by node through lookups by id and parameter. One
 * case does without the fixture, to cover a missing document and a missing load manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "report/ResultInfo.h"
#include "report/ResultItemId.h"
#include "reportgen/ReportDocumentFixture.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"

namespace {

// An item is named, never numbered: no plain number passes for an item id, nor an id for a number.
template <typename Id>
concept MakesANode = requires(ResultInfo& node, Id id) {
  // Only checked for being well formed, never run. With Id = int the call fails to compile, which
  // makes the concept false instead of breaking the build.
  node.init("", true, true, nullptr, id, -1);
};
// The positive half matters too: if the signature of init changed, the concept would be false for
// every type and the negative half alone would still pass.
static_assert(MakesANode<result_item::Id> && !MakesANode<int>);
static_assert(!std::is_convertible_v<int, result_item::Id> && !std::is_convertible_v<result_item::Id, int>);
static_assert(!std::is_convertible_v<result_item::PlainLoadItem, int>);

// One line per node below the root, depth first: two blanks per level below the root's
// children, then id, name, parameter, 'G' for a graph item and 'S' for a node selected for the
// report ('.' otherwise).
void listNodes(const ResultInfo& node, int depth, std::vector<std::string>& lines) {
  // The node passed in is not listed itself. A parent's line comes before those of its children,
  // so the order of the lines also fixes the order of siblings.
  for (const ResultInfo* child : node.getChildren()) {
    // For example, at depth 2 a child with id 5, name "Final" and parameter 1 that is both a graph
    // item and selected for the report gives "    5 Final 1 GS".
    lines.push_back(std::string(2 * depth, ' ') + std::to_string(result_item::number(child->getId())) + ' ' +
                    child->getName() + ' ' + std::to_string(child->getParameter()) + ' ' +
                    (child->isGraphItem() ? 'G' : '.') + (child->isReportSelected() ? 'S' : '.'));
    listNodes(*child, depth + 1, lines);
  }
}

// Depth 0 belongs to the root's children, so chapter lines carry no indent.
std::vector<std::string> listing(const ResultInfo& root) {
  std::vector<std::string> lines;
  listNodes(root, 0, lines);
  return lines;
}

// Every node below the root is a report item, none is selected for the graphs, and each names
// its parent.
void expectSoundNodes(const ResultInfo& node) {
  // Recurses through the whole tree, so a single call on the root checks each node below it. The
  // root is left out because it is not a report item and has no parent.
  for (const ResultInfo* child : node.getChildren()) {
    // The full path tells apart nodes that share a name, such as the many called "Final", when an
    // expectation fails.
    SCOPED_TRACE(child->getPathName(true));
    EXPECT_TRUE(child->isReportItem());
    EXPECT_FALSE(child->isGraphSelected());
    EXPECT_EQ(child->getParent(), &node);
    expectSoundNodes(*child);
  }
}

// Takes direct children only, in tree order, so comparing the result checks both which children
// exist and how they are sorted.
std::vector<int> childParameters(const ResultInfo& node) {
  std::vector<int> parameters;
  for (const ResultInfo* child : node.getChildren()) parameters.push_back(child->getParameter());
  return parameters;
}

using ResultInfoTreeTest = ReportDocumentTest;

}  // namespace

TEST_F(ResultInfoTreeTest, WholeTreeFollowsTheTableRowByRow) {
  switchOffLoads();
  std::vector<Span*> spans = addSpans(2);
  // The last argument gives the bent columns. Without them the column force items expected below
  // would be missing.
  addBent(spans[0], spans[1], true);
  spans[1]->setNumHinges(1);
  loads().setLoadTypeActive(0, true);
  loads().setLoadTypeActive(1, true);
  loads().setTemperatureActive(true);
  loads().setCreepActive(true);
  addVehicle("Truck V");
  // The new vehicle is the last in the list, and its index there is the parameter its detail nodes
  // carry.
  const int vehicle = static_cast<int>(vehicleNames().size()) - 1;
  UserLoadSet wind;
  wind.setName("Wind");
  loads().setUserLoadSets({&wind});
  // The flag marks the cable as designed for its jacking force, which is what brings in the Design
  // History item, id 51.
  addCable("C1", true);

  const std::unique_ptr<ResultInfo> root = buildTree();
  EXPECT_EQ(root->getId(), ResultInfo::kRootId);
  EXPECT_EQ(root->getName(), "Root");
  EXPECT_EQ(root->getParameter(), -1);
  EXPECT_FALSE(root->isReportItem());
  EXPECT_FALSE(root->isGraphItem());
  EXPECT_EQ(root->getParent(), nullptr);
  expectSoundNodes(*root);

  // The index depends on how many vehicles the list already holds, so it is put into the expected
  // lines at run time.
  const std::string v = std::to_string(vehicle);
  // Siblings do not follow their ids: bent and abutment reactions (7, 8) come before column forces
  // (6). Parameter -1 marks a node that stands for no single state, cable, vehicle or load set.
  // Where the dead load splits into states, the report selection sits on "Final" and not on the
  // parent, as in "5 Unfactored Span Forces -1 G." above "5 Final 1 GS".
  const std::vector<std::string> expected{
      "0 Table of Contents -1 .S",
      "1 Input Summary -1 .S",
      "2 Dead Load -1 G.",
      "  3 FE Displacements -1 G.",
      "    3 Initial 0 G.",
      "    3 Final 1 G.",
      "  4 FE Forces -1 G.",
      "    4 Initial 0 G.",
      "    4 Final 1 G.",
      "  5 Unfactored Span Forces -1 G.",
      "    5 Initial 0 G.",
      "    5 Final 1 GS",
      "  7 Unfactored Bent Reactions -1 ..",
      "    7 Initial 0 G.",
      "    7 Final 1 GS",
      "  8 Unfactored Abutment Reactions -1 ..",
      "    8 Initial 0 G.",
      "    8 Final 1 GS",
      "  6 Unfactored Column Forces -1 G.",
      "    6 Initial 0 G.",
      "    6 Final 1 GS",
      "9 Additional Dead Load -1 G.",
      "  10 FE Displacements -1 G.",
      "  11 FE Forces -1 G.",
      "  12 Unfactored Span Forces -1 GS",
      "  14 Unfactored Bent Reactions -1 .S",
      "  15 Unfactored Abutment Reactions -1 .S",
      "  13 Unfactored Column Forces -1 GS",
      "16 Temperature Load -1 G.",
      "  17 FE Displacements -1 G.",
      "  18 FE Forces -1 G.",
      "  19 Unfactored Span Forces -1 GS",
      "  21 Unfactored Bent Reactions -1 .S",
      "  22 Unfactored Abutment Reactions -1 .S",
      "  20 Unfactored Column Forces -1 GS",
      "23 Creep and Shrinkage Load -1 G.",
      "  24 FE Displacements -1 G.",
      "  25 FE Forces -1 G.",
      "  26 Unfactored Span Forces -1 GS",
      "  28 Unfactored Bent Reactions -1 .S",
      "  29 Unfactored Abutment Reactions -1 .S",
      "  27 Unfactored Column Forces -1 GS",
      "30 Live Load -1 G.",
      "  31 Influence Lines -1 G.",
      "  32 Controlling Unfactored Span Forces -1 .S",
      "  34 Controlling Unfactored Bent Reactions -1 .S",
      "  35 Controlling Unfactored Abutment Reactions -1 .S",
      "  36 Details - Unfactored Span Forces -1 G.",
      "    36 Truck V " + v + " G.",
      "  38 Details - Unfactored Bent Reactions -1 ..",
      "    38 Truck V " + v + " ..",
      "  39 Details - Unfactored Abutment Reactions -1 ..",
      "    39 Truck V " + v + " ..",
      "  37 Details - Unfactored Column Forces -1 G.",
      "    37 Truck V " + v + " G.",
      "40 Prestress -1 G.",
      "  41 Summary -1 .S",
      "  44 FE Displacements -1 G.",
      "    44 C1 - Before Losses 0 G.",
      "    44 C1 - After Losses 1 G.",
      "  45 FE Forces -1 G.",
      "    45 C1 - Before Losses 0 G.",
      "    45 C1 - After Losses 1 G.",
      "  46 Unfactored Forces -1 G.",
      "    46 C1 - Before Losses 0 G.",
      "    46 C1 - After Losses 1 G.",
      "    46 C1 - Secondary Effects 2 ..",
      "  47 Unfactored Bent Reactions -1 .S",
      "  48 Unfactored Abutment Reactions -1 .S",
      "  49 Stress Checks -1 .S",
      "  50 Details -1 ..",
      "  51 Design History -1 ..",
      "52 User Loads -1 G.",
      "  53 FE Displacements -1 G.",
      "    53 Wind 0 G.",
      "  54 FE Forces -1 G.",
      "    54 Wind 0 G.",
      "  55 Unfactored Span Forces -1 G.",
      "    55 Wind 0 GS",
      "  57 Unfactored Bent Reactions -1 ..",
      "    57 Wind 0 .S",
      "  58 Unfactored Abutment Reactions -1 ..",
      "    58 Wind 0 .S",
      "  56 Unfactored Column Forces -1 G.",
      "    56 Wind 0 GS",
      "59 Load Combinations -1 G.",
      "  60 Camber -1 GS",
      "  61 Unfactored Hinge Reactions -1 GS",
      "  63 Individual Factored Loads -1 G.",
      "  64 Factored and Combined Loads -1 G.",
      "65 Specification Checks -1 ..",
      "  66 Effective Length Factors -1 .S",
      "  67 Point of No Movement -1 .S",
      "  69 Flexure Analysis -1 .S",
      "  70 Shear Analysis -1 .S",
      "  72 Skew Shear Design -1 .S",
      "  74 Details -1 ..",
      "    75 Flexure -1 ..",
      "    76 Shear -1 ..",
      "    77 Skew Shear - Obtuse Exterior Girder -1 ..",
      "    78 Skew Shear - Obtuse First Interior Girder -1 ..",
      "79 Special Results -1 ..",
      "  80 QConBridge Style Report -1 ..",
  };
  EXPECT_EQ(listing(*root), expected);
  // Built again on the same root with the document unchanged. If the old children were kept, the
  // listing would come out twice as long.
  root->buildTree();
  EXPECT_EQ(listing(*root), expected) << "a second build replaces the tree";
}

// The hinge reactions are an item only where a span has a hinge: without one the chapter would
// print its title alone.
TEST_F(ResultInfoTreeTest, TheHingeReactionsAreAnItemOnlyWhereASpanHasAHinge) {
  switchOffLoads();
  std::vector<Span*> spans = addSpans(2);
  loads().setLoadTypeActive(0, true);
  // One document serves all three rounds; only the hinge count of the second span changes, and the
  // tree is built afresh each time. Two hinges must still give one item, not one per hinge.
  for (const int hinges : {0, 1, 2}) {
    SCOPED_TRACE(hinges);
    spans[1]->setNumHinges(hinges);
    const std::unique_ptr<ResultInfo> root = buildTree();
    const ResultInfo* combinations = nullptr;
    for (const ResultInfo* child : root->getChildren())
      if (child->getId() == result_item::kLoadCombinations) combinations = child;
    ASSERT_NE(combinations, nullptr);
    // Collecting the ids in order also fixes the place of the hinge item, 61, between 60 and 63.
    std::vector<int> ids;
    for (const ResultInfo* child : combinations->getChildren())
      ids.push_back(result_item::number(child->getId()));
    EXPECT_EQ(ids, hinges == 0 ? std::vector<int>({60, 63, 64}) : std::vector<int>({60, 61, 63, 64}));
  }
}

// Spans alone are not enough: the load combinations, specification checks and special results
// chapters also stay away until a load is active.
TEST_F(ResultInfoTreeTest, WithoutActiveLoadsOnlyContentsAndInputSummary) {
  switchOffLoads();
  addSpans(2);
  const std::unique_ptr<ResultInfo> root = buildTree();
  EXPECT_EQ(listing(*root), (std::vector<std::string>{"0 Table of Contents -1 .S", "1 Input Summary -1 .S"}));
}

TEST_F(ResultInfoTreeTest, DeadLoadStatesFollowPrestress) {
  switchOffLoads();
  addSpans(1);
  loads().setLoadTypeActive(0, true);
  {
    SCOPED_TRACE("without prestress the node stands for the final state");
    const std::unique_ptr<ResultInfo> root = buildTree();
    // Parameter 1 is the final state. Here the item itself carries it, while with prestress the
    // same id and parameter belong to a child.
    const ResultInfo* spanForces = findNode(*root, 5, 1);
    ASSERT_NE(spanForces, nullptr);
    EXPECT_FALSE(spanForces->hasChildren());
    EXPECT_TRUE(spanForces->isReportSelected());
    EXPECT_EQ(findNode(*root, 40), nullptr);
  }
  // Added to the same document after the first tree was built, so the change in the dead load node
  // comes from the cables alone.
  addCable("C1", false);
  addCable("A cable name of forty characters exactly", false);
  {
    SCOPED_TRACE("with prestress");
    const std::unique_ptr<ResultInfo> root = buildTree();
    const ResultInfo* spanForces = findNode(*root, 5, -1);
    ASSERT_NE(spanForces, nullptr);
    EXPECT_FALSE(spanForces->isReportSelected());
    // A fatal check, because the next lines index both children.
    ASSERT_EQ(childParameters(*spanForces), (std::vector<int>{0, 1}));
    EXPECT_FALSE(spanForces->getChildren()[0]->isReportSelected());
    EXPECT_TRUE(spanForces->getChildren()[1]->isReportSelected());
    EXPECT_EQ(spanForces->getChildren()[1]->getName(), "Final");

    const ResultInfo* feForces = findNode(*root, 45);
    ASSERT_NE(feForces, nullptr);
    std::vector<std::string> names;
    for (const ResultInfo* child : feForces->getChildren()) names.push_back(child->getName());
    // Cable names are shortened to 30 characters, the last three being "...".
    EXPECT_EQ(names, (std::vector<std::string>{"C1 - Before Losses", "C1 - After Losses",
                                               "A cable name of forty chara... - Before Losses",
                                               "A cable name of forty chara... - After Losses"}));
    // Two states per cable, numbered on through the cables: 2 * cable + state. The second cable
    // (1) after losses (1) gives 3.
    EXPECT_EQ(childParameters(*feForces), (std::vector<int>{0, 1, 2, 3}));
    const ResultInfo* unfactored = findNode(*root, 46);
    ASSERT_NE(unfactored, nullptr);
    // Secondary effects add a third state, so the step here is 3 per cable: the second cable's
    // secondary effects are 3 * 1 + 2 = 5. A parameter can therefore only be decoded together with
    // its item id.
    EXPECT_EQ(childParameters(*unfactored), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(unfactored->getChildren()[5]->getName(), "A cable name of forty chara... - Secondary Effects");
    // No cable is designed for its jacking force: no design history.
    EXPECT_EQ(findNode(*root, 51), nullptr);
    // One span between default supports and no bent: abutment reactions only.
    EXPECT_EQ(findNode(*root, 47), nullptr);
    EXPECT_NE(findNode(*root, 48), nullptr);
  }
}

TEST_F(ResultInfoTreeTest, AbutmentsWithoutBentsGiveNoColumnItems) {
  switchOffLoads();
  std::vector<Span*> spans = addSpans(1);
  bridge_test::addSupport(model(), "Abutment 1");
  bridge_test::addSupport(model(), "Abutment 2");
  BridgeConnectivity& links = *model().getConnectivity();
  // A null span on one side puts the support at an end of the bridge, which makes it an abutment.
  // A bent has a span on both sides.
  links.connectSubstructure(model().getModelInput()->getBridgeSupport(0), nullptr, spans[0]);
  links.connectSubstructure(model().getModelInput()->getBridgeSupport(1), spans[0], nullptr);
  loads().setLoadTypeActive(0, true);
  loads().setLoadTypeActive(1, true);
  loads().setVehicleActive(0, true);
  UserLoadSet set;
  set.setName("Wind");
  loads().setUserLoadSets({&set});

  const std::unique_ptr<ResultInfo> root = buildTree();
  // Without prestress the dead-load node stands for the final state.
  EXPECT_NE(findNode(*root, 8, 1), nullptr);
  // The abutment reactions of additional dead load, live load (controlling and details) and user
  // loads. These must exist, or the absences checked below could simply mean that the chapters are
  // missing.
  for (int id : {15, 35, 39, 58}) {
    SCOPED_TRACE(id);
    EXPECT_NE(findNode(*root, id), nullptr);
  }
  // The bent and column items of the active load chapters, plus the effective length factors (66),
  // which also need columns.
  for (int id : {6, 7, 13, 14, 34, 37, 38, 56, 57, 66}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(findNode(*root, id), nullptr);
    // Parameters 0 and 1 are tried as well, so that a leftover state or load set node is noticed
    // even if its parent is gone.
    EXPECT_EQ(findNode(*root, id, 0), nullptr);
    EXPECT_EQ(findNode(*root, id, 1), nullptr);
  }
}

TEST_F(ResultInfoTreeTest, BentWithoutColumnsIsNoColumnItem) {
  switchOffLoads();
  std::vector<Span*> spans = addSpans(2);
  addBent(spans[0], spans[1], false);
  loads().setLoadTypeActive(1, true);
  const std::unique_ptr<ResultInfo> root = buildTree();
  EXPECT_EQ(findNode(*root, 13), nullptr);
  EXPECT_EQ(findNode(*root, 14), nullptr);
  // Span forces and abutment reactions are still there, so the chapter was built and only the bent
  // and column items were dropped.
  EXPECT_NE(findNode(*root, 12), nullptr);
  EXPECT_NE(findNode(*root, 15), nullptr);
}

TEST_F(ResultInfoTreeTest, DetailItemsPerActiveVehicle) {
  switchOffLoads();
  addSpans(1);
  const std::vector<std::string> names = vehicleNames();
  ASSERT_GE(names.size(), 3u);
  // Names of up to 30 characters are not shortened, which lets the node names below be compared
  // with the vehicle names as they are.
  for (int i : {0, 1, 2}) ASSERT_LE(names[i].size(), 30u);
  loads().setVehicleActive(0, true);
  loads().setVehicleActive(2, true);

  const std::unique_ptr<ResultInfo> root = buildTree();
  const ResultInfo* details = findNode(*root, 36);
  ASSERT_NE(details, nullptr);
  // The parameter is the index in the full vehicle list, not the position among the active ones:
  // with vehicle 1 off, the second node carries 2.
  ASSERT_EQ(childParameters(*details), (std::vector<int>{0, 2}));
  EXPECT_EQ(details->getChildren()[0]->getName(), names[0]);
  EXPECT_EQ(details->getChildren()[1]->getName(), names[2]);
}

TEST_F(ResultInfoTreeTest, LongVehicleNameIsShortenedAtTheEnd) {
  switchOffLoads();
  addSpans(1);
  const std::string name = "Overweight permit vehicle of forty chars";
  ASSERT_EQ(name.size(), 40u);
  // The vehicle is active as soon as it is added. All others were switched off before, so exactly
  // one detail node is expected.
  addVehicle(name);
  const std::unique_ptr<ResultInfo> root = buildTree();
  const ResultInfo* details = findNode(*root, 36);
  ASSERT_NE(details, nullptr);
  ASSERT_EQ(details->getChildren().size(), 1u);
  // The first 27 characters and three dots make 30. Unlike a cable name, nothing is appended after
  // the dots.
  EXPECT_EQ(details->getChildren()[0]->getName(), "Overweight permit vehicle o...");
}

TEST_F(ResultInfoTreeTest, UserLoadItemsPerActiveSet) {
  switchOffLoads();
  addSpans(1);
  UserLoadSet jacking;
  jacking.setName("Jacking");
  UserLoadSet wind;
  wind.setName("Wind");
  UserLoadSet braking;
  braking.setName("Braking");
  loads().setUserLoadSets({&jacking, &wind, &braking});
  // Index 1 is "Wind", so this must follow the call that sets the list. Its neighbours keep their
  // own indices, 0 and 2, as parameters.
  loads().setUserLoadSetActive(1, false);
  const std::unique_ptr<ResultInfo> root = buildTree();
  for (int id : {53, 54, 55}) {
    SCOPED_TRACE(id);
    const ResultInfo* node = findNode(*root, id);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(childParameters(*node), (std::vector<int>{0, 2}));
    EXPECT_EQ(node->getChildren()[1]->getName(), "Braking");
  }
}

TEST_F(ResultInfoTreeTest, UnusedIdsAreNeverCreated) {
  // Everything that can add items is switched on from here, so an id that is absent is absent from
  // the fullest tree this setup gives.
  switchOffLoads();
  std::vector<Span*> spans = addSpans(2);
  addBent(spans[0], spans[1], true);
  loads().setLoadTypeActive(0, true);
  loads().setLoadTypeActive(1, true);
  loads().setTemperatureActive(true);
  loads().setCreepActive(true);
  loads().setVehicleActive(0, true);
  UserLoadSet set;
  set.setName("Wind");
  loads().setUserLoadSets({&set});
  addCable("C1", true);
  const std::unique_ptr<ResultInfo> root = buildTree();
  std::vector<int> seen;
  // An explicit stack visits the nodes in no meaningful order, which is enough because the ids are
  // only counted.
  std::vector<const ResultInfo*> stack{root.get()};
  while (!stack.empty()) {
    const ResultInfo* node = stack.back();
    stack.pop_back();
    for (const ResultInfo* child : node->getChildren()) {
      seen.push_back(result_item::number(child->getId()));
      stack.push_back(child);
    }
  }
  // These are the gaps in the numbering of the full table listed in the first test.
  for (int id : {33, 42, 43, 62, 68, 71, 73}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0);
  }
}

TEST(ResultInfoMissingPartsTest, WithoutModelOrLoadsOnlyContentsAndInputSummary) {
  const std::vector<std::string> expected{"0 Table of Contents -1 .S", "1 Input Summary -1 .S"};
  {
    SCOPED_TRACE("no document open");
    // Neither the fixture nor an application manager is set up here, so building has to cope with
    // having no model and no loads at all.
    ResultInfo root;
    root.buildTree();
    EXPECT_EQ(listing(root), expected);
  }
  {
    SCOPED_TRACE("a document without a load manager, built through the application's hooks");
    // Overrides a single hook, so the other parts are created as usual and only the load manager
    // is null.
    struct NoLoadManager : RootParts {
      LoadManager* createLoadManager() override { return nullptr; }
    } parts;
    // The guard, the context and the replaced parts must be in place before the manager is reset,
    // since that is when the parts are created. Locals are destroyed in reverse order, so the
    // hooks outlive the manager.
    ProgramGuard program;
    fillProgramContext(program.context());
    program.parts(parts);
    AppManager manager;
    manager.reset();
    // Shows that a model does exist, which sets this case apart from the one above: the short tree
    // is due to the missing load manager alone.
    ASSERT_NE(manager.getBridgeModel(), nullptr);
    ASSERT_EQ(manager.getLoadManager(), nullptr);
    ASSERT_NE(manager.getResultInfo(), nullptr);
    // The tree is read without a call to build it here; resetting the manager has already done
    // that.
    EXPECT_EQ(listing(*manager.getResultInfo()), expected);
    manager.clear();
  }
  // There is no fixture to tidy up after this test, so the shared unit settings are put back by
  // hand for the tests that follow.
  resetUserUnitsCfg();
  unitConverter.reset();
  resetUnitPrecisions();
}

TEST_F(ResultInfoTreeTest, PathNames) {
  switchOffLoads();
  addSpans(1);
  // A cable is needed for the dead load to split into states. Without it there would be no "Final"
  // level in the path.
  addCable("C1", false);
  loads().setLoadTypeActive(0, true);
  loads().setVehicleActive(0, true);
  const std::unique_ptr<ResultInfo> root = buildTree();
  const ResultInfo* finalForces = findNode(*root, 4, 1);
  ASSERT_NE(finalForces, nullptr);
  // The full path joins the names from the chapter down with " - " and leaves out "Root". That is
  // why the root's own path, checked last, is empty.
  EXPECT_EQ(finalForces->getPathName(true), "Dead Load - FE Forces - Final");
  EXPECT_EQ(finalForces->getPathName(false), "Final");
  const ResultInfo* influence = findNode(*root, 31);
  ASSERT_NE(influence, nullptr);
  EXPECT_EQ(influence->getPathName(true), "Live Load - Influence Lines");
  EXPECT_EQ(findNode(*root, 0)->getPathName(true), "Table of Contents");
  EXPECT_EQ(root->getPathName(true), "");
}
