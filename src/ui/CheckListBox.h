#pragma once

#include <string>
#include <vector>

#include "ui/DialogControls.h"

// The list box with a check box on each line, in the auto-check style: a click on a line's box
// (or the space bar on the current line) toggles it. Every line a dialog adds gets a box, clear;
// a placeholder line ("No loads defined") has none and can be neither chosen nor checked. The
// states are the window framework's: 0 clear, 1 checked, 2 indeterminate.
class CheckListBox : public DialogListBox {
 public:
  CheckListBox(QWidget* parent, std::vector<int> tabStopPixels);

  // 0 for a line without a box and for a line that does not exist.
  int getCheck(int line) const;
  // Nothing for a line without a box or one that does not exist.
  void setCheck(int line, int state);
  void addPlaceholder(const std::string& text);
  bool isPlaceholder(int line) const;

  // What a click on the line's box does, for scripted runs: the box toggles between clear and
  // checked and the line becomes the current one.
  void clickCheck(int line);
};
