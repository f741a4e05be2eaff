#include "dialogs/BaseDlgShape.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPainter>
#include <algorithm>

#include "app/UnitCombo.h"
#include "dialogs/DlgCrackedFactors.h"
#include "sheets/DlpMemberShape.h"
#include "ui/DeviceContext.h"
#include "ui/MessageBoxService.h"
#include "ui/PreviewFrame.h"
#include "ui/cvGrafView.h"
#include "units/UnitConverter.h"

namespace {

bool crackedShown = false;

void seriesRange(const std::vector<std::vector<double>>& series, double& low, double& high) {
  bool first = true;
  for (const std::vector<double>& loop : series)
    for (double value : loop) {
      low = first ? value : std::min(low, value);
      high = first ? value : std::max(high, value);
      first = false;
    }
}

}  // namespace

void BaseDlgShape::addPropertyControls(DialogTemplate& dialog, int x, int y, bool editable, int width) {
  dialog.controls.push_back(controlAt(kPropertiesId, ControlKind::groupBox, "Properties", x, y, width, 68));
  const ControlKind kind = editable ? ControlKind::dropDown : ControlKind::readOnlyDropDown;
  const int columnWidth = width / 2;
  for (std::size_t i = 0; i < propertyFields().size(); ++i) {
    const int left = x + 7 + static_cast<int>(i / 4) * columnWidth;
    const int top = y + 11 + static_cast<int>(i % 4) * 14;
    dialog.controls.push_back(
        controlAt(-1, ControlKind::staticText, propertyFields()[i].label, left, top + 2, 40, 8));
    dialog.controls.push_back(
        controlAt(propertyFields()[i].id, kind, "", left + 42, top, columnWidth - 56, 80));
  }
}

BaseDlgShape::BaseDlgShape(DialogTemplate dialogTemplate, ShapeEditor* editor, QWidget* parent)
    : BaseDlg(std::move(dialogTemplate), parent), editor_(editor) {
  if (QWidget* box = GetDlgItem(kPreviewId)) {
    const QRect r = box->geometry();
    preview_ =
        new PreviewFrame(this, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, 20, 9, 20, 0);
    preview_->setDrawing(
        [this](QPainter& painter, const PreviewLayout& layout, const PreviewFrame::Metrics& m) {
          paintOutline(painter, layout, m.averageCharWidth, m.lineHeight);
        });
  }
  for (const PropertyField& field : propertyFields())
    bind(field.id, Notification::CBN_DROPDOWN,
         [this, field] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(field.id)), field.key); });
  bind(kShowCrackedId, Notification::BN_CLICKED, [this] { OnShowCracked(); });
  bind(kCrackedSectionId, Notification::BN_CLICKED, [this] { OnCrackedSection(); });
}

BaseDlgShape::~BaseDlgShape() = default;

bool BaseDlgShape::isCrackedShown() {
  return crackedShown;
}

void BaseDlgShape::setCrackedShown(bool shown) {
  crackedShown = shown;
}

void BaseDlgShape::resetCrackedShown() {
  crackedShown = false;
}

bool BaseDlgShape::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  enablePropertyFields();
  showProperties();
  drawPreview();
  updatePropertyCaptions();
  return true;
}

void BaseDlgShape::refresh() {
  enablePropertyFields();
  showProperties();
  drawPreview();
}

void BaseDlgShape::enablePropertyFields() {
  const bool valid = checkShape() == "OK";
  for (const PropertyField& field : propertyFields()) enableControl(field.id, valid);
}

void BaseDlgShape::showProperties() {
  std::array<std::string, 8> texts;
  if (checkShape() == "OK") {
    const std::array<double, 8> values = shapePropertyValues(computeProperties(isCrackedShown()));
    for (std::size_t i = 0; i < texts.size(); ++i)
      texts[i] = unitConverter.formatValue(values[i], propertyFields()[i].key, true, -1);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int id = propertyFields()[i].id;
    resetContent(id);
    addString(id, texts[i]);
    setCurSel(id, 0);
  }
  setControlText(kCrackedMarkerId, hasCrackedFactors() ? "Section is cracked" : "");
}

void BaseDlgShape::updatePropertyCaptions() {
  if (checkShape() == "OK") {
    const std::string name = getShapeName();
    const std::string prefix = isCrackedShown() ? "(Cracked) " : "(Gross) ";
    setControlText(kPreviewId, fitTextToWidth(name, 0, kPreviewId));
    setControlText(kPropertiesId, fitTextToWidth(prefix + name, 0, kPropertiesId));
  } else {
    setControlText(kPreviewId, "");
    setControlText(kPropertiesId, "Properties");
  }
}

void BaseDlgShape::drawPreview() {
  if (preview_ == nullptr) return;
  const std::string state = checkShape();
  preview_->setMessage(state == "OK" ? std::string() : state);
  preview_->update();
}

const std::string& BaseDlgShape::previewMessage() const {
  static const std::string none;
  return preview_ != nullptr ? preview_->message() : none;
}

