#pragma once

#include <string>

// What an update handler decides for one menu item or toolbar button before it is shown: enabled,
// checked, and its text when the handler sets one. The window side applies it to the real item.
struct CommandUpdate {
  explicit CommandUpdate(int commandId) : id(commandId) {}

  void enable(bool on = true) { enabled = on; }
  void setCheck(bool on = true) { checked = on; }
  void setText(std::string newText) {
    text = std::move(newText);
    textSet = true;
  }

  int id;
  bool enabled = true;
  bool checked = false;
  bool textSet = false;
  std::string text;
};
