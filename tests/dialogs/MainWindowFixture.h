#pragma once

// The main window around one application, offscreen, with the real dialogs registered: its
// settings in a folder of the test's own, the program's parts in place, and only the message
// boxes and file dialogs scripted (ScriptedShellServices).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <filesystem>
#include <memory>
#include <string>

#include "InputEvents.h"
#include "app/BridgeDoc.h"
#include "app/CommandTable.h"
#include "app/DialogRegistry.h"
#include "app/MainFrm.h"
#include "app/OrvaleApp.h"
#include "app/ReportView.h"
#include "core/AppManager.h"
#include "dialogs/RegisterDialogs.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/ScriptedShellServices.h"
#include "support/TempFiles.h"
#include "ui/Dialog.h"
#include "ui/DialogTestSupport.h"
#include "units/UnitsCfg.h"

namespace main_window_test {

inline std::string exampleFile() {
  return std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv";
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(settingsDir_);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settingsDir_));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settingsDir_));
    fillProgramContext(program.context());
    app = std::make_unique<OrvaleApp>();
    registerDialogs(registry, *app);
    previous_ = installDialogRegistry(&registry);
    app->createAppManager();
    frame = std::make_unique<MainFrm>(*app);
    frame->resize(1100, 760);
    frame->show();
  }
  void TearDown() override {
    EXPECT_EQ(clearModalScripts(), 0) << "a scripted dialog never opened";
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    installDialogRegistry(previous_);
    resetUserUnitsCfg();
    std::filesystem::remove_all(settingsDir_);
  }

  BridgeDoc* doc() { return app->getActiveDocument(); }
  AppManager& manager() { return *app->getAppManager(); }

  // The window at rest for a moment, as between a person's actions: its idle update sets the
  // title and the enabling of the commands (Undo among them).
  static void rest() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // Ctrl+Z as the keyboard gives it to the active main window, after a moment at rest.
  void pressUndo() {
    rest();
    frame->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), frame.get());
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : frame.get();
    input_events::typeKey(*target, Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier);
  }

  std::string settingsDir_ = test_support::tempPath("settings");
  ScriptedShellServices services;
  ScopedShellServices installed{services};
  ProgramGuard program;
  DialogRegistry registry;
  DialogRegistry* previous_ = nullptr;
  std::unique_ptr<OrvaleApp> app;
  std::unique_ptr<MainFrm> frame;
};

// The main window with a copy of the bundled example in a scratch folder of the test's own
// (copy_ in folder_), removed with the folder at the end.
class ExampleCopyTest : public MainWindowTest {
 protected:
  explicit ExampleCopyTest(const std::string& folderName)
      : folder_(test_support::tempPath(folderName)), copy_((folder_ / "example.orv").string()) {}
  void SetUp() override {
    MainWindowTest::SetUp();
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(exampleFile(), copy_, std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    std::filesystem::remove_all(folder_);
  }

  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
  // File > Save As under a new name in the scratch folder: its bytes.
  std::string savedAs(const std::string& name) {
    const std::string path = (folder_ / name).string();
    services.fileChoices.push_back({path});
    EXPECT_TRUE(frame->OnCommand(command_ids::fileSaveAs));
    return test_support::readText(path);
  }
  // Analyze from its command, then the report view's Save Report into the path.
  void analyzeAndSaveReport(const std::string& reportPath) {
    ASSERT_TRUE(frame->OnCommand(command_ids::analyze));
    ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
    auto* report = dynamic_cast<ReportView*>(frame->findOpenView(command_ids::viewReport));
    ASSERT_NE(report, nullptr);
    services.fileChoices.push_back({reportPath});
    report->OnSaveReport();
    ASSERT_TRUE(std::filesystem::exists(reportPath));
  }

  std::filesystem::path folder_;
  std::string copy_;
};

}  // namespace main_window_test
