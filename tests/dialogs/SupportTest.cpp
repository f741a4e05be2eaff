// The supports dialog: its editor's picture of the bridge's places, the names it refuses, New,
// Copy, Delete, Attach and Detach, and the queue of commands that Apply and OK hand the document.

#include <gtest/gtest.h>

#include <QListWidget>
#include <memory>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "dialogs/CommandSink.h"
#include "dialogs/DlgConnectMember.h"
#include "dialogs/DlgSupport.h"
#include "dialogs/RegisterDialogs.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/SpanGeometry.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace support_test {

using namespace dialogs_test;
using Page = BaseDlpConnection;

// The three-span bridge on two bents between "Abutment 1" and "Abutment 4", and a spare support
// that stands nowhere.
class SupportTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    bridge = bridge_test::buildThreeSpanBridge(model());
    // Supports are numbered in the order they are made, so the tests rely on Abutment 1 being
    // index 0, Abutment 4 index 1 and Spare index 2.
    bridge_test::addSupport(model(), "Spare");
    model().buildFrames();
  }
  // Looked up through the manager at each call rather than kept, because one test replaces the
  // document that SetUp filled.
  BridgeModel& model() { return *manager().getBridgeModel(); }
  BridgeModelInput& input() { return *model().getModelInput(); }
  BridgeConnectivity& links() { return *model().getConnectivity(); }

  // The qualified name is needed: inside the class this member hides the namespace function of the
  // same name, and an unqualified call would find only the member, which takes no argument.
  std::string savedBytes() { return dialogs_test::savedBytes(*document); }
  // The supports along the bridge, by name; a generated support is "*", a bent "B".
  std::string supportsInOrder() {
    return substructuresAlong(links(), [this](const Substructure& sub) {
      if (sub.getSubstructureType() == 1) return std::string("B");
      return input().isDefaultSupport(&sub) ? std::string("*") : sub.getName();
    });
  }
  // Shows a line as the list would, after the store that leaving the shown one runs.
  bool select(SupportEditor& editor, int line) {
    // A refused store returns before the selection changes, so the editor stays on the support
    // whose edit was refused. The store has to come first because it works on the support still
    // being shown.
    if (!editor.storeSupport()) return false;
    editor.selection = line;
    editor.showSupport();
    editor.showInControls();
    editor.updateControls();
    return true;
  }
  // Brings an editor up without a DlgSupport around it. The argument is a support index, not a
  // list line, and -1 stands for the default support.
  static void open(SupportEditor& editor, int supportIndex) {
    editor.sheet().embed();
    editor.fillList();
    editor.selection = editor.supportToLine(supportIndex);
    editor.fillList();
    editor.showSupport();
    editor.showInControls();
    editor.updateControls();
  }

  // Points into the model that SetUp built, so it says nothing about a document opened later in a
  // test.
  bridge_test::ThreeSpanBridge bridge{};
  // Keeps one string per batch in its handed list: the command descriptions joined by " + ", with
  // "(last)" at the end of a closing batch.
  CommandRecorder sink{document};
};

