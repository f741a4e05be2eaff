// The page base and the sheet without any window: the exchange rules, the notifications a page
// hears, the focus after a failed check, text fitting, and a sheet's activation and OK forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/PageTestSupport.h"
#include "ui/BaseDlp.h"
#include "ui/PageSheet.h"

namespace {

using page_test::FixedMeasure;
using page_test::RecordingBox;

enum : int { kCount = 1001, kRatio = 1002, kName = 1003, kList = 1004, kCombo = 1005, kCheck = 1006 };
enum : int { kRadioA = 1010, kRadioB = 1011, kRadioC = 1012, kLabel = 1020 };

DialogTemplate testTemplate(int id, const std::string& caption) {
  DialogTemplate page;
  page.id = id;
  page.caption = caption;
  page.width = 200;
  page.height = 120;
  page.controls = {
      controlAt(kCount, ControlKind::edit, "", 10, 10, 40, 12),
      controlAt(kRatio, ControlKind::edit, "", 10, 26, 40, 12),
      controlAt(kName, ControlKind::edit, "", 10, 42, 80, 12),
      controlAt(kList, ControlKind::listBox, "", 100, 10, 80, 40),
      controlAt(kCombo, ControlKind::dropDown, "", 100, 60, 80, 60),
      controlAt(kCheck, ControlKind::checkBox, "Check", 10, 60, 60, 10),
      controlAt(kRadioA, ControlKind::radioButton, "A", 10, 74, 30, 10),
      controlAt(kRadioB, ControlKind::radioButton, "B", 40, 74, 30, 10),
      controlAt(kRadioC, ControlKind::radioButton, "C", 70, 74, 30, 10),
      controlAt(kLabel, ControlKind::groupBox, "Properties", 10, 90, 120, 20),
  };
  page.controls[6].groupStart = true;
  return page;
}

// One field of every exchange kind; a count above 100 fails the page's own check.
class TestPage : public BaseDlp {
 public:
  explicit TestPage(int id = 900, const std::string& caption = "Test") : BaseDlp(testTemplate(id, caption)) {
    bind(kCount, Notification::EN_CHANGE, [this] { ++countChanges; });
    bind(kCombo, Notification::CBN_EDITCHANGE, [this] { ++comboTyped; });
    bind(kCombo, Notification::CBN_SELCHANGE, [this] { picked = getText(kCombo); });
  }
  void DoDataExchange(PageExchange& exchange) override {
    ++exchanges;
    if (!exchange.isSaving()) ++loads;
    exchange.integer(kCount, count);
    if (count > 100) failValidation(exchange, "Count is too large");
    exchange.real(kRatio, ratio);
    exchange.text(kName, name);
    exchange.listIndex(kList, line);
    exchange.check(kCheck, checked);
    exchange.radio({kRadioA, kRadioB, kRadioC}, choice);
  }
  bool OnSetActive() override {
    const bool result = BaseDlp::OnSetActive();
    activations.push_back(loads);
    return result;
  }
  int count = 0;
  double ratio = 0.5;
  std::string name = "Span 1";
  int line = -1;
  int checked = 0;
  int choice = 1;
  int exchanges = 0, loads = 0, countChanges = 0, comboTyped = 0;
  std::string picked;
  std::vector<int> activations;
  bool storeResult = true;
};

TEST(PageExchange, IntegerAndRealTextsAreReadByTheDialogLayersRules) {
  struct Case {
    const char* count;
    const char* ratio;
    bool passes;
    const char* message;
    int countRead;
  };
  const Case cases[] = {
      {"3", "0.5", true, "", 3},
      {"3 ", "0.5", true, "", 3},
      {" -3", "0.5", true, "", -3},
      {"\t12\t", "0.5", true, "", 12},
      {"0", "0.5", true, "", 0},
      {"", "0.5", false, "Please enter an integer.", 0},
      {"3a", "0.5", false, "Please enter an integer.", 0},
      {"1.5", "0.5", false, "Please enter an integer.", 0},
      {"-0", "0.5", false, "Please enter an integer.", 0},
      {"+0", "0.5", false, "Please enter an integer.", 0},
      {"99999999999", "0.5", false, "Please enter an integer.", 0},
      {"4", "abc", false, "Please enter a number.", 4},
      {"4", "1e400", false, "Please enter a number.", 4},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.count) + " | " + row.ratio);
    RecordingBox box;
    TestPage page;
    page.activate();
    page.setText(kCount, row.count);
    page.setText(kRatio, row.ratio);
    EXPECT_EQ(page.UpdateData(true), row.passes);
    if (row.passes) {
      EXPECT_TRUE(box.texts.empty());
      EXPECT_EQ(page.count, row.countRead);
    } else {
      EXPECT_EQ(box.texts, std::vector<std::string>{row.message});
    }
  }
}

