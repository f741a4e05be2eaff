/*
 * Checks the splash text against the program version, then drives real splash windows parented to
 * the fixture's frame. Each window is shown, inspected, closed by input or by a direct call, and
 * then released through deleteClosedWindows(). The text test needs no window and so runs without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

#include "WindowFixture.h"
#include "app/SplashScreen.h"
#include "core/ProgramVersion.h"

// The splash: its texts, its time, and that a click or a key ends it early.

namespace {

TEST(SplashScreenTest, TextOfTheVersionResource) {
  const QString expected =
      QString("Orvale      Version ") + QString::fromStdString(ProgramVersion().getVersion()) + "\n" + "" +
      "\n" + "Copyright (C) the Orvale developers" + "\n\n" + "Analysis and design of concrete bridge frames";
  EXPECT_EQ(SplashScreen::splashText(), expected);
  // The comparison above takes its version from ProgramVersion too, so it would hold for any
  // number; this literal pins it and has to change with the version.
  EXPECT_EQ(ProgramVersion().getVersion(), "1.8.3");
}

TEST_F(WindowTest, SplashShowsForItsTimeCentredAndClosesOnAClickOrAKey) {
  struct Row {
    const char* what;
    std::function<void(QWidget&)> input;
  };
  const std::vector<Row> rows = {
      {"a click",
       [](QWidget& w) {
         QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(w.mapToGlobal(QPoint(20, 20))),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
         // sendEvent delivers synchronously, so the handler has finished before the visibility
         // check and the event can live on the stack.
         QCoreApplication::sendEvent(&w, &press);
       }},
      {"a key",
       [](QWidget& w) {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
         QCoreApplication::sendEvent(&w, &key);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // QPointer turns null when the widget is destroyed, so the last check can detect the deletion
    // without touching freed memory.
    QPointer<SplashScreen> splash = new SplashScreen(frame.get());
    splash->showSplash();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(525, 355));
    EXPECT_EQ(splash->geometry().center(), frame->mapToGlobal(frame->rect().center()));
    EXPECT_TRUE(splash->closeTimer().isActive());
    EXPECT_EQ(splash->closeTimer().interval(), 4000);
    row.input(*splash);
    EXPECT_FALSE(splash->isVisible());
    deleteClosedWindows();
    EXPECT_FALSE(splash);
  }
}

TEST_F(WindowTest, ScreenshotOfTheSplash) {
  auto* splash = new SplashScreen(frame.get());
  splash->showSplash();
  const QPixmap picture = splash->grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(525, 355));
  // The picture itself is in the program, not a blank window.
  const QImage image = picture.toImage();
  // Both pixels share column 5, 295 rows apart, so a single-colour fill would make them equal.
  EXPECT_NE(image.pixel(5, 5), image.pixel(5, 300));
  EXPECT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "splash.png").string())));
  splash->close();
  deleteClosedWindows();
}

}  // namespace
