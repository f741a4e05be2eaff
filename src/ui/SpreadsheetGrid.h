#pragma once

#include <QColor>
#include <QTableView>
#include <functional>
#include <string>

class QStandardItemModel;
class SpreadsheetEditorTracker;

// A spreadsheet of a few header rows over editable body cells, with one header column at the
// left. Cells are addressed as in the whole grid: row 0 is the first header row and column 0 the
// header column, so the first body cell is (headerRows(), 1).
// - The header rows (1 to 3) stay in place while the body scrolls beneath them, and the header
//   column stays while the body scrolls sideways. Adjacent header cells of one row merge into one.
// - Only body cells are edited and only a body cell can be current; a hook hears of every change
//   of the current cell, whether the user or the program moved it.
// - The text being typed into a cell reaches the cell when the user moves on or when the owner
//   stores it (storeEditingCell), which a cell check may refuse.
class SpreadsheetGrid : public QTableView {
 public:
  static constexpr int kDefaultColumnWidth = 35;
  static constexpr int kHeaderColumnWidth = 50;

  explicit SpreadsheetGrid(QWidget* parent = nullptr);
  ~SpreadsheetGrid() override;

  // Empties the grid and gives it this size, header rows and header column included: no merged
  // cells, no current cell, default widths. The current-cell hook does not run.
  void setGridSize(int rows, int columns, int headerRows);
  int gridRows() const;
  int gridColumns() const;
  int headerRows() const { return headerRows_; }

  // Cells outside the grid are ignored and read empty.
  void setCellText(int row, int column, const std::string& text);
  std::string cellText(int row, int column) const;
  // An invalid colour gives the cell the grid's own background back.
  void setCellBackground(int row, int column, const QColor& color);
  QColor cellBackground(int row, int column) const;

  // One cell over columns first to last of a header row.
  void mergeCells(int row, int firstColumn, int lastColumn);
  // The number of columns the cell covers from there: 1 for a cell that is not merged.
  int mergedColumns(int row, int column) const;

  // In pixels; column 0 is the header column.
  void setGridColumnWidth(int column, int width);
  int gridColumnWidth(int column) const;
  // Widens the body columns whose cells' texts would be cut off (the font's own widths with the
  // cell margins); a merged header cell widens the last column it covers.
  void widenColumnsToTexts();
  int averageCharWidth() const;

  // The current cell, or (-1, -1) when there is none.
  void getCurrentCell(int& row, int& column) const;
  // Makes the body cell current and scrolls it into view; any other cell leaves no current cell.
  void setCurrentCell(int row, int column);
  void setCurrentCellHook(std::function<void()> hook) { currentCellHook_ = std::move(hook); }

  // Refuses a typed text for a cell; without a check every text is taken. A refused text never
  // reaches its cell: storeEditingCell leaves it in the editor, the user's moving on drops it.
  void setCellCheck(std::function<bool(int row, int column, const std::string& text)> check) {
    cellCheck_ = std::move(check);
  }
  bool isEditingCell() const;
  // Puts the text being typed into its cell and closes the editor; false, with the editor left
  // open, when the cell check refuses it. True when nothing is being edited.
  bool storeEditingCell();
  // What a user does: makes the cell current, opens its editor and types the text, which stays in
  // the editor until it is stored.
  void typeInCell(int row, int column, const std::string& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  bool isCell(int row, int column) const;
  bool isBodyCell(int row, int column) const;
  int frozenHeight() const;
  void placeHeaderRows();
  void currentCellMoved();

  QStandardItemModel* model_;
  // The header rows again, drawn over the top of the body so that they do not scroll away.
  QTableView* headerRowsView_;
  SpreadsheetEditorTracker* tracker_;
  int headerRows_ = 1;
  bool resizing_ = false;
  std::function<void()> currentCellHook_;
  std::function<bool(int, int, const std::string&)> cellCheck_;
};
