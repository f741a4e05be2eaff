#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/TextStyle.h"
#include "report/ReportElement.h"

// How one table cell is drawn: alignments (horizontal 0 left, 1 centre, 2 right; vertical 0 top,
// 1 middle, 2 bottom) and the font.
struct CellFormat {
  CellFormat(int horizontal, int vertical, const TextStyle& textStyle)
      : horizontalAlignment(horizontal), verticalAlignment(vertical), style(textStyle) {}

  bool operator==(const CellFormat& other) const = default;

  int horizontalAlignment;
  int verticalAlignment;
  TextStyle style;
};

// A cell: its text and the format it is drawn with, which the table owns.
struct ReportCell {
  std::string text;
  const CellFormat* format = nullptr;
};

// A grid of text cells addressed from 1 (row 1..rows, column 1..columns), the first rows and
// columns being header rows and columns, with a width per column (in character widths), a height
// per row (in text lines), an optional title above and notes below.
//
// Cells share formats: every header cell starts with the header format and every other cell
// with the body format, so the table-wide style setters reach all cells not changed one by one.
// A per-cell change points the cell at the table's single copy of the new appearance, so a table
// holds one format object per distinct look. Set the table-wide styles right after construction.
//
// Every operation ignores rows and columns outside the table.
class ReportTable : public ReportElement {
 public:
  // The font and extent of one column or row, as the writers lay it out.
  struct Layout {
    int typeface = 0;
    int pointSize = 0;
    double size = 0.0;
  };

  // Rows and columns below 1 become 1; more header columns (rows) than columns (rows), or a
  // negative count, become none. Both formats are centred both ways in (typeface, point size).
  // reservedRows, when larger than rows, makes room for that many rows at once (see reserveRows).
  ReportTable(int rows, int columns, int headerColumns, int headerRows, double defaultColumnWidth,
              double defaultRowHeight, int typeface, int headerPointSize, int bodyPointSize,
              int reservedRows = 0);
  // Deep copies: cells on the source's header or body format get the copy's own, every other
  // format is interned in the copy.
  ReportTable(const ReportTable& other);
  ReportTable& operator=(const ReportTable& other);
  ~ReportTable() override;

  // The style's point size, weight, flags and angle; the typeface stays the table's.
  void setHeaderStyle(const TextStyle& style);
  void setBodyStyle(const TextStyle& style);
  // Only a width above 0 counts.
  void setColumnWidth(int column, double width);
  void setGridLines(bool gridLines) { gridLines_ = gridLines; }
  void setTitleAlignment(int alignment) { titleAlignment_ = alignment; }
  void setTitle(const ReportElement& title);
  // Whether the title is the heading of a section of its own (the table carries it instead of a
  // heading above it): the headings before the table head it no more, on the pages it goes on to
  // included.
  void setTitleHeadsSection(bool heads) { titleHeadsSection_ = heads; }
  bool titleHeadsSection() const { return titleHeadsSection_; }
  void setNotes(const ReportElement& notes);
  void clearNotes();

  void setCellText(int row, int column, std::string text);
  // Outside the table: an empty cell without a format.
  const ReportCell& getCell(int row, int column) const;
  void setCellAlignment(int row, int column, int horizontal);
  void setCellAlignments(int row, int column, int vertical, int horizontal);
  void setCellWeight(int row, int column, int weight, const BitMask<unsigned>& flags);
  void setRowAlignment(int row, int horizontal);
  void setColumnAlignment(int column, int horizontal);

  // Header rows only: the texts go into columns 1, 2, ... of that row, as far as both reach.
  template <typename Iterator>
  void setRow(Iterator first, Iterator last, int row);
  // The texts go into body columns 1, 2, ... of the body row, as far as both reach.
  template <typename Iterator>
  void setBodyRow(int bodyRow, Iterator first, Iterator last);
  // Appends a row (the last row's height; empty header-column cells) whose body columns take the
  // texts as setBodyRow does. Returns the new row count, the number of the added row.
  template <typename Iterator>
  int addRow(Iterator first, Iterator last);
  void setRow(const std::vector<std::string>& texts, int row) { setRow(texts.begin(), texts.end(), row); }
  void setBodyRow(int bodyRow, const std::vector<std::string>& texts) {
    setBodyRow(bodyRow, texts.begin(), texts.end());
  }
  int addRow(const std::vector<std::string>& texts) { return addRow(texts.begin(), texts.end()); }
  // Room for this many rows in all, so that a generator that knows its row count fills the table
  // without moving it; the table itself is unchanged.
  void reserveRows(int rows);
  // Removes rows first..last (1 <= first <= last <= rows) with their heights; the header rows
  // among them leave the header-row count. Interned formats stay.
  void deleteRows(int first, int last);

