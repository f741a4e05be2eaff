#include "dialogs/PickerEditors.h"

std::string ColumnCountEditor::check() const {
  if (count <= 0) return "There must be at least one column in the bent";
  // The bent dialog builds every column at once: a typing slip must not make millions.
  if (count > kMaxColumns) return "There can be at most 10000 columns in the bent";
  return "OK";
}

void SelectionEditor::setItems(std::vector<std::string> texts, std::vector<int> values) {
  texts_ = std::move(texts);
  values_ = std::move(values);
}

bool SelectionEditor::isChoosable(int line) const {
  return line >= 0 && line < static_cast<int>(values_.size()) && values_[line] >= 0;
}

int SelectionEditor::getSelectedValue() const {
  return chosenLine >= 0 && chosenLine < static_cast<int>(values_.size()) ? values_[chosenLine] : -1;
}
