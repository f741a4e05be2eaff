// The bents dialog: its editor's picture of the bridge's places, new bents spread across the
// superstructure, copies, deletes, attaches and detaches, the columns kept in distance order, the two
// command queues, and the real dialog driven by id.

#include <gtest/gtest.h>

#include <QListWidget>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "DialogFixture.h"
#include "app/BridgeCmdGroup.h"
#include "app/DialogRegistry.h"
#include "core/CommandHistory.h"
#include "dialogs/DlgBent.h"
#include "dialogs/DlgColumnsInBent.h"
#include "dialogs/DlgConnectMember.h"
#include "dialogs/RegisterDialogs.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "model/BridgeBuilder.h"
#include "model/SpanGeometry.h"
#include "ui/BaseDlp.h"
#include "units/UnitConverter.h"

namespace bents_test {

using namespace dialogs_test;
using Col = DlpColumn;

constexpr double kMetre = 1.0 / 0.3048;
constexpr double kTolerance = 1e-9;

// Answers the "New >>" menu with a scripted command.
class ScriptedMenu : public PopupMenuService {
 public:
  explicit ScriptedMenu(int answer) : answer_(answer), previous_(installPagePopupMenu(this)) {}
  ~ScriptedMenu() override { installPagePopupMenu(previous_); }
  int trackPopupMenu(const std::vector<Item>& items, int, int) override {
    for (const Item& item : items) texts.push_back(item.text);
    return answer_;
  }
  std::vector<std::string> texts;

 private:
  int answer_;
  PopupMenuService* previous_;
};

// The three-span bridge on "Bent 2" and "Bent 3" between two abutments, and a detached "Bent 9"
// with one column.
class BentsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    bridge = bridge_test::buildThreeSpanBridge(model());
    spare = bridge_test::addBent(model(), "Bent 9");
    bridge_test::addColumn(model(), spare, "Column 1", 0.0, bridge.columnType);
    model().buildFrames();
  }
  BridgeModel& model() { return *manager().getBridgeModel(); }
  BridgeModelInput& input() { return *model().getModelInput(); }
  BridgeConnectivity& links() { return *model().getConnectivity(); }

  std::string savedBytes() { return dialogs_test::savedBytes(*document); }
  // The substructures along the bridge: bents by name, supports "S", generated ones "*".
  std::string order() {
    return substructuresAlong(links(), [this](const Substructure& sub) {
      if (sub.getSubstructureType() == 1) return sub.getName();
      return input().isDefaultSupport(&sub) ? std::string("*") : std::string("S");
    });
  }
  // Each bent with its columns and their distances in metres.
  std::string bentsAndColumns(const std::vector<const Bent*>& bents) {
    std::string text;
    for (const Bent* bent : bents) {
      text += bent->getName() + ":";
      for (const Column* column : bent->getColumns())
        text +=
            " " + column->getName() + "@" + std::to_string(std::lround(column->getBentDistance() / kMetre));
      text += ";";
    }
    return text;
  }
  std::vector<const Bent*> modelBents() {
    std::vector<const Bent*> bents;
    for (int i = 0; i < input().getNumBents(); ++i) bents.push_back(input().getBent(i));
    return bents;
  }
  std::vector<const Bent*> editorBents(const BentsEditor& editor) {
    std::vector<const Bent*> bents;
    for (int i = 0; i < editor.bentCount(); ++i) bents.push_back(&editor.bent(i));
    return bents;
  }
  // As the dialog opens: every page made, the Columns page current, the bent and column shown.
  static void open(BentsEditor& editor, int bentIndex, int columnPosition = 0) {
    editor.sheet().embed();
    editor.sheet().setActivePage(editor.sheet().columnsPageIndex);
    editor.rebuildRowMap();
    editor.currentBentRow = editor.getRowOfBent(bentIndex);
    editor.currentColumn = columnPosition;
    reshow(editor);
    editor.ready = true;
  }
  static void reshow(BentsEditor& editor) {
    editor.fillBentList();
    editor.showBent(true);
    editor.fillColumnList();
    editor.showColumn(true);
    editor.showControls();
    editor.updateButtons();
  }
  // The free interior place the first bent leaves, with girders 12 m wide.
  void freeFirstInteriorPlace() {
    auto* girder = dynamic_cast<RectangleShape*>(input().getSectionShape(0));
    ASSERT_NE(girder, nullptr);
    girder->setWidth(12.0 * kMetre);
    girder->compute();
    links().disconnectSubstructure(bridge.bents[0]);
  }

  bridge_test::ThreeSpanBridge bridge{};
  Bent* spare = nullptr;
  CommandRecorder sink{document};
};

