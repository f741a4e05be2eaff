#pragma once

// Drives File > Print Preview as a user does: a mouse click on the toolbar's Print Preview
// button; once the preview shows its pages, a picture of it is saved and Esc closes it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <string>

#include "app/CommandTable.h"
#include "app/MainFrm.h"

// The number of pages the preview showed (-1 when it never showed); the picture goes to path.
inline int previewFromToolbar(MainFrm& frame, const std::string& picturePath) {
  QToolButton* button = nullptr;
  for (QToolBar* bar : frame.findChildren<QToolBar*>())
    for (QAction* action : bar->actions())
      if (action->data().toInt() == command_ids::filePrintPreview && bar->isVisible())
        button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  EXPECT_NE(button, nullptr);
  if (button == nullptr) return -1;
  int pages = -1;
  std::function<void()> look = [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    auto* preview = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
    if (preview == nullptr || preview->pageCount() == 0) {
      QTimer::singleShot(50, look);
      return;
    }
    pages = preview->pageCount();
    dialog->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->grab().toImage().save(QString::fromStdString(picturePath)));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
  };
  QTimer::singleShot(0, look);
  const QPoint middle = button->rect().center();
  QMouseEvent press(QEvent::MouseButtonPress, middle, button->mapToGlobal(middle), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, middle, button->mapToGlobal(middle), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(button, &release);
  // The click returns once the preview is closed.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  return pages;
}
