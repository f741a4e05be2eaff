#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/DialogRegistry.h"
#include "app/MovingTruckView.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"

// The moving-truck view in the windows Tile makes of it, from a strip of a window to a whole one,
// in US and SI units: y labels apart from one another and from the y title, and the values box
// whole inside the window.

namespace moving_truck_layout_test {

// The dark pixels of the picture.
bool dark(const QImage& image, int x, int y) {
  return qGray(image.pixel(x, y)) < 128;
}

// Runs of rows [top, bottom) holding a dark pixel between columns left and right.
std::vector<std::pair<int, int>> darkRows(const QImage& image, int left, int right, int top, int bottom) {
  std::vector<std::pair<int, int>> runs;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
    bool any = false;
    for (int x = std::max(left, 0); x < std::min(right, image.width()) && !any; ++x) any = dark(image, x, y);
    if (!any) continue;
    if (!runs.empty() && runs.back().second == y)
      runs.back().second = y + 1;
    else
      runs.emplace_back(y, y + 1);
  }
  return runs;
}

// Runs of columns [left, right) holding a dark pixel between rows top and bottom.
std::vector<std::pair<int, int>> darkColumns(const QImage& image, int left, int right, int top, int bottom) {
  std::vector<std::pair<int, int>> runs;
  for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x) {
    bool any = false;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()) && !any; ++y) any = dark(image, x, y);
    if (!any) continue;
    if (!runs.empty() && runs.back().second == x)
      runs.back().second = x + 1;
    else
      runs.emplace_back(x, x + 1);
  }
  return runs;
}

class MovingTruckLayoutTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    previous_ = installDialogRegistry(&registry);
    openExample();
    manager().runAnalysis();
    ASSERT_TRUE(manager().stageReached(AnalysisStage::unfactor));
  }
  void TearDown() override {
    installDialogRegistry(previous_);
    WindowTest::TearDown();
  }
  // The menu of the bar opened by a click on its title, the item chosen by its mnemonic.
  void choose(const QString& title, int key, const QString& letter) {
    QMenuBar* bar = frame->menuBar();
    QAction* entry = nullptr;
    for (QAction* action : bar->actions())
      if (action->text() == title) entry = action;
    ASSERT_NE(entry, nullptr);
    const QPointF at(bar->actionGeometry(entry).center());
    const QPointF global(bar->mapToGlobal(at.toPoint()));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &release);
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, letter);
    QCoreApplication::sendEvent(menu, &down);
    QCoreApplication::processEvents();
  }
  // Moment Z at the fourth point: the example's largest responses, four digits before the point.
  MovingTruckView& openView() {
    EXPECT_TRUE(frame->OnCommand(command_ids::viewReport));
    EXPECT_TRUE(frame->OnCommand(command_ids::viewGraph));
    EXPECT_TRUE(frame->OnCommand(command_ids::viewMovingTruck));
    auto* view = dynamic_cast<MovingTruckView*>(frame->getActiveView());
    EXPECT_NE(view, nullptr);
    registry.movingTruckSettings = [this](DialogRegistry::MovingTruckSettings& settings) {
      settings.component = 5;
      settings.point = manager().getBridgeModel()->getBridgePoints(nullptr, 1)[3];
      return true;
    };
    EXPECT_TRUE(view->onCommand(MovingTruckView::kSettingsCommand));
    return *view;
  }
  // The view's window made h pixels high, drawn, and looked at.
  void check(MovingTruckView& view, int height, const std::string& units) {
    SCOPED_TRACE(units + " window " + std::to_string(height) + " px high");
    QMdiSubWindow* window = frame->mdiArea()->currentSubWindow();
    ASSERT_NE(window, nullptr);
    window->resize(frame->mdiArea()->viewport()->width(), height);
    QCoreApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    ASSERT_FALSE(view.isShowingReanalyze());
    image.save(QString::fromStdString(
        (screenshotDir() / ("moving_truck_" + units + "_" + std::to_string(height) + ".png")).string()));
    const int l = view.getLineHeight();
    const int w = view.getCharWidth();
    const cvGrafView::Rect plot = view.getPlotRect();

    // The values box whole, inside the window.
    const GraficalTruck::PixelRect box = view.getValuesBox();
    EXPECT_GE(box.top, 0);
    EXPECT_LT(box.bottom, image.height());
    EXPECT_LE(box.right, image.width());
    EXPECT_GT(box.left, plot.right);

    // Each y label of either plot stands apart: no run of rows with ink in the label column is
    // taller than a line (two labels on one another would make one).
    const int middle = image.height() / 2;
    for (const auto& [top, bottom] : {std::pair{0, middle}, std::pair{middle, image.height()}}) {
      for (const auto& [first, last] : darkRows(image, plot.left - 6 * w, plot.left - w, top, bottom))
        EXPECT_LE(last - first, l + 1) << "labels at " << first << " to " << last;
    }
    // The lower plot's ticks at least two lines apart where it has room for them.
    const cvGrafView::AxisTicks ticks = view.getYTicks();
    const cvGrafView::DataRange range = view.getDataRange();
    if (ticks.count >= 1 && range.yMax > range.yMin) {
      EXPECT_GE(ticks.step * (plot.bottom - plot.top) / (range.yMax - range.yMin), l);
    }

    // The y title, where it is written (at the left edge), clear of the labels: the first run of
    // columns with ink is the title alone, a line and a half wide at most, and the labels follow
    // after a blank column.
    const std::vector<std::pair<int, int>> columns = darkColumns(image, 0, plot.left - 1, plot.top, plot.bottom);
    ASSERT_FALSE(columns.empty());
    if (columns.front().first < w) {
      EXPECT_LE(columns.front().second - columns.front().first, l * 3 / 2);
      EXPECT_GE(columns.size(), 2u);
    }
  }

  DialogRegistry registry;
  DialogRegistry* previous_ = nullptr;
};

TEST_F(MovingTruckLayoutTest, TiledWindowsOfEveryHeightKeepLabelsApartAndTheBoxWhole) {
  MovingTruckView& view = openView();
  frame->resize(1100, 900);
  choose("&Window", Qt::Key_T, "t");
  ASSERT_FALSE(frame->isWorkbookMode());
  ASSERT_EQ(frame->getActiveView(), &view);
  const std::vector<int> heights{150, 170, 210, 280, 420, 700};
  for (int height : heights) check(view, height, "us");
  ASSERT_TRUE(frame->OnCommand(32791));  // View > SI user units
  manager().runAnalysis();
  ASSERT_TRUE(manager().stageReached(AnalysisStage::unfactor));
  for (int height : heights) check(view, height, "si");
}

}  // namespace moving_truck_layout_test