TEST_F(BentsTest, TheListShowsPlacedBentsInBridgeOrderThenTheStandAloneThenTheDetached) {
  // The bents were made in the other order along the bridge.
  links().disconnectSubstructure(bridge.bents[0]);
  links().disconnectSubstructure(bridge.bents[1]);
  links().connectSubstructure(bridge.bents[1], bridge.spans[0], bridge.spans[1]);
  links().connectSubstructure(bridge.bents[0], bridge.spans[1], bridge.spans[2]);
  BentsEditor editor(model(), sink, 0);
  EXPECT_EQ(editor.fillBentList(), (std::vector<std::string>{"Bent 3", "Bent 2", "Bent 9\tDetached"}));
  EXPECT_EQ(editor.currentBentRow, 0);
  EXPECT_EQ(editor.getBentOfRow(2), 2);
  EXPECT_EQ(editor.getBentOfRow(3), -1);
  EXPECT_EQ(editor.getRowOfBent(0), 1);
  EXPECT_EQ(editor.getRowOfBent(7), -1);
  EXPECT_TRUE(editor.isBentPlaced(1));
  EXPECT_FALSE(editor.isBentPlaced(2));
  ASSERT_EQ(editor.places().size(), 4u);
  EXPECT_EQ(editor.places()[0].code, -2);
  EXPECT_EQ(editor.places()[1].code, 1);
}

TEST_F(BentsTest, AStandAloneBentIsListedAfterThePlacedOnesAndBlocksAttaching) {
  document = nullptr;
  ASSERT_TRUE(app->OnFileNew());
  document = app->getActiveDocument();
  Bent* solo = bridge_test::addBent(model(), "Solo");
  bridge_test::addBent(model(), "Other");
  links().connectSubstructure(solo, nullptr, nullptr);
  BentsEditor editor(model(), sink, 0);
  open(editor, 0);
  EXPECT_EQ(editor.fillBentList(), (std::vector<std::string>{"Solo\tStand Alone", "Other\tDetached"}));
  EXPECT_EQ(editor.updateButtons().attachText, "Detach");
  editor.currentBentRow = 1;
  const BentsEditor::Buttons buttons = editor.updateButtons();
  EXPECT_EQ(buttons.attachText, "Attach...");
  EXPECT_FALSE(buttons.attach);
  EXPECT_TRUE(buttons.deleteBent);
}

TEST_F(BentsTest, ANewBentTakesTheNextNumberAboveOne) {
  {
    BentsEditor editor(model(), sink, 0);
    open(editor, 0);
    editor.newBent(1);
    EXPECT_EQ(editor.bent(3).getName(), "Bent 4");
  }
  document = nullptr;
  ASSERT_TRUE(app->OnFileNew());
  document = app->getActiveDocument();
  BentsEditor editor(model(), sink, 0);
  EXPECT_EQ(editor.fillBentList(), std::vector<std::string>{"No bents yet"});
  editor.newBent(2);
  EXPECT_EQ(editor.bent(0).getName(), "Bent 2");
  // "Bent 1" is only skipped by the generated names: the user may type it.
  editor.rebuildRowMap();
  editor.currentBentRow = 0;
  std::string label = " Bent 1 ";
  EXPECT_EQ(editor.checkLabel(label), "OK");
  EXPECT_EQ(label, "Bent 1");
}

