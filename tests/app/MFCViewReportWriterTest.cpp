#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <random>

#include "ReportWriterDevice.h"
#include "app/MFCViewReportWriter.h"
#include "graphics/Color.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicRectangle.h"
#include "graphics/GraphicText.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGraphic.h"
#include "report/ReportLine.h"
#include "report/ReportPage.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "ui/DeviceContext.h"
#include "ui/MFCScreenDevice.h"

// The report writer's layout on a device of known metrics (FixedMetricsDevice: 6 units a
// character at 10 points, "W" 10, lines twice the point size), and on the real device.

namespace {

constexpr double kTolerance = 1e-9;

TextStyle style(int points = 10, int typeface = 4) {
  return TextStyle(typeface, points, 0, BitMask<unsigned>());
}

ReportText text(const std::string& s, int alignment = ReportText::left, int points = 10) {
  ReportText t(s, style(points));
  t.setAlignment(alignment);
  return t;
}

std::vector<const GraphicText*> textsOf(const MFCViewReportWriter& writer) {
  std::vector<const GraphicText*> texts;
  for (const GraphicElement* e : *writer.getElements())
    if (const auto* t = dynamic_cast<const GraphicText*>(e)) texts.push_back(t);
  return texts;
}

std::vector<const GraphicLine*> linesOf(const MFCViewReportWriter& writer) {
  std::vector<const GraphicLine*> lines;
  for (const GraphicElement* e : *writer.getElements())
    if (const auto* l = dynamic_cast<const GraphicLine*>(e)) lines.push_back(l);
  return lines;
}

std::vector<std::string> lineTexts(const std::vector<MFCViewReportWriter::WrappedLine>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    std::string joined;
    for (const ReportText& piece : line) joined += (joined.empty() ? "" : "|") + piece.getText();
    out.push_back(joined);
  }
  return out;
}

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writer.setDevice(&device);
    writer.setPageWidth(120);  // 20 characters of 6
    writer.reset();
  }
  FixedMetricsDevice device;
  MFCViewReportWriter writer;
};

// A table of 10-point cells: rows one line (20) high, columns of the given widths in characters.
ReportTable table(int rows, int columns, int headerColumns, int headerRows, double width = 5) {
  ReportTable t(rows, columns, headerColumns, headerRows, width, 1, 4, 10, 10);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) t.setCellText(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
  return t;
}

}  // namespace

TEST_F(WriterTest, ColumnsAreMeasuredWithWBelowSevenCharactersAndOFromSeven) {
  ReportTable t(1, 2, 0, 0, 6, 1, 4, 10, 10);
  t.setColumnWidth(2, 7);
  const ReportSize size = writer.measure(t);
  EXPECT_NE(std::find(device.measured.begin(), device.measured.end(), "WWWWWW"), device.measured.end());
  EXPECT_NE(std::find(device.measured.begin(), device.measured.end(), "ooooooo"), device.measured.end());
  // 6 × 10 + 7 × 6 units of content, and the frame lines: 3/2 outside, 1/2 either side inside.
  EXPECT_NEAR(size.width, 60 + 42 + 1.5 + 0.5 + 0.5 + 1.5, kTolerance);
}

