// The window side of the shell's message box, file dialog and popup menu, driven the way a user would answer
// them: the test presses the button or picks the file once the box or dialog is up.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/TempFiles.h"
#include "ui/WindowFileDialog.h"
#include "ui/WindowMessageBox.h"
#include "ui/WindowPopupMenu.h"

namespace {

// Runs the action on the modal window once it is up; the test fails (and the window is closed)
// when none comes.
void whenModalIsUp(std::function<void(QWidget&)> action) {
  // A zero timer fires as soon as an event loop runs, which here is the loop of the modal window
  // itself. So this must be called before the blocking call that opens the window. The action is
  // captured by copy because it runs after this function has returned.
  QTimer::singleShot(0, [action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      ADD_FAILURE() << "no modal window came up";
      return;
    }
    action(*modal);
  });
}

// A folder of the test, removed with what it holds.
struct TestFolder {
  // The fixture asks for a folder named "settings" and the tests take the default name, so both
  // can exist side by side and each is removed on its own.
  explicit TestFolder(const std::string& name = "dialog") : path(test_support::tempPath(name)) {
    std::filesystem::create_directories(path);
  }
  ~TestFolder() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name) const { return (std::filesystem::path(path) / name).string(); }
  // The stream is a temporary that closes at the end of the statement, so the one-byte file is on
  // disk when the call returns.
  void touch(const std::string& name) const { std::ofstream(file(name)) << "x"; }
  std::string path;
};

// The file dialog keeps its last folder and view in Qt's own settings of the user; a test must
// leave the user's settings alone, so they go to a folder of the test for its duration.
class WindowFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This has to happen before a dialog is created. The folder is a member of the fixture: it is
    // made before SetUp and removed after TearDown, so it exists for as long as the settings point
    // to it.
    redirect(QString::fromStdString(settingsFolder.path));
  }
  // QSettings offers no way to ask for the path in force, so the user's standard configuration
  // folder is set again instead of a remembered value.
  void TearDown() override { redirect(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)); }

  static void redirect(const QString& folder) {
    // The path is kept per format, so each of the two has to be redirected.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
  }

  // Where the dialogs' own settings went: inside the test's folder, never the user's.
  bool settingsKeptInTheTestsFolder() const {
    return std::filesystem::exists(std::filesystem::path(settingsFolder.path) / "QtProject.conf");
  }

  const TestFolder settingsFolder{"settings"};
};

// The text mixes a tag-like "<x>" with a CR LF line break. The box must show the first literally,
// which is why the plain text format is checked, and must turn the second into a single line feed.
TEST(WindowMessageBox, TheBoxShowsTheTextUnderTheProgramsCaptionWithItsButtonsAndIcon) {
  const struct {
    WindowMessageBox::Icons icons;
    MessageBoxService::Buttons buttons;
    QMessageBox::StandardButtons shown;
    QMessageBox::Icon icon;
  } cases[] = {
      {WindowMessageBox::Icons::application, MessageBoxService::Buttons::ok, QMessageBox::Ok,
       QMessageBox::Warning},
      {WindowMessageBox::Icons::application, MessageBoxService::Buttons::yesNoCancel,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question},
      {WindowMessageBox::Icons::none, MessageBoxService::Buttons::ok, QMessageBox::Ok, QMessageBox::NoIcon},
      {WindowMessageBox::Icons::none, MessageBoxService::Buttons::yesNoCancel,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon},
  };
  for (const auto& c : cases) {
    // The trace prints the button set as a number. Two rows share each set, so the icon
    // expectation tells which of them failed.
    SCOPED_TRACE(static_cast<int>(c.shown));
    // The WindowMessageBox is a temporary that is gone after this statement, so the box it returns
    // has to stand on its own.
    const auto box =
        WindowMessageBox(c.icons).makeBox("Persistence Error: <x>\r\n(check point 1)", c.buttons);
    EXPECT_EQ(box->windowTitle().toStdString(), "Orvale");
    EXPECT_EQ(box->text().toStdString(), "Persistence Error: <x>\n(check point 1)");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->standardButtons(), c.shown);
    EXPECT_EQ(box->icon(), c.icon);
  }
}