TEST(PageExchange, LoadingPutsEveryKindIntoTheTableAndShowsNothing) {
  RecordingBox box;
  TestPage page;
  page.count = 700;  // would fail when saved
  page.ratio = 0.1;
  page.checked = 1;
  page.choice = 2;
  page.activate();
  EXPECT_TRUE(box.texts.empty());
  EXPECT_EQ(page.getText(kCount), "700");
  EXPECT_EQ(page.getText(kRatio), "0.1");
  EXPECT_EQ(page.getText(kName), "Span 1");
  EXPECT_EQ(page.getCheck(kCheck), 1);
  EXPECT_EQ(page.getCheck(kRadioA) + page.getCheck(kRadioB), 0);
  EXPECT_EQ(page.getCheck(kRadioC), 1);
  // 15 significant digits, never the locale's form.
  page.ratio = 1.0 / 3.0;
  page.UpdateData(false);
  EXPECT_EQ(page.getText(kRatio), "0.333333333333333");

  // Saving reads them back; no radio checked is -1.
  page.click(kCheck);
  page.setCheck(kRadioC, 0);
  page.setText(kCount, "2");
  ASSERT_TRUE(page.UpdateData(true));
  EXPECT_EQ(page.checked, 0);
  EXPECT_EQ(page.choice, -1);
}

TEST(PageExchange, TheFirstOfTwoBadFieldsIsReportedFocusedWithItsTextSelected) {
  RecordingBox box;
  TestPage page;
  page.activate();
  page.setText(kCount, "400");
  page.setText(kRatio, "abc");
  EXPECT_FALSE(page.UpdateData(true));
  EXPECT_EQ(box.texts, std::vector<std::string>{"Count is too large"});
  EXPECT_EQ(page.focusedControl(), kCount);
  EXPECT_TRUE(page.focusTextSelected());
  // The exchange ended there: the real was never read.
  EXPECT_EQ(page.ratio, 0.5);

  page.setText(kCount, "4");
  EXPECT_FALSE(page.UpdateData(true));
  EXPECT_EQ(box.texts.back(), "Please enter a number.");
  EXPECT_EQ(page.focusedControl(), kRatio);
}

TEST(PageNotifications, OnlyAnEditTellsOfTheProgramsOwnText) {
  TestPage page;
  page.setText(kCount, "5");
  EXPECT_EQ(page.countChanges, 1);
  page.setText(kCombo, "12 ft");
  EXPECT_EQ(page.comboTyped, 0);
  EXPECT_EQ(page.picked, "");
  page.typeText(kCount, "6");
  EXPECT_EQ(page.countChanges, 2);
  page.typeText(kCombo, "13 ft");
  EXPECT_EQ(page.comboTyped, 1);

  // A pick selects the entry and carries its text to the handler.
  page.addString(kCombo, "3.96 m");
  page.addString(kCombo, "156.00 in");
  page.pickEntry(kCombo, 1);
  EXPECT_EQ(page.picked, "156.00 in");
  EXPECT_EQ(page.getCurSel(kCombo), 1);
  // The program's own selection tells no handler.
  page.picked.clear();
  page.setCurSel(kCombo, 0);
  EXPECT_EQ(page.picked, "");

  // A disabled control takes no action from the user.
  page.enable(kCount, false);
  page.typeText(kCount, "8");
  EXPECT_EQ(page.getText(kCount), "6");
}

TEST(PageNotifications, ARadioClickChecksItAloneInItsGroup) {
  TestPage page;
  page.activate();
  page.click(kRadioA);
  EXPECT_EQ(page.getCheck(kRadioA), 1);
  EXPECT_EQ(page.getCheck(kRadioB), 0);
  EXPECT_EQ(page.getCheck(kRadioC), 0);
}

TEST(BaseDlp, FailValidationActsOnlyWhileSaving) {
  RecordingBox box;
  TestPage page;
  PageExchange loading(page, false);
  BaseDlp::failValidation(loading, "not shown");
  EXPECT_TRUE(box.texts.empty());
  PageExchange saving(page, true);
  EXPECT_THROW(BaseDlp::failValidation(saving, "shown"), PageExchangeFailed);
  EXPECT_EQ(box.texts, std::vector<std::string>{"shown"});
}

