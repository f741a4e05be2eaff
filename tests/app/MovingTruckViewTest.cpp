#include <QContextMenuEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "MenuInput.h"
#include "PrintPreviewDriver.h"
#include "PrintedSheet.h"
#include "WindowFixture.h"
#include "app/CommandTable.h"
#include "app/DialogRegistry.h"
#include "app/MovingTruckView.h"
#include "core/TextUtils.h"
#include "loadanalysis/InfluenceLoaderEngine.h"
#include "loads/LiveSearchModes.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

// The moving-truck view on the analysed example: the settings it hands out and takes back, the
// values box, dragging the truck, and the responses of the real moving-load engine.

namespace {

using live_search::LineMode;
using live_search::Sense;

// What the view selected last: component, line mode and sense.
struct Selected {
  int component = -1;
  LineMode mode = LineMode::wholeLine;
  Sense sense = Sense::greatest;
  bool operator==(const Selected&) const = default;
  friend void PrintTo(const Selected& s, std::ostream* out) {
    *out << "{component " << s.component << ", mode " << static_cast<int>(s.mode) << ", sense "
         << static_cast<int>(s.sense) << "}";
  }
};

// A scripted engine: a triangular line over 0..100 and one placement every 10 length units with
// the values given.
class FakeLoader : public InfluenceLoader {
 public:
  void selectLine(int component, LineMode lineMode, Sense extremeSense) override {
    selected = {component, lineMode, extremeSense};
  }
  std::vector<double> getSelectedPositions() const override { return {0.0, 50.0, 100.0}; }
  std::vector<double> getSelectedOrdinates() const override { return ordinates; }
  std::vector<double> getSelectedWeights() const override { return {1.0, 1.0, 1.0}; }
  std::vector<TruckResponse> placeTruck(LongTruck& truck, bool forward, double) override {
    LongTruck driven(truck);
    if (!forward) driven.reverse();
    std::vector<TruckResponse> responses;
    for (std::size_t i = 0; i < values.size(); ++i) {
      TruckResponse response;
      response.truck = &truck;
      response.forward = forward;
      response.value = values[i];
      response.axlePositions = driven.getAxlePositionsWithGaps(10.0 * static_cast<double>(i), {});
      response.axleCounted.assign(response.axlePositions.size(), 1);
      responses.push_back(response);
    }
    return responses;
  }

  std::vector<double> values{-1.0, 2.0, 5.0, 3.0, -4.0, -2.0};
  std::vector<double> ordinates{0.0, 1.0, 0.0};
  Selected selected;
};

// The response of the view's drawn truck on the fake's line (internal units): each axle's weight
// times the triangle's ordinate under it, where that ordinate has the sign the filter keeps.
double drawnResponseOnTheFakeLine(const MovingTruckView& view, const FakeLoader& fake, char filter) {
  const std::vector<double> weights = view.getTruck()->getAxleWeights(0);
  const std::vector<double>& axles = view.getDrawnAxles();
  double response = 0.0;
  for (std::size_t i = 0; i < axles.size(); ++i) {
    const double x = axles[i];
    const double ordinate = x <= 0.0 || x >= 100.0 ? 0.0
                            : x <= 50.0            ? fake.ordinates[1] * x / 50.0
                                                   : fake.ordinates[1] * (100.0 - x) / 50.0;
    if (filter == 'A' || (filter == '+' ? ordinate > 0.0 : ordinate < 0.0)) response += weights.at(i) * ordinate;
  }
  return response;
}

class MovingTruckViewTest : public WindowTest {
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

