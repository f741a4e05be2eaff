#pragma once

#include <string>

#include "ui/SpreadsheetGrid.h"

class DlgLoadFactor;
struct LoadFactorCells;

// The load factor dialog's grid: the combinations down the side, the load columns across, their
// header texts in merged cells above. Cells are counted here from the first combination and the
// first load column; every move of the current cell tells the dialog.
class LoadFactorGridWnd : public SpreadsheetGrid {
 public:
  explicit LoadFactorGridWnd(DlgLoadFactor& dialog, QWidget* parent = nullptr);
  ~LoadFactorGridWnd() override;

  // Shows the cells and makes (combination, column) current, or the first factor cell when the
  // combination is -1. The dialog hears of the new current cell.
  void showCells(const LoadFactorCells& cells, int combination, int column);

  std::string factorText(int combination, int column) const;
  void setLabel(int combination, const std::string& label);
  // (-1, -1) when no factor cell is current.
  void getCurrentFactor(int& combination, int& column) const;
  void setCurrentFactor(int combination, int column);
};