TEST_F(WriterTest, WrappingAsTheRuleSays) {
  const struct {
    const char* name;
    std::vector<ReportText> pieces;
    std::vector<std::string> lines;
  } cases[] = {
      {"fits", {text("one two")}, {"one two"}},
      {"cut at the last word end that fits",
       {text("aaaa bbbb cccc dddd eeee")},
       {"aaaa bbbb cccc dddd", "eeee"}},
      {"a word wider than the line stands alone",
       {text("ab"), text("cccccccccccccccccccccccc")},
       {"ab", "cccccccccccccccccccccccc"}},
      {"the next piece goes on the same line",
       {text("aaaa "), text("bbbb cccc dddd eeee")},
       {"aaaa |bbbb cccc dddd", "eeee"}},
      {"each piece keeps going on the next line",
       {text("aaaaaaaaaaaaaaaaaa"), text("bbb ccc")},
       {"aaaaaaaaaaaaaaaaaa", "bbb ccc"}},
      // Widths count characters: twenty two-byte letters fill a line exactly.
      {"UTF-8", {text("éééééééééééééééééééé x")}, {"éééééééééééééééééééé", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lineTexts(writer.wrap(c.pieces)), c.lines);
    EXPECT_EQ(lineTexts(writer.wrapPlainly(c.pieces)), c.lines);
  }
}

TEST_F(WriterTest, TheFastWrapGivesThePlainRulesLinesAndSizes) {
  std::mt19937 random(1234);
  const std::vector<std::string> words{"a", "be", "sea", "deed", "WWW", "eleven", "Wide", "ü", "schön", "x"};
  for (int sample = 0; sample < 300; ++sample) {
    std::vector<ReportText> pieces;
    const int pieceCount = 1 + static_cast<int>(random() % 4);
    for (int p = 0; p < pieceCount; ++p) {
      std::string s;
      const int wordCount = static_cast<int>(random() % 30);
      for (int w = 0; w < wordCount; ++w) {
        if (w > 0) s += random() % 7 == 0 ? "  " : " ";
        s += words[random() % words.size()];
      }
      if (random() % 5 == 0) s = " " + s;
      pieces.push_back(text(s, 0, random() % 2 ? 10 : 14));
    }
    writer.setPageWidth(40 + random() % 200);
    const auto fast = writer.wrap(pieces);
    const auto plain = writer.wrapPlainly(pieces);
    ASSERT_EQ(lineTexts(fast), lineTexts(plain)) << "sample " << sample;
    ReportParagraph paragraph;
    ReportLine line;
    for (const ReportText& piece : pieces) line.add(piece);
    paragraph.addLine(line);
    double plainHeight = 0.0, plainWidth = 0.0;
    for (const auto& wrapped : plain) {
      double h = 0.0, w = 0.0;
      for (const ReportText& piece : wrapped) {
        h = std::max(h, FixedMetricsDevice::lineHeight(piece.getStyle().getPointSize()));
        w += FixedMetricsDevice::textWidth(piece.getText(), piece.getStyle().getPointSize());
      }
      plainHeight += h;
      plainWidth = std::max(plainWidth, w);
    }
    const ReportSize size = writer.measure(paragraph);
    EXPECT_NEAR(size.height, plainHeight, kTolerance);
    EXPECT_NEAR(size.width, plainWidth, kTolerance);
  }
}

TEST_F(WriterTest, ACutMeasuresFewTexts) {
  std::string words;
  for (int i = 0; i < 200; ++i) words += (i ? " " : "") + std::string("word");
  writer.setPageWidth(600);
  const long before = writer.getMeasureCount();
  const auto lines = writer.wrap({text(words)});
  const long fast = writer.getMeasureCount() - before;
  const long plainBefore = writer.getMeasureCount();
  writer.wrapPlainly({text(words)});
  const long plain = writer.getMeasureCount() - plainBefore;
  ASSERT_EQ(lines.size(), 10u);
  // Per line: the rest whole, about log2 of its word ends, the head placed.
  EXPECT_LT(fast, 10 * 16);
  EXPECT_GT(plain, 5 * fast);
}

TEST_F(WriterTest, ATableWithoutATitleStartsAtThePenAndEndsWithANinePointLine) {
  writer.setPosition(10, 500, 7);
  const ReportTable t = table(2, 2, 0, 1);
  const ReportSize size = writer.measure(t);
  writer.visit(t);
  const std::vector<const GraphicLine*> lines = linesOf(writer);
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR(lines.front()->getSegment().getStart().getX(), 10, kTolerance);
  EXPECT_NEAR(lines.front()->getSegment().getStart().getY(), 500, kTolerance);
  // Two rows of 20 with lines 3, 3, 3 between and around them: 20 + 3 + 20 + 3.
  const double height = 20 + 1.5 + 1.5 + 20 + 1.5 + 1.5;
  EXPECT_NEAR(writer.getY(), 500 - height - FixedMetricsDevice::lineHeight(9), kTolerance);
  EXPECT_NEAR(size.height, height + FixedMetricsDevice::lineHeight(9), kTolerance);
  EXPECT_NEAR(writer.getLineHeight(), 7, kTolerance);
  EXPECT_NEAR(writer.getX(), 0, kTolerance);
}

TEST_F(WriterTest, GridWeights) {
  // Four rows, four columns, one header row and one header column.
  writer.visit(table(4, 4, 1, 1));
  std::vector<int> weights;
  for (const GraphicLine* line : linesOf(writer))
    weights.push_back(line->getStyle().getLineWeight().getIndex());
  // Row lines 1..5 then column lines 1..5: the frame, under the header row, right of the header
  // column are 3.
  EXPECT_EQ(weights, (std::vector<int>{3, 3, 1, 1, 3, 3, 3, 1, 1, 3}));
}

TEST_F(WriterTest, ATitledTableStandsUnderItsTitle) {
  ReportTable t = table(1, 1, 0, 0);
  t.setTitle(text("Title"));
  writer.setPosition(0, 1000, 0);
  writer.visit(t);
  const std::vector<const GraphicText*> texts = textsOf(writer);
  ASSERT_EQ(texts.front()->getText(), "Title");
  EXPECT_NEAR(texts.front()->getPosition().getY(), 1000 - 20, kTolerance);
  EXPECT_NEAR(linesOf(writer).front()->getSegment().getStart().getY(), 1000 - 20 - 18, kTolerance);
}

TEST_F(WriterTest, TableSplits) {
  // Ten body rows of 20 (+2 or 3 for lines) under one header row.
  const ReportTable t = table(11, 2, 0, 1);
  struct Case {
    const char* name;
    double available;
    bool force;
    std::size_t pieces;
    int firstRows;
  } cases[] = {
      {"fewer than 4 body rows fit", 80, false, 0, 0},
      {"forced", 80, true, 2, 3},
      // The header row is 23 high, the first body row 22, the others 21: six rows are below 130.
      {"five body rows fit", 130, false, 2, 6},
      {"fewer than 4 would remain", 200, false, 0, 0},
      {"everything fits, forced", 1000, true, 1, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportPieces pieces = writer.split(t, c.available, c.force);
    ASSERT_EQ(pieces.size(), c.pieces);
    if (pieces.empty()) continue;
    const auto& first = dynamic_cast<const ReportTable&>(*pieces.front());
    EXPECT_EQ(first.getRows(), c.firstRows);
    if (pieces.size() == 2) {
      const auto& second = dynamic_cast<const ReportTable&>(*pieces.back());
      EXPECT_EQ(second.getRows(), 1 + 11 - c.firstRows);
      EXPECT_EQ(second.getHeaderRows(), 1);
      EXPECT_EQ(second.getCell(2, 1).text, "r" + std::to_string(c.firstRows + 1) + "c1");
    }
  }
}

// On paper a table wider than the page goes in groups of columns, one below the other, each with
// the header column again beside its values. Columns of 3 characters ("WWW", 30) on a page of 120:
// the header column and two more fit (33 + 32 + 32), a third would not.
TEST_F(WriterTest, AWideTableOnPaperGoesInColumnGroupsEachWithTheRowNames) {
  const ReportTable t = table(4, 6, 1, 1, 3);
  writer.setPosition(0, 1000, 0);
  writer.visit(t);
  EXPECT_EQ(textsOf(writer).size(), 24u);
  writer.clearElements();

  writer.setTablesFitWidth(true);
  writer.setPosition(0, 1000, 0);
  const ReportSize size = writer.measure(t);
  writer.visit(t);
  std::vector<std::string> firstRow;
  for (const GraphicText* placed : textsOf(writer)) {
    const std::string& name = placed->getText();
    // Centred in its cell: the text ends half its width right of its position.
    EXPECT_LE(placed->getPosition().getX() + FixedMetricsDevice::textWidth(name, 10) / 2, 120.0) << name;
    if (name.rfind("r1", 0) == 0) firstRow.push_back(name);
    // Every value has its row's name on its own line, left of it.
    const std::string row = name.substr(0, name.find('c'));
    const auto texts = textsOf(writer);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const GraphicText* other) {
      return other->getText() == row + "c1" && other->getPosition().getY() == placed->getPosition().getY() &&
             other->getPosition().getX() <= placed->getPosition().getX();
    })) << name;
  }
  EXPECT_EQ(firstRow, (std::vector<std::string>{"r1c1", "r1c2", "r1c3", "r1c1", "r1c4", "r1c5", "r1c1", "r1c6"}));
  for (const GraphicLine* line : linesOf(writer)) {
    EXPECT_LE(line->getSegment().getStart().getX(), 120.0);
    EXPECT_LE(line->getSegment().getEnd().getX(), 120.0);
  }
  // Three groups of the four rows (20 each, with half the frame lines of 3 and the lines 3, 1, 1
  // between them), a 9-point line between the groups and one after.
  const double rows = 4 * 20 + 1.5 + 3 + 1 + 1 + 1.5;
  const double feed = FixedMetricsDevice::lineHeight(9);
  EXPECT_NEAR(size.height, 3 * rows + 2 * feed + feed, kTolerance);
  EXPECT_NEAR(writer.getY(), 1000 - size.height, kTolerance);
  EXPECT_NEAR(size.width, 33 + 32 + 32, kTolerance);

  // A split counts every row once per group: the first piece fits where it is cut.
  const ReportTable tall = table(21, 6, 1, 1, 3);
  const ReportPieces pieces = writer.split(tall, 400, false);
  ASSERT_EQ(pieces.size(), 2u);
  const auto& head = dynamic_cast<const ReportTable&>(*pieces.front());
  EXPECT_LE(writer.measure(head).height - feed, 400.0);
  EXPECT_GT(head.getRows(), 4);
}

