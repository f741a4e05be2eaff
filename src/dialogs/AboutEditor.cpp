/*
 * Drops comment lines as they are stored, so joining needs no filter; a second setVersionHistory
 * call appends to the first.
 */
#include "dialogs/AboutEditor.h"

void AboutEditor::setVersionHistory(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (line.empty() || line.front() != '!') history_.push_back(line);
}

std::string AboutEditor::historyText() const {
  std::string text;
  for (std::size_t i = 0; i < history_.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += history_[i];
  }
  return text;
}
