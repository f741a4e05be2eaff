// The window as a person drives it, with the program's own message boxes, dialogs and progress
// notice: every box is answered by key presses or clicks sent to its widgets while Analyze or the
// batch runs, never through an answering hook. Only the file dialogs are scripted. A window that
// does not take its input within a few seconds fails the test and is closed from outside, so a
// regression shows as a failure, not as a run that hangs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "app/BridgeDoc.h"
#include "app/CommandTable.h"
#include "app/MFCMessagePump.h"
#include "app/MainFrm.h"
#include "app/OrvaleApp.h"
#include "app/ReportView.h"
#include "app/WindowServices.h"
#include "core/AppManager.h"
#include "dialogs/DlgReportDetails.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "dialogs/RegisterDialogs.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"
#include "ui/CheckTreeCtrl.h"
#include "ui/CheckTreeRules.h"
#include "ui/DlgInformation.h"
#include "ui/FileDialogService.h"
#include "units/UnitsCfg.h"

namespace {

using namespace dialogs_test;

constexpr int kAnalyze = 32949;
constexpr int kReportDetails = 32935;
constexpr int kExportSap = 32976;
constexpr int kBatch = 32995;
// How long a window may take to go after it was answered.
constexpr int kCloseLimitMs = 4000;
// How long a whole run with its windows may take.
constexpr int kRunLimitMs = 240000;

std::string exampleDocument() {
  return std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv";
}

// Real input ---------------------------------------------------------------------------------

QString keyText(int key) {
  switch (key) {
    case Qt::Key_Return:
      return QStringLiteral("\r");
    case Qt::Key_Escape:
      return QString(QChar(27));
    default:
      return {};
  }
}

// A key pressed and let go while the window has the keyboard: it goes to the window's focus
// widget, and from there up to the window as the application passes an unused key on.
void pressKey(QWidget& window, int key) {
  QPointer<QWidget> target = window.focusWidget() ? window.focusWidget() : &window;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText(key));
  QApplication::sendEvent(target, &press);
  if (target.isNull()) return;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keyText(key));
  QApplication::sendEvent(target, &release);
}

void click(QWidget& widget, QPoint at) {
  QPointer<QWidget> target = &widget;
  const QPoint global = widget.mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  if (target.isNull()) return;
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

QMenu* menuHolding(const QList<QAction*>& actions, QMenu* menu, const QAction* wanted) {
  for (QAction* entry : actions) {
    if (entry == wanted) return menu;
    if (QMenu* sub = entry->menu())
      if (QMenu* found = menuHolding(sub->actions(), sub, wanted)) return found;
  }
  return nullptr;
}

// The command chosen from its menu with the mouse: the menu opened where its title is, then a
// click on the item.
void chooseFromMenu(MainFrm& frame, int commandId) {
  frame.updateCommandUI();
  QAction* wanted = frame.action(commandId);
  ASSERT_NE(wanted, nullptr) << commandId;
  ASSERT_TRUE(wanted->isEnabled()) << wanted->text().toStdString();
  QMenu* menu = nullptr;
  for (QMenu* top : frame.menusOf(frame.currentMenuId()))
    if ((menu = menuHolding(top->actions(), top, wanted)) != nullptr) break;
  ASSERT_NE(menu, nullptr) << wanted->text().toStdString();
  menu->popup(frame.mapToGlobal(QPoint(40, 30)));
  const QRect item = menu->actionGeometry(wanted);
  ASSERT_TRUE(item.isValid());
  QMouseEvent move(QEvent::MouseMove, item.center(), menu->mapToGlobal(item.center()), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(menu, &move);
  click(*menu, item.center());
}

QAbstractButton* buttonNamed(QWidget& window, const QString& text) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    QString shown = button->text();
    shown.remove('&');
    if (shown == text && button->isVisible()) return button;
  }
  return nullptr;
}

// The driver ---------------------------------------------------------------------------------

// Watches the windows while a command runs and answers each modal window that comes up with the
// input of the next expected step. What it saw is kept in order; a window nobody expected is a
// failure (answered with Return), and so is a window that is still there a while after its input.
class WindowDriver {
 public:
  enum Answer { kReturn, kEscape, kClickOk };
  struct Expected {
    std::string text;  // part of the box's text or the dialog's title
    Answer answer;
    // What is done in the window before the answer.
    std::function<void(QWidget&)> first;
  };