namespace {

// The texts the writer set, line by line from the top (texts standing on the same y), each line
// from the left.
std::vector<std::vector<std::string>> printedLines(const MFCViewReportWriter& writer) {
  std::vector<const GraphicText*> texts;
  for (const GraphicText* placed : textsOf(writer))
    if (!placed->getText().empty()) texts.push_back(placed);
  std::stable_sort(texts.begin(), texts.end(), [](const GraphicText* a, const GraphicText* b) {
    if (a->getPosition().getY() != b->getPosition().getY())
      return a->getPosition().getY() > b->getPosition().getY();
    return a->getPosition().getX() < b->getPosition().getX();
  });
  std::vector<std::vector<std::string>> lines;
  double y = 0.0;
  for (const GraphicText* placed : texts) {
    if (lines.empty() || placed->getPosition().getY() != y) lines.emplace_back();
    y = placed->getPosition().getY();
    lines.back().push_back(placed->getText());
  }
  return lines;
}

// Where the label stands on a line, the text right after it.
std::string printedAfter(const std::vector<std::vector<std::string>>& lines, const std::string& label) {
  for (const auto& line : lines)
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
      if (line[i] == label) return line[i + 1];
  return "(not beside anything)";
}

// A form: two label and value pairs on each row, an empty column between the pairs, no grid, as
// the report's property tables are.
ReportTable formTable() {
  ReportTable t(3, 5, 0, 0, 3, 1, 4, 10, 10);
  t.setGridLines(false);
  const std::vector<std::vector<std::string>> rows = {{"Begin:", "79.32", "", "Point:", "121.61"},
                                                      {"End:", "0.50", "", "Ratio:", "0.8735"},
                                                      {"Ep:", "28500", "", "fpj:", "202.50"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 5; ++c) t.setCellText(r, c, rows[r - 1][c - 1]);
  return t;
}

}  // namespace

// On paper a form keeps every label beside its own value: set as it is where it fits, a little
// smaller where it nearly does, and in groups of whole pairs, one below the other, where it is
// far too wide. The form is 181 units wide at 10 points, a blank (6) kept with every text and two
// more before the second pair's labels.
TEST_F(WriterTest, AFormOnPaperKeepsEveryLabelBesideItsValue) {
  const ReportTable form = formTable();
  const struct {
    double page;
    std::size_t lines;
    std::size_t textsOnALine;
    int points;
  } cases[] = {{200, 3, 4, 10}, {140, 3, 4, 7}, {60, 6, 2, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    writer.setPageWidth(c.page);
    writer.setTablesFitWidth(true);
    writer.reset();
    writer.setPosition(0, 1000, 0);
    const ReportSize size = writer.measure(form);
    writer.visit(form);
    EXPECT_LE(size.width, c.page);
    const auto lines = printedLines(writer);
    ASSERT_EQ(lines.size(), c.lines);
    for (const auto& line : lines) EXPECT_EQ(line.size(), c.textsOnALine);
    for (const auto& [label, value] : std::vector<std::pair<std::string, std::string>>{{"Begin:", "79.32"},
                                                                                       {"Point:", "121.61"},
                                                                                       {"End:", "0.50"},
                                                                                       {"Ratio:", "0.8735"},
                                                                                       {"Ep:", "28500"},
                                                                                       {"fpj:", "202.50"}})
      EXPECT_EQ(printedAfter(lines, label), value) << label;
    for (const GraphicText* placed : textsOf(writer)) {
      EXPECT_EQ(placed->getTextStyle().getPointSize(), c.points) << placed->getText();
      EXPECT_LE(placed->getPosition().getX() + FixedMetricsDevice::textWidth(placed->getText(), c.points) / 2,
                c.page + kTolerance)
          << placed->getText();
    }
    EXPECT_NEAR(writer.getY(), 1000 - size.height, kTolerance);
  }
}

// A value and the label of the next pair stand three blanks apart, however the value is aligned
// and whatever ran on over the empty cells before the label; the first pair keeps its place.
TEST_F(WriterTest, AFormsNextLabelStandsClearOfTheValueBeforeIt) {
  writer.setPageWidth(400);
  writer.setTablesFitWidth(true);
  ReportTable form(3, 5, 0, 0, 1, 1, 4, 10, 10);
  form.setGridLines(false);
  const std::vector<std::vector<std::string>> rows = {{"Connection:", "Pin", "", "Skew Angle:", "0.00"},
                                                      {"PJack:", "Design", "", "Anchor Set:", "0.37 in"},
                                                      {"A note that runs on", "", "", "Datum:", "Bottom"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 5; ++c) form.setCellText(r, c, rows[r - 1][c - 1]);
  const int alignments[5] = {ReportText::left, ReportText::right, ReportText::left, ReportText::left,
                             ReportText::right};
  for (int c = 1; c <= 5; ++c) form.setColumnAlignment(c, alignments[c - 1]);
  writer.setPosition(0, 1000, 0);
  writer.visit(form);
  const auto edges = [this](const std::string& name) {
    for (const GraphicText* placed : textsOf(writer))
      if (placed->getText() == name) {
        const double width = FixedMetricsDevice::textWidth(name, 10);
        const double x = placed->getPosition().getX();
        const int alignment = placed->getHorizontalAlignment();
        const double left = alignment == 1 ? x - width / 2 : alignment == 2 ? x - width : x;
        return std::make_pair(left, left + width);
      }
    ADD_FAILURE() << name << " not set";
    return std::make_pair(0.0, 0.0);
  };
  const double blank = FixedMetricsDevice::textWidth(" ", 10);
  for (const auto& [value, label] : std::vector<std::pair<std::string, std::string>>{
           {"Pin", "Skew Angle:"}, {"Design", "Anchor Set:"}, {"A note that runs on", "Datum:"}})
    EXPECT_GE(edges(label).first - edges(value).second, 3 * blank - kTolerance) << value << " " << label;
  // Half the frame line and half a blank in.
  EXPECT_NEAR(edges("Connection:").first, 1.5 + blank / 2, kTolerance);
}

// Row names too wide to leave room for any other column beside them are never printed on their
// own above their values: the groups are set smaller until each holds the names and a column.
TEST_F(WriterTest, RowNamesTooWideForAnyColumnBesideThemMakeTheGroupsSmaller) {
  writer.setTablesFitWidth(true);
  ReportTable wide(2, 3, 1, 0, 3, 1, 4, 10, 10);
  wide.setGridLines(false);
  // Names of 16 characters (96 and a blank), values of 9 (54 and a blank): name and value need
  // 167 at 10 points, the page is 120.
  const std::vector<std::vector<std::string>> rows = {{"Frame 1 cable 01", "123456789", "987654321"},
                                                      {"Frame 2 cable 02", "111111111", "222222222"}};
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c) wide.setCellText(r, c, rows[r - 1][c - 1]);
  writer.setPosition(0, 1000, 0);
  const ReportSize size = writer.measure(wide);
  writer.visit(wide);
  EXPECT_LE(size.width, 120.0);
  const auto lines = printedLines(writer);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"Frame 1 cable 01", "123456789"}));
  EXPECT_EQ(lines[1], (std::vector<std::string>{"Frame 2 cable 02", "111111111"}));
  EXPECT_EQ(lines[2], (std::vector<std::string>{"Frame 1 cable 01", "987654321"}));
  EXPECT_EQ(lines[3], (std::vector<std::string>{"Frame 2 cable 02", "222222222"}));
  for (const GraphicText* placed : textsOf(writer)) EXPECT_EQ(placed->getTextStyle().getPointSize(), 7);
}

