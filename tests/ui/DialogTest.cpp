// The dialog layer as the program's dialogs rely on it: a dialog built from its template, data
// exchange that validates only when saving and stops at the first failure, notifications only for
// what the user does, scripted modal runs, and the dialog base's two services.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ui/BaseDlg.h"
#include "ui/DialogTestSupport.h"
#include "ui/DlgInformation.h"
#include "ui/LogicalFont.h"
#include "ui/MessageBoxService.h"

namespace ui_dialog_test {

using dialog_test::RecordingBox;

constexpr int kFirst = 1001, kSecond = 1002, kThird = 1003, kFourth = 1004;
// The template also takes kRadio + 1 and kRadio + 2, so 1031 and 1032 are in use as well.
constexpr int kCombo = 1010, kChoice = 1011, kList = 1020, kRadio = 1030, kCheck = 1040, kButton = 1050;

// Builds the form most tests here share. Positions and sizes are in dialog units, which the dialog
// turns into pixels with toPixelsX and toPixelsY.
DialogTemplate testTemplate() {
  DialogTemplate dialog;
  dialog.id = 900;
  dialog.caption = "Test Dialog";
  dialog.width = 240;
  dialog.height = 160;
  dialog.controls = {
      controlAt(kFirst, ControlKind::edit, "", 10, 10, 60, 12),
      controlAt(kSecond, ControlKind::edit, "", 10, 26, 60, 12),
      controlAt(kThird, ControlKind::edit, "", 10, 42, 60, 12),
      controlAt(kFourth, ControlKind::edit, "", 10, 58, 60, 12),
      controlAt(kCombo, ControlKind::dropDown, "", 80, 10, 60, 80),
      controlAt(kChoice, ControlKind::dropList, "", 80, 26, 60, 80),
      controlAt(kList, ControlKind::listBox, "", 150, 10, 80, 60),
      controlAt(kRadio, ControlKind::radioButton, "One", 10, 80, 40, 10),
      controlAt(kRadio + 1, ControlKind::radioButton, "Two", 10, 92, 40, 10),
      controlAt(kRadio + 2, ControlKind::radioButton, "Three", 10, 104, 40, 10),
      controlAt(kCheck, ControlKind::checkBox, "Jointed", 80, 80, 60, 10),
      controlAt(kButton, ControlKind::pushButton, "Apply", 80, 100, 50, 14),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 120, 140, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 180, 140, 50, 14),
  };
  // These indexes follow the order of the list above: 0 is kFirst, 6 is kList and 7 is kRadio. A
  // control inserted before them would move the settings to the wrong control.
  dialog.controls[0].groupStart = false;
  dialog.controls[7].groupStart = true;
  // In dialog units, like the positions; the tab stop test works out its expected pixel column
  // from the same 40.
  dialog.controls[6].tabStops = {40};
  return dialog;
}

// A dialog with four exchanged fields and two checks, as a real dialog has them.
class TestDlg : public BaseDlg {
 public:
  TestDlg() : BaseDlg(testTemplate()) {}
  // Serves both directions: UpdateData(false) shows the members in the controls and
  // UpdateData(true) reads them back. The order is part of the behaviour. Each check stands right
  // after the field it tests, because a failure puts the focus on the field exchanged last, and
  // nothing after a failed check is exchanged.
  void DoDataExchange(DataExchange& dx) override {
    dx.real(kFirst, first);
    dx.real(kSecond, second);
    // Has no effect while loading, so a negative value can still be shown. While saving it throws,
    // which is why the lines below need no test of their own.
    if (second < 0) failValidation(dx, "The second value must not be negative");
    dx.integer(kThird, third);
    dx.text(kFourth, fourth);
    if (fourth.empty()) failValidation(dx, "The fourth value is empty");
    dx.radio(kRadio, radio);
    dx.check(kCheck, checked);
  }
  // The starting values pass both checks, so a dialog that is loaded and saved unchanged succeeds,
  // and a test has to break only the field it is about.
  double first = 1.5, second = 2.0;
  int third = 3;
  std::string fourth = "four";
  int radio = 1, checked = 1;
};

