#include <QImage>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <fstream>
#include <iterator>
#include <regex>

#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/GraphView.h"

// The graph view: on screen once the analysis has started, and on paper at the largest size
// that keeps its proportions inside the margins.

namespace {

TEST(GraphViewLayout, TheGraphFillsTheAvailableAreaAtItsNarrowerFit) {
  const GraphView::Margins margins;
  // A letter-like page at 600 pixels to the inch.
  const GraphView::PageLayout page = GraphView::computePageLayout(
      4800, 6600, 600, 600, margins, GraphView::kDrawingWidth, GraphView::kDrawingHeight);
  EXPECT_EQ(page.paperWidth, 8);
  EXPECT_EQ(page.paperHeight, 11);
  EXPECT_NEAR(page.availableWidth, 6.8, 1e-12);
  EXPECT_NEAR(page.availableHeight, 9.9, 1e-12);
  // The width decides: 6.8 / (350 / 96) against 9.9 / (200 / 96).
  EXPECT_NEAR(page.scale, 1.8651, 1e-4);
  // 8 inches are 768 logical units; both margins are 5 % of the width.
  EXPECT_NEAR(page.originX, 38.4, 1e-9);
  EXPECT_NEAR(page.originY, 38.4, 1e-9);

  // A wide, low page: the height decides.
  const GraphView::PageLayout wide =
      GraphView::computePageLayout(6600, 2400, 600, 600, margins, 350.0, 200.0);
  EXPECT_EQ(wide.paperHeight, 4);
  EXPECT_NEAR(wide.scale, 0.9 * 4 / (200.0 / 96.0), 1e-12);

  // Under an inch wide there is no paper to speak of.
  const GraphView::PageLayout narrow =
      GraphView::computePageLayout(500, 6600, 600, 600, margins, 350.0, 200.0);
  EXPECT_EQ(narrow.paperWidth, 0);
  EXPECT_EQ(narrow.scale, 0.0);
}

int pdfPageCount(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex page(R"(/Type\s*/Page[^s])");
  return static_cast<int>(
      std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

class GraphViewTest : public WindowTest {
 protected:
  GraphView& openGraphView() {
    openExample();
    EXPECT_FALSE(enabled(command_ids::viewGraph));
    manager().setStage("started");
    EXPECT_TRUE(enabled(command_ids::viewGraph));
    EXPECT_TRUE(frame->OnCommand(command_ids::viewGraph));
    auto* view = dynamic_cast<GraphView*>(frame->getActiveView());
    EXPECT_NE(view, nullptr);
    return *view;
  }
};

TEST_F(GraphViewTest, OpensOnceTheAnalysisHasStartedAndPrintsOnOnePage) {
  GraphView& view = openGraphView();
  EXPECT_EQ(view.windowTitle(), "Graphs");
  EXPECT_EQ(view.getGraphDrawing().getWidth(), 350.0);
  EXPECT_EQ(view.getGraphDrawing().getHeight(), 200.0);
  EXPECT_TRUE(enabled(command_ids::filePrint));
  EXPECT_TRUE(enabled(command_ids::filePrintPreview));

  const DeviceCoordinateSystem screen = view.getCoordinateSystem();
  const std::string path = test_support::tempPath("graph.pdf");
  EXPECT_EQ(view.printToPdfFile(path), 1);
  EXPECT_EQ(pdfPageCount(path), 1);
  // The screen's mapping is back after printing.
  EXPECT_EQ(view.getCoordinateSystem(), screen);
  std::filesystem::remove(path);

  // On a page of 8.5 by 11 inches at 100 pixels to the inch, the graph's 350 by 200 units land
  // 42.5 pixels in from the left and the top and fill 680 by about 389 pixels.
  QImage paper(850, 1100, QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  view.paintPage(painter, 850, 1100, 100);
  painter.end();
  QRect ink;
  for (int y = 0; y < paper.height(); ++y)
    for (int x = 0; x < paper.width(); ++x)
      if (qGray(paper.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(QRect(42, 42, 682, 391).contains(ink))
      << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
  // The message lines are centred over the plot left of the legend, at 0.85 × 350 / 2 drawing
  // units: 42.5 + 148.75 × (6.8 × 96 / 350) × 100 / 96 pixels.
  EXPECT_NEAR(ink.x() + ink.width() / 2.0, 42.5 + 148.75 * 6.8 * 96.0 / 350.0 * 100.0 / 96.0, 2.0)
      << ink.x() << " " << ink.width();

  const QImage picture = frame->grab().toImage();
  EXPECT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "graph_view.png").string())));
}

}  // namespace