// A text alone in its row runs on over the empty cells after it: a table whose first row says
// only that a load is not active is set once, never a group of columns per empty column.
TEST_F(WriterTest, AOneCellRowIsSetOnceAcrossTheTable) {
  writer.setPageWidth(600);
  writer.setTablesFitWidth(true);
  for (const bool active : {false, true}) {
    SCOPED_TRACE(active ? "active" : "not active");
    // Eight columns of 15 characters (90 units each): 720 units, wider than the page.
    ReportTable status(active ? 2 : 1, 8, 0, 1, 15, 1, 4, 10, 10);
    status.setCellText(
        1, 1, active ? "Creep and Shrinkage load is active" : "Creep and Shrinkage load is not active");
    status.setRowAlignment(1, ReportText::left);
    if (active) {
      status.setCellText(2, 1, "Creep (strain)");
      status.setCellText(2, 2, "0.0002 in/in");
    }
    writer.reset();
    writer.setPosition(0, 1000, 0);
    const ReportSize size = writer.measure(status);
    writer.visit(status);
    const auto lines = printedLines(writer);
    ASSERT_EQ(lines.size(), active ? 2u : 1u);
    EXPECT_EQ(lines[0].size(), 1u);
    if (active) {
      EXPECT_EQ(lines[1], (std::vector<std::string>{"Creep (strain)", "0.0002 in/in"}));
    }
    // The long text stands from the table's left edge (past the frame and half a blank); the
    // table fits the page at its own size.
    const GraphicText* first = textsOf(writer).front();
    EXPECT_NEAR(first->getPosition().getX(), 1.5 + 3, kTolerance);
    EXPECT_EQ(first->getTextStyle().getPointSize(), 10);
    EXPECT_LE(size.width, 600.0);
  }
}

// The contents: every title on one line with its page, the table set a little smaller where the
// longest title leaves no room for the page numbers.
TEST_F(WriterTest, EachContentsTitleStandsOnOneLineWithItsPage) {
  writer.setPageWidth(600);
  writer.setTablesFitWidth(true);
  ReportTable contents(3, 2, 0, 0, 11, 1.5, 4, 10, 10);
  contents.setGridLines(false);
  contents.setColumnWidth(1, 77);
  contents.setColumnAlignment(1, ReportText::left);
  contents.setColumnAlignment(2, ReportText::right);
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"Input Summary", "3"}, {std::string(90, 'x'), "12"}, {"Prestress Losses", "60"}};
  for (int r = 1; r <= 3; ++r) {
    contents.setCellText(r, 1, entries[static_cast<std::size_t>(r - 1)].first);
    contents.setCellText(r, 2, entries[static_cast<std::size_t>(r - 1)].second);
  }
  writer.reset();
  writer.setPosition(0, 1000, 0);
  writer.visit(contents);
  const auto lines = printedLines(writer);
  ASSERT_EQ(lines.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(lines[i], (std::vector<std::string>{entries[i].first, entries[i].second}));
  for (const GraphicText* placed : textsOf(writer)) EXPECT_EQ(placed->getTextStyle().getPointSize(), 9);
}

// A table set smaller is cut where its first piece, set on its own (at its own, larger, size),
// still fits; rows keep their height at any size.
TEST_F(WriterTest, APieceOfATableSetSmallerFitsWhereItIsCut) {
  writer.setPageWidth(160);
  writer.setTablesFitWidth(true);
  ReportTable tall(40, 5, 0, 0, 3, 1, 4, 10, 10);
  tall.setGridLines(false);
  for (int r = 1; r <= 40; ++r) {
    tall.setCellText(r, 1, "Label:");
    tall.setCellText(r, 2, "1.00");
    tall.setCellText(r, 4, "Other:");
    tall.setCellText(r, 5, "2.00");
  }
  // Only the last row is wide enough to make the whole table smaller (9 points; without it the
  // table fits at 10).
  tall.setCellText(40, 5, "22222.00");
  for (const double available : {150.0, 333.0, 500.0}) {
    SCOPED_TRACE(available);
    const ReportPieces pieces = writer.split(tall, available, false);
    ASSERT_EQ(pieces.size(), 2u);
    const auto& head = dynamic_cast<const ReportTable&>(*pieces.front());
    const double feed = FixedMetricsDevice::lineHeight(9);
    EXPECT_LE(writer.measure(head).height - feed, available);
    EXPECT_GE(head.getRows(), 4);
  }
}