TEST(Dialog, ControlsAreBuiltFromTheTemplateAndFoundByTheirId) {
  TestDlg dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Test Dialog");
  EXPECT_EQ(dialog.size(), QSize(dialog.toPixelsX(240), dialog.toPixelsY(160)));
  QWidget* second = dialog.GetDlgItem(kSecond);
  ASSERT_NE(second, nullptr);
  // The object name is the id written in decimal.
  EXPECT_EQ(second->objectName().toStdString(), "1002");
  EXPECT_EQ(second->geometry(),
            QRect(dialog.toPixelsX(10), dialog.toPixelsY(26), dialog.toPixelsX(60), dialog.toPixelsY(12)));
  // An id that no control has gives null.
  EXPECT_EQ(dialog.GetDlgItem(4242), nullptr);

  // Dialog units from the 8-point stand-in face: a quarter of the average of the 52 letters, an
  // eighth of the height.
  QFont font(QString::fromStdString(mapFontFace("MS Sans Serif")));
  // Adding half the divisor rounds to the nearest pixel: at 96 dpi (768 + 36) / 72 gives 11, where
  // plain division would give 10.
  font.setPixelSize((dialog.logicalDpiY() * 8 + 36) / 72);
  font.setKerning(false);
  const QFontMetrics metrics(font);
  int letters = 0;
  for (char c = 'A'; c <= 'Z'; ++c) letters += metrics.horizontalAdvance(QChar(c));
  for (char c = 'a'; c <= 'z'; ++c) letters += metrics.horizontalAdvance(QChar(c));
  const double average = letters / 52.0;
  // 400 units are 100 average characters, so a tolerance of 100 pixels lets the average used by
  // the dialog differ by one pixel from the exact one, as it can when rounded to a whole number.
  EXPECT_NEAR(dialog.toPixelsX(400), 100 * average, 100.0);
  EXPECT_EQ(dialog.toPixelsY(8), metrics.height());
}

TEST(Dialog, LoadingShowsTheValuesWithoutCheckingThem) {
  // Takes the place of the dialog layer's message box while it lives, so a warning ends up in
  // texts instead of waiting for a user.
  RecordingBox box;
  TestDlg dialog;
  // Both values break a check in DoDataExchange, so a check that ran while loading would show up
  // in the box.
  dialog.second = -4.0;
  dialog.fourth = "";
  EXPECT_TRUE(dialog.UpdateData(false));
  EXPECT_TRUE(box.texts.empty());
  EXPECT_EQ(dialog.controlText(kFirst), "1.5");
  // A real field keeps one decimal even for a whole number, while the integer field below shows
  // none.
  EXPECT_EQ(dialog.controlText(kSecond), "-4.0");
  EXPECT_EQ(dialog.controlText(kThird), "3");
}

TEST(Dialog, SavingStopsAtTheFirstFailureWithOneWarningAndTheFocusOnItsField) {
  RecordingBox box;
  TestDlg dialog;
  dialog.UpdateData(false);
  // Two fields are wrong at once, so the single message expected below also proves that the
  // exchange stopped at the first.
  dialog.setControlText(kSecond, "-2");
  dialog.setControlText(kFourth, "");
  // Set after loading, so the member differs from the empty text in its control. Reading the
  // fourth field would overwrite it with "".
  dialog.fourth = "kept";
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(box.texts, std::vector<std::string>{"The second value must not be negative"});
  EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(kSecond));
  // The whole text is selected, so the user's next typing replaces it.
  EXPECT_EQ(static_cast<QLineEdit*>(dialog.GetDlgItem(kSecond))->selectedText().toStdString(), "-2");
  // The fourth field was never read.
  EXPECT_EQ(dialog.fourth, "kept");

  // Corrected, the next failure comes up.
  dialog.setControlText(kSecond, "2");
  EXPECT_FALSE(dialog.UpdateData(true));
  // The box collects messages over both saves, so the newest one is last.
  EXPECT_EQ(box.texts.back(), "The fourth value is empty");
  EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(kFourth));
}

