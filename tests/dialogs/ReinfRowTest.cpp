// The flexural reinforcement dialog: its editor's lists, placeholder and group and segment
// handlers, the values the layouts derive while typing, the collection's messages, the commands
// it queues and what an undo of them restores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReinfFixture.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgReinfRow.h"
#include "dialogs/RegisterDialogs.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using namespace dialogs_test;
using Start = DlpReinfRowStart;
using Segment = DlpReinfRowSegment;

// Expected list lines are built with the converter and the major-length key instead of being
// spelled out, so the comparisons do not depend on the unit or rounding in force.
std::string length(double feet) {
  return unitConverter.formatValue(feet, unit_key::kMajorLength);
}

using ReinfRowTest = ReinfBridgeTest;

// With no groups, index 0 stands for the placeholder line and not for a group. That is why
// currentGroup is 0 while isValidGroup rejects it: an index has to pass that check before it is
// used to reach a group.
TEST_F(ReinfRowTest, WithoutGroupsThePlaceholderShowsAndOnlyNewIsOffered) {
  ReinfRowEditor editor(model(), sink);
  openEditor(editor, 0);
  EXPECT_EQ(editor.fillGroupList(), (std::vector<std::string>{"No reinforcement yet"}));
  EXPECT_EQ(editor.currentGroup, 0);
  EXPECT_FALSE(editor.isValidGroup(editor.currentGroup));
  EXPECT_EQ(editor.nameText, "Unknown");
  const ReinfFlexRow defaults;
  // The placeholder's numbers are those of a default-constructed row. Entry 0 is the start line,
  // whose length is read as the distance from the span, and entry 1 is the first real segment.
  EXPECT_EQ(editor.fillSegmentList(),
            (std::vector<std::string>{"Start:  Span 1, Distance:  " + length(defaults.getLength(0)),
                                      "Segment 1 Length:  " + length(defaults.getLength(1))}));
  const auto controls = editor.controlStates();
  EXPECT_FALSE(controls.name || controls.copyGroup || controls.deleteGroup || controls.segmentList ||
               controls.preview);
  EXPECT_FALSE(editor.startPage().isEnabled(Start::IDC_COVER));
  EXPECT_FALSE(editor.barPage().isEnabled(DlpReinfFlexBar::IDC_MATERIAL));
  // The placeholder is drawn: it collects.
  EXPECT_EQ(collected(editor), "OK");
}

// Built on the plain dialogs fixture, because ReinfBridgeTest brings spans with it and these cases
// need a model that has none.
class ReinfRowWithoutSpansTest : public ReinfDialogsTest {};

TEST_F(ReinfRowWithoutSpansTest, TheStartLineSaysSoAndOkAndApplyDoNothing) {
  // With a steel in place, the missing span is the one reason left for New to refuse.
  addSteel();
  DlgReinfRow dialog(manager(), sink);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.editor().fillSegmentList().front(), "No Spans Yet");
  EXPECT_EQ(dialog.preview().message(), "No spans have been defined yet");
  dialog.clickButton(DlgReinfRow::kNewGroupId);
  EXPECT_EQ(box.texts,
            (std::vector<std::string>{"At least one span must exist before\r\nflexural reinforcement can be "
                                      "defined.\r\n\r\n"}));
  // Nothing was queued, so both buttons must leave the sink untouched; an empty batch handed over
  // would show up in sink.handed.
  dialog.clickButton(DlgReinfRow::kApplyId);
  dialog.clickButton(IDOK);
  EXPECT_TRUE(sink.handed.empty());
  EXPECT_EQ(input().getNumReinforcementFlexure(), 0);
}