// Rows of a line and a quarter at 9 points are 23.5 high: the piece cut for 900 holds the 38 rows
// that fit (893), not 39 (916.5) as rounding every partial sum down would give.
TEST_F(WriterTest, APieceOfRowsOfFractionalHeightFitsItsPage) {
  ReportTable rows(50, 1, 0, 0, 5, 1.25, 4, 9, 9);
  rows.setGridLines(false);
  for (int r = 1; r <= 50; ++r) rows.setCellText(r, 1, "row " + std::to_string(r));
  const ReportPieces pieces = writer.split(rows, 900, false);
  ASSERT_EQ(pieces.size(), 2u);
  const auto& head = dynamic_cast<const ReportTable&>(*pieces.front());
  EXPECT_EQ(head.getRows(), 38);
  EXPECT_LE(writer.measure(head).height - FixedMetricsDevice::lineHeight(9), 900.0);
}

TEST_F(WriterTest, ParagraphSplitKeepsTheMinimumOnBothSides) {
  // Twelve lines of 20.
  std::string words;
  for (int i = 0; i < 12; ++i) words += (i ? " " : "") + std::string(19, 'a');
  ReportParagraph paragraph;
  ReportLine line;
  line.add(text(words));
  paragraph.addLine(line);
  const struct {
    double available;
    int minimum;
    std::size_t pieces;
  } cases[] = {{100, 4, 2}, {80, 4, 0}, {160, 4, 0}, {140, 4, 2}, {100, 5, 0}, {20, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.available) + " minimum " + std::to_string(c.minimum));
    paragraph.setMinimumLines(c.minimum);
    const ReportPieces pieces = writer.split(paragraph, c.available, false);
    ASSERT_EQ(pieces.size(), c.pieces);
    if (pieces.empty()) continue;
    const double fitting = std::floor(c.available / 20);
    EXPECT_NEAR(pieces.front()->measure(writer).height, fitting * 20, kTolerance);
    EXPECT_NEAR(pieces.back()->measure(writer).height, (12 - fitting) * 20, kTolerance);
    EXPECT_EQ(dynamic_cast<const ReportParagraph&>(*pieces.back()).getMinimumLines(), c.minimum);
  }
}

TEST_F(WriterTest, PrinterMarginsAndAlignment) {
  writer.setMarginsEnabled(true);
  writer.setPageWidth(1000);
  writer.setPageHeight(2000);
  EXPECT_NEAR(writer.getUsableWidth(), 900, kTolerance);
  writer.resetForPrinting();
  writer.visit(text("right", ReportText::right));
  const GraphicText& placed = *textsOf(writer).back();
  EXPECT_EQ(placed.getHorizontalAlignment(), 2);
  // Ends at 90 % of the page: the usable width measured from 0.
  EXPECT_NEAR(placed.getPosition().getX(), 900, kTolerance);
  writer.visit(text("centred", ReportText::centre));
  EXPECT_NEAR(textsOf(writer).back()->getPosition().getX(), (30 + 900) / 2.0, kTolerance);

  // A pen beyond the usable width: a left-aligned piece starts at the usable width.
  writer.setPosition(1200, 0, 0);
  writer.visit(text("left"));
  EXPECT_NEAR(textsOf(writer).back()->getPosition().getX(), 900, kTolerance);
}

TEST_F(WriterTest, GraphicsAreScaledAndMoveThePen) {
  ReportGraphic graphic;
  graphic.add(GraphicRectangle(Point2D(0, 0), Point2D(50, 100)));
  for (double scale : {1.0, 2.5}) {
    SCOPED_TRACE(scale);
    writer.reset();
    writer.setScale(scale);
    writer.setPosition(30, 800, 0);
    writer.visit(graphic);
    ASSERT_EQ(writer.getElements()->size(), 1u);
    const BoundingBox2D box = writer.getElements()->front()->getBoundingBox();
    EXPECT_NEAR(box.getMax().getY() - box.getMin().getY(), 100 * scale, kTolerance);
    EXPECT_NEAR(box.getMax().getY(), 800, kTolerance);
    EXPECT_NEAR(box.getMin().getX(), 0, kTolerance);
    EXPECT_NEAR(writer.getY(), 800 - 100 * scale, kTolerance);
    EXPECT_NEAR(writer.measure(graphic).height, 100 * scale, kTolerance);
  }
  // The report keeps its own elements.
  EXPECT_EQ(graphic.getElements().front()->getBoundingBox().getMax().getY(), 100);
}

TEST_F(WriterTest, FooterAndPageTextEndAtTheBottomMargin) {
  writer.setMarginsEnabled(true);
  ASSERT_TRUE(writer.setTopMargin(10));
  ASSERT_TRUE(writer.setBottomMargin(10));
  writer.setPageWidth(1000);
  writer.setPageHeight(1000);
  writer.resetForPrinting();
  ReportPage page;
  ReportHeaderFooter footer;
  ReportLine footerLine;
  footerLine.add(text("footer"));
  footer.add(footerLine);
  page.setFooter(&footer);
  page.setShowPageText(true);
  page.getPageText().setText("Page 1");
  page.add(text("body"));
  writer.visit(page);
  // The footer line stands 20 above the page text, which stands on the bottom margin.
  const std::vector<const GraphicText*> texts = textsOf(writer);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1]->getText(), "footer");
  EXPECT_NEAR(texts[1]->getPosition().getY(), -900 + 20, kTolerance);
  EXPECT_EQ(texts[2]->getText(), "Page 1");
  EXPECT_NEAR(texts[2]->getPosition().getY(), -900 + 20, kTolerance);
  EXPECT_NEAR(writer.getY(), -900 + 20 - 20 + 20, 20 + kTolerance);
}