TEST(Dialog, NumbersReadWithoutTheLocaleAndTheFrameworksTextsOnFailure) {
  // Each row puts one text into one field of an otherwise valid dialog. Blanks around a number are
  // accepted, a comma is no decimal separator, and 99999999999 does not fit a 32-bit int, so it
  // fails with the same message as a fraction.
  const struct {
    int field;
    std::string text;
    bool passes;
    std::string message;
  } cases[] = {
      {kThird, "1.5", false, "Please enter an integer."},
      {kThird, " 12 ", true, ""},
      {kThird, "99999999999", false, "Please enter an integer."},
      {kFirst, "abc", false, "Please enter a number."},
      {kFirst, "1,5", false, "Please enter a number."},
      {kFirst, " 2.5e3 ", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingBox box;
    // A new dialog for each row, so a text refused in one row cannot make the next one fail.
    TestDlg dialog;
    // Needed before the save: until it is loaded, the fourth edit holds the template's empty text,
    // which would fail its own check.
    dialog.UpdateData(false);
    dialog.setControlText(c.field, c.text);
    EXPECT_EQ(dialog.UpdateData(true), c.passes);
    if (c.passes) {
      EXPECT_TRUE(box.texts.empty());
    } else {
      EXPECT_EQ(box.texts, std::vector<std::string>{c.message});
      EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(c.field));
    }
  }
  // The rows above look only at passing and messages. This part checks the values that arrive: "
  // 12 " gives 12 and " 2.5e3 " gives 2500.
  TestDlg dialog;
  dialog.UpdateData(false);
  dialog.setControlText(kThird, " 12 ");
  dialog.setControlText(kFirst, " 2.5e3 ");
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.third, 12);
  EXPECT_EQ(dialog.first, 2500.0);
}

TEST(Dialog, ADisabledFieldIsStillChecked) {
  RecordingBox box;
  TestDlg dialog;
  dialog.UpdateData(false);
  dialog.setControlText(kSecond, "-1");
  // Disabling changes nothing for the exchange, which still reads the control. A dialog that greys
  // out a field must therefore leave a valid value in it.
  dialog.enableControl(kSecond, false);
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(box.texts.size(), 1u);
}

TEST(Dialog, RadioGroupsAndChecksExchangeTheirIndex) {
  TestDlg dialog;
  // The exchanged number is the position within the group, counted from 0, so 2 checks the button
  // kRadio + 2.
  dialog.radio = 2;
  dialog.checked = 0;
  dialog.UpdateData(false);
  // Values that no control can deliver, so the 2 and the 0 expected below can only come from
  // reading the buttons.
  dialog.radio = -5;
  dialog.checked = 7;
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.radio, 2);
  EXPECT_EQ(dialog.checked, 0);
  // None checked reads -1.
  dialog.radio = -1;
  dialog.UpdateData(false);
  // 0 would stand for the first button, so the -1 below must come from a group with no button
  // checked.
  dialog.radio = 0;
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.radio, -1);
  // The group is named by its first button and holds only the three radio buttons, not the check
  // box that follows them in the template.
  EXPECT_EQ(dialog.radioGroup(kRadio), (std::vector<int>{kRadio, kRadio + 1, kRadio + 2}));
}

