#pragma once

// Whether the text file of a report shows every row of its tables on one line, each label beside
// its own value: a table cut into groups of columns, or a row broken anywhere, puts the texts of
// a row on several lines, and values come to stand beside the labels of other rows.

#include <string>
#include <string_view>
#include <vector>

#include "report/ReportBaseContainer.h"
#include "report/ReportElement.h"
#include "report/ReportTable.h"

namespace test_support {

namespace rows_detail {

inline void collectTables(const ReportElement& element, std::vector<const ReportTable*>& tables) {
  if (const auto* table = dynamic_cast<const ReportTable*>(&element)) {
    tables.push_back(table);
    return;
  }
  if (const auto* container = dynamic_cast<const ReportBaseContainer*>(&element))
    for (const ReportElement* child : container->getChildren()) collectTables(*child, tables);
}

inline std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Whether the texts stand on the line in their order, one after the other.
inline bool inOrder(std::string_view line, const std::vector<std::string_view>& texts) {
  std::size_t at = 0;
  for (const std::string_view text : texts) {
    at = line.find(text, at);
    if (at == std::string_view::npos) return false;
    at += text.size();
  }
  return true;
}

}  // namespace rows_detail

// The tables of the report, in the order they are written.
inline std::vector<const ReportTable*> tablesOf(const ReportElement& report) {
  std::vector<const ReportTable*> tables;
  rows_detail::collectTables(report, tables);
  return tables;
}

// The first table row, in the order of the report, whose texts do not stand in their order on one
// line of the text at or after the line of the row before it, shown as its texts joined by " | ";
// empty when every row does. Rows of one text (a note, which may wrap) are passed over.
inline std::string firstRowOffItsLine(const ReportElement& report, std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find("\r\n", begin);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 2;
  }
  std::size_t line = 0;
  for (const ReportTable* table : tablesOf(report)) {
    for (int row = 1; row <= table->getRows(); ++row) {
      std::vector<std::string_view> texts;
      for (int column = 1; column <= table->getColumns(); ++column) {
        const std::string_view cell = rows_detail::trimmed(table->getCell(row, column).text);
        if (!cell.empty()) texts.push_back(cell);
      }
      if (texts.size() < 2) continue;
      std::size_t found = line;
      while (found < lines.size() && !rows_detail::inOrder(lines[found], texts)) ++found;
      if (found == lines.size()) {
        std::string shown;
        for (const std::string_view cell : texts) shown += (shown.empty() ? "" : " | ") + std::string(cell);
        return shown;
      }
      line = found + 1;
    }
  }
  return {};
}

}  // namespace test_support