  MovingTruckView& openView() {
    EXPECT_TRUE(enabled(command_ids::viewMovingTruck));
    EXPECT_TRUE(frame->OnCommand(command_ids::viewMovingTruck));
    auto* view = dynamic_cast<MovingTruckView*>(frame->getActiveView());
    EXPECT_NE(view, nullptr);
    return *view;
  }
  static void paint(MovingTruckView& view) { (void)view.viewport()->grab(); }
  // The settings as the user would change them, through the dialog's hook.
  void changeSettings(MovingTruckView& view, std::function<void(DialogRegistry::MovingTruckSettings&)> edit) {
    registry.movingTruckSettings = [edit](DialogRegistry::MovingTruckSettings& settings) {
      edit(settings);
      return true;
    };
    ASSERT_TRUE(view.onCommand(MovingTruckView::kSettingsCommand));
  }
  static void mouse(MovingTruckView& view, QEvent::Type type, int x, int y) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(x, y), view.viewport()->mapToGlobal(QPointF(x, y)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &event);
  }
  std::vector<BridgePoint*> points() { return manager().getBridgeModel()->getBridgePoints(nullptr, 1); }

  DialogRegistry registry;
  DialogRegistry* previous_ = nullptr;
  FakeLoader fake;
};

// Runs of rows (across, the default) or of columns (down) with a dark pixel, within the rectangle
// [left, right) x [top, bottom) of the picture.
std::vector<std::pair<int, int>> darkRuns(const QImage& image, int left, int right, int top, int bottom,
                                          bool down = false) {
  const int first = std::max(down ? left : top, 0);
  const int end = std::min(down ? right : bottom, down ? image.width() : image.height());
  const int from = std::max(down ? top : left, 0);
  const int to = std::min(down ? bottom : right, down ? image.height() : image.width());
  std::vector<std::pair<int, int>> runs;
  for (int line = first; line < end; ++line) {
    bool any = false;
    for (int at = from; at < to && !any; ++at)
      any = qGray(down ? image.pixel(line, at) : image.pixel(at, line)) < 128;
    if (!any) continue;
    if (!runs.empty() && runs.back().second == line)
      runs.back().second = line + 1;
    else
      runs.emplace_back(line, line + 1);
  }
  return runs;
}

// The view's window made h pixels high, drawn, and looked at.
void checkLayout(MainFrm& frame, MovingTruckView& view, int height, const std::string& units) {
  SCOPED_TRACE(units + " window " + std::to_string(height) + " px high");
  QMdiSubWindow* window = frame.mdiArea()->currentSubWindow();
  ASSERT_NE(window, nullptr);
  window->resize(frame.mdiArea()->viewport()->width(), height);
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
    const std::vector<std::pair<int, int>> labels =
        darkRuns(image, plot.left - 6 * w, plot.left - w, top, bottom);
    for (const auto& [first, last] : labels)
      EXPECT_LE(last - first, l + 1) << "labels at " << first << " to " << last;
    // A plot that writes labels writes a scale: two of them at least, never a lone "0.0".
    if (!labels.empty()) {
      EXPECT_GE(labels.size(), 2u) << "the plot from " << top;
    }
  }
  // The lower plot's ticks at least a line apart.
  const cvGrafView::AxisTicks ticks = view.getYTicks();
  const cvGrafView::DataRange range = view.getDataRange();
  if (ticks.count >= 1 && range.yMax > range.yMin) {
    EXPECT_GE(ticks.step * (plot.bottom - plot.top) / (range.yMax - range.yMin), l);
  }

  // The y title, where it is written (at the left edge), clear of the labels: the first run of
  // columns with ink is the title alone, a line and a half wide at most, and the labels follow
  // after a blank column.
  const std::vector<std::pair<int, int>> columns =
      darkRuns(image, 0, plot.left - 1, plot.top, plot.bottom, true);
  ASSERT_FALSE(columns.empty());
  if (columns.front().first < w) {
    EXPECT_LE(columns.front().second - columns.front().first, l * 3 / 2);
    EXPECT_GE(columns.size(), 2u);
  }
}

std::vector<std::string> labelsOf(const MovingTruckView& view) {
  std::vector<std::string> labels;
  for (const auto& line : view.getBoxLines()) labels.push_back(line.label);
  return labels;
}

}  // namespace

