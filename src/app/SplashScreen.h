#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QPainter;

// The picture shown at an interactive start with the program's name, version and notices written
// over its lower two thirds in white. It closes when its time is up or on a click or key, and
// Qt deletes it once closed.
class SplashScreen : public QWidget {
 public:
  static constexpr int kWidth = 525;
  static constexpr int kHeight = 355;
  static constexpr int kDisplayMs = 4000;

  // centredOn: the main window, or null for the screen.
  explicit SplashScreen(QWidget* centredOn = nullptr);

  // Shows it centred on the window and starts the time.
  void showSplash();
  // Name, version, special build, copyright and comments, as they are written.
  static QString splashText();
  const QTimer& closeTimer() const { return timer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // After the picture: the text, centred line by line below the top third of the rectangle.
  void drawText(QPainter& painter, QRect rectangle) const;

  QWidget* centredOn_;
  QPixmap picture_;
  QTimer timer_;
};
