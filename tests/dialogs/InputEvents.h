#pragma once

// Real key and mouse events sent straight to a widget, as the window system would deliver them:
// the workflows the dialogs' tests drive without any answering hook.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>
#include <QString>
#include <QWidget>
#include <string>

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

// A left click on the tab of the tab bar, where the window system would deliver it.
inline void clickTab(QTabBar& tabs, int index) {
  const QPointF at(tabs.tabRect(index).center());
  const QPointF global(tabs.mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&tabs, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&tabs, &release);
}

// The field's text (a line edit, or an editable combo box's) replaced by typing: Ctrl+A, Delete,
// then each character as its key.
inline void typeInto(QWidget& control, const std::string& text) {
  QLineEdit* field = qobject_cast<QLineEdit*>(&control);
  if (auto* combo = qobject_cast<QComboBox*>(&control)) field = combo->lineEdit();
  ASSERT_NE(field, nullptr);
  field->setFocus();
  typeKey(*field, Qt::Key_A, "a", Qt::ControlModifier);
  typeKey(*field, Qt::Key_Delete);
  for (const char c : text) {
    const int key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    typeKey(*field, key, QString(QChar(c)));
  }
  ASSERT_EQ(field->text().toStdString(), text);
}

}  // namespace input_events
