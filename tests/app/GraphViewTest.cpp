#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/GraphView.h"
#include "geometry/Rectangle2D.h"
#include "graphics/GraphicText.h"
#include "graphs/GraphGenBase.h"
#include "graphs/GraphManager.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/MemberKind.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "report/ResultInfo.h"
#include "ui/DeviceContext.h"
#include "ui/MFCScreenDevice.h"
#include "ui/MessageBoxService.h"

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
    manager().setStage(AnalysisStage::started);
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

namespace {

void graphItems(ResultInfo* item, std::vector<ResultInfo*>& items) {
  if (item == nullptr) return;
  if (!item->hasChildren()) {
    if (item->isGraphItem()) items.push_back(item);
    return;
  }
  for (ResultInfo* child : item->getChildren()) graphItems(child, items);
}

// Every graph of the analysed example, span 2 and every component chosen: no legend name runs
// past the drawing's right border; a name too long ends in "...", and the names are whole again
// after the paint.
TEST_F(GraphViewTest, LegendNamesEndInsideTheBorder) {
  openExample();
  manager().runAnalysis();
  ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  ASSERT_TRUE(frame->OnCommand(command_ids::viewGraph));
  auto* view = dynamic_cast<GraphView*>(frame->getActiveView());
  ASSERT_NE(view, nullptr);
  GraphManager& graphs = *manager().getGraphManager();
  BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  // A name longer than the legend is wide.
  input.getSpan(1)->setName("Span 2 over the river and the railway");
  const std::vector<BridgePoint*> all = manager().getBridgeModel()->getBridgePoints(nullptr, 1);
  ASSERT_GT(all.size(), 12u);
  const std::vector<BridgePoint*> points(all.begin() + 10, all.begin() + 13);
  std::vector<ResultInfo*> items;
  graphItems(manager().getResultInfo(), items);
  ASSERT_FALSE(items.empty());
  const double legendLeft = GraphView::kDrawingWidth * (100 - GraphDrawing::kLegendPercent) / 100.0;
  int shortenedSeen = 0;
  ResultInfo* shortenedItem = nullptr;
  for (ResultInfo* item : items) {
    SCOPED_TRACE(item->getPathName(true));
    graphs.setSelectedItem(item);
    graphs.setComponents({input.getSpan(0), input.getSpan(1)});
    graphs.setDofFlags({0, 0, 0, 0, 0, 1});
    graphs.setBridgePoints(points);
    view->OnUpdate(0);
    std::vector<std::pair<GraphicText*, std::string>> names;
    for (GraphicElement* element : view->getDisplayList())
      if (auto* text = dynamic_cast<GraphicText*>(element);
          text && text->isWorld() && text->getPosition().getX() > legendLeft)
        names.emplace_back(text, text->getText());
    // The names as painted: their boxes at the paint's device, right edges inside the border.
    QImage picture(view->viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    DeviceContext dc(&painter);
    const auto shortened = view->fitLegendNames(dc);
    MFCScreenDevice& device = view->getDevice();
    device.attach(&dc);
    const double border = device.toDevice(Point2D(GraphView::kDrawingWidth, 0.0), true, 0).getX();
    for (const auto& [text, whole] : names) {
      const Rectangle2D box = device.getTextBox(*text);
      for (unsigned corner = 0; corner < 4; ++corner)
        EXPECT_LE(device.toDevice(box.getVertex(corner), true, 0).getX(), border + 0.5) << text->getText();
    }
    device.attach(nullptr);
    shortenedSeen += static_cast<int>(shortened.size());
    if (!shortened.empty()) shortenedItem = item;
    for (const auto& [text, whole] : shortened) {
      // The start of the name, "...", and a point's location kept whole after it.
      const std::string shown = text->getText();
      const std::size_t dots = shown.find("...");
      ASSERT_NE(dots, std::string::npos) << shown;
      EXPECT_EQ(whole.rfind(shown.substr(0, dots), 0), 0u) << shown;
      if (const std::size_t mark = whole.rfind("  ("); mark != std::string::npos) {
        EXPECT_TRUE(shown.ends_with(whole.substr(mark))) << shown;
      }
      text->setText(whole);
    }
    painter.end();
    for (const auto& [text, whole] : names) EXPECT_EQ(text->getText(), whole);
  }
  // The example has names too long for the legend: the rule was put to work.
  EXPECT_GT(shortenedSeen, 0);
  ASSERT_NE(shortenedItem, nullptr);
  graphs.setSelectedItem(shortenedItem);
  view->OnUpdate(0);
  const QImage picture = frame->grab().toImage();
  EXPECT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "graph_view_legend.png").string())));
}

}  // namespace

