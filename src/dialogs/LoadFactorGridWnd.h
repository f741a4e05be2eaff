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

  // Shows the cells; no cell is current.
  void showCells(const LoadFactorCells& cells);

  std::string factorText(int combination, int column) const;
  void setLabel(int combination, const std::string& label);
};