TEST_F(BentsTest, ANewBentSpreadsItsColumnsAcrossTheNarrowerGirderAtTheFirstFreePlace) {
  freeFirstInteriorPlace();
  const double top = std::min(spanElevationAtEnd(*bridge.spans[0], 1, "bot"),
                              spanElevationAtEnd(*bridge.spans[1], 0, "bot"));
  struct Case {
    int columns;
    std::vector<double> metres;
  };
  for (const Case& c : std::vector<Case>{{3, {-4.0, 0.0, 4.0}}, {1, {0.0}}, {4, {-4.5, -1.5, 1.5, 4.5}}}) {
    SCOPED_TRACE(c.columns);
    BentsEditor editor(model(), sink, manager().getUserUnitSystem());
    open(editor, 1);
    ASSERT_EQ(editor.findFreePlace(), 1);
    editor.newBent(c.columns);
    const Bent& made = editor.bent(3);
    ASSERT_EQ(made.getNumColumns(), c.columns);
    for (int i = 0; i < c.columns; ++i) {
      const Column& column = *made.getColumns()[static_cast<std::size_t>(i)];
      EXPECT_NEAR(column.getBentDistance(), c.metres[static_cast<std::size_t>(i)] * kMetre, 1e-9);
      EXPECT_NEAR(column.getTopElevation(), top, kTolerance);
      // Numbered on from the bridge's columns (1 to 4 and Bent 9's): no two share a name.
      EXPECT_EQ(column.getName(), "Column " + std::to_string(i + 5));
    }
    EXPECT_EQ(editor.places()[1].code, 3);
    EXPECT_EQ(editor.fillBentList()[static_cast<std::size_t>(editor.currentBentRow)], "Bent 4");
    EXPECT_TRUE(editor.newBentFlag);
    EXPECT_EQ(editor.waitingDescriptions().size(), static_cast<std::size_t>(c.columns));
  }
}

TEST_F(BentsTest, WithoutAFreeInteriorPlaceTheColumnsStandAtZeroAndTheBentIsDetached) {
  BentsEditor editor(model(), sink, 0);
  open(editor, 0);
  EXPECT_EQ(editor.findFreePlace(), -1);
  editor.newBent(3);
  const Bent& made = editor.bent(3);
  const Column defaults;
  for (const Column* column : made.getColumns()) {
    EXPECT_EQ(column->getBentDistance(), 0.0);
    EXPECT_EQ(column->getTopElevation(), defaults.getTopElevation());
    EXPECT_EQ(column->getBotElevation(), defaults.getBotElevation());
  }
  EXPECT_EQ(editor.fillBentList().back(), "Bent 4\tDetached");
}

TEST_F(BentsTest, AttachingWhereABentStoodDetachesThatBent) {
  BentsEditor editor(model(), sink, 0);
  open(editor, 2);
  ASSERT_TRUE(editor.commitBent());
  // Place 2 lies between spans 2 and 3, where "Bent 3" stands.
  editor.attachBent(2, 1, 2);
  EXPECT_EQ(editor.fillBentList(), (std::vector<std::string>{"Bent 2", "Bent 9", "Bent 3\tDetached"}));
  EXPECT_EQ(editor.getBentOfRow(editor.currentBentRow), 2);
  EXPECT_EQ(editor.queuedDescriptions(), std::vector<std::string>{"Attach Bent"});
}

TEST_F(BentsTest, DeletingALowIndexDetachedBentKeepsEveryPlacedBent) {
  // The detached bent comes first in the model: the placed bents' indices move down.
  links().disconnectSubstructure(bridge.bents[0]);
  BentsEditor editor(model(), sink, 0);
  open(editor, 0);
  ASSERT_EQ(editor.fillBentList(),
            (std::vector<std::string>{"Bent 3", "Bent 2\tDetached", "Bent 9\tDetached"}));
  editor.currentBentRow = 1;
  reshow(editor);
  ASSERT_TRUE(editor.commitBent());
  editor.deleteBent();
  EXPECT_EQ(editor.fillBentList(), (std::vector<std::string>{"Bent 3", "Bent 9\tDetached"}));
  EXPECT_EQ(editor.places()[2].code, 0);
  EXPECT_EQ(editor.queuedDescriptions(),
            (std::vector<std::string>{"Delete Column 1", "Delete Column 2", "Delete Bent 2"}));
  EXPECT_EQ(editor.columnCount(), 3);
}

TEST_F(BentsTest, NewAndCopiedColumnsTakeTheirPlaceInDistanceOrder) {
  freeFirstInteriorPlace();
  BentsEditor editor(model(), sink, 0);
  open(editor, 1);
  editor.newBent(3);
  reshow(editor);
  ASSERT_TRUE(editor.commitBent());
  // A new column stands at a default column's distance, after the column at 0.
  editor.newColumn();
  reshow(editor);
  // Named on from the bridge's columns (1 to 4, Bent 9's, and the new bent's 5 to 7).
  EXPECT_EQ(editor.fillColumnList()[2].substr(0, 9), "Column 8\t");
  EXPECT_EQ(editor.currentColumn, 2);
  EXPECT_EQ(editor.queuedDescriptions().back(), "New Column 8");
  // A copy stands next to its original.
  editor.currentColumn = 0;
  reshow(editor);
  ASSERT_TRUE(editor.commitBent());
  editor.copyColumn();
  reshow(editor);
  const std::vector<std::string> lines = editor.fillColumnList();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].substr(0, 9), "Column 5\t");
  EXPECT_EQ(lines[1].substr(0, 9), "Column 9\t");
  EXPECT_EQ(editor.currentColumn, 1);
}

