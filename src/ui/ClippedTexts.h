#pragma once

#include <string>
#include <vector>

class QWidget;

// A text that its control cannot show whole: the control (its id and kind), the text, and the
// pixels the text needs against the pixels the control gives it.
struct ClippedText {
  std::string control;
  std::string text;
  int needed = 0;
  int available = 0;
};

// Every text in the window and the controls within it (embedded pages included) that is cut off
// or hidden, measured with each control's own font and its style's margins as they are drawn:
// labels wider than their control or wrapping onto lines below it, the texts of buttons, check
// boxes, radio buttons and group boxes, what edits and combo boxes show, each tab-stop column of
// the list boxes' lines, tab bars that need scroll arrows to reach their last tabs, and the cells
// of grids (merged cells count their whole width). Only controls shown in the window are measured,
// and a scrolling list's or grid's width is what its visible area gives.
std::vector<ClippedText> findClippedTexts(const QWidget& window);

// One line per clipped text, for a person reading a failed check.
std::string describeClippedTexts(const std::vector<ClippedText>& clipped);
