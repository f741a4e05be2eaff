#include "report/TextWriter.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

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

// The message of a failed write, naming the file; the system's reason follows when it gave one.
std::string writeErrorText(const std::string& fileName, int error) {
  std::string text = "Cannot write to the output file " + fileName;
  if (error != 0) text += "\r\n" + std::system_category().message(error);
  return text;
}

// The message of a file that cannot be opened, naming it; the system's reason follows (a folder
// at the name, a read-only folder or file system, a missing folder).
std::string openErrorText(const std::string& fileName, int error) {
  std::string text = "Cannot Open the File " + fileName;
  // The writer answers a device or a pipe at the name with EINVAL.
  if (error == EINVAL)
    text += "\r\nNot a regular file";
  else if (error != 0)
    text += "\r\n" + std::system_category().message(error);
  return text;
}

std::size_t wholeCharacters(double width) {
  if (!(width > 0)) return 0;
  return static_cast<std::size_t>(std::min(width, kWidestExtent));
}

}  // namespace

TextWriter::TextWriter() = default;

TextWriter::~TextWriter() {
  // An unfinished file is dropped by its writer; the name keeps what it had.
  if (!attached_) return;
  if (!attached_->fail()) attached_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  attached_->flush();
}

void TextWriter::open(const std::string& fileName) {
  if (!fileName.empty() && fileName.front() == ' ')
    throw ReportException("The filename cannot start with a blank");
  close();
  auto file = std::make_unique<SafeFileWriter>();
  if (writeFunction_ != nullptr) file->setWriteFunction(writeFunction_);
  // A report is written where its name is: a link someone put there is replaced, so that the
  // file it points to (the document itself, or anything else) is never overwritten.
  if (const int error = file->open(fileName, SafeFileWriter::Links::replaced); error != 0)
    throw ReportException(openErrorText(fileName, error));
  file_ = std::move(file);
  fileName_ = fileName;
  out_ = &file_->stream();
}

void TextWriter::attach(std::unique_ptr<std::ostream> stream) {
  close();
  attached_ = std::move(stream);
  out_ = attached_.get();
}

void TextWriter::setPageWidth(double width) {
  if (width > 0) pageWidth_ = width;
}

void TextWriter::close() {
  if (out_ == nullptr) return;
  std::ostream& stream = *out_;
  out_ = nullptr;
  const std::unique_ptr<SafeFileWriter> file = std::move(file_);
  const std::unique_ptr<std::ostream> attached = std::move(attached_);
  std::string name;
  name.swap(fileName_);
  std::string pending;
  pending.swap(buffer_);
  if (!stream.fail()) stream.write(pending.data(), static_cast<std::streamsize>(pending.size()));
  if (file) {
    // Takes the name only when all of it is on the disk; else the temporary file goes.
    if (const int error = file->commit(); error != 0) throw ReportException(writeErrorText(name, error));
    return;
  }
  stream.flush();
  if (stream.fail()) throw ReportException(writeErrorText(name, 0));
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
  widths_.clear();
  for (int column = 1; column <= table.getColumns(); ++column)
    widths_.push_back(wholeCharacters(table.getColumnLayout(column).size));
  const std::size_t pageWidth = wrapWidth();
  for (int row = 1; row <= table.getRows(); ++row) {
    if (!writeNoteRow(table, row, pageWidth)) writeRow(table, row);
    writeLineEnds(1);
  }
  if (const ReportElement* notes = table.getNotes()) notes->accept(*this);
  writeLineEnds(1);
}

void TextWriter::writeRow(const ReportTable& table, int row) {
  const int columns = table.getColumns();
  for (int column = 1; column <= columns; ++column) {
    const std::string_view text = singleLine(table.getCell(row, column).text);
    const std::size_t width = widths_[static_cast<std::size_t>(column - 1)];
    const std::size_t length = characterCount(text);
    write(text);
    writeBlanks((width > length ? width - length : 0) + 1);
  }
}

bool TextWriter::writeNoteRow(const ReportTable& table, int row, std::size_t pageWidth) {
  int only = 0;
  for (int column = 1; column <= table.getColumns(); ++column) {
    if (table.getCell(row, column).text.empty()) continue;
    if (only != 0) return false;
    only = column;
  }
  if (only == 0) return false;
  std::size_t start = 0;
  for (int column = 1; column < only; ++column) start += widths_[static_cast<std::size_t>(column - 1)] + 1;
  const std::string_view text = singleLine(table.getCell(row, only).text);
  const std::size_t length = characterCount(text);
  // A value that fits its column stays where its column is, however far right.
  if (length <= widths_[static_cast<std::size_t>(only - 1)] || start + length <= pageWidth || start >= pageWidth)
    return false;
  writeBlanks(start);
  std::size_t position = start;
  writeWrappedPiece(text, position, 1);
  return true;
}

void TextWriter::visit(const ReportText& text) {
  // Written as it stands, with no line end; only a text wider than the page wraps, like a line,
  // its last part left open.
  std::size_t position = 0;
  writeWrappedPiece(singleLine(text.getText()), position, 1);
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
  if (out_ == nullptr || out_->fail())
    throw ReportException(writeErrorText(fileName_, file_ ? file_->getWriteError() : 0));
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
  for (const ReportText& piece : pieces) writeWrappedPiece(singleLine(piece.getText()), position, lineEnds);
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

std::string_view TextWriter::singleLine(std::string_view text) {
  if (text.find_first_of("\r\n") == std::string_view::npos) return text;
  singleLine_.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      singleLine_ += c;
      continue;
    }
    singleLine_ += ' ';
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return singleLine_;
}

std::size_t TextWriter::wrapWidth() const {
  // A width between 0 and 1 would cut nothing off a long piece, and the wrap would never end.
  return std::max<std::size_t>(wholeCharacters(pageWidth_), 1);
}
