// Property sheets inside their dialog: every page made at once, the sheet over its placeholder,
// and a page whose values do not validate keeps the focus of the sheet.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPixmap>
#include <QTabWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/BaseDlg.h"
#include "ui/PropertySheet.h"
#include "ui/DialogTestSupport.h"
#include "ui/MessageBoxService.h"

namespace {

using dialog_test::RecordingBox;

// Control ids shared by the page templates, the data exchange and the tests, which must all name
// the same field.
constexpr int kBegin = 1190, kHinge = 1132;

DialogTemplate pageTemplate(int id, const char* caption, int fieldId) {
  DialogTemplate page;
  page.id = id;
  page.caption = caption;
  page.width = 280;
  page.height = 170;
  page.controls = {controlAt(fieldId, ControlKind::edit, "", 10, 10, 80, 12)};
  return page;
}

// The page with a rule: a value starting with a minus sign fails the exchange, which is what keeps
// the sheet from leaving it.
class GeometryPage : public PropertyPage {
 public:
  GeometryPage() : PropertyPage(pageTemplate(223, "Geometry", kBegin)) {}
  // One exchange serves both directions, loading the field and storing it. The check follows the
  // transfer so that it sees what was just typed; a refused text has therefore already reached the
  // member.
  void DoDataExchange(DataExchange& dx) override {
    dx.text(kBegin, begin);
    if (!begin.empty() && begin[0] == '-') BaseDlg::failValidation(dx, "Beginning effective dimension is negative");
  }
  std::string begin = "0.00 ft";
};

// Has no check of its own, so its exchange cannot refuse a value.
class HingePage : public PropertyPage {
 public:
  HingePage() : PropertyPage(pageTemplate(224, "Hinges", kHinge)) {}
  void DoDataExchange(DataExchange& dx) override { dx.text(kHinge, distance); }
  std::string distance = "40.00 ft";
};

// A sheet declares its pages in tab order.
class SpanSheet : public PropertySheet {
 public:
  // The pages are members and already constructed when this body runs. The order of the calls sets
  // the indices the tests use: 0 for Geometry, 1 for Hinges.
  SpanSheet() : PropertySheet("Span") {
    addPage(geometryPage);
    addPage(hinges);
  }
  GeometryPage geometryPage;
  HingePage hinges;
};

// The placeholder ends at 7 + 200 = 207 units, above the button row at 215, so the sheet laid over
// it leaves the buttons free.
DialogTemplate ownerTemplate() {
  DialogTemplate dialog;
  dialog.id = 225;
  dialog.caption = "Spans";
  dialog.width = 320;
  dialog.height = 240;
  dialog.controls = {
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 7, 7, 300, 200),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 200, 215, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 260, 215, 50, 14),
  };
  return dialog;
}

class SpanDialog : public BaseDlg {
 public:
  SpanDialog() : BaseDlg(ownerTemplate()) {}
  // The sheet is embedded after the base initialisation has succeeded; if that fails, no sheet is
  // made.
  bool OnInitDialog() override {
    if (!BaseDlg::OnInitDialog()) return false;
    sheet.createEmbedded(*this);
    return true;
  }
  SpanSheet sheet;
};

TEST(PropertySheet, TheSheetCoversItsPlaceholderAndEveryPageIsMadeAtOnce) {
  SpanDialog dialog;
  dialog.OnInitDialog();
  const QWidget* placeholder = dialog.GetDlgItem(1131);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(dialog.sheet.parentWidget(), &dialog);
  EXPECT_EQ(dialog.sheet.geometry(), placeholder->geometry());
  // Template sizes are in dialog units, so they are converted with the dialog's own factors before
  // they are compared with pixels.
  EXPECT_EQ(dialog.sheet.geometry().size(), QSize(dialog.toPixelsX(300), dialog.toPixelsY(200)));
  EXPECT_EQ(dialog.sheet.tabs()->geometry(),
            dialog.sheet.rect().marginsRemoved(dialog.sheet.contentsMargins()));
  // The page the user never opened holds its values already.
  EXPECT_TRUE(dialog.sheet.hinges.isCreated());
  EXPECT_EQ(dialog.sheet.hinges.controlText(kHinge), "40.00 ft");
  EXPECT_EQ(dialog.sheet.getActiveIndex(), 0);
  EXPECT_EQ(dialog.sheet.tabs()->tabText(1).toStdString(), "Hinges");
}

