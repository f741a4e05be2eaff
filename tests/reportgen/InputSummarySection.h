#pragma once

// One section of a generated input summary, picked out of the chapter by its title, for the tests
// of the sections written as a title text followed by line feeds and tables.

#include <string>
#include <vector>

#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"

namespace test_support {

struct ChapterSection {
  bool found = false;
  // "feed N" or "table" per element after the title, in order.
  std::vector<std::string> layout;
  std::vector<const ReportTable*> tables;
};

// The elements after the centred title text up to the next section: a text, a table with a title,
// or the blank lines that open or close the next section.
inline ChapterSection sectionOf(const ReportBaseContainer& chapter, const std::string& title) {
  ChapterSection section;
  std::vector<const ReportElement*> elements;
  for (const ReportElement* child : chapter.getChildren()) {
    const auto* text = dynamic_cast<const ReportText*>(child);
    if (!section.found) {
      section.found = text != nullptr && text->getText() == title;
      continue;
    }
    if (text != nullptr) break;
    const auto* table = dynamic_cast<const ReportTable*>(child);
    if (table != nullptr && table->getTitle() != nullptr) break;
    elements.push_back(child);
  }
  // Every section ends with a table; the blank lines after it belong to what follows.
  while (!elements.empty() && dynamic_cast<const ReportTable*>(elements.back()) == nullptr)
    elements.pop_back();
  for (const ReportElement* element : elements) {
    if (const auto* table = dynamic_cast<const ReportTable*>(element)) {
      section.layout.push_back("table");
      section.tables.push_back(table);
    } else if (const auto* feed = dynamic_cast<const ReportLineFeed*>(element)) {
      section.layout.push_back("feed " + std::to_string(feed->getCount()));
    } else {
      section.layout.push_back("other");
    }
  }
  return section;
}

// All rows of a table, header rows included, as texts.
inline std::vector<std::vector<std::string>> allRows(const ReportTable& table) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 1; row <= table.getRows(); ++row) {
    std::vector<std::string> texts;
    for (int column = 1; column <= table.getColumns(); ++column)
      texts.push_back(table.getCell(row, column).text);
    rows.push_back(texts);
  }
  return rows;
}

// The horizontal alignment letters of a row's cells: "L", "C" or "R" each.
inline std::string rowAlignments(const ReportTable& table, int row) {
  std::string letters;
  for (int column = 1; column <= table.getColumns(); ++column) {
    const int code = table.getCell(row, column).format->horizontalAlignment;
    letters += code == 0 ? 'L' : code == 1 ? 'C' : code == 2 ? 'R' : '?';
  }
  return letters;
}

}  // namespace test_support
