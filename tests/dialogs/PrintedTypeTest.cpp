// The views on paper as a person reads them: the moving truck, the model and a graph of the
// analysed example printed on A4 from a wide window, every text at least 6 points high (the ticks,
// the legend and the Max/Min/Current box of the truck were about 3 points, the model's labels 4.8)
// and a heading naming the document.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "PrintedTypeSizes.h"
#include "app/CommandTable.h"
#include "app/GraphView.h"
#include "app/ModelView.h"
#include "app/MovingTruckView.h"
#include "graphs/GraphManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "report/ResultInfo.h"
#include "ui/DialogTestSupport.h"

namespace printed_type_test {

constexpr double kLeastPoints = 6.0;

ResultInfo* firstGraphItem(ResultInfo* item) {
  if (item == nullptr) return nullptr;
  if (!item->hasChildren()) return item->isGraphItem() ? item : nullptr;
  for (ResultInfo* child : item->getChildren())
    if (ResultInfo* found = firstGraphItem(child)) return found;
  return nullptr;
}

class PrintedTypeTest : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // A wide window, as on a desktop screen: on paper it must be laid out again, not shrunk.
    frame->resize(1800, 1000);
    ASSERT_NE(frame->openFromWindow(main_window_test::exampleFile()), nullptr);
    manager().runAnalysis();
    ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  }

  template <typename View>
  View* open(int command) {
    EXPECT_TRUE(frame->OnCommand(command));
    auto* view = dynamic_cast<View*>(frame->getActiveView());
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return nullptr;
    // Alone and as large as the frame allows.
    view->window()->showMaximized();
    QCoreApplication::processEvents();
    (void)view->viewport()->grab();
    return view;
  }

  // Every text at least kLeastPoints, the heading naming the document; the sheet saved as a
  // picture at 100 dpi for a look.
  template <typename View>
  void expectReadable(View& view, const std::string& picture) {
    const std::vector<printed_type::PrintedText> texts = printed_type::printedTexts(
        [&view](QPainter& painter, const QRect& area, int dpi) { view.printInto(painter, area, dpi); });
    ASSERT_GT(texts.size(), 3u);
    const printed_type::PrintedText least = printed_type::smallest(texts);
    EXPECT_GE(least.points, kLeastPoints) << "\"" << least.text << "\"";
    bool named = false;
    for (const printed_type::PrintedText& text : texts)
      named |= text.text.find("example.orv") != std::string::npos;
    EXPECT_TRUE(named);

    QImage sheet(827, 1169, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(3937);
    sheet.setDotsPerMeterY(3937);
    sheet.fill(Qt::white);
    {
      QPainter painter(&sheet);
      view.printInto(painter, QRect(50, 50, 727, 1069), 100);
    }
    EXPECT_TRUE(sheet.save(QString::fromStdString((dialog_test::screenshotFolder() / picture).string())));
  }
};

}  // namespace printed_type_test

namespace {

using printed_type_test::PrintedTypeTest;

TEST_F(PrintedTypeTest, TheMovingTruckPrintsReadably) {
  auto* view = open<MovingTruckView>(command_ids::viewMovingTruck);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->isShowingReanalyze());
  expectReadable(*view, "printed_moving_truck.png");
  // The window's own layout is back after the print.
  (void)view->viewport()->grab();
  EXPECT_LE(view->getTruckRectUpper().right, view->viewport()->width() + 1);
}

TEST_F(PrintedTypeTest, TheModelViewPrintsReadably) {
  auto* view = open<ModelView>(command_ids::viewModel);
  ASSERT_NE(view, nullptr);
  expectReadable(*view, "printed_model_view.png");
}

TEST_F(PrintedTypeTest, AGraphPrintsReadablyUnderTheDocumentsName) {
  ResultInfo* item = printed_type_test::firstGraphItem(manager().getResultInfo());
  ASSERT_NE(item, nullptr);
  GraphManager& graphs = *manager().getGraphManager();
  BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  graphs.setSelectedItem(item);
  graphs.setComponents({input.getSpan(0), input.getSpan(1)});
  graphs.setDofFlags({0, 0, 0, 0, 0, 1});
  auto* view = open<GraphView>(command_ids::viewGraph);
  ASSERT_NE(view, nullptr);
  view->OnUpdate(0);
  expectReadable(*view, "printed_graph.png");
}

}  // namespace
