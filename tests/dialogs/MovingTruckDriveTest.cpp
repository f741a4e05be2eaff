// The moving truck on the analysed example as a person drives it: the settings typed into the real
// dialog (opened by a double click on the view), the truck dragged with the mouse. Whatever the
// truck step, the "Current" value is the response of the truck where it is drawn: each axle's
// weight times the ordinate of the selected line under it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "InputEvents.h"
#include "MainWindowFixture.h"
#include "app/CommandTable.h"
#include "app/DialogRegistry.h"
#include "app/MovingTruckView.h"
#include "core/TextUtils.h"
#include "dialogs/RegisterDialogs.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "sheets/DlgMovingSettings.h"
#include "spec/LongTruck.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace moving_truck_drive_test {

// The selected line's ordinate at x, read from the engine's positions, ordinates and weights by
// linear interpolation; nothing off the line.
double ordinateUnder(const InfluenceLoader& engine, double x) {
  const std::vector<double> positions = engine.getSelectedPositions();
  const std::vector<double> ordinates = engine.getSelectedOrdinates();
  const std::vector<double> weights = engine.getSelectedWeights();
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    if (x < positions[i] || x > positions[i + 1] || positions[i + 1] <= positions[i]) continue;
    const double left = ordinates[i] * weights[i];
    const double right = ordinates[i + 1] * weights[i + 1];
    return left + (right - left) * (x - positions[i]) / (positions[i + 1] - positions[i]);
  }
  return 0.0;
}

// Typed as a person types: everything selected, then the characters, one key each.
void typeInto(QWidget& dialog, int id, const std::string& text) {
  auto* combo = dialog.findChild<QComboBox*>(QString::number(id));
  ASSERT_NE(combo, nullptr) << id;
  QLineEdit* field = combo->lineEdit();
  ASSERT_NE(field, nullptr) << id;
  field->setFocus();
  input_events::typeKey(*field, Qt::Key_A, "a", Qt::ControlModifier);
  for (const char c : text) {
    const int key = c == '.' ? Qt::Key_Period : c == ' ' ? Qt::Key_Space : Qt::Key_0 + (c - '0');
    input_events::typeKey(*field, key, QString(QChar(c)));
  }
  EXPECT_EQ(field->text().toStdString(), text);
}

class MovingTruckDriveTest : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_NE(frame->openFromWindow(main_window_test::exampleFile()), nullptr);
    manager().runAnalysis();
    ASSERT_TRUE(manager().stageReached(AnalysisStage::unfactor));
  }

  static void paint(MovingTruckView& view) { (void)view.viewport()->grab(); }
  static void mouse(MovingTruckView& view, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &event);
  }

  // The point of span 2 at 65.62 ft, by its place in the dialog's list.
  int pointIndex() {
    const BridgeModel& model = *manager().getBridgeModel();
    const Span* span = model.getModelInput()->getSpan(1);
    const std::vector<BridgePoint*> points = model.getBridgePoints(nullptr, 1);
    for (std::size_t i = 0; i < points.size(); ++i)
      if (points[i]->getMember() == span && std::fabs(points[i]->getDistance() - 65.62) < 0.01)
        return static_cast<int>(i);
    return -1;
  }

  // The first point of the span (by its place in the model) at the distance in feet.
  int pointAt(int spanIndex, double feet) {
    const BridgeModel& model = *manager().getBridgeModel();
    const Span* span = model.getModelInput()->getSpan(spanIndex);
    const std::vector<BridgePoint*> points = model.getBridgePoints(nullptr, 1);
    for (std::size_t i = 0; i < points.size(); ++i)
      if (points[i]->getMember() == span && std::fabs(points[i]->getDistance() - feet) < 0.01)
        return static_cast<int>(i);
    return -1;
  }

  // Span 2 at 65.62 ft, moment Z of both signs, the HL-93 design truck forward; the location and
  // the step typed.
  void settle(MovingTruckView& view, const std::string& location, const std::string& step, int point = -1,
              int direction = DlgMovingSettings::IDC_FORWARD) {
    if (point < 0) point = pointIndex();
    ASSERT_GE(point, 0);
    scriptModal(DlgMovingSettings::kTemplateId, [&](Dialog& window) {
      window.show();
      window.chooseEntry(DlgMovingSettings::IDC_POINT, point);
      auto* trucks = window.findChild<QComboBox*>(QString::number(DlgMovingSettings::IDC_TRUCK));
      ASSERT_NE(trucks, nullptr);
      const int design = trucks->findText("HL-93 Design Truck", Qt::MatchContains);
      ASSERT_GE(design, 0);
      window.chooseEntry(DlgMovingSettings::IDC_TRUCK, design);
      for (const int id : {static_cast<int>(DlgMovingSettings::IDC_MOMENT_Z), direction,
                           static_cast<int>(DlgMovingSettings::IDC_ALL)})
        input_events::clickOn(*window.GetDlgItem(id));
      typeInto(window, DlgMovingSettings::IDC_LOCATION, location);
      typeInto(window, DlgMovingSettings::IDC_STEP, step);
      input_events::clickOn(*window.GetDlgItem(IDOK));
    });
    // A double click anywhere on the view opens its settings.
    const QPoint corner(5, 5);
    mouse(view, QEvent::MouseButtonDblClick, corner);
    paint(view);
  }

  // The view's current value against the response of its drawn truck, computed here.
  void expectTheDrawnTrucksResponse(const MovingTruckView& view) {
    ASSERT_NE(view.getTruck(), nullptr);
    const std::vector<double>& axles = view.getDrawnAxles();
    const std::vector<double> weights = view.getTruck()->getAxleWeights(0);
    ASSERT_FALSE(axles.empty());
    ASSERT_LE(axles.size(), weights.size());
    // The truck stands where the box says: its lead axle at the position.
    EXPECT_NEAR(axles.front(), view.getPosition(), 1e-9);
    const InfluenceLoader& engine = *manager().getLoadManager()->getInfluenceLoader();
    double response = 0.0;
    for (std::size_t i = 0; i < axles.size(); ++i) response += weights[i] * ordinateUnder(engine, axles[i]);
    response *= unitConverter.fromInternal(1.0, unit_key::kMoment);
    EXPECT_NEAR(view.getCurrentResponse(), response, 1e-9 * std::max(1.0, std::fabs(response)));
    bool shown = false;
    for (const MovingTruckView::BoxLine& line : view.getBoxLines())
      if (line.label == "Current:") {
        shown = true;
        EXPECT_EQ(trim(line.value), trim(formatReal(response, 3)));
      }
    EXPECT_TRUE(shown);
  }

};

}  // namespace moving_truck_drive_test

