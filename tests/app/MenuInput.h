#pragma once

// A menu of the main window's bar opened by a click on its title and an item chosen by its
// mnemonic key, as the window system delivers them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QString>

#include "WindowFixture.h"

namespace menu_input {

inline void chooseFromMenu(MainFrm& frame, const QString& title, int key, const QString& letter) {
  QMenuBar* bar = frame.menuBar();
  QAction* entry = nullptr;
  for (QAction* action : bar->actions())
    if (action->text() == title) entry = action;
  ASSERT_NE(entry, nullptr) << title.toStdString();
  const QPointF at(bar->actionGeometry(entry).center());
  const QPointF global(bar->mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &release);
  QCoreApplication::processEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << title.toStdString();
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, letter);
  QCoreApplication::sendEvent(menu, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, letter);
  QCoreApplication::sendEvent(menu, &up);
  QCoreApplication::processEvents();
  deleteClosedWindows();
}

}  // namespace menu_input
