#include "report/TextWriter.h"

#include <algorithm>

#include "report/ReportBaseContainer.h"
#include "report/ReportException.h"
#include "report/ReportGraphic.h"
#include "report/ReportLine.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"

namespace {

// Large enough that a report reaches the stream in a few hundred blocks.
constexpr std::size_t kBlockSize = 64 * 1024;
// Widths past this are taken as this: a column or a line of a million blanks is already absurd,
// and the conversion of a larger double to an integer would be undefined.
constexpr double kWidestExtent = 1e6;

constexpr std::string_view kLineEnd = "\r\n";

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    if (!isContinuationByte(c)) ++count;
  return count;
}

// The byte where character `index` starts; the text's size when it has no more characters.
std::size_t characterOffset(std::string_view text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuationByte(text[i])) continue;
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

// Cuts the text at its last blank that leaves a head of 1..room characters; the blank goes.
// Gives the head's length in characters, or 0 when there is no such blank. Looks no further than
// the room, so wrapping a long text stays linear in its length.
std::size_t cutAtBlank(std::string_view text, std::size_t room, std::string_view& head,
                       std::string_view& tail) {
  std::size_t cut = std::string_view::npos;
  std::size_t headLength = 0;
  std::size_t index = 0;
  for (std::size_t i = 0; i < text.size() && index <= room; ++i) {
    if (isContinuationByte(text[i])) continue;
    if (text[i] == ' ' && index >= 1) {
      cut = i;
      headLength = index;
    }
    ++index;
  }
  if (cut == std::string_view::npos) return 0;
  head = text.substr(0, cut);
  tail = text.substr(cut + 1);
  return headLength;
}

std::size_t wholeCharacters(double width) {
  if (!(width > 0)) return 0;
  return static_cast<std::size_t>(std::min(width, kWidestExtent));
}

}  // namespace

TextWriter::TextWriter() = default;

TextWriter::~TextWriter() {
  if (!out_) return;
  if (!out_->fail()) out_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  out_->flush();
}

void TextWriter::open(const std::string& fileName) {
  if (!fileName.empty() && fileName.front() == ' ')
    throw ReportException("The filename cannot start with a blank");
  close();
  auto file = std::make_unique<std::ofstream>(fileName, std::ios::binary | std::ios::trunc);
  if (!file->is_open()) throw ReportException("Cannot Open the File " + fileName);
  file_ = file.get();
  out_ = std::move(file);
}

void TextWriter::attach(std::unique_ptr<std::ostream> stream) {
  close();
  out_ = std::move(stream);
}

void TextWriter::setPageWidth(double width) {
  if (width > 0) pageWidth_ = width;
}

void TextWriter::close() {
  if (!out_) return;
  const std::unique_ptr<std::ostream> stream = std::move(out_);
  std::ofstream* const file = file_;
  file_ = nullptr;
  std::string pending;
  pending.swap(buffer_);
  if (!stream->fail()) stream->write(pending.data(), static_cast<std::streamsize>(pending.size()));
  stream->flush();
  if (file) file->close();
  if (stream->fail()) throw ReportException("Cannot write to the output file ");
}

void TextWriter::visit(const ReportDoc& doc) {
  doc.acceptChildren(*this);
}

void TextWriter::visit(const ReportChapter& chapter) {
  chapter.acceptChildren(*this);
}

void TextWriter::visit(const ReportParagraph& paragraph) {
  writeWrapped(paragraph.getPieces(), paragraph.getLineSpacing());
}

void TextWriter::visit(const ReportTable& table) {
  if (const ReportElement* title = table.getTitle()) {
    title->accept(*this);
    writeLineEnds(1);
  }
  const int columns = table.getColumns();
  const int rows = table.getRows();
  const std::size_t pageWidth = wrapWidth();
  widths_.clear();
  slots_.clear();
  for (int column = 1; column <= columns; ++column) {
    widths_.push_back(wholeCharacters(table.getColumnLayout(column).size));
    slots_.push_back(widths_.back() + 1);
  }
  // Where each row's last text ends, and the room each column takes in its widest row. A row of
  // one text only that runs past the page (a note set in the table) is wrapped instead, and
  // widens no column.
  spanning_.assign(static_cast<std::size_t>(rows) + 1, 0);
  bool fits = true;
  for (int row = 1; row <= rows; ++row) {
    std::size_t position = 0;
    std::size_t end = 0;
    int texts = 0;
    int lastText = 0;
    rowLengths_.clear();
    for (int column = 1; column <= columns; ++column) {
      const std::size_t index = static_cast<std::size_t>(column - 1);
      const std::size_t length = characterCount(table.getCell(row, column).text);
      rowLengths_.push_back(length);
      if (length > 0) {
        end = position + length;
        ++texts;
        lastText = column;
      }
      position += std::max(widths_[index], length) + 1;
    }
    if (end <= pageWidth || texts != 1) {
      for (std::size_t index = 0; index < rowLengths_.size(); ++index)
        slots_[index] = std::max(slots_[index], std::max(widths_[index], rowLengths_[index]) + 1);
      if (end > pageWidth) fits = false;
    } else {
      spanning_[static_cast<std::size_t>(row)] = lastText;
    }
  }
  if (fits) {
    writeTableColumns(table, 1, columns, 0, pageWidth);
  } else {
    // Too wide for the page: the columns go in groups, one below the other, each group with
    // every row and the header columns again, so no text is cut and no line runs past the page.
    // A table without header columns still has its row names first: that column goes with every
    // group, or a group would be numbers nobody can place.
    int headerColumns = std::clamp(std::max(table.getHeaderColumns(), 1), 0, columns);
    std::size_t headerWidth = 0;
    for (int column = 0; column < headerColumns; ++column)
      headerWidth += slots_[static_cast<std::size_t>(column)];
    // Header columns that leave no room for the others are written once, like any column.
    if (headerColumns == columns ||
        headerWidth + slots_[static_cast<std::size_t>(headerColumns)] > pageWidth + 1) {
      headerColumns = 0;
      headerWidth = 0;
    }
    // The last blank of a line is never written past the page, hence the one extra.
    int first = headerColumns + 1;
    while (first <= columns) {
      int last = first;
      std::size_t width = headerWidth + slots_[static_cast<std::size_t>(first - 1)];
      while (last < columns && width + slots_[static_cast<std::size_t>(last)] <= pageWidth + 1)
        width += slots_[static_cast<std::size_t>(last++)];
      if (first > headerColumns + 1) writeLineEnds(1);
      writeTableColumns(table, first, last, headerColumns, pageWidth);
      first = last + 1;
    }
  }
  if (const ReportElement* notes = table.getNotes()) notes->accept(*this);
  writeLineEnds(1);
}

