#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "report/ReportFixture.h"
#include "report/ReportGenBase.h"
#include "report/ReportLine.h"
#include "report/ReportPage.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ReportWriter.h"
#include "report/TextWriter.h"
#include "support/GoldenFile.h"

namespace report_manager_test {

namespace {

constexpr const char* kNoReport = "A report has not been selected or is unavailable";
constexpr int kLineHeight = 10;

// Heights the elements carry: a blank-line run is as high as its count, a paragraph 10 per
// piece, a table 2 per row, everything else nothing. A paragraph is cut after whole pieces, more than its
// minimum on each side unless forced.
class FakeWriter : public ReportWriter {
 public:
  void reset() override {}
  void visit(const ReportDoc&) override {}
  void visit(const ReportChapter&) override {}
  void visit(const ReportParagraph&) override {}
  void visit(const ReportTable&) override {}
  void visit(const ReportText&) override {}
  void visit(const ReportLineFeed&) override {}
  void visit(const ReportLine&) override {}
  void visit(const ReportHeaderFooter&) override {}
  void visit(const ReportPage&) override {}
  void visit(const ReportGraphic&) override {}

  ReportSize measure(const ReportDoc& doc) override { return doc.measureChildren(*this); }
  ReportSize measure(const ReportChapter& chapter) override { return chapter.measureChildren(*this); }
  ReportSize measure(const ReportParagraph& paragraph) override {
    return {static_cast<double>(paragraph.getPieces().size() * kLineHeight), 0.0};
  }
  ReportSize measure(const ReportText&) override { return {}; }
  ReportSize measure(const ReportLineFeed& feed) override {
    return {static_cast<double>(feed.getCount()), 0.0};
  }
  ReportSize measure(const ReportTable& table) override { return {2.0 * table.getRows(), 0.0}; }
  ReportSize measure(const ReportLine&) override { return {}; }
  ReportSize measure(const ReportPage& page) override { return page.measureChildren(*this); }
  ReportSize measure(const ReportGraphic&) override { return {}; }
  void advanceLine(const ReportLine&) override {}

  ReportPieces split(const ReportTable&, double, bool) override { return {}; }
  ReportPieces split(const ReportParagraph& paragraph, double available, bool force) override {
    const auto& pieces = paragraph.getPieces();
    const int count = static_cast<int>(pieces.size());
    int head = static_cast<int>(available) / kLineHeight;
    if (head > count) head = count;
    const int minimum = paragraph.getMinimumLines();
    if (!force && (head <= minimum || count - head <= minimum)) return {};
    if (head < 1) head = 1;
    ReportPieces result;
    result.push_back(paragraphOf(pieces, 0, head));
    if (head < count) result.push_back(paragraphOf(pieces, head, count));
    return result;
  }
  double getPageWidth() const override { return 80.0; }
  double getPageHeight() const override { return 0.0; }

 private:
  static std::unique_ptr<ReportElement> paragraphOf(const std::vector<ReportText>& pieces, int first,
                                                    int last) {
    auto paragraph = std::make_unique<ReportParagraph>();
    paragraph->setMinimumLines(0);
    for (int i = first; i < last; ++i) {
      ReportLine line;
      line.add(pieces[i]);
      paragraph->addLine(line);
    }
    return paragraph;
  }
};

// The header and the footer each open with 2 blank lines: 4 of every page's height is fixed.
constexpr int kFixed = 4;

ReportParagraph paragraph(int lines, int minimum) {
  ReportParagraph result;
  result.setMinimumLines(minimum);
  for (int i = 0; i < lines; ++i) {
    ReportLine line;
    line.add(ReportText("line " + std::to_string(i + 1), defaultReportStyle()));
    result.addLine(line);
  }
  return result;
}

// A chapter of blank-line runs of the given heights.
FakeGenerator::Maker feeds(std::vector<int> heights) {
  return [heights] {
    auto chapter = std::make_unique<ReportChapter>();
    for (int height : heights) chapter->add(ReportLineFeed(height, defaultReportStyle()));
    return chapter;
  };
}

std::string textOf(const ReportElement& element) {
  if (const auto* text = dynamic_cast<const ReportText*>(&element)) return text->getText();
  return {};
}

// Heights of the elements on a page, as the fake writer measures them.
std::vector<int> heightsOn(const ReportPage& page) {
  FakeWriter writer;
  std::vector<int> heights;
  for (const ReportElement* element : page.getChildren())
    heights.push_back(static_cast<int>(element->measure(writer).height));
  return heights;
}

class RecordingProgress : public MessagePump {
 public:
  RecordingProgress() { guard_.pump(*this); }
  void beginProgress(int stepCount, std::string text) override {
    starts.push_back(std::to_string(stepCount) + " " + text);
  }
  void endProgress() override { ++ends; }
  std::vector<std::string> starts;
  int ends = 0;

