// Graph Details with a catalogue of records, a store that logs what it is given and pages that
// keep what they are given: the kind checked picks the page, the shared attributes travel
// between pages, OK checks by the kind and writes the eleven values in order.

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "dialogs/DlgGraphDetails.h"
#include "loads/LoadCase.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "report/ResultInfo.h"
#include "ui/CheckTreeCtrl.h"

namespace {

using namespace dialogs_test;

class LoggingStore : public GraphSelectionStore {
 public:
  ResultInfo* getSelectedItem() const override { return item; }
  GraphSelectionRecord getSelection() const override { return record; }
  void setSelectedItem(ResultInfo* value) override {
    // Each setter logs its name and then keeps the value, so a test can check the order of the
    // writes as well as the stored result. The getters leave no trace in the log.
    log.push_back("item");
    item = value;
  }
  void setComponents(const std::vector<BridgeObject*>& value) override {
    log.push_back("components");
    record.components = value;
  }
  void setDofFlags(const std::vector<int>& value) override {
    log.push_back("dofFlags");
    record.dofFlags = value;
  }
  void setBridgePoints(const std::vector<BridgePoint*>& value) override {
    log.push_back("points");
    record.points = value;
  }
  void setLoadCombinations(const std::vector<LoadComb*>& value) override {
    log.push_back("combinations");
    record.loadCombinations = value;
  }
  void setLoadStages(const std::vector<LoadStage*>& value) override {
    log.push_back("stages");
    record.loadStages = value;
  }
  void setLoadCase(LoadCase* value) override {
    log.push_back("loadCase");
    record.loadCase = value;
  }
  void setDofIndex(int value) override {
    log.push_back("dofIndex");
    record.dofIndex = value;
  }
  void setPlotCapacity(bool value) override {
    log.push_back("plotCapacity");
    record.plotCapacity = value;
  }
  void setLoadTypes(const std::vector<LoadType*>& value) override {
    log.push_back("loadTypes");
    record.loadTypes = value;
  }
  void setVehicleTypes(const std::string& value) override {
    log.push_back("vehicleTypes");
    record.vehicleTypes = value;
  }

  ResultInfo* item = nullptr;
  GraphSelectionRecord record;
  std::vector<std::string> log;
};

// Stands in for the attribute pages: it keeps one record and one filter for each page number and
// logs the calls that change what the user sees. Tests edit a page by writing to its record
// directly.
class RecordPages : public GraphDetailsPages {
 public:
  void showPage(int page) override {
    shown = page;
    log.push_back("show " + std::to_string(page));
  }
  // Not logged, so the expected logs hold just filter, show and refresh entries. The page number
  // is used as the array index and must lie between 0 and 5; the -1 of a kind without a page must
  // not get here.
  void setPageRecord(int page, const GraphSelectionRecord& record) override { records[page] = record; }
  GraphSelectionRecord getPageRecord(int page) override { return records[page]; }
  void setComponentFilter(int page, MemberKind filter) override {
    filters[page] = filter;
    log.push_back("filter " + std::to_string(page) + " " + nameOf(filter));
  }
  static std::string nameOf(MemberKind kind) {
    return kind == MemberKind::span ? "Span" : kind == MemberKind::column ? "Column" : "All";
  }
  void refreshComponents(int page) override { log.push_back("refresh " + std::to_string(page)); }