  explicit WindowDriver(MainFrm& frame) : frame_(frame) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  }
  ~WindowDriver() { timer_.stop(); }

  void expect(std::string text, Answer answer, std::function<void(QWidget&)> first = {}) {
    expected_.push_back({std::move(text), answer, std::move(first)});
  }
  // Done once while the run is on and no modal window is up.
  void duringRun(std::function<void()> action) { duringRun_ = std::move(action); }
  void start() {
    clock_.start();
    timer_.start();
  }
  // Stops watching; every expected window must have come and gone.
  void finish() {
    timer_.stop();
    EXPECT_TRUE(expected_.empty()) << "never came up: " << expected_.front().text;
    EXPECT_FALSE(duringRun_) << "the run was never seen";
    if (QWidget* left = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "still open: " << describe(*left);
      rescue(*left);
    }
  }

  const std::vector<std::string>& seen() const { return seen_; }
  bool failed() const { return failed_; }

 private:
  static std::string describe(QWidget& window) {
    if (auto* box = qobject_cast<QMessageBox*>(&window)) return box->text().toStdString();
    if (auto* information = dynamic_cast<DlgInformation*>(&window))
      return window.windowTitle().toStdString() + "\n" + information->bodyText();
    return window.windowTitle().toStdString();
  }

  // Takes a window down from outside, where it would not take the input: hidden, a modal window
  // ends its loop without the close request that did not reach it.
  static void rescue(QWidget& window) { window.hide(); }

  void tick() {
    if (acted_ && acted_->isVisible()) {
      if (actedAt_.elapsed() < kCloseLimitMs) return;
      failed_ = true;
      ADD_FAILURE() << "the window did not take its input: " << describe(*acted_);
      rescue(*acted_);
    }
    acted_ = nullptr;
    if (clock_.elapsed() > kRunLimitMs) {
      timer_.stop();
      failed_ = true;
      ADD_FAILURE() << "the run did not end";
      if (QWidget* modal = QApplication::activeModalWidget()) rescue(*modal);
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible()) {
      answer(*modal);
      return;
    }
    if (duringRun_ && frame_.messagePump().isRunOn()) {
      const std::function<void()> action = std::move(duringRun_);
      duringRun_ = nullptr;
      action();
    }
  }

  void answer(QWidget& window) {
    const std::string text = describe(window);
    seen_.push_back(text);
    Answer how = kReturn;
    if (!expected_.empty() && text.find(expected_.front().text) != std::string::npos) {
      how = expected_.front().answer;
      if (expected_.front().first) expected_.front().first(window);
      expected_.pop_front();
    } else {
      failed_ = true;
      ADD_FAILURE() << "unexpected window: " << text;
    }
    acted_ = &window;
    actedAt_.start();
    switch (how) {
      case kReturn:
        pressKey(window, Qt::Key_Return);
        break;
      case kEscape:
        pressKey(window, Qt::Key_Escape);
        break;
      case kClickOk:
        if (QAbstractButton* ok = buttonNamed(window, QStringLiteral("OK")))
          click(*ok, ok->rect().center());
        else
          ADD_FAILURE() << "no OK button on " << text;
        break;
    }
  }

  MainFrm& frame_;
  QTimer timer_;
  QElapsedTimer clock_;
  QElapsedTimer actedAt_;
  QPointer<QWidget> acted_;
  std::deque<Expected> expected_;
  std::function<void()> duringRun_;
  std::vector<std::string> seen_;
  bool failed_ = false;
};

// The window program's services: its own message boxes, information pop-up, progress notice and
// wait cursor; only the file dialogs answer from a list.
class RealBoxes : public WindowServices, private FileDialogService {
 public:
  explicit RealBoxes(QWidget* mainWindow) : WindowServices(mainWindow) {}
  FileDialogService& fileDialog() override { return *this; }
  std::deque<std::vector<std::string>> fileChoices;

 private:
  std::vector<std::string> chooseFiles(const Request&) override {
    if (fileChoices.empty()) {
      ADD_FAILURE() << "unscripted file dialog";
      return {};
    }
    std::vector<std::string> choice = fileChoices.front();
    fileChoices.pop_front();
    return choice;
  }
};

class WindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(settingsDir_);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settingsDir_));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settingsDir_));
    fillProgramContext(program.context());
    app = std::make_unique<OrvaleApp>();
    registerDialogs(registry, *app);
    app->createAppManager();
    frame = std::make_unique<MainFrm>(*app);
    services = std::make_unique<RealBoxes>(frame.get());
    installed = std::make_unique<ScopedShellServices>(*services);
    frame->resize(1100, 760);
    frame->show();
    ASSERT_TRUE(app->OnFileNew());
  }
  void TearDown() override {
    installed.reset();
    services.reset();
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    resetUserUnitsCfg();
    std::filesystem::remove_all(settingsDir_);
  }

  void openExample() {
    ASSERT_NE(frame->openFromWindow(exampleDocument()), nullptr);
    ASSERT_NE(app->getActiveDocument(), nullptr);
  }
  AppManager& manager() { return *app->getAppManager(); }

  // Analyze from the menu; the example's one warning answered with Return.
  void analyze(WindowDriver& driver) {
    driver.expect("non-BoxGirder", WindowDriver::kReturn);
    driver.start();
    chooseFromMenu(*frame, kAnalyze);
    driver.finish();
  }

  std::string settingsDir_ = test_support::tempPath("settings");
  ProgramGuard program;
  DialogRegistry registry;
  ScopedDialogRegistry registryInstalled{registry};
  std::unique_ptr<OrvaleApp> app;
  std::unique_ptr<MainFrm> frame;
  std::unique_ptr<RealBoxes> services;
  std::unique_ptr<ScopedShellServices> installed;
};

TEST_F(WindowRunTest, AnalyzeTakesReturnOnItsWarningAndShowsTheReportFromItsFirstPage) {
  openExample();
  WindowDriver driver(*frame);
  analyze(driver);
  EXPECT_FALSE(driver.failed());
  EXPECT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  // The run is over: the window takes input again.
  EXPECT_FALSE(frame->messagePump().isRunOn());

  auto* view = dynamic_cast<ReportView*>(frame->getActiveView());
  ASSERT_NE(view, nullptr) << "the report view was not shown";
  // As the user first sees it: nothing scrolled by the test.
  const QImage picture = frame->grab().toImage();
  EXPECT_TRUE(picture.save(QString::fromStdString((dialog_test::screenshotFolder() / "window-after-analyze.png").string())));
  EXPECT_EQ(view->getFirstVisible(), 0);
  EXPECT_FALSE(view->getScreenWriter().getElements()->empty());
  // The first page's top left corner stands at the window's top left.
  const BoundingBox2D extents = view->getExtents();
  ASSERT_TRUE(extents.hasMin() && extents.hasMax());
  const Point2D corner =
      view->getCoordinateSystem().toDevice(Point2D(extents.getMin().getX(), extents.getMax().getY()));
  const QPoint scroll = view->getDeviceScrollPosition();
  EXPECT_GE(corner.getX() - scroll.x(), 0.0);
  EXPECT_LE(corner.getX() - scroll.x(), 40.0);
  EXPECT_GE(corner.getY() - scroll.y(), 0.0);
  EXPECT_LE(corner.getY() - scroll.y(), 40.0);
}

