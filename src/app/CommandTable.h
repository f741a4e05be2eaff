#pragma once

#include <span>
#include <string>
#include <string_view>

// The shell's commands: id, menu text and status prompt, in one table that the menus, the
// toolbars' tips, the status bar and the document's shortcut texts all read.
//
// Menu 101 is the menu shown while no document is open, menu 102 the document's menu. A menu
// text carries its shortcut after a tab ("&Undo\tCtrl+Z"); a status prompt is the status-bar
// text, a line break, and the tool tip.
//
// In a menu text an '&' before a letter or digit marks the item's mnemonic; any other '&' is the
// character itself ("Creep & &Shrinkage Load..."), which the menus show through menuItemText.

namespace command_ids {
constexpr int frameMenu = 101;
constexpr int documentMenu = 102;

constexpr int fileNew = 57600;
constexpr int fileOpen = 57601;
constexpr int fileClose = 57602;
constexpr int fileSave = 57603;
constexpr int fileSaveAs = 57604;
constexpr int filePrintSetup = 57606;
constexpr int filePrint = 57607;
constexpr int filePrintPreview = 57609;
constexpr int appAbout = 57664;
constexpr int appExit = 57665;
constexpr int help = 57670;
constexpr int fileBatch = 32995;
constexpr int fileImportHXW = 32979;
constexpr int exportCavorel = 33000;
constexpr int exportQuorvin = 32994;
constexpr int exportSAP = 32976;
constexpr int saveFEResults = 32974;
constexpr int saveFEInput = 32975;

constexpr int editUndo = 57643;
constexpr int editRedo = 57644;
constexpr int toolbarUndo = 32774;
constexpr int toolbarRedo = 32776;
constexpr int undoList = 32775;
constexpr int redoList = 32777;
constexpr int refresh = 32781;

constexpr int viewModel = 32933;
constexpr int viewReport = 32934;
constexpr int viewGraph = 32951;
constexpr int viewMovingTruck = 32954;

constexpr int analyze = 32949;
}  // namespace command_ids

struct CommandEntry {
  // Which menus hold the command.
  enum Menus : unsigned { none = 0, frame = 1, document = 2, both = 3 };

  int id;
  unsigned menus;
  // The item's text; for a command without a menu item, its name on the toolbar.
  const char* menuText;
  const char* prompt;
};

// The text as a menu item shows it: every literal '&' doubled, the mnemonic markers kept.
std::string menuItemText(std::string_view menuText);
// The text as a person reads it in a list: the mnemonic markers gone, every literal '&' kept
// ("Creep & Shrinkage Load...").
std::string menuLabelText(std::string_view menuText);
// The mnemonic of a menu text, lower case, or 0 when it has none; the shortcut after the tab
// does not count.
char menuMnemonic(std::string_view menuText);

// Every command, in menu order.
std::span<const CommandEntry> commandTable();
// The entry of the command, or null.
const CommandEntry* findCommand(int commandId);
// The entry of the command when the menu (101 or 102) holds it, or null.
const CommandEntry* findMenuCommand(int menuId, int commandId);
