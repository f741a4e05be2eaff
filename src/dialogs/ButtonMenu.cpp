/*
 * Shows a popup menu beside a dialog button, using the installed menu service or else one window
 * menu kept for later calls.
 */
#include "dialogs/ButtonMenu.h"

#include <QWidget>

#include "ui/BaseDlp.h"
#include "ui/Dialog.h"
#include "ui/WindowPopupMenu.h"

int trackButtonMenu(const Dialog& dialog, int buttonId, const std::vector<PopupMenuService::Item>& items) {
  static WindowPopupMenu windowMenu;
  PopupMenuService* menu = pagePopupMenu() != nullptr ? pagePopupMenu() : &windowMenu;
  const QWidget* button = dialog.GetDlgItem(buttonId);
  if (button == nullptr) return 0;
  // The button's own coordinates are mapped to the screen, where the menu is placed.
  const QPoint corner = button->mapToGlobal(QPoint(button->width(), 0));
  return menu->trackPopupMenu(items, corner.x(), corner.y());
}