  // Stays -1 until a page is first shown.
  int shown = -1;
  GraphSelectionRecord records[6];
  MemberKind filters[6] = {};
  std::vector<std::string> log;
};

// Dead Load (FE Displacements 3, FE Forces 4, span forces 5, column forces 6, a report-only item),
// Live Load (Influence Lines 31, Details - span forces 36), Factored (63, 64), and a report-only
// branch.
class GraphDetailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root holds the branches but gets no row of its own in the tree, so Dead Load becomes row
    // 0.
    root.init("", true, true, nullptr, ResultInfo::kRootId, -1);
    ResultInfo* dead = add(&root, "Dead Load", 1, true);
    for (const auto& [name, id] :
         {std::pair{"FE Displacements", 3}, std::pair{"FE Forces", 4}, std::pair{"Unfactored Span Forces", 5},
          std::pair{"Unfactored Column Forces", 6}})
      leaf[id] = add(dead, name, id, true);
    add(dead, "Table", 7, false);
    ResultInfo* live = add(&root, "Live Load", 28, true);
    leaf[31] = add(live, "Influence Lines", 31, true);
    leaf[36] = add(live, "Details - Unfactored Span Forces", 36, true);
    ResultInfo* factored = add(&root, "Factored", 62, true);
    leaf[63] = add(factored, "Individual Factored Loads", 63, true);
    leaf[64] = add(factored, "Factored and Combined Loads", 64, true);
    // This item is a graph item with an id used above, but its parent is report-only, so it tests
    // that a whole branch is dropped. It is not put in the leaf map, where 3 keeps meaning FE
    // Displacements.
    add(add(&root, "Reports", 90, false), "Hidden", 3, true);
    span.setName("S1");
    store.record.components = {&span};
    // Gives every page a point from the start, which lets the influence kind pass its point check
    // when OK is tested.
    store.record.points = {&point};
  }
  ResultInfo* add(ResultInfo* parent, const std::string& name, int id, bool graph) {
    auto child = std::make_unique<ResultInfo>();
    child->init(name, true, graph, parent, static_cast<result_item::Id>(id), -1);
    // The raw pointer is taken before the move, after which child is empty. The parent owns the
    // item, so the pointer stays good as long as the root's tree does.
    ResultInfo* made = child.get();
    parent->addChild(std::move(child));
    return made;
  }
  int treeItem(const GraphDetailsEditor& editor, int id) const {
    const auto& items = editor.items();
    // The position among the editor's items is also the row in the tree rules. Call it once the
    // tree is filled, and with an id from the leaf map, since at() throws for others.
    return static_cast<int>(std::find(items.begin(), items.end(), leaf.at(id)) - items.begin());
  }
  // Checks a leaf by a click on its box, as the dialog hears it.
  void click(GraphDetailsEditor& editor, CheckTreeRules& rules, int id) {
    // The order matters: the editor reads the new check state from the rules, so the rules must
    // have changed before it is told.
    rules.clickCheckBox(treeItem(editor, id));
    editor.onCheckBoxClick(rules);
  }

  ResultInfo root;
  // Borrowed pointers into the tree under root, keyed by item id.
  std::map<int, ResultInfo*> leaf;
  Span span;
  BridgePoint point;
  LoadCase loadCase;
  LoggingStore store;
  RecordPages pages;
  CheckTreeRules rules;
};

TEST_F(GraphDetailsTest, KindsGoToTheirPagesWithTheirFilters) {
  // Both functions are static and work from the id alone, so the table can include ids that have
  // no leaf in the fixture, such as 24 or 55. Ids 5 and 6 share page 1 and differ just in the
  // filter; 7 is report-only and has no page.
  const struct {
    int id, page;
    MemberKind filter;
  } kinds[] = {{3, 1, MemberKind::any},     {24, 1, MemberKind::any},    {46, 1, MemberKind::any},
               {61, 1, MemberKind::any},    {5, 1, MemberKind::span},    {55, 1, MemberKind::span},
               {6, 1, MemberKind::column},  {27, 1, MemberKind::column}, {36, 2, MemberKind::span},
               {37, 2, MemberKind::column}, {64, 3, MemberKind::any},    {63, 4, MemberKind::any},
               {31, 5, MemberKind::any},    {7, -1, MemberKind::any}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.id);
    EXPECT_EQ(GraphDetailsEditor::pageOf(static_cast<result_item::Id>(kind.id)), kind.page);
    EXPECT_EQ(GraphDetailsEditor::filterOf(static_cast<result_item::Id>(kind.id)), kind.filter);
  }
}

TEST_F(GraphDetailsTest, TheTreeHoldsTheGraphItemsAndOpensOnTheFirstCheckedOne) {
  // The flag has to be set before fillTree, which takes the opening graph from it.
  leaf[6]->setGraphSelected(true);
  GraphDetailsEditor editor(&root, store, pages);
  ASSERT_TRUE(editor.fillTree(rules));
  EXPECT_EQ(rules.mode(), 0);
  // Three branches and eight leaves: 1 + 4 for Dead Load, 1 + 2 for Live Load and 1 + 2 for
  // Factored.
  EXPECT_EQ(rules.count(), 11);  // the report-only item and branch are left out
  EXPECT_TRUE(rules.isChecked(treeItem(editor, 6)));
  // Row 0 is Dead Load, the parent of the checked leaf; it is opened so that the check can be
  // seen.
  EXPECT_TRUE(rules.isExpanded(0));
  EXPECT_EQ(editor.currentItem(), leaf[6]);
  // The filter comes before the refresh, so the component list is filled with the right kind of
  // member.
  EXPECT_EQ(pages.log, (std::vector<std::string>{"filter 1 Column", "show 1", "refresh 1"}));
  // Every page starts with the store's values.
  EXPECT_EQ(pages.records[5].points, store.record.points);
}

