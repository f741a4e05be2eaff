#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "PrintPreviewDriver.h"
#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/PrintedPage.h"
#include "app/ReportView.h"
#include "core/TextUtils.h"
#include "geometry/Point2D.h"
#include "graphics/Color.h"
#include "graphics/GraphicRectangle.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGraphic.h"
#include "report/ReportLine.h"
#include "report/ReportManager.h"
#include "report/ReportPage.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "ui/DeviceContext.h"
#include "ui/MFCScreenDevice.h"

// The report view: runs of ten leaf elements laid out again only when another run comes into
// the window, the report saved as text, printed and previewed page by page.

namespace {

TextStyle body() {
  return TextStyle(4, 10, 0, BitMask<unsigned>());
}

// A report of leaf texts, each on its own line.
std::unique_ptr<ReportDoc> reportOfLines(int count) {
  auto doc = std::make_unique<ReportDoc>();
  auto chapter = std::make_unique<ReportChapter>();
  for (int i = 0; i < count; ++i) {
    ReportLine line;
    line.add(ReportText("Line " + std::to_string(i + 1) + " of the report", body()));
    chapter->add(line);
  }
  doc->addChapter(std::move(chapter));
  return doc;
}

class ReportViewTest : public WindowTest {
 protected:
  ReportView& openReportView() {
    EXPECT_TRUE(frame->OnCommand(command_ids::viewReport));
    auto* view = dynamic_cast<ReportView*>(frame->getActiveView());
    EXPECT_NE(view, nullptr);
    return *view;
  }
  void show(ReportView& view, const ReportDoc& report) {
    view.setReport(&report);
    view.OnUpdate(0);
  }
  // A paint of the window as it stands, whether or not the system would paint it now.
  void paint(ReportView& view) { (void)view.viewport()->grab(); }
};

int longestLine(const std::string& path) {
  const QString text = QString::fromStdString(test_support::readText(path));
  int longest = 0;
  for (const QString& line : text.split("\r\n")) longest = std::max(longest, static_cast<int>(line.size()));
  return longest;
}

}  // namespace

TEST_F(ReportViewTest, RunsOfTenLeafElements) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ReportView& view = openReportView();
  EXPECT_EQ(view.windowTitle(), "Report View");
  EXPECT_EQ(MFCGraphicView::getPickTolerance(), ReportView::kReportPickTolerance);
  const struct {
    int leaves;
    std::vector<int> runLengths;
  } cases[] = {{20, {10, 10}}, {21, {10, 10, 1}}, {1, {1}}, {0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leaves);
    const auto report = reportOfLines(c.leaves);
    show(view, *report);
    std::vector<int> lengths;
    for (const ReportView::ScreenPage& page : view.getScreenPages())
      lengths.push_back(page.last - page.first + 1);
    EXPECT_EQ(lengths, c.runLengths);
    // The runs follow one another down the page.
    for (std::size_t i = 1; i < view.getScreenPages().size(); ++i)
      EXPECT_LT(view.getScreenPages()[i].top, view.getScreenPages()[i - 1].top);
    paint(view);
    if (c.leaves == 0) {
      EXPECT_TRUE(view.getScreenWriter().getElements()->empty());
    }
  }
}

TEST_F(ReportViewTest, OnlyAnotherRunInTheWindowIsLaidOutAgain) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ReportView& view = openReportView();
  const auto report = reportOfLines(400);
  show(view, *report);
  ASSERT_EQ(view.getScreenPages().size(), 40u);
  QScrollBar* bar = view.verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  paint(view);
  const int layouts = view.getLayoutCount();
  const int first = view.getFirstVisible();
  ASSERT_GT(first, 0);
  // A few pixels: the same runs stay in the window.
  bar->setValue(bar->value() + 2);
  paint(view);
  EXPECT_EQ(view.getLayoutCount(), layouts);
  // Far enough for another run.
  bar->setValue(bar->value() + 600);
  paint(view);
  EXPECT_EQ(view.getLayoutCount(), layouts + 1);
  EXPECT_GT(view.getFirstVisible(), first);
  // Every text of the visible runs, and no more.
  const std::size_t leaves = static_cast<std::size_t>(
      view.getScreenPages()[static_cast<std::size_t>(view.getLastVisible())].last -
      view.getScreenPages()[static_cast<std::size_t>(view.getFirstVisible())].first + 1);
  EXPECT_EQ(view.getScreenWriter().getElements()->size(), leaves);
}

TEST_F(ReportViewTest, AWindowBelowTheReportLaysOutRunZero) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ReportView& view = openReportView();
  const auto report = reportOfLines(100);
  show(view, *report);
  paint(view);
  // The window looks at the world far below the last line.
  DeviceCoordinateSystem& cs = view.getCoordinateSystem();
  cs.setWorldOrigin(Point2D(cs.getWorldOrigin().getX(), -1e6));
  const int layouts = view.getLayoutCount();
  paint(view);
  EXPECT_EQ(view.getFirstVisible(), 0);
  EXPECT_EQ(view.getLastVisible(), 0);
  EXPECT_EQ(view.getLayoutCount(), layouts + 1);
  EXPECT_EQ(view.getScreenWriter().getElements()->size(), 10u);
}

