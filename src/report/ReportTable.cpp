/*
 * Stores the grid as one run of cells, row after row, and lets cells point at formats the table
 * owns: the header format, the body format or an interned one. A per-cell change copies the cell's
 * format, alters the copy and asks internFormat for the stored equal. Because cells point into
 * their own table, copying has to redirect those pointers, which the assignment operator does and
 * the copy constructor and clone reuse. Drawing, measuring and splitting go to the writer.
 */
#include "report/ReportTable.h"

#include <algorithm>

#include "report/ReportWriter.h"

namespace {

CellFormat centredFormat(int typeface, int pointSize) {
  return CellFormat(1, 1, TextStyle(typeface, pointSize, 0, 0));
}

void takeStyle(CellFormat& format, const TextStyle& style) {
  format.style.setPointSize(style.getPointSize());
  format.style.setWeight(style.getWeight());
  format.style.setFlags(style.getFlags());
  format.style.setAngle(style.getAngle());
}

// Lives as long as the program, so getCell can return a reference to it for a position outside the
// table.
const ReportCell kNoCell;

}  // namespace

// Header counts are checked against the row and column counts already raised to 1, which works
// because those members are declared, and so initialised, first. Five header columns asked of a
// three-column table give 0, not 3. Widths and heights get an extra slot 0, so that the column or
// row number is the index.
ReportTable::ReportTable(int rows, int columns, int headerColumns, int headerRows, double defaultColumnWidth,
                         double defaultRowHeight, int typeface, int headerPointSize, int bodyPointSize,
                         int reservedRows)
    : rows_(std::max(rows, 1)),
      columns_(std::max(columns, 1)),
      headerColumns_(headerColumns < 0 || headerColumns > columns_ ? 0 : headerColumns),
      headerRows_(headerRows < 0 || headerRows > rows_ ? 0 : headerRows),
      typeface_(typeface),
      headerFormat_(centredFormat(typeface, headerPointSize)),
      bodyFormat_(centredFormat(typeface, bodyPointSize)),
      columnWidths_(static_cast<std::size_t>(columns_) + 1, defaultColumnWidth),
      rowHeights_(static_cast<std::size_t>(rows_) + 1, defaultRowHeight) {
  setSplittable(true);
  // Reserved before the first cells are made, so that a table of known size is allocated once.
  reserveRows(reservedRows);
  // New cells have a null format; the loop below must give each one a format, since the setters
  // follow the pointer unchecked.
  cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
  for (int row = 1; row <= rows_; ++row)
    for (int column = 1; column <= columns_; ++column)
      cell(row, column).format =
          row <= headerRows_ || column <= headerColumns_ ? &headerFormat_ : &bodyFormat_;
}

// Formats have no default constructor, so a one-cell table is built first and then overwritten by
// the assignment.
ReportTable::ReportTable(const ReportTable& other) : ReportTable(1, 1, 0, 0, 9.0, 3.0, 4, 9, 9) {
  *this = other;
}

ReportTable& ReportTable::operator=(const ReportTable& other) {
  // Self-assignment must stop here: clearing the formats below would destroy the very ones the
  // cells still point at.
  if (this == &other) return *this;
  ReportElement::operator=(other);
  rows_ = other.rows_;
  columns_ = other.columns_;
  headerColumns_ = other.headerColumns_;
  headerRows_ = other.headerRows_;
  typeface_ = other.typeface_;
  headerFormat_ = other.headerFormat_;
  bodyFormat_ = other.bodyFormat_;
  columnWidths_ = other.columnWidths_;
  rowHeights_ = other.rowHeights_;
  gridLines_ = other.gridLines_;
  titleAlignment_ = other.titleAlignment_;
  titleHeadsSection_ = other.titleHeadsSection_;
  minimumSplitRows_ = other.minimumSplitRows_;
  title_ = other.title_ ? other.title_->clone() : nullptr;
  notes_ = other.notes_ ? other.notes_->clone() : nullptr;

  // The old interned formats can go because the old cells are replaced right after. Until the loop
  // has run, the new cells point into the other table.
  formats_.clear();
  for (std::optional<CellFormat>& format : inlineFormats_) format.reset();
  inlineFormatCount_ = 0;
  cells_ = other.cells_;
  // Neighbouring cells mostly share a format: remember the last one mapped.
  const CellFormat* lastSource = nullptr;
  const CellFormat* lastCopy = nullptr;
  for (ReportCell& c : cells_) {
    if (c.format == &other.bodyFormat_) {
      c.format = &bodyFormat_;
    } else if (c.format == &other.headerFormat_) {
      c.format = &headerFormat_;
    } else if (c.format == lastSource) {
      c.format = lastCopy;
    } else {
      lastSource = c.format;
      lastCopy = internFormat(*c.format);
      c.format = lastCopy;
    }
  }
  return *this;
}