// On paper the document's name in the footer ends two blanks before the page number, shortened in
// its middle with its file name whole; off paper it stands as it is.
TEST_F(WriterTest, OnPaperTheFootersNameMakesRoomForThePageNumber) {
  const std::string path = "/home/engineer/bridges/2026/district seven/creek crossing/final.orv";
  ReportPage page;
  ReportHeaderFooter footer;
  footer.add(text(path));
  page.setFooter(&footer);
  page.setShowPageText(true);
  page.getPageText().setText("Page 12 of 119");
  page.getPageText().setAlignment(ReportText::centre);
  for (const bool paper : {false, true}) {
    SCOPED_TRACE(paper ? "paper" : "screen");
    writer.setTablesFitWidth(paper);
    writer.setPageWidth(600);
    writer.setPageHeight(1000);
    writer.resetForPrinting();
    writer.visit(page);
    const auto texts = textsOf(writer);
    ASSERT_EQ(texts.size(), 2u);
    const std::string& name = texts[0]->getText();
    if (!paper) {
      EXPECT_EQ(name, path);
      continue;
    }
    EXPECT_TRUE(name.ends_with("/.../creek crossing/final.orv") || name.ends_with(".../final.orv")) << name;
    EXPECT_EQ(name.rfind("/home/", 0), 0u) << name;
    const double numberLeft =
        texts[1]->getPosition().getX() - FixedMetricsDevice::textWidth("Page 12 of 119", 10) / 2;
    const double nameRight = texts[0]->getPosition().getX() + FixedMetricsDevice::textWidth(name, 10);
    EXPECT_LE(nameRight, numberLeft - 2 * FixedMetricsDevice::textWidth(" ", 10) + kTolerance);
    // Shortened no more than it must: it takes most of its room.
    EXPECT_GT(nameRight, 0.5 * (numberLeft - 2 * FixedMetricsDevice::textWidth(" ", 10))) << name;
  }
}