namespace {

using moving_truck_drive_test::MovingTruckDriveTest;

TEST_F(MovingTruckDriveTest, TheCurrentValueIsTheResponseOfTheTruckAsDrawnWhateverTheStep) {
  ASSERT_TRUE(frame->OnCommand(command_ids::viewMovingTruck));
  auto* view = dynamic_cast<MovingTruckView*>(frame->getActiveView());
  ASSERT_NE(view, nullptr);
  frame->resize(1100, 760);
  double largest = 0.0;
  for (const char* step : {"0.5", "7.3", "40"}) {
    SCOPED_TRACE(step);
    settle(*view, "169.262", step);
    ASSERT_FALSE(view->isShowingReanalyze());
    ASSERT_NEAR(view->getPosition(), 169.262, 1e-9);
    ASSERT_FALSE(view->getResponses().empty());
    expectTheDrawnTrucksResponse(*view);
    // Off the maximum's place the value is not the maximum, however coarse the step.
    largest = view->getResponseMax();
    EXPECT_LT(view->getCurrentResponse(), 0.95 * largest);

    // Dragged by the mouse, the truck carries its value with it.
    const GraficalTruck::PixelRect box = view->getTruckRectUpper();
    ASSERT_FALSE(box.isEmpty());
    const QPoint grip((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    mouse(*view, QEvent::MouseMove, grip);
    mouse(*view, QEvent::MouseButtonPress, grip);
    ASSERT_TRUE(view->isDragging());
    for (int dx = 7; dx <= 63; dx += 7) mouse(*view, QEvent::MouseMove, grip + QPoint(dx, 0));
    mouse(*view, QEvent::MouseButtonRelease, grip + QPoint(63, 0));
    paint(*view);
    EXPECT_GT(view->getPosition(), 169.262);
    expectTheDrawnTrucksResponse(*view);
  }
  const QImage picture = view->viewport()->grab().toImage();
  EXPECT_TRUE(picture.save(QString::fromStdString((dialog_test::screenshotFolder() / "moving_truck_dragged.png").string())));
}

// Reopened and left alone, the settings give back the location as it was typed, not as the field
// rounds it ("169.26 ft"): OK moves nothing and the value stays.
TEST_F(MovingTruckDriveTest, OkOnUntouchedSettingsLeavesTheTruckWhereItStands) {
  ASSERT_TRUE(frame->OnCommand(command_ids::viewMovingTruck));
  auto* view = dynamic_cast<MovingTruckView*>(frame->getActiveView());
  ASSERT_NE(view, nullptr);
  settle(*view, "169.262", "7.3");
  ASSERT_EQ(view->getPosition(), 169.262);
  const double current = view->getCurrentResponse();
  const double step = 7.3;
  std::string shown;
  scriptModal(DlgMovingSettings::kTemplateId, [&](Dialog& window) {
    window.show();
    auto* location = window.findChild<QComboBox*>(QString::number(DlgMovingSettings::IDC_LOCATION));
    ASSERT_NE(location, nullptr);
    shown = location->currentText().toStdString();
    input_events::clickOn(*window.GetDlgItem(IDOK));
  });
  mouse(*view, QEvent::MouseButtonDblClick, QPoint(5, 5));
  paint(*view);
  EXPECT_EQ(shown, "169.26 ft");
  EXPECT_EQ(view->getPosition(), 169.262);
  EXPECT_EQ(view->getCurrentResponse(), current);
  ASSERT_FALSE(view->getResponses().empty());
  // The step, shown as "7.30 ft", is the one typed as well.
  ASSERT_GE(view->getResponses().size(), 2u);
  const double walked =
      view->getResponses()[1].axlePositions.front() - view->getResponses()[0].axlePositions.front();
  EXPECT_NEAR(std::fmod(walked, step) < 1e-6 ? 0.0 : std::fabs(std::fmod(walked, step) - step), 0.0, 1e-6);
}

// View > SI user units and a new analysis: the open view shows SI at its next paint (moment in kN-m, lengths
// in m), with the same responses converted, before any settings are applied again.
TEST_F(MovingTruckDriveTest, TheViewFollowsAChangeOfUnitsAtOnce) {
  ASSERT_TRUE(frame->OnCommand(command_ids::viewMovingTruck));
  auto* view = dynamic_cast<MovingTruckView*>(frame->getActiveView());
  ASSERT_NE(view, nullptr);
  settle(*view, "169.262", "7.3");
  const double maxUS = view->getResponseMax();
  ASSERT_GT(maxUS, 0.0);
  const std::string usMoment = unitConverter.getUserUnitSymbol(unit_key::kMoment);
  ASSERT_EQ(view->getBoxLines().front().label, "Response " + usMoment);
  ASSERT_TRUE(frame->OnCommand(32791));  // View > SI user units
  // Analysed again (the window's Analyze would first save the example over its source).
  manager().runAnalysis();
  ASSERT_TRUE(manager().stageReached(AnalysisStage::unfactor));
  paint(*view);
  // 1 kip-ft = 1.3558179483314004 kN-m (4.4482216152605 kN x 0.3048 m).
  constexpr double kKipFtInKNm = 4.4482216152605 * 0.3048;
  EXPECT_EQ(view->getResponseUnit(), unitConverter.getUserUnitSymbol(unit_key::kMoment));
  EXPECT_NE(view->getResponseUnit(), usMoment);
  EXPECT_EQ(view->getBoxLines().front().label, "Response " + view->getResponseUnit());
  EXPECT_EQ(view->getInfluenceUnit(), "m");
  EXPECT_NEAR(view->getResponseMax(), maxUS * kKipFtInKNm, 1e-6 * maxUS * kKipFtInKNm);
  // The box's "at" lines are metres: the truck's place, 169.262 ft, is 51.591 m.
  const std::vector<MovingTruckView::BoxLine>& box = view->getBoxLines();
  ASSERT_GE(box.size(), 2u);
  EXPECT_EQ(trim(box.back().value), "51.591");
  const QImage picture = view->viewport()->grab().toImage();
  EXPECT_TRUE(picture.save(
      QString::fromStdString((dialog_test::screenshotFolder() / "moving_truck_si.png").string())));
}

// Where moment Z cannot arise (the hinge in span 3, the roller at the start of span 1) the line
// the solve gives is its round-off: it is drawn as zero, and a truck on it gives 0, not 0.001. A
// point in the middle of span 2 keeps its whole line.
TEST_F(MovingTruckDriveTest, TheSolversNoiseIsNoInfluenceLine) {
  ASSERT_TRUE(frame->OnCommand(command_ids::viewMovingTruck));
  auto* view = dynamic_cast<MovingTruckView*>(frame->getActiveView());
  ASSERT_NE(view, nullptr);
  const struct {
    const char* what;
    int span;
    double feet;
    bool zero;
  } cases[] = {
      {"hinge, span 3 at 16.40 ft", 2, 16.40, true},
      {"roller, span 1 at 0.00 ft", 0, 0.0, true},
      {"span 2 at 65.62 ft", 1, 65.62, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int point = pointAt(c.span, c.feet);
    ASSERT_GE(point, 0);
    settle(*view, "100", "7.3", point);
    ASSERT_FALSE(view->isShowingReanalyze());
    const std::vector<double>& line = view->getInfluenceY();
    ASSERT_FALSE(line.empty());
    const double largest = std::fabs(*std::max_element(
        line.begin(), line.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); }));
    if (c.zero) {
      EXPECT_EQ(largest, 0.0);
      EXPECT_EQ(view->getResponseMax(), 0.0);
      EXPECT_EQ(view->getResponseMin(), 0.0);
      EXPECT_EQ(view->getCurrentResponse(), 0.0);
      for (const MovingTruckView::BoxLine& row : view->getBoxLines()) {
        if (row.label == "Max:" || row.label == "Min:" || row.label == "Current:") {
          EXPECT_EQ(trim(row.value), "0.000") << row.label;
        }
      }
    } else {
      // A moment line of a span about 130 ft long reaches feet, not millionths.
      EXPECT_GT(largest, 1.0);
      EXPECT_GT(view->getResponseMax(), 100.0);
    }
    const QImage picture = view->viewport()->grab().toImage();
    if (c.span == 2) {
      EXPECT_TRUE(picture.save(
          QString::fromStdString((dialog_test::screenshotFolder() / "moving_truck_hinge.png").string())));
    }
  }
}

}  // namespace
