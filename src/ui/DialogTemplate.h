#pragma once

#include <string>
#include <utility>
#include <vector>

// A dialog described as a table, the way the dialogs' designs give them: the id, the caption, the size
// in dialog units and the controls, each with its id, kind, caption and rectangle in dialog units.
// Dialog units follow the dialog font: a horizontal unit is a quarter of its average character
// width, a vertical one an eighth of its height.

enum class ControlKind {
  pushButton,
  defaultPushButton,
  edit,                   // one line
  multiLineEdit,          // read-only, scrolls vertically
  editableMultiLineEdit,  // several lines the user edits; its text holds "\r\n" between them
  staticText,
  centredStaticText,
  groupBox,
  checkBox,
  radioButton,       // automatic; a group runs from a control marked groupStart to the next one
  dropList,          // choose only
  dropDown,          // choose or type
  readOnlyDropDown,  // choose; the text part shows the choice and cannot be typed into
  listBox,
  checkListBox,    // a list box with a check box on each line (CheckListBox)
  tabPlaceholder,  // where an embedded property sheet goes
  spinButton,      // up-down (SpinButton) bound to the edit before it, against its right side
  checkTree,       // tree with a check box on every item (CheckTreeCtrl)
};

struct ControlTemplate {
  int id = 0;
  ControlKind kind = ControlKind::staticText;
  std::string caption;
  int x = 0, y = 0, width = 0, height = 0;
  // The first radio button of a group.
  bool groupStart = false;
  // List boxes: tab stops in dialog units; the texts keep their "\t".
  std::vector<int> tabStops;
};

// One row of a template table.
inline ControlTemplate controlAt(int id, ControlKind kind, std::string caption, int x, int y, int width,
                                 int height) {
  ControlTemplate control;
  control.id = id;
  control.kind = kind;
  control.caption = std::move(caption);
  control.x = x;
  control.y = y;
  control.width = width;
  control.height = height;
  return control;
}

struct DialogTemplate {
  int id = 0;
  std::string caption;
  int width = 0, height = 0;
  std::vector<ControlTemplate> controls;
  std::string fontFace = "MS Sans Serif";
  int fontPoints = 8;
};
