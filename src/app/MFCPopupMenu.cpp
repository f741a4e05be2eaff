/*
 * Builds an object's context menu as window-free items, shows it through a popup service and
 * carries out the choice on the object. Actions are turned into command ids on the way out and the
 * id chosen is turned back into an action, so the item code needs no window ids. In both
 * directions 0 stands for nothing: a dismissed or empty menu ends as the action none, which
 * performs nothing.
 */
#include "app/MFCPopupMenu.h"

#include <array>

#include "app/BridgeDoc.h"
#include "app/DocumentMenu.h"
#include "app/OrvaleApp.h"
#include "app/ShellServices.h"
#include "sections/BridgeObject.h"
#include "ui/BaseDlp.h"
#include "ui/WindowPopupMenu.h"

namespace {

MenuItem makePrototype(int action, const char* text, int kind = MenuItem::command) {
  MenuItem item;
  item.action = action;
  item.text = text;
  item.kind = kind;
  return item;
}

// Works down the tree by recursion. A separator keeps the entry's default values, and a submenu
// gets children but no command id, since only its leaves stand for an action.
PopupMenuService::Item toServiceItem(const MFCPopupMenu& menu, const MenuItem& item) {
  PopupMenuService::Item entry;
  if (item.kind == MenuItem::separator) return entry;
  entry.text = item.text;
  entry.enabled = item.flags.has(MenuItem::enabled);
  entry.checked = item.flags.has(MenuItem::checkMark);
  if (item.kind == MenuItem::submenu) {
    for (const MenuItem& child : item.children) entry.subItems.push_back(toServiceItem(menu, child));
  } else {
    entry.commandId = menu.commandForAction(item.action);
  }
  return entry;
}

}  // namespace

const MenuItem& BasePopupMenu::prototype(int action) {
  // The position in the array is the action's number, so the order must follow the Action enum:
  // copy is 3 and finds "Copy" at index 3.
  static const std::array<MenuItem, 7> prototypes{makePrototype(none, ""),
                                                  makePrototype(before, "Before"),
                                                  makePrototype(after, "After"),
                                                  makePrototype(copy, "Copy"),
                                                  makePrototype(cut, "Cut"),
                                                  makePrototype(paste, "Paste"),
                                                  makePrototype(properties, "Properties")};
  // An action outside 0 to 6, such as -1 or 7, gets the empty item at index 0 instead of an
  // exception from at().
  return prototypes.at(action >= 0 && action < static_cast<int>(prototypes.size()) ? action : 0);
}

const MenuItem& BasePopupMenu::separatorPrototype() {
  static const MenuItem separator = makePrototype(none, "", MenuItem::separator);
  return separator;
}

std::vector<MenuItem> BasePopupMenu::buildObjectMenu(const BridgeObject& object) {
  // By the persisted class name (the "ClassName" a document stores for the object), not by type:
  // an object answering one of the editable names gets the menu whatever its class.
  if (!document_menu::isEditableClassName(object.getClassName())) return {};
  std::vector<MenuItem> items;
  for (int action : {cut, copy, paste}) {
    MenuItem item = prototype(action);
    // Clears the enabled bit on the copy only; the shared prototype stays enabled.
    item.flags = 0u;
    items.push_back(std::move(item));
  }
  items.push_back(separatorPrototype());
  items.push_back(prototype(properties));
  return items;
}

bool BasePopupMenu::performAction(int action, BridgeObject& object) {
  switch (action) {
    case copy:
      showMessage("Processing Copy");
      return true;
    case cut:
      showMessage("Processing Cut");
      return true;
    case paste:
      showMessage("Processing Paste");
      return true;
    case properties:
      // Without an active document no dialog opens, yet the action still counts as handled.
      if (BridgeDoc* document = app_.getActiveDocument()) document->editObjectProperties(object);
      return true;
    default:
      return false;
  }
}

MFCPopupMenu::MFCPopupMenu(OrvaleApp& app)
    : BasePopupMenu(app),
      commands_{{cut, kCutCommand},
                {copy, kCopyCommand},
                {paste, kPasteCommand},
                {properties, kPropertiesCommand}} {}

void MFCPopupMenu::showObjectMenu(BridgeObject& object, int x, int y) {
  const int command = trackMenu(buildObjectMenu(object), x, y);
  performAction(actionForCommand(command), object);
}

int MFCPopupMenu::trackMenu(const std::vector<MenuItem>& items, int x, int y) const {
  // An empty menu would show nothing to choose from.
  if (items.empty()) return 0;
  std::vector<PopupMenuService::Item> entries;
  for (const MenuItem& item : items) entries.push_back(toServiceItem(*this, item));
  return popupService().trackPopupMenu(entries, x, y);
}

int MFCPopupMenu::commandForAction(int action) const {
  const auto found = commands_.find(action);
  return found == commands_.end() ? 0 : found->second;
}

// Searches the map by value, so command ids must differ between actions: 57634 gives copy, while
// an unknown id gives none.
int MFCPopupMenu::actionForCommand(int commandId) const {
  if (commandId == 0) return none;
  for (const auto& [action, command] : commands_)
    if (command == commandId) return action;
  return none;
}

PopupMenuService& MFCPopupMenu::popupService() const {
  // Asked on each call, so an installed service takes precedence even after the window's own menu,
  // created on first need and then shared, has been used.
  if (PopupMenuService* installed = pagePopupMenu()) return *installed;
  static WindowPopupMenu windowMenu;
  return windowMenu;
}
