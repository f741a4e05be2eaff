#pragma once

#include <string>
#include <vector>

// The column count of a new bent: at least one, at most kMaxColumns. The spin button offers 1 to
// 1000; a larger count may be typed.
class ColumnCountEditor {
 public:
  static constexpr int kMaxColumns = 10000;

  int count = 1;

  // "OK", "There must be at least one column in the bent" or "There can be at most 10000 columns in
  // the bent".
  std::string check() const;
};

// A choice of one line from a list whose lines carry values; a line with a negative value can be
// highlighted but not chosen. The answer is the chosen line's value.
class SelectionEditor {
 public:
  void setItems(std::vector<std::string> texts, std::vector<int> values);
  const std::vector<std::string>& texts() const { return texts_; }

  // Whether the line (-1: none) may be taken.
  bool isChoosable(int line) const;
  int chosenLine = 0;
  // -1 when the chosen line has no value.
  int getSelectedValue() const;

 private:
  std::vector<std::string> texts_;
  std::vector<int> values_;
};