TEST_F(ReportViewTest, SaveReportProposesItsNameAndWritesNinetyCharacterLines) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ReportView& view = openReportView();
  auto report = reportOfLines(3);
  ReportParagraph paragraph;
  ReportLine words;
  std::string text;
  for (int i = 0; i < 80; ++i) text += (i ? " " : "") + std::string("word") + std::to_string(i);
  words.add(ReportText(text, body()));
  paragraph.addLine(words);
  auto chapter = std::make_unique<ReportChapter>();
  chapter->add(paragraph);
  report->addChapter(std::move(chapter));
  show(view, *report);

  EXPECT_EQ(view.getDefaultReportName(), "OVreport.ovr");
  doc()->SetPathName("/data/proj.v2/bridge.orv");
  EXPECT_EQ(view.getDefaultReportName(), "/data/proj.v2/bridge.ovr");

  test_support::TempFile saved("saved.ovr");
  services.fileChoices.push_back({saved.path()});
  ASSERT_TRUE(frame->OnCommand(32964));
  ASSERT_EQ(services.fileRequests.size(), 1u);
  const FileDialogService::Request& request = services.fileRequests.front();
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.defaultExtension, "ovr");
  EXPECT_EQ(request.initialName, "/data/proj.v2/bridge.ovr");
  EXPECT_EQ(request.filter,
            "Orvale output files (*.ovr)|*.ovr|Output files (*.out)|*.out|Text files (*.txt)|*.txt|All files "
            "(*.*)|*.*||");
  EXPECT_NE(test_support::readText(saved.path()).find("Line 3 of the report"), std::string::npos);
  EXPECT_LE(longestLine(saved.path()), 90);
  EXPECT_GT(longestLine(saved.path()), 80);
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(ReportViewTest, AReportFileThatCannotBeWrittenSaysWhy) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ReportView& view = openReportView();
  const auto report = reportOfLines(3);
  show(view, *report);
  const std::string missing = test_support::tempPath("no-such-folder") + "/x.ovr";
  const struct {
    std::string path, message;
  } cases[] = {{missing, "Cannot Open the File " + missing + "\r\n" + std::strerror(ENOENT)},
               {" blank.ovr", "The filename cannot start with a blank"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    services.messages.clear();
    services.fileChoices.push_back({c.path});
    view.OnSaveReport();
    EXPECT_EQ(services.messages, std::vector<std::string>{c.message});
  }
  EXPECT_EQ(view.getScreenPages().size(), 1u);
}

// Save Report writes as the batch does: never over the document, never through a link.
TEST_F(ReportViewTest, SaveReportKeepsTheDocumentAndWhatALinkPointsTo) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  ReportView& view = openReportView();
  const auto report = reportOfLines(3);
  show(view, *report);
  test_support::TempFile document("bridge.ovr");
  test_support::TempFile elsewhere("elsewhere.txt");
  test_support::TempFile link("link.ovr");
  test_support::writeText(document.path(), "<the document/>\n");
  test_support::writeText(elsewhere.path(), "someone else's file\n");
  fs::create_symlink(elsewhere.path(), link.path());
  doc()->SetPathName(document.path());

  services.fileChoices.push_back({document.path()});
  view.OnSaveReport();
  EXPECT_EQ(services.messages, std::vector<std::string>{"No report was written: " + document.path() +
                                                        " is the document itself, which the report would replace"});
  EXPECT_EQ(test_support::readText(document.path()), "<the document/>\n");

  services.messages.clear();
  services.fileChoices.push_back({link.path()});
  view.OnSaveReport();
  EXPECT_TRUE(services.messages.empty());
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link.path())));
  EXPECT_NE(test_support::readText(link.path()).find("Line 3 of the report"), std::string::npos);
  EXPECT_EQ(test_support::readText(elsewhere.path()), "someone else's file\n");
}

TEST_F(ReportViewTest, AnUpdateShowsTheReportOfTheDocumentAsItIsNow) {
  openExample();
  ReportView& view = openReportView();
  // The report comes to the screen through the view's report drawing.
  ASSERT_EQ(view.getDrawings().size(), 1u);
  EXPECT_EQ(view.getDrawings().front(), &view.getReportDrawing());
  const std::size_t before = view.getScreenPages().size();
  manager().runAnalysis();
  ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  doc()->UpdateAllViews(nullptr, 0);
  // The results' chapters joined the report.
  EXPECT_GT(view.getScreenPages().size(), before);
  paint(view);
  EXPECT_FALSE(view.getScreenWriter().getElements()->empty());
}

// The example analysed, so that the report manager has the whole report to show and print.
class AnalysedReportTest : public ReportViewTest {
 protected:
  void SetUp() override {
    ReportViewTest::SetUp();
    openExample();
    manager().runAnalysis();
    ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  }
};

TEST_F(AnalysedReportTest, PrintingGivesThePagesOfThePagination) {
  ReportView& view = openReportView();
  ASSERT_FALSE(view.getScreenPages().empty());
  test_support::TempFile pdf("report.pdf");
  const int pages = view.printToPdfFile(pdf.path());
  ASSERT_GT(pages, 1);
  EXPECT_EQ(static_cast<std::size_t>(pages), manager().getReportManager()->getPages().size());
  const std::string bytes = test_support::readText(pdf.path());
  int pageObjects = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
       at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pageObjects;
  EXPECT_EQ(pageObjects, pages);
}