TEST_F(BentsTest, AColumnEditAndABentEditQueueTheBentFirst) {
  BentsEditor editor(model(), sink, 0);
  open(editor, 0, 1);
  DlpColumn& page = editor.sheet().columnPage;
  page.setText(Col::IDC_ROTATION, "10 deg");
  editor.labelText = "Pier A";
  ASSERT_TRUE(editor.commitBent());
  EXPECT_EQ(editor.queuedDescriptions(), (std::vector<std::string>{"Pier A", "Column 2"}));
}

TEST_F(BentsTest, TypingADistanceMovesTheColumnAndAnEmptyLabelStoresNothing) {
  freeFirstInteriorPlace();
  BentsEditor editor(model(), sink, 0);
  int refills = 0;
  editor.columnListChanged = [&refills] { ++refills; };
  open(editor, 1);
  editor.newBent(3);
  reshow(editor);
  DlpColumn& page = editor.sheet().columnPage;
  // The first column typed between the other two.
  ASSERT_EQ(editor.currentColumn, 0);
  page.typeText(Col::IDC_DISTANCE, "2 m");
  EXPECT_EQ(editor.currentColumn, 1);
  EXPECT_EQ(bentsAndColumns({&editor.bent(3)}), "Bent 4: Column 6@0 Column 5@2 Column 7@4;");
  EXPECT_GT(refills, 0);
  // An empty label stores nothing, the name stays.
  page.typeText(Col::IDC_LABEL, "  ");
  EXPECT_EQ(editor.bent(3).getColumns()[1]->getName(), "Column 5");
  page.typeText(Col::IDC_DISTANCE, "lots");
  EXPECT_NEAR(editor.bent(3).getColumns()[1]->getBentDistance(), 2.0 * kMetre, 1e-9);
}

TEST_F(BentsTest, ABentOfOneColumnStoresItsEditsWithoutRefillingItsList) {
  BentsEditor editor(model(), sink, 0);
  int refills = 0;
  editor.columnListChanged = [&refills] { ++refills; };
  open(editor, 2);
  editor.sheet().columnPage.typeText(Col::IDC_LABEL, "Only");
  EXPECT_EQ(editor.bent(2).getColumns()[0]->getName(), "Only");
  EXPECT_EQ(refills, 0);
}

TEST_F(BentsTest, AFailingColumnCancelsTheWholeCommit) {
  BentsEditor editor(model(), sink, 0);
  open(editor, 0);
  DlpColumn& page = editor.sheet().columnPage;
  editor.labelText = "Changed";
  // On the Columns page its own exchange refuses first.
  page.setCheck(Col::IDC_TOP_AT_BENT, 0);
  page.setText(Col::IDC_TOP_ELEVATION, "20 m");
  page.setText(Col::IDC_BOTTOM_ELEVATION, "20 m");
  EXPECT_FALSE(editor.commitBent());
  EXPECT_EQ(box.texts, std::vector<std::string>{"Top elevation must be greater than bottom"});
  // From another tab the dialog's own check of the column finds it.
  page.setCheck(Col::IDC_TOP_AT_BENT, 1);
  ASSERT_TRUE(editor.sheet().setActivePage(0));
  page.setCheck(Col::IDC_TOP_AT_BENT, 0);
  box.texts.clear();
  EXPECT_FALSE(editor.commitBent());
  EXPECT_EQ(box.texts, std::vector<std::string>{"Elevation top is less than elevation bottom"});
  EXPECT_TRUE(editor.queuedDescriptions().empty());
  EXPECT_TRUE(editor.waitingDescriptions().empty());
  // With the top at the bent equal elevations pass.
  page.setCheck(Col::IDC_TOP_AT_BENT, 1);
  EXPECT_TRUE(editor.commitBent());
}