namespace {

// The texts the view shows, in the order it holds them.
std::vector<std::string> shownTexts(const GraphView& view) {
  std::vector<std::string> texts;
  for (GraphicElement* element : view.getDisplayList())
    if (const auto* text = dynamic_cast<const GraphicText*>(element)) texts.push_back(text->getText());
  return texts;
}

// Analyze again from the menu command: the graph chosen before is the graph drawn after, and the
// view never shows the choice lost ("currently unknown") on the way.
TEST_F(GraphViewTest, AReanalysisKeepsTheChosenGraph) {
  openExample();
  manager().runAnalysis();
  ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  ASSERT_TRUE(frame->OnCommand(command_ids::viewGraph));
  auto* view = dynamic_cast<GraphView*>(frame->getActiveView());
  ASSERT_NE(view, nullptr);
  GraphManager& graphs = *manager().getGraphManager();
  std::vector<ResultInfo*> items;
  graphItems(manager().getResultInfo(), items);
  ASSERT_FALSE(items.empty());
  BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  // A live load's details: one lane's responses, as the title says.
  const auto details = std::find_if(items.begin(), items.end(), [](const ResultInfo* item) {
    return item->getId() == result_item::kLiveLoadSpanForceDetails;
  });
  ASSERT_NE(details, items.end());
  std::rotate(items.begin(), details, details + 1);
  graphs.setSelectedItem(items.front());
  graphs.setComponents({input.getSpan(1)});
  graphs.setDofFlags({0, 0, 0, 0, 0, 1});
  LoadCase* moment = nullptr;
  for (LoadCase* candidate : manager().getLoadManager()->getLoadCases(MemberKind::span))
    if (moment == nullptr && candidate->getPriorityText().rfind("MZ", 0) == 0) moment = candidate;
  ASSERT_NE(moment, nullptr);
  graphs.setLoadCase(moment);
  graphs.setDofIndex(0);
  graphs.setVehicleTypes("TLC");
  view->OnUpdate(0);
  const std::string title = graphs.getGenerator()->getTitle();
  ASSERT_FALSE(title.empty());
  ASSERT_TRUE(graphs.getGenerator()->isDataValid()) << title;
  const std::vector<std::string> before = shownTexts(*view);
  EXPECT_TRUE(title.ends_with("  -  per lane")) << title;
  const QImage picture = frame->grab().toImage();
  EXPECT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "graph_view_live_details.png").string())));

  services.answers = {MessageBoxService::answerYes};
  ASSERT_TRUE(frame->OnCommand(command_ids::analyze));
  ASSERT_EQ(services.questions.size(), 1u);
  EXPECT_EQ(services.questions.front().rfind("The model has already been analyzed.", 0), 0u);
  ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  ASSERT_NE(graphs.getSelectedItem(), nullptr);
  EXPECT_EQ(graphs.getSelectedItem()->getPathName(true), items.front()->getPathName(true));
  EXPECT_EQ(graphs.getGenerator()->getTitle(), title);
  EXPECT_TRUE(graphs.getGenerator()->isDataValid());
  EXPECT_EQ(shownTexts(*view), before);
}

}  // namespace

namespace {

// Window > Tile with several windows leaves the graph a small window: its type keeps its size
// while the drawing shrinks, and the second title line (the notice to open Graph Details) must
// still stand below the first, not over it.
TEST_F(GraphViewTest, TheTwoTitleLinesStayApartInASmallWindow) {
  GraphView* view = &openGraphView();
  for (const QSize size : {QSize(900, 600), QSize(260, 170)}) {
    SCOPED_TRACE(size.width());
    QMdiSubWindow* child = frame->mdiArea()->activeSubWindow();
    ASSERT_NE(child, nullptr);
    child->showNormal();
    child->resize(size);
    QCoreApplication::processEvents();
    view->OnUpdate(0);
    const QImage shown = view->viewport()->grab().toImage();
    const GraphicText* title = view->getGraphDrawing().getTitleText();
    const GraphicText* subtitle = view->getGraphDrawing().getSubtitleText();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(subtitle, nullptr);
    ASSERT_FALSE(subtitle->getText().empty());
    QImage picture(view->viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    DeviceContext dc(&painter);
    const GraphView::TitleShift shift = view->keepTitlesApart(dc);
    MFCScreenDevice& device = view->getDevice();
    device.attach(&dc);
    const auto ys = [&device](const GraphicText& text) {
      const Rectangle2D box = device.getTextBox(text);
      double top = 1e300, bottom = -1e300;
      for (unsigned corner = 0; corner < 4; ++corner) {
        const double y = device.toDevice(box.getVertex(corner), text.isWorld(), text.getAnchor()).getY();
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
      return std::pair(top, bottom);
    };
    EXPECT_GE(ys(*subtitle).first, ys(*title).second - 0.5);
    device.attach(nullptr);
    // Moved only for the paint: the drawing keeps its own place for the next one.
    if (shift.text != nullptr) shift.text->setOffset(shift.offset);
    painter.end();
    if (size.width() < 300) {
      EXPECT_TRUE(shown.save(QString::fromStdString((screenshotDir() / "graph_view_small.png").string())));
    }
  }
}

}  // namespace
