#pragma once

// A left click at a point of a widget (a list's or a tree's viewport, say), as the window system
// delivers it: press and release.

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace point_click {

inline void clickAt(QWidget& target, QPoint at) {
  const QPointF local(at);
  const QPointF global(target.mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&target, &release);
  QCoreApplication::processEvents();
}

}  // namespace point_click
