#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "report/ReportBaseContainer.h"
#include "report/ReportException.h"
#include "report/ReportGraphic.h"
#include "report/ReportLine.h"
#include "report/ReportPage.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/TextWriter.h"
#include "support/GoldenFile.h"
#include "support/TempFiles.h"

namespace {

using test_support::matchesGoldenFile;
using test_support::reportText;
using Texts = std::vector<std::string>;

const TextStyle kBody(4, 10, 3, 0);

ReportLine lineOf(const Texts& pieces) {
  ReportLine line;
  for (const std::string& piece : pieces) line.add(ReportText(piece, kBody));
  return line;
}

std::string letters(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// The message of the ReportException the call raises; empty when it raises none.
template <typename Call>
std::string reportError(Call call) {
  try {
    call();
  } catch (const ReportException& e) {
    return e.what();
  }
  return "";
}

// A stream buffer that takes at most `capacity` bytes and counts the flushes it is asked for.
class CountingBuffer : public std::streambuf {
 public:
  explicit CountingBuffer(std::size_t capacity = SIZE_MAX) : capacity_(capacity) {}

  std::string text;
  int flushes = 0;
  int writes = 0;

 protected:
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    ++writes;
    const std::size_t taken = std::min(static_cast<std::size_t>(count), capacity_ - text.size());
    text.append(data, taken);
    return static_cast<std::streamsize>(taken);
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  int sync() override {
    ++flushes;
    return 0;
  }

 private:
  std::size_t capacity_;
};

// --- Golden files (width 80 unless named otherwise) ---

TEST(TextWriterGolden, TwoByTwoTableOfOneLetterCells) {
  ReportTable table(2, 2, 0, 0, 10, 1.25, 4, 9, 9);
  table.setCellText(1, 1, "A");
  table.setCellText(1, 2, "B");
  table.setCellText(2, 1, "C");
  table.setCellText(2, 2, "D");
  EXPECT_TRUE(matchesGoldenFile("two-by-two-table.txt", 80, {table}));
}

TEST(TextWriterGolden, CellLongerThanItsColumnIsFollowedByOneBlank) {
  ReportTable table(2, 3, 1, 1, 6, 1.25, 4, 10, 9);
  table.setRow(Texts{"Support", "R", "M"}, 1);
  table.setCellText(2, 1, "Abutment 1");
  table.setBodyRow(1, Texts{"125.30", "-3"});
  EXPECT_TRUE(matchesGoldenFile("long-cell.txt", 80, {table}));
}

TEST(TextWriterGolden, PieceWithoutBlanksIsCutHardAtTheWidth) {
  EXPECT_TRUE(matchesGoldenFile("hard-cut-85.txt", 80, {lineOf({letters(85)})}));
}

TEST(TextWriterGolden, WrapCutsAtTheLastBlankThatFits) {
  // 70 characters on the line leave 10 for "The quick brown fox".
  EXPECT_TRUE(matchesGoldenFile("quick-brown-fox.txt", 80, {lineOf({letters(70), "The quick brown fox"})}));
}

TEST(TextWriterGolden, PieceStartingWithABlankIsCutHardAtTheFullWidth) {
  const ReportLine shortPiece = lineOf({letters(70), " 0123456789ABCDEF"});
  const ReportLine longPiece = lineOf({"Note:", " " + letters(90)});
  EXPECT_TRUE(matchesGoldenFile("leading-blank.txt", 80, {shortPiece, longPiece}));
}

TEST(TextWriterGolden, ParagraphWithLineSpacingOne) {
  ReportParagraph paragraph;
  paragraph.addLine(lineOf({"Notes: ", "Moments are given at the tenth points of each span, "}));
  paragraph.addLine(lineOf({"positive when they cause tension in the bottom fibre."}));
  paragraph.setLineSpacing(1);
  EXPECT_TRUE(matchesGoldenFile("paragraph-spacing.txt", 80, {paragraph}));
}

TEST(TextWriterGolden, GraphicWritesItsPlaceholderAndAnEmptyLine) {
  const ReportText caption("Figure 1", kBody);
  const ReportLineFeed feed(1, defaultReportStyle());
  const ReportGraphic graphic;
  const ReportText after("after", kBody);
  EXPECT_TRUE(matchesGoldenFile("graphic.txt", 80, {caption, feed, graphic, after, feed}));
}

TEST(TextWriterGolden, TitledTableWithNotesAndUnits) {
  ReportTable table(2, 4, 1, 2, 11, 1.25, 4, 10, 10);
  table.setRow(Texts{"Point", "Moment", "Area", "Inertia"}, 1);
  table.setRow(Texts{"", "kip·ft", "in²", "in⁴"}, 2);
  table.addRow(Texts{"1.250", "1066.0", "27600"});
  table.setCellText(3, 1, "Span 1 - 0.5");
  table.addRow(Texts{"-12.000", "8.5", "0"});
  table.setCellText(4, 1, "Bent 2 left face");
  table.setColumnWidth(1, 14);
  table.setTitle(ReportText("Section Properties", TextStyle(4, 11, 6, 0)));
  ReportParagraph notes;
  notes.addLine(lineOf({"Note: ", "Area and inertia of the gross section."}));
  table.setNotes(notes);
  EXPECT_TRUE(matchesGoldenFile("titled-table-units.txt", 80, {table}));
}

TEST(TextWriterGolden, PageWidthZeroKeepsEighty) {
  EXPECT_TRUE(matchesGoldenFile("page-width-zero.txt", 0, {lineOf({letters(100)})}));
}

TEST(TextWriterGolden, ChapterAtWidthNinety) {
  ReportChapter chapter;
  chapter.add(ReportLineFeed(4, defaultReportStyle()));
  chapter.add(ReportText("Factored Loads - Span 1", TextStyle(4, 14, 6, 0)));
  chapter.add(ReportLineFeed(2, defaultReportStyle()));
  ReportTable table(2, 3, 1, 1, 10, 1.25, 4, 10, 10);
  table.setRow(Texts{"Point", "AX", "MZ"}, 1);
  table.addRow(Texts{"12.5", "-830.25"});
  table.setCellText(2, 1, "1.0");
  table.setCellText(3, 1, "2.0");
  chapter.add(table);
  ReportParagraph paragraph;
  paragraph.addLine(
      lineOf({"The loads are factored with the load factors of the strength limit state and combined ",
              "as the design specification requires."}));
  chapter.add(paragraph);
  EXPECT_TRUE(matchesGoldenFile("chapter-width-90.txt", 90, {chapter}));
}

// --- Layout rules on small outputs ---

TEST(TextWriterLayout, WidthsAndCutsCountCharactersNotBytes) {
  ReportTable table(1, 2, 0, 0, 11, 1.25, 4, 9, 9);
  table.setCellText(1, 1, "kip·ft");
  table.setCellText(1, 2, "x");
  EXPECT_EQ(reportText(80, {table}),
            "kip·ft" + std::string(6, ' ') + "x" + std::string(11, ' ') + "\r\n\r\n");

  std::string accents;
  for (int i = 0; i < 85; ++i) accents += "é";
  std::string first80;
  for (int i = 0; i < 80; ++i) first80 += "é";
  EXPECT_EQ(reportText(80, {lineOf({accents})}), first80 + "\r\nééééé\r\n");

  // The room left is counted in characters: "²²²²² in²" takes 9 of the 10 left.
  EXPECT_EQ(reportText(80, {lineOf({letters(70), "²²²²² in² area"})}), letters(70) + "²²²²² in²\r\narea\r\n");
}

TEST(TextWriterLayout, WrapEdgeCases) {
  const struct {
    const char* name;
    double width;
    Texts pieces;
    const char* expected;
  } cases[] = {
      {"a piece that fits exactly", 5, {"abcde"}, "abcde\r\n"},
      {"pieces run on without a gap", 10, {"ab", "cd"}, "abcd\r\n"},
      {"empty pieces write nothing", 10, {"", "ab", ""}, "ab\r\n"},
      {"no pieces: one line end", 10, {}, "\r\n"},
      {"last blank that fits", 10, {"aa bb cc dd"}, "aa bb cc\r\ndd\r\n"},
      {"trailing blank kept in the head", 5, {"ab  cdef"}, "ab \r\ncdef\r\n"},
      {"a blank at the cut is dropped", 5, {"abcde fgh"}, "abcde\r\nfgh\r\n"},
      {"a line full before the next piece", 4, {"abcd", "ef gh"}, "abcdef g\r\nh\r\n"},
      {"width below 1 wraps as 1", 0.5, {"abc"}, "a\r\nb\r\nc\r\n"},
      {"a fraction of a width counts down", 3.9, {"abcd"}, "abc\r\nd\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reportText(c.width, {lineOf(c.pieces)}), c.expected);
  }
}

// A table of one header column "Row" and body columns of width 8, "c1".."cN" in its only row.
ReportTable wideTable(int bodyColumns) {
  ReportTable table(1, bodyColumns + 1, 1, 0, 8, 1.25, 4, 9, 9);
  table.setColumnWidth(1, 4);
  table.setCellText(1, 1, "Row");
  for (int column = 2; column <= bodyColumns + 1; ++column)
    table.setCellText(1, column, "c" + std::to_string(column - 1));
  return table;
}

std::string cells(int first, int last) {
  std::string text = "Row  ";
  for (int column = first; column <= last; ++column) {
    const std::string cell = "c" + std::to_string(column);
    text += cell + std::string(9 - cell.size(), ' ');
  }
  return text;
}

TEST(TextWriterLayout, EveryRowOfAWideTableIsWrittenWholeOnOneLine) {
  // The header column takes 5 characters, each body column 9: rows of 77, 50 and 86 characters,
  // each on its one line with all its blanks, whatever the page.
  const struct {
    const char* name;
    double width;
    int bodyColumns;
  } cases[] = {
      {"fits the page", 80, 8},
      {"one column past the page", 40, 5},
      {"more than twice the page", 40, 9},
      {"a page of one character", 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reportText(c.width, {wideTable(c.bodyColumns)}), cells(1, c.bodyColumns) + "\r\n\r\n");
  }
}

// A table of labels and values: each value stays on the line of its own label, the row as wide
// as it is; the title stays above it and its notes wrap at the page like any paragraph.
TEST(TextWriterLayout, AWideTableKeepsEachValueBesideItsLabel) {
  ReportTable table(3, 4, 1, 0, 20, 1.25, 4, 9, 9);
  table.setColumnWidth(1, 6);
  const Texts rows[] = {{"Point", "Moment", "Shear", "Axial"}, {"ft", "kip·ft", "kip", "kip"},
                        {"0.00", "1250.5", "-62.5", "0.0"}};
  for (int row = 1; row <= 3; ++row)
    for (int column = 1; column <= 4; ++column)
      table.setCellText(row, column, rows[row - 1][static_cast<std::size_t>(column - 1)]);
  table.setTitle(ReportText("Forces", kBody));
  table.setNotes(lineOf({"Note: signs as in the FE model, moments positive in sagging."}));
  const auto blanks = [](std::size_t count) { return std::string(count, ' '); };
  EXPECT_EQ(reportText(50, {table}),
            "Forces\r\n"
            "Point  Moment" + blanks(15) + "Shear" + blanks(16) + "Axial" + blanks(16) + "\r\n" +
            "ft     kip·ft" + blanks(15) + "kip" + blanks(18) + "kip" + blanks(18) + "\r\n" +
            "0.00   1250.5" + blanks(15) + "-62.5" + blanks(16) + "0.0" + blanks(18) + "\r\n" +
            "Note: signs as in the FE model, moments positive\r\n"
            "in sagging.\r\n"
            "\r\n");
}

TEST(TextWriterLayout, ANoteRowOfOneLongTextWrapsAndWidensNoColumn) {
  ReportTable table(2, 3, 1, 0, 6, 1.25, 4, 9, 9);
  table.setCellText(1, 1, "A");
  table.setCellText(1, 2, "1.0");
  table.setCellText(1, 3, "2.0");
  table.setCellText(2, 1, "Note: the values are before any calculation by the FE engine.");
  EXPECT_EQ(reportText(30, {table}),
            "A      1.0    2.0    \r\n"
            "Note: the values are before\r\nany calculation by the FE\r\nengine.\r\n"
            "\r\n");
}

// Only a text that overflows its own column is a note: a lone value far right, past the page, is
// written in its column like any other.
TEST(TextWriterLayout, ALoneValuePastThePageStaysInItsColumn) {
  ReportTable table(2, 12, 0, 0, 10, 1.25, 4, 9, 9);
  table.setCellText(1, 1, "Bent 2");
  table.setCellText(1, 12, "12.50");
  table.setCellText(2, 12, "Note: written from its column on.");
  EXPECT_EQ(reportText(90, {table}),
            "Bent 2     " + std::string(110, ' ') + "12.50      \r\n" + std::string(121, ' ') +
                "Note: written from its column on. \r\n\r\n");
}

// A name typed over two lines (a CR LF, a CR or a LF in it) would start a line the layout knows
// nothing of, and the rest of its row would stand under other columns.
TEST(TextWriterLayout, ALineBreakInATextIsWrittenAsOneBlank) {
  ReportTable table(1, 3, 0, 0, 8, 1.25, 4, 9, 9);
  table.setCellText(1, 1, "Bent\r\n2");
  table.setCellText(1, 2, "a\nb");
  table.setCellText(1, 3, "c\rd");
  EXPECT_EQ(reportText(80, {table}), "Bent 2   a b      c d      \r\n\r\n");
  EXPECT_EQ(reportText(80, {lineOf({"Span\r\n1", " of\n\nthree"})}), "Span 1 of  three\r\n");
  EXPECT_EQ(reportText(80, {ReportText("Bridge\r\nName", kBody)}), "Bridge Name");
  // The blank counts once when the line wraps.
  EXPECT_EQ(reportText(11, {lineOf({"Bridge\r\nName over"})}), "Bridge Name\r\nover\r\n");
}

TEST(TextWriterLayout, ALoneTextWiderThanThePageWrapsAndStaysOpen) {
  const ReportText text("The design values are meant to guide the user", kBody);
  const ReportLineFeed end(1, defaultReportStyle());
  EXPECT_EQ(reportText(20, {text, end}), "The design values\r\nare meant to guide\r\nthe user\r\n");
  EXPECT_EQ(reportText(80, {text, end}), "The design values are meant to guide the user\r\n");
}

// Each cut looks only as far as the room on the line, so a long text costs in proportion to its
// length: measuring or cutting the whole rest again for every line would take seconds here.
TEST(TextWriterLayout, AMegabyteOfTextWrapsLineByLine) {
  std::string text;
  for (int i = 0; text.size() < 1000000; ++i) text += "word" + std::to_string(i % 1000) + " ";
  const std::string written = reportText(80, {lineOf({text})});
  std::string joined;
  std::size_t lines = 0;
  for (std::size_t begin = 0; begin < written.size();) {
    const std::size_t end = written.find("\r\n", begin);
    ASSERT_NE(end, std::string::npos);
    ASSERT_LE(end - begin, 80u);
    joined += written.substr(begin, end - begin) + " ";
    ++lines;
    begin = end + 2;
  }
  EXPECT_EQ(joined, text + " ");  // the text's own last blank stays on the last line
  EXPECT_GT(lines, 1000000u / 80);
}

TEST(TextWriterLayout, TextsLineFeedsAndPagesWriteWhatTheyHold) {
  const ReportText text("no line end", kBody);
  const ReportLineFeed none(0, defaultReportStyle());
  const ReportLineFeed negative(-2, defaultReportStyle());
  const ReportLineFeed three(3, defaultReportStyle());
  ReportHeaderFooter header;
  header.add(text);
  ReportPage page;
  page.add(text);
  page.setHeader(&header);
  page.setPageNumbers(1, 1);
  EXPECT_EQ(reportText(80, {text, none, negative, header, page, three}), "no line end\r\n\r\n\r\n");
}

TEST(TextWriterLayout, OperationsOfThePaginatorAreNeutral) {
  TextWriter writer;
  const ReportTable table(5, 2, 0, 1, 10, 1.25, 4, 9, 9);
  const ReportParagraph paragraph;
  const ReportSize size = table.measure(writer);
  EXPECT_EQ(size.height, 0);
  EXPECT_EQ(size.width, 0);
  EXPECT_TRUE(table.splitForPage(writer, 1, true).empty());
  EXPECT_TRUE(paragraph.splitForPage(writer, 1, true).empty());
  EXPECT_EQ(writer.getPageHeight(), 1e5);
  EXPECT_EQ(writer.getPageWidth(), 80);
  writer.setPageWidth(0);
  writer.setPageWidth(-5);
  writer.setPageWidth(std::nan(""));
  EXPECT_EQ(writer.getPageWidth(), 80);
  writer.setPageWidth(90);
  EXPECT_EQ(writer.getPageWidth(), 90);
}

// --- Files and failures ---

TEST(TextWriterFiles, FileHoldsTheBytesWrittenWithCrLf) {
  test_support::TempFile file("report.txt");
  test_support::writeText(file.path(), "an older, longer report that must go entirely\n");
  ReportChapter chapter;
  chapter.add(lineOf({"Span 1"}));
  ReportTable table(1, 2, 0, 0, 4, 1, 4, 9, 9);
  table.setCellText(1, 2, "in⁴");
  chapter.add(table);

  TextWriter writer;
  writer.open(file.path());
  writer.reset();
  chapter.accept(writer);
  writer.close();
  writer.close();  // a second close has nothing left to do
  EXPECT_EQ(test_support::readText(file.path()), "Span 1\r\n     in⁴  \r\n\r\n");
  EXPECT_EQ(test_support::readText(file.path()), reportText(80, {chapter}));
}

// A report replaces the file at its name only once it is complete: until then, and when it
// never gets there, the previous report stays whole.
TEST(TextWriterFiles, AReportNotClosedLeavesThePreviousFileWhole) {
  test_support::TempFile file("unclosed.txt");
  test_support::writeText(file.path(), "the previous report\r\n");
  {
    TextWriter writer;
    writer.open(file.path());
    for (int i = 0; i < 20000; ++i) lineOf({"Span 1 moment at the tenth point"}).accept(writer);
    EXPECT_EQ(test_support::readText(file.path()), "the previous report\r\n");
  }
  EXPECT_EQ(test_support::readText(file.path()), "the previous report\r\n");
  EXPECT_FALSE(std::filesystem::exists(file.path() + ".saving"));
}

// A run killed while writing (SIGKILL: nothing of the program runs after it) leaves the previous
// report as it was, and the next report takes its place.
TEST(TextWriterFiles, AKilledWriteLeavesThePreviousFileWhole) {
  test_support::TempFile file("killed.txt");
  test_support::writeText(file.path(), "the previous report\r\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TextWriter writer;
    writer.open(file.path());
    // Past the writer's buffer, so that part of the report is in the file system.
    for (int i = 0; i < 20000; ++i) lineOf({"Span 1 moment at the tenth point"}).accept(writer);
    ::kill(::getpid(), SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(test_support::readText(file.path()), "the previous report\r\n");
  TextWriter writer;
  writer.open(file.path());
  lineOf({"the new report"}).accept(writer);
  writer.close();
  EXPECT_EQ(test_support::readText(file.path()), "the new report\r\n");
  EXPECT_FALSE(std::filesystem::exists(file.path() + ".saving"));
}

// Whatever a link at the report's name points to is left alone: the link itself is replaced by
// the report. A hard link's other name keeps the previous report.
TEST(TextWriterFiles, ALinkAtTheNameIsReplacedNeverFollowed) {
  namespace fs = std::filesystem;
  enum class Link { toAFile, dangling, hard };
  for (const Link kind : {Link::toAFile, Link::dangling, Link::hard}) {
    SCOPED_TRACE(static_cast<int>(kind));
    test_support::TempFile report("linked.ovr");
    test_support::TempFile other("other.txt");
    if (kind == Link::dangling) {
      fs::create_symlink(other.path(), report.path());
    } else {
      test_support::writeText(other.path(), "someone else's file\n");
      if (kind == Link::hard)
        fs::create_hard_link(other.path(), report.path());
      else
        fs::create_symlink(other.path(), report.path());
    }
    TextWriter writer;
    writer.open(report.path());
    lineOf({"the report"}).accept(writer);
    writer.close();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(report.path())));
    EXPECT_EQ(test_support::readText(report.path()), "the report\r\n");
    if (kind == Link::dangling)
      EXPECT_FALSE(fs::exists(fs::symlink_status(other.path()))) << "the link's target was created";
    else
      EXPECT_EQ(test_support::readText(other.path()), "someone else's file\n");
  }
}

TEST(TextWriterFiles, BadFileNamesRaiseAndLeaveNoFile) {
  const std::string folder = test_support::tempPath("no-such-folder");
  const std::string missing = folder + "/report.txt";
  TextWriter writer;
  EXPECT_EQ(reportError([&] { writer.open(" report.txt"); }), "The filename cannot start with a blank");
  EXPECT_FALSE(std::filesystem::exists(" report.txt"));
  EXPECT_EQ(reportError([&] { writer.open(missing); }),
            "Cannot Open the File " + missing + "\r\n" + std::strerror(ENOENT));
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(reportError([&] { writer.open(""); }), std::string("Cannot Open the File \r\n") + std::strerror(ENOENT));
  // Nothing was opened, so nothing can be written.
  EXPECT_EQ(reportError([&] { ReportText("x", kBody).accept(writer); }), "Cannot write to the output file ");
  EXPECT_EQ(reportError([&] { writer.close(); }), "");
}

// A rename would put a plain file in the place of a folder or a pipe, where writing into them
// would not.
TEST(TextWriterFiles, AFolderOrAPipeAtTheNameIsRefusedAndKept) {
  namespace fs = std::filesystem;
  const test_support::TempFile folderName("folder.ovr");
  const test_support::TempFile pipeName("pipe.ovr");
  const std::string& folder = folderName.path();
  const std::string& pipe = pipeName.path();
  fs::create_directory(folder);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string path, reason;
  } cases[] = {{folder, std::strerror(EISDIR)}, {pipe, "Not a regular file"}};
  for (const auto& [path, reason] : cases) {
    TextWriter writer;
    EXPECT_EQ(reportError([&] { writer.open(path); }), "Cannot Open the File " + path + "\r\n" + reason);
    EXPECT_FALSE(fs::exists(path + ".saving"));
  }
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
}

// "<report>.saving" may be the user's own file or folder: the report is written all the same and
// leaves it as it was.
TEST(TextWriterFiles, TheUsersOwnFileOrFolderAtTheOldTemporaryNameIsKept) {
  namespace fs = std::filesystem;
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder" : "a file");
    const test_support::TempFile report("own.ovr");
    const test_support::TempFile own("own.ovr.saving");
    if (folder) {
      fs::create_directory(own.path());
      test_support::writeText(own.path() + "/inside", "kept\n");
    } else {
      test_support::writeText(own.path(), "the user's notes\n");
    }
    TextWriter writer;
    writer.open(report.path());
    ReportText("x", kBody).accept(writer);
    writer.close();
    EXPECT_TRUE(fs::is_regular_file(report.path()));
    if (folder) {
      EXPECT_EQ(test_support::readText(own.path() + "/inside"), "kept\n");
      fs::remove_all(own.path());
    } else {
      EXPECT_EQ(test_support::readText(own.path()), "the user's notes\n");
    }
  }
}

ssize_t diskFull(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

// The message names the file and the system's reason; the previous report stays.
TEST(TextWriterFiles, AFullDiskIsReportedWithTheFileAndKeepsThePreviousReport) {
  test_support::TempFile file("full.ovr");
  test_support::writeText(file.path(), "the previous report\r\n");
  const std::string expected =
      "Cannot write to the output file " + file.path() + "\r\n" + std::strerror(ENOSPC);
  for (const int lines : {1, 20000}) {
    SCOPED_TRACE(lines);
    ReportChapter chapter;
    for (int i = 0; i < lines; ++i) chapter.add(lineOf({"Span 1 moment at the tenth point"}));
    std::string error;
    {
      TextWriter writer;
      writer.setWriteFunction(diskFull);
      writer.open(file.path());
      error = reportError([&] {
        chapter.accept(writer);
        writer.close();
      });
    }
    EXPECT_EQ(error, expected);
    EXPECT_EQ(test_support::readText(file.path()), "the previous report\r\n");
    EXPECT_FALSE(std::filesystem::exists(file.path() + ".saving"));
  }
}

TEST(TextWriterFiles, AStreamThatStopsTakingBytesIsReportedAndKeepsWhatArrived) {
  ReportChapter chapter;
  for (int i = 0; i < 3; ++i) chapter.add(lineOf({"line " + std::to_string(i)}));
  for (const std::size_t capacity : {std::size_t{0}, std::size_t{9}, std::size_t{23}}) {
    SCOPED_TRACE(capacity);
    CountingBuffer buffer(capacity);
    TextWriter writer;
    writer.attach(std::make_unique<std::ostream>(&buffer));
    const std::string error = reportError([&] {
      chapter.accept(writer);
      writer.close();
    });
    EXPECT_EQ(error, "Cannot write to the output file ");
    EXPECT_EQ(buffer.text, std::string("line 0\r\nline 1\r\nline 2\r\n").substr(0, capacity));
  }
}

TEST(TextWriterFiles, AFailedStreamRaisesBeforeTheNextWrite) {
  CountingBuffer buffer;
  auto stream = std::make_unique<std::ostream>(&buffer);
  std::ostream& view = *stream;
  TextWriter writer;
  writer.attach(std::move(stream));
  lineOf({"first"}).accept(writer);
  view.setstate(std::ios::badbit);
  EXPECT_EQ(reportError([&] { lineOf({"second"}).accept(writer); }), "Cannot write to the output file ");
  EXPECT_EQ(reportError([&] { writer.close(); }), "Cannot write to the output file ");
}

TEST(TextWriterFiles, NoFlushPerLine) {
  ReportChapter chapter;
  for (int i = 0; i < 5000; ++i)
    chapter.add(lineOf({"Span 1 moment at the tenth point " + std::to_string(i)}));
  CountingBuffer buffer;
  TextWriter writer;
  writer.attach(std::make_unique<std::ostream>(&buffer));
  chapter.accept(writer);
  writer.close();
  EXPECT_LE(buffer.flushes, 1);
  EXPECT_LT(buffer.writes, 10);  // about 190 kB in blocks
  EXPECT_EQ(buffer.text, reportText(80, {chapter}));
  EXPECT_EQ(buffer.text.substr(0, 36), "Span 1 moment at the tenth point 0\r\n");
}

}  // namespace