 private:
  ProgramGuard guard_;
};

class ReportManagerTest : public ReportTest {
 protected:
  // The chapter the maker makes, laid out by a manager of its own on pages 100 high as the fake
  // writer measures them: its pages, the title page left out.
  std::vector<ReportPage> pagesOfChapter(FakeGenerator::Maker maker) {
    ReportManager manager;
    factory().makers[1] = std::move(maker);
    if (root().getChildren().empty()) addItem("Loads", 1);
    manager.generate();
    FakeWriter writer;
    const std::vector<ReportPage>& pages = manager.paginate(100 + kFixed, writer);
    if (pages.empty()) return {};
    return {pages.begin() + 1, pages.end()};
  }
};

}  // namespace

TEST_F(ReportManagerTest, NothingSelectedGivesTheTitlePageWithTheNotice) {
  addItem("Input Summary", 1, nullptr, false);
  factory().makers[1] = feeds({1});
  EXPECT_FALSE(reports().hasReport());
  reports().generate();
  ASSERT_TRUE(reports().hasReport());
  const auto chapters = reports().getDoc()->getChildren();
  ASSERT_EQ(chapters.size(), 1u);
  const auto elements = static_cast<const ReportChapter*>(chapters[0])->getChildren();
  ASSERT_GE(elements.size(), 3u);
  EXPECT_EQ(textOf(*elements.back()), kNoReport);
  const auto* feed = dynamic_cast<const ReportLineFeed*>(elements[elements.size() - 2]);
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->getCount(), 5);
  EXPECT_EQ(reports().getDate(), "12/05/26");
  EXPECT_EQ(reports().getTime(), "16:07:09");
}

TEST_F(ReportManagerTest, ContentsTakesThePlaceOfTheTitleChapter) {
  addItem("Table of Contents", 0);
  ResultInfo& group = addGroup("Inputs");
  addItem("Input Summary", 1, &group);
  addItem("Not offered", 2);  // the factory makes none: no chapter, no message
  factory().makers[1] = feeds({1});
  reports().generate();
  ASSERT_EQ(reports().getGenerators().size(), 2u);
  EXPECT_EQ(reports().getGenerators()[0]->getClassName(), "RGenContents");
  EXPECT_EQ(reports().getDoc()->getChildCount(), 2u);
  // The contents chapter opens with the title page.
  const std::string text = test_support::reportText(80.0, {*reports().getDoc()});
  EXPECT_EQ(text.find("ORVALE REPORT") < text.find("TABLE OF CONTENTS"), true);
  EXPECT_NE(text.find("Inputs - Input Summary"), std::string::npos);
}

