#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileWriteBuffer.h"
#include "core/SafeFileWriter.h"
#include "report/ReportWriter.h"

class ReportTable;
class ReportText;

// Writes a report as a plain-text file: no page headers, footers or page numbers, lines of
// pieces wrapped at the page width, tables as blank-padded columns, graphics as a placeholder.
// Every table row is written whole on one line, however wide the table: a wide table is read by
// scrolling, while one cut into pieces puts values beside the wrong labels. Only a row holding
// nothing but one text that runs past its column and the page (a note set in a table) wraps at
// the page width, like paragraphs and lines; so does a lone text wider than the page.
// A line break inside a text (a name typed with one) is written as a blank: the file's lines are
// the layout's only.
// The file is UTF-8 with CR LF line ends; widths, padding and cuts count characters, never
// bytes, and never split one.
//
// A file is written beside its name and takes the name only once close has found it complete
// (see SafeFileWriter): a failed or interrupted report leaves the previous one as it was, and a
// link at the name is replaced, never written through.
// Output is gathered in the writer's own buffer and handed to the stream in large blocks (a
// report has hundreds of thousands of lines). Every write still checks the stream first, and
// close checks it after the last block and the final flush, so a report cut short by a full disk
// is never taken for a written one.
class TextWriter : public ReportWriter {
 public:
  static constexpr double kPageHeight = 1e5;

  TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  // An attached stream gets what is buffered; a file not closed yet is dropped, and whatever
  // had the name before keeps it. Errors found now are not reported.
  ~TextWriter() override;

  // Starts the file that will replace whatever the name holds once close finds it complete.
  // Raises ReportException "The filename cannot start with a blank" (creating nothing) or
  // "Cannot Open the File " + name and, on a line of its own, the system's reason (a folder, a
  // device or a write-protected file there, a missing or read-only folder, a read-only file system).
  void open(const std::string& fileName);
  // Writes into the given stream instead of a file; the writer owns it until close.
  void attach(std::unique_ptr<std::ostream> stream);
  // Only a width above 0 counts; a width below 1 wraps as 1.
  void setPageWidth(double width);
  // Raises ReportException "Cannot write to the output file " + the file's name (and the
  // system's reason, when it gave one) when any of the output failed to arrive; a file then keeps
  // its previous content. The stream is closed either way.
  void close();
  // The system call that writes the file; a seam for tests of a full disk.
  void setWriteFunction(FileWriteBuffer::WriteFunction write) { writeFunction_ = write; }

  void reset() override {}
  void visit(const ReportDoc& doc) override;
  void visit(const ReportChapter& chapter) override;
  void visit(const ReportParagraph& paragraph) override;
  void visit(const ReportTable& table) override;
  void visit(const ReportText& text) override;
  void visit(const ReportLineFeed& lineFeed) override;
  void visit(const ReportLine& line) override;
  void visit(const ReportHeaderFooter&) override {}
  void visit(const ReportPage&) override {}
  void visit(const ReportGraphic& graphic) override;

  ReportSize measure(const ReportDoc&) override { return {}; }
  ReportSize measure(const ReportChapter&) override { return {}; }
  ReportSize measure(const ReportParagraph&) override { return {}; }
  ReportSize measure(const ReportText&) override { return {}; }
  ReportSize measure(const ReportLineFeed&) override { return {}; }
  ReportSize measure(const ReportTable&) override { return {}; }
  ReportSize measure(const ReportLine&) override { return {}; }
  ReportSize measure(const ReportPage&) override { return {}; }
  ReportSize measure(const ReportGraphic&) override { return {}; }

  void advanceLine(const ReportLine&) override {}

  // A text file is never cut.
  ReportPieces split(const ReportTable&, double, bool) override { return {}; }
  ReportPieces split(const ReportParagraph&, double, bool) override { return {}; }

  double getPageWidth() const override { return pageWidth_; }
  double getPageHeight() const override { return kPageHeight; }

 private:
  void checkStream() const;
  void write(std::string_view text);
  void writeBlanks(std::size_t count);
  void writeLineEnds(int count);
  // The row's texts, each followed by the blanks that fill its column and one more.
  void writeRow(const ReportTable& table, int row);
  // A row of one text that runs past its column and the page, wrapped; false for any other row.
  bool writeNoteRow(const ReportTable& table, int row, std::size_t pageWidth);
  // Word wrap at the page width, lineSpacing blank lines after each written line.
  void writeWrapped(const std::vector<ReportText>& pieces, int lineSpacing);
  // One piece from the position on the line; the position follows.
  void writeWrappedPiece(std::string_view text, std::size_t& position, int lineEnds);
  void flushBuffer();
  std::size_t wrapWidth() const;
  // The text, or its copy with each line break (CR LF, CR or LF) made one blank; valid until the
  // next call.
  std::string_view singleLine(std::string_view text);

  // The stream written to: the attached one, or the file's.
  std::ostream* out_ = nullptr;
  std::unique_ptr<std::ostream> attached_;
  std::unique_ptr<SafeFileWriter> file_;
  // The file's name, for the messages.
  std::string fileName_;
  FileWriteBuffer::WriteFunction writeFunction_ = nullptr;
  double pageWidth_ = 80.0;
  std::string buffer_;
  // A text with its line breaks made blanks; reused, as such texts are rare.
  std::string singleLine_;
  // The column widths of the table being written, kept between tables so that the many small
  // tables of a long report do not each allocate their own.
  std::vector<std::size_t> widths_;
};
