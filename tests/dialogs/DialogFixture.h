#pragma once

// An application with a new document, as the dialogs meet it: the real parts and model, a pump
// that records the messages shown at once, a message box for the dialog layer that records every
// text and answers questions from a script, and a change notice that counts its calls before it
// passes them on to the document.

#include <gtest/gtest.h>

#include <QPixmap>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BridgeDoc.h"
#include "app/DialogRegistry.h"
#include "app/OrvaleApp.h"
#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "InputEvents.h"
#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/ScriptedShellServices.h"
#include "ui/ClippedTexts.h"
#include "ui/Dialog.h"
#include "ui/DialogTestSupport.h"
#include "ui/MessageBoxService.h"
#include "units/UnitsCfg.h"

namespace dialogs_test {

// Puts a registry in the shell's place for one scope and the previous one back after it, even
// when an assertion ends the test early.
class ScopedDialogRegistry {
 public:
  explicit ScopedDialogRegistry(DialogRegistry& registry)
      : previous_(installDialogRegistry(&registry)) {}
  ~ScopedDialogRegistry() { installDialogRegistry(previous_); }
  ScopedDialogRegistry(const ScopedDialogRegistry&) = delete;
  ScopedDialogRegistry& operator=(const ScopedDialogRegistry&) = delete;

 private:
  DialogRegistry* previous_;
};

// Messages the engine shows at once (flushed); the others are collected as the base pump does.
class RecordingPump : public MessagePump {
 public:
  void addMessage(UserMessage message) override {
    if (message.flush) shown.push_back(message.text);
    MessagePump::addMessage(std::move(message));
  }
  std::vector<std::string> shown;
};

// The dialog layer's box: OK boxes are recorded in texts, questions in questions and answered
// from answers (a question without a scripted answer fails the test and answers Cancel).
class ScriptedBox : public MessageBoxService {
 public:
  ScriptedBox() : previous_(installDialogMessageBox(this)) {}
  ~ScriptedBox() override { installDialogMessageBox(previous_); }
  ScriptedBox(const ScriptedBox&) = delete;
  ScriptedBox& operator=(const ScriptedBox&) = delete;

  int showMessage(const std::string& text, Buttons buttons) override {
    if (buttons == Buttons::ok) {
      texts.push_back(text);
      return answerOk;
    }
    questions.push_back(text);
    if (answers.empty()) {
      ADD_FAILURE() << "unscripted question: " << text;
      return answerCancel;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<std::string> texts;
  std::vector<std::string> questions;
  std::deque<int> answers;

 private:
  MessageBoxService* previous_;
};

class CountingNotice : public ModelChangeNotice {
 public:
  explicit CountingNotice(BridgeDoc*& document) : document_(document) {}
  void notifyModelChanged() override {
    ++calls;
    if (document_) document_->notifyModelChanged();
  }
  int calls = 0;

 private:
  BridgeDoc*& document_;
};

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fillProgramContext(program.context());
    program.parts(parts).pump(pump);
    app = std::make_unique<OrvaleApp>();
    app->createAppManager();
    ASSERT_TRUE(app->OnFileNew());
    document = app->getActiveDocument();
  }
  void TearDown() override {
    EXPECT_EQ(clearModalScripts(), 0) << "a scripted dialog never opened";
    document = nullptr;
    app.reset();
    resetUserUnitsCfg();
  }

  // The bundled example bridge: three spans, three vehicles, no user load sets, US units.
  void openExample() {
    document = app->OpenDocumentFile(std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv");
    ASSERT_NE(document, nullptr);
  }

  AppManager& manager() { return *app->getAppManager(); }
  LoadManager& loads() { return *manager().getLoadManager(); }

  // The dialog run by the script, then OK by a click, and Cancel by a click when OK was refused.
  template <class Dlg, class Script>
  int runToOk(int templateId, Script script) {
    scriptModal(templateId, [&](Dialog& window) {
      window.show();
      script(window);
      input_events::clickOn(*window.GetDlgItem(IDOK));
      if (window.isVisible()) input_events::clickOn(*window.GetDlgItem(IDCANCEL));
    });
    Dlg dialog(manager(), notice);
    return dialog.DoModal();
  }

  RootParts parts;
  RecordingPump pump;
  ScriptedShellServices services;
  ScopedShellServices installed{services};
  ProgramGuard program;
  std::unique_ptr<OrvaleApp> app;
  BridgeDoc* document = nullptr;
  CountingNotice notice{document};
  ScriptedBox box;
};

// A picture of the dialog as it stands, for a person to look at, in the build folder's
// screenshots/ (or ORVALE_SCREENSHOT_DIR).
// Every text in the picture is whole: none is cut off by its control (measured once the picture
// has laid the window out).
// A field holding a chosen file's path may scroll: `pathShown` leaves the texts unmeasured.
inline void saveScreenshot(QWidget& window, const std::string& name, bool pathShown = false) {
  const std::filesystem::path path = dialog_test::screenshotFolder() / (name + ".png");
  const QPixmap picture = window.grab();
  if (!pathShown) {
    EXPECT_EQ(describeClippedTexts(findClippedTexts(window)), "") << name;
  }
  EXPECT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString(path.string()))) << path;
}

}  // namespace dialogs_test
