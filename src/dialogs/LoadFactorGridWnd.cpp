/*
 * Lays the prepared cells of the load factor dialog out in a spreadsheet grid and reads edited
 * texts back. The header rows lie on top and the combination labels fill column 0, so a
 * combination is shifted down by the header rows and a load column right by one. showCells and the
 * two accessors must use the same shift.
 */
#include "dialogs/LoadFactorGridWnd.h"

#include "dialogs/DlgLoadFactor.h"
#include "dialogs/LoadFactorEditor.h"

LoadFactorGridWnd::LoadFactorGridWnd(DlgLoadFactor& dialog, QWidget* parent) : SpreadsheetGrid(parent) {
  // The hook holds a reference to the dialog, which must therefore live as long as the grid can
  // call it.
  setCurrentCellHook([&dialog] { dialog.showCurrentRow(); });
}

LoadFactorGridWnd::~LoadFactorGridWnd() = default;

void LoadFactorGridWnd::showCells(const LoadFactorCells& cells) {
  const LoadFactorHeader& header = cells.header;
  const int headers = static_cast<int>(header.rows.size());
  const int columns = header.rows.empty() ? 0 : static_cast<int>(header.rows.front().size());
  // The size is set before any cell is filled. With 2 header rows, 10 combinations and 8 load
  // columns the grid is 12 by 9.
  setGridSize(static_cast<int>(cells.labels.size()) + headers, columns + 1, headers);
  for (int row = 0; row < headers; ++row) {
    for (int c = 0; c < columns; ++c)
      setCellText(row, c + 1, header.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)]);
    // Both ends move right by one for the label column and stay inclusive.
    for (const auto& [first, last] : header.merges[static_cast<std::size_t>(row)])
      mergeCells(row, first + 1, last + 1);
  }
  const QColor grey(LoadFactorEditor::kGreyLevel, LoadFactorEditor::kGreyLevel, LoadFactorEditor::kGreyLevel);
  for (std::size_t k = 0; k < cells.labels.size(); ++k) {
    const int row = headers + static_cast<int>(k);
    setCellText(row, 0, cells.labels[k]);
    for (std::size_t c = 0; c < cells.texts[k].size(); ++c) {
      setCellText(row, static_cast<int>(c) + 1, cells.texts[k][c]);
      if (cells.greyed[k][c]) setCellBackground(row, static_cast<int>(c) + 1, grey);
    }
  }
  for (int c = 0; c < columns; ++c) setGridColumnWidth(c + 1, cells.widths[static_cast<std::size_t>(c)]);
  // The widths above count characters; a factor or a header wider in the window's font than that
  // count gets the room to show whole ("-0.65", "abutment").
  widenColumnsToTexts();
}

// With 2 header rows, combination 0 and column 0 are read from grid row 2, column 1.
std::string LoadFactorGridWnd::factorText(int combination, int column) const {
  return cellText(headerRows() + combination, column + 1);
}

void LoadFactorGridWnd::setLabel(int combination, const std::string& label) {
  setCellText(headerRows() + combination, 0, label);
}