TEST_F(SupportTest, TheListShowsTheDefaultThenThePlacedSupportsInBridgeOrderThenTheDetached) {
  // The abutments were made in the other order: the list follows the bridge, not the index.
  links().disconnectSubstructure(bridge.abutments[0]);
  links().disconnectSubstructure(bridge.abutments[1]);
  // The two spans are the one behind and the one ahead. A null span behind puts Abutment 4 at the
  // start of the bridge, and a null span ahead puts Abutment 1 at its end.
  links().connectSubstructure(bridge.abutments[1], nullptr, bridge.spans[0]);
  links().connectSubstructure(bridge.abutments[0], bridge.spans[2], nullptr);
  SupportEditor editor(model(), sink);
  // One code per place along the bridge. Zero or more is the index of the support there, so the
  // swap gives 1 first and 0 last; -2 marks a bent, and -1 would mark a generated support.
  EXPECT_EQ(editor.placeCodes(), (std::vector<int>{1, -2, -2, 0}));
  // Place i lies between span i-1 and span i, with -1 where the bridge ends: place 0 has no span
  // behind it and place 3 none ahead.
  EXPECT_EQ(editor.placeSpansBack(), (std::vector<int>{-1, 0, 1, 2}));
  EXPECT_EQ(editor.placeSpansAhead(), (std::vector<int>{0, 1, 2, -1}));
  EXPECT_EQ(editor.fillList(),
            (std::vector<std::string>{"Default Support", "Abutment 4", "Abutment 1", "Spare\tDetached"}));
  EXPECT_EQ(editor.lineToSupport(1), 1);
  EXPECT_EQ(editor.lineToSupport(0), -1);
  EXPECT_EQ(editor.lineToSupport(4), -1);
  EXPECT_EQ(editor.supportToLine(-1), 0);
  EXPECT_EQ(editor.supportToLine(2), 3);
  EXPECT_EQ(editor.supportToLine(3), -2);
  EXPECT_EQ(editor.supportToLine(-5), -2);
  // A place is free only when a generated support holds it. Here abutments and bents fill all
  // four.
  EXPECT_EQ(editor.findFreePlace(), -1);
}