void TextWriter::writeTableColumns(const ReportTable& table, int first, int last, int headerColumns,
                                   std::size_t pageWidth) {
  for (int row = 1; row <= table.getRows(); ++row) {
    std::size_t position = 0;
    const int spanning = spanning_[static_cast<std::size_t>(row)];
    // A header column's note goes with the first group only.
    const bool noteHere = spanning > headerColumns ? spanning >= first && spanning <= last
                                                   : spanning > 0 && first == headerColumns + 1;
    const auto writeCell = [&](int column) {
      const std::string& text = table.getCell(row, column).text;
      if (column == spanning) {
        if (noteHere) writeWrappedPiece(text, position, 1);
        return false;
      }
      const std::size_t width = widths_[static_cast<std::size_t>(column - 1)];
      const std::size_t length = characterCount(text);
      write(text);
      position += length;
      // Blanks past the page would only be trailing ones: they are left out.
      const std::size_t blanks = std::min((width > length ? width - length : 0) + 1,
                                          position < pageWidth ? pageWidth - position : 0);
      writeBlanks(blanks);
      position += blanks;
      return true;
    };
    bool going = true;
    for (int column = 1; going && column <= headerColumns; ++column) going = writeCell(column);
    for (int column = first; going && column <= last; ++column) going = writeCell(column);
    writeLineEnds(1);
  }
}

void TextWriter::visit(const ReportText& text) {
  // Written as it stands, with no line end; only a text wider than the page wraps, like a line,
  // its last part left open.
  std::size_t position = 0;
  writeWrappedPiece(text.getText(), position, 1);
}

void TextWriter::visit(const ReportLineFeed& lineFeed) {
  writeLineEnds(lineFeed.getCount());
}

void TextWriter::visit(const ReportLine& line) {
  writeWrapped(line.getPieces(), 0);
}

void TextWriter::visit(const ReportGraphic&) {
  write("***GRAPHIC OBJECT***");
  writeLineEnds(2);
}

void TextWriter::checkStream() const {
  if (!out_ || out_->fail()) throw ReportException("Cannot write to the output file ");
}

void TextWriter::write(std::string_view text) {
  checkStream();
  buffer_.append(text);
  if (buffer_.size() >= kBlockSize) flushBuffer();
}

void TextWriter::writeBlanks(std::size_t count) {
  checkStream();
  buffer_.append(count, ' ');
  if (buffer_.size() >= kBlockSize) flushBuffer();
}

void TextWriter::writeLineEnds(int count) {
  for (int i = 0; i < count; ++i) write(kLineEnd);
}

void TextWriter::writeWrapped(const std::vector<ReportText>& pieces, int lineSpacing) {
  const int lineEnds = std::max(lineSpacing, 0) + 1;
  std::size_t position = 0;
  for (const ReportText& piece : pieces) writeWrappedPiece(piece.getText(), position, lineEnds);
  writeLineEnds(lineEnds);
}

void TextWriter::writeWrappedPiece(std::string_view text, std::size_t& position, int lineEnds) {
  const std::size_t width = wrapWidth();
  std::size_t length = characterCount(text);
  while (!text.empty()) {
    if (position + length <= width) {
      write(text);
      position += length;
      return;
    }
    std::string_view head;
    std::string_view tail;
    if (const std::size_t headLength = cutAtBlank(text, width - position, head, tail); headLength > 0) {
      length -= headLength + 1;
    } else {
      // No blank to cut at: the whole width, not the room left on the line.
      const std::size_t cut = characterOffset(text, width);
      head = text.substr(0, cut);
      tail = text.substr(cut);
      length -= std::min(width, length);
    }
    write(head);
    writeLineEnds(lineEnds);
    position = 0;
    text = tail;
  }
}

void TextWriter::flushBuffer() {
  out_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

std::size_t TextWriter::wrapWidth() const {
  // A width between 0 and 1 would cut nothing off a long piece, and the wrap would never end.
  return std::max<std::size_t>(wholeCharacters(pageWidth_), 1);
}