// The picture at the top of the README: the example analysed, its model and its report side by
// side. ORVALE_UPDATE_GOLDEN=1 puts it into docs/images/ as well; look at it before committing.
// A copy of the example is analysed, and the report is shown from its table of contents on, so
// that no folder of the machine and no date (the title page's) is in the picture.
TEST_F(WindowRunTest, TheReadmePictureShowsTheExamplesModelBesideItsReport) {
  // A folder of its own, so that the document keeps its name in the window titles.
  const std::filesystem::path folder = test_support::tempPath("bridges");
  struct RemoveFolder {
    std::filesystem::path path;
    ~RemoveFolder() { std::filesystem::remove_all(path); }
  } removeFolder{folder};
  std::filesystem::create_directories(folder);
  const std::filesystem::path copy = folder / "example.orv";
  std::filesystem::copy_file(exampleDocument(), copy);
  ASSERT_NE(frame->openFromWindow(copy.string()), nullptr);
  WindowDriver driver(*frame);
  analyze(driver);
  ASSERT_FALSE(driver.failed());
  auto* report = dynamic_cast<ReportView*>(frame->findOpenView(command_ids::viewReport));
  ASSERT_NE(report, nullptr);
  ShellView* model = frame->findOpenView(command_ids::viewModel);
  ASSERT_NE(model, nullptr);
  frame->resize(1280, 760);
  // The Window toolbar's Tile Vertically.
  frame->updateCommandUI();
  ASSERT_NE(frame->action(57652), nullptr);
  frame->action(57652)->trigger();
  QCoreApplication::processEvents();
  // Past the title block: the table of contents stands at the top.
  report->scrollToPosition(0, 340);
  QCoreApplication::processEvents();
  const QImage picture = frame->grab().toImage();
  const auto shot = dialog_test::screenshotFolder() / "readme-main-window.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(shot.string())));
  if (const char* update = std::getenv("ORVALE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    const auto target = std::filesystem::path(ORVALE_SOURCE_DIR) / "docs" / "images" / "main-window.png";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(shot, target, std::filesystem::copy_options::overwrite_existing);
  }
}

TEST_F(WindowRunTest, EscDuringTheRunCancelsItAndTheCancelBoxTakesEsc) {
  openExample();
  WindowDriver driver(*frame);
  driver.expect("non-BoxGirder", WindowDriver::kReturn);
  driver.duringRun([this] { pressKey(*frame, Qt::Key_Escape); });
  driver.expect("The analysis has been canceled", WindowDriver::kEscape);
  driver.start();
  chooseFromMenu(*frame, kAnalyze);
  driver.finish();
  EXPECT_FALSE(driver.failed());
  EXPECT_FALSE(manager().stageReached(AnalysisStage::specCheck));
  EXPECT_FALSE(frame->messagePump().isRunOn());
}

TEST_F(WindowRunTest, AnExportAfterAnalyzeLeavesTheResultsForReportDetails) {
  openExample();
  {
    WindowDriver driver(*frame);
    analyze(driver);
  }
  ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  // The prestress results were worked out on these frames.
  const std::vector<BridgeFrame*> frames = manager().getBridgeModel()->getFrames();
  ASSERT_EQ(frames.size(), 2u);
  test_support::TempFile exported("export.b2k");
  services->fileChoices.push_back({exported.path()});
  {
    WindowDriver driver(*frame);
    driver.start();
    chooseFromMenu(*frame, kExportSap);
    driver.finish();
    EXPECT_TRUE(driver.seen().empty());
  }
  EXPECT_TRUE(std::filesystem::exists(exported.path()));
  // The export checked the model; the analysis it had still stands, on the same frames.
  EXPECT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  EXPECT_EQ(manager().getBridgeModel()->getFrames(), frames);
  {
    WindowDriver driver(*frame);
    // Input Summary unticked, so that the report is made again from the results.
    driver.expect("Report Details", WindowDriver::kClickOk, [](QWidget& window) {
      auto* details = dynamic_cast<DlgReportDetails*>(&window);
      ASSERT_NE(details, nullptr);
      CheckTreeCtrl& tree = details->tree();
      const CheckTreeRules& rules = tree.rules();
      for (int i = 0; i < rules.count(); ++i) {
        if (rules.text(i) != "Input Summary") continue;
        ASSERT_TRUE(rules.isChecked(i));
        click(*tree.viewport(), tree.checkBoxRect(i).center());
        EXPECT_FALSE(rules.isChecked(i));
        return;
      }
      ADD_FAILURE() << "no Input Summary in the tree";
    });
    driver.start();
    chooseFromMenu(*frame, kReportDetails);
    driver.finish();
    EXPECT_FALSE(driver.failed());
  }
  auto* view = dynamic_cast<ReportView*>(frame->findOpenView(command_ids::viewReport));
  ASSERT_NE(view, nullptr);
  EXPECT_GT(view->getScreenPages().size(), 10u);
  (void)frame->grab();
  EXPECT_FALSE(view->getScreenWriter().getElements()->empty());
}

TEST_F(WindowRunTest, TheBatchOfAGoodAndADamagedDocumentShowsItsLogAndClosesItOnReturn) {
  test_support::TempFile good("good.orv");
  test_support::TempFile damaged("damaged.orv");
  test_support::TempFile goodReport("good.ovr");
  test_support::TempFile damagedReport("damaged.ovr");
  const std::string example = test_support::readText(exampleDocument());
  test_support::writeText(good.path(), example);
  test_support::writeText(damaged.path(), example.substr(0, example.size() / 2));
  services->fileChoices.push_back({good.path(), damaged.path()});
  WindowDriver driver(*frame);
  // The notice before the file dialog, then the log at the end.
  driver.expect("", WindowDriver::kReturn);
  driver.expect(damaged.path(), WindowDriver::kReturn);
  driver.start();
  chooseFromMenu(*frame, kBatch);
  driver.finish();
  EXPECT_FALSE(driver.failed());
  ASSERT_EQ(driver.seen().size(), 2u);
  EXPECT_NE(driver.seen()[1].find("Persistence Error"), std::string::npos) << driver.seen()[1];
  EXPECT_TRUE(std::filesystem::exists(goodReport.path()));
  EXPECT_FALSE(std::filesystem::exists(damagedReport.path()));
  EXPECT_FALSE(frame->messagePump().isRunOn());
}

}  // namespace