TEST_F(ReinfRowTest, NewNeedsASpanAndASteelAndNamesTheFirstFreeNumber) {
  // The fixture's steel goes while its spans stay, so the refusal that follows must be the one
  // about materials. The steel pointer is stale from here until it is assigned again below.
  input().removeMaterial(input().getMaterialIndex(steel));
  {
    ReinfRowEditor editor(model(), sink);
    openEditor(editor, 0);
    EXPECT_FALSE(editor.addGroup());
    EXPECT_EQ(
        box.texts.back(),
        "At least one steel material must exist before\r\nflexural reinforcement can be defined.\r\n\r\n");
  }
  steel = addSteel("Grade 75");
  // Occupying number 2 shows that New looks for the lowest free number: it takes 1, and does not
  // count on from the highest. The new group is still appended, so the list reads Group 2, Group
  // 1.
  addRow("Group 2", spans[1], steel);
  ReinfRowEditor editor(model(), sink);
  openEditor(editor, 0);
  ASSERT_TRUE(editor.addGroup());
  refreshEditor(editor);
  EXPECT_EQ(editor.fillGroupList(), (std::vector<std::string>{"Group 2", "Group 1"}));
  EXPECT_EQ(editor.currentGroup, 1);
  EXPECT_EQ(editor.group(1).getSpan(), spans[0]);
  EXPECT_EQ(editor.group(1).getMaterial(), steel);
  // Untouched, it is still a creation.
  ASSERT_TRUE(editor.commitGroup());
  EXPECT_EQ(editor.pendingDescriptions(), (std::vector<std::string>{"New Group 1"}));
  // A copy of "Group 2" takes the first free number of its base name.
  ASSERT_TRUE(editor.selectGroup(0));
  ASSERT_TRUE(editor.copyGroup());
  // Numbers 2 and 1 are both taken by now, so the search reaches 3.
  EXPECT_EQ(editor.group(2).getName(), "Group 3");
}

TEST_F(ReinfRowTest, ACopyOfGroup3WhileGroup1IsFreeIsGroup1) {
  addRow("Group 3", spans[0], steel);
  ReinfRowEditor editor(model(), sink);
  openEditor(editor, 0);
  // The search for a free number starts at 1 and not after the number of the source, so copying
  // Group 3 gives Group 1 and not Group 4. The copy counts as a new group, which makes its commit
  // a creation.
  ASSERT_TRUE(editor.copyGroup());
  EXPECT_EQ(editor.group(1).getName(), "Group 1");
  EXPECT_TRUE(editor.newGroup);
}

