/*
 * Checks the result table of the reports as a grid of cells counted from 1, each cell holding a
 * text and a pointer to its format. A cell starts on one of two formats the table owns, header or
 * body, and moves to an interned one when its alignment or weight is set, so many assertions
 * compare format addresses rather than values. The tests go from construction through cell, format
 * and row changes to copies, where those pointers must lead into the copy's own storage. Calls
 * with positions outside the table are expected to do nothing, and surplus texts are dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "report/ReportLine.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"

namespace {

using Texts = std::vector<std::string>;

// A result table as the generators make it: one header column, two header rows (headings and
// units), Arial 10 point header and 9 point body.
ReportTable resultTable(int bodyRows) {
  // The arguments are rows, columns, header columns, header rows, column width, row height,
  // typeface, header size and body size. resultTable(2) is 4 by 4: rows 1 and 2 and column 1 are
  // header, which leaves rows 3 and 4 in columns 2 to 4 as body.
  return ReportTable(2 + bodyRows, 4, 1, 2, 10, 1.25, 4, 10, 9);
}

// Rows and columns come up to at least 1. Header counts stay between 0 and the size asked for: 0 x
// 0 with 2 header columns and 5 header rows gives a single cell and no headers, not one header row
// and column.
TEST(ReportTableConstruction, DimensionsAreClampedToAUsableTable) {
  const struct {
    int rows, columns, headerColumns, headerRows;
    int expectRows, expectColumns, expectHeaderColumns, expectHeaderRows;
  } cases[] = {
      {0, 0, 2, 5, 1, 1, 0, 0},   {-3, -1, 0, 0, 1, 1, 0, 0},
      {4, 3, 3, 4, 4, 3, 3, 4},  // every row and column a header one
      {4, 3, -1, -2, 4, 3, 0, 0}, {5, 6, 1, 2, 5, 6, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
    const ReportTable table(c.rows, c.columns, c.headerColumns, c.headerRows, 10, 1.25, 4, 10, 9);
    EXPECT_EQ(table.getRows(), c.expectRows);
    EXPECT_EQ(table.getColumns(), c.expectColumns);
    EXPECT_EQ(table.getHeaderColumns(), c.expectHeaderColumns);
    EXPECT_EQ(table.getHeaderRows(), c.expectHeaderRows);
    // The widths are indexed by column number, so the vector has one entry more than there are
    // columns and entry 0 belongs to no column.
    EXPECT_EQ(table.getColumnWidths().size(), static_cast<std::size_t>(c.expectColumns) + 1);
  }
}

TEST(ReportTableConstruction, DefaultsAndTheTwoSharedFormats) {
  const ReportTable table = resultTable(2);
  EXPECT_TRUE(table.isSplittable());
  EXPECT_TRUE(table.getGridLines());
  EXPECT_EQ(table.getTitle(), nullptr);
  EXPECT_EQ(table.getNotes(), nullptr);
  EXPECT_EQ(table.getTitleAlignment(), 1);
  EXPECT_EQ(table.getMinimumSplitRows(), 4);
  // A fresh table needs no interned format, because its cells point at the two shared ones.
  EXPECT_EQ(table.getInternedFormatCount(), 0u);
  EXPECT_EQ(table.getHeaderFormat(), CellFormat(1, 1, TextStyle(4, 10, 0, 0)));
  EXPECT_EQ(table.getBodyFormat(), CellFormat(1, 1, TextStyle(4, 9, 0, 0)));
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      const bool header = row <= 2 || column == 1;
      // Addresses are compared, not values: a cell must point at the shared format itself for a
      // later table-wide style to reach it. The header column counts as header in the body rows
      // too.
      EXPECT_EQ(table.getCell(row, column).format, header ? &table.getHeaderFormat() : &table.getBodyFormat())
          << row << ", " << column;
      EXPECT_EQ(table.getCell(row, column).text, "");
    }
  }
  EXPECT_EQ(table.getColumnWidths(), std::vector<double>(5, 10.0));
}

TEST(ReportTableCells, OutsideTheTableNothingChanges) {
  ReportTable table = resultTable(1);
  // The table has 3 rows and 4 columns, so row 4 and column 5 are the first positions past each
  // edge, and 0 lies just before the first.
  for (const auto& [row, column] : {std::pair{0, 1}, {1, 0}, {4, 1}, {1, 5}, {-1, -1}}) {
    SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(column));
    table.setCellText(row, column, "x");
    table.setCellAlignment(row, column, 2);
    table.setCellAlignments(row, column, 0, 0);
    table.setCellWeight(row, column, 6, 1);
    EXPECT_EQ(table.getCell(row, column).text, "");
    // Reading outside the table gives an empty text and a null format, so a caller has to check
    // the pointer or ask isValidCell first.
    EXPECT_EQ(table.getCell(row, column).format, nullptr);
    EXPECT_FALSE(table.isValidCell(row, column));
  }
  table.setRowAlignment(0, 2);
  table.setRowAlignment(4, 2);
  table.setColumnAlignment(5, 2);
  table.setColumnWidth(0, 20);
  table.setColumnWidth(5, 20);
  // A rejected call must not leave a format behind either, although no cell would show it.
  EXPECT_EQ(table.getInternedFormatCount(), 0u);
  EXPECT_EQ(table.getColumnWidths(), std::vector<double>(5, 10.0));
  for (int row = 1; row <= 3; ++row)
    for (int column = 1; column <= 4; ++column) EXPECT_EQ(table.getCell(row, column).text, "");
}

TEST(ReportTableCells, ColumnWidthTakesOnlyPositiveValues) {
  ReportTable table(1, 3, 0, 0, 10, 1.25, 4, 9, 9);
  table.setColumnWidth(2, 0);
  table.setColumnWidth(2, -4);
  table.setColumnWidth(3, 12.5);
  // Entry 0 is the spare one. Column 2 keeps the 10 it was built with after 0 and -4, and column 3
  // takes 12.5.
  EXPECT_EQ(table.getColumnWidths(), (std::vector<double>{10, 10, 10, 12.5}));
}

TEST(ReportTableFormats, RightAligningAColumnTwiceInternsOneFormat) {
  ReportTable table(3, 3, 0, 0, 10, 1.25, 4, 9, 9);
  table.setColumnAlignment(2, 2);
  ASSERT_EQ(table.getInternedFormatCount(), 1u);
  // This address is kept to show below that equal looks share one object.
  const CellFormat* right = table.getCell(1, 2).format;
  EXPECT_EQ(right->horizontalAlignment, 2);
  EXPECT_EQ(right->verticalAlignment, 1);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(table.getCell(row, 2).format, right);
  EXPECT_EQ(table.getCell(1, 1).format, &table.getBodyFormat());

  table.setColumnAlignment(2, 2);
  EXPECT_EQ(table.getInternedFormatCount(), 1u);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(table.getCell(row, 2).format, right);

  // The same look reached another way is the same object.
  table.setCellAlignments(1, 3, 1, 2);
  // setCellAlignments takes the vertical alignment before the horizontal one, so 1, 2 means
  // vertical 1 and horizontal 2. That equals the look setColumnAlignment made, and the count stays
  // at 1.
  EXPECT_EQ(table.getCell(1, 3).format, right);
  table.setCellAlignments(1, 3, 1, 2);
  EXPECT_EQ(table.getInternedFormatCount(), 1u);
  table.setCellAlignments(2, 3, 0, 0);
  EXPECT_EQ(table.getInternedFormatCount(), 2u);
  EXPECT_EQ(table.getCell(2, 3).format->verticalAlignment, 0);
}

TEST(ReportTableFormats, TableWideStylesReachOnlyCellsStillOnTheSharedFormats) {
  ReportTable table = resultTable(2);
  // Row 1 leaves the shared header format here and cell 3, 2 the shared body format. That makes
  // the two interned formats counted at the end; the styles set afterwards change the shared
  // formats in place and intern nothing.
  table.setRowAlignment(1, 2);
  table.setCellWeight(3, 2, 6, TextStyle::italic);
  table.setHeaderStyle(TextStyle(2, 12, 6, TextStyle::underline));
  table.setBodyStyle(TextStyle(1, 8, 3, 0));

  // The typeface stays the table's.
  EXPECT_EQ(table.getHeaderFormat().style, TextStyle(4, 12, 6, TextStyle::underline));
  // Size, weight and effects come from the style passed in, but its typeface 1 is ignored and 4
  // stays.
  EXPECT_EQ(table.getBodyFormat().style, TextStyle(4, 8, 3, 0));
  for (int column = 1; column <= 4; ++column) {
    // Row 1 was moved off the shared format before the header style changed, so it keeps 10 point,
    // while row 2 follows to 12.
    EXPECT_EQ(table.getCell(1, column).format->style, TextStyle(4, 10, 0, 0)) << column;
    EXPECT_EQ(table.getCell(1, column).format->horizontalAlignment, 2);
    EXPECT_EQ(table.getCell(2, column).format->style.getPointSize(), 12) << column;
  }
  // Column 1 is a header column, so this cell in a body row takes the header's weight 6, not the
  // body's 3.
  EXPECT_EQ(table.getCell(3, 1).format->style.getWeight(), 6);
  EXPECT_EQ(table.getCell(3, 2).format->style, TextStyle(4, 9, 6, TextStyle::italic));
  EXPECT_EQ(table.getCell(3, 3).format->style.getPointSize(), 8);
  EXPECT_EQ(table.getInternedFormatCount(), 2u);
}

// A row or column made only of header cells takes the header size, one that mixes both kinds takes
// the larger, and one without header cells takes the body size. With header 8 and body 9, column 1
// is 8, while column 2 crosses the header row and gives max(8, 9) = 9.
TEST(ReportTableFormats, ColumnAndRowLayoutTakeTheLargerHeaderSizeWhereHeadersCross) {
  const struct {
    const char* name;
    int headerColumns, headerRows, headerSize, bodySize;
    int column1, column2, row1, row2;  // point sizes
  } cases[] = {
      {"header rows and column, larger header", 1, 1, 12, 9, 12, 12, 12, 12},
      {"header rows only", 0, 1, 12, 9, 12, 12, 12, 9},
      {"header column only", 1, 0, 12, 9, 12, 9, 12, 12},
      {"no headers", 0, 0, 12, 9, 9, 9, 9, 9},
      {"smaller header", 1, 1, 8, 9, 8, 9, 8, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportTable table(3, 3, c.headerColumns, c.headerRows, 10, 1.25, 3, c.headerSize, c.bodySize);
    table.setColumnWidth(2, 14);
    EXPECT_EQ(table.getColumnLayout(1).pointSize, c.column1);
    EXPECT_EQ(table.getColumnLayout(2).pointSize, c.column2);
    EXPECT_EQ(table.getRowLayout(1).pointSize, c.row1);
    EXPECT_EQ(table.getRowLayout(2).pointSize, c.row2);
    EXPECT_EQ(table.getColumnLayout(2).typeface, 3);
    EXPECT_DOUBLE_EQ(table.getColumnLayout(2).size, 14);
    EXPECT_DOUBLE_EQ(table.getRowLayout(2).size, 1.25);
    // Column 4 is past the last of three columns and reports a size of 0.
    EXPECT_DOUBLE_EQ(table.getColumnLayout(4).size, 0);
  }
}

TEST(ReportTableRows, SetRowWritesHeaderRowsOnly) {
  ReportTable table = resultTable(1);
  table.setRow(Texts{"Station", "Moment", "Shear", "Axial", "extra"}, 1);
  // A list shorter than the row is accepted; columns 3 and 4 stay empty.
  table.setRow(Texts{"", "kip·ft"}, 2);
  table.setRow(Texts{"body"}, 3);
  table.setRow(Texts{"none"}, 0);
  EXPECT_EQ(table.getCell(1, 1).text, "Station");
  EXPECT_EQ(table.getCell(1, 4).text, "Axial");
  EXPECT_EQ(table.getCell(2, 2).text, "kip·ft");
  EXPECT_EQ(table.getCell(2, 3).text, "");
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(table.getCell(3, column).text, "");
}

TEST(ReportTableRows, AddRowFillsTheBodyColumnsAndReturnsTheNewCount) {
  const struct {
    const char* name;
    Texts texts;
    Texts cells;  // columns 2..4
  } cases[] = {
      {"exact", {"1.00", "2.00", "3.00"}, {"1.00", "2.00", "3.00"}},
      {"too many", {"1.00", "2.00", "3.00", "4.00"}, {"1.00", "2.00", "3.00"}},
      {"too few", {"1.00"}, {"1.00", "", ""}},
      {"none", {}, {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportTable table = resultTable(0);
    // Text in the last row shows that a new row takes over that row's height but not its content:
    // column 1 of the added rows must be empty.
    table.setCellText(2, 1, "units");
    EXPECT_EQ(table.addRow(c.texts), 3);
    EXPECT_EQ(table.addRow(c.texts), 4);
    EXPECT_EQ(table.getRows(), 4);
    for (int row = 3; row <= 4; ++row) {
      EXPECT_EQ(table.getCell(row, 1).text, "");
      EXPECT_EQ(table.getCell(row, 1).format, &table.getHeaderFormat());
      for (int column = 2; column <= 4; ++column) {
        // The expected texts start at column 2, the first body column, hence the offset of 2.
        EXPECT_EQ(table.getCell(row, column).text, c.cells[static_cast<std::size_t>(column - 2)]);
        EXPECT_EQ(table.getCell(row, column).format, &table.getBodyFormat());
      }
    }
    EXPECT_DOUBLE_EQ(table.getRowLayout(4).size, 1.25);
  }
}

TEST(ReportTableRows, AddedRowTakesTheLastRowsHeightAndBodyRowsAreFilledPastTheHeaders) {
  ReportTable table(2, 3, 1, 1, 10, 2.0, 4, 9, 9);
  // Body row 1 is table row 2, after the one header row, and filling starts at column 2 after the
  // header column. Two body columns take "a" and "b", and "c" is dropped.
  table.setBodyRow(1, Texts{"a", "b", "c"});
  EXPECT_EQ(table.getCell(2, 2).text, "a");
  EXPECT_EQ(table.getCell(2, 3).text, "b");
  table.setBodyRow(2, Texts{"x"});  // no body row 2 yet
  // Body row 0 would be the header row, so it is refused.
  table.setBodyRow(0, Texts{"x"});
  EXPECT_EQ(table.addRow(Texts{"d"}), 3);
  EXPECT_EQ(table.getCell(3, 2).text, "d");
  EXPECT_DOUBLE_EQ(table.getRowLayout(3).size, 2.0);
  EXPECT_TRUE(table.isValidBodyCell(2, 2));
  EXPECT_FALSE(table.isValidBodyCell(3, 1));
  EXPECT_FALSE(table.isValidBodyCell(1, 3));

  // A table made only of header columns has no body cells to fill.
  ReportTable headers(1, 2, 2, 0, 10, 1, 4, 9, 9);
  // The row is still added and counted though its text has no column to go to.
  EXPECT_EQ(headers.addRow(Texts{"a"}), 2);
  EXPECT_EQ(headers.getCell(2, 1).text, "");
  EXPECT_EQ(headers.getCell(2, 2).format, &headers.getHeaderFormat());
}

// Both ends of the range are included, and a range that is backwards or reaches outside the table
// is refused whole, not clipped. Deleting 2 to 3 of six rows with two headers takes one row of
// each kind, leaving 4 rows and 1 header row.
TEST(ReportTableRows, DeleteRowsTakesHeaderRowsOutOfTheCount) {
  const struct {
    const char* name;
    int first, last;
    int rows, headerRows;
    const char* firstText;  // row 1 afterwards
  } cases[] = {
      {"the second header row and the first body row", 2, 3, 4, 1, "h1"},
      {"body rows at the end", 4, 6, 3, 2, "h1"},
      {"everything after the first row", 2, 6, 1, 1, "h1"},
      {"the first header row only", 1, 1, 5, 1, "h2"},
      {"backwards: nothing", 3, 2, 6, 2, "h1"},
      {"past the end: nothing", 5, 7, 6, 2, "h1"},
      {"row 0: nothing", 0, 2, 6, 2, "h1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportTable table(6, 2, 1, 2, 10, 1.0, 4, 9, 9);
    for (int row = 1; row <= 6; ++row)
      table.setCellText(row, 1, (row <= 2 ? "h" : "b") + std::to_string(row));
    // Header and body are both 9 point here, so right-aligning the column gives header and body
    // cells the same look and interns one format. Deleting rows does not lower that count.
    table.setColumnAlignment(2, 2);
    table.deleteRows(c.first, c.last);
    EXPECT_EQ(table.getRows(), c.rows);
    EXPECT_EQ(table.getHeaderRows(), c.headerRows);
    EXPECT_EQ(table.getCell(1, 1).text, c.firstText);
    EXPECT_EQ(table.getInternedFormatCount(), 1u);
    EXPECT_FALSE(table.isValidCell(c.rows + 1, 1));
  }
  ReportTable table(6, 2, 1, 2, 10, 1.0, 4, 9, 9);
  table.deleteRows(2, 3);
  // The two shared formats are equal in value in this table, so only their addresses tell which
  // one a cell uses.
  EXPECT_EQ(table.getCell(2, 1).format, &table.getHeaderFormat());  // the header column
  EXPECT_EQ(table.getCell(2, 2).format, &table.getBodyFormat());    // was row 4
}

TEST(ReportTableCopies, CloneRemapsItsFormatsAndOutlivesItsSource) {
  auto source = std::make_unique<ReportTable>(resultTable(2));
  source->setCellText(3, 2, "12.50");
  // Header and body sizes differ here, 10 and 9, so this one call interns two formats. The weight
  // set on cell 4, 3 adds the third that the copy must report.
  source->setColumnAlignment(2, 2);
  source->setCellWeight(4, 3, 6, 0);
  source->setColumnWidth(3, 14);
  source->setGridLines(false);
  source->setTitleAlignment(0);
  source->setTitle(ReportText("Moments", TextStyle(4, 11, 6, 0)));
  ReportParagraph notes;
  ReportLine line;
  line.add(ReportText("Note 1", TextStyle(4, 10, 3, 0)));
  notes.addLine(line);
  source->setNotes(notes);

  const std::unique_ptr<ReportElement> clone = source->clone();
  const auto& copy = dynamic_cast<const ReportTable&>(*clone);
  // The addresses are compared while both tables are alive; once the source is gone, its pointer
  // could no longer be used for this.
  EXPECT_NE(copy.getCell(3, 2).format, source->getCell(3, 2).format);
  // From here on the copy is read without its source, so a format, title or notes still shared
  // with it would be a dangling pointer.
  source.reset();

  EXPECT_EQ(copy.getInternedFormatCount(), 3u);
  EXPECT_EQ(*copy.getCell(3, 2).format, CellFormat(2, 1, TextStyle(4, 9, 0, 0)));
  EXPECT_EQ(copy.getCell(1, 2).format->horizontalAlignment, 2);
  EXPECT_EQ(copy.getCell(1, 2).format->style.getPointSize(), 10);
  EXPECT_EQ(*copy.getCell(4, 3).format, CellFormat(1, 1, TextStyle(4, 9, 6, 0)));
  EXPECT_EQ(copy.getCell(3, 3).format, &copy.getBodyFormat());
  EXPECT_EQ(copy.getCell(3, 1).format, &copy.getHeaderFormat());
  EXPECT_EQ(copy.getCell(3, 2).text, "12.50");
  EXPECT_EQ(copy.getColumnWidths()[3], 14);
  EXPECT_FALSE(copy.getGridLines());
  EXPECT_EQ(copy.getTitleAlignment(), 0);
  EXPECT_TRUE(copy.isSplittable());
  ASSERT_NE(copy.getTitle(), nullptr);
  EXPECT_EQ(dynamic_cast<const ReportText*>(copy.getTitle())->getText(), "Moments");
  ASSERT_NE(copy.getNotes(), nullptr);
  EXPECT_EQ(dynamic_cast<const ReportParagraph*>(copy.getNotes())->getPieces().at(0).getText(), "Note 1");

  // The copy's shared formats are its own: a later table-wide style reaches its cells.
  ReportTable assigned(1, 1, 0, 0, 9, 3, 4, 9, 9);
  assigned = copy;
  assigned.setBodyStyle(TextStyle(4, 7, 0, 0));
  EXPECT_EQ(assigned.getCell(3, 3).format->style.getPointSize(), 7);
  EXPECT_EQ(copy.getCell(3, 3).format->style.getPointSize(), 9);
  const ReportTable& same = assigned;
  // Assigning a table to itself must keep its texts and formats: the cells still point at its own
  // body format and the three interned ones remain.
  assigned = same;
  EXPECT_EQ(assigned.getCell(3, 3).format, &assigned.getBodyFormat());
  EXPECT_EQ(assigned.getInternedFormatCount(), 3u);
}

// More distinct looks than a table keeps in itself: every cell keeps its own look through growth
// of the table, a copy and an assignment onto a table that had looks of its own.
TEST(ReportTableCopies, ManyDistinctLooksSurviveGrowthAndCopies) {
  ReportTable table(2, 12, 0, 1, 10, 1.25, 4, 10, 9, 40);
  EXPECT_EQ(table.getRows(), 2);
  // Twelve weights, one for each column, differ from each other and from the body's weight 0, so
  // twelve formats are interned.
  for (int column = 1; column <= 12; ++column) table.setCellWeight(2, column, column, 0);
  EXPECT_EQ(table.getInternedFormatCount(), 12u);
  for (int row = 0; row < 50; ++row) table.addRow(Texts{"x"});
  // Setting the same weights again after fifty added rows must find the existing formats, so the
  // count stays at 12.
  for (int column = 1; column <= 12; ++column) table.setCellWeight(2, column, column, 0);
  EXPECT_EQ(table.getInternedFormatCount(), 12u);

  ReportTable assigned(3, 3, 0, 1, 10, 1.25, 4, 10, 9);
  // These two calls give the target formats of its own, which the assignment has to replace: a
  // count above 12 afterwards would mean they had stayed.
  assigned.setCellWeight(2, 2, 30, 0);
  assigned.setRowAlignment(3, 0);
  assigned = table;
  const ReportTable copy(table);
  for (const ReportTable* made : std::vector<const ReportTable*>{&table, &assigned, &copy}) {
    EXPECT_EQ(made->getInternedFormatCount(), 12u);
    EXPECT_EQ(made->getRows(), 52);
    for (int column = 1; column <= 12; ++column) {
      EXPECT_EQ(*made->getCell(2, column).format, CellFormat(1, 1, TextStyle(4, 9, column, 0))) << column;
      // Row 3 was added without a look of its own, so in each of the three tables it must point at
      // that table's own body format, not at the source's.
      EXPECT_EQ(made->getCell(3, column).format, &made->getBodyFormat()) << column;
    }
  }
}

TEST(ReportTableCopies, TitleAndNotesAreReplacedAndNotesCleared) {
  ReportTable table = resultTable(1);
  ReportText title("First", TextStyle(4, 11, 6, 0));
  table.setTitle(title);
  // The table keeps its own copy of the title, so changing the caller's object has no effect until
  // setTitle is called again.
  title.setText("Second");
  EXPECT_EQ(dynamic_cast<const ReportText*>(table.getTitle())->getText(), "First");
  table.setTitle(title);
  EXPECT_EQ(dynamic_cast<const ReportText*>(table.getTitle())->getText(), "Second");
  table.setNotes(ReportText("note", TextStyle(4, 10, 3, 0)));
  ASSERT_NE(table.getNotes(), nullptr);
  table.clearNotes();
  EXPECT_EQ(table.getNotes(), nullptr);
}

}  // namespace
