// The preview area of the dialogs and the up-down control bound to an edit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "ui/PreviewFrame.h"
#include "ui/SpinButton.h"

namespace {

TEST(PreviewFrame, TheInteriorAndThePlotAreaLieInsideTheGroupBox) {
  const PreviewLayout layout = previewLayout({10, 10, 310, 210}, 20, 9, 20, 0);
  EXPECT_EQ(layout.interior, (PixelRect{12, 23, 308, 208}));
  EXPECT_EQ(layout.plot, (PixelRect{32, 32, 288, 208}));
}

TEST(PreviewFrame, ARangeIsCentredOnTheDataWithTheViewsWidth) {
  const struct {
    double dataMin, dataMax, viewMin, viewMax, outMin, outMax;
  } cases[] = {{0, 10, 0, 14, -2, 12}, {-4, 0, 0, 2, -3, -1}, {5, 5, 0, 10, 0, 10}};
  for (const auto& c : cases) {
    double low = 0, high = 0;
    centreRange(c.dataMin, c.dataMax, c.viewMin, c.viewMax, low, high);
    EXPECT_DOUBLE_EQ(low, c.outMin);
    EXPECT_DOUBLE_EQ(high, c.outMax);
  }
}

// Counts the pixels of the picture that are neither the background nor near it.
int inkPixels(const QImage& image, QColor background) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) != background ? 1 : 0;
  return count;
}

TEST(PreviewFrame, AMessageIsWrittenInsteadOfTheDrawingInTheMiddleOfThePlotArea) {
  QWidget dialog;
  dialog.resize(320, 220);
  PreviewFrame frame(&dialog, {10, 10, 310, 210}, 20, 9, 20, 0);
  EXPECT_EQ(frame.geometry(), QRect(12, 23, 296, 185));
  int drawn = 0;
  frame.setDrawing(
      [&drawn](QPainter& painter, const PreviewLayout& layout, const PreviewFrame::Metrics& metrics) {
        ++drawn;
        EXPECT_GT(metrics.averageCharWidth, 0);
        EXPECT_GT(metrics.lineHeight, metrics.averageCharWidth);
        painter.fillRect(layout.plot.left, layout.plot.top, 10, 10, Qt::red);
      });
  QImage picture = frame.grab().toImage();
  EXPECT_EQ(drawn, 1);
  // The drawing works in the dialog's coordinates: the plot's corner is (20, 9) in the frame.
  EXPECT_EQ(QColor(picture.pixel(25, 14)), QColor(Qt::red));

  frame.setMessage("Response spectrum curve is not defined");
  picture = frame.grab().toImage();
  EXPECT_EQ(drawn, 1);
  const QColor face = QColor(picture.pixel(1, 1));
  EXPECT_EQ(inkPixels(picture.copy(0, 0, picture.width(), 60), face), 0);
  // Half a line above the middle of the plot area (9 to 185 in the frame).
  EXPECT_GT(inkPixels(picture.copy(0, 80, picture.width(), 24), face), 50);
}

TEST(SpinButton, StepsWithinItsRangeAndWrapsAroundButKeepsATypedValue) {
  QWidget dialog;
  QLineEdit edit(&dialog);
  edit.setGeometry(10, 10, 60, 20);
  SpinButton spin(&dialog);
  spin.setBuddy(&edit);
  spin.alignRightOfBuddy();
  EXPECT_EQ(spin.geometry().right(), 69);
  EXPECT_LT(edit.geometry().right(), spin.geometry().left());
  spin.setRange(1, 1000);
  spin.setWrap(true);

  edit.setText("1000");
  spin.step(1);
  EXPECT_EQ(edit.text(), "1");
  spin.step(-1);
  EXPECT_EQ(edit.text(), "1000");
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(&edit, &down);
  EXPECT_EQ(edit.text(), "999");

  // Typed beyond the range it stays until the user steps.
  edit.setText("5000");
  EXPECT_EQ(edit.text(), "5000");
  spin.setWrap(false);
  spin.step(1);
  EXPECT_EQ(edit.text(), "1000");
}

}  // namespace