TEST_F(ReinfRowTest, CreatingThenDeletingQueuesTwoCommandsThatCancelOut) {
  addRow("Bottom", spans[0], steel);
  const std::string before = savedBytes();
  ReinfRowEditor editor(model(), sink);
  openEditor(editor, 0);
  ASSERT_TRUE(editor.addGroup());
  refreshEditor(editor);
  // Deleting a group that was just created does not drop its creation: both commands end up in the
  // queue, creation first, so that the deletion finds its group when the queue runs. The current
  // index then falls back to the group that is left.
  ASSERT_TRUE(editor.deleteGroup());
  refreshEditor(editor);
  EXPECT_EQ(editor.currentGroup, 0);
  EXPECT_EQ(editor.pendingDescriptions(), (std::vector<std::string>{"New Group 1", "Delete Group 1"}));
  // Deleting the last group leaves nothing current.
  ASSERT_TRUE(editor.deleteGroup());
  refreshEditor(editor);
  EXPECT_EQ(editor.fillGroupList(), (std::vector<std::string>{"No reinforcement yet"}));
  EXPECT_FALSE(editor.controlStates().copyGroup);
  editor.runPendingCommands();
  // The sink records the three commands as one batch in the order they were queued. Undo still
  // counts them one by one, hence the three steps taken back below before the saved bytes are
  // compared.
  EXPECT_EQ(sink.handed, (std::vector<std::string>{"New Group 1 + Delete Group 1 + Delete Bottom (last)"}));
  EXPECT_EQ(input().getNumReinforcementFlexure(), 0);
  document->undoCommands(3);
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(ReinfRowTest, SegmentsAreAddedCopiedToTheEndAndDeletedDownToOne) {
  addRow("Bottom", spans[0], steel);
  ReinfRowEditor editor(model(), sink);
  openEditor(editor, 0);
  // The start line: the segment page shows segment 1, disabled; no segment Copy or Delete.
  EXPECT_EQ(editor.currentSegment, 0);
  // Two indexes are in play: currentSegment is the chosen list line, 0 for the start, while
  // shownEntry is the entry whose values fill the segment page. On the start line they differ,
  // because entry 0 is not a segment.
  EXPECT_EQ(editor.shownEntry(), 1);
  EXPECT_FALSE(editor.segmentPage().isEnabled(Segment::IDC_LENGTH));
  EXPECT_FALSE(editor.controlStates().copySegment);
  EXPECT_FALSE(editor.controlStates().deleteSegment);
  // One segment cannot go.
  ASSERT_TRUE(chooseSegment(editor, 1));
  EXPECT_TRUE(editor.segmentPage().isEnabled(Segment::IDC_LENGTH));
  EXPECT_TRUE(editor.controlStates().copySegment);
  EXPECT_FALSE(editor.controlStates().deleteSegment);
  EXPECT_FALSE(editor.deleteSegment());

  // The 12 ft mark segment 1 as the source. Two additions make three segments, and the copy of
  // segment 1 then lands behind them as segment 4 instead of next to its source. getNumSegments
  // counts the start entry too, so four segments give 5.
  editor.segmentPage().typeText(Segment::IDC_LENGTH, "12 ft");
  ASSERT_TRUE(editor.addSegment());
  ASSERT_TRUE(editor.addSegment());
  ASSERT_TRUE(chooseSegment(editor, 1));
  ASSERT_TRUE(editor.copySegment());
  EXPECT_EQ(editor.currentSegment, 4);
  EXPECT_EQ(editor.fillSegmentList().back(), "Segment 4 Length:  " + length(12.0));
  EXPECT_EQ(editor.group(0).getNumSegments(), 5);

  // Segment 4 gets a length of its own, and leaving it and coming back makes the editor take the
  // typed text over. After the deletion the page has to be refilled from segment 3; a leftover 7
  // ft would show that it was not.
  ASSERT_TRUE(chooseSegment(editor, 4));
  editor.segmentPage().typeText(Segment::IDC_LENGTH, "7 ft");
  ASSERT_TRUE(chooseSegment(editor, 3));
  ASSERT_TRUE(chooseSegment(editor, 4));
  ASSERT_TRUE(editor.deleteSegment());
  EXPECT_EQ(editor.currentSegment, 3);
  // Four lines are the start line and the three segments left.
  EXPECT_EQ(editor.fillSegmentList().size(), 4U);
  EXPECT_EQ(editor.segmentPage().lengthText, editor.working().lengths[3]);
}

TEST_F(ReinfRowTest, TheCountThatTheStartSpacingDerivesShowsWhileTyping) {
  addRow("Bottom", spans[0], steel);
  ReinfRowEditor editor(model(), sink);
  openEditor(editor, 0);
  struct Case {
    std::string width;
    std::string spacing;
    std::string count;
  };
  // 2.5 m at 250 mm is 10 spacings however the metres turn into feet.
  const std::vector<Case> cases = {
      {"1.0 m", "0.3 m", "4"}, {"0 m", "0.3 m", "1"}, {"2.5 m", "250 mm", "11"}, {"10 ft", "0 in", "1"}};
  // The spacing has to be an input in the default layout; otherwise the count would not be derived
  // from it and the cases below would prove nothing.
  ASSERT_TRUE(editor.startPage().isEnabled(Start::IDC_SPACING));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width + " at " + c.spacing);
    editor.startPage().typeText(Start::IDC_WIDTH, c.width);
    editor.startPage().typeText(Start::IDC_SPACING, c.spacing);
    // The count is read once both fields are typed, since in between the new width still stands
    // beside the spacing of the case before. No commit takes place: the start page, the label on
    // the segment page and the group itself must agree after typing alone.
    EXPECT_EQ(editor.startPage().getText(Start::IDC_NUMBER), c.count);
    EXPECT_EQ(editor.segmentPage().getText(Segment::IDC_NUMBER_LABEL), "Number of Bars:  " + c.count);
    EXPECT_EQ(editor.group(0).getNumBundles(), std::stoi(c.count));
  }
}