// Two designs of one bridge differ in their file names alone: the footer keeps the file name whole,
// giving up the folders first ("..." before the name) and then setting the name smaller (not below
// 7 points); only a name too wide even then is cut in its middle.
TEST_F(WriterTest, OnPaperTheFootersFileNameIsNeverCutWhileASmallerTypeHoldsIt) {
  const std::string folders = "/home/engineer/projects/2026/district seven/structures/";
  const std::string alternative = "project Creek Crossing Alt B frame model rev 3.orv";
  const struct {
    const char* what;
    std::string file;
    bool whole;
  } cases[] = {
      // 50 characters of 6 (300 wide at 10 points) are more than the room left of the page number.
      {"a long file name", alternative, true},
      {"a short one", "rev 3.orv", true},
      // 70 characters are too wide even at 7 points: cut, at 7 points.
      {"one too long for any size", std::string(66, 'x') + ".orv", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReportPage page;
    ReportHeaderFooter footer;
    footer.add(text(folders + c.file));
    page.setFooter(&footer);
    page.setShowPageText(true);
    page.getPageText().setText("Page 12 of 119");
    page.getPageText().setAlignment(ReportText::centre);
    writer.setTablesFitWidth(true);
    writer.setPageWidth(600);
    writer.setPageHeight(1000);
    writer.resetForPrinting();
    writer.visit(page);
    const auto texts = textsOf(writer);
    ASSERT_EQ(texts.size(), 2u);
    const std::string& name = texts[0]->getText();
    const int points = texts[0]->getTextStyle().getPointSize();
    const double numberLeft =
        texts[1]->getPosition().getX() - FixedMetricsDevice::textWidth("Page 12 of 119", 10) / 2;
    // The name ends two double blanks before the number.
    const double room = numberLeft - 2 * FixedMetricsDevice::textWidth("  ", 10) - texts[0]->getPosition().getX();
    // The largest size from 10 points down to 7 at which the file name alone fits.
    int expected = 10;
    while (expected > 7 && FixedMetricsDevice::textWidth(c.file, expected) > room) --expected;
    EXPECT_EQ(points, expected) << name;
    EXPECT_EQ(name.ends_with(c.file), c.whole) << name;
    if (c.whole) {
      EXPECT_TRUE(name == c.file || name.ends_with("/" + c.file) || name == "..." + c.file) << name;
    }
    EXPECT_LE(FixedMetricsDevice::textWidth(name, points), room + kTolerance) << name;
    // The long name is set smaller than the footer's 10 points; the short one is not.
    if (c.file == alternative) {
      EXPECT_LT(points, 10);
    } else if (c.file == "rev 3.orv") {
      EXPECT_EQ(points, 10);
    }
  }
}

// On paper a text wider than the line wraps like a paragraph, measured as it is set; a path breaks
// after its folders and keeps every character; a word wider than a line is cut where it fits.
TEST_F(WriterTest, OnPaperLongTextsWrapAndPathsBreakAfterTheirFolders) {
  writer.setTablesFitWidth(true);
  const ReportText note = text("Immediate results include the wobble, friction and anchor losses.");
  writer.setPosition(0, 1000, 0);
  const ReportSize size = writer.measure(note);
  writer.visit(note);
  auto texts = textsOf(writer);
  ASSERT_EQ(texts.size(), 4u);
  std::string joined;
  for (const GraphicText* placed : texts) {
    EXPECT_LE(FixedMetricsDevice::textWidth(placed->getText(), 10), 120.0) << placed->getText();
    joined += (joined.empty() ? "" : " ") + placed->getText();
  }
  EXPECT_EQ(joined, note.getText());
  EXPECT_NEAR(size.height, 4 * 20, kTolerance);
  // The first line stands where a text stands, the others below it.
  EXPECT_NEAR(texts.front()->getPosition().getY(), 1000, kTolerance);
  EXPECT_NEAR(writer.getY(), 1000 - 3 * 20, kTolerance);

  const struct {
    std::string text;
    bool path;
    std::vector<std::string> lines;
  } cases[] = {
      {"/home/my bridges/creek crossing/final.orv",
       true,
       {"/home/my bridges/", "creek crossing/", "final.orv"}},
      {"/home/my bridges/creek crossing/final.orv",
       false,
       {"/home/my", "bridges/creek", "crossing/final.orv"}},
      {std::string(30, 'x'), false, {std::string(20, 'x'), std::string(10, 'x')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ReportLine line;
    line.add(text(c.text));
    line.setWrap(true);
    line.setPath(c.path);
    writer.clearElements();
    writer.visit(line);
    std::vector<std::string> printed;
    for (const GraphicText* placed : textsOf(writer)) printed.push_back(placed->getText());
    EXPECT_EQ(printed, c.lines);
    EXPECT_NEAR(writer.measure(line).height, 20.0 * c.lines.size(), kTolerance);
  }
}

// On paper a line of larger type after a blank line of smaller never runs into the text above it.
TEST_F(WriterTest, OnPaperHeadingLinesStandClearOfEachOther) {
  for (const bool paper : {false, true}) {
    SCOPED_TRACE(paper ? "paper" : "screen");
    writer.setTablesFitWidth(paper);
    writer.reset();
    writer.setPosition(0, 1000, 0);
    writer.visit(text("Shear", ReportText::left, 14));
    writer.visit(ReportLineFeed(1, style(9)));
    writer.visit(text("Controlling", ReportText::left, 14));
    const auto texts = textsOf(writer);
    ASSERT_EQ(texts.size(), 2u);
    // Texts stand on their bottoms; a 14-point line is 28 high, a 9-point line 18.
    const double second = texts[1]->getPosition().getY();
    if (paper)
      EXPECT_NEAR(second, 1000 - 28, kTolerance);
    else
      EXPECT_NEAR(second, 1000 - 18, kTolerance);
  }
}

namespace {

// A table of checks under locations named once above them, as the prestress checks are, and of
// axles under the truck named on the first: a header row, then per name its rows.
ReportTable namedRows() {
  ReportTable t(1, 3, 0, 1, 8, 1, 4, 10, 10);
  t.setGridLines(false);
  t.setRow({"Location", "Check", "Stress"}, 1);
  for (int location = 1; location <= 3; ++location) {
    t.addRow({"", ""});
    t.setCellText(t.getRows(), 1, "Span " + std::to_string(location));
    for (const char* check : {"Initial Comp", "Initial Tens", "Final Comp", "Final Tens"})
      t.addRow({"", check, std::to_string(location) + ".5"});
  }
  for (int axle = 1; axle <= 6; ++axle) {
    const int row = t.addRow({"", std::to_string(axle) + ":", "54.0"});
    if (axle == 1) t.setCellText(row, 1, "Cooper E80");
  }
  return t;
}

std::vector<std::string> rowOf(const ReportTable& t, int row) {
  std::vector<std::string> cells;
  for (int c = 1; c <= t.getColumns(); ++c) cells.push_back(t.getCell(row, c).text);
  return cells;
}

}  // namespace

// Cut at any height, the head never ends with a name over rows it leaves behind, and the rest
// opens with the name of the rows it goes on with, "(continued)": the name's own row again, or the
// name set in the first row where the name stood beside values. Every row is printed once.
TEST_F(WriterTest, RowsGoingOnToTheNextPageCarryTheirName) {
  writer.setTablesFitWidth(true);
  writer.setPageWidth(400);
  const ReportTable t = namedRows();
  int cuts = 0;
  for (double available = 60; available < 20.0 * t.getRows(); available += 10) {
    SCOPED_TRACE(available);
    const ReportPieces pieces = writer.split(t, available, false);
    if (pieces.size() != 2) continue;
    ++cuts;
    const auto& head = dynamic_cast<const ReportTable&>(*pieces[0]);
    const auto& tail = dynamic_cast<const ReportTable&>(*pieces[1]);
    const int last = head.getRows();
    EXPECT_FALSE(!head.getCell(last, 1).text.empty() && head.getCell(last, 2).text.empty())
        << head.getCell(last, 1).text;
    const std::string& name = tail.getCell(2, 1).text;
    const std::string& first = t.getCell(last + 1, 1).text;
    if (first.empty()) {
      // The name of the rows above the cut, again.
      std::string above;
      for (int r = last; r > 1 && above.empty(); --r) above = t.getCell(r, 1).text;
      EXPECT_EQ(name, above + " (continued)");
    } else {
      EXPECT_EQ(name, first);
    }
    // The rows of values in head and tail are the table's, each once, in order.
    std::vector<std::vector<std::string>> values;
    for (const ReportTable* piece : {&head, &tail})
      for (int r = 2; r <= piece->getRows(); ++r)
        if (!piece->getCell(r, 2).text.empty())
          values.push_back({piece->getCell(r, 2).text, piece->getCell(r, 3).text});
    std::vector<std::vector<std::string>> expected;
    for (int r = 2; r <= t.getRows(); ++r)
      if (!t.getCell(r, 2).text.empty()) expected.push_back({t.getCell(r, 2).text, t.getCell(r, 3).text});
    EXPECT_EQ(values, expected);
  }
  EXPECT_GT(cuts, 5);
  // A cut among the axles names the truck in the first row that goes on.
  const ReportPieces axles = writer.split(t, 20.0 * 18 + 10, false);
  ASSERT_EQ(axles.size(), 2u);
  const auto& tail = dynamic_cast<const ReportTable&>(*axles[1]);
  EXPECT_EQ(rowOf(tail, 2)[0], "Cooper E80 (continued)");
  EXPECT_EQ(rowOf(tail, 2)[1].back(), ':');
}

TEST_F(WriterTest, WithoutADeviceEverythingMeasuresNothing) {
  writer.setDevice(nullptr);
  EXPECT_EQ(writer.measure(text("abc")).width, 0.0);
  // Tables collapse to their grid lines.
  EXPECT_EQ(writer.measure(table(3, 3, 1, 1)).height, 3.0 + 2.0 + 2.0);
  EXPECT_EQ(writer.measure(ReportLineFeed(3, style())).height, 0.0);
  writer.visit(table(3, 3, 1, 1));
  writer.visit(text("abc"));
  EXPECT_FALSE(writer.getElements()->empty());
}

TEST_F(WriterTest, BadSizesAndMarginsAreRefused) {
  writer.setPageWidth(-5);
  EXPECT_EQ(writer.getPageWidth(), 120);
  writer.setPageHeight(-1);
  EXPECT_EQ(writer.getPageHeight(), 0);
  EXPECT_FALSE(writer.setLeftMargin(96));  // 96 + 5 > 100
  EXPECT_FALSE(writer.setLeftMargin(-5));  // -5 + 5 = 0
  EXPECT_TRUE(writer.setLeftMargin(95));
  EXPECT_FALSE(writer.setTopMargin(0));  // 0 + 0
  EXPECT_TRUE(writer.setTopMargin(100));
  EXPECT_FALSE(writer.setBottomMargin(1));
  writer.setMarginsEnabled(true);
  writer.setPageWidth(200);
  EXPECT_NEAR(writer.getLeftMarginSize(), 190, kTolerance);
}

TEST_F(WriterTest, CollectingRemembersLeavesOnly) {
  ReportDoc doc;
  auto chapter = std::make_unique<ReportChapter>();
  chapter->add(text("a"));
  chapter->add(table(2, 2, 0, 1));
  chapter->add(ReportLineFeed(1, style()));
  doc.addChapter(std::move(chapter));
  writer.setLayoutMode(false);
  writer.visit(doc);
  EXPECT_EQ(writer.getCollected().size(), 3u);
  EXPECT_TRUE(writer.getElements()->empty());
}

// The real device: what the writer measures is the box the device draws the text in.
TEST(ReportWriterOnScreen, MeasuredBoxesAreTheDrawnBoxes) {
  Color::setScale(255.0f);
  QImage image(1200, 200, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  std::mt19937 random(99);
  const std::string letters = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789éüß";
  for (int typeface : {0, 1, 2, 3, 4}) {
    for (int sample = 0; sample < 6; ++sample) {
      std::string s = "W";
      const int length = 3 + static_cast<int>(random() % 30);
      for (int i = 0; i < length; ++i) s += letters[random() % 60];
      SCOPED_TRACE(std::to_string(typeface) + " " + s);
      const int points = 8 + static_cast<int>(random() % 10);
      image.fill(Qt::white);
      QPainter painter(&image);
      DeviceContext dc(&painter);
      MFCScreenDevice device;
      device.attach(&dc);
      MFCViewReportWriter writer;
      writer.setDevice(&device);
      const TextStyle textStyle(typeface, points, 0, BitMask<unsigned>());
      const ReportSize measured = writer.measureText(s, textStyle);
      GraphicText drawn(s, Point2D(20, 100), points, typeface, 0, 0, 2);
      // Placed in pixels, so the ink lands on the image whatever the world mapping.
      drawn.setFlags(0);
      drawn.setTextStyle(textStyle);
      drawn.setDevice(&device);
      const Rectangle2D box = device.getTextBox(drawn);
      EXPECT_NEAR(std::abs(box.getWidth()), measured.width, 1e-9);
      EXPECT_NEAR(std::abs(box.getHeight()), measured.height, 1e-9);
      drawn.render(GraphicStyle());
      painter.end();
      // The ink lies inside the measured box.
      const Point2D corner = device.toDevice(Point2D(20, 100), false, 0);
      int inkLeft = image.width(), inkRight = -1;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (qGray(image.pixel(x, y)) < 128) {
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
          }
      ASSERT_GE(inkRight, 0);
      EXPECT_GE(inkLeft, corner.getX() - 2);
      EXPECT_LE(inkRight, corner.getX() + measured.width + 2);
      EXPECT_GT(inkRight - inkLeft, measured.width * 0.6);
    }
  }
  Color::resetScale();
}

// For a person to look at: a printed page at 96 dpi with a title, a paragraph, a table with two
// header rows and a graphic.
TEST(ReportWriterOnScreen, SamplePage) {
  Color::setScale(255.0f);
  QImage image(816, 1056, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  QPainter painter(&image);
  DeviceContext dc(&painter);
  MFCScreenDevice device;
  device.attach(&dc);
  MFCViewReportWriter writer;
  writer.setDevice(&device);
  writer.setMarginsEnabled(true);
  ASSERT_TRUE(writer.setTopMargin(5));
  ASSERT_TRUE(writer.setBottomMargin(5));
  writer.setPageWidth(image.width());
  writer.setPageHeight(image.height());
  writer.resetForPrinting();

  ReportLine title;
  ReportText heading("SPAN FORCES", TextStyle(4, 14, 4, BitMask<unsigned>()));
  heading.setAlignment(ReportText::centre);
  title.add(heading);
  writer.visit(title);
  writer.visit(ReportLineFeed(1, style(10)));
  ReportParagraph paragraph;
  ReportLine words;
  words.add(
      ReportText("The forces below are the unfactored member forces of the first span at its tenth points, "
                 "for the dead load of the girders and the deck and for the added dead load of the barriers "
                 "and the wearing surface. Positive moments put the bottom fibre in tension.",
                 style(10, 2)));
  paragraph.addLine(words);
  writer.visit(paragraph);
  writer.visit(ReportLineFeed(1, style(10)));
  ReportTable forces(7, 4, 1, 2, 12, 1, 4, 9, 9);
  forces.setTitle(ReportText("Table 1. Span 1", style(10)));
  forces.setRow({"Point", "Dead load", "", "Added dead"}, 1);
  forces.setRow({"", "Shear (kip)", "Moment (kip-ft)", "Moment (kip-ft)"}, 2);
  for (int row = 3; row <= 7; ++row) {
    forces.setCellText(row, 1, std::to_string(row - 3) + "/10");
    forces.setBodyRow(row - 2,
                      {std::to_string(120 - 25 * (row - 3)) + ".0", std::to_string(450 * (row - 3)) + ".5",
                       std::to_string(80 * (row - 3)) + ".2"});
  }
  writer.visit(forces);
  ReportGraphic sketch;
  sketch.add(GraphicRectangle(Point2D(0, 0), Point2D(300, 60)));
  sketch.add(GraphicLine(Point2D(0, 0), Point2D(300, 60)));
  sketch.add(GraphicLine(Point2D(0, 60), Point2D(300, 0)));
  writer.visit(sketch);

  for (const GraphicElement* element : *writer.getElements()) element->render(element->getStyle());
  painter.end();
  const std::filesystem::path folder = [] {
    const char* dir = std::getenv("ORVALE_SCREENSHOT_DIR");
    std::filesystem::path path =
        dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(path);
    return path;
  }();
  EXPECT_TRUE(image.save(QString::fromStdString((folder / "report_sample_page.png").string())));
  // Something was drawn inside the margins and nothing left of them.
  int leftmost = image.width();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) leftmost = std::min(leftmost, x);
  EXPECT_GE(leftmost, static_cast<int>(image.width() * 0.05) - 1);
  EXPECT_LT(leftmost, image.width() / 2);
  Color::resetScale();
}
