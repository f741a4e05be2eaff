// The result-point and FE-node pages without a window: the ordered list of user distances, the
// count of evenly spaced points, and the read operations the owning dialog calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/DlpMemberDistance.h"
#include "sheets/PageTestSupport.h"
#include "sheets/ValueFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace member_distance_test {

using page_test::RecordingBox;
using Page = DlpMemberDistance;

// Scale for expected lengths: tests write feet and multiply by this before comparing with
// converted values, so 25 * kFoot stands for 25 internal units.
constexpr double kFoot = 1.0;  // the internal length unit is the foot
constexpr double kTolerance = 1e-9;

// A result-point page with the list loaded as its dialog loads it, and activated.
void load(DlpMemberResult& page, std::vector<std::string> distances, int selected = 0) {
  // The members are filled before activate(), which loads the controls from them, and
  // updateControls() then sets which controls are enabled. Changing a member after this helper
  // returns would not by itself change what the list shows.
  page.userDistanceTexts = std::move(distances);
  page.selectedEntry = selected;
  page.activate();
  page.updateControls();
}

// Gives the rows on show, which are not the same as userDistanceTexts: for an empty list the box
// still holds its placeholder row while the member holds nothing.
std::vector<std::string> lines(const BaseDlp& page) {
  return page.control(Page::IDC_DISTANCE_LIST).entries;
}

// The pages are constructed but not activated, so this looks only at what the constructors set up.
// The control counts must agree because the tests address both pages through one set of control
// ids.
TEST(MemberDistance, TheTemplatesDifferInTheirWordsOnly) {
  DlpMemberResult results;
  DlpMemberFE nodes;
  EXPECT_EQ(results.templateId(), 233);
  EXPECT_EQ(results.caption(), "Result Points");
  EXPECT_EQ(nodes.templateId(), 234);
  EXPECT_EQ(nodes.caption(), "FE");
  EXPECT_EQ(results.pageTemplate().controls.size(), nodes.pageTemplate().controls.size());
  EXPECT_EQ(results.pageTemplate().controls[1].caption, "Evenly spaced results");
  EXPECT_EQ(nodes.pageTemplate().controls[1].caption, "Evenly spaced nodes");
  EXPECT_EQ(nodes.control(Page::IDC_DISTANCE_LIST).kind, ControlKind::listBox);
  // Starts at -1.0 so that a read which reports success without writing a value fails the
  // comparison with 0.0.
  double zero = -1.0;
  std::string error;
  ASSERT_TRUE(readValueText(results.distanceText, unit_key::kMajorLength, zero, error));
  EXPECT_EQ(zero, 0.0);
}

TEST(MemberDistance, AnEmptyListShowsItsPlaceholderAndAddInsertsTheZeroDistance) {
  DlpMemberResult page;
  load(page, {});
  EXPECT_EQ(lines(page), std::vector<std::string>{"No user placed points"});
  // The placeholder fills row 0 but is not selected, so the number of rows in the box cannot be
  // taken as the number of distances.
  EXPECT_EQ(page.getCurSel(Page::IDC_DISTANCE_LIST), -1);
  EXPECT_FALSE(page.isEnabled(Page::IDC_DISTANCE));
  EXPECT_FALSE(page.isEnabled(Page::IDC_DELETE));
  EXPECT_TRUE(page.isEnabled(Page::IDC_ADD));
  // Selecting the placeholder line does nothing; a zero count without user distances is valid.
  std::string error;
  EXPECT_TRUE(page.getUserDistances(error).empty());
  EXPECT_EQ(error, "");
  EXPECT_EQ(page.getEvenCount(error), 0);
  EXPECT_EQ(error, "");

  page.click(Page::IDC_ADD);
  ASSERT_EQ(page.userDistanceTexts.size(), 1u);
  // Compared as a value and not as text, which leaves the page free to choose the unit and
  // decimals in which it writes zero.
  EXPECT_EQ(valueOfText(page.userDistanceTexts[0], unit_key::kMajorLength), 0.0);
  EXPECT_EQ(page.getCurSel(Page::IDC_DISTANCE_LIST), 0);
  EXPECT_EQ(page.getText(Page::IDC_DISTANCE), page.userDistanceTexts[0]);
  EXPECT_TRUE(page.isEnabled(Page::IDC_DISTANCE));
  EXPECT_TRUE(page.isEnabled(Page::IDC_DELETE));
}

