#pragma once

#include <string>
#include <vector>

// A context menu at a point of the screen, declared without Qt like the message box: the window
// layer shows the real menu, tests answer for it.
class PopupMenuService {
 public:
  struct Item {
    // 0 with an empty text and no sub-items: a separator.
    int commandId = 0;
    std::string text;
    bool enabled = true;
    bool checked = false;
    std::vector<Item> subItems;
  };

  virtual ~PopupMenuService() = default;

  // The command id of the chosen item; 0 when the menu was closed without a choice.
  virtual int trackPopupMenu(const std::vector<Item>& items, int screenX, int screenY) = 0;
};
