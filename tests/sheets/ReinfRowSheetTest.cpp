// The flexural row sheet without a window: the bar, start and segment pages, their checks on
// leaving, the values the dialog derives and shows on them, and the reads it collects the row by.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/DlsReinfRow.h"
#include "sheets/PageTestSupport.h"
#include "sheets/ReinforcementModel.h"
#include "sheets/ValueFields.h"
#include "support/ModelEnvironment.h"
#include "units/UnitKeys.h"

namespace reinf_row_sheet_test {

using page_test::CountingOwner;
using page_test::RecordingBox;
using Bar = DlpReinfFlexBar;
using Start = DlpReinfRowStart;
using Segment = DlpReinfRowSegment;

// Works a flexural row sheet through the control ids of its pages and checks texts, enabling,
// messages and edit notices. The fixture builds a model, gives the sheet its input and a counting
// owner, embeds it and enables the controls of each page. Tests about leaving a page build a fresh
// sheet per case instead, so one case's bad text cannot block the next. Pages are addressed by
// index: 0 bar, 1 start, 2 segment. Clicks, picks and typing stand for the user's actions, and
// lengths are compared in feet after the shown text is parsed back.
constexpr double kFoot = 1.0;  // the internal length unit
// One millimetre in feet: 0.001 m divided by 0.3048 m per foot, about 0.00328.
constexpr double kMillimetre = 0.001 / 0.3048;

// The model is declared before the sheet because the sheet's initializer takes the address of the
// model's input.
class ReinfRowSheetTest : public ModelTest {
 protected:
  page_test::ReinforcementModel model;
  DlsReinfRow sheet{&model.input()};
  CountingOwner owner;