TEST(Dialog, NotificationsComeOnlyForWhatTheUserDoes) {
  TestDlg dialog;
  // An entry appears with its first notification, so the expected maps leave out what was not
  // heard instead of listing it with 0.
  std::map<std::string, int> heard;
  // Makes one handler for each name. The handlers hold heard by reference and name as a plain
  // pointer, which the string literals passed below keep valid.
  const auto count = [&heard](const char* name) { return [&heard, name] { ++heard[name]; }; };
  dialog.bind(kCombo, Notification::CBN_SELCHANGE, count("combo choice"));
  dialog.bind(kCombo, Notification::CBN_EDITCHANGE, count("combo typing"));
  dialog.bind(kList, Notification::LBN_SELCHANGE, count("list choice"));
  dialog.bind(kList, Notification::LBN_DBLCLK, count("list double click"));
  dialog.bind(kFirst, Notification::EN_CHANGE, count("edit change"));
  dialog.bind(kButton, Notification::BN_CLICKED, count("click"));
  // The entries are added after the handlers are bound, so adding must be silent too: the first
  // step still expects an empty map.
  for (const char* entry : {"a", "b", "c"}) {
    dialog.addString(kCombo, entry);
    dialog.addString(kList, std::string(entry) + "\tIn Use");
  }
  // The steps build on each other. Each after map holds the totals since the start, not the count
  // of its own step, so a step inserted here changes the expectation of every later one.
  const struct {
    const char* what;
    std::function<void()> act;
    std::map<std::string, int> after;
  } steps[] = {
      {"program selects",
       [&] {
         // Selecting from the program is silent for both controls; chooseEntry in the next steps
         // stands for the user.
         dialog.setCurSel(kCombo, 1);
         dialog.setCurSel(kList, 1);
       },
       {}},
      {"user chooses in the combo", [&] { dialog.chooseEntry(kCombo, 2); }, {{"combo choice", 1}}},
      {"user chooses in the list",
       [&] { dialog.chooseEntry(kList, 0); },
       {{"combo choice", 1}, {"list choice", 1}}},
      {"program sets texts",
       [&] {
         // An edit reports a change of its text even when the program makes it, so "edit change"
         // becomes 1. The combo stays silent for the same call.
         dialog.setControlText(kFirst, "5");
         dialog.setControlText(kCombo, "x");
       },
       {{"combo choice", 1}, {"list choice", 1}, {"edit change", 1}}},
      {"user types",
       [&] {
         // Typing is reported by both controls: "combo typing" appears with 1 and "edit change"
         // goes from 1 to 2.
         dialog.typeText(kCombo, "y");
         dialog.typeText(kFirst, "6");
       },
       {{"combo choice", 1}, {"list choice", 1}, {"edit change", 2}, {"combo typing", 1}}},
      {"user clicks and double clicks",
       [&] {
         dialog.clickButton(kButton);
         // Entry 0 was chosen before, so a double click on entry 2 is a new choice as well: "list
         // choice" goes from 1 to 2 and the double click is counted once.
         dialog.doubleClickEntry(kList, 2);
       },
       {{"combo choice", 1},
        {"list choice", 2},
        {"edit change", 2},
        {"combo typing", 1},
        {"click", 1},
        {"list double click", 1}}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    // Comparing whole maps also catches a notification that arrives under another name than
    // expected.
    EXPECT_EQ(heard, step.after);
  }
  // Entries carry their numbers, whatever the program selects.
  dialog.setItemData(kCombo, 2, 7);
  dialog.setItemData(kList, 1, 42);
  EXPECT_EQ(dialog.getItemData(kCombo, 2), 7);
  EXPECT_EQ(dialog.getItemData(kList, 1), 42);
  // An entry whose number was not set reads 0.
  EXPECT_EQ(dialog.getItemData(kList, 0), 0);
  EXPECT_EQ(dialog.getCount(kList), 3);
  // The texts keep their tab.
  EXPECT_EQ(static_cast<QListWidget*>(dialog.GetDlgItem(kList))->item(0)->text().toStdString(), "a\tIn Use");
}

// An editable text of several lines exchanges "\r\n" between its lines, shows them as lines and
// tells of each change as a one-line edit does.
TEST(Dialog, AnEditOfSeveralLinesKeepsItsLineEnds) {
  DialogTemplate form;
  form.id = 901;
  form.caption = "Notes";
  form.width = 120;
  form.height = 80;
  form.controls = {controlAt(kFirst, ControlKind::editableMultiLineEdit, "", 5, 5, 110, 50)};
  // A dialog with one field and no checks, so its result depends only on how the text is
  // exchanged.
  class NotesDlg : public BaseDlg {
   public:
    explicit NotesDlg(DialogTemplate form) : BaseDlg(std::move(form)) {}
    void DoDataExchange(DataExchange& dx) override { dx.text(kFirst, notes); }
    std::string notes = "one\r\ntwo";
  } dialog(form);
  int changes = 0;
  dialog.bind(kFirst, Notification::EN_CHANGE, [&changes] { ++changes; });
  ASSERT_TRUE(dialog.UpdateData(false));
  auto* edit = qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(kFirst));
  // The cast gives null for any other widget class, so this also checks that the template's kind
  // makes an edit of several lines.
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(edit->isReadOnly());
  // A block is one line of the document. "\r\n" must count as one break: "one\r\ntwo" gives 2
  // blocks, while a break for each character would give 3.
  EXPECT_EQ(edit->document()->blockCount(), 2);
  // Emptied, so the text expected after the save has to come from the edit, with its "\r\n" in
  // place.
  dialog.notes.clear();
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.notes, "one\r\ntwo");

  // Loading may already have raised notifications, so only those after this point count. The typed
  // text may arrive as several changes, which is why the check below asks for more and not for
  // exactly one.
  const int before = changes;
  // The typed text replaces the old one instead of being added to it: three lines remain.
  dialog.typeText(kFirst, "one\r\ntwo\r\nthree");
  EXPECT_GT(changes, before);
  EXPECT_EQ(edit->document()->blockCount(), 3);
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.notes, "one\r\ntwo\r\nthree");
}