TEST_F(SupportTest, NamesOfTheDefaultAndOfOtherSupportsAreRefused) {
  SupportEditor editor(model(), sink);
  open(editor, 0);
  struct Case {
    int line;
    std::string name;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {1, "Default", "This name has already been used"},
      {1, "Default Support", "This name has already been used"},
      {1, "Abutment 4", "This name has already been used"},
      {1, "  Abutment 1 ", "OK"},
      {1, "abutment 4", "OK"},
      {1, "   ", "Please enter a name"},
      {0, "Abutment 1", "OK"},
      {0, "", "Please enter a name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.selection = c.line;
    // checkName trims its argument in place, so it gets a copy and the table entry stays as
    // written.
    std::string name = c.name;
    EXPECT_EQ(editor.checkName(name), c.answer);
  }
  std::string trimmed = "  Abutment 1 ";
  editor.selection = 1;
  editor.checkName(trimmed);
  EXPECT_EQ(trimmed, "Abutment 1");
}

TEST_F(SupportTest, NewAttachesAtTheFirstFreePlaceOrStandsDetached) {
  {
    SupportEditor editor(model(), sink);
    open(editor, 0);
    editor.addNew();
    // The new support follows the three existing ones, hence index 3. With no free place it stays
    // detached and goes to the end of the list.
    EXPECT_EQ(editor.support(3).getName(), "Support 1");
    EXPECT_FALSE(editor.isAttached(3));
    EXPECT_EQ(editor.fillList().back(), "Support 1\tDetached");
    EXPECT_TRUE(editor.newSupport);
  }
  // The far abutment leaves: its place falls to a generated support, which New takes.
  links().disconnectSubstructure(bridge.abutments[1]);
  // A second editor is needed to see the changed bridge. The first one's support was never stored,
  // so the name "Support 1" and index 3 are free again.
  SupportEditor editor(model(), sink);
  EXPECT_EQ(editor.placeCodes(), (std::vector<int>{0, -2, -2, -1}));
  EXPECT_EQ(editor.findFreePlace(), 3);
  open(editor, 0);
  editor.addNew();
  // The last code is the new support's index, which only by chance equals the place number 3 found
  // above.
  EXPECT_EQ(editor.placeCodes(), (std::vector<int>{0, -2, -2, 3}));
  // The detached supports come after the placed ones, in index order: Abutment 4 (1), then Spare
  // (2).
  EXPECT_EQ(editor.fillList(), (std::vector<std::string>{"Default Support", "Abutment 1", "Support 1",
                                                         "Abutment 4\tDetached", "Spare\tDetached"}));
  EXPECT_EQ(editor.selection, 2);
  // Storing it records the new support, then its attach.
  editor.showSupport();
  ASSERT_TRUE(editor.storeSupport());
  EXPECT_EQ(editor.pendingDescriptions(), (std::vector<std::string>{"New Support 1", "Attach Support"}));
}

TEST_F(SupportTest, FewerThanTwoPlacesLeaveANewSupportDetached) {
  // A bridge of no spans has no places at all.
  document = nullptr;
  ASSERT_TRUE(app->OnFileNew());
  document = app->getActiveDocument();
  SupportEditor editor(model(), sink);
  EXPECT_TRUE(editor.placeCodes().empty());
  // The empty model has no support to open, so the editor starts on the default.
  open(editor, -1);
  editor.addNew();
  EXPECT_EQ(editor.fillList(), (std::vector<std::string>{"Default Support", "Support 1\tDetached"}));
}

TEST_F(SupportTest, ACopyTakesTheFirstFreeNumberOfItsBaseName) {
  SupportEditor editor(model(), sink);
  open(editor, 2);
  editor.boundName = "Support 3";
  // Selecting the line already shown still runs the store, which gives Spare the name "Support 3"
  // set just above.
  ASSERT_TRUE(select(editor, editor.supportToLine(2)));
  editor.copySelected();
  // The copy drops the number from "Support 3" and tries the base "Support" from 1 upwards, rather
  // than counting on from 3.
  EXPECT_EQ(editor.support(3).getName(), "Support 1");
  editor.selection = editor.supportToLine(2);
  editor.copySelected();
  EXPECT_EQ(editor.support(4).getName(), "Support 2");
  // From the default support the base is "Support".
  editor.selection = 0;
  editor.copySelected();
  // Numbers 1 and 2 went to the copies and 3 to the renamed Spare, so 4 is the first one free.
  EXPECT_EQ(editor.support(5).getName(), "Support 4");
}

TEST_F(SupportTest, OnlyADetachedSupportIsDeletedAndTheLastLineMovesTheSelectionUp) {
  SupportEditor editor(model(), sink);
  open(editor, 0);
  EXPECT_FALSE(editor.updateControls().remove);
  // Called although the button is off: deleteSelected itself must leave an attached support alone
  // and queue nothing.
  editor.deleteSelected();
  EXPECT_EQ(editor.supportCount(), 3);
  EXPECT_TRUE(editor.pendingDescriptions().empty());

  ASSERT_TRUE(select(editor, editor.supportToLine(2)));
  ASSERT_EQ(editor.selection, 3);
  EXPECT_TRUE(editor.updateControls().remove);
  editor.deleteSelected();
  EXPECT_EQ(editor.supportCount(), 2);
  EXPECT_EQ(editor.selection, 2);
  EXPECT_EQ(editor.pendingDescriptions(), std::vector<std::string>{"Delete Spare"});
}

TEST_F(SupportTest, TheNoteGivesTheProfileGradeAtTheSupportsPlace) {
  SupportEditor editor(model(), sink);
  open(editor, 1);
  const SupportEditor::Buttons buttons = editor.updateControls();
  EXPECT_EQ(buttons.attachText, "Detach");
  EXPECT_TRUE(buttons.attach);
  EXPECT_FALSE(buttons.remove);
  // Abutment 4 stands beyond the last span, so the expected grade is taken at end 1 of that span.
  const double elevation = spanElevationAtEnd(*bridge.spans[2], 1, "top");
  EXPECT_EQ(buttons.note, "Profile grade elevation at this support is " +
                              unitConverter.formatValue(elevation, unit_key::kMajorLength, true));
  // The default support stands at no place, so it has no elevation to show, and it can be neither
  // attached nor renamed.
  ASSERT_TRUE(select(editor, 0));
  const SupportEditor::Buttons defaults = editor.updateControls();
  EXPECT_EQ(defaults.note, "");
  EXPECT_EQ(defaults.attachText, "Attach...");
  EXPECT_FALSE(defaults.attach);
  EXPECT_FALSE(defaults.name);
}

TEST_F(SupportTest, TheDefaultSupportsEditReachesEveryGeneratedSupport) {
  // Taking the far abutment away leaves its place to a generated support, which gives the
  // default's edit something to reach.
  links().disconnectSubstructure(bridge.abutments[1]);
  SupportEditor editor(model(), sink);
  open(editor, -1);
  // The option buttons have consecutive ids in the order of the ConnectionHorz values, so adding a
  // value to the first id picks its button.
  editor.page().click(Page::IDC_BACK_FIRST + ConnectionHorz::PIN);
  editor.page().setText(SkewEntry::IDC_SKEW_ANGLE, "15 deg");
  ASSERT_TRUE(editor.storeSupport());
  editor.commitCommands();
  EXPECT_EQ(sink.handed, std::vector<std::string>{"Default (last)"});
  ASSERT_EQ(input().getNumDefaultSupports(), 1);
  const BridgeSupport& generated = *input().getDefaultSupport(0);
  EXPECT_EQ(generated.getConnectionBack().getConnectionType(), ConnectionHorz::PIN);
  // The skew is kept in internal units. Converting it back to degrees may round, hence the
  // tolerance.
  EXPECT_NEAR(unitConverter.fromInternalSymbol(generated.getSkewAngle(), "deg"), 15.0, 1e-9);
  EXPECT_EQ(input().getTheDefaultSupport()->getConnectionBack().getConnectionType(), ConnectionHorz::PIN);
}

TEST_F(SupportTest, APageProblemStopsTheStoreWithItsMessage) {
  SupportEditor editor(model(), sink);
  open(editor, 0);
  // 95 lies outside the range of -90 to 90, so the store returns false, shows the page's message
  // and queues no command.
  editor.page().setText(SkewEntry::IDC_SKEW_ANGLE, "95 deg");
  EXPECT_FALSE(editor.storeSupport());
  EXPECT_EQ(box.texts, std::vector<std::string>{"Skew angle must be between -90 and 90 degrees"});
  EXPECT_TRUE(editor.pendingDescriptions().empty());
}

TEST_F(SupportTest, EditsAndAnAttachQueueInOrderAndOkHandsThemOverAsOneBatch) {
  // Taken before any edit, to compare with the document once the whole batch has been undone.
  const std::string before = savedBytes();
  DlgSupport dialog(manager(), sink);
  dialog.selectSupport(0);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Supports");
  EXPECT_EQ(dialog.controlText(DlgSupport::kNewId), "New");
  EXPECT_EQ(dialog.getCount(DlgSupport::kListId), 4);
  EXPECT_EQ(dialog.getCurSel(DlgSupport::kListId), 1);
  // First edit: the name, on the list too while it is typed.
  dialog.typeText(DlgSupport::kNameId, "West Abutment");
  auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(DlgSupport::kListId));
  EXPECT_EQ(list->item(1)->text().toStdString(), "West Abutment");
  // Second edit: the spare's connections, after leaving the first.
  dialog.chooseEntry(DlgSupport::kListId, 3);
  EXPECT_EQ(dialog.controlText(DlgSupport::kAttachId), "Attach...");
  PageView& page = dialog.sheetView().pageView(0);
  page.clickButton(Page::IDC_JOINTED);
  // The spare replaces the far abutment: the picker's last line is after span 3.
  scriptModal(DlgConnectMember::kTemplateId, [](Dialog& picker) {
    picker.chooseEntry(DlgConnectMember::kListId, 3);
    picker.clickButton(IDOK);
  });
  dialog.clickButton(DlgSupport::kAttachId);
  EXPECT_EQ(dialog.controlText(DlgSupport::kAttachId), "Detach");
  // Attaching first stores the pending edit of the shown support, so Spare's connections are
  // queued ahead of its attach. An edit is described by the support's name.
  EXPECT_EQ(dialog.editor().pendingDescriptions(),
            (std::vector<std::string>{"West Abutment", "Spare", "Attach Support"}));
  EXPECT_TRUE(sink.handed.empty());
  dialog.clickButton(IDOK);
  EXPECT_EQ(sink.handed, (std::vector<std::string>{"West Abutment + Spare + Attach Support (last)"}));
  // Spare has taken the last place, and Abutment 4 no longer stands on the bridge.
  EXPECT_EQ(supportsInOrder(), "West Abutment B B Spare");
  EXPECT_TRUE(bridge.abutments[0]->getName() == "West Abutment");
  EXPECT_TRUE(input().getBridgeSupport(2)->isJointed());
  // The batch is handed over at once but undone command by command, so its three commands take
  // three steps.
  document->undoCommands(3);
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(SupportTest, CancelAfterApplyKeepsWhatWasApplied) {
  DlgSupport dialog(manager(), sink);
  dialog.selectSupport(2);
  dialog.OnInitDialog();
  dialog.typeText(DlgSupport::kNameId, "Spare A");
  dialog.clickButton(DlgSupport::kApplyId);
  EXPECT_EQ(sink.handed, std::vector<std::string>{"Spare A (last)"});
  dialog.typeText(DlgSupport::kNameId, "Spare B");
  // Moving to another line queues the second rename without handing it over, so Cancel has
  // something to drop.
  dialog.chooseEntry(DlgSupport::kListId, 1);
  EXPECT_EQ(dialog.editor().pendingDescriptions(), std::vector<std::string>{"Spare B"});
  dialog.clickButton(IDCANCEL);
  // Still only the batch from Apply: Cancel discards the queued "Spare B", and the model keeps
  // "Spare A".
  EXPECT_EQ(sink.handed.size(), 1u);
  EXPECT_EQ(input().getBridgeSupport(2)->getName(), "Spare A");
}

TEST_F(SupportTest, ANameAlreadyUsedKeepsTheSelectionOnTheShownSupport) {
  DlgSupport dialog(manager(), sink);
  dialog.selectSupport(0);
  dialog.OnInitDialog();
  dialog.typeText(DlgSupport::kNameId, "Default");
  dialog.chooseEntry(DlgSupport::kListId, 2);
  EXPECT_EQ(box.texts, std::vector<std::string>{"This name has already been used"});
  EXPECT_EQ(dialog.getCurSel(DlgSupport::kListId), 1);
  EXPECT_EQ(dialog.editor().selection, 1);
  EXPECT_TRUE(dialog.editor().pendingDescriptions().empty());
}

TEST_F(SupportTest, WithAStandAloneSupportTheAttachTakesThePickersSpansAndFreesIt) {
  // The spare stands alone: the dialog then keeps no places.
  links().connectSubstructure(input().getBridgeSupport(2), nullptr, nullptr);
  ASSERT_TRUE(links().hasStandAloneSub());
  bridge_test::addSupport(model(), "Pier cap");
  DlgSupport dialog(manager(), sink);
  dialog.selectSupport(3);
  dialog.OnInitDialog();
  EXPECT_TRUE(dialog.editor().placeCodes().empty());
  scriptModal(DlgConnectMember::kTemplateId, [](Dialog& picker) {
    picker.chooseEntry(DlgConnectMember::kListId, 0);
    picker.clickButton(IDOK);
  });
  dialog.clickButton(DlgSupport::kAttachId);
  dialog.clickButton(IDOK);
  // Pier cap's own data was not edited, so the attach is the only command in the batch.
  EXPECT_EQ(sink.handed, (std::vector<std::string>{"Attach Support (last)"}));
  EXPECT_FALSE(links().hasStandAloneSub());
  EXPECT_EQ(links().getFirstSubstructure(), input().getBridgeSupport(3));
}

TEST_F(SupportTest, TheMenuCommandOpensTheDialog) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  std::string shownName;
  // The name is read while the dialog is open, since open returns only after the script has
  // cancelled it.
  scriptModal(DlgSupport::kTemplateId, [&shownName](Dialog& dialog) {
    shownName = dialog.controlText(DlgSupport::kNameId);
    dialog.clickButton(IDCANCEL);
  });
  // The second argument is the index of the support to show: 1 is Abutment 4.
  EXPECT_EQ(registry.open(DlgSupport::kCommandId, 1), DialogRegistry::kCancel);
  EXPECT_EQ(shownName, "Abutment 4");
}

// Has no expectation of its own; it shows the dialog on the example document instead of the
// three-span bridge and saves the picture.
TEST_F(SupportTest, Screenshot) {
  openExample();
  DlgSupport dialog(manager(), sink);
  dialog.selectSupport(0);
  dialog.OnInitDialog();
  saveScreenshot(dialog, "supports-dialog");
}

}  // namespace support_test