// Each row starts from 10, 20 and 30 ft, selects entry `edited` and types over it. The entry is
// then moved to its sorted place: entry 0 typed as "25 ft" leaves 20 and 30, goes between them and
// ends at index 1. An equal value goes behind the one already there.
TEST(MemberDistance, TypingKeepsTheListAscendingAndTheSelectionFollows) {
  struct Case {
    int edited;
    const char* typed;
    std::vector<std::string> expected;
    // Index of the edited entry after sorting, which differs from `edited` whenever the entry
    // moved.
    int selected;
  };
  const Case cases[] = {
      {0, "50 ft", {"20 ft", "30 ft", "50 ft"}, 2},  // larger than every other: last
      {0, "25 ft", {"20 ft", "25 ft", "30 ft"}, 1},
      {0, "20 ft", {"20 ft", "20 ft", "30 ft"}, 1},  // equal: after the other
      {2, "5 ft", {"5 ft", "10 ft", "20 ft"}, 0},
      {1, "15 ft", {"10 ft", "15 ft", "30 ft"}, 1},  // in place
      {1, "abc", {"abc", "10 ft", "30 ft"}, 0},      // unreadable: the converter's 0.0, no message
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.typed);
    DlpMemberResult page;
    load(page, {"10 ft", "20 ft", "30 ft"}, row.edited);
    // typeText() acts as the user and runs the handler for typing. A plain setText() on a
    // drop-down field tells no handler, so the list would stay as it was.
    page.typeText(Page::IDC_DISTANCE, row.typed);
    EXPECT_EQ(page.userDistanceTexts, row.expected);
    // The member, the box rows, the box selection and selectedEntry are checked one by one,
    // because a reorder has to reach all four. If one lagged behind, the field would belong to a
    // different entry than the one highlighted.
    EXPECT_EQ(lines(page), row.expected);
    EXPECT_EQ(page.getCurSel(Page::IDC_DISTANCE_LIST), row.selected);
    EXPECT_EQ(page.selectedEntry, row.selected);
  }
}

// A pick from the unit list writes the chosen text over the selected entry in place, without
// sorting. The list here ends with about 25 ft in front of 20 ft, whereas typing that value would
// have moved it to the end.
TEST(MemberDistance, AUnitPickChangesTheTextButNotTheOrder) {
  DlpMemberResult page;
  load(page, {"10 ft", "20 ft"}, 0);
  // Set by the program, so the typing handler does not run and the entry is not sorted before the
  // list drops down. The dropped list then offers this length in several units.
  page.setText(Page::IDC_DISTANCE, "25 ft");
  page.dropDown(Page::IDC_DISTANCE);
  const std::vector<std::string> offered = page.control(Page::IDC_DISTANCE).entries;
  ASSERT_GT(offered.size(), 1u);
  // Stays -1 when no offered text ends in a space and "m", and the assertion below then stops the
  // test before it is used as an index. Requiring the space keeps out endings such as "mm" and
  // "cm".
  int metres = -1;
  for (std::size_t i = 0; i < offered.size(); ++i)
    if (offered[i].size() > 2 && offered[i].substr(offered[i].size() - 2) == " m")
      metres = static_cast<int>(i);
  ASSERT_GE(metres, 0);
  page.pickEntry(Page::IDC_DISTANCE, metres);
  EXPECT_EQ(page.userDistanceTexts[0], offered[static_cast<std::size_t>(metres)]);
  EXPECT_EQ(page.userDistanceTexts[1], "20 ft");
  // 7.62 m shown with two decimals: within half a centimetre of 25 ft.
  EXPECT_NEAR(valueOfText(page.userDistanceTexts[0], unit_key::kMajorLength), 25 * kFoot, 0.005 / 0.3048);
  EXPECT_EQ(page.getCurSel(Page::IDC_DISTANCE_LIST), 0);
}

// The value and the message are separate results: the leading integer is returned even when the
// text is refused. A negative sign is reported ahead of stray characters, so "-2x" gives -2 with
// the negative message. Empty text counts as 0 here, although leaving the page with an empty count
// is refused.
TEST(MemberDistance, TheEvenCountAsTheDialogReadsIt) {
  struct Case {
    const char* text;
    int value;
    const char* error;
  };
  const Case cases[] = {
      {"4", 4, ""},
      {"", 0, ""},
      {"-2", -2, "Even spacing is negative"},
      {"-2x", -2, "Even spacing is negative"},
      {"3x", 3, "Unknown character in evenly spaced points"},
      {"x", 0, "Unknown character in evenly spaced points"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.text);
    DlpMemberFE page;
    page.activate();
    page.typeText(Page::IDC_EVEN_COUNT, row.text);
    // Filled beforehand to prove that a good read clears the message of an earlier one; the "4"
    // row would fail if the text were left alone.
    std::string error = "stale";
    EXPECT_EQ(page.getEvenCount(error), row.value);
    EXPECT_EQ(error, row.error);
    // The typed text sets the member at once, as far as it reads.
    EXPECT_EQ(page.evenCount, row.value);
  }
}