TEST_F(ReportManagerTest, HeaderAndFooterTexts) {
  struct Case {
    std::string path;
    std::string footer;
  };
  // The footer holds the name whole: the page writer shortens it to the room it has.
  const std::string sixty = "/home/engineer/bridge/creek/crossing/2026/december/final.orv";
  const std::string longer = "/archive/old/" + sixty.substr(0, 2) + sixty + std::string(70, 'x') + ".orv";
  for (const Case& c : {Case{sixty, sixty}, Case{longer, longer}}) {
    manager().setName(c.path);
    reports().generate();
    const auto footer = reports().getFooter()->getChildren();
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_EQ(textOf(*footer[1]), c.footer) << c.path;
  }
  const auto header = reports().getHeader()->getChildren();
  ASSERT_EQ(header.size(), 3u);
  const auto* line = dynamic_cast<const ReportLine*>(header[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getPieces().at(0).getText().rfind("Orvale  (Version ", 0), 0u);
  EXPECT_EQ(textOf(*header[1]), "Date: 12/05/26    Time: 16:07:09");
  EXPECT_EQ(static_cast<const ReportText*>(header[1])->getAlignment(), ReportText::right);
}

TEST_F(ReportManagerTest, ChaptersStartOnTheirPagesAndPagesAreNumbered) {
  addItem("Two", 1);
  addItem("One", 2);
  addItem("Three", 3);
  factory().makers[1] = feeds({60, 60});
  factory().makers[2] = feeds({10, 10});
  factory().makers[3] = feeds({60, 60, 60});
  reports().generate();
  FakeWriter writer;
  // The title page fits one page of 100.
  const auto& pages = reports().paginate(100 + kFixed, writer);
  EXPECT_EQ(reports().getChapterStartPages(), (std::vector<int>{1, 2, 4, 5}));
  ASSERT_EQ(pages.size(), 7u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].getPageText().getText(), "Page " + std::to_string(i + 1) + " of 7");
    EXPECT_EQ(pages[i].getHeader(), reports().getHeader());
    EXPECT_EQ(pages[i].getFooter(), reports().getFooter());
  }
  EXPECT_EQ(heightsOn(pages[1]), (std::vector<int>{60}));
  EXPECT_EQ(heightsOn(pages[3]), (std::vector<int>{10, 10}));
}

TEST_F(ReportManagerTest, ElementTallerThanThePageOpeningAChapter) {
  addItem("Tall", 1);
  factory().makers[1] = feeds({150, 5});
  reports().generate();
  FakeWriter writer;
  const auto& pages = reports().paginate(100 + kFixed, writer);
  // The title page, the tall element on a page of its own (never after an empty one), the rest.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(heightsOn(pages[1]), (std::vector<int>{150}));
  EXPECT_EQ(heightsOn(pages[2]), (std::vector<int>{5}));
}

// A name too long for the footer keeps its file name whole and the ends of its folders, cut at
// separators, "..." between them; never more characters than asked.
TEST(ElidedDocumentName, KeepsTheFileNameAndTheFoldersEnds) {
  const std::string path = "/home/engineer/Documents/Bridges/2026/District 7/creek crossing/final design.orv";
  const struct {
    std::size_t characters;
    std::string expected;
  } cases[] = {
      {200, path},
      {path.size(), path},
      {60, "/home/engineer/.../creek crossing/final design.orv"},
      {40, "/home/.../final design.orv"},
      {25, "/.../final design.orv"},
      // The folders give way whole before a character of the file name does.
      {21, "/.../final design.orv"},
      {20, ".../final design.orv"},
      {19, "...final design.orv"},
      {18, "final design.orv"},
      {16, "final design.orv"},
      // The file name alone does not fit: its own beginning and end.
      {13, "final...n.orv"},
      {3, "..."},
  };
  for (const auto& c : cases) {
    const std::string elided = elideDocumentName(path, c.characters);
    EXPECT_EQ(elided, c.expected) << c.characters;
    EXPECT_LE(elided.size(), c.characters);
  }
  // Characters, not bytes: a folder of two-byte letters is never cut inside one.
  const std::string accented = "/r\u00e9seau/\u00e9t\u00e9/\u00e9t\u00e9/\u00e9t\u00e9/pont.orv";
  EXPECT_EQ(elideDocumentName(accented, 27), "/r\u00e9seau/.../\u00e9t\u00e9/pont.orv");
}

