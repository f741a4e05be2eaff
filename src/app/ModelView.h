#pragma once

#include <QRectF>
#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/ShellView.h"
#include "graphics/ModelBaseDrawing.h"
#include "graphs/ModelViewActions.h"
#include "ui/MFCGraphicView.h"

class QPainter;
class QPrinter;
class GraphicText;
class MFCScreenDevice;
class QPushButton;
class QRect;

// The default view of a document: the bridge model and the coordinate axes as line drawings,
// seen from a horizontal and a vertical angle, in a scrolling, zooming graphic view. The angles
// belong to the view: a new view starts from -30 and 30 degrees. Eight icon buttons in the
// upper-left corner turn the view by one step or choose a preset direction; they stay at their
// place in the window whatever the scroll or the zoom.
class ModelView : public MFCGraphicView, public ShellView, private ModelViewActions {
 public:
  static constexpr int kFirstButtonId = 1000;
  static constexpr int kButtonCount = 8;
  static constexpr int kSettingsCommand = 32950;
  // Check boxes of the settings dialog, in the order of the drawing's switches.
  static constexpr std::array<int, 10> kSwitchIds{1233, 1172, 1261, 1262, 1368, 1369, 1370, 1372, 1371, 1373};
  static constexpr std::array<int, 4> kFESwitchIds{1238, 1240, 1234, 1236};

  static constexpr double kStartHorizontalAngle = -30.0;
  static constexpr double kStartVerticalAngle = 30.0;
  static constexpr double kStartAngleStep = 5.0;

  explicit ModelView(BridgeDoc& document, QWidget* parent = nullptr);
  ~ModelView() override;

  QWidget* widget() override { return this; }
  // The window text "Model", the model drawing and then the axes drawing, and their first build.
  void OnInitialUpdate() override;

  int getViewCommandId() const override;
  void OnUpdate(std::int32_t hint) override;
  void invalidateView() override;

  // The members' names placed for each scale the fit tries where that is below the one the drawing
  // placed them for (in a small window), so the fit takes in the room they then take and ends with
  // them placed for its scale. A zoom keeps the names where the last fit put them.
  bool fitScaleTried(double scale) override;

  bool onCommand(int commandId) override;
  bool onUpdateCommand(CommandUpdate& update) override;
  // What the window shows, scaled to fill the printer's page within its margins under a heading
  // that names the document and the view; false when nothing was printed.
  bool print(QPrinter& printer);
  // The same into an area of a painter's device of dpi pixels to the inch. The names of the
  // members the window shows are printed whole: where they would reach past the body, the
  // drawing is printed smaller (the type keeps its size) and moved in.
  void printInto(QPainter& painter, const QRect& area, int dpi);
  // Where the last printout put the picture of the window, in the painter's device pixels.
  const QRectF& getPrintedPicture() const { return printedPicture_; }

  // The eight buttons, made once.
  void createButtons();
  // Every button back at its place in the window.
  void placeButtons();
  // Null before the buttons are made.
  QPushButton* getButton(int id) const;
  // Where a button sits in the window, in pixels (left, top, right, bottom).
  static std::array<int, 4> buttonRectangle(int id);

  void OnHorizontalAngleDown();
  void OnHorizontalAngleUp();
  void OnVerticalAngleDown();
  void OnVerticalAngleUp();
  void OnPresetView1();
  void OnPresetView2();
  void OnPresetView3();
  void OnPresetView4();
  // The settings dialog: only OK changes the switches, the angles and the step.
  void OnModelViewSettings();

  // Both drawings take the view's angles.
  void applyViewAngles();
  // Into [-360, 360] by whole turns; 360 and -360 stay; an infinite angle gives 0.
  static double normalizeAngle(double degrees);

  double getHorizontalAngle() const { return horizontalAngle_; }
  double getVerticalAngle() const { return verticalAngle_; }
  double getAngleStep() const { return angleStep_; }
  ModelBaseDrawing& getModelDrawing() { return *modelDrawing_; }
  ModelBaseDrawing& getAxesDrawing() { return *axesDrawing_; }
  // How often the document's changes (or a refresh) reached the view.
  int getUpdateCount() const { return updateCount_; }
  // The last paint's labels: the boxes (device pixels) of those drawn, and how many were left
  // out because they would have printed over one drawn before them or over the compass.
  const std::vector<std::array<double, 4>>& getDrawnLabelBoxes() const { return drawnLabels_; }
  int getThinnedLabelCount() const { return thinnedLabels_; }

 protected:
  void onDraw(DeviceContext& dc) override;

 private:
  // What a click on a drawn object asks of the document shown.
  void editObjectProperties(BridgeObject& object) override;
  void showObjectMenu(BridgeObject& object, int x, int y) override;
  void refreshModelView() override;
  // The angles take the values, whole turns taken off; the drawings follow and the view is drawn
  // again.
  void turnTo(double horizontal, double vertical);
  // The settings' switches as the drawing holds them, and back.
  void readSwitches(std::map<int, bool>& switches, std::map<int, bool>& feSwitches) const;
  void applySwitches(const std::map<int, bool>& switches, const std::map<int, bool>& feSwitches);

  // Hides, for one paint, every label that would print over one kept before it or over the
  // compass; gives back the labels hidden and their display modes, to be put back after the paint.
  std::vector<std::pair<GraphicText*, char>> thinLabels(DeviceContext& dc);
  // Where the compass prints on the device (left, top, right, bottom): each letter's box, then the
  // box of its lines; none while it is not shown.
  std::vector<std::array<double, 4>> compassBoxes(MFCScreenDevice& device);

  std::vector<std::array<double, 4>> drawnLabels_;
  int thinnedLabels_ = 0;
  QRectF printedPicture_;
  std::unique_ptr<ModelBaseDrawing> modelDrawing_;
  std::unique_ptr<ModelBaseDrawing> axesDrawing_;
  double angleStep_ = kStartAngleStep;
  double horizontalAngle_ = kStartHorizontalAngle;
  double verticalAngle_ = kStartVerticalAngle;
  std::array<QPushButton*, kButtonCount> buttons_{};
  int updateCount_ = 0;
};