TEST(BaseDlp, FitTextToWidthWithFixedMetrics) {
  FixedMeasure measure;
  TestPage page;
  page.setTextMeasure(&measure);
  page.setPixelRect(kLabel, 0, 0, 56, 20);  // less 20: 36 pixels
  struct Case {
    const char* text;
    int width;
    int control;
    const char* expected;
  };
  const Case cases[] = {
      {"Abcdefghij", 0, 0, "Abcdefghij"},   // no width, no control: the text
      {"Abcdefghij", 36, 0, "Abc..."},      // n = 6
      {"Abcdefghij", 0, kLabel, "Abc..."},  // the control's width less 20
      {"Abcdefghij", 36, 999, "Abc..."},    // a width of 1 or more ignores the id
      {"iiiiiiiiii", 36, 0, "iii..."},      // longer than n: cut though it would fit whole
      {"Abcdef", 36, 0, "Abcdef"},          // n characters that fit
      {"Abcdefghij", 6, 0, "Abcdefghij"},   // n = 1: the text
      {"WWWWWWWWWW", 12, 0, "WW"},          // not even two fit: the two-character candidate
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.text) + " in " + std::to_string(row.width));
    EXPECT_EQ(page.fitTextToWidth(row.text, row.width, row.control), row.expected);
  }
}

// A sheet of three pages, in tab order.
class ThreeSheet : public PageSheet {
 public:
  ThreeSheet() : PageSheet("Test") {
    addPage(first);
    addPage(second);
    addPage(third);
  }
  TestPage first{901, "First"}, second{902, "Second"}, third{903, "Third"};
};

TEST(PageSheet, EmbeddingLoadsEveryPageOnceInTabOrderThenShowsTheStartPage) {
  ThreeSheet sheet;
  std::vector<int> order;
  for (TestPage* page : {&sheet.first, &sheet.second, &sheet.third})
    page->bind(kCount, Notification::EN_CHANGE,
               [&order, &sheet, page] { order.push_back(sheet.getPageIndex(*page)); });
  sheet.embed();
  // Each page's first loading exchange once, in tab order; the start page's activation loads again.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(sheet.second.loads, 1);
  EXPECT_EQ(sheet.third.loads, 1);
  EXPECT_EQ(sheet.first.activations, (std::vector<int>{1, 2}));
  EXPECT_EQ(sheet.getActiveIndex(), 0);
  EXPECT_TRUE(sheet.third.isCreated());
  EXPECT_EQ(sheet.getTabText(2), "Third");
}

TEST(PageSheet, AFailingPageRefusesTheTabSwitchAndBothFormsOfOk) {
  RecordingBox box;
  ThreeSheet sheet;
  sheet.embed();
  sheet.first.setText(kCount, "101");

  EXPECT_FALSE(sheet.setActivePage(1));
  EXPECT_EQ(sheet.getActiveIndex(), 0);
  EXPECT_FALSE(sheet.validateActivePage());

  // Page by page, from the second page: leaving the first (active) page fails before anything
  // is stored.
  ASSERT_EQ(sheet.getActiveIndex(), 0);
  std::vector<int> stored;
  auto store = [&](BaseDlp& page) {
    stored.push_back(sheet.getPageIndex(page));
    return static_cast<TestPage&>(page).storeResult;
  };
  EXPECT_FALSE(sheet.storePageByPage({1, 2, 0}, store));
  EXPECT_TRUE(stored.empty());

  // With the first page mended (activating the active page loads its member again), a failing
  // store stops on its page and keeps it shown.
  sheet.first.count = 1;
  sheet.second.storeResult = false;
  EXPECT_FALSE(sheet.storePageByPage({0, 1, 2}, store));
  EXPECT_EQ(stored, (std::vector<int>{0, 1}));
  EXPECT_EQ(sheet.getActiveIndex(), 1);

  // All succeed: the page active before OK is active again.
  sheet.second.storeResult = true;
  stored.clear();
  EXPECT_TRUE(sheet.storePageByPage({0, 1, 2}, store));
  EXPECT_EQ(stored, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(sheet.getActiveIndex(), 1);
  EXPECT_EQ(box.texts, std::vector<std::string>(3, "Count is too large"));
}

}  // namespace