TEST_F(MovingTruckViewTest, ExtremesStartAtZero) {
  MovingTruckView& view = openView();
  EXPECT_EQ(view.windowTitle(), "Moving Truck");
  view.setInfluenceLoader(&fake);
  const double factor = unitConverter.fromInternal(1.0, unit_key::kForce);
  const struct {
    std::vector<double> values;
    double max, maxAt, min, minAt;
  } cases[] = {
      {{-1.0, 2.0, 5.0, 3.0, -4.0, -2.0}, 5.0, 20.0, -4.0, 40.0},
      {{-1.0, -3.0, -2.0}, 0.0, 0.0, -3.0, 10.0},
      {{1.0, 3.0, 2.0}, 3.0, 10.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    fake.values = c.values;
    view.OnUpdate(0);
    paint(view);
    EXPECT_DOUBLE_EQ(view.getResponseMax(), c.max * factor);
    EXPECT_DOUBLE_EQ(view.getResponseMaxAt(), c.maxAt);
    EXPECT_DOUBLE_EQ(view.getResponseMin(), c.min * factor);
    EXPECT_DOUBLE_EQ(view.getResponseMinAt(), c.minAt);
  }
  // The first standard truck at the first point, shear Y of both signs, maximised.
  EXPECT_EQ(view.getTruck(), manager().getSpecification()->getSpecTrucks().front());
  EXPECT_EQ(view.getPoint(), points().front());
  EXPECT_EQ(fake.selected, (Selected{1, LineMode::wholeLine, Sense::greatest}));
}

TEST_F(MovingTruckViewTest, SettingsRoundTripAndTheValuesBox) {
  MovingTruckView& view = openView();
  view.setInfluenceLoader(&fake);
  paint(view);
  const struct {
    char filter;
    char effect;
    std::vector<std::string> labels;
    Selected selection;
    const char* titleEnd;
  } cases[] = {
      {'+',
       'X',
       {"Max:", "at:", "Current:", "at:"},
       {4, LineMode::positivePart, Sense::greatest},
       "  -  Moment Y  -  (+) values only"},
      {'-',
       'N',
       {"Min:", "at:", "Current:", "at:"},
       {4, LineMode::negativePart, Sense::least},
       "  -  Moment Y  -  (-) values only"},
      {'A',
       'N',
       {"Max:", "at:", "Min:", "at:", "Current:", "at:"},
       {4, LineMode::wholeLine, Sense::least},
       "  -  Moment Y  -  (+) and (-) values"},
  };
  const std::vector<BridgePoint*> all = points();
  ASSERT_GT(all.size(), 3u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    DialogRegistry::MovingTruckSettings shown;
    BridgePoint* const pointBefore = view.getPoint();
    changeSettings(view, [&](DialogRegistry::MovingTruckSettings& settings) {
      shown = settings;
      settings.point = all[3];
      settings.component = 4;
      settings.signFilter = c.filter;
      settings.axleFilter = c.effect;
      settings.position = 30.0;
    });
    // The dialog sees what the view holds.
    EXPECT_EQ(shown.point, pointBefore);
    EXPECT_EQ(shown.truck, view.getTruck());
    paint(view);
    EXPECT_EQ(view.getPointIndex(), 3);
    EXPECT_EQ(fake.selected, c.selection);
    std::vector<std::string> expected{"Response " + view.getResponseUnit()};
    expected.insert(expected.end(), c.labels.begin(), c.labels.end());
    EXPECT_EQ(labelsOf(view), expected);
    EXPECT_TRUE(view.getUpperTitle().ends_with(c.titleEnd)) << view.getUpperTitle();
    // The truck stands at 30, and the value is its response there, not that of a placement
    // before or after it.
    ASSERT_FALSE(view.getDrawnAxles().empty());
    EXPECT_DOUBLE_EQ(view.getDrawnAxles().front(), 30.0);
    const double response =
        drawnResponseOnTheFakeLine(view, fake, c.filter) * unitConverter.fromInternal(1.0, unit_key::kMoment);
    EXPECT_NEAR(view.getCurrentResponse(), response, 1e-9 * std::fabs(response));
    // The fake's line is positive throughout: only the negative filter leaves nothing.
    EXPECT_EQ(response > 0.0, c.filter != '-');
  }

  // Cancel changes nothing.
  registry.movingTruckSettings = [](DialogRegistry::MovingTruckSettings& settings) {
    settings.component = 0;
    return false;
  };
  view.OnMovingTruckSettings();
  EXPECT_EQ(view.getComponent(), 4);
}

TEST_F(MovingTruckViewTest, UnitsFollowTheComponent) {
  MovingTruckView& view = openView();
  view.setInfluenceLoader(&fake);
  const std::string feet = manager().getUserUnitSystem() == 0 ? "m" : "ft";
  const struct {
    int component;
    std::string influenceUnit;
    std::string responseUnit;
  } cases[] = {
      {1, "", unitConverter.getUserUnitSymbol(unit_key::kForce)},
      {5, feet, unitConverter.getUserUnitSymbol(unit_key::kMoment)},
      {3, feet, unitConverter.getUserUnitSymbol(unit_key::kMoment)},
      {0, "", unitConverter.getUserUnitSymbol(unit_key::kForce)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    changeSettings(view,
                   [&](DialogRegistry::MovingTruckSettings& settings) { settings.component = c.component; });
    paint(view);
    EXPECT_EQ(view.getInfluenceUnit(), c.influenceUnit);
    EXPECT_EQ(view.getResponseUnit(), c.responseUnit);
    EXPECT_EQ(view.getBoxLines().front().label, "Response " + c.responseUnit);
  }
  EXPECT_NE(unitConverter.getUserUnitSymbol(unit_key::kForce), unitConverter.getUserUnitSymbol(unit_key::kMoment));
}

TEST_F(MovingTruckViewTest, DraggingStopsAtEitherEnd) {
  MovingTruckView& view = openView();
  view.setInfluenceLoader(&fake);
  paint(view);
  for (const bool toTheRight : {true, false}) {
    SCOPED_TRACE(toTheRight);
    const GraficalTruck::PixelRect box = view.getTruckRectUpper();
    ASSERT_FALSE(box.isEmpty());
    const int x = (box.left + box.right) / 2;
    const int y = (box.top + box.bottom) / 2;
    mouse(view, QEvent::MouseMove, x, y);
    EXPECT_TRUE(view.isHover());
    mouse(view, QEvent::MouseButtonPress, x, y);
    ASSERT_TRUE(view.isDragging());
    const int far = toTheRight ? x + 5000 : x - 5000;
    mouse(view, QEvent::MouseMove, far, y);
    mouse(view, QEvent::MouseButtonRelease, far, y);
    EXPECT_FALSE(view.isDragging());
    if (toTheRight)
      EXPECT_DOUBLE_EQ(view.getPosition(), view.getPositionMax());
    else
      EXPECT_DOUBLE_EQ(view.getPosition(), view.getPositionMin() + view.getTruckLength());
    paint(view);
  }
  EXPECT_GT(view.getTruckLength(), 0.0);

  // A press off the truck starts nothing.
  mouse(view, QEvent::MouseButtonPress, 1, 1);
  EXPECT_FALSE(view.isDragging());
  mouse(view, QEvent::MouseButtonRelease, 1, 1);
}

TEST_F(MovingTruckViewTest, ADoubleClickOrARightClickOffTheTruckOpensTheSettings) {
  MovingTruckView& view = openView();
  view.setInfluenceLoader(&fake);
  paint(view);
  int asked = 0;
  registry.movingTruckSettings = [&asked](DialogRegistry::MovingTruckSettings&) {
    ++asked;
    return false;
  };
  mouse(view, QEvent::MouseButtonDblClick, 5, 5);
  EXPECT_EQ(asked, 1);
  const GraficalTruck::PixelRect box = view.getTruckRectLower();
  ASSERT_FALSE(box.isEmpty());
  auto rightClick = [&view](int x, int y) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(x, y),
                            view.viewport()->mapToGlobal(QPoint(x, y)));
    QCoreApplication::sendEvent(view.viewport(), &event);
  };

  rightClick((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  EXPECT_EQ(asked, 1);
  rightClick(5, 5);
  EXPECT_EQ(asked, 2);
}

TEST_F(MovingTruckViewTest, APointTakenOutIsFoundAgainBeforeUse) {
  MovingTruckView& view = openView();
  view.setInfluenceLoader(&fake);
  changeSettings(view, [&](DialogRegistry::MovingTruckSettings& settings) { settings.point = points()[3]; });
  paint(view);
  ASSERT_EQ(view.getPointIndex(), 3);

  // The points are made anew, as a new analysis makes them: the view's point is gone.
  manager().getBridgeModel()->computeBridgePoints();
  const std::vector<BridgePoint*> fresh = points();
  // The settings never see the deleted point.
  DialogRegistry::MovingTruckSettings shown;
  registry.movingTruckSettings = [&shown](DialogRegistry::MovingTruckSettings& settings) {
    shown = settings;
    return false;
  };
  view.OnMovingTruckSettings();
  EXPECT_EQ(shown.point, fresh[3]);
  paint(view);
  EXPECT_EQ(view.getPoint(), fresh[3]);

  // A point the list does not hold falls back to the first.
  changeSettings(view, [](DialogRegistry::MovingTruckSettings& settings) { settings.point = nullptr; });
  paint(view);
  EXPECT_EQ(view.getPointIndex(), 0);
  EXPECT_EQ(view.getPoint(), fresh.front());
}

TEST_F(MovingTruckViewTest, ReanalysisMessageBeforeTheUnfactoredStage) {
  MovingTruckView& view = openView();
  paint(view);
  EXPECT_FALSE(view.isShowingReanalyze());
  manager().setStage(AnalysisStage::started);
  EXPECT_FALSE(enabled(command_ids::viewMovingTruck));
  paint(view);
  EXPECT_TRUE(view.isShowingReanalyze());
}

// The real engine with a truck of one axle of weight 1: every response is the ordinate of the
// selected line under the axle.
TEST_F(MovingTruckViewTest, OneAxleOfUnitWeightTracesTheInfluenceLine) {
  LoadManager& loads = *manager().getLoadManager();
  LongTruck unit;
  unit.setName("Unit axle");
  unit.addAxleSet({1.0}, {}, 0.0, 0.0);
  loads.setUserTrucks({&unit}, {-1});
  LongTruck* truck = loads.getUserTrucks().front();

  MovingTruckView& view = openView();
  changeSettings(view, [&](DialogRegistry::MovingTruckSettings& settings) {
    settings.truck = truck;
    settings.component = 5;
    settings.signFilter = 'A';
    settings.point = points()[2];
  });
  paint(view);
  ASSERT_EQ(view.getTruck(), truck);
  const InfluenceLoader& engine = *loads.getInfluenceLoader();
  const std::vector<double> x = engine.getSelectedPositions();
  const std::vector<double> y = engine.getSelectedOrdinates();
  ASSERT_GT(x.size(), 2u);
  const double factor = unitConverter.fromInternal(1.0, unit_key::kMoment);
  const std::vector<TruckResponse>& responses = view.getResponses();
  ASSERT_GT(responses.size(), 10u);
  double largest = 0.0;
  for (const TruckResponse& response : responses) {
    const double at = response.axlePositions.front();
    const auto upper = std::upper_bound(x.begin(), x.end(), at);
    double ordinate = 0.0;
    if (upper != x.begin() && upper != x.end()) {
      const std::size_t i = static_cast<std::size_t>(upper - x.begin());
      if (x[i] > x[i - 1]) ordinate = y[i - 1] + (y[i] - y[i - 1]) * (at - x[i - 1]) / (x[i] - x[i - 1]);
    } else if (upper == x.end() && at == x.back()) {
      ordinate = y.back();
    }
    EXPECT_NEAR(response.value / factor, ordinate, 1e-9) << "at " << at;
    largest = std::max(largest, std::fabs(ordinate));
  }
  EXPECT_GT(largest, 1.0);
}

TEST_F(MovingTruckViewTest, TheValuesBoxHoldsTheExactExtremesWhateverTheStep) {
  // The step only paces the walk shown: the largest and least responses are the truck's exact
  // extremes in the direction driven, at least as large as any placement of the walk.
  LongTruck* truck = manager().getSpecification()->getSpecTrucks().front();
  MovingTruckView& view = openView();
  const double factor = unitConverter.fromInternal(1.0, unit_key::kMoment);
  double largest = 0.0;
  double least = 0.0;
  for (const double step : {0.5, 7.3, 40.0}) {
    SCOPED_TRACE(step);
    changeSettings(view, [&](DialogRegistry::MovingTruckSettings& settings) {
      settings.truck = truck;
      settings.component = 5;
      settings.signFilter = 'A';
      settings.direction = 'R';
      settings.point = points()[3];
      settings.truckStep = step / unitConverter.fromInternal(1.0, unit_key::kMajorLength);
    });
    paint(view);
    ASSERT_FALSE(view.getResponses().empty());
    for (const TruckResponse& response : view.getResponses()) {
      EXPECT_LE(response.value, view.getResponseMax() + 1e-9);
      EXPECT_GE(response.value, view.getResponseMin() - 1e-9);
    }
    if (step == 0.5) {
      largest = view.getResponseMax();
      least = view.getResponseMin();
      auto& engine = dynamic_cast<InfluenceLoaderEngine&>(*manager().getLoadManager()->getInfluenceLoader());
      engine.selectLine(5, LineMode::wholeLine, Sense::greatest);
      const TruckResponse exact = engine.loadTruckOneWay(*truck, false);
      EXPECT_DOUBLE_EQ(largest, exact.value * factor);
      EXPECT_DOUBLE_EQ(view.getResponseMaxAt(), exact.axlePositions.front());
      EXPECT_GT(largest, 0.0);
      EXPECT_LT(least, 0.0);
    }
    EXPECT_DOUBLE_EQ(view.getResponseMax(), largest);
    EXPECT_DOUBLE_EQ(view.getResponseMin(), least);
  }
}

TEST_F(MovingTruckViewTest, AStepTheEngineRefusesLeavesTheLineWithoutResponses) {
  MovingTruckView& view = openView();
  changeSettings(view, [](DialogRegistry::MovingTruckSettings& settings) { settings.truckStep = 0.0; });
  paint(view);
  EXPECT_FALSE(view.isShowingReanalyze());
  EXPECT_TRUE(view.getResponses().empty());
  EXPECT_FALSE(view.getInfluenceX().empty());
  EXPECT_EQ(view.getResponseMax(), 0.0);
}

TEST_F(MovingTruckViewTest, Screenshot) {
  MovingTruckView& view = openView();
  frame->resize(1100, 760);
  changeSettings(view, [&](DialogRegistry::MovingTruckSettings& settings) {
    settings.component = 5;
    settings.point = points()[3];
  });
  paint(view);
  view.setPosition((view.getPositionMin() + view.getPositionMax()) / 2.0);
  paint(view);
  ASSERT_FALSE(view.isShowingReanalyze());
  EXPECT_FALSE(view.getTruckRectLower().isEmpty());
  const QImage image = view.viewport()->grab().toImage();
  ASSERT_TRUE(image.save(QString::fromStdString((screenshotDir() / "moving_truck_view.png").string())));
}

namespace {

// Printed: the view's own lines and texts within the printer's margins, at least half an inch from
// the paper's edges, under a heading that names the document; no picture of the window.
TEST_F(MovingTruckViewTest, APrintoutKeepsTheMarginsAndIsDrawnNotPictured) {
  MovingTruckView& view = openView();
  frame->resize(1100, 760);
  paint(view);
  ASSERT_FALSE(view.isShowingReanalyze());
  expectPrintedWithinTheMargins(view, (screenshotDir() / "moving_truck_printed.png").string());
  // File > Print Preview, by a click on its button, shows the view's own printout.
  EXPECT_TRUE(enabled(command_ids::filePrint));
  EXPECT_EQ(previewFromToolbar(*frame, (screenshotDir() / "moving_truck_print_preview.png").string()), 1);
}

}  // namespace

// A response that rounds to zero reads "0.000" in the box, never "-0.000".
TEST_F(MovingTruckViewTest, AResponseThatRoundsToZeroReadsZeroWithoutASign) {
  MovingTruckView& view = openView();
  view.setInfluenceLoader(&fake);
  fake.values = {-1e-7, -2e-7, 1e-7, -1e-7};
  fake.ordinates = {0.0, -1e-9, 0.0};
  changeSettings(view, [](DialogRegistry::MovingTruckSettings& settings) {
    settings.signFilter = 'A';
    settings.position = 50.0;
  });
  paint(view);
  ASSERT_LT(view.getCurrentResponse(), 0.0);
  bool current = false;
  for (const auto& line : view.getBoxLines()) {
    SCOPED_TRACE(line.label);
    EXPECT_EQ(line.value.find("-0.000"), std::string::npos) << line.value;
    if (line.label == "Current:") {
      current = true;
      EXPECT_EQ(trim(line.value), "0.000");
    }
  }
  EXPECT_TRUE(current);
}

// Tile, Cascade and the tabs again, with every view open: the view is drawn in each window size
// it gets, its plots and truck too where the window is too low for their titles.
TEST_F(MovingTruckViewTest, TheViewIsDrawnAfterTheWindowsAreArranged) {
  ASSERT_TRUE(frame->OnCommand(command_ids::viewReport));
  ASSERT_TRUE(frame->OnCommand(command_ids::viewGraph));
  MovingTruckView& view = openView();
  frame->resize(1100, 760);
  changeSettings(view, [&](DialogRegistry::MovingTruckSettings& settings) { settings.point = points()[3]; });
  paint(view);
  const auto drawn = [&view](const char* name) {
    QCoreApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    image.save(
        QString::fromStdString((screenshotDir() / (std::string("moving_truck_") + name + ".png")).string()));
    // Something besides the background: the influence line, the truck and the box.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return colours.size();
  };
  for (const auto& [command, name] : std::vector<std::pair<int, const char*>>{
           {MainFrm::kTileId, "tiled"}, {MainFrm::kCascadeId, "cascaded"}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(frame->OnCommand(command));
    EXPECT_FALSE(view.isShowingReanalyze());
    EXPECT_GT(drawn(name), 3u);
    EXPECT_FALSE(view.getBoxLines().empty());
    EXPECT_FALSE(view.getTruckRectUpper().isEmpty()) << view.viewport()->height();
    EXPECT_FALSE(view.getTruckRectLower().isEmpty()) << view.viewport()->height();
  }
}

// The moving-truck view in the windows Tile makes of it, from a strip of a window to a whole one,
// in US and SI units: y labels apart from one another and from the y title, and the values box
// whole inside the window.
TEST_F(MovingTruckViewTest, TiledWindowsOfEveryHeightKeepLabelsApartAndTheBoxWhole) {
  ASSERT_TRUE(frame->OnCommand(command_ids::viewReport));
  ASSERT_TRUE(frame->OnCommand(command_ids::viewGraph));
  MovingTruckView& view = openView();
  // Moment Z at the fourth point: the example's largest responses, four digits before the point.
  changeSettings(view, [&](DialogRegistry::MovingTruckSettings& settings) {
    settings.component = 5;
    settings.point = points()[3];
  });
  frame->resize(1100, 900);
  menu_input::chooseFromMenu(*frame, "&Window", Qt::Key_T, "t");
  ASSERT_FALSE(frame->isWorkbookMode());
  ASSERT_EQ(frame->getActiveView(), &view);
  const std::vector<int> heights{150, 170, 210, 280, 420, 700};
  for (int height : heights) checkLayout(*frame, view, height, "us");
  ASSERT_TRUE(frame->OnCommand(32791));  // View > SI user units
  manager().runAnalysis();
  ASSERT_TRUE(manager().stageReached(AnalysisStage::unfactor));
  for (int height : heights) checkLayout(*frame, view, height, "si");
}