  int getRows() const { return rows_; }
  int getColumns() const { return columns_; }
  int getHeaderRows() const { return headerRows_; }
  int getHeaderColumns() const { return headerColumns_; }
  int getTypeface() const { return typeface_; }
  const CellFormat& getHeaderFormat() const { return headerFormat_; }
  const CellFormat& getBodyFormat() const { return bodyFormat_; }
  // Formats beyond the header and body formats that the cells needed.
  std::size_t getInternedFormatCount() const { return inlineFormatCount_ + formats_.size(); }
  // Indexed by column number; index 0 carries no column.
  std::vector<double> getColumnWidths() const { return columnWidths_; }
  // The body point size, or the header's where the column is a header column, or where the
  // header's is larger and the table has header rows; an outside column has size 0.
  Layout getColumnLayout(int column) const;
  // The same for a row, with header rows and header columns swapped.
  Layout getRowLayout(int row) const;
  bool isValidCell(int row, int column) const;
  bool isValidBodyCell(int bodyRow, int bodyColumn) const;
  bool getGridLines() const { return gridLines_; }
  const ReportElement* getTitle() const { return title_.get(); }
  int getTitleAlignment() const { return titleAlignment_; }
  const ReportElement* getNotes() const { return notes_.get(); }
  int getMinimumSplitRows() const { return minimumSplitRows_; }

  ReportPieces splitForPage(ReportWriter& writer, double availableHeight, bool force) const override;
  void accept(ReportWriter& writer) const override;
  ReportSize measure(ReportWriter& writer) const override;
  std::unique_ptr<ReportElement> clone() const override;

 private:
  std::size_t cellIndex(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column - 1);
  }
  ReportCell& cell(int row, int column) { return cells_[cellIndex(row, column)]; }
  // The table's copy of a format equal to the given one, made on first need.
  const CellFormat* internFormat(const CellFormat& format);
  // Aligns the cells of a row or a column: neighbouring cells mostly share a format, so the last
  // mapping is remembered.
  void alignCells(int firstRow, int lastRow, int firstColumn, int lastColumn, int horizontal);
  // Appends an empty row; returns its number.
  int appendRow();

  int rows_;
  int columns_;
  int headerColumns_;
  int headerRows_;
  int typeface_;
  // The rows one after another in one store: a report table may hold millions of cells.
  std::vector<ReportCell> cells_;
  // The first few looks live in the table itself: a report writes thousands of small tables, each
  // with a handful of alignments, and these then cost no allocation. Further looks are owned one
  // by one, so that the cells' pointers survive growth of the list.
  static constexpr std::size_t kInlineFormats = 6;
  std::array<std::optional<CellFormat>, kInlineFormats> inlineFormats_;
  std::size_t inlineFormatCount_ = 0;
  std::vector<std::unique_ptr<CellFormat>> formats_;
  CellFormat headerFormat_;
  CellFormat bodyFormat_;
  std::vector<double> columnWidths_;
  std::vector<double> rowHeights_;
  bool gridLines_ = true;
  std::unique_ptr<ReportElement> title_;
  int titleAlignment_ = 1;
  bool titleHeadsSection_ = false;
  std::unique_ptr<ReportElement> notes_;
  int minimumSplitRows_ = 4;
};

template <typename Iterator>
void ReportTable::setRow(Iterator first, Iterator last, int row) {
  if (row < 1 || row > headerRows_) return;
  for (int column = 1; column <= columns_ && first != last; ++column, ++first)
    cell(row, column).text = *first;
}

template <typename Iterator>
void ReportTable::setBodyRow(int bodyRow, Iterator first, Iterator last) {
  if (!isValidBodyCell(bodyRow, 1)) return;
  const int row = bodyRow + headerRows_;
  for (int column = headerColumns_ + 1; column <= columns_ && first != last; ++column, ++first)
    cell(row, column).text = *first;
}

template <typename Iterator>
int ReportTable::addRow(Iterator first, Iterator last) {
  const int row = appendRow();
  for (int column = headerColumns_ + 1; column <= columns_ && first != last; ++column, ++first)
    cell(row, column).text = *first;
  return row;
}