// The text after a tab starts at the list's tab stop (40 dialog units), not where the first piece
// ends.
TEST(Dialog, AListDrawsTheTextAfterATabAtItsTabStop) {
  TestDlg dialog;
  dialog.addString(kList, "a\tIn Use");
  auto* list = static_cast<QListWidget*>(dialog.GetDlgItem(kList));
  // Without a current row there is no highlight, whose dark background could be taken for letters.
  list->setCurrentRow(-1);
  dialog.show();
  const QImage picture = list->viewport()->grab().toImage();
  const QRect row = list->visualItemRect(list->item(0));
  // The column where the second piece should start, in viewport pixels: 2 pixels at the left edge,
  // then the tab stop.
  const int stop = 2 + dialog.toPixelsX(40);
  // The darkest columns of the row: the letters.
  std::vector<int> inked;
  // Collects, from left to right, each column that has a dark pixel within the row. The break
  // lists a column only once, and the limit on y keeps pixel() inside the picture.
  for (int x = 0; x < picture.width(); ++x)
    for (int y = row.top(); y <= row.bottom() && y < picture.height(); ++y)
      if (qGray(picture.pixel(x, y)) < 100) {
        inked.push_back(x);
        break;
      }
  ASSERT_FALSE(inked.empty());
  // "a" near the left edge, then nothing until the stop, where "In Use" begins.
  EXPECT_LT(inked.front(), 10);
  bool gap = false;
  int second = -1;
  // The first jump of more than 5 columns is the space left by the tab; smaller steps lie between
  // letters. With ink at 3, 4, 8 and 70, the step from 4 to 8 is passed over and second becomes
  // 70.
  for (std::size_t i = 1; i < inked.size(); ++i)
    if (inked[i] - inked[i - 1] > 5) {
      gap = true;
      second = inked[i];
      break;
    }
  ASSERT_TRUE(gap);
  EXPECT_GE(second, stop);
  // A few pixels of slack, because a letter's ink need not begin exactly where the letter is
  // placed.
  EXPECT_LE(second, stop + 3);
}