TEST_F(BentsTest, NewWithoutColumnTypesIsRefused) {
  document = nullptr;
  ASSERT_TRUE(app->OnFileNew());
  document = app->getActiveDocument();
  DlgBent dialog(manager(), sink);
  dialog.OnInitDialog();
  ScriptedMenu menu(DlgBent::kFirstMenuCommand);
  dialog.clickButton(DlgBent::kNewBentId);
  EXPECT_TRUE(menu.texts.empty());
  EXPECT_EQ(box.texts, std::vector<std::string>{BentsEditor::kNoColumnTypeMessage});
  EXPECT_EQ(dialog.editor().bentCount(), 0);
}

// A new 3-column bent, a column edit, a detach and an attach of another bent, then OK.
TEST_F(BentsTest, TheScriptedSequenceReachesTheModelAndUndoesToTheStart) {
  freeFirstInteriorPlace();
  const std::string before = savedBytes();
  const std::string orderBefore = order();
  DlgBent dialog(manager(), sink);
  dialog.setInitialSelection(1, 0);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.sheetView().tabs()->currentIndex(), 1);
  EXPECT_EQ(dialog.getCurSel(DlgBent::kBentListId), 0);
  {
    ScriptedMenu menu(DlgBent::kFirstMenuCommand + 2);
    dialog.clickButton(DlgBent::kNewBentId);
    EXPECT_EQ(menu.texts, (std::vector<std::string>{"1 Column Bent", "2 Column Bent", "3 Column Bent",
                                                    "4 Column Bent", "More Columns..."}));
  }
  EXPECT_EQ(dialog.controlText(DlgBent::kNameId), "Bent 4");
  EXPECT_EQ(dialog.getCount(DlgBent::kColumnListId), 3);
  // The middle column's rotation.
  dialog.chooseEntry(DlgBent::kColumnListId, 1);
  PageView& columns = dialog.sheetView().pageView(1);
  columns.typeText(Col::IDC_ROTATION, "5 deg");
  // "Bent 3" leaves its place, and "Bent 2" takes it.
  dialog.chooseEntry(DlgBent::kBentListId, 1);
  ASSERT_EQ(dialog.controlText(DlgBent::kNameId), "Bent 3");
  dialog.clickButton(DlgBent::kAttachId);
  EXPECT_EQ(dialog.controlText(DlgBent::kAttachId), "Attach...");
  auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(DlgBent::kBentListId));
  EXPECT_EQ(list->item(2)->text().toStdString(), "Bent 3\tDetached");
  dialog.chooseEntry(DlgBent::kBentListId, 1);
  ASSERT_EQ(dialog.controlText(DlgBent::kNameId), "Bent 2");
  scriptModal(DlgConnectMember::kTemplateId, [](Dialog& picker) {
    picker.chooseEntry(DlgConnectMember::kListId, 2);
    picker.clickButton(IDOK);
  });
  dialog.clickButton(DlgBent::kAttachId);
  dialog.clickButton(IDOK);
  // The whole OK is one step, named by the new bent, its edits run in the order they were made.
  // The column's rotation is the column's own edit: no edit of its bent goes with it.
  EXPECT_EQ(sink.handed, std::vector<std::string>{
                             "New Bent 4 + Attach Bent + New Column 5 + New Column 6 + New Column 7 + "
                             "Column 6 + Detach Bent + Attach Bent (last)"});
  const std::list<Command*> step = manager().getCommandHistory()->undoList(1);
  ASSERT_EQ(step.size(), 1u);
  EXPECT_EQ(step.front()->getDescription(), "New Bent 4");
  const auto* group = dynamic_cast<const BridgeCmdGroup*>(step.front());
  ASSERT_NE(group, nullptr);
  std::vector<std::string> edits;
  for (const auto& command : group->commands()) edits.push_back(command->getDescription());
  // The new columns are numbered on from the bridge's last, so that no two columns share a name.
  EXPECT_EQ(edits, (std::vector<std::string>{"New Bent 4", "Attach Bent", "New Column 5", "New Column 6",
                                             "New Column 7", "Column 6", "Detach Bent", "Attach Bent"}));
  EXPECT_EQ(order(), "S Bent 4 Bent 2 S");
  EXPECT_EQ(bentsAndColumns(modelBents()), bentsAndColumns(editorBents(dialog.editor())));
  EXPECT_NEAR(unitConverter.fromInternalSymbol(input().getBent(3)->getColumns()[1]->getRotation(), "deg"),
              5.0, 1e-9);
  document->undoCommands(1);
  EXPECT_EQ(order(), orderBefore);
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(BentsTest, MoreColumnsAsksForTheCount) {
  DlgBent dialog(manager(), sink);
  dialog.OnInitDialog();
  scriptModal(DlgColumnsInBent::kTemplateId, [](Dialog& count) {
    count.typeText(DlgColumnsInBent::kCountId, "6");
    count.clickButton(IDOK);
  });
  ScriptedMenu menu(DlgBent::kMoreColumnsCommand);
  dialog.clickButton(DlgBent::kNewBentId);
  EXPECT_EQ(dialog.getCount(DlgBent::kColumnListId), 6);
}

