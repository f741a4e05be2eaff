/*
 * Builds a nested QMenu from a list of items, runs it at a screen position and returns the chosen
 * command's number. Each command number rides in its QAction's data, so no separate lookup table
 * is needed; 0 means that nothing was chosen.
 */
#include "ui/WindowPopupMenu.h"

#include <QAction>
#include <QMenu>

namespace {

void addItems(QMenu& menu, const std::vector<PopupMenuService::Item>& items) {
  for (const PopupMenuService::Item& item : items) {
    if (!item.subItems.empty()) {
      QMenu* sub = menu.addMenu(QString::fromStdString(item.text));
      sub->setEnabled(item.enabled);
      addItems(*sub, item.subItems);
      continue;
    }
    if (item.commandId == 0 && item.text.empty()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdString(item.text));
    action->setData(item.commandId);
    action->setEnabled(item.enabled);
    // Checkable comes first because Qt ignores setChecked(true) on an action that isn't checkable.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
  }
}

}  // namespace

std::unique_ptr<QMenu> WindowPopupMenu::makeMenu(const std::vector<Item>& items) const {
  auto menu = std::make_unique<QMenu>(parent_);
  addItems(*menu, items);
  return menu;
}

int WindowPopupMenu::trackPopupMenu(const std::vector<Item>& items, int screenX, int screenY) {
  const std::unique_ptr<QMenu> menu = makeMenu(items);
  const QAction* chosen = menu->exec(QPoint(screenX, screenY));
  // The number is read while menu still owns the action; exec gives null when the menu is
  // dismissed.
  return chosen ? chosen->data().toInt() : 0;
}