std::string BaseDlgShape::checkShape() {
  if (editor_ == nullptr) return "";
  readLiveFields();
  return editor_->checkShape();
}

std::string BaseDlgShape::getShapeName() {
  if (editor_ == nullptr) return "";
  readLiveFields();
  return editor_->getShapeName();
}

SectionProperties BaseDlgShape::computeProperties(bool cracked) {
  if (editor_ == nullptr) return {};
  readLiveFields();
  return editor_->computeProperties(cracked);
}

void BaseDlgShape::getOutline(std::vector<std::vector<double>>& x, std::vector<std::vector<double>>& y) {
  x.clear();
  y.clear();
  if (editor_ == nullptr) return;
  readLiveFields();
  editor_->getOutline(x, y);
}

bool BaseDlgShape::hasCrackedFactors() {
  if (editor_ == nullptr) return false;
  readLiveFields();
  return editor_->hasCrackedFactors();
}

ShapeFactors& BaseDlgShape::loadedFactors() {
  return editor_ != nullptr ? editor_->loadedFactors : ownLoaded_;
}

ShapeFactors& BaseDlgShape::crackedFactors() {
  return editor_ != nullptr ? editor_->crackedFactors : ownCracked_;
}

void BaseDlgShape::OnShowCracked() {
  setCrackedShown(!isCrackedShown());
  showProperties();
  updatePropertyCaptions();
}

void BaseDlgShape::OnCrackedSection() {
  if (const std::string state = checkShape(); state != "OK") {
    dialogMessageBox().showMessage(state, MessageBoxService::Buttons::ok);
    return;
  }
  DlgCrackedFactors factors;
  factors.setShapeName(getShapeName());
  factors.setGrossProperties(computeProperties(false));
  for (std::size_t i = 0; i < shapeFactorKeys().size(); ++i)
    factors.setFactor(shapeFactorKeys()[i], crackedFactors()[i]);
  factors.setShowCracked(isCrackedShown());
  if (factors.DoModal() != IDOK) return;
  for (std::size_t i = 0; i < shapeFactorKeys().size(); ++i)
    crackedFactors()[i] = factors.getFactor(shapeFactorKeys()[i]);
  setCrackedShown(factors.isShowCracked());
  showProperties();
  updatePropertyCaptions();
}

void BaseDlgShape::paintOutline(QPainter& painter, const PreviewLayout& layout, int charWidth,
                                int lineHeight) {
  std::vector<std::vector<double>> x, y;
  getOutline(x, y);
  if (x.empty()) return;
  // Drawn in the user's length unit, so the tick values read as the fields do.
  const double unit = unitConverter.toInternal(1.0, "minor_length");
  if (unit > 0.0) {
    for (auto& loop : x)
      for (double& value : loop) value /= unit;
    for (auto& loop : y)
      for (double& value : loop) value /= unit;
  }
  DeviceContext dc(&painter);
  cvGrafView plot;
  plot.attachDC(&dc);
  plot.setGridShown(false);
  plot.setLegendLabelLength(12);
  plot.setEqualScale(true);
  plot.setXEndLabels(false);
  plot.setYEndLabels(false);
  plot.setFitToWindow(true, true);
  plot.setScrollBarsShown(false, false);
  plot.clear();
  plot.setViewport(layout.plot.width(), layout.plot.height(), layout.plot.left, layout.plot.top, 0, 0,
                   charWidth, lineHeight);
  const CurveStyle curve{"Curve", 3, 1, 1, 0};
  for (std::size_t i = 0; i < x.size(); ++i) plot.addCurve(x[i], y[i], curve, false);
  plot.setTitleLines(0);
  plot.setXTitleLines(0);
  plot.setYTitleLines(0);
  plot.setYLabelLines(1);
  plot.setXLabelLines(1);
  plot.setLegendShown(false);
  plot.computeFrameRect();
  if (!plot.computeLayout()) return;
  plot.computeDataRange();
  plot.applyEqualScale();
  // The equal scale widens only the upper end of one axis: the outline is centred on both.
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  seriesRange(x, xLow, xHigh);
  seriesRange(y, yLow, yHigh);
  const cvGrafView::DataRange range = plot.getDataRange();
  double xMin = range.xMin, xMax = range.xMax, yMin = range.yMin, yMax = range.yMax;
  const bool xCentred = centreAxisOnData(xLow, xHigh, xMin, xMax);
  const bool yCentred = centreAxisOnData(yLow, yHigh, yMin, yMax);
  if (xCentred) plot.setXRange(xMin, xMax, true);
  if (yCentred) plot.setYRange(yMin, yMax, true);
  if (xCentred || yCentred) {
    plot.computeDataRange();
    plot.applyEqualScale();
  }
  plot.computeAxisTicks(-1, -1);
  if (plot.isUnplottable()) return;
  plot.drawGrid(7);
  plot.drawXAxisLabels(0, 7);
  plot.drawYAxisLabels(0, 7);
  plot.drawCurves();
}