TEST_F(GraphDetailsTest, TheInfluencePageTakesTheSharedFlagsAndGivesThemBack) {
  leaf[4]->setGraphSelected(true);
  store.record.dofFlags = {1, 0, 0, 0, 0, 0};
  GraphDetailsEditor editor(&root, store, pages);
  editor.fillTree(rules);
  ASSERT_EQ(pages.shown, 1);
  // Changes the page's own record and not the store's, so the flags found on page 5 below can only
  // have come from page 1.
  pages.records[1].dofFlags = {0, 1, 0, 0, 0, 0};  // edited on the six-component page
  click(editor, rules, 31);
  EXPECT_EQ(pages.shown, 5);
  EXPECT_EQ(editor.currentItem(), leaf[31]);
  EXPECT_EQ(pages.records[5].dofFlags, (std::vector<int>{0, 1, 0, 0, 0, 0}));
  // The points are not replaced by the switch: page 5 still has those it was given when the tree
  // was filled.
  EXPECT_EQ(pages.records[5].points, store.record.points);
  // One graph is chosen at a time, so ticking 31 takes the flag from 4.
  EXPECT_FALSE(leaf[4]->isGraphSelected());
  EXPECT_TRUE(leaf[31]->isGraphSelected());

  pages.records[5].dofFlags = {0, 0, 0, 0, 0, 1};  // edited on the influence page
  click(editor, rules, 4);
  EXPECT_EQ(pages.shown, 1);
  EXPECT_EQ(pages.records[1].dofFlags, (std::vector<int>{0, 0, 0, 0, 0, 1}));
}

TEST_F(GraphDetailsTest, SpanToColumnForcesKeepsThePageWithTheColumnFilter) {
  leaf[5]->setGraphSelected(true);
  GraphDetailsEditor editor(&root, store, pages);
  editor.fillTree(rules);
  // Drops the entries made on opening, leaving those of the click.
  pages.log.clear();
  click(editor, rules, 6);
  // Both kinds use page 1, so there is no "show 1". The refresh is still needed because the filter
  // went from spans to columns.
  EXPECT_EQ(pages.log, (std::vector<std::string>{"filter 1 Column", "refresh 1"}));
  EXPECT_EQ(pages.filters[1], MemberKind::column);
  EXPECT_EQ(editor.currentPage(), 1);
}

TEST_F(GraphDetailsTest, UntickingTheOnlyCheckedLeafKeepsTheGraphAndItsPage) {
  leaf[64]->setGraphSelected(true);
  GraphDetailsEditor editor(&root, store, pages);
  editor.fillTree(rules);
  ASSERT_EQ(pages.shown, 3);
  click(editor, rules, 64);
  EXPECT_FALSE(rules.isChecked(treeItem(editor, 64)));
  EXPECT_FALSE(leaf[64]->isGraphSelected());
  // With nothing checked the editor keeps the last graph as current, so the page stays up and OK
  // still has a kind to check.
  EXPECT_EQ(editor.currentItem(), leaf[64]);
  EXPECT_EQ(pages.shown, 3);
}