TEST(Dialog, TheDropDownHandlerFillsTheListBeforeItOpens) {
  TestDlg dialog;
  dialog.show();
  dialog.bind(kChoice, Notification::CBN_DROPDOWN, [&dialog] {
    // Emptied first, or each opening would add the same three entries again.
    dialog.resetContent(kChoice);
    for (const char* entry : {"LRFD (SI)", "LRFD (US)", "LFD (US)"}) dialog.addString(kChoice, entry);
  });
  auto* combo = static_cast<QComboBox*>(dialog.GetDlgItem(kChoice));
  // Still empty although the handler is bound: it runs only when the list is opened, and showPopup
  // must have filled it by the time it returns.
  EXPECT_EQ(combo->count(), 0);
  combo->showPopup();
  EXPECT_EQ(combo->count(), 3);
  combo->hidePopup();
}

TEST(Dialog, AScriptedRunAnswersOkOrCancelAndOkNeedsAValidExchange) {
  RecordingBox box;
  // The script is kept for template id 900 and plays the user in the next DoModal of a dialog with
  // that id, so it has to be set before the run.
  scriptModal(900, [](Dialog& dialog) {
    dialog.setControlText(kSecond, "-1");
    dialog.clickButton(IDOK);  // refused: the dialog stays open
    dialog.setControlText(kSecond, "8");
    dialog.clickButton(IDOK);
  });
  TestDlg accepted;
  // The run loads the members into the controls before the script acts. Otherwise the empty fourth
  // edit would make the second OK fail too.
  EXPECT_EQ(accepted.DoModal(), IDOK);
  EXPECT_EQ(accepted.second, 8.0);
  // One warning, from the refused OK; the accepted one adds none.
  EXPECT_EQ(box.texts.size(), 1u);

  scriptModal(900, [](Dialog& dialog) {
    // A valid value, so only the cancelling can keep it from reaching the member, which stays at
    // 2.0.
    dialog.setControlText(kSecond, "9");
    dialog.clickButton(IDCANCEL);
  });
  TestDlg cancelled;
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.second, 2.0);
  // Both scripts were used up. One left over could answer a dialog of the same id in a later test.
  EXPECT_EQ(clearModalScripts(), 0);
}

TEST(Dialog, ADialogPaintsItsOwnDrawingAfterTheDefaultPainting) {
  class PreviewDlg : public BaseDlg {
   public:
    PreviewDlg() : BaseDlg(testTemplate()) {}

   protected:
    void OnPaint(QPainter& painter) override { painter.fillRect(QRect(0, 0, 20, 20), Qt::red); }
  };
  PreviewDlg dialog;
  const QImage picture = dialog.grab().toImage();
  // The first pixel lies inside the red square, so the override painted over the default
  // background; the second lies outside it and must not be red.
  EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_NE(picture.pixelColor(30, 5), QColor(Qt::red));
}

TEST(BaseDlg, FailValidationActsOnlyWhileSaving) {
  RecordingBox box;
  TestDlg dialog;
  // The second argument gives the direction: false loads, true saves.
  DataExchange loading(dialog, false);
  BaseDlg::failValidation(loading, "not shown");
  EXPECT_TRUE(box.texts.empty());
  DataExchange saving(dialog, true);
  // The message is shown before the exception is thrown, so the box holds it although the call
  // does not return.
  EXPECT_THROW(BaseDlg::failValidation(saving, "shown"), DataExchangeFailed);
  EXPECT_EQ(box.texts, std::vector<std::string>{"shown"});
}

