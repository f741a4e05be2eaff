#pragma once

// One application with a new document, its parts counted, its message pump and its user-facing
// services scripted: the shell's core as a test drives it, without a window.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/BridgeCmd.h"
#include "app/BridgeDoc.h"
#include "app/DocumentView.h"
#include "app/OrvaleApp.h"
#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/ScriptedShellServices.h"
#include "units/UnitsCfg.h"

// The real parts, counting the catalogues built and, when asked, refusing what a load read.
class CountingParts : public RootParts {
 public:
  ResultInfo* createResultInfo() override {
    ++catalogues;
    return RootParts::createResultInfo();
  }
  void upgradeAfterLoad(LoadManager& loads) override {
    if (refuseAfterLoad) throw PersistenceException("the loads of this document cannot be upgraded");
    RootParts::upgradeAfterLoad(loads);
  }

  // Fails in the middle of the application root, while a save has written part of it.
  PersistentObject& persistentOf(LoadManager& loads) override {
    if (refuseLoads) throw PersistenceException("the loads cannot be written");
    return RootParts::persistentOf(loads);
  }
  using RootParts::persistentOf;

  int catalogues = 0;
  bool refuseAfterLoad = false;
  bool refuseLoads = false;
};

// What the test commands did, kept outside them: the history deletes them whenever it likes.
struct CommandLog {
  std::vector<std::string> events;
  // The analysis stage each command saw when it executed.
  std::vector<std::string> stages;
};

class TestCmd : public BridgeCmd {
 public:
  TestCmd(CommandLog& log, std::string name, std::int32_t mask = kModelEditMask)
      : BridgeCmd(mask), log_(log), name_(std::move(name)) {}
  ~TestCmd() override { log_.events.push_back("delete " + name_); }

  std::string getDescription() const override { return name_; }
  void execute() override {
    log_.events.push_back("execute " + name_);
    log_.stages.push_back(std::string(analysisStageText(getAppManager()->getStage())));
    // The document hands over the model before the first execute.
    if (getBridgeModel() == nullptr) ADD_FAILURE() << name_ << " executed without the model";
  }
  void undo() override { log_.events.push_back("undo " + name_); }

 private:
  CommandLog& log_;
  std::string name_;
};

// A view that remembers every update and repaint, and what the status bar said meanwhile.
class RecordingView : public DocumentView {
 public:
  RecordingView(int id, const ScriptedShellServices& services) : id_(id), services_(services) {}

  int getViewCommandId() const override { return id_; }
  void OnUpdate(std::int32_t hint) override {
    hints.push_back(hint);
    statusMeanwhile.push_back(currentStatusText());
    busyMeanwhile.push_back(services_.waitCursor);
  }
  void invalidateView() override {
    ++repaints;
    statusMeanwhile.push_back(currentStatusText());
  }

  std::vector<std::int32_t> hints;
  int repaints = 0;
  std::vector<std::string> statusMeanwhile;
  std::vector<bool> busyMeanwhile;

 private:
  int id_;
  const ScriptedShellServices& services_;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fillProgramContext(program.context());
    program.parts(parts).pump(pump);
    app = std::make_unique<OrvaleApp>();
    app->createAppManager();
    ASSERT_TRUE(app->OnFileNew());
  }
  void TearDown() override {
    app.reset();
    resetUserUnitsCfg();
  }

  BridgeDoc& doc() { return *app->getActiveDocument(); }
  AppManager& manager() { return *app->getAppManager(); }
  std::unique_ptr<TestCmd> command(const std::string& name, std::int32_t mask = BridgeCmd::kModelEditMask) {
    return std::make_unique<TestCmd>(log, name, mask);
  }

  // Declared before the application: the commands it still holds write here when it goes.
  CommandLog log;
  CountingParts parts;
  MessagePump pump;
  ScriptedShellServices services;
  ScopedShellServices installed{services};
  ProgramGuard program;
  std::unique_ptr<OrvaleApp> app;
};