TEST_F(ReinfRowTest, TheCollectionAnswersTheFirstProblemWithItsEntry) {
  addRow("Bottom", spans[0], steel);
  ReinfRowEditor editor(model(), sink);
  openEditor(editor, 0);
  ASSERT_TRUE(editor.addSegment());
  refreshEditor(editor);
  ASSERT_TRUE(chooseSegment(editor, 2));
  // A zero width is refused just for more than one bundle, so the default count has to exceed 1
  // for the message below to appear.
  ASSERT_GT(editor.working().numBundles, 1);
  editor.segmentPage().click(Segment::IDC_BY_WIDTH);
  editor.segmentPage().typeText(Segment::IDC_WIDTH, "0 ft");
  EXPECT_EQ(collected(editor), "Patter width must be positive when there is more than 1 bundle - Segment 2");
  // A segment change is refused without a word; a commit says why.
  EXPECT_FALSE(chooseSegment(editor, 1));
  EXPECT_EQ(editor.currentSegment, 2);
  // The refused text stays in the field, so the user can correct it where it was typed.
  EXPECT_EQ(editor.segmentPage().getText(Segment::IDC_WIDTH), "0 ft");
  EXPECT_TRUE(box.texts.empty());
  EXPECT_FALSE(editor.commitGroup());
  EXPECT_EQ(box.texts, (std::vector<std::string>{collected(editor)}));
  editor.segmentPage().typeText(Segment::IDC_WIDTH, "4 ft");
  EXPECT_EQ(collected(editor), "OK");

  // A negative start distance is accepted, unlike a negative cover: a group may begin before its
  // span does.
  editor.startPage().typeText(Start::IDC_LENGTH, "-20 ft");
  EXPECT_EQ(collected(editor), "OK");
  editor.startPage().typeText(Start::IDC_COVER, "-1 in");
  EXPECT_EQ(collected(editor), "Cover is negative - Start of Rebar Group");
  editor.startPage().typeText(Start::IDC_COVER, "two in");
  // For text that is not a number the wording comes from elsewhere, so just the ending that names
  // the entry is checked.
  EXPECT_NE(collected(editor).find(" - Start of Rebar Group"), std::string::npos);
  editor.startPage().typeText(Start::IDC_COVER, "2 in");
  // A name made of blanks counts as empty.
  editor.nameText = "  ";
  EXPECT_EQ(collected(editor), "Reinforcement layout name is empty");
}

TEST_F(ReinfRowTest, ARetypedValueIsAChangeAndAnUntouchedGroupIsNot) {
  ReinfFlexRow* row = addRow("Bottom", spans[0], steel);
  row->setStartDistance(10.0);
  ReinfRowEditor editor(model(), sink);
  openEditor(editor, 0);
  ASSERT_TRUE(editor.commitGroup());
  EXPECT_EQ(editor.pendingCount(), 0);
  const std::string shown = editor.startPage().getText(Start::IDC_LENGTH);
  // The stored value is already 10 ft, so retyping it changes no number. What makes it a change is
  // text that differs from the text shown, and this assertion makes sure that the two do differ.
  ASSERT_NE(shown, "10 ft");
  editor.startPage().typeText(Start::IDC_LENGTH, "10 ft");
  ASSERT_TRUE(editor.commitGroup());
  EXPECT_EQ(editor.pendingDescriptions(), (std::vector<std::string>{"Bottom"}));
  // What was queued is where the next commit starts from.
  ASSERT_TRUE(editor.commitGroup());
  EXPECT_EQ(editor.pendingCount(), 1);
}

TEST_F(ReinfRowTest, TheNameIsCheckedAgainstTheOtherGroups) {
  addRow("Bottom", spans[0], steel);
  addRow("Top", spans[1], steel);
  ReinfRowEditor editor(model(), sink);
  openEditor(editor, 1);
  struct Case {
    std::string name;
    std::string answer;
  };
  // The editor stands on Top, so Bottom is the one name that can clash and the group's own name is
  // no duplicate. The comparison minds case, which lets bottom pass.
  for (const Case& c : std::vector<Case>{{"Bottom", "This name has already been used"},
                                         {" Top ", "OK"},
                                         {"bottom", "OK"},
                                         {"", "Please enter a name"}}) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    EXPECT_EQ(editor.checkName(name), c.answer);
  }
  editor.nameText = "Bottom";
  // Leaving a group commits it first, so a name that clashes keeps the user on the group and shows
  // the reason.
  EXPECT_FALSE(editor.selectGroup(0));
  EXPECT_EQ(box.texts, (std::vector<std::string>{"This name has already been used"}));
  EXPECT_EQ(editor.currentGroup, 1);
}

