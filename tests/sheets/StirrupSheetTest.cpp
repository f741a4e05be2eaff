// The stirrup sheet without a window: what the start row and a segment row enable, the checks on
// leaving (disabled fields included), the lists taken from the model and the edit notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/DlsReinfStirrup.h"
#include "sheets/PageTestSupport.h"
#include "sheets/ReinforcementModel.h"
#include "support/ModelEnvironment.h"

namespace stirrup_sheet_test {

using page_test::CountingOwner;
using page_test::RecordingBox;
using Page = DlpReinfStirrup;

// Drives the sheet and its page through control ids and reads back enabling, messages, list
// entries and parsed values. Tests of a filled model start from open(), which embeds a new sheet
// under the counting owner, puts it on a row and clears the count. The sheet is given the address
// of the fixture's model input and of its owner, and each test destroys its sheets before the
// fixture goes. Where a test needs another unit system or an empty model, it builds a bare page
// and activates it itself.
class StirrupSheetTest : public ModelTest {
 protected:
  page_test::ReinforcementModel model;
  CountingOwner owner;

  // A sheet embedded as its dialog embeds it, showing the row.
  std::unique_ptr<DlsReinfStirrup> open(int row, int barChoice = 0) {
    auto sheet = std::make_unique<DlsReinfStirrup>(&model.input());
    sheet->setEditOwner(&owner);
    sheet->embed();
    Page& page = sheet->stirrupPage;
    // Both indices are written before the two calls below, which act on them. Choice 0 goes with
    // the bar size and 1 with the bar area.
    page.rowIndex = row;
    page.barChoiceIndex = barChoice;
    page.showStirrup();
    page.updateControls();
    // Cleared last, so that a test counts only the notices raised after set-up.
    owner.edits = 0;
    return sheet;
  }
};

TEST_F(StirrupSheetTest, TheStartRowEnablesTheStartOnlyAndASegmentRowOneOfSizeAndArea) {
  const std::vector<int> all{Page::IDC_START_SPAN,      Page::IDC_START_DISTANCE, Page::IDC_BAR_SIZE_CHOICE,
                             Page::IDC_BAR_AREA_CHOICE, Page::IDC_BAR_SIZE,       Page::IDC_BAR_AREA,
                             Page::IDC_MATERIAL,        Page::IDC_LEGS,           Page::IDC_LENGTH,
                             Page::IDC_SPACING};
  struct Case {
    int row;
    int barChoice;
    std::vector<int> enabled;
  };
  const Case cases[] = {
      {0, 0, {Page::IDC_START_SPAN, Page::IDC_START_DISTANCE}},
      {1,
       0,
       {Page::IDC_START_SPAN, Page::IDC_START_DISTANCE, Page::IDC_BAR_SIZE_CHOICE, Page::IDC_BAR_AREA_CHOICE,
        Page::IDC_BAR_SIZE, Page::IDC_MATERIAL, Page::IDC_LEGS, Page::IDC_LENGTH, Page::IDC_SPACING}},
      {2,
       1,
       {Page::IDC_START_SPAN, Page::IDC_START_DISTANCE, Page::IDC_BAR_SIZE_CHOICE, Page::IDC_BAR_AREA_CHOICE,
        Page::IDC_BAR_AREA, Page::IDC_MATERIAL, Page::IDC_LEGS, Page::IDC_LENGTH, Page::IDC_SPACING}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    const auto sheet = open(c.row, c.barChoice);
    // Runs over every id and not just the expected ones, so a field enabled by mistake fails too.
    // For row 0 the count of IDC_LEGS is 0, so it must be disabled.
    for (int id : all)
      EXPECT_EQ(sheet->stirrupPage.isEnabled(id), std::count(c.enabled.begin(), c.enabled.end(), id) == 1)
          << id;
  }
  // A click on the other bar choice tells the dialog, then swaps the two fields.
  const auto sheet = open(1, 0);
  sheet->stirrupPage.click(Page::IDC_BAR_AREA_CHOICE);
  EXPECT_EQ(owner.edits, 1);
  EXPECT_FALSE(sheet->stirrupPage.isEnabled(Page::IDC_BAR_SIZE));
  EXPECT_TRUE(sheet->stirrupPage.isEnabled(Page::IDC_BAR_AREA));
  // The click moved the choice from 0 to 1, which reads back as "A".
  EXPECT_EQ(sheet->stirrupPage.getBarType(), "A");
  // Row 1 had the start fields enabled as well, and this call must switch off even those.
  sheet->stirrupPage.disableControls();
  for (int id : all) EXPECT_FALSE(sheet->stirrupPage.isEnabled(id));
}

TEST_F(StirrupSheetTest, LeavingThePageTestsEveryFieldWhateverTheRow) {
  struct Case {
    int id;
    std::string text;
    std::string message;
  };
  // Area, legs, length and spacing must be above zero, while the start distance may be zero or
  // negative. "two" fails as a number before its sign can matter.
  const Case cases[] = {
      {Page::IDC_BAR_AREA, "0 mm2", "Bar area must be positive"},
      {Page::IDC_LEGS, "0", "Number of shear legs must be positive"},
      {Page::IDC_LEGS, "two", "Please enter an integer."},
      {Page::IDC_LENGTH, "0 m", "Segment length must be positive"},
      {Page::IDC_SPACING, "-100 mm", "Spacing must be positive"},
      {Page::IDC_START_DISTANCE, "-2 m", ""},
      {Page::IDC_START_DISTANCE, "0 m", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto sheet = open(0);  // the start row: the bar area, legs, length and spacing are disabled
    Page& page = sheet->stirrupPage;
    page.setText(c.id, c.text);
    // Created after open(), so it holds only what leaving the page reports.
    RecordingBox box;
    // One bad field must give a refusal, exactly one message and the focus on that field. The two
    // accepted cases show that the other fields pass as open() left them.
    EXPECT_EQ(page.OnKillActive(), c.message.empty());
    EXPECT_EQ(box.texts,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    if (!c.message.empty()) {
      EXPECT_EQ(page.focusedControl(), c.id);
    }
  }
}

TEST_F(StirrupSheetTest, EditsTellTheDialogExceptAChangeOfSteel) {
  const auto sheet = open(1);
  Page& page = sheet->stirrupPage;
  page.pickEntry(Page::IDC_MATERIAL, 1);
  EXPECT_EQ(owner.edits, 0);
  page.typeText(Page::IDC_LEGS, "4");
  page.typeText(Page::IDC_SPACING, "200 mm");
  page.pickEntry(Page::IDC_START_SPAN, 2);
  page.pickEntry(Page::IDC_BAR_SIZE, 0);
  // Legs, spacing, start span and bar size make four; the steel picked first adds nothing.
  EXPECT_EQ(owner.edits, 4);
  std::string error;
  EXPECT_EQ(page.getStartSpan(error), model.bridge.spans[2]);
  EXPECT_EQ(error, "");
  EXPECT_EQ(page.getMaterial(), model.otherSteel);
  EXPECT_EQ(page.getNumLegs(), 4);
  page.setText(Page::IDC_LEGS, "many");
  // Unreadable legs text reads as 0 here, without a message; the complaint comes from
  // OnKillActive.
  EXPECT_EQ(page.getNumLegs(), 0);
  EXPECT_EQ(page.getSpacingText(), "200 mm");
  EXPECT_EQ(page.getBarSize(), page.barSizes.front());
}

TEST_F(StirrupSheetTest, TheListsComeFromTheModelAndTheUnitSystem) {
  const auto sheet = open(1);
  const Page& page = sheet->stirrupPage;
  EXPECT_EQ(page.control(Page::IDC_START_SPAN).entries,
            (std::vector<std::string>{"Span 1", "Span 2", "Span 3"}));
  EXPECT_EQ(page.control(Page::IDC_MATERIAL).entries, (std::vector<std::string>{"Grade 60", "Grade 75"}));
  EXPECT_EQ(page.control(Page::IDC_BAR_SIZE).entries,
            (std::vector<std::string>{"# 10", "# 13", "# 16", "# 19", "# 22", "# 25", "# 29", "# 32", "# 36",
                                      "# 43", "# 57"}));
  // The switch comes before the new page is built. Both lists have eleven sizes, so a position
  // means the same bar in either system: position 0 is "# 10" here and "# 3" there.
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  DlpReinfStirrup us(&model.input());
  us.activate();
  EXPECT_EQ(us.control(Page::IDC_BAR_SIZE).entries,
            (std::vector<std::string>{"# 3", "# 4", "# 5", "# 6", "# 7", "# 8", "# 9", "# 10", "# 11", "# 14",
                                      "# 18"}));
  EXPECT_EQ(DlpReinfStirrup::toBarType(2), "?");
  EXPECT_EQ(DlpReinfStirrup::toBarChoiceIndex("A"), 1);
  // Eleven sizes take positions 0 to 10, so 11 is the first one past the end and gives -1.
  EXPECT_EQ(us.getBarSizeAt(11), -1);
}

TEST_F(StirrupSheetTest, WithoutSpansOrSteelTheListsSaySo) {
  BridgeModel empty;
  DlpReinfStirrup page(empty.getModelInput());
  page.activate();
  EXPECT_EQ(page.control(Page::IDC_START_SPAN).entries, std::vector<std::string>{"None Defined"});
  EXPECT_EQ(page.control(Page::IDC_MATERIAL).entries, std::vector<std::string>{"None Defined"});
  // The placeholder is a selected entry at position 0, yet the getters below must return null
  // instead of taking it as an index into an empty list.
  EXPECT_EQ(page.getCurSel(Page::IDC_MATERIAL), 0);
  std::string error;
  EXPECT_EQ(page.getStartSpan(error), nullptr);
  EXPECT_EQ(error, "No spans have been defined yet");
  EXPECT_EQ(page.getMaterial(), nullptr);
}

}  // namespace stirrup_sheet_test
