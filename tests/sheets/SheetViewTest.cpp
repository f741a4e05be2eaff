// The distance pages in their window: a test dialog embeds them with a page of its own over its
// placeholder, and what the user types and clicks reaches the pages.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTabWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "sheets/DlpMemberDistance.h"
#include "sheets/PageTestSupport.h"
#include "ui/BaseDlg.h"
#include "ui/ClippedTexts.h"
#include "ui/DialogTestSupport.h"
#include "ui/PageView.h"

namespace sheet_view_test {

using Page = DlpMemberDistance;

constexpr int kNote = 1401;

class NotePage : public BaseDlp {
 public:
  NotePage() : BaseDlp(noteTemplate()) {}
  void DoDataExchange(PageExchange& exchange) override { exchange.text(kNote, note); }
  std::string note = "first";

 private:
  static DialogTemplate noteTemplate() {
    DialogTemplate page;
    page.id = 950;
    page.caption = "Notes";
    page.width = 200;
    page.height = 100;
    page.controls = {controlAt(kNote, ControlKind::edit, "", 10, 10, 120, 12)};
    return page;
  }
};

class DistanceSheet : public PageSheet {
 public:
  DistanceSheet() : PageSheet("Distances") {
    addPage(results);
    addPage(nodes);
    addPage(notes);
  }
  DlpMemberResult results;
  DlpMemberFE nodes;
  NotePage notes;
};

DialogTemplate ownerTemplate() {
  DialogTemplate dialog;
  dialog.id = 960;
  dialog.caption = "Member";
  dialog.width = 314;
  dialog.height = 236;
  dialog.controls = {
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 7, 7, 300, 200),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 196, 214, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 256, 214, 50, 14),
  };
  return dialog;
}

class MemberDialog : public BaseDlg {
 public:
  MemberDialog() : BaseDlg(ownerTemplate()), view(sheet) {
    sheet.results.userDistanceTexts = {"10.00 ft", "20.00 ft", "30.00 ft"};
    sheet.results.evenCount = 10;
    sheet.nodes.evenCount = 4;
  }
  bool OnInitDialog() override {
    if (!BaseDlg::OnInitDialog()) return false;
    view.embed(*this);
    sheet.results.updateControls();
    sheet.nodes.updateControls();
    return true;
  }
  DistanceSheet sheet;
  SheetView view;
};

TEST(SheetView, TheSheetFillsThePlaceholderAndTheUsersActionsReachThePages) {
  MemberDialog dialog;
  dialog.OnInitDialog();
  const QWidget* placeholder = dialog.GetDlgItem(1131);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(dialog.view.geometry(), placeholder->geometry());
  EXPECT_EQ(dialog.view.geometry().size(), QSize(dialog.toPixelsX(300), dialog.toPixelsY(200)));
  EXPECT_EQ(dialog.view.tabs()->count(), 3);
  EXPECT_EQ(dialog.view.tabs()->tabText(0).toStdString(), "Result Points");
  EXPECT_EQ(dialog.view.tabs()->tabText(1).toStdString(), "FE");
  EXPECT_EQ(dialog.sheet.getActiveIndex(), 0);
  EXPECT_TRUE(dialog.sheet.notes.isCreated());

  PageView& results = dialog.view.pageView(0);
  auto* list = qobject_cast<QListWidget*>(results.GetDlgItem(Page::IDC_DISTANCE_LIST));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(results.controlText(Page::IDC_EVEN_COUNT), "10");
  EXPECT_EQ(results.controlText(Page::IDC_DISTANCE), "10.00 ft");

  // Typing a larger distance moves the entry last; the window's list follows the page.
  results.typeText(Page::IDC_DISTANCE, "50 ft");
  EXPECT_EQ(dialog.sheet.results.userDistanceTexts,
            (std::vector<std::string>{"20.00 ft", "30.00 ft", "50 ft"}));
  EXPECT_EQ(list->item(2)->text().toStdString(), "50 ft");
  EXPECT_EQ(list->currentRow(), 2);
  results.typeText(Page::IDC_EVEN_COUNT, "7");
  EXPECT_EQ(dialog.sheet.results.evenCount, 7);

  // A click on a line and on Add.
  results.chooseEntry(Page::IDC_DISTANCE_LIST, 0);
  EXPECT_EQ(dialog.sheet.results.selectedEntry, 0);
  EXPECT_EQ(results.controlText(Page::IDC_DISTANCE), "20.00 ft");
  results.clickButton(Page::IDC_ADD);
  EXPECT_EQ(dialog.sheet.results.userDistanceTexts.size(), 4u);
  EXPECT_EQ(list->count(), 4);

  // The list opening offers the value in every unit.
  auto* combo = qobject_cast<QComboBox*>(results.GetDlgItem(Page::IDC_DISTANCE));
  ASSERT_NE(combo, nullptr);
  combo->showPopup();
  combo->hidePopup();
  EXPECT_GT(combo->count(), 1);
  EXPECT_EQ(static_cast<int>(dialog.sheet.results.control(Page::IDC_DISTANCE).entries.size()),
            combo->count());
}

TEST(SheetView, AFailingPageKeepsItsTabAndTheFocusGoesToTheField) {
  page_test::RecordingBox box;
  MemberDialog dialog;
  dialog.OnInitDialog();
  PageView& results = dialog.view.pageView(0);
  results.typeText(Page::IDC_EVEN_COUNT, "-2");
  // The user clicks the FE tab.
  dialog.view.tabs()->setCurrentIndex(1);
  EXPECT_EQ(dialog.view.tabs()->currentIndex(), 0);
  EXPECT_EQ(dialog.sheet.getActiveIndex(), 0);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Even spacing is negative"});
  EXPECT_EQ(dialog.sheet.results.focusedControl(), Page::IDC_EVEN_COUNT);

  results.typeText(Page::IDC_EVEN_COUNT, "3");
  // The dialog's own activation goes through the window's sheet as well.
  EXPECT_TRUE(dialog.sheet.setActivePage(1));
  EXPECT_EQ(dialog.view.tabs()->currentIndex(), 1);
  EXPECT_EQ(dialog.sheet.results.evenCount, 3);
  EXPECT_EQ(dialog.view.pageView(1).controlText(Page::IDC_EVEN_COUNT), "4");
}

// For a person to look at: both distance pages in their dialog.
TEST(SheetView, Screenshots) {
  const std::filesystem::path folder = dialog_test::screenshotFolder();
  MemberDialog dialog;
  dialog.OnInitDialog();
  for (const auto& [index, name] : {std::pair{0, "result-points-page.png"}, std::pair{1, "fe-page.png"}}) {
    ASSERT_TRUE(dialog.sheet.setActivePage(index));
    const QPixmap picture = dialog.grab();
    // Measured once the picture has laid the window out: every text in it is whole.
    EXPECT_EQ(describeClippedTexts(findClippedTexts(dialog)), "");
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / name).string())));
  }
}

}  // namespace sheet_view_test