TEST_F(ReportManagerTest, SplittableElements) {
  struct Case {
    const char* what;
    int before;  // height placed ahead of the paragraph
    int lines;
    int minimum;
    std::vector<std::vector<int>> pages;
  };
  const std::vector<Case> cases = {
      // 3 lines fit after 70, but the paragraph keeps more than 4 on each side: it moves whole.
      {"cannot be cut in the rest", 70, 6, 4, {{70}, {60}}},
      {"cut after what fits", 40, 9, 2, {{40, 60}, {30}}},
      {"taller than a page, cut at every page", 0, 25, 0, {{100}, {100}, {50}}},
  };
  for (const Case& c : cases) {
    const ReportParagraph text = paragraph(c.lines, c.minimum);
    const int before = c.before;
    const std::vector<ReportPage> pages = pagesOfChapter([&text, before] {
      auto chapter = std::make_unique<ReportChapter>();
      if (before > 0) chapter->add(ReportLineFeed(before, defaultReportStyle()));
      chapter->add(text);
      return chapter;
    });
    ASSERT_EQ(pages.size(), c.pages.size()) << c.what;
    for (std::size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(heightsOn(pages[i]), c.pages[i]) << c.what;
  }
}

namespace {

// What a page holds, as the fake writer measures it: a text's words, any other element's height.
std::vector<std::string> contentsOf(const ReportPage& page) {
  FakeWriter writer;
  std::vector<std::string> contents;
  for (const ReportElement* element : page.getChildren()) {
    const std::string text = textOf(*element);
    contents.push_back(!text.empty() ? text
                                     : std::to_string(static_cast<int>(element->measure(writer).height)));
  }
  return contents;
}

ReportText heading(const std::string& text) {
  return ReportText(text, ReportGenBase::tableTitleStyle);
}

}  // namespace

// A heading never ends a page: it goes on to the next with the first of what it heads. A page that
// goes on with a section opens with the section's headings again (a block of headings whole, the
// blank lines between them kept), the last "(continued)"; a page that opens with a heading of its
// own repeats none.
TEST_F(ReportManagerTest, HeadingsStayWithWhatTheyHeadAndOpenThePagesASectionGoesOnTo) {
  using Elements = std::vector<std::function<void(ReportChapter&)>>;
  const auto feed = [](int height) {
    return [height](ReportChapter& chapter) { chapter.add(ReportLineFeed(height, defaultReportStyle())); };
  };
  const auto title = [](const std::string& text) {
    return [text](ReportChapter& chapter) { chapter.add(heading(text)); };
  };
  const auto lines = [](int count, int minimum) {
    return [count, minimum](ReportChapter& chapter) { chapter.add(paragraph(count, minimum)); };
  };
  const struct {
    const char* what;
    Elements elements;
    std::vector<std::vector<std::string>> pages;
  } cases[] = {
      {"a heading over text that cannot begin below it goes on with it",
       {feed(70), title("Loads"), feed(2), lines(6, 4)},
       {{"70"}, {"Loads", "2", "60"}}},
      {"a heading over text that begins below it stays",
       {feed(30), title("Loads"), feed(2), lines(9, 2)},
       {{"30", "Loads", "2", "60"}, {"Loads (continued)", "1", "30"}}},
      {"a section cut by the page goes on under its heading",
       {title("Loads"), feed(2), lines(25, 0)},
       {{"Loads", "2", "90"}, {"Loads (continued)", "1", "90"}, {"Loads (continued)", "1", "70"}}},
      {"a block of headings goes on whole",
       {title("Live Load"), feed(1), title("Span 2"), feed(2), lines(12, 0)},
       {{"Live Load", "1", "Span 2", "2", "90"}, {"Live Load", "1", "Span 2 (continued)", "1", "30"}}},
      {"what fits a page only without the headings above it goes without them",
       {title("Loads"), feed(2), lines(9, 0),
        [](ReportChapter& chapter) { chapter.add(ReportTable(50, 2, 0, 1, 8, 1, 4, 9, 9)); }},
       {{"Loads", "2", "90"}, {"100"}}},
      {"the next section's heading opens its own page",
       {title("Loads"), feed(2), lines(9, 0), feed(5), title("Reactions"), feed(2), lines(6, 4)},
       {{"Loads", "2", "90", "5"}, {"Reactions", "2", "60"}}},
  };
  for (const auto& c : cases) {
    const std::vector<ReportPage> pages = pagesOfChapter([&c] {
      auto chapter = std::make_unique<ReportChapter>();
      for (const auto& add : c.elements) add(*chapter);
      return chapter;
    });
    ASSERT_EQ(pages.size(), c.pages.size()) << c.what;
    for (std::size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(contentsOf(pages[i]), c.pages[i]) << c.what;
  }
}

// A table that carries its section's title opens a section: the page it moves to opens with it, not
// with the heading of the section before it "(continued)". A table titled within a section keeps
// that section's heading above it.
TEST_F(ReportManagerTest, ATableCarryingItsSectionTitleIsNotHeadedByTheSectionBefore) {
  const auto titled = [](const std::string& title, int rows, bool headsSection) {
    ReportTable table(rows, 2, 0, 1, 8, 1, 4, 9, 9);
    table.setTitle(heading(title));
    table.setTitleHeadsSection(headsSection);
    return table;
  };
  // A page's texts, a table as its title.
  const auto shown = [](const ReportPage& page) {
    std::vector<std::string> texts;
    for (const ReportElement* element : page.getChildren()) {
      if (const auto* table = dynamic_cast<const ReportTable*>(element))
        texts.push_back("table " + textOf(*table->getTitle()));
      else if (!textOf(*element).empty())
        texts.push_back(textOf(*element));
    }
    return texts;
  };
  const struct {
    const char* what;
    int before;  // lines of text ahead of the table
    int rows;
    bool headsSection;
    std::vector<std::vector<std::string>> pages;
  } cases[] = {
      {"a section's table", 9, 20, true, {{"Supports"}, {"table Dead Load"}}},
      {"a table titled within the section", 9, 20, false, {{"Supports"}, {"Supports (continued)", "table Span 2"}}},
  };
  for (const auto& c : cases) {
    const std::vector<ReportPage> pages = pagesOfChapter([&] {
      auto chapter = std::make_unique<ReportChapter>();
      chapter->add(heading("Supports"));
      chapter->add(ReportLineFeed(2, defaultReportStyle()));
      chapter->add(paragraph(c.before, 0));
      chapter->add(titled(c.headsSection ? "Dead Load" : "Span 2", c.rows, c.headsSection));
      return chapter;
    });
    ASSERT_EQ(pages.size(), c.pages.size()) << c.what;
    for (std::size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(shown(pages[i]), c.pages[i]) << c.what;
  }
}

// A table's title goes on to the next page "(continued)" only over rows of that table: a table
// without a title of its own that follows it. A table that ended on the page before is not
// continued by the next table of its own title, even where the blank lines before that table
// are what the page could not hold.
TEST_F(ReportManagerTest, ATableIsContinuedOnlyWhereItsRowsGoOn) {
  const auto table = [](const std::string& title, int rows) {
    ReportTable made(rows, 2, 0, 1, 8, 1, 4, 9, 9);
    if (!title.empty()) made.setTitle(heading(title));
    return made;
  };
  const auto shown = [](const ReportPage& page) {
    std::vector<std::string> texts;
    for (const ReportElement* element : page.getChildren()) {
      if (const auto* placed = dynamic_cast<const ReportTable*>(element))
        texts.push_back("table " + (placed->getTitle() != nullptr ? textOf(*placed->getTitle()) : std::string()));
      else if (!textOf(*element).empty())
        texts.push_back(textOf(*element));
    }
    return texts;
  };
  const struct {
    const char* what;
    int firstRows;  // rows of the first table, 2 high each, on pages 100 high
    int blanks;     // blank lines between the tables
    std::string second;
    std::vector<std::vector<std::string>> pages;
  } cases[] = {
      {"the blank lines before the next table do not fit", 49, 3, "Column 2",
       {{"table Column 1"}, {"table Column 2"}}},
      {"the next table does not fit", 45, 2, "Column 2", {{"table Column 1"}, {"table Column 2"}}},
      {"rows without a title of their own go on with the table", 49, 3, "",
       {{"table Column 1"}, {"Column 1 (continued)", "table "}}},
  };
  for (const auto& c : cases) {
    const std::vector<ReportPage> pages = pagesOfChapter([&] {
      auto chapter = std::make_unique<ReportChapter>();
      chapter->add(table("Column 1", c.firstRows));
      chapter->add(ReportLineFeed(c.blanks, defaultReportStyle()));
      chapter->add(table(c.second, 10));
      return chapter;
    });
    ASSERT_EQ(pages.size(), c.pages.size()) << c.what;
    for (std::size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(shown(pages[i]), c.pages[i]) << c.what;
  }
}

TEST_F(ReportManagerTest, TextWriterPutsEveryChapterOnOnePage) {
  addItem("Table of Contents", 0);
  addItem("Long", 1);
  addItem("Short", 2);
  factory().makers[1] = feeds({500, 500, 500});
  factory().makers[2] = feeds({1});
  reports().generate();
  TextWriter writer;
  const auto& pages = reports().paginate(100000, writer);
  EXPECT_EQ(pages.size(), 3u);
  EXPECT_EQ(reports().getChapterStartPages(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ReportManagerTest, ContentsPassNumbersTheFirstPages) {
  addItem("Table of Contents", 0);
  for (int id = 1; id <= 12; ++id) {
    addItem("Report " + std::to_string(id), id);
    factory().makers[id] = feeds({60, 60});
  }
  reports().generate();
  FakeWriter writer;
  // A page holds 20 blank lines: the contents chapter takes several pages.
  const auto& pages = reports().paginate(20 + kFixed, writer);
  const std::vector<int>& starts = reports().getChapterStartPages();
  ASSERT_EQ(starts.size(), 13u);
  const int contentsPages = starts[1] - 1;
  ASSERT_GT(contentsPages, 1);
  // The page column of the pages now at the front carries the chapters' start pages.
  std::string contents;
  for (int i = 0; i < contentsPages; ++i) {
    for (const ReportElement* element : pages[i].getChildren()) {
      if (const auto* table = dynamic_cast<const ReportTable*>(element)) {
        for (int row = 1; row <= table->getRows(); ++row) contents += "[" + table->getCell(row, 2).text + "]";
      }
    }
  }
  std::string expected = "[][]";
  for (int i = 1; i <= 12; ++i) expected += "[" + std::to_string(starts[i]) + "]";
  EXPECT_EQ(contents, expected);
  // After the pass the generator forgets the numbers: a chapter made now has an empty column.
  auto again = reports().getGenerators()[0]->generate();
  EXPECT_EQ(test_support::reportText(80.0, {*again}).find(" " + std::to_string(starts[12]) + "\r\n"),
            std::string::npos);
}

TEST_F(ReportManagerTest, NewGenerationDropsPagesOfTheOldHeader) {
  addItem("One", 1);
  factory().makers[1] = feeds({60, 60});
  reports().generate();
  FakeWriter writer;
  ASSERT_FALSE(reports().paginate(100 + kFixed, writer).empty());
  reports().generate();
  EXPECT_TRUE(reports().getPages().empty());
  EXPECT_TRUE(reports().getChapterStartPages().empty());
  for (const ReportPage& page : reports().paginate(100 + kFixed, writer)) {
    EXPECT_EQ(page.getHeader(), reports().getHeader());
    EXPECT_EQ(page.getFooter(), reports().getFooter());
  }
}

TEST_F(ReportManagerTest, ProgressAnnouncesTheStepsGeneratorsTake) {
  CountingModel::spanAndColumnPoints = 43;
  CountingModel::superstructurePoints = 17;
  struct Case {
    std::vector<int> ids;
    std::vector<std::string> starts;
  };
  const std::vector<Case> cases = {
      {{31}, {"10 Creating Reports..."}},
      {{63}, {"17 Creating Reports..."}},
      // One leaf per vehicle, each advancing once.
      {{36, 37, 37}, {"3 Creating Reports..."}},
      {{31, 36, 63}, {"28 Creating Reports..."}},
      {{1}, {}},
  };
  for (const Case& c : cases) {
    RecordingProgress progress;
    reportStatus("Analysis done");
    ReportManager manager;
    for (int id : c.ids) factory().makers[id] = feeds({1});
    ResultInfo& group = addGroup("Case");
    for (int id : c.ids) addItem("Item " + std::to_string(id), id, &group);
    manager.generate();
    EXPECT_EQ(progress.starts, c.starts);
    EXPECT_EQ(progress.ends, c.starts.empty() ? 0 : 1);
    EXPECT_EQ(currentStatusText(), "Analysis done");
    group.setReportSelected(false);
    for (ResultInfo* item : group.getChildren()) item->setReportSelected(false);
  }
}

}  // namespace report_manager_test
