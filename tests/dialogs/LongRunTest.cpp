// The notice of a long run: shown for as long as its owner keeps it, never closed by Esc, and the
// mode and timer rules of its modal use.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdlib>

#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "app/WindowServices.h"
#include "dialogs/DlgLongRun.h"
#include "dialogs/RegisterDialogs.h"

namespace {

using namespace dialogs_test;

// Runs the event loop for a while, as the run's cancel query does between its stages.
void pumpFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void pressEscape(QWidget& window) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&window, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&window, &release);
}

std::vector<DlgLongRun*> visibleNotices() {
  std::vector<DlgLongRun*> notices;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* notice = dynamic_cast<DlgLongRun*>(window); notice && notice->isVisible())
      notices.push_back(notice);
  return notices;
}

TEST(LongRun, WithoutATimerTheModelessNoticeStaysUntilItsOwnerDestroysItEscapeIncluded) {
  DlgLongRun notice;
  notice.setMode("modeless");
  notice.setTimerInterval(0);
  ASSERT_TRUE(notice.Create());
  EXPECT_EQ(notice.timerId(), 0);
  EXPECT_EQ(notice.windowTitle().toStdString(), "Orvale");
  EXPECT_EQ(notice.findChildren<QWidget*>().size(), 1);
  pumpFor(50);
  pressEscape(notice);
  pumpFor(20);
  EXPECT_TRUE(notice.isVisible());
  saveScreenshot(notice, "long-run");
}

TEST(LongRun, AModelessNoticeWithATimerGoesAtItsFirstTick) {
  DlgLongRun notice;
  notice.setMode("modeless");
  notice.setTimerInterval(20);
  ASSERT_TRUE(notice.Create());
  EXPECT_EQ(notice.timerId(), DlgLongRun::kTimerId);
  pumpFor(200);
  EXPECT_FALSE(notice.isVisible());
  EXPECT_EQ(notice.timerId(), 0);
}

// Every mode text but "modeless" is modal: the timer ends the modal loop with OK and Esc with
// Cancel.
TEST(LongRun, AnyOtherModeTextIsModal) {
  for (const char* mode : {"Modeless", "modal", ""}) {
    SCOPED_TRACE(mode);
    DlgLongRun timed;
    timed.setMode(mode);
    timed.setTimerInterval(20);
    EXPECT_EQ(timed.DoModal(), IDOK);
  }
  DlgLongRun escaped;
  escaped.setMode("Modeless");
  escaped.setTimerInterval(0);
  scriptModal(DlgLongRun::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(static_cast<DlgLongRun&>(dialog).timerId(), 0);
    dialog.OnCancel();
  });
  EXPECT_EQ(escaped.DoModal(), IDCANCEL);
}

TEST(LongRun, TheShellShowsTheRegisteredNoticeForTheRunAndRemovesItAfter) {
  OrvaleApp app;
  DialogRegistry registry;
  registerDialogs(registry, app);
  DialogRegistry* previous = installDialogRegistry(&registry);
  {
    WindowServices services;
    ASSERT_TRUE(visibleNotices().empty());
    services.showProgressNotice(true);
    const std::vector<DlgLongRun*> shown = visibleNotices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->isModeless());
    EXPECT_EQ(shown[0]->timerId(), 0);
    // The run pumps messages and a stray Esc reaches the notice: it stays.
    pumpFor(20);
    pressEscape(*shown[0]);
    EXPECT_EQ(visibleNotices().size(), 1u);
    services.showProgressNotice(false);
    EXPECT_TRUE(visibleNotices().empty());
  }
  installDialogRegistry(previous);
}

// The notice belongs to the main window, so a stacking window manager keeps it above that window
// instead of under it, and it stands centred across the window's upper part, where the warnings an
// analysis shows in the window's middle leave it in sight.
TEST(LongRun, TheNoticeBelongsToTheMainWindowAndStandsAboveItsMiddle) {
  OrvaleApp app;
  DialogRegistry registry;
  registerDialogs(registry, app);
  DialogRegistry* previous = installDialogRegistry(&registry);
  {
    QWidget main;
    main.setGeometry(100, 80, 900, 600);
    main.show();
    WindowServices services(&main);
    services.showProgressNotice(true);
    const std::vector<DlgLongRun*> shown = visibleNotices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->parentWidget(), &main);
    EXPECT_TRUE(shown[0]->isWindow());
    EXPECT_LE(std::abs(shown[0]->geometry().center().x() - main.geometry().center().x()), 4);
    // Above a warning box of 160 pixels centred on the window, which would hide it.
    const QRect warning(main.geometry().center() - QPoint(200, 80), QSize(400, 160));
    EXPECT_FALSE(shown[0]->geometry().intersects(warning)) << shown[0]->geometry().y();
    EXPECT_GE(shown[0]->geometry().top(), main.geometry().top());
    services.showProgressNotice(false);
    EXPECT_TRUE(visibleNotices().empty());
  }
  installDialogRegistry(previous);
}

}  // namespace
