// The report drawing: the view's writer reset and filled on every build from a report generated
// afresh, report files written without generating a report the view already holds, and a report
// file that reads as the report framework writes it.

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "graphics/GraphicText.h"
#include "graphs/ReportDrawing.h"
#include "graphs/ViewReportWriter.h"
#include "report/ReportManager.h"
#include "report/TextWriter.h"
#include "support/TempFiles.h"

namespace {

// Records what the drawing asks of it; a document it is given becomes one text element.
class RecordingViewWriter : public ViewReportWriter {
 public:
  // Both lists are emptied together, since pointers_ refers to objects that elements_ owns and
  // would dangle if only elements_ were cleared.
  void reset() override {
    calls.push_back("reset");
    elements_.clear();
    pointers_.clear();
  }
  // std::to_string prints six decimals, so a width of 620 is logged as "width 620.000000".
  void setPageWidth(double width) override { calls.push_back("width " + std::to_string(width)); }
  // The address is the same for the writer's whole life, so a caller holding the list sees later
  // resets and fills through it.
  const std::vector<GraphicElement*>* getElements() const override { return &pointers_; }

  // Does not descend into the document's chapters, so one written report logs exactly one
  // "document" and yields one element.
  void visit(const ReportDoc&) override {
    calls.push_back("document");
    elements_.push_back(std::make_unique<GraphicText>("report", Point2D(), 10, 4, 0, 0, 0));
    // The raw pointer survives growth of elements_, because reallocation moves the unique_ptrs and
    // not the objects they own.
    pointers_.push_back(elements_.back().get());
  }
  void visit(const ReportChapter&) override {}
  void visit(const ReportParagraph&) override {}
  void visit(const ReportTable&) override {}
  void visit(const ReportText&) override {}
  void visit(const ReportLineFeed&) override {}
  void visit(const ReportLine&) override {}
  void visit(const ReportHeaderFooter&) override {}
  void visit(const ReportPage&) override {}
  void visit(const ReportGraphic&) override {}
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
  ReportPieces split(const ReportTable&, double, bool) override { return {}; }
  ReportPieces split(const ReportParagraph&, double, bool) override { return {}; }
  double getPageWidth() const override { return 0.0; }
  double getPageHeight() const override { return 1e5; }

  std::vector<std::string> calls;