TEST_F(AnalysedReportTest, APrinterOfTwiceTheResolutionDrawsGraphicsTwiceAsLarge) {
  ReportView& view = openReportView();
  Color::setScale(255.0f);
  QImage sheet(1700, 2200, QImage::Format_RGB32);
  sheet.setDotsPerMeterX(2 * 3780);
  sheet.setDotsPerMeterY(2 * 3780);
  QPainter painter(&sheet);
  DeviceContext printer(&painter, true);
  ASSERT_GT(view.beginPrinting(printer, 192, sheet.width(), sheet.height(), 96), 0);
  MFCViewReportWriter& print = view.getPrintWriter();
  EXPECT_EQ(print.getScale(), 2.0);
  EXPECT_NEAR(print.getUsableWidth(), 0.9 * sheet.width(), 1e-9);

  ReportGraphic graphic;
  graphic.add(GraphicRectangle(Point2D(0, 0), Point2D(40, 100)));
  EXPECT_NEAR(print.measure(graphic).height, 2 * view.getScreenWriter().measure(graphic).height, 1e-9);
  // Texts take the printer's own font at its resolution: twice the pixels of the screen's.
  MFCScreenDevice printerFonts;
  printerFonts.attach(&printer);
  print.setDevice(&printerFonts);
  const double printed = print.measureText("Moment", body()).height;
  const double screen = view.getScreenWriter().measureText("Moment", body()).height;
  EXPECT_NEAR(printed, 2 * screen, 3.0);
  painter.end();
}

TEST_F(AnalysedReportTest, TheSavedReportIsTheOneShownAndTheBatchWouldWrite) {
  ReportView& view = openReportView();
  ReportManager& reports = *manager().getReportManager();
  const ReportDoc* shown = reports.getDoc();
  ASSERT_NE(shown, nullptr);
  test_support::TempFile saved("shown.ovr");
  services.fileChoices.push_back({saved.path()});
  view.OnSaveReport();
  // Written as shown: not generated again, so the clock of the title page is the same.
  EXPECT_EQ(reports.getDoc(), shown);
  test_support::TempFile batch("batch.ovr");
  ASSERT_EQ(BatchRun::writeReportFile(manager(), batch.path()), "");
  const std::string text = test_support::readText(saved.path());
  EXPECT_GT(text.size(), 10000u);
  EXPECT_EQ(text, test_support::readText(batch.path()));
}

// For a person to look at: the example's report in its view as it first shows, and where the
// first page stands in it.
TEST_F(AnalysedReportTest, ScreenshotAsTheViewFirstShows) {
  ReportView& view = openReportView();
  const QImage picture = frame->grab().toImage();
  ASSERT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "report_view_example.png").string())));
  EXPECT_FALSE(view.getScreenWriter().getElements()->empty());
  EXPECT_EQ(view.getFirstVisible(), 0);
  const DeviceCoordinateSystem& cs = view.getCoordinateSystem();
  const Point2D corner =
      cs.toDevice(Point2D(view.getExtents().getMin().getX(), view.getExtents().getMax().getY()));
  const QPoint scroll = view.getDeviceScrollPosition();
  EXPECT_NEAR(corner.getX() - scroll.x(), ReportView::kCanvasMargin, 1.0);
  EXPECT_NEAR(corner.getY() - scroll.y(), ReportView::kCanvasMargin, 1.0);
}

// The report keeps its place when the window changes size, and an update starts at the top again.
TEST_F(AnalysedReportTest, TheReportStaysAtItsTopLeftWhenTheWindowChangesAndAnUpdateGoesBackThere) {
  ReportView& view = openReportView();
  const DeviceCoordinateSystem& cs = view.getCoordinateSystem();
  const auto cornerInWindow = [&] {
    const Point2D corner =
        cs.toDevice(Point2D(view.getExtents().getMin().getX(), view.getExtents().getMax().getY()));
    const QPoint scroll = view.getDeviceScrollPosition();
    return QPointF(corner.getX() - scroll.x(), corner.getY() - scroll.y());
  };
  paint(view);
  const QPointF before = cornerInWindow();
  frame->resize(700, 500);
  QCoreApplication::processEvents();
  paint(view);
  EXPECT_EQ(cornerInWindow(), before);
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
  EXPECT_LT(cornerInWindow().y(), -1000.0);
  doc()->UpdateAllViews(nullptr, 0);
  paint(view);
  EXPECT_EQ(cornerInWindow(), before);
  EXPECT_EQ(view.getFirstVisible(), 0);
}

namespace {

// Draws on the printer as any context does and keeps the box of every text it draws: the device
// places texts by their top left corner, in the font the context has selected.
class TextBoxRecorder : public DeviceContext {
 public:
  using DeviceContext::DeviceContext;
  void textOut(int x, int y, const std::string& text) override {
    texts.push_back({QRect(QPoint(x, y), textExtent(text)), text});
    DeviceContext::textOut(x, y, text);
  }
  struct Placed {
    QRect box;
    std::string text;
  };
  std::vector<Placed> texts;
};

}  // namespace