ReportTable::~ReportTable() = default;

void ReportTable::setHeaderStyle(const TextStyle& style) {
  takeStyle(headerFormat_, style);
}

void ReportTable::setBodyStyle(const TextStyle& style) {
  takeStyle(bodyFormat_, style);
}

void ReportTable::setColumnWidth(int column, double width) {
  if (column >= 1 && column <= columns_ && width > 0) columnWidths_[static_cast<std::size_t>(column)] = width;
}

void ReportTable::setTitle(const ReportElement& title) {
  title_ = title.clone();
}

void ReportTable::setNotes(const ReportElement& notes) {
  notes_ = notes.clone();
}

void ReportTable::clearNotes() {
  notes_.reset();
}

void ReportTable::setCellText(int row, int column, std::string text) {
  if (isValidCell(row, column)) cell(row, column).text = std::move(text);
}

const ReportCell& ReportTable::getCell(int row, int column) const {
  if (!isValidCell(row, column)) return kNoCell;
  return cells_[cellIndex(row, column)];
}

void ReportTable::setCellAlignment(int row, int column, int horizontal) {
  if (!isValidCell(row, column)) return;
  ReportCell& c = cell(row, column);
  if (c.format->horizontalAlignment == horizontal) return;
  // Other cells may share this format, so a copy is altered and this cell alone is redirected.
  CellFormat format = *c.format;
  format.horizontalAlignment = horizontal;
  c.format = internFormat(format);
}

void ReportTable::setCellAlignments(int row, int column, int vertical, int horizontal) {
  if (!isValidCell(row, column)) return;
  ReportCell& c = cell(row, column);
  if (c.format->verticalAlignment == vertical && c.format->horizontalAlignment == horizontal) return;
  CellFormat format = *c.format;
  format.verticalAlignment = vertical;
  format.horizontalAlignment = horizontal;
  c.format = internFormat(format);
}

// Even when nothing changes, the cell ends on an interned format. internFormat doesn't look at the
// header and body formats, so from then on setHeaderStyle and setBodyStyle no longer reach this
// cell.
void ReportTable::setCellWeight(int row, int column, int weight, const BitMask<unsigned>& flags) {
  if (!isValidCell(row, column)) return;
  ReportCell& c = cell(row, column);
  CellFormat format = *c.format;
  format.style.setWeight(weight);
  format.style.setFlags(flags);
  c.format = internFormat(format);
}

void ReportTable::setRowAlignment(int row, int horizontal) {
  if (row < 1 || row > rows_) return;
  alignCells(row, row, 1, columns_, horizontal);
}

void ReportTable::setColumnAlignment(int column, int horizontal) {
  if (column < 1 || column > columns_) return;
  alignCells(1, rows_, column, column, horizontal);
}

// Callers check the bounds; nothing is checked here. For a row of ten body cells internFormat runs
// once: the first cell records source and result, and the other nine take the result directly.
void ReportTable::alignCells(int firstRow, int lastRow, int firstColumn, int lastColumn, int horizontal) {
  const CellFormat* lastSource = nullptr;
  const CellFormat* lastResult = nullptr;
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) {
      ReportCell& c = cell(row, column);
      if (c.format->horizontalAlignment == horizontal) continue;
      if (c.format != lastSource) {
        lastSource = c.format;
        CellFormat format = *c.format;
        format.horizontalAlignment = horizontal;
        lastResult = internFormat(format);
      }
      c.format = lastResult;
    }
}

void ReportTable::reserveRows(int rows) {
  if (rows <= rows_) return;
  cells_.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
  rowHeights_.reserve(static_cast<std::size_t>(rows) + 1);
}