// A negative entry ends the reading, so 10, -1, 30 returns only the 10. Equal entries do not end
// it: 10, 10, 30 returns all three along with a message. A caller must therefore look at the error
// and not at the number of values.
TEST(MemberDistance, TheUserDistancesAsTheDialogReadsThem) {
  struct Case {
    std::vector<std::string> texts;
    std::vector<double> feet;
    std::string error;
  };
  const Case cases[] = {
      {{"10 ft", "20 ft"}, {10, 20}, ""},
      {{"10 ft", "-1 ft", "30 ft"}, {10}, "User distance is negative"},
      {{"10 ft", "10 ft", "30 ft"}, {10, 10, 30}, "Two user distances are the same"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.error);
    DlpMemberResult page;
    // The page is not activated, which shows that the read works from the member texts and needs
    // no loaded controls.
    page.userDistanceTexts = row.texts;
    std::string error;
    const std::vector<double> values = page.getUserDistances(error);
    EXPECT_EQ(error, row.error);
    ASSERT_EQ(values.size(), row.feet.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], row.feet[i] * kFoot, kTolerance);
  }
  // An unreadable text: the converter's own error and the values before it.
  DlpMemberResult page;
  page.userDistanceTexts = {"10 ft", "12 kip"};
  std::string error;
  EXPECT_EQ(page.getUserDistances(error).size(), 1u);
  // Parsing the same text again makes the converter hold the message for it, so the expected
  // wording comes from the converter itself and is not repeated here.
  unitConverter.parseValue("12 kip", unit_key::kMajorLength);
  EXPECT_EQ(error, unitConverter.getError());
  EXPECT_FALSE(error.empty());
}

// Add copies the selected entry beside itself, so 20 ft at index 1 appears twice. The page accepts
// the duplicate, and it is reported only when the distances are read.
TEST(MemberDistance, AddThenCommitGivesTwoEqualDistances) {
  DlpMemberResult page;
  load(page, {"10 ft", "20 ft", "30 ft"}, 1);
  page.click(Page::IDC_ADD);
  EXPECT_EQ(page.userDistanceTexts, (std::vector<std::string>{"10 ft", "20 ft", "20 ft", "30 ft"}));
  EXPECT_EQ(page.getCurSel(Page::IDC_DISTANCE_LIST), 1);
  std::string error;
  page.getUserDistances(error);
  EXPECT_EQ(error, "Two user distances are the same");
}

// Deleting index 2 of three leaves no index 2, so the selection drops to 1, the new last entry.
// Deleting index 0 of two keeps index 0, which now means 20 ft. Deleting the last one brings back
// the placeholder and disables Delete.
TEST(MemberDistance, DeleteKeepsTheIndexOrTakesTheNewLast) {
  DlpMemberResult page;
  load(page, {"10 ft", "20 ft", "30 ft"}, 2);
  page.click(Page::IDC_DELETE);
  EXPECT_EQ(page.userDistanceTexts, (std::vector<std::string>{"10 ft", "20 ft"}));
  EXPECT_EQ(page.getCurSel(Page::IDC_DISTANCE_LIST), 1);
  EXPECT_EQ(page.getText(Page::IDC_DISTANCE), "20 ft");
  page.selectLine(Page::IDC_DISTANCE_LIST, 0);
  page.click(Page::IDC_DELETE);
  EXPECT_EQ(page.userDistanceTexts, std::vector<std::string>{"20 ft"});
  EXPECT_EQ(page.getCurSel(Page::IDC_DISTANCE_LIST), 0);
  page.click(Page::IDC_DELETE);
  EXPECT_EQ(lines(page), std::vector<std::string>{"No user placed points"});
  EXPECT_FALSE(page.isEnabled(Page::IDC_DELETE));
}

