#pragma once

#include <memory>

#include "app/ShellView.h"
#include "graphics/ModelBaseDrawing.h"
#include "ui/MFCGraphicView.h"

// The default view of a document: the bridge model and the coordinate axes as line drawings,
// seen from a horizontal and a vertical angle, in a scrolling, zooming graphic view. The angles
// belong to the view: a new view starts from -30 and 30 degrees.
class ModelView : public MFCGraphicView, public ShellView {
 public:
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

  // Both drawings take the view's angles.
  void applyViewAngles();
  // Into [-360, 360] by whole turns; 360 and -360 stay.
  static double normalizeAngle(double degrees);

  double getHorizontalAngle() const { return horizontalAngle_; }
  double getVerticalAngle() const { return verticalAngle_; }
  double getAngleStep() const { return angleStep_; }
  ModelBaseDrawing& getModelDrawing() { return *modelDrawing_; }
  ModelBaseDrawing& getAxesDrawing() { return *axesDrawing_; }

 private:
  std::unique_ptr<ModelBaseDrawing> modelDrawing_;
  std::unique_ptr<ModelBaseDrawing> axesDrawing_;
  double angleStep_ = kStartAngleStep;
  double horizontalAngle_ = kStartHorizontalAngle;
  double verticalAngle_ = kStartVerticalAngle;
};