TEST_F(BentsTest, TheMenuCommandOpensTheDialogOnTheBentAndColumn) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  std::string shown;
  scriptModal(DlgBent::kTemplateId, [&shown](Dialog& dialog) {
    shown =
        dialog.controlText(DlgBent::kNameId) + "/" + std::to_string(dialog.getCurSel(DlgBent::kColumnListId));
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_EQ(registry.open(DlgBent::kCommandId, 1, 1), DialogRegistry::kCancel);
  EXPECT_EQ(shown, "Bent 3/1");
}

TEST_F(BentsTest, Screenshot) {
  openExample();
  DlgBent dialog(manager(), sink);
  dialog.setInitialSelection(0, 0);
  dialog.OnInitDialog();
  saveScreenshot(dialog, "bents-dialog");
}

}  // namespace bents_test

namespace bents_test {

// A load on one column alone: its delete, and its bent's, are refused naming the load. A load on
// the column and a span: the column leaves the load's list with its delete, and the undo puts it
// back where it was.
TEST_F(BentsTest, AColumnCarryingALoadAloneStaysAndOneSharingItLeavesTheLoadsList) {
  Column* column = bridge.columns[0];
  ASSERT_EQ(column->getBent(), bridge.bents[0]);
  DeadLoadSet& dead = *loads().getDeadLoadSet();
  BasicLoad wind;
  wind.setName("Wind");
  dead.insertPlacedBasicLoad({column}, wind, -1);
  const std::string refusal =
      "This column is the only member of load 1 \"Wind\" of the load set \"Dead Load\".  Put that load on another "
      "span or column, or delete it, in its load dialog before deleting the column.";
  {
    BentsEditor editor(model(), sink, 0);
    open(editor, 0, 0);
    editor.deleteColumn();
    EXPECT_EQ(box.texts, std::vector<std::string>{refusal});
    EXPECT_TRUE(editor.waitingDescriptions().empty());
    EXPECT_EQ(editor.columnCount(), 5);
  }
  dead.replacePlacedBasicLoad({column, bridge.spans[0]}, wind, 0);
  BentsEditor editor(model(), sink, 0);
  open(editor, 0, 0);
  editor.deleteColumn();
  ASSERT_TRUE(editor.commitBent());
  editor.executeCommands();
  EXPECT_EQ(box.texts.size(), 1u);
  ASSERT_EQ(sink.handed.size(), 1u);
  EXPECT_EQ(dead.getBridgeObjects(0), std::vector<BridgeObject*>{bridge.spans[0]});
  document->undoCommands(1);
  EXPECT_EQ(dead.getBridgeObjects(0), (std::vector<BridgeObject*>{column, bridge.spans[0]}));

  // The bent's delete, detached first, is refused naming the bent the user deletes.
  dead.replacePlacedBasicLoad({column}, wind, 0);
  links().disconnectSubstructure(bridge.bents[0]);
  BentsEditor detached(model(), sink, 0);
  open(detached, 0, 0);
  ASSERT_EQ(detached.bent(detached.getBentOfRow(detached.currentBentRow)).getName(), "Bent 2");
  detached.deleteBent();
  ASSERT_EQ(box.texts.size(), 2u);
  EXPECT_EQ(
      box.texts.back(),
      "The columns of Bent 2 are the only members of load 1 \"Wind\" of the load set \"Dead Load\".  Put "
      "that load on another span or column, or delete it, in its load dialog before deleting Bent 2.");
  EXPECT_TRUE(detached.waitingDescriptions().empty());
}

}  // namespace bents_test