// For a person to look at: the save question as the user meets it (under the build tree's
// screenshots/, or ORVALE_SCREENSHOT_DIR).
TEST(WindowMessageBox, Screenshot) {
  const char* dir = std::getenv("ORVALE_SCREENSHOT_DIR");
  const std::filesystem::path folder =
      dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(folder);
  const auto box =
      WindowMessageBox().makeBox("Save changes to bridge.orv?", MessageBoxService::Buttons::yesNoCancel);
  // The box is never shown, so it has to be laid out to its natural size before it is grabbed.
  box->adjustSize();
  const QPixmap picture = box->grab();
  ASSERT_FALSE(picture.isNull());
  // Only a coarse check of the shape, as a question with three buttons is wider than high. The
  // rest is for the eye.
  EXPECT_GT(picture.width(), picture.height());
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / "message-box-question.png").string())));
}

// Each row is a full round: the timer is armed, showMessage blocks, the action ends the box from
// inside its loop, and the returned answer is compared. The last row ends the box through reject
// instead of a button and must give the same answer as Cancel.
TEST(WindowMessageBox, TheAnswerIsTheButtonPressedAndClosingAQuestionCancels) {
  const struct {
    MessageBoxService::Buttons buttons;
    QMessageBox::StandardButton press;  // NoButton: Escape
    int answer;
  } cases[] = {
      {MessageBoxService::Buttons::ok, QMessageBox::Ok, MessageBoxService::answerOk},
      {MessageBoxService::Buttons::yesNoCancel, QMessageBox::Yes, MessageBoxService::answerYes},
      {MessageBoxService::Buttons::yesNoCancel, QMessageBox::No, MessageBoxService::answerNo},
      {MessageBoxService::Buttons::yesNoCancel, QMessageBox::Cancel, MessageBoxService::answerCancel},
      {MessageBoxService::Buttons::yesNoCancel, QMessageBox::NoButton, MessageBoxService::answerCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.press));
    whenModalIsUp([press = c.press](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      // An ASSERT inside a lambda leaves only the lambda; the test goes on in the blocking call.
      ASSERT_NE(box, nullptr);
      if (press == QMessageBox::NoButton)
        box->reject();
      else
        box->button(press)->click();
    });
    WindowMessageBox messageBox;
    EXPECT_EQ(messageBox.showMessage("Save changes to Untitled?", c.buttons), c.answer);
  }
}