// With four columns, removing rows 2 to 3 erases cells 4 up to but not including 12, and heights 2
// and 3, while height slot 0 stays. If three rows are headers and rows 2 to 5 go, min(5, 3) - 2 +
// 1 = 2 leave the count and one header row remains.
void ReportTable::deleteRows(int first, int last) {
  if (first < 1 || first > last || last > rows_) return;
  cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(cellIndex(first, 1)),
               cells_.begin() + static_cast<std::ptrdiff_t>(cellIndex(last + 1, 1)));
  rowHeights_.erase(rowHeights_.begin() + first, rowHeights_.begin() + last + 1);
  // Only the header rows removed leave the count: a cut after the first k rows keeps k header rows
  // at most, and header rows after the removed range stay header rows.
  if (first <= headerRows_) headerRows_ -= std::min(last, headerRows_) - first + 1;
  rows_ -= last - first + 1;
}

ReportTable::Layout ReportTable::getColumnLayout(int column) const {
  Layout layout;
  layout.typeface = typeface_;
  const int header = headerFormat_.style.getPointSize();
  const int body = bodyFormat_.style.getPointSize();
  const bool isHeader = column >= 1 && column <= headerColumns_;
  // A body column also crosses the header rows, so the larger font decides: header 10, body 9 and
  // one header row give 10, but 9 with no header rows.
  layout.pointSize = isHeader || (headerRows_ > 0 && header > body) ? header : body;
  if (column >= 1 && column <= columns_) layout.size = columnWidths_[static_cast<std::size_t>(column)];
  return layout;
}

ReportTable::Layout ReportTable::getRowLayout(int row) const {
  Layout layout;
  layout.typeface = typeface_;
  const int header = headerFormat_.style.getPointSize();
  const int body = bodyFormat_.style.getPointSize();
  const bool isHeader = row >= 1 && row <= headerRows_;
  layout.pointSize = isHeader || (headerColumns_ > 0 && header > body) ? header : body;
  if (row >= 1 && row <= rows_) layout.size = rowHeights_[static_cast<std::size_t>(row)];
  return layout;
}

bool ReportTable::isValidCell(int row, int column) const {
  return row >= 1 && row <= rows_ && column >= 1 && column <= columns_;
}

bool ReportTable::isValidBodyCell(int bodyRow, int bodyColumn) const {
  // Widened before adding, so that a huge body row can't overflow int.
  return bodyRow >= 1 && bodyColumn >= 1 && static_cast<long long>(bodyRow) + headerRows_ <= rows_ &&
         static_cast<long long>(bodyColumn) + headerColumns_ <= columns_;
}

ReportPieces ReportTable::splitForPage(ReportWriter& writer, double availableHeight, bool force) const {
  return writer.split(*this, availableHeight, force);
}

void ReportTable::accept(ReportWriter& writer) const {
  writer.visit(*this);
}

ReportSize ReportTable::measure(ReportWriter& writer) const {
  return writer.measure(*this);
}

std::unique_ptr<ReportElement> ReportTable::clone() const {
  return std::make_unique<ReportTable>(*this);
}

// Stored formats are not altered or removed while cells use them, so the returned pointer stays
// good as the table grows. The seventh distinct format is the first to go to the heap.
const CellFormat* ReportTable::internFormat(const CellFormat& format) {
  for (std::size_t i = 0; i < inlineFormatCount_; ++i)
    if (*inlineFormats_[i] == format) return &*inlineFormats_[i];
  for (const auto& interned : formats_)
    if (*interned == format) return interned.get();
  if (inlineFormatCount_ < kInlineFormats) return &inlineFormats_[inlineFormatCount_++].emplace(format);
  formats_.push_back(std::make_unique<CellFormat>(format));
  return formats_.back().get();
}

// An added row is never a header row; just its header columns get the header format. Once every
// row has been deleted, slot 0 is the last height, so the new row gets the default height given at
// construction.
int ReportTable::appendRow() {
  const double height = rowHeights_.back();
  rowHeights_.push_back(height);
  ++rows_;
  const auto width = static_cast<std::size_t>(columns_);
  cells_.resize(cells_.size() + width);
  // Taken after the resize, which may have moved the cells.
  ReportCell* row = &cells_[cells_.size() - width];
  for (int column = 1; column <= columns_; ++column)
    row[column - 1].format = column <= headerColumns_ ? &headerFormat_ : &bodyFormat_;
  return rows_;
}