TEST(BaseDlg, ATextIsFittedToTheWidthWithDotsAtItsEnd) {
  TestDlg dialog;
  // Must be the font the dialog measures with, or the widths below would not match its decisions.
  // At 96 dpi 768 / 72 gives 10 pixels, rounded down, unlike the font for dialog units.
  const QFontMetrics metrics(dialog_test::fittingFont(dialog));
  const auto width = [&](const std::string& text) {
    return metrics.horizontalAdvance(QString::fromStdString(text));
  };
  const int average = metrics.averageCharWidth();
  const std::string name = "Span number one of the long approach viaduct";

  // A text that fits comes back unchanged. The last argument is a control id, and 0 names none.
  EXPECT_EQ(dialog.fitTextToWidth("Span 1", 200, 0), "Span 1");

  const int available = 120;
  const std::string fitted = dialog.fitTextToWidth(name, available, 0);
  // Makes sure some of the name is left before the dots and that the substr calls below stay in
  // range.
  ASSERT_GT(fitted.size(), 3u);
  EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
  // With position 0, rfind looks only at the start, so this checks that what stands before the
  // dots is the beginning of the name.
  EXPECT_EQ(name.rfind(fitted.substr(0, fitted.size() - 3), 0), 0u);
  EXPECT_LE(width(fitted), available);
  // One more character of the name would not fit.
  const std::string longer = name.substr(0, fitted.size() - 2) + "...";
  // The fitted size includes three dots, so size - 2 takes one character more than was kept: a
  // result of 10 characters keeps 7 of the name, and longer takes 8.
  EXPECT_GT(width(longer), available);

  // The control's width less 20 when no width is given; a given width wins over the control.
  const int control = dialog.GetDlgItem(kFirst)->width();
  const std::string byControl = dialog.fitTextToWidth(name, 0, kFirst);
  EXPECT_LE(width(byControl), control - 20);
  EXPECT_EQ(dialog.fitTextToWidth(name, available, kFirst), fitted);

  // One pixel below two average characters the result is empty. With an average of 6 pixels, 11
  // gives "" and 12 gives the two letters expected below.
  EXPECT_EQ(dialog.fitTextToWidth(name, 2 * average - 1, 0), "");
  // Nothing down to two characters fits: the first two characters, without dots.
  EXPECT_EQ(dialog.fitTextToWidth("WWWWWWWW", 2 * average, 0), "WW");
}

// The openings of the help pieces, in order, word for word.
const std::map<int, std::vector<std::string>> kOpenings = {
    {0,
     {"Connections may be described using keywords (fix, pin, etc.), or springs.",
      "If the user chooses to specify the connection as spring coefficients, two springs are allowed.",
      "The rotation spring allows description of rotation terms oriented in the direction of the skew.",
      "If there is no skew, only one spring is necessary", "A connection may be jointed or continuous."}},
    {1,
     {"Effective dimensions provide a way to account for the rigidity normally found at the integral bent or "
      "abutment connection to the span",
      "Effective dimensions alter the location at which results are obtained and specification checks are "
      "performed",
      "1)  No effective dimension (a value of 0.0).",
      "2)  A positive effective dimension, modeled as a rigid link.",
      "3)  A positive effective dimension, but not modeled as a rigid link.",
      "In contrast, a HXW support width has the effect of using the moment at the support width face"}},
    {2,
     {"Users are allowed to enter point or distributed loads on members in the bridge.",
      "The loads may be applied to specific load combinations.",
      "Dead loads and added dead loads are assumed to act in the direction of gravity"}},
    {3,
     {"The live load distribution (number of live load lanes) may be program determined or user specified.",
      "It should be noted that the multiple presence factor is not used in any live load "
      "factoring.\r\n\r\n\r\n"
      "Program Calculated:\r\n\r\nThere are two main divisions of live load distribution:  for "
      "superstructure "
      "members and for substructure members.",
      "When applying the LFD specification for superstructure members",
      "For substructure members, the integer portion of 12 ft wide lanes",
      "\r\n\r\n\r\nUser Specified:\r\n\r\nThe user can specify a layout of lane information",
      "For superstructure members, there is always a beginning number of lanes.",
      "For substructure members, there is also a beginning number of lanes."}},
};