// Each failing check replaces the message of the one before: the last is reported.
TEST_F(GraphDetailsTest, OkReportsTheLastFailingCheckOfTheKind) {
  // Builds a page record as the user might have left it. Load combinations are not a parameter and
  // stay empty, which is what the cases for 63 and 64 rely on.
  const auto shown = [](std::vector<BridgeObject*> components, std::vector<int> flags,
                        std::vector<BridgePoint*> points, LoadCase* loadCase, int dofIndex,
                        std::string vehicles) {
    GraphSelectionRecord record;
    record.components = std::move(components);
    record.dofFlags = std::move(flags);
    record.points = std::move(points);
    record.loadCase = loadCase;
    record.dofIndex = dofIndex;
    record.vehicleTypes = std::move(vehicles);
    return record;
  };
  const std::vector<int> none(6, 0), rotation = {0, 0, 0, 0, 0, 1};
  // The first case misses the component, load case, degree of freedom and vehicle together, and
  // the component is reported, so that check runs last for kind 36. For 31 with neither point nor
  // flag, the degree of freedom wins over the point. Kind 36 takes its degree of freedom from
  // dofIndex, where -1 means none, while 4 and 31 use the six flags.
  const struct {
    int id;
    GraphSelectionRecord shown;
    const char* message;
  } cases[] = {
      {36, shown({}, none, {}, nullptr, -1, ""), "A bridge component must be selected"},
      {36, shown({&span}, none, {}, nullptr, 2, "D"), "A load case must be selected"},
      {36, shown({&span}, none, {}, &loadCase, -1, "D"), "A response degree of freedom must be selected"},
      {36, shown({&span}, none, {}, &loadCase, 0, ""), "A vehicle type must be selected"},
      {4, shown({&span}, none, {}, nullptr, 0, ""), "A degree of freedom must be selected"},
      {4, shown({}, rotation, {}, nullptr, 0, ""), "A bridge component must be selected"},
      {31, shown({}, rotation, {}, nullptr, 0, ""), "A bridge point must be selected"},
      {31, shown({}, none, {}, nullptr, 0, ""), "A degree of freedom must be selected"},
      {63, shown({&span}, none, {}, &loadCase, 0, ""), "A load combination must be selected"},
      {64, shown({&span}, none, {}, nullptr, 0, ""), "A load combination must be selected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Flags the leaf of this case and clears the others, so the new editor opens on the kind under
    // test.
    for (auto& [id, item] : leaf) item->setGraphSelected(id == c.id);
    store.log.clear();
    GraphDetailsEditor editor(&root, store, pages);
    editor.fillTree(rules);
    // Must follow fillTree, which puts the store's values on the pages and would overwrite this
    // record.
    pages.records[GraphDetailsEditor::pageOf(static_cast<result_item::Id>(c.id))] = c.shown;
    EXPECT_EQ(editor.commit(rules), c.message);
    // A refused OK writes nothing at all, not even the values that passed.
    EXPECT_TRUE(store.log.empty());
  }
}

TEST_F(GraphDetailsTest, OkWritesTheElevenValuesInOrderAndCancelNone) {
  leaf[4]->setGraphSelected(true);
  // One flag set, together with the point from SetUp, is enough for kind 31 to pass its checks on
  // the second opening.
  store.record.dofFlags = {0, 0, 1, 0, 0, 0};
  {
    ScriptedBox box;
    scriptModal(DlgGraphDetails::kTemplateId, [&](Dialog& dialog) {
      auto& details = static_cast<DlgGraphDetails&>(dialog);
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Graph Details");
      details.tree().rules().clickCheckBox(treeItem(details.editor(), 31));
      details.OnClickTree();
      dialog.clickButton(IDCANCEL);
    });
    DlgGraphDetails cancelled(&root, store, pages);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_TRUE(store.log.empty());
    // The graph flags of the last click stay.
    EXPECT_TRUE(leaf[31]->isGraphSelected());
  }
  // No click is needed here: the cancelled dialog left the flag on 31, so this one opens on that
  // leaf and OK stores it.
  scriptModal(DlgGraphDetails::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDOK); });
  DlgGraphDetails dialog(&root, store, pages);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(store.log,
            (std::vector<std::string>{"item", "components", "dofFlags", "points", "combinations", "stages",
                                      "loadCase", "dofIndex", "plotCapacity", "loadTypes", "vehicleTypes"}));
  EXPECT_EQ(store.item, leaf[31]);
  EXPECT_EQ(store.record.points, std::vector<BridgePoint*>{&point});
}

TEST_F(GraphDetailsTest, WithoutGraphItemsTheTreeSaysSoAndOkWritesTheStoresValuesBack) {
  // A root without children gives the editor no graph to offer.
  ResultInfo empty;
  empty.init("", true, true, nullptr, ResultInfo::kRootId, -1);
  scriptModal(DlgGraphDetails::kTemplateId, [](Dialog& dialog) {
    auto& details = static_cast<DlgGraphDetails&>(dialog);
    // The one row is the notice itself, shown in a disabled tree so that it cannot be ticked.
    ASSERT_EQ(details.tree().rules().count(), 1);
    EXPECT_EQ(details.tree().rules().text(0), "No graphs available");
    EXPECT_FALSE(details.tree().isEnabled());
    dialog.clickButton(IDOK);
  });
  // A copy, since OK writes through the same store and the comparison needs the values from
  // before.
  const GraphSelectionRecord before = store.record;
  DlgGraphDetails dialog(&empty, store, pages);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // With no graph chosen no check can refuse, even though the store has no flags set, and all
  // eleven setters still run.
  EXPECT_EQ(store.log.size(), 11u);
  EXPECT_EQ(store.record.components, before.components);
  EXPECT_EQ(store.record.points, before.points);
  EXPECT_EQ(pages.shown, 1);
}

TEST_F(DialogsTest, GraphDetailsOnTheExampleCatalogue) {
  openExample();
  LoggingStore store;
  RecordPages pages;
  scriptModal(DlgGraphDetails::kTemplateId, [](Dialog& dialog) {
    auto& details = static_cast<DlgGraphDetails&>(dialog);
    // An empty catalogue would give exactly one row, the notice, so more than one row together
    // with an enabled tree means real graphs were found.
    EXPECT_GT(details.tree().rules().count(), 1);
    EXPECT_TRUE(details.tree().isEnabled());
    details.tree().expandAll();
    saveScreenshot(dialog, "graph-details");
    dialog.clickButton(IDCANCEL);
  });
  DlgGraphDetails dialog(manager().getResultInfo(), store, pages);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