TEST(PropertySheet, APageThatFailsItsExchangeStaysCurrent) {
  // Collects the texts of the message boxes, so that the test can count the refusals.
  RecordingBox box;
  SpanDialog dialog;
  dialog.OnInitDialog();
  dialog.sheet.geometryPage.setControlText(kBegin, "-2 ft");

  EXPECT_FALSE(dialog.sheet.setActivePage(1));
  EXPECT_EQ(dialog.sheet.getActiveIndex(), 0);
  // The user clicking the other tab meets the same check.
  dialog.sheet.tabs()->setCurrentIndex(1);
  // The tab widget has to be put back too, or the visible tab and the sheet's active page would
  // disagree.
  EXPECT_EQ(dialog.sheet.tabs()->currentIndex(), 0);
  EXPECT_EQ(dialog.sheet.getActiveIndex(), 0);
  // One message for each refused attempt: the call to setActivePage and the change made through
  // the tab widget.
  EXPECT_EQ(box.texts, (std::vector<std::string>(2, "Beginning effective dimension is negative")));

  dialog.sheet.geometryPage.setControlText(kBegin, "2 ft");
  dialog.sheet.tabs()->setCurrentIndex(1);
  EXPECT_EQ(dialog.sheet.getActiveIndex(), 1);
  // Leaving the page stored the corrected text in its member.
  EXPECT_EQ(dialog.sheet.geometryPage.begin, "2 ft");
}

TEST(PropertySheet, TheTabKeyWalksFromTheDialogsButtonsIntoThePage) {
  SpanDialog dialog;
  dialog.OnInitDialog();
  dialog.show();
  dialog.activateWindow();
  // Showing and activating take effect through events, so these are handled before the focus is
  // set.
  QApplication::processEvents();
  dialog.GetDlgItem(IDCANCEL)->setFocus();
  bool reached = false;
  // The limit of six steps makes a broken focus chain fail the test instead of looping for ever.
  // Each key goes to whichever widget has the focus by then, or to the dialog if none has.
  for (int step = 0; step < 6 && !reached; ++step) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, &tab);
    reached = QApplication::focusWidget() == dialog.sheet.geometryPage.GetDlgItem(kBegin);
  }
  EXPECT_TRUE(reached);
}

TEST(PropertySheet, ActivatingAPageAgainLoadsItsValuesAgain) {
  SpanDialog dialog;
  dialog.OnInitDialog();
  // Changing the member leaves the control as it was; the new value appears when the page is
  // activated and its exchange loads it.
  dialog.sheet.hinges.distance = "55.00 ft";
  EXPECT_EQ(dialog.sheet.hinges.controlText(kHinge), "40.00 ft");
  ASSERT_TRUE(dialog.sheet.setActivePage(1));
  EXPECT_EQ(dialog.sheet.hinges.controlText(kHinge), "55.00 ft");
  dialog.sheet.setTabText(1, "Hinge 1");
  EXPECT_EQ(dialog.sheet.tabs()->tabText(1).toStdString(), "Hinge 1");
}

// For a person to look at: a sheet of two pages in its dialog.
TEST(PropertySheet, Screenshot) {
  const std::filesystem::path folder = dialog_test::screenshotFolder();
  SpanDialog dialog;
  dialog.OnInitDialog();
  const QPixmap picture = dialog.grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / "property-sheet.png").string())));
}

}  // namespace
