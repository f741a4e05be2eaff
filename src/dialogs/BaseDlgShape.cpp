/*
 * Keeps the property fields, captions and preview of a shape dialog in step with what is typed.
 * Every display step first asks checkShape, and the questions passed to the editor copy the live
 * fields into it beforehand, so the answers fit the current texts. The gross or cracked switch is
 * a single variable in this file, shared by the dialogs built on this class. A refresh covers
 * enabling, values and preview, while the captions are updated by a separate call.
 */
#include "dialogs/BaseDlgShape.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPainter>

#include "app/UnitCombo.h"
#include "dialogs/DlgCrackedFactors.h"
#include "sheets/ShapePreviewView.h"
#include "ui/DeviceContext.h"
#include "ui/MessageBoxService.h"
#include "ui/PreviewFrame.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

bool crackedShown = false;

}  // namespace

// The first four properties fill the left column and the last four the right. With the default
// width of 326 a column is 163 wide, so index 5 goes to column 1, row 1: its label starts at x +
// 170 and y + 27, and its field is 107 wide.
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

void BaseDlgShape::addEditorButtons(DialogTemplate& dialog) {
  dialog.controls.push_back(
      controlAt(kCrackedMarkerId, ControlKind::staticText, "Section is cracked", 7, 209, 90, 8));
  dialog.controls.push_back(
      controlAt(kCrackedSectionId, ControlKind::pushButton, "Cracked Section...", 100, 206, 70, 14));
  dialog.controls.push_back(controlAt(IDOK, ControlKind::defaultPushButton, "OK", 226, 206, 50, 14));
  dialog.controls.push_back(controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 283, 206, 50, 14));
}

BaseDlgShape::BaseDlgShape(DialogTemplate dialogTemplate, ShapeEditor* editor, QWidget* parent)
    : BaseDlg(std::move(dialogTemplate), parent), editor_(editor) {
  // The base has already created the controls from the template, so the box can be looked up here.
  // A template without it leaves preview_ null, which drawPreview and previewMessage allow for.
  // The right and bottom edges are summed by hand because QRect::right() and bottom() lie one
  // pixel short of them.
  if (QWidget* box = GetDlgItem(kPreviewId)) {
    const QRect r = box->geometry();
    preview_ =
        new PreviewFrame(this, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, 20, 9, 20, 0);
    preview_->setDrawing(
        [this](QPainter& painter, const PreviewLayout& layout, const PreviewFrame::Metrics& m) {
          paintOutline(painter, layout, m.averageCharWidth, m.lineHeight);
        });
  }
  // The field is captured by value, so each handler keeps its own id and unit key after the loop
  // has ended.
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

// Relies on shapePropertyValues and propertyFields listing the eight properties in the same order.
// For a shape that does not check, the texts stay empty and still replace the old ones, so no
// stale number remains.
void BaseDlgShape::showProperties() {
  std::array<std::string, 8> texts;
  if (checkShape() == "OK") {
    const std::array<double, 8> values = shapePropertyValues(computeProperties(isCrackedShown()));
    for (std::size_t i = 0; i < texts.size(); ++i)
      texts[i] = unitConverter.formatValue(values[i], propertyFields()[i].key, true, -1);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int id = propertyFields()[i].id;
    // The list may hold the unit choices of an earlier drop-down, so it is emptied and left with
    // the value as its one selected entry.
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

// Both lists are cleared before anything else, so a caller without an editor gets an empty outline
// and not its earlier contents.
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

// Returns a reference into the editor, or into the dialog's own set without one, so assigning
// through it changes the stored factors.
ShapeFactors& BaseDlgShape::loadedFactors() {
  return editor_ != nullptr ? editor_->loadedFactors : ownLoaded_;
}

ShapeFactors& BaseDlgShape::crackedFactors() {
  return editor_ != nullptr ? editor_->crackedFactors : ownCracked_;
}

// The preview is not redrawn, because getOutline does not depend on the switch.
void BaseDlgShape::OnShowCracked() {
  setCrackedShown(!isCrackedShown());
  showProperties();
  updatePropertyCaptions();
}

void BaseDlgShape::OnCrackedSection() {
  // The factors dialog needs a name and properties to work from, so a shape that does not check is
  // reported and the dialog is not opened.
  if (const std::string state = checkShape(); state != "OK") {
    dialogMessageBox().showMessage(state, MessageBoxService::Buttons::ok);
    return;
  }
  DlgCrackedFactors factors;
  factors.setShapeName(getShapeName());
  // The gross values are passed even while cracked ones are shown, since the factors apply to the
  // gross section.
  factors.setGrossProperties(computeProperties(false));
  for (std::size_t i = 0; i < shapeFactorKeys().size(); ++i)
    factors.setFactor(shapeFactorKeys()[i], crackedFactors()[i]);
  factors.setShowCracked(isCrackedShown());
  // Leaving in any way but OK changes neither the factors nor the switch. On OK both are stored
  // before the properties are shown again.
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
  const double unit = unitConverter.toInternal(1.0, unit_key::kMinorLength);
  if (unit > 0.0) {
    for (auto& loop : x)
      for (double& value : loop) value /= unit;
    for (auto& loop : y)
      for (double& value : loop) value /= unit;
  }
  DeviceContext dc(&painter);
  plotOutlineLoops(dc, layout.plot.left, layout.plot.top, layout.plot.width(), layout.plot.height(),
                   charWidth, lineHeight, x, y, true);
}