TEST(DlgInformation, EveryTopicHasItsHeadingAndOpensEachPieceWithItsWords) {
  // Indexed by topic number, so it has to stay in step with the keys 0 to 3 of kOpenings.
  const char* headings[] = {"Information About Connections", "Information About Effective Dimensions",
                            "Information About Loads", "Information About Live Load Distribution"};
  for (const auto& [topic, openings] : kOpenings) {
    SCOPED_TRACE(topic);
    const HelpTopic help = helpTopic(topic);
    EXPECT_EQ(help.heading, headings[topic]);
    EXPECT_EQ(help.paragraph.rfind(openings.front(), 0), 0u);
    // Each search starts where the previous opening ended, so a piece that is present but out of
    // order fails as well.
    std::size_t at = 0;
    for (const std::string& opening : openings) {
      const std::size_t found = help.paragraph.find(opening, at);
      ASSERT_NE(found, std::string::npos) << opening;
      // Every piece after the first starts after a blank line.
      if (&opening != &openings.front() && opening.rfind("\r\n", 0) != 0) {
        // The search started behind the first opening, so found - 4 cannot fall below 0. Pieces
        // whose opening begins with "\r\n" are left out because they bring their blank lines with
        // them.
        EXPECT_EQ(help.paragraph.substr(found - 4, 4), "\r\n\r\n") << opening;
      }
      at = found + opening.size();
    }
    const bool endsWithBlankLine =
        help.paragraph.size() > 4 && help.paragraph.substr(help.paragraph.size() - 4) == "\r\n\r\n";
    EXPECT_EQ(endsWithBlankLine, topic != 0);
    if (topic == 0) {
      EXPECT_NE(help.paragraph.back(), '\n');
    }
  }
  // The number after the last topic gives an empty heading and no error.
  EXPECT_EQ(helpTopic(4).heading, "");
}

TEST(DlgInformation, TheTextsGoIntoTheControlsWhenItOpens) {
  // Each fill runs on a new dialog before it opens; the three texts are what the controls must
  // show once it is open.
  const struct {
    const char* what;
    std::function<void(DlgInformation&)> fill;
    std::string caption, title, body;
  } cases[] = {
      {"nothing set", [](DlgInformation&) {}, "Information", "Information Title", ""},
      {"outside the topics",
       [](DlgInformation& d) {
         // Both numbers lie just outside the topics 0 to 3 and leave the default texts in place.
         d.setTopic(4);
         d.setTopic(-1);
       },
       "Information", "Information Title", ""},
      {"own texts",
       [](DlgInformation& d) {
         d.setCaption("Batch Messages");
         d.setTitle("Warnings");
         // Paragraphs are joined with "\r\n\r\n", and an empty one keeps its place: the separators
         // before and after it meet, which gives four line ends in a row.
         d.setParagraphs({"first", ""});
         d.addParagraph("third");
       },
       "Batch Messages", "Warnings", "first\r\n\r\n\r\n\r\nthird"},
      {"topic then a paragraph",
       [](DlgInformation& d) {
         d.setTopic(2);
         // The text of topic 2 already ends with a blank line and the separator is still added, so
         // four line ends stand before "Added.".
         d.addParagraph("Added.");
       },
       "Information", "Information About Loads", helpTopic(2).paragraph + "\r\n\r\nAdded."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The checks sit inside the script, so a run that skipped it would pass unnoticed without this
    // flag.
    bool ran = false;
    scriptModal(DlgInformation::kTemplateId, [&](Dialog& dialog) {
      ran = true;
      EXPECT_EQ(dialog.windowTitle().toStdString(), c.caption);
      EXPECT_EQ(dialog.controlText(DlgInformation::kTitleId), c.title);
      EXPECT_EQ(dialog.controlText(DlgInformation::kBodyId), c.body);
      dialog.clickButton(IDOK);
    });
    DlgInformation information;
    c.fill(information);
    EXPECT_EQ(information.DoModal(), IDOK);
    EXPECT_TRUE(ran);
  }
}

// For a person to look at: topic 1 as the span geometry page shows it.
TEST(DlgInformation, Screenshot) {
  const std::filesystem::path folder = dialog_test::screenshotFolder();
  DlgInformation information;
  information.setTopic(1);
  // Called directly because there is no modal run here; it puts the texts into the controls before
  // the picture is taken.
  information.OnInitDialog();
  const QPixmap picture = information.grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / "information-topic-1.png").string())));
}

}  // namespace ui_dialog_test