// Printed to PDF, every text of every page lies inside the printable area: a table wider than the
// page is set smaller, or in groups of columns, each with the row names again.
TEST_F(AnalysedReportTest, PrintedTextsStayInsideThePrintableArea) {
  ReportView& view = openReportView();
  test_support::TempFile pdf("printed.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.path()));
  QPainter painter;
  ASSERT_TRUE(painter.begin(&printer));
  TextBoxRecorder dc(&painter, true);
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRect printable(0, 0, page.width(), page.height());
  const int pages = view.beginPrinting(dc, printer.resolution(), page.width(), page.height(), view.getLogicalDpi());
  ASSERT_GT(pages, 1);
  int outside = 0;
  std::string shown;
  bool sawGroupedOffsets = false;
  for (int n = 1; n <= pages; ++n) {
    if (n > 1) printer.newPage();
    dc.texts.clear();
    view.printPage(dc, n);
    int offsetTitles = 0;
    for (const TextBoxRecorder::Placed& placed : dc.texts) {
      if (placed.text.find("Second Offset") != std::string::npos) ++offsetTitles;
      if (placed.text.empty() || printable.contains(placed.box)) continue;
      if (++outside <= 100)
        shown += "page " + std::to_string(n) + ": \"" + placed.text + "\" at " + std::to_string(placed.box.left()) +
                 ".." + std::to_string(placed.box.right()) + "\n";
    }
    sawGroupedOffsets = sawGroupedOffsets || offsetTitles > 0;
  }
  painter.end();
  EXPECT_EQ(outside, 0) << "of the texts drawn outside " << printable.width() << " x " << printable.height()
                        << ", the first:\n"
                        << shown;
  EXPECT_TRUE(sawGroupedOffsets);
  EXPECT_GT(test_support::readText(pdf.path()).size(), 10000u);
}

// For a person to look at: the printed page of the alignment's offsets, a table a little wider
// than the page and so set smaller, on a letter page at 100 dots per inch.
TEST_F(AnalysedReportTest, ScreenshotOfAPrintedPageWithAWideTable) {
  ReportView& view = openReportView();
  Color::setScale(255.0f);
  QImage sheet(850, 1100, QImage::Format_RGB32);
  sheet.setDotsPerMeterX(3937);
  sheet.setDotsPerMeterY(3937);
  QPainter painter(&sheet);
  TextBoxRecorder dc(&painter, true);
  const int pages = view.beginPrinting(dc, 100, sheet.width(), sheet.height(), view.getLogicalDpi());
  int found = 0;
  for (int n = 1; n <= pages && found == 0; ++n) {
    sheet.fill(Qt::white);
    dc.texts.clear();
    view.printPage(dc, n);
    for (const TextBoxRecorder::Placed& placed : dc.texts)
      if (placed.text.find("Second Offset") != std::string::npos) found = n;
  }
  painter.end();
  ASSERT_GT(found, 0);
  ASSERT_TRUE(sheet.save(QString::fromStdString((screenshotDir() / "report_printed_wide_table.png").string())));
}

namespace {

// Texts drawn on one printed page, in lines from the top (texts whose middles lie within half a
// text's height of the line's first), each line from the left, with their boxes.
std::vector<std::vector<TextBoxRecorder::Placed>> placedLinesOfPage(
    std::vector<TextBoxRecorder::Placed> texts) {
  std::erase_if(texts, [](const TextBoxRecorder::Placed& placed) { return placed.text.empty(); });
  std::stable_sort(texts.begin(), texts.end(),
                   [](const auto& a, const auto& b) { return a.box.center().y() < b.box.center().y(); });
  std::vector<std::vector<TextBoxRecorder::Placed>> clusters;
  for (const TextBoxRecorder::Placed& placed : texts) {
    if (clusters.empty() || std::abs(placed.box.center().y() - clusters.back().front().box.center().y()) * 2 >
                                std::min(placed.box.height(), clusters.back().front().box.height()))
      clusters.emplace_back();
    clusters.back().push_back(placed);
  }
  for (auto& cluster : clusters)
    std::stable_sort(cluster.begin(), cluster.end(),
                     [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
  return clusters;
}

// The same lines, their texts only.
std::vector<std::vector<std::string>> linesOfPage(const std::vector<TextBoxRecorder::Placed>& texts) {
  std::vector<std::vector<std::string>> lines;
  for (const auto& cluster : placedLinesOfPage(texts)) {
    lines.emplace_back();
    for (const auto& placed : cluster) lines.back().push_back(placed.text);
  }
  return lines;
}

// The texts a page prints below its body: its footer's and its number.
std::vector<ReportText> footerTexts(const ReportPage& page) {
  std::vector<ReportText> texts{page.getPageText()};
  if (const ReportHeaderFooter* footer = page.getFooter())
    for (const ReportElement* child : footer->getChildren())
      if (const auto* text = dynamic_cast<const ReportText*>(child)) texts.push_back(*text);
  return texts;
}

bool besideOnALine(const std::vector<std::vector<std::string>>& lines, const std::string& left,
                   const std::string& right) {
  for (const auto& line : lines)
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
      if (line[i] == left && line[i + 1] == right) return true;
  return false;
}

// A footer's text that names the document: its path, the folders perhaps shortened, the file name
// whole.
bool footerNamesDocument(const std::string& text, const std::string& path) {
  const std::string file = path.substr(path.find_last_of('/') + 1);
  return text == file || text.ends_with("/" + file) || text.ends_with("..." + file);
}

bool isLabelText(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end != std::string::npos && text[end] == ':';
}

// A heading: a text of its own in a bold style of 11 points or more.
bool isHeadingStyle(const TextStyle& style) {
  return style.getWeight() >= 6 && style.getPointSize() >= 11;
}

// The tables of a printed page, every text its elements hold, counted, and the texts of its
// headings (table titles among them).
void collectSource(const ReportElement& element, std::vector<const ReportTable*>& tables,
                   std::map<std::string, int>& texts, std::set<std::string>& headings) {
  if (const auto* table = dynamic_cast<const ReportTable*>(&element)) {
    tables.push_back(table);
    for (int r = 1; r <= table->getRows(); ++r)
      for (int c = 1; c <= table->getColumns(); ++c) ++texts[table->getCell(r, c).text];
    if (const auto* title = dynamic_cast<const ReportText*>(table->getTitle())) {
      ++texts[title->getText()];
      headings.insert(title->getText());
    }
  } else if (const auto* text = dynamic_cast<const ReportText*>(&element)) {
    ++texts[text->getText()];
    if (isHeadingStyle(text->getStyle())) headings.insert(text->getText());
  } else if (const auto* line = dynamic_cast<const ReportLine*>(&element)) {
    for (const ReportText& piece : line->getPieces())
      if (isHeadingStyle(piece.getStyle())) headings.insert(piece.getText());
  } else if (const auto* container = dynamic_cast<const ReportBaseContainer*>(&element)) {
    for (const ReportElement* child : container->getChildren())
      collectSource(*child, tables, texts, headings);
  }
}

bool isNumber(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const char c = text[start];
  return std::isdigit(static_cast<unsigned char>(c)) ||
         ((c == '-' || c == '+' || c == '.') && start + 1 < text.size() &&
          std::isdigit(static_cast<unsigned char>(text[start + 1])));
}

// The columns that name a table's rows: its header columns (the first where it declares none) and
// each column after them that names a row left unnamed before it (the checks of a location named
// once above them, by their type), up to the first column that holds a number. A form's pairs name
// themselves: none.
std::vector<int> rowNamingColumns(const ReportTable& table) {
  const int firstBody = table.getHeaderRows() + 1;
  bool labels = false;
  for (int r = firstBody; r <= table.getRows(); ++r)
    for (int c = 2; c <= table.getColumns(); ++c) labels = labels || isLabelText(table.getCell(r, c).text);
  if (table.getHeaderColumns() == 0 && labels) return {};
  std::vector<int> naming;
  for (int c = 1; c <= std::max(table.getHeaderColumns(), 1); ++c) naming.push_back(c);
  for (int c = naming.back() + 1; c <= table.getColumns(); ++c) {
    bool names = false;
    for (int r = firstBody; r <= table.getRows(); ++r) {
      const auto cell = [&table, r](int column) { return table.getCell(r, column).text; };
      if (isNumber(cell(c))) return naming;
      bool before = false;
      bool after = false;
      for (int k = 1; k < c; ++k) before = before || !cell(k).empty();
      for (int k = c + 1; k <= table.getColumns(); ++k) after = after || !cell(k).empty();
      names = names || (!cell(c).empty() && !before && after);
    }
    if (!names) break;
    naming.push_back(c);
  }
  return naming;
}

}  // namespace

// The example's whole report as the printer gets it: no text over another, no line into the next and
// none past the printable area, every label of every table stands on its line with its own value right
// after it and a clear gap after the text before it, a row of one text is printed no more often than the
// page holds that text (unless it names rows of values below it), every group of columns of a table too
// wide for the page holds all the columns that name its rows, no page ends with a heading, and each title
// of the contents stands on one line with its page.
TEST_F(AnalysedReportTest, EveryPrintedLabelKeepsItsValue) {
  ReportView& view = openReportView();
  // Kept for a person to look at, page by page.
  const std::string pdf = (screenshotDir() / "report_printed_example.pdf").string();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A4));
  ASSERT_EQ(printer.resolution(), ReportView::kPrintLayoutDpi);
  QPainter painter;
  ASSERT_TRUE(painter.begin(&printer));
  // As the view prints: laid out at the layout's resolution within the margins.
  const QRect page = printed_page::printableArea(printer, ReportView::kPrintLayoutDpi);
  painter.translate(page.topLeft());
  TextBoxRecorder dc(&painter, true);
  const int pages =
      view.beginPrinting(dc, ReportView::kPrintLayoutDpi, page.width(), page.height(), view.getLogicalDpi());
  ASSERT_GT(pages, 100);
  const std::vector<ReportPage>& printed = manager().getReportManager()->getPages();
  ASSERT_EQ(printed.size(), static_cast<std::size_t>(pages));
  MFCViewReportWriter& print = view.getPrintWriter();
  const QRect printable(0, 0, page.width(), page.height());
  int labels = 0;
  int contentsEntries = 0;
  int groupedTables = 0;
  // The contents' entries, and every text each page prints.
  std::vector<std::pair<std::string, int>> entries;
  std::vector<std::map<std::string, int>> printedPages;
  // The titles of the tables printed so far, and of the last one.
  std::set<std::string> tableTitles;
  std::string lastTableTitle;
  std::string faults;
  int faultCount = 0;
  const auto fault = [&](int n, const std::string& what) {
    if (++faultCount <= 40) faults += "page " + std::to_string(n) + ": " + what + "\n";
  };
  for (int n = 1; n <= pages; ++n) {
    if (n > 1) printer.newPage();
    dc.texts.clear();
    view.printPage(dc, n);
    const auto lines = linesOfPage(dc.texts);
    // No text is printed over another (a table running into the footer, say), nor a line into the
    // line above it, nor anything past the printable area.
    for (std::size_t i = 0; i < dc.texts.size(); ++i) {
      if (dc.texts[i].text.empty()) continue;
      if (!printable.contains(dc.texts[i].box))
        fault(n, "\"" + dc.texts[i].text + "\" runs past the printable area");
      for (std::size_t j = i + 1; j < dc.texts.size(); ++j) {
        const QRect both = dc.texts[i].box & dc.texts[j].box;
        const int lower = std::min(dc.texts[i].box.height(), dc.texts[j].box.height());
        if (dc.texts[j].text.empty() || both.isEmpty()) continue;
        if (both.width() > lower / 4 && both.height() > lower / 4)
          fault(n, "\"" + dc.texts[i].text + "\" over \"" + dc.texts[j].text + "\"");
        else if (both.height() > lower / 10 && dc.texts[i].box.center().y() != dc.texts[j].box.center().y())
          fault(n, "the line of \"" + dc.texts[i].text + "\" runs into that of \"" + dc.texts[j].text + "\"");
      }
    }
    // A label stands a clear gap, half a line high, after the text before it on its line.
    for (const auto& line : placedLinesOfPage(dc.texts))
      for (std::size_t i = 1; i < line.size(); ++i)
        if (isLabelText(line[i].text) &&
            line[i].box.left() - line[i - 1].box.right() < line[i].box.height() / 2)
          fault(n, "\"" + line[i - 1].text + "\" stands against \"" + line[i].text + "\"");
    std::map<std::string, int> printedCount;
    for (const auto& placed : dc.texts) ++printedCount[placed.text];
    printedPages.push_back(printedCount);
    std::vector<const ReportTable*> tables;
    std::map<std::string, int> source;
    std::set<std::string> headings;
    collectSource(printed[static_cast<std::size_t>(n - 1)], tables, source, headings);
    // The last line above the footer (a blank line, the document's name and the page number) is
    // no heading.
    const std::vector<ReportText> footer = footerTexts(printed[static_cast<std::size_t>(n - 1)]);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      const bool isFooter = std::all_of(line->begin(), line->end(), [&footer](const std::string& text) {
        return std::any_of(footer.begin(), footer.end(),
                           [&text](const ReportText& piece) { return piece.getText() == text; });
      });
      if (isFooter) continue;
      if (std::all_of(line->begin(), line->end(),
                      [&headings](const std::string& t) { return headings.count(t) > 0; }))
        fault(n, "ends with the heading \"" + line->front() + "\"");
      break;
    }
    // The document's name as the footer holds it, before the page shortens it.
    const std::string documentPath = footer.size() > 1 ? footer[1].getText() : std::string();
    // Nor does a page hold headings alone (a chapter with nothing to report, say): the lines between
    // the header and the footer hold more.
    std::vector<std::string> pageFrame;
    for (const ReportText& piece : footer) pageFrame.push_back(piece.getText());
    if (const ReportHeaderFooter* header = printed[static_cast<std::size_t>(n - 1)].getHeader())
      for (const ReportElement* child : header->getChildren()) {
        if (const auto* text = dynamic_cast<const ReportText*>(child)) pageFrame.push_back(text->getText());
        if (const auto* line = dynamic_cast<const ReportLine*>(child))
          for (const ReportText& piece : line->getPieces()) pageFrame.push_back(piece.getText());
      }
    bool onlyHeadings = true;
    for (const auto& line : lines)
      for (const std::string& text : line)
        if (headings.count(text) == 0 && std::find(pageFrame.begin(), pageFrame.end(), text) == pageFrame.end() &&
            !footerNamesDocument(text, documentPath))
          onlyHeadings = false;
    if (onlyHeadings) fault(n, "holds headings alone");
    // The footer names the document's file whole, whatever it leaves out of the folders.
    if (lines.empty() || !footerNamesDocument(lines.back().front(), documentPath))
      fault(n, "the footer \"" + (lines.empty() ? std::string() : lines.back().front()) +
                   "\" does not end with the file name of " + documentPath);
    // "(continued)" stands only over rows of the table it names: the rest of the table the page
    // before ended with, or a table without a title of its own right after the repeated title.
    const std::vector<ReportElement*> body = printed[static_cast<std::size_t>(n - 1)].getChildren();
    for (std::size_t i = 0; i < body.size(); ++i) {
      std::string title;
      bool ownTitle = false;
      if (const auto* table = dynamic_cast<const ReportTable*>(body[i])) {
        if (const auto* text = dynamic_cast<const ReportText*>(table->getTitle())) title = text->getText();
        ownTitle = true;
      } else if (const auto* text = dynamic_cast<const ReportText*>(body[i])) {
        title = text->getText();
      }
      if (!title.ends_with(" (continued)")) continue;
      const std::string base = title.substr(0, title.size() - 12);
      if (ownTitle) {
        if (base != lastTableTitle) fault(n, "\"" + title + "\" after the table \"" + lastTableTitle + "\"");
        continue;
      }
      if (!tableTitles.contains(base)) continue;  // a heading of a section, which goes on
      std::size_t next = i + 1;
      while (next < body.size() && (dynamic_cast<const ReportLineFeed*>(body[next]) != nullptr ||
                                    (dynamic_cast<const ReportText*>(body[next]) != nullptr &&
                                     headings.count(static_cast<const ReportText*>(body[next])->getText()) > 0)))
        ++next;
      const auto* rows = next < body.size() ? dynamic_cast<const ReportTable*>(body[next]) : nullptr;
      const auto* rowsTitle = rows != nullptr ? dynamic_cast<const ReportText*>(rows->getTitle()) : nullptr;
      if (rows == nullptr || (rowsTitle != nullptr && rowsTitle->getText().find_first_not_of(' ') != std::string::npos))
        fault(n, "\"" + title + "\" over what is not the rest of that table");
    }
    for (const ReportTable* table : tables)
      if (const auto* text = dynamic_cast<const ReportText*>(table->getTitle())) {
        std::string title = text->getText();
        if (title.ends_with(" (continued)")) title.resize(title.size() - 12);
        if (title.find_first_not_of(' ') == std::string::npos) continue;
        tableTitles.insert(title);
        lastTableTitle = title;
      }
    // Groups of columns as the printer sets them, measured with its fonts.
    auto* fonts = dynamic_cast<MFCScreenDevice*>(print.getDevice());
    ASSERT_NE(fonts, nullptr);
    fonts->attach(&dc);
    for (const ReportTable* table : tables) {
      const std::vector<std::vector<int>> groups = print.columnGroupsOf(*table);
      if (groups.size() < 2) continue;
      ++groupedTables;
      for (const int naming : rowNamingColumns(*table))
        for (const std::vector<int>& group : groups)
          if (std::find(group.begin(), group.end(), naming) == group.end())
            fault(n, "a group of columns without column " + std::to_string(naming) + " (\"" +
                         table->getCell(std::min(table->getHeaderRows(), 2), naming).text + "\")");
    }
    fonts->attach(nullptr);
    for (const ReportTable* table : tables) {
      // A row of one text that heads rows of values (rows with nothing in column 1) names them
      // in every group of columns; any other is printed once.
      bool headsValues = false;
      for (int r = 1; r <= table->getRows() && !headsValues; ++r)
        for (int c = 2; c <= table->getColumns() && !headsValues; ++c)
          headsValues = table->getCell(r, 1).text.empty() && !table->getCell(r, c).text.empty();
      const auto* title = dynamic_cast<const ReportText*>(table->getTitle());
      const bool contents = title != nullptr && title->getText() == "TABLE OF CONTENTS";
      for (int r = 1; r <= table->getRows(); ++r) {
        std::vector<std::string> cells;
        for (int c = 1; c <= table->getColumns(); ++c)
          if (!table->getCell(r, c).text.empty()) cells.push_back(table->getCell(r, c).text);
        if (contents && cells.size() == 2) entries.emplace_back(cells[0], std::atoi(cells[1].c_str()));
        if (contents && cells.size() == 1) fault(n, "the contents give no page for \"" + cells[0] + "\"");
        for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
          if (!isLabelText(cells[i]) && !(contents && i == 0)) continue;
          ++(contents ? contentsEntries : labels);
          if (!besideOnALine(lines, cells[i], cells[i + 1]))
            fault(n, "\"" + cells[i] + "\" is not followed by \"" + cells[i + 1] + "\"");
        }
        if (cells.size() == 1 && !headsValues && printedCount[cells[0]] > source[cells[0]])
          fault(n, "\"" + cells[0] + "\" printed " + std::to_string(printedCount[cells[0]]) + " times");
      }
    }
  }
  painter.end();
  // Each entry of the contents leads to the page that begins its chapter.
  for (const auto& [title, number] : entries)
    if (number < 1 || number > pages || printedPages[static_cast<std::size_t>(number - 1)].count(title) == 0)
      fault(number, "does not show \"" + title + "\", which the contents put there");
  EXPECT_EQ(faultCount, 0) << faults;
  // The checks met the forms and the contents.
  EXPECT_GT(labels, 100);
  EXPECT_GT(contentsEntries, 10);
  EXPECT_GT(groupedTables, 0);
}

