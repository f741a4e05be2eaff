#include "app/ModelView.h"

#include "app/CommandTable.h"
#include "graphs/CoordinateDrawing.h"
#include "graphs/ModelDrawing.h"

ModelView::ModelView(BridgeDoc& document, QWidget* parent)
    : MFCGraphicView(parent),
      ShellView(document),
      modelDrawing_(std::make_unique<ModelDrawing>()),
      axesDrawing_(std::make_unique<CoordinateDrawing>()) {
  applyViewAngles();
}

ModelView::~ModelView() = default;

void ModelView::OnInitialUpdate() {
  setWindowTitle("Model");
  addDrawing(modelDrawing_.get());
  addDrawing(axesDrawing_.get());
  updateContent();
}

int ModelView::getViewCommandId() const {
  return command_ids::viewModel;
}

void ModelView::OnUpdate(std::int32_t) {
  updateContent();
}

void ModelView::invalidateView() {
  viewport()->update();
}

void ModelView::applyViewAngles() {
  for (ModelBaseDrawing* drawing : {modelDrawing_.get(), axesDrawing_.get()}) {
    drawing->setFirstAngle(horizontalAngle_);
    drawing->setSecondAngle(verticalAngle_);
  }
}

double ModelView::normalizeAngle(double degrees) {
  if (degrees > 360.0) {
    while (degrees > 360.0) degrees -= 360.0;
  } else {
    while (degrees < -360.0) degrees += 360.0;
  }
  return degrees;
}