  // The pages hold controls to enable once the sheet is embedded, so enabling comes last.
  void SetUp() override {
    sheet.setEditOwner(&owner);
    sheet.embed();
    sheet.barPage.enableControls();
    sheet.startPage.enableControls();
    sheet.segmentPage.enableControls();
  }
  // Sets the layout field directly, then pushes it to the controls and refreshes their enabling.
  // No click is involved, so the owner's edit count stays as it was.
  void setLayout(Start& page, int layout) {
    page.layout = layout;
    page.showValues();
    page.enableControls();
  }
};

// Each case puts one text in the start page and tries to move on to page 2. With layout 0 and
// "2.5" as the number, the integer message appears and the sheet stays on page 1. Negative lengths
// and offsets pass.
TEST_F(ReinfRowSheetTest, StartPageTestsItsFieldsOnLeaving) {
  struct Case {
    int layout;  // 0 by number of bars, 1 by spacing
    int id;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {0, Start::IDC_LENGTH, "-2.0 ft", ""},
      {0, Start::IDC_OFFSET, "-0.5 ft", ""},
      {1, Start::IDC_NUMBER, "0", "Number of bundles must be positive"},  // disabled, still tested
      {0, Start::IDC_NUMBER, "2.5", "Please enter an integer."},
      {0, Start::IDC_COVER, "-1 mm", "Cover is negative"},
      {1, Start::IDC_SPACING, "-1 mm", "Spacing is negative"},
      {0, Start::IDC_SPACING, "-1 mm", "Spacing is negative"},
      {0, Start::IDC_WIDTH, "-1 mm", "Pattern width is negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DlsReinfRow fresh(&model.input());
    fresh.embed();
    ASSERT_TRUE(fresh.setActivePage(1));
    setLayout(fresh.startPage, c.layout);
    EXPECT_EQ(fresh.startPage.isEnabled(Start::IDC_NUMBER), c.layout == 0);
    EXPECT_EQ(fresh.startPage.isEnabled(Start::IDC_SPACING), c.layout == 1);
    fresh.startPage.setText(c.id, c.text);
    // Made after page 1 is active, so its texts hold just what leaving that page reports.
    RecordingBox box;
    // An empty message means the move must succeed. Otherwise the call returns false and the
    // active index stays 1.
    EXPECT_EQ(fresh.setActivePage(2), c.message.empty());
    EXPECT_EQ(fresh.getActiveIndex(), c.message.empty() ? 2 : 1);
    EXPECT_EQ(box.texts,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// Asks the page itself whether it may be left, by calling OnKillActive, instead of switching the
// sheet to another page. Zero is refused for an area and a segment length, while a negative offset
// is accepted.
TEST_F(ReinfRowSheetTest, BarAndSegmentPagesTestTheirFieldsOnLeaving) {
  struct Case {
    int page;
    int id;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {0, Bar::IDC_BAR_AREA, "0 mm2", "Bar area must be positive"},  // by size: disabled, still tested
      {0, Bar::IDC_BAR_AREA, "500 mm2", ""},
      {2, Segment::IDC_LENGTH, "0 m", "Segment length must be positive"},
      {2, Segment::IDC_COVER, "-2 mm", "Cover is negative"},
      {2, Segment::IDC_WIDTH, "-2 mm", "Pattern width is negative"},
      {2, Segment::IDC_OFFSET, "-0.5 ft", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DlsReinfRow fresh(&model.input());
    fresh.embed();
    // Sets the enabling that the first case relies on, where the bar is chosen by size and the
    // area edit is disabled.
    fresh.barPage.enableControls();
    BaseDlp& page = *fresh.getPage(c.page);
    page.setText(c.id, c.text);
    RecordingBox box;
    EXPECT_EQ(page.OnKillActive(), c.message.empty());
    EXPECT_EQ(box.texts,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// The numbers fit together: 7 bars have 6 gaps, and 6 times 150 mm is the 900 mm width passed to
// the segment page. Each layout choice decides which of these values the page shows as derived.
TEST_F(ReinfRowSheetTest, DerivedValuesGoWhereTheLayoutDoesNotTakeThemFromTheUser) {
  const double spacing = 150.0 * kMillimetre;
  Start& start = sheet.startPage;
  setLayout(start, 0);  // by number of bars: the spacing is derived
  start.updateDerived(7, spacing);
  double shown = 0.0;
  std::string error;
  // The text is parsed back to feet, since what the control holds is a formatted value with its
  // unit. 150 mm is about 0.492 ft.
  ASSERT_TRUE(readValueText(start.getText(Start::IDC_SPACING), unit_key::kMinorLength, shown, error));
  EXPECT_NEAR(shown, spacing, 1e-6 * kFoot);
  EXPECT_NE(start.getText(Start::IDC_SPACING).find("mm"), std::string::npos);
  // The page's own field must match the control, or a later showValues could bring back an older
  // text.
  EXPECT_EQ(start.spacingText, start.getText(Start::IDC_SPACING));
  setLayout(start, 1);  // by spacing: the number is derived
  start.updateDerived(7, spacing);
  EXPECT_EQ(start.getText(Start::IDC_NUMBER), "7");
  EXPECT_EQ(start.numberOfBundles, 7);

  Segment& segment = sheet.segmentPage;
  // Assigning the field and showing it is not a user action, so it adds nothing to the edit count
  // checked at the end.
  segment.layout = 0;
  segment.showValues();
  segment.updateDerived(7, spacing, 900.0 * kMillimetre);
  EXPECT_EQ(segment.getText(Segment::IDC_NUMBER_LABEL), "Number of Bars:  7");
  ASSERT_TRUE(readValueText(segment.getText(Segment::IDC_WIDTH), unit_key::kMinorLength, shown, error));
  EXPECT_NEAR(shown, 900.0 * kMillimetre, 1e-6);
  // From here the width belongs to the user and the spacing is the derived value. This click is
  // the one edit the owner counts.
  segment.click(Segment::IDC_BY_WIDTH);
  segment.updateDerived(7, spacing, 900.0 * kMillimetre);
  ASSERT_TRUE(readValueText(segment.getText(Segment::IDC_SPACING), unit_key::kMinorLength, shown, error));
  EXPECT_NEAR(shown, spacing, 1e-6);
  // The dialog writing derived values hears nothing back.
  EXPECT_EQ(owner.edits, 1);  // the click only
}

// A loaded code without a list entry leaves the list with no selection, and the page returns the
// loaded code when read. Picking entry 3 then takes precedence and reads as "3B". The second pass
// loads its own code over that pick.
TEST_F(ReinfRowSheetTest, ABundleTypeTheListLacksIsKeptUntilAnEntryIsPicked) {
  Bar& page = sheet.barPage;
  for (const char* code : {"2P", "2N"}) {
    SCOPED_TRACE(code);
    page.bundleTypeSelection = page.bundleTypeIndex(code);
    page.setLoadedBundleType(code);
    page.showValues();
    EXPECT_EQ(page.getCurSel(Bar::IDC_BUNDLE_TYPE), -1);
    std::string error;
    EXPECT_EQ(page.readBundleType(error), code);
    EXPECT_EQ(error, "");
    page.pickEntry(Bar::IDC_BUNDLE_TYPE, 3);
    EXPECT_EQ(page.readBundleType(error), "3B");
  }
  // The list has entries 0 to 3, so 4 is the first index past its end.
  EXPECT_EQ(page.bundleTypeCode(4), "?");
  EXPECT_EQ(page.control(Bar::IDC_BUNDLE_TYPE).entries,
            (std::vector<std::string>{"1 Bar", "2 Bars - Horizontal", "2 Bars - Vertical", "3 Bars"}));
}

// Every failing read here leaves its text in the error string, and the valid 5 that follows two
// failures must clear it.
TEST_F(ReinfRowSheetTest, ReadsGiveTheDialogTheRowOrTheirTexts) {
  Start& start = sheet.startPage;
  std::string error;
  start.setText(Start::IDC_NUMBER, "two");
  start.readNumberOfBundles(error);
  EXPECT_EQ(error, "Number of bars is not an integer number");
  start.setText(Start::IDC_NUMBER, "0");
  start.readNumberOfBundles(error);
  EXPECT_EQ(error, "Number of bundles must be positive");
  start.setText(Start::IDC_NUMBER, "5");
  EXPECT_EQ(start.readNumberOfBundles(error), 5);
  EXPECT_EQ(error, "");
  start.click(Start::IDC_TOP);
  EXPECT_EQ(start.readRowLocation(error), "T");
  start.click(Start::IDC_BY_NUMBER);
  EXPECT_EQ(start.readLayoutType(error), "N");
  start.pickEntry(Start::IDC_START_SPAN, 1);
  // List positions follow the model's span order, so entry 1 is the second span.
  EXPECT_EQ(start.readStartSpan(error), model.bridge.spans[1]);
  start.setText(Start::IDC_OFFSET, "-0.5 ft");
  // The offset is handed over as typed, sign and unit included, not as a parsed value.
  EXPECT_EQ(start.readOffsetText(), "-0.5 ft");

  Bar& bar = sheet.barPage;
  bar.setText(Bar::IDC_BAR_AREA, "0 mm2");
  bar.readBarArea(error);
  EXPECT_EQ(error, "Bar area must be positive");
  bar.pickEntry(Bar::IDC_MATERIAL, 1);
  // The prestressing steel was added between the two steels. Getting the second steel from entry 1
  // shows that the list passes over it.
  EXPECT_EQ(bar.readMaterial(error), model.otherSteel);
  // Choosing by area swaps which of the two bar controls is enabled, as well as changing the code
  // read.
  bar.click(Bar::IDC_BAR_AREA_CHOICE);
  EXPECT_EQ(bar.readBarType(error), "A");
  EXPECT_FALSE(bar.isEnabled(Bar::IDC_BAR_SIZE));
  EXPECT_TRUE(bar.isEnabled(Bar::IDC_BAR_AREA));

  sheet.segmentPage.click(Segment::IDC_BY_WIDTH);
  EXPECT_EQ(sheet.segmentPage.readLayoutType(error), "W");
  EXPECT_FALSE(sheet.segmentPage.isEnabled(Segment::IDC_SPACING));
}

// Five notices are expected: bundle type, bar size, length, the conforms box and cover. The
// material pick comes first and is checked alone, so it cannot hide in the total.
TEST_F(ReinfRowSheetTest, EditsTellTheDialogButTheSteelListDoesNot) {
  owner.edits = 0;
  sheet.barPage.pickEntry(Bar::IDC_MATERIAL, 1);
  EXPECT_EQ(owner.edits, 0);
  sheet.barPage.pickEntry(Bar::IDC_BUNDLE_TYPE, 1);
  sheet.barPage.pickEntry(Bar::IDC_BAR_SIZE, 2);
  sheet.startPage.typeText(Start::IDC_LENGTH, "2 m");
  sheet.startPage.click(Start::IDC_CONFORMS);
  sheet.segmentPage.typeText(Segment::IDC_COVER, "60 mm");
  EXPECT_EQ(owner.edits, 5);
}

// An empty list still shows one line, "None Defined". That line must not read as an object: the
// read returns null and gives a reason.
TEST_F(ReinfRowSheetTest, WithoutSpansOrSteelTheListsSaySo) {
  BridgeModel empty;
  DlsReinfRow bare(empty.getModelInput());
  bare.embed();
  std::string error;
  EXPECT_EQ(bare.barPage.control(Bar::IDC_MATERIAL).entries, std::vector<std::string>{"None Defined"});
  EXPECT_EQ(bare.barPage.readMaterial(error), nullptr);
  EXPECT_EQ(error, "Invalid steel material");
  EXPECT_EQ(bare.startPage.control(Start::IDC_START_SPAN).entries, std::vector<std::string>{"None Defined"});
  EXPECT_EQ(bare.startPage.readStartSpan(error), nullptr);
  EXPECT_EQ(error, "No spans have been defined yet");
}

}  // namespace reinf_row_sheet_test