// A document deep in folders, its path of 144 characters, opened and analysed through the window:
// the title page gives the whole path on lines within the printable area, and every footer names
// the file whole, the folders shortened in the middle, clear of the page number.
TEST_F(ReportViewTest, ALongPathWrapsOnTheTitlePageAndIsShortenedInTheFooter) {
  const test_support::TempFolder top("deep");
  std::string folder = top.path();
  for (int level = 1; folder.size() < 144 - 24; ++level) {
    // The last folder is cut short where a whole one would leave the file no name, which depends on
    // the length of the temporary folder.
    const std::string next = "/folder " + std::to_string(level) + " of the bridges";
    folder += next.substr(0, std::min(next.size(), 138 - folder.size()));
  }
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/" + std::string(143 - folder.size() - 4, 'b') + ".orv";
  ASSERT_EQ(path.size(), 144u);
  std::filesystem::copy_file(exampleDocument(), path);
  services.fileChoices.push_back({path});
  ASSERT_TRUE(frame->OnCommand(57601));
  ASSERT_TRUE(frame->OnCommand(command_ids::analyze));
  ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  auto* view = dynamic_cast<ReportView*>(frame->getActiveView());
  ASSERT_NE(view, nullptr);

  // Kept for a person to look at.
  const std::string pdf = (screenshotDir() / "report_printed_long_path.pdf").string();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPainter painter;
  ASSERT_TRUE(painter.begin(&printer));
  const QRect page = printed_page::printableArea(printer, ReportView::kPrintLayoutDpi);
  painter.translate(page.topLeft());
  TextBoxRecorder dc(&painter, true);
  const int pages = view->beginPrinting(dc, ReportView::kPrintLayoutDpi, page.width(), page.height(),
                                        view->getLogicalDpi());
  ASSERT_GT(pages, 100);
  const QRect printable(0, 0, page.width(), page.height());
  const std::string fileName = path.substr(folder.size() + 1);
  for (int n = 1; n <= pages; ++n) {
    SCOPED_TRACE("page " + std::to_string(n));
    if (n > 1) printer.newPage();
    dc.texts.clear();
    view->printPage(dc, n);
    const auto lines = placedLinesOfPage(dc.texts);
    ASSERT_GE(lines.size(), 2u);
    for (const auto& placed : dc.texts)
      EXPECT_TRUE(placed.text.empty() || printable.contains(placed.box)) << placed.text;
    // The footer: the name, then the page number on the same line, a clear gap between them.
    const auto& footer = lines.back();
    ASSERT_EQ(footer.size(), 2u) << footer.front().text << " / " << lines[lines.size() - 2].front().text;
    EXPECT_TRUE(footer[0].text.ends_with("/..." + folder.substr(folder.rfind('/')) + "/" + fileName) ||
                footer[0].text.ends_with(".../" + fileName))
        << footer[0].text;
    EXPECT_EQ(footer[0].text.rfind(folder.substr(0, 5), 0), 0u) << footer[0].text;
    EXPECT_GT(footer[1].box.left() - footer[0].box.right(), footer[1].box.height() / 2);
    if (n != 1) continue;
    // The path on lines of its own, one after another, each cut after a folder.
    std::string joined;
    for (const auto& line : lines)
      if (line.size() == 1 && joined.size() < path.size() &&
          path.compare(joined.size(), line[0].text.size(), line[0].text) == 0) {
        EXPECT_TRUE(joined.empty() || joined.back() == '/') << joined;
        joined += line[0].text;
      }
    EXPECT_EQ(joined, path);
  }
  painter.end();
}

