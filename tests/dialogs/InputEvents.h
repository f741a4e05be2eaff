#pragma once

// Real key and mouse events sent straight to a widget, as the window system would deliver them:
// the workflows the dialogs' tests drive without any answering hook.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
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

// A left click on the row of the list, where the window system would deliver it.
inline void clickRow(QListWidget& list, int row) {
  QWidget& view = *list.viewport();
  const QPointF at(list.visualItemRect(list.item(row)).center());
  const QPointF global(view.mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &release);
}

}  // namespace input_events
