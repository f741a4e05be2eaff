// The spreadsheet grid: header rows that stay while the body scrolls, merged header cells, a
// current cell that only body cells can be, and typed texts that reach their cell when stored.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <string>
#include <vector>

#include "ui/SpreadsheetGrid.h"

namespace {

// Two header rows over twenty body rows of six columns, the header column included.
class SpreadsheetGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.resize(240, 160);
    grid.setGridSize(22, 6, 2);
    for (int row = 2; row < 22; ++row) grid.setCellText(row, 0, "R" + std::to_string(row));
    grid.setCurrentCellHook([this] {
      int row = -1, column = -1;
      grid.getCurrentCell(row, column);
      moves.emplace_back(row, column);
    });
    grid.show();
    QApplication::processEvents();
  }

  void press(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&grid, &event);
  }

  SpreadsheetGrid grid;
  std::vector<std::pair<int, int>> moves;
};

TEST_F(SpreadsheetGridTest, ANewSizeStartsEmptyWithDefaultWidthsAndNoCurrentCell) {
  grid.setCellText(1, 2, "max");
  grid.mergeCells(0, 1, 3);
  grid.setGridColumnWidth(2, 90);
  grid.setCurrentCell(5, 2);
  moves.clear();
  grid.setGridSize(4, 3, 1);
  EXPECT_TRUE(moves.empty());  // a new size is no move of the user's
  EXPECT_EQ(grid.gridRows(), 4);
  EXPECT_EQ(grid.gridColumns(), 3);
  EXPECT_EQ(grid.headerRows(), 1);
  EXPECT_EQ(grid.cellText(0, 2), "");
  EXPECT_EQ(grid.mergedColumns(0, 1), 1);
  EXPECT_EQ(grid.gridColumnWidth(0), SpreadsheetGrid::kHeaderColumnWidth);
  EXPECT_EQ(grid.gridColumnWidth(2), SpreadsheetGrid::kDefaultColumnWidth);
  int row = 0, column = 0;
  grid.getCurrentCell(row, column);
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(-1, -1));
  // Outside the grid nothing is written and nothing reads.
  grid.setCellText(9, 9, "x");
  EXPECT_EQ(grid.cellText(9, 9), "");
}

TEST_F(SpreadsheetGridTest, CellsKeepTextAndBackgroundAndHeaderCellsMerge) {
  grid.setCellText(0, 1, "DC");
  grid.setCellText(4, 0, "STR-I");
  grid.setCellBackground(4, 3, QColor(192, 192, 192));
  EXPECT_EQ(grid.cellText(0, 1), "DC");
  EXPECT_EQ(grid.cellText(4, 0), "STR-I");
  EXPECT_EQ(grid.cellBackground(4, 3), QColor(192, 192, 192));
  grid.setCellBackground(4, 3, QColor());
  EXPECT_FALSE(grid.cellBackground(4, 3).isValid());

  grid.mergeCells(0, 1, 3);
  grid.mergeCells(1, 4, 5);
  grid.mergeCells(3, 1, 2);  // body rows never merge
  EXPECT_EQ(grid.mergedColumns(0, 1), 3);
  EXPECT_EQ(grid.mergedColumns(0, 4), 1);
  EXPECT_EQ(grid.mergedColumns(1, 4), 2);
  EXPECT_EQ(grid.mergedColumns(3, 1), 1);
}

TEST_F(SpreadsheetGridTest, OnlyBodyCellsBecomeCurrentAndEachMoveIsHeard) {
  grid.setCurrentCell(2, 1);
  grid.setCurrentCell(0, 1);  // a header cell: no current cell
  grid.setCurrentCell(3, 2);
  grid.setCurrentCell(3, 0);  // the header column
  grid.setCurrentCell(2, 1);
  press(Qt::Key_Up);  // the header rows above are never reached
  press(Qt::Key_Right);
  const std::vector<std::pair<int, int>> expected = {{2, 1}, {-1, -1}, {3, 2}, {-1, -1}, {2, 1}, {2, 2}};
  EXPECT_EQ(moves, expected);
}

TEST_F(SpreadsheetGridTest, TheHeaderRowsStayWhileTheBodyScrollsToTheCurrentCell) {
  grid.setCellText(0, 1, "DC");
  grid.setCurrentCell(21, 5);
  QApplication::processEvents();
  ASSERT_GT(grid.verticalScrollBar()->value(), 0);
  const QRect last = grid.visualRect(grid.currentIndex());
  EXPECT_TRUE(grid.viewport()->rect().contains(last.center()));
  // The top of the grid still shows the header rows, from their first one.
  auto* headerRows =
      qobject_cast<QTableView*>(grid.childAt(grid.width() / 2, grid.frameWidth() + 2)->parentWidget());
  ASSERT_NE(headerRows, nullptr);
  ASSERT_NE(headerRows, &grid);
  EXPECT_EQ(headerRows->rowViewportPosition(0), 0);
  EXPECT_EQ(headerRows->model()->index(0, 0).data().toString(), "DC");
  EXPECT_EQ(headerRows->height(), grid.rowHeight(0) + grid.rowHeight(1));

  // Back at the first body row, it shows below the header rows rather than beneath them.
  grid.setCurrentCell(2, 1);
  QApplication::processEvents();
  const int headerHeight = grid.rowHeight(0) + grid.rowHeight(1);
  EXPECT_GE(grid.visualRect(grid.currentIndex()).top(), headerHeight);
  grid.setCurrentCell(12, 1);
  grid.setCurrentCell(3, 1);
  QApplication::processEvents();
  EXPECT_GE(grid.visualRect(grid.currentIndex()).top(), headerHeight);
}

TEST_F(SpreadsheetGridTest, ATypedTextReachesItsCellWhenStoredOrWhenTheUserMovesOn) {
  grid.typeInCell(4, 2, "1.25");
  EXPECT_TRUE(grid.isEditingCell());
  EXPECT_EQ(grid.cellText(4, 2), "");
  EXPECT_TRUE(grid.storeEditingCell());
  EXPECT_FALSE(grid.isEditingCell());
  EXPECT_EQ(grid.cellText(4, 2), "1.25");
  EXPECT_TRUE(grid.storeEditingCell());  // nothing being edited

  grid.typeInCell(5, 3, "0.9");
  grid.setCurrentCell(6, 3);
  EXPECT_EQ(grid.cellText(5, 3), "0.9");
  EXPECT_FALSE(grid.isEditingCell());

  // A refused text stays in the editor and out of the cell.
  grid.setCellCheck([](int, int, const std::string& text) { return text != "bad"; });
  grid.typeInCell(4, 2, "bad");
  EXPECT_FALSE(grid.storeEditingCell());
  EXPECT_TRUE(grid.isEditingCell());
  EXPECT_EQ(grid.cellText(4, 2), "1.25");
  grid.typeInCell(4, 2, "2");
  EXPECT_TRUE(grid.storeEditingCell());
  EXPECT_EQ(grid.cellText(4, 2), "2");

  // Header cells take no typing.
  grid.typeInCell(1, 2, "x");
  EXPECT_FALSE(grid.isEditingCell());
  EXPECT_EQ(grid.cellText(1, 2), "");
}

}  // namespace