 private:
  std::vector<std::unique_ptr<GraphicElement>> elements_;
  std::vector<GraphicElement*> pointers_;
};

// tm_mon counts from zero and tm_year from 1900; the fields not set stay zero. A constant time
// lets reports generated at different moments be compared as text.
std::tm fixedTime() {
  std::tm fixed{};
  fixed.tm_year = 126;
  fixed.tm_mon = 11;
  fixed.tm_mday = 5;
  fixed.tm_hour = 16;
  fixed.tm_min = 7;
  return fixed;
}

// Counts its generations; the document is made as the program makes it.
class CountingReportManager : public ReportManager {
 public:
  // The clock is set in the constructor so that it is in place before the first generation.
  CountingReportManager() { setClock(fixedTime); }
  // Counts first and then runs the real generation, so the tests see both the number of calls and
  // a genuine document.
  void generate() override {
    ++generations;
    ReportManager::generate();
  }
  int generations = 0;
};

class ReportDrawingTest : public ::testing::Test {
 protected:
  // Built once before the first test and shared by the whole suite, so a test that altered it
  // would affect those after it.
  static void SetUpTestSuite() { bridge_ = new graph_test::AnalysedBridge(graph_test::Bridge::oneSpan); }
  static void TearDownTestSuite() {
    delete bridge_;
    bridge_ = nullptr;
  }
  static graph_test::AnalysedBridge* bridge_;
};

graph_test::AnalysedBridge* ReportDrawingTest::bridge_ = nullptr;

// Formatted by the same std::to_string call as the recorder's entry, so the two strings match
// exactly.
const std::string kViewWidth = "width " + std::to_string(620.0);

TEST_F(ReportDrawingTest, WithoutAReportManagerTheWritersListIsEmptyRightAfterTheReset) {
  RecordingViewWriter writer;
  ReportDrawing drawing(&writer, nullptr);
  const std::vector<GraphicElement*>* elements = drawing.build();
  // Compares addresses: the drawing must hand out the writer's own list, not a copy or a
  // substitute.
  EXPECT_EQ(elements, writer.getElements());
  EXPECT_TRUE(elements->empty());
  EXPECT_EQ(writer.calls, std::vector<std::string>{"reset"});
}

TEST_F(ReportDrawingTest, WithoutAWriterTheListIsEmpty) {
  CountingReportManager reports;
  ReportDrawing drawing(nullptr, &reports);
  const std::vector<GraphicElement*>* elements = drawing.build();
  // Fatal on failure, because the next line dereferences the pointer.
  ASSERT_NE(elements, nullptr);
  EXPECT_TRUE(elements->empty());
}

TEST_F(ReportDrawingTest, EveryBuildGeneratesAfreshAtTheViewsPageWidth) {
  CountingReportManager reports;
  RecordingViewWriter writer;
  ReportDrawing drawing;
  drawing.setWriter(&writer);
  drawing.setReportManager(&reports);
  for (int build = 1; build <= 2; ++build) {
    SCOPED_TRACE(build);
    // Drops the previous pass's log, so the comparison below covers this build alone.
    writer.calls.clear();
    const std::vector<GraphicElement*>* elements = drawing.build();
    EXPECT_EQ(reports.generations, build);
    EXPECT_EQ(writer.calls, (std::vector<std::string>{"reset", kViewWidth, "document"}));
    // A second build without a reset would leave two elements here. The assertion also guards the
    // front() call below.
    ASSERT_EQ(elements->size(), 1u);
    EXPECT_EQ(static_cast<GraphicText*>(elements->front())->getText(), "report");
  }
}

TEST_F(ReportDrawingTest, WritingAReportTheViewHoldsDoesNotGenerateAgain) {
  CountingReportManager reports;
  RecordingViewWriter view;
  ReportDrawing shown(&view, &reports);
  shown.build();
  ASSERT_EQ(reports.generations, 1);

  RecordingViewWriter file;
  ReportDrawing writing(nullptr, &reports);
  // This drawing never built anything; it shares only the manager with the first, so the report
  // held there is what spares a second generation.
  writing.writeReport(file);
  EXPECT_EQ(reports.generations, 1);
  // No width entry appears: writeReport leaves the page width to its caller.
  EXPECT_EQ(file.calls, (std::vector<std::string>{"reset", "document"}));

  // A manager that holds no report yet generates it once.
  CountingReportManager fresh;
  ReportDrawing first(nullptr, &fresh);
  first.writeReport(file);
  first.writeReport(file);
  // Two writes but one generation: the first write generates, the second reuses the result.
  EXPECT_EQ(fresh.generations, 1);
}

TEST_F(ReportDrawingTest, AReportFileReadsAsTheFrameworksOwnTextOutput) {
  // The framework's own output of the selected report at the file width.
  CountingReportManager reference;
  reference.generate();
  // Declared outside the block because the attached stream only points to this buffer, which must
  // outlive the writer.
  std::stringbuf expected;
  {
    TextWriter writer;
    writer.setPageWidth(90.0);
    writer.attach(std::make_unique<std::ostream>(&expected));
    reference.write(writer);
    writer.close();
  }
  // Keeps the final comparison from passing on two empty or nearly empty texts.
  ASSERT_GT(expected.str().size(), 1000u);

  // The document's way: a drawing without a view writer over the manager, a text writer on the file.
  CountingReportManager reports;
  test_support::TempFile file("report.ovr");
  ReportDrawing drawing(nullptr, &reports);
  TextWriter writer;
  writer.open(file.path());
  // The same width as the reference, set before writing, so that both texts are laid out alike.
  writer.setPageWidth(90.0);
  drawing.writeReport(writer);
  // Closed before the file is read back, so that no text is still waiting in a buffer.
  writer.close();
  EXPECT_EQ(test_support::readText(file.path()), expected.str());
}

}  // namespace