// The filter string alternates descriptions and patterns, split at "|". Both a single and a double
// bar are accepted as its end, and neither adds an empty filter. "Input files|*.ofe;*.b2k||"
// becomes "Input files (*.ofe *.b2k)", while a description that already shows its pattern is not
// given it twice.
TEST_F(WindowFileDialogTest, TheProgramsFiltersBecomeTheDialogsFilters) {
  const struct {
    std::string filter;
    QStringList filters;
  } cases[] = {
      {"Orvale Files (*.orv)|*.orv|All Files (*.*)|*.*||", {"Orvale Files (*.orv)", "All Files (*.*)"}},
      {"Orvale output files (*.ovr)|*.ovr|Text files (*.txt)|*.txt|",
       {"Orvale output files (*.ovr)", "Text files (*.txt)"}},
      // A description without its patterns shows them; several patterns are separated by blanks.
      {"Input files|*.ofe;*.b2k||", {"Input files (*.ofe *.b2k)"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(WindowFileDialog::dialogFilters(c.filter), c.filters);
  }
}

TEST_F(WindowFileDialogTest, ASaveAddsTheDefaultExtensionAndLeavesTheWorkingFolder) {
  const TestFolder folder;
  // Taken before the dialog opens, because the dialog is then moved to another folder and the
  // process must not follow it.
  const QString workingFolder = QDir::currentPath();
  whenModalIsUp([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    dialog->setDirectory(QString::fromStdString(folder.path));
    dialog->selectFile(QStringLiteral("bridge"));
    // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
    // virtual and still runs the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
  });
  FileDialogService::Request request;
  request.save = true;
  request.defaultExtension = "orv";
  request.filter = "Orvale Files (*.orv)|*.orv||";
  WindowFileDialog files;
  const std::vector<std::string> chosen = files.chooseFiles(request);
  ASSERT_EQ(chosen.size(), 1u);
  // The typed name was "bridge", so ".orv" can only come from defaultExtension. Comparing paths
  // rather than strings keeps the form of the separators out of it.
  EXPECT_EQ(std::filesystem::path(chosen[0]), std::filesystem::path(folder.file("bridge.orv")));
  EXPECT_EQ(QDir::currentPath(), workingFolder);
  // Qt's file dialog writes its settings when it is destroyed, so the file can be looked for only
  // after chooseFiles has returned.
  EXPECT_TRUE(settingsKeptInTheTestsFolder());
}

TEST_F(WindowFileDialogTest, SavingOverAnExistingFileAsksFirst) {
  const TestFolder folder;
  // The name typed below has no extension, so the clash is found only if ".orv" is added before
  // the check for an existing file.
  folder.touch("bridge.orv");
  bool asked = false;
  whenModalIsUp([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(QString::fromStdString(folder.path));
    dialog->selectFile(QStringLiteral("bridge"));
    // The question comes up inside accept; answering No keeps the dialog open, then it is cancelled.
    whenModalIsUp([&asked, dialog](QWidget& question) {
      auto* box = qobject_cast<QMessageBox*>(&question);
      ASSERT_NE(box, nullptr);
      asked = true;
      box->button(QMessageBox::No)->click();
      // Posted instead of called, so that the question can close and accept can return before the
      // dialog is cancelled. With the dialog as context, the call is dropped if the dialog is
      // already gone.
      QTimer::singleShot(0, dialog, &QFileDialog::reject);
    });
    // This blocks in the question's own loop, so the inner action has to be armed beforehand. By
    // then the question is the active modal window, not the dialog.
    static_cast<QDialog*>(dialog)->accept();
  });
  FileDialogService::Request request;
  request.save = true;
  request.defaultExtension = "orv";
  WindowFileDialog files;
  EXPECT_TRUE(files.chooseFiles(request).empty());
  // A plain cancel would give an empty result too; only this flag shows that the question came up.
  EXPECT_TRUE(asked);
}

// The names are given as c, a while the folder lists a, b, c. The result must therefore follow the
// choice and not be sorted, and b must not slip in.
TEST_F(WindowFileDialogTest, SeveralFilesComeInTheOrderChosenAndCancelGivesNone) {
  const TestFolder folder;
  for (const char* name : {"a.orv", "b.orv", "c.orv"}) folder.touch(name);
  whenModalIsUp([&](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    dialog->setDirectory(QString::fromStdString(folder.path));
    // Several names are entered as quoted names separated by blanks.
    dialog->selectFile(QStringLiteral("\"c.orv\" \"a.orv\""));
    static_cast<QDialog*>(dialog)->accept();
  });
  FileDialogService::Request request;
  request.multipleFiles = true;
  request.filter = "Orvale Files (*.orv)|*.orv||";
  WindowFileDialog files;
  const std::vector<std::string> chosen = files.chooseFiles(request);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(std::filesystem::path(chosen[0]).filename(), "c.orv");
  EXPECT_EQ(std::filesystem::path(chosen[1]).filename(), "a.orv");

  // The same service object is used again, so the cancelled round must not return the two files of
  // the round before.
  whenModalIsUp([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
  EXPECT_TRUE(files.chooseFiles(request).empty());
}

}  // namespace

namespace {

// The values are command, text, enabled, checked and children. An item with nothing set is a
// separator, and "&View" has command 0 because it only opens its submenu.
std::vector<PopupMenuService::Item> spanMenu() {
  PopupMenuService::Item edit{32917, "&Edit Span...", true, false, {}};
  PopupMenuService::Item separator{};
  PopupMenuService::Item detach{32999, "&Detach", false, false, {}};
  PopupMenuService::Item view{0, "&View", true, false, {{32933, "&Model View", true, true, {}}}};
  return {edit, separator, detach, view};
}

TEST(WindowPopupMenu, TheMenuHoldsTheItemsInOrderWithTheirStates) {
  const auto menu = WindowPopupMenu().makeMenu(spanMenu());
  const QList<QAction*> actions = menu->actions();
  // Stops the test before the list is indexed, should an item be missing.
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0]->text().toStdString(), "&Edit Span...");
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_FALSE(actions[2]->isEnabled());
  ASSERT_NE(actions[3]->menu(), nullptr);
  EXPECT_TRUE(actions[3]->menu()->actions()[0]->isChecked());
}

TEST(WindowPopupMenu, TheAnswerIsTheChosenCommandOrZero) {
  WindowPopupMenu popup;
  // Armed first, because trackPopupMenu blocks until the popup closes. A popup menu is not a modal
  // window, so whenModalIsUp would not find it.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // As a user would: the item highlighted, then Return.
    menu->setActiveAction(menu->actions()[0]);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
  });
  EXPECT_EQ(popup.trackPopupMenu(spanMenu(), 100, 100), 32917);

  QTimer::singleShot(0, [] {
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  });
  // Closing without a choice gives 0, so a selectable item needs a command other than 0 to be told
  // apart.
  EXPECT_EQ(popup.trackPopupMenu(spanMenu(), 100, 100), 0);
}

}  // namespace
