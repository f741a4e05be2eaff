#pragma once

// Real key and mouse events sent straight to a widget, as the window system would deliver them:
// the workflows the dialogs' tests drive without any answering hook.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

namespace input_events {

// A key pressed and let go on the widget, with the text it types.
inline void typeKey(QWidget& target, int key, const QString& text = QString(),
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&target, &release);
}

// A left click in the middle of the button.
inline void clickOn(QWidget& button) {
  const QPointF at(button.rect().center());
  const QPointF global(button.mapToGlobal(button.rect().center()));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&button, &release);
}

}  // namespace input_events
