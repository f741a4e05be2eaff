#pragma once

// Reading the chapters of the analysis reports back: their tables in order, a row's cells, a
// number printed in a cell, and catalogue items made by hand for the generators that need no
// analysed bridge.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ResultInfo.h"

namespace report_reading {

inline std::vector<const ReportTable*> tablesOf(const ReportChapter& chapter) {
  std::vector<const ReportTable*> tables;
  for (const ReportElement* element : chapter.getChildren())
    if (const auto* table = dynamic_cast<const ReportTable*>(element)) tables.push_back(table);
  return tables;
}

// The texts of the chapter's ReportText children, in order.
inline std::vector<std::string> textsOf(const ReportChapter& chapter) {
  std::vector<std::string> texts;
  for (const ReportElement* element : chapter.getChildren())
    if (const auto* text = dynamic_cast<const ReportText*>(element)) texts.push_back(text->getText());
  return texts;
}

inline std::vector<std::string> rowOf(const ReportTable& table, int row) {
  std::vector<std::string> cells;
  for (int column = 1; column <= table.getColumns(); ++column)
    cells.push_back(table.getCell(row, column).text);
  return cells;
}

inline std::string titleOf(const ReportTable& table) {
  const auto* title = dynamic_cast<const ReportText*>(table.getTitle());
  return title != nullptr ? title->getText() : std::string();
}

// The body row whose first cell is the text; 0 when there is none.
inline int rowLabelled(const ReportTable& table, const std::string& label) {
  for (int row = table.getHeaderRows() + 1; row <= table.getRows(); ++row)
    if (table.getCell(row, 1).text == label) return row;
  return 0;
}

// The number a cell prints; a failure and NaN for a cell that holds none.
inline double numberIn(const ReportTable& table, int row, int column) {
  const std::string text = table.getCell(row, column).text;
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  ADD_FAILURE() << "no number in row " << row << ", column " << column << ": \"" << text << "\"";
  return std::nan("");
}

// A root with one group and one leaf under it, as the catalogue makes them.
struct HandMadeItem {
  HandMadeItem(const std::string& group, int groupId, const std::string& name, int id, int parameter) {
    root.init("Root", false, false, nullptr, ResultInfo::kRootId, -1);
    auto branch = std::make_unique<ResultInfo>();
    branch->init(group, true, false, &root, static_cast<result_item::Id>(groupId), -1);
    auto made = std::make_unique<ResultInfo>();
    made->init(name, true, false, branch.get(), static_cast<result_item::Id>(id), parameter);
    leaf = made.get();
    branch->addChild(std::move(made));
    root.addChild(std::move(branch));
  }
  ResultInfo root;
  ResultInfo* leaf = nullptr;
};

}  // namespace report_reading
