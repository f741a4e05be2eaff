// The shear reinforcement dialog: New, the start line, the segment messages, what a stirrup group
// reads from its page, and what an undo of its commands restores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReinfFixture.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgReinfStirrup.h"
#include "dialogs/RegisterDialogs.h"
#include "sections/ReinfBundle.h"

namespace reinf_stirrup_test {

using namespace dialogs_test;
using Page = DlpReinfStirrup;

using ReinfStirrupTest = ReinfBridgeTest;

TEST_F(ReinfStirrupTest, NewMakesAStirrupGroupOfSingleBarsInTheFirstSpan) {
  ReinfStirrupEditor editor(model(), sink);
  openEditor(editor, 0);
  EXPECT_EQ(editor.nameText, "Unknown");
  // Without a group the page has nothing to edit, so even the start fields, which the start line
  // of a real group leaves enabled, are off.
  EXPECT_FALSE(editor.page().isEnabled(Page::IDC_START_SPAN));
  ASSERT_TRUE(editor.addGroup());
  refreshEditor(editor);
  const ReinfShearStirrup& group = editor.group(0);
  EXPECT_EQ(group.getName(), "Stirrup Group 1");
  EXPECT_EQ(group.getSpan(), spans[0]);
  // Material and bundle are kept per entry, and index 1 is the first segment, as entry 0 is the
  // start.
  EXPECT_EQ(group.getMaterial(1), steel);
  ASSERT_TRUE(editor.commitGroup());
  EXPECT_EQ(editor.pendingDescriptions(), (std::vector<std::string>{"New Stirrup Group 1"}));
  EXPECT_EQ(editor.group(0).getBundle(1)->getBundleType(), "1B");
  ASSERT_TRUE(editor.copyGroup());
  EXPECT_EQ(editor.group(1).getName(), "Stirrup Group 2");
}

TEST_F(ReinfStirrupTest, TheStartLineShowsSegment1DisabledWithTheStartEditable) {
  ReinfShearStirrup* made = addStirrups("Stirrups", spans[1], steel);
  // Four legs make it visible that the page shows the values of segment 1 although the start line
  // is chosen.
  made->setNumVertLegs(1, 4);
  ReinfStirrupEditor editor(model(), sink);
  openEditor(editor, 0);
  const DlpReinfStirrup& page = editor.page();
  EXPECT_EQ(page.rowIndex, 0);
  EXPECT_EQ(page.getText(Page::IDC_LEGS), "4");
  // The selection is a zero-based index, so 1 is the second span, which the list line below calls
  // Span 2.
  EXPECT_EQ(page.getCurSel(Page::IDC_START_SPAN), 1);
  EXPECT_TRUE(page.isEnabled(Page::IDC_START_SPAN));
  EXPECT_TRUE(page.isEnabled(Page::IDC_START_DISTANCE));
  for (int id : {Page::IDC_LEGS, Page::IDC_LENGTH, Page::IDC_SPACING, Page::IDC_MATERIAL})
    EXPECT_FALSE(page.isEnabled(id)) << id;
  ASSERT_TRUE(chooseSegment(editor, 1));
  EXPECT_TRUE(page.isEnabled(Page::IDC_LEGS));
  // A result of 0 from rfind with position 0 means that the line begins with this text; the
  // distance after it is left open.
  EXPECT_EQ(editor.fillSegmentList().front().rfind("Start:  Span 2, Distance:  ", 0), 0U);
}

TEST_F(ReinfStirrupTest, SegmentValuesAreCheckedInOrderWithTheirSegment) {
  addStirrups("Stirrups", spans[0], steel);
  ReinfStirrupEditor editor(model(), sink);
  openEditor(editor, 0);
  ASSERT_TRUE(chooseSegment(editor, 1));
  DlpReinfStirrup& page = editor.page();
  struct Case {
    int id;
    std::string text;
    std::string answer;
  };
  // The cases build on one another, since the page keeps what was typed: each fault is cured by a
  // later OK case before another field is spoilt. "2 legs" is read as 2, as the check after the
  // loop confirms, while "two" gives no positive number.
  const std::vector<Case> cases = {
      {Page::IDC_LEGS, "two", "Number of shear legs must be positive - Segment 1"},
      {Page::IDC_LEGS, "2 legs", "OK"},
      {Page::IDC_SPACING, "0 in", "Spacing must be positive - Segment 1"},
      {Page::IDC_SPACING, "six", ""},
      {Page::IDC_SPACING, "6 in", "OK"},
      {Page::IDC_LENGTH, "0 ft", "Segment length must be positive - Segment 1"},
      {Page::IDC_LENGTH, "30 ft", "OK"},
      {Page::IDC_START_DISTANCE, "-12 ft", "OK"},
      {Page::IDC_START_DISTANCE, "far", ""},
      {Page::IDC_START_DISTANCE, "12 ft", "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    page.typeText(c.id, c.text);
    const std::string answer = collected(editor);
    // An empty answer marks a case whose wording is not fixed here, so the test asks for some text
    // in front of the right ending.
    if (c.answer.empty()) {
      // The converter's own words, with the entry they concern.
      const std::string end = c.id == Page::IDC_START_DISTANCE ? " - Start of Stirrup Group" : " - Segment 1";
      ASSERT_GT(answer.size(), end.size());
      EXPECT_EQ(answer.substr(answer.size() - end.size()), end);
    } else {
      EXPECT_EQ(answer, c.answer);
    }
  }
  EXPECT_EQ(editor.group(0).getNumVertLegs(1), 2);
  EXPECT_DOUBLE_EQ(editor.group(0).getStartDistance(), 12.0);

  // By area the bar still needs a size.
  page.click(Page::IDC_BAR_AREA_CHOICE);
  // An index of -1 clears the selection. Giving the area does not replace the size, so the size is
  // still reported.
  page.setCurSel(Page::IDC_BAR_SIZE, -1);
  page.typeText(Page::IDC_BAR_AREA, "0.4 in2");
  EXPECT_EQ(collected(editor), "Invalid bar size - Segment 1");
  // The bar size is still unset here, yet the material is what gets reported: it is checked first.
  page.setCurSel(Page::IDC_MATERIAL, -1);
  page.typeText(Page::IDC_BAR_AREA, "0.5 in2");
  EXPECT_EQ(collected(editor), "Invalid steel material - Segment 1");
}

TEST_F(ReinfStirrupTest, WithoutSpansNewSaysSo) {
  // The spans go from the back, so index 0 still refers to the first one after the first removal.
  input().removeSpan(1);
  input().removeSpan(0);
  ReinfStirrupEditor editor(model(), sink);
  openEditor(editor, 0);
  EXPECT_EQ(editor.fillSegmentList().front(), "No Spans Yet");
  EXPECT_FALSE(editor.addGroup());
  EXPECT_EQ(box.texts,
            (std::vector<std::string>{
                "At least one span must exist before\r\nshear reinforcement can be defined.\r\n\r\n"}));
}

TEST_F(ReinfStirrupTest, UndoAfterOkRestoresTheGroupAsLoaded) {
  addStirrups("Stirrups", spans[0], steel);
  const std::string before = savedBytes();
  DlgReinfStirrup dialog(manager(), sink);
  dialog.OnInitDialog();
  dialog.chooseEntry(DlgReinfStirrup::kSegmentListId, 1);
  PageView& page = dialog.sheetView().pageView(0);
  // Nine spacings, a leg count and a new segment must all fold into one command whose undo returns
  // to the group as loaded, not to one of the steps between.
  for (int i = 1; i <= 9; ++i) page.typeText(Page::IDC_SPACING, std::to_string(i) + " in");
  page.typeText(Page::IDC_LEGS, "3");
  dialog.clickButton(DlgReinfStirrup::kNewSegmentId);
  // Three lines are the start, the segment that was there and the new one. The new segment takes
  // its values from the one that was current, which is why entry 2 has 3 legs in the stored group
  // below.
  EXPECT_EQ(dialog.getCount(DlgReinfStirrup::kSegmentListId), 3);
  dialog.clickButton(IDOK);
  EXPECT_EQ(sink.handed, (std::vector<std::string>{"Stirrups (last)"}));
  const auto* stored = static_cast<ReinfShearStirrup*>(input().getReinforcementShear(0));
  EXPECT_EQ(stored->getNumSegments(), 3);
  EXPECT_EQ(stored->getNumVertLegs(2), 3);
  document->undoCommands(1);
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(ReinfStirrupTest, TheMenuOpensTheDialogOnTheGroupAsked) {
  addStirrups("First", spans[0], steel);
  addStirrups("Second", spans[1], steel);
  DialogRegistry registry;
  registerDialogs(registry, *app);
  std::string shownName;
  // The script reads the name and then cancels, so it shows which group index 1 opened, and the
  // empty sink shows that cancelling hands nothing over.
  scriptModal(DlgReinfStirrup::kTemplateId, [&shownName](Dialog& dialog) {
    shownName = dialog.controlText(DlgReinfStirrup::kNameId);
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_EQ(registry.open(DlgReinfStirrup::kCommandId, 1), DialogRegistry::kCancel);
  EXPECT_EQ(shownName, "Second");
  EXPECT_TRUE(sink.handed.empty());
}

}  // namespace reinf_stirrup_test