// The preview's printer has the screen's resolution, the printer its own: both print the same
// pages, and the contents give the same page numbers.
TEST_F(AnalysedReportTest, PreviewAndPrinterGiveTheSamePages) {
  ReportView& view = openReportView();
  ReportManager& reports = *manager().getReportManager();
  std::vector<int> pageCounts;
  std::vector<std::vector<int>> starts;
  for (const QPrinter::PrinterMode mode : {QPrinter::HighResolution, QPrinter::ScreenResolution}) {
    test_support::TempFile pdf("pages.pdf");
    QPrinter printer(mode);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.path()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    pageCounts.push_back(view.print(printer));
    starts.push_back(reports.getChapterStartPages());
  }
  ASSERT_GT(pageCounts.front(), 100);
  EXPECT_EQ(pageCounts.front(), pageCounts.back());
  EXPECT_EQ(starts.front(), starts.back());
}

// File > Print Preview by a click on its toolbar button: the preview shows as many pages as the
// printer prints on the same paper; Esc closes it. For a person to look at: the preview as it
// first shows.
TEST_F(AnalysedReportTest, PrintPreviewFromTheToolbarShowsThePrintedPages) {
  ReportView& view = openReportView();
  test_support::TempFile pdf("printed.pdf");
  const int printed = view.printToPdfFile(pdf.path());
  ASSERT_GT(printed, 100);
  EXPECT_EQ(previewFromToolbar(*frame, (screenshotDir() / "report_print_preview.png").string()), printed);
}

// Home and End go to the report's first and last lines.
TEST_F(AnalysedReportTest, HomeAndEndGoToTheReportsEnds) {
  ReportView& view = openReportView();
  paint(view);
  ASSERT_GT(view.verticalScrollBar()->maximum(), 0);
  for (const int key : {Qt::Key_End, Qt::Key_Home, Qt::Key_End}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(&view, &press);
    paint(view);
    EXPECT_EQ(view.verticalScrollBar()->value(),
              key == Qt::Key_End ? view.verticalScrollBar()->maximum() : 0);
  }
  EXPECT_EQ(view.getLastVisible(), static_cast<int>(view.getScreenPages().size()) - 1);
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  QApplication::sendEvent(&view, &home);
  paint(view);
  EXPECT_EQ(view.getFirstVisible(), 0);
}