TEST_F(ReinfRowTest, UndoAfterOkRestoresTheGroupAsLoaded) {
  addRow("Bottom", spans[0], steel);
  const std::string before = savedBytes();
  DlgReinfRow dialog(manager(), sink);
  dialog.setCurrentGroup(0);
  dialog.OnInitDialog();
  PageView& start = dialog.sheetView().pageView(1);
  // Twenty edits must end as one command. They reach the editor's group while typing, so the
  // command has to keep the state from loading: undoing to the value before the last keystroke
  // would leave 19 in. Offsets are held in feet, hence 20.0 / 12.0.
  for (int i = 1; i <= 20; ++i) start.typeText(Start::IDC_OFFSET, std::to_string(i) + " in");
  EXPECT_DOUBLE_EQ(dialog.editor().group(0).getOffset(0), 20.0 / 12.0);
  dialog.clickButton(IDOK);
  EXPECT_EQ(sink.handed, (std::vector<std::string>{"Bottom (last)"}));
  EXPECT_DOUBLE_EQ(static_cast<ReinfFlexRow*>(input().getReinforcementFlexure(0))->getOffset(0), 20.0 / 12.0);
  document->undoCommands(1);
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(ReinfRowTest, TheDialogFollowsItsListsAndTheMenuOpensIt) {
  addRow("Bottom", spans[0], steel);
  addRow("Top", spans[1], steel);
  DialogRegistry registry;
  registerDialogs(registry, *app);
  std::string shownName;
  // The script has to be in place before the dialog is opened, because open does not return until
  // the modal dialog is closed, and the script is what closes it.
  scriptModal(DlgReinfRow::kTemplateId, [&shownName](Dialog& dialog) {
    shownName = dialog.controlText(DlgReinfRow::kNameId);
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_EQ(registry.open(DlgReinfRow::kCommandId, 1), DialogRegistry::kCancel);
  EXPECT_EQ(shownName, "Top");

  DlgReinfRow dialog(manager(), sink);
  dialog.OnInitDialog();
  dialog.typeText(DlgReinfRow::kNameId, "Lower");
  auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(DlgReinfRow::kGroupListId));
  // The list line follows the name field while typing, before any commit.
  EXPECT_EQ(list->item(0)->text().toStdString(), "Lower");
  // Choosing another group commits the one being left, which is how the rename gets into the queue
  // without a button.
  dialog.chooseEntry(DlgReinfRow::kGroupListId, 1);
  EXPECT_EQ(dialog.controlText(DlgReinfRow::kNameId), "Top");
  EXPECT_EQ(dialog.editor().pendingDescriptions(), (std::vector<std::string>{"Lower"}));
  dialog.chooseEntry(DlgReinfRow::kSegmentListId, 1);
  EXPECT_TRUE(dialog.GetDlgItem(DlgReinfRow::kDeleteSegmentId)->isEnabled() == false);
  EXPECT_TRUE(dialog.GetDlgItem(DlgReinfRow::kCopySegmentId)->isEnabled());
  dialog.clickButton(DlgReinfRow::kApplyId);
  EXPECT_EQ(sink.handed, (std::vector<std::string>{"Lower (last)"}));
  // Apply empties the queue, so a later OK does not hand the same rename over again.
  EXPECT_EQ(dialog.editor().pendingCount(), 0);
}

TEST_F(ReinfRowTest, Screenshot) {
  openExample();
  document->ensureDefaultMaterial("Steel");
  SteelMaterial* exampleSteel = nullptr;
  // The loop stops at the first material whose class is Steel, and the class name is tested before
  // the cast because other kinds of material share the list.
  for (int i = 0; i < input().getNumMaterials() && exampleSteel == nullptr; ++i)
    if (input().getMaterial(i)->getClassName() == "Steel")
      exampleSteel = static_cast<SteelMaterial*>(input().getMaterial(i));
  ASSERT_NE(exampleSteel, nullptr);
  ReinfFlexRow* row = addRow("Bottom", input().getSpan(0), exampleSteel);
  row->setLength(1, input().getSpan(0)->getLength() + 20.0);
  row->setLayoutType(0, "N");
  row->setNumBundles(6);
  // The derived values are brought up to date before the dialog loads the row, so the picture
  // shows a consistent layout.
  row->compute();
  DlgReinfRow dialog(manager(), sink);
  dialog.setCurrentGroup(0);
  dialog.OnInitDialog();
  saveScreenshot(dialog, "reinf-row-dialog");
}

}  // namespace
