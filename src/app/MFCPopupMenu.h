#pragma once

#include <map>
#include <string>
#include <vector>

#include "graphics/BitMask.h"

class BridgeObject;
class OrvaleApp;
class PopupMenuService;

// One entry of a menu tree, free of any window system.
struct MenuItem {
  enum Kind { command = 0, separator = 1, submenu = 2 };
  enum Flags : unsigned { checkMark = 1, enabled = 2 };

  int action = 0;
  std::string text;
  int kind = command;
  BitMask<unsigned> flags{enabled};
  std::vector<MenuItem> children;
};

// The context menu of a model object, described as items and carried out as actions on the object.
class BasePopupMenu {
 public:
  enum Action { none = 0, before = 1, after = 2, copy = 3, cut = 4, paste = 5, properties = 6 };

  explicit BasePopupMenu(OrvaleApp& app) : app_(app) {}
  virtual ~BasePopupMenu() = default;

  // The prototypes menus are built from, all enabled: the empty item, the separator, then "Before"
  // to "Properties" by action.
  static const MenuItem& prototype(int action);
  static const MenuItem& separatorPrototype();

  // "Cut", "Copy" and "Paste" greyed, a separator and "Properties" for a model object that has a
  // dialog of its own (by its class name, whatever its type); nothing for any other object.
  static std::vector<MenuItem> buildObjectMenu(const BridgeObject& object);
  // True for the actions 3 to 6; Properties opens the object's dialog through the active document.
  bool performAction(int action, BridgeObject& object);

 private:
  OrvaleApp& app_;
};

// The object menu shown as a popup menu of the window layer.
class MFCPopupMenu : public BasePopupMenu {
 public:
  static constexpr int kCutCommand = 57635;
  static constexpr int kCopyCommand = 57634;
  static constexpr int kPasteCommand = 57637;
  static constexpr int kPropertiesCommand = 32916;

  explicit MFCPopupMenu(OrvaleApp& app);

  // The menu of the object at a screen point, and the action chosen from it.
  void showObjectMenu(BridgeObject& object, int x, int y);
  // The command id chosen, 0 when the menu was dismissed or empty.
  int trackMenu(const std::vector<MenuItem>& items, int x, int y) const;
  int commandForAction(int action) const;
  int actionForCommand(int commandId) const;

 private:
  // The popup a test installed, or the window's own.
  PopupMenuService& popupService() const;

  std::map<int, int> commands_;
};
