// The window program's set of services: the information pop-up, the notice of a long run and the
// busy cursor, as the shell's core asks for them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <memory>

#include "app/DialogRegistry.h"
#include "app/WindowServices.h"
#include "ui/DlgInformation.h"

namespace {

TEST(WindowServices, InformationOpensThePopUpWithTheCaptionAndText) {
  WindowServices services;
  bool shown = false;
  // The script is set before the call because a modal pop-up holds its caller until it is closed;
  // the click on OK at the end lets showInformation() return.
  scriptModal(DlgInformation::kTemplateId, [&shown](Dialog& dialog) {
    shown = true;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Batch Messages");
    EXPECT_EQ(dialog.controlText(DlgInformation::kTitleId), "Batch Messages");
    EXPECT_EQ(dialog.controlText(DlgInformation::kBodyId), "first line\r\nsecond line");
    dialog.clickButton(IDOK);
  });
  services.showInformation("Batch Messages", "first line\r\nsecond line");
  // The checks inside the script count only if it ran, so this catches a pop-up that never opened.
  EXPECT_TRUE(shown);
}

TEST(WindowServices, TheWaitCursorShowsFromTheOutermostScopeToItsEnd) {
  WindowServices services;
  // The scopes below are given no services, so these have to be installed before the first one
  // starts.
  ScopedShellServices installed(services);
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    WaitCursorScope outer;
    {
      WaitCursorScope inner;
      ASSERT_NE(QApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // The end of the inner scope must not take the cursor away while the outer one still runs.
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WindowServices, TheProgressNoticeLivesWhileItIsShown) {
  // Counts itself in and out, so open is the number of notices alive.
  struct Notice : DialogRegistry::ProgressNotice {
    explicit Notice(int& open) : open_(open) { ++open_; }
    ~Notice() override { --open_; }
    int& open_;
  };
  int open = 0;
  DialogRegistry registry;
  registry.progressNotice = [&open](QWidget*) { return std::make_unique<Notice>(open); };
  DialogRegistry* previous = installDialogRegistry(&registry);
  WindowServices services;
  services.showProgressNotice(true);
  services.showProgressNotice(true);
  // Showing twice still leaves one notice, and a single hide is enough to end it.
  EXPECT_EQ(open, 1);
  services.showProgressNotice(false);
  EXPECT_EQ(open, 0);
  installDialogRegistry(previous);
}

}  // namespace