// A click on another line first saves the count and the distance field. Only when both pass does
// the selection move; otherwise the old line is selected again and the focus goes to the field
// that failed.
TEST(MemberDistance, AListClickSavesTheFieldOrPutsTheSelectionBack) {
  RecordingBox box;
  DlpMemberResult page;
  load(page, {"10 ft", "20 ft", "30 ft"}, 0);
  // A bad count blocks the click; the selection goes back to the entry on show.
  page.setText(Page::IDC_EVEN_COUNT, "-2");
  page.selectLine(Page::IDC_DISTANCE_LIST, 2);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Even spacing is negative"});
  EXPECT_EQ(page.getCurSel(Page::IDC_DISTANCE_LIST), 0);
  EXPECT_EQ(page.selectedEntry, 0);
  EXPECT_EQ(page.focusedControl(), Page::IDC_EVEN_COUNT);

  page.setText(Page::IDC_EVEN_COUNT, "2");
  page.setText(Page::IDC_DISTANCE, "-5 ft");
  page.selectLine(Page::IDC_DISTANCE_LIST, 2);
  EXPECT_EQ(box.texts.back(), "User distance is negative");
  EXPECT_EQ(page.getCurSel(Page::IDC_DISTANCE_LIST), 0);
  EXPECT_EQ(page.focusedControl(), Page::IDC_DISTANCE);

  page.setText(Page::IDC_DISTANCE, "10 ft");
  page.selectLine(Page::IDC_DISTANCE_LIST, 2);
  // The box collects messages through the whole test, so a count still at two means that the third
  // click raised none.
  EXPECT_EQ(box.texts.size(), 2u);
  EXPECT_EQ(page.selectedEntry, 2);
  EXPECT_EQ(page.getText(Page::IDC_DISTANCE), "30 ft");
  // The successful click stored the count as well as changing the entry.
  EXPECT_EQ(page.evenCount, 2);
}

// The count is checked before the distance, and an empty message marks a row where the page may be
// left. Zero distance passes, since only values below zero are refused. The focus value of such a
// row is not looked at.
TEST(MemberDistance, LeavingThePageChecksTheCountAndTheDistance) {
  struct Case {
    const char* count;
    const char* distance;
    const char* message;
    int focus;
  };
  const Case cases[] = {
      {"3a", "10 ft", "Please enter an integer.", Page::IDC_EVEN_COUNT},
      {"", "10 ft", "Please enter an integer.", Page::IDC_EVEN_COUNT},
      {"-2", "10 ft", "Even spacing is negative", Page::IDC_EVEN_COUNT},
      {"2", "-0.1 ft", "User distance is negative", Page::IDC_DISTANCE},
      {"2", "0 ft", "", 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.count) + " | " + row.distance);
    // A new box for each row lets the check below demand exactly one message; its destructor puts
    // the previous box back.
    RecordingBox box;
    DlpMemberResult page;
    load(page, {"10 ft"}, 0);
    page.setText(Page::IDC_EVEN_COUNT, row.count);
    page.setText(Page::IDC_DISTANCE, row.distance);
    const bool left = page.OnKillActive();
    EXPECT_EQ(left, std::string(row.message).empty());
    if (!left) {
      EXPECT_EQ(box.texts, std::vector<std::string>{row.message});
      EXPECT_EQ(page.focusedControl(), row.focus);
      EXPECT_TRUE(page.focusTextSelected());
    }
  }
  // An unreadable distance: the converter's text, focus on the field.
  RecordingBox box;
  DlpMemberResult page;
  load(page, {"10 ft"}, 0);
  page.setText(Page::IDC_DISTANCE, "12 kip");
  EXPECT_FALSE(page.OnKillActive());
  ASSERT_EQ(box.texts.size(), 1u);
  EXPECT_FALSE(box.texts[0].empty());
  EXPECT_EQ(page.focusedControl(), Page::IDC_DISTANCE);
}

TEST(MemberDistance, DisablingLeavesNothingToUse) {
  DlpMemberResult page;
  load(page, {"10 ft"}, 0);
  page.disableControls();
  for (int id :
       {Page::IDC_EVEN_COUNT, Page::IDC_DISTANCE_LIST, Page::IDC_DISTANCE, Page::IDC_ADD, Page::IDC_DELETE})
    EXPECT_FALSE(page.isEnabled(id)) << id;
  // A click on a disabled control runs no handler, so the list keeps its single entry.
  page.click(Page::IDC_ADD);
  EXPECT_EQ(page.userDistanceTexts.size(), 1u);
}

}  // namespace member_distance_test
