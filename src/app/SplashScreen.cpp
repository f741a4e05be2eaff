/*
 * Paints a picture with the version texts over it in a frameless window that ends itself. The
 * timer, a click and a key all end in close(), which also deletes the widget, so it has to live on
 * the heap and a pointer kept to it is no longer valid afterwards.
 */
#include "app/SplashScreen.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/OrvaleApp.h"

SplashScreen::SplashScreen(QWidget* centredOn)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      centredOn_(centredOn),
      picture_(":/orvale/splash.png") {
  setObjectName("SplashScreen");
  setAttribute(Qt::WA_DeleteOnClose);
  // The program ends with its main window, whether or not the splash is still up.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(kWidth, kHeight);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &QWidget::close);
}

void SplashScreen::showSplash() {
  if (centredOn_) {
    const QPoint centre = centredOn_->mapToGlobal(centredOn_->rect().center());
    // Half the fixed size is taken off the centre to get the top left corner: 262 to the left and
    // 177 up, by integer division.
    move(centre - QPoint(kWidth / 2, kHeight / 2));
  }
  show();
  raise();
  timer_.start(kDisplayMs);
}

QString SplashScreen::splashText() {
  const auto value = [](const char* key) { return QString::fromStdString(OrvaleApp::getVersionString(key)); };
  return value("ProductName") + "      Version " + value("ProductVersion") + "\n" + value("SpecialBuild") +
         "\n" + value("LegalCopyright") + "\n\n" + value("Comments");
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), picture_);
  drawText(painter, rect());
}

void SplashScreen::drawText(QPainter& painter, QRect rectangle) const {
  // With the full 355 high window the text starts at 355 / 3 = 118.
  rectangle.setTop(rectangle.top() + rectangle.height() / 3);
  painter.setPen(QColor(255, 255, 255));
  painter.drawText(rectangle, Qt::AlignHCenter | Qt::AlignTop, splashText());
}

void SplashScreen::mousePressEvent(QMouseEvent* event) {
  event->accept();
  close();
}

void SplashScreen::keyPressEvent(QKeyEvent* event) {
  event->accept();
  close();
}
