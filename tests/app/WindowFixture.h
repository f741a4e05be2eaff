#pragma once

// The main window around one application, offscreen: its settings in a folder of the test's own,
// the program's parts in place, the window's own message sink, and the user-facing services
// scripted.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <filesystem>
#include <memory>
#include <string>

#include "app/BridgeDoc.h"
#include "app/CommandUpdate.h"
#include "app/MainFrm.h"
#include "app/OrvaleApp.h"
#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/ScriptedShellServices.h"
#include "support/TempFiles.h"
#include "units/UnitsCfg.h"

inline std::string exampleDocument() {
  return std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv";
}

inline std::filesystem::path screenshotDir() {
  const char* dir = std::getenv("ORVALE_SCREENSHOT_DIR");
  std::filesystem::path path =
      dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(path);
  return path;
}

// Windows closed meanwhile are deleted now, as the event loop would.
inline void deleteClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(settingsDir_);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settingsDir_));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settingsDir_));
    fillProgramContext(program.context());
    app = std::make_unique<OrvaleApp>();
    app->createAppManager();
    frame = std::make_unique<MainFrm>(*app);
    frame->resize(1000, 700);
    frame->show();
  }
  void TearDown() override {
    frame.reset();
    deleteClosedWindows();
    app.reset();
    resetUserUnitsCfg();
    std::filesystem::remove_all(settingsDir_);
  }

  BridgeDoc* doc() { return app->getActiveDocument(); }
  AppManager& manager() { return *app->getAppManager(); }
  bool enabled(int id) { return frame->updateCommand(id).enabled; }
  bool checked(int id) { return frame->updateCommand(id).checked; }
  // The example, opened through the File Open command and its scripted dialog.
  void openExample() {
    services.fileChoices.push_back({exampleDocument()});
    ASSERT_TRUE(frame->OnCommand(57601));
    ASSERT_NE(doc(), nullptr);
  }

  std::string settingsDir_ = test_support::tempPath("settings");
  ScriptedShellServices services;
  ScopedShellServices installed{services};
  ProgramGuard program;
  std::unique_ptr<OrvaleApp> app;
  std::unique_ptr<MainFrm> frame;
};
