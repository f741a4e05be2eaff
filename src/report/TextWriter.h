#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "report/ReportWriter.h"

class ReportTable;
class ReportText;

// Writes a report as a plain-text file: no page headers, footers or page numbers, lines of
// pieces wrapped at the page width, tables as blank-padded columns, graphics as a placeholder.
// A table whose texts would run past the page width is written in groups of columns, one group
// below the other, each with every row and the header columns (at least the first column)
// again; no blank is written past the page width. A lone text wider than the page wraps like a
// line.
// The file is UTF-8 with CR LF line ends; widths, padding and cuts count characters, never
// bytes, and never split one.
//
// Output is gathered in the writer's own buffer and handed to the stream in large blocks (a
// report has hundreds of thousands of lines). Every write still checks the stream first, and
// close checks it after the last block and the final flush, so a report cut short by a full disk
// is never taken for a written one. Whatever reached the file before a failure stays there.
class TextWriter : public ReportWriter {
 public:
  static constexpr double kPageHeight = 1e5;

  TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  // Hands what is buffered to the stream and closes it; errors found now are not reported.
  ~TextWriter() override;

  // Creates the file, or empties an existing one. Raises ReportException "The filename cannot
  // start with a blank" (creating nothing) or "Cannot Open the File " + name.
  void open(const std::string& fileName);
  // Writes into the given stream instead of a file; the writer owns it until close.
  void attach(std::unique_ptr<std::ostream> stream);
  // Only a width above 0 counts; a width below 1 wraps as 1.
  void setPageWidth(double width);
  // Raises ReportException "Cannot write to the output file " when any of the output failed to
  // arrive. The stream is closed either way.
  void close();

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
  // Every row with its header columns, then the columns first..last (counted from 1); no blank
  // goes past the page width.
  void writeTableColumns(const ReportTable& table, int first, int last, int headerColumns,
                         std::size_t pageWidth);
  // Word wrap at the page width, lineSpacing blank lines after each written line.
  void writeWrapped(const std::vector<ReportText>& pieces, int lineSpacing);
  // One piece from the position on the line; the position follows.
  void writeWrappedPiece(std::string_view text, std::size_t& position, int lineEnds);
  void flushBuffer();
  std::size_t wrapWidth() const;

  std::unique_ptr<std::ostream> out_;
  // The same stream when it is a file the writer opened.
  std::ofstream* file_ = nullptr;
  double pageWidth_ = 80.0;
  std::string buffer_;
  // The column widths of the table being written, kept between tables so that the many small
  // tables of a long report do not each allocate their own.
  std::vector<std::size_t> widths_;
  // Per column, what its widest row takes: its text or its width, and one blank.
  std::vector<std::size_t> slots_;
  // Per row (from 1), the column of its only text when that text runs past the page; else 0.
  std::vector<int> spanning_;
  std::vector<std::size_t> rowLengths_;
};
