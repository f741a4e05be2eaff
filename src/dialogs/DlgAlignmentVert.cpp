#include "dialogs/DlgAlignmentVert.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPainter>

#include "app/UnitCombo.h"
#include "core/AppManager.h"
#include "dialogs/AlignmentPreviewDrawing.h"
#include "model/BridgeModel.h"
#include "ui/DeviceContext.h"
#include "ui/MessageBoxService.h"

using Editor = AlignmentVertEditor;

DlgAlignmentVert::DlgAlignmentVert(AppManager& manager, CommandSink& sink, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(*manager.getBridgeModel()->getModelInput()), sink_(sink) {
  for (int id : {Editor::kReferenceStationId, Editor::kElevationId, Editor::kBeginStationId})
    bind(id, Notification::CBN_EDITCHANGE, [this] { drawPreview(); });
  bind(Editor::kSlopeId, Notification::EN_CHANGE, [this] { drawPreview(); });
  bind(Editor::kScaleId, Notification::BN_CLICKED, [this] { drawPreview(); });
  for (int id : {Editor::kElevationId, Editor::kCurveLengthId})
    bind(id, Notification::CBN_DROPDOWN,
         [this, id] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), alignment_form::kLengthKey); });
  for (int id : {Editor::kReferenceStationId, Editor::kBeginStationId, Editor::kCurveStationId})
    bind(id, Notification::CBN_DROPDOWN,
         [this, id] { fillStationCombo(qobject_cast<QComboBox*>(GetDlgItem(id))); });
  bind(kListId, Notification::LBN_SELCHANGE, [this] { OnSelectCurve(); });
  bind(kNewId, Notification::BN_CLICKED, [this] { OnNew(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { OnCopy(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { OnDelete(); });
  for (int id : {Editor::kCurveStationId, Editor::kCurveLengthId}) {
    bind(id, Notification::CBN_EDITCHANGE, [this, id] { OnCurveEdit(id); });
    bind(id, Notification::CBN_SELCHANGE, [this, id] { OnCurveSelect(id); });
  }
  bind(Editor::kCurveSlopeId, Notification::EN_CHANGE, [this] { OnCurveEdit(Editor::kCurveSlopeId); });
}

DlgAlignmentVert::~DlgAlignmentVert() = default;

DialogTemplate DlgAlignmentVert::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Vertical Alignment";
  dialog.width = 392;
  dialog.height = 290;
  ControlTemplate list = controlAt(kListId, ControlKind::listBox, "", 14, 84, 179, 56);
  list.tabStops = {40, 100};
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Beginning Station", 7, 9, 70, 8),
      controlAt(Editor::kReferenceStationId, ControlKind::dropDown, "", 80, 7, 113, 80),
      controlAt(-1, ControlKind::staticText, "Beginning Elevation", 7, 25, 70, 8),
      controlAt(Editor::kElevationId, ControlKind::dropDown, "", 80, 23, 113, 80),
      controlAt(-1, ControlKind::staticText, "Beginning Slope", 7, 41, 70, 8),
      controlAt(Editor::kSlopeId, ControlKind::edit, "", 80, 39, 60, 12),
      controlAt(-1, ControlKind::staticText, "%", 144, 41, 10, 8),
      controlAt(-1, ControlKind::staticText, "Begin Span Station", 7, 57, 70, 8),
      controlAt(Editor::kBeginStationId, ControlKind::dropDown, "", 80, 55, 113, 80),
      controlAt(-1, ControlKind::groupBox, "Vertical Curves", 7, 72, 193, 142),
      list,
      controlAt(kNewId, ControlKind::pushButton, "New", 14, 144, 40, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 58, 144, 40, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 102, 144, 40, 14),
      controlAt(-1, ControlKind::staticText, "Begin Curve Station (BC)", 14, 164, 92, 8),
      controlAt(Editor::kCurveStationId, ControlKind::dropDown, "", 110, 162, 83, 80),
      controlAt(-1, ControlKind::staticText, "Curve Length", 14, 180, 92, 8),
      controlAt(Editor::kCurveLengthId, ControlKind::dropDown, "", 110, 178, 83, 80),
      controlAt(-1, ControlKind::staticText, "End Curve Slope", 14, 196, 92, 8),
      controlAt(Editor::kCurveSlopeId, ControlKind::edit, "", 110, 194, 60, 12),
      controlAt(-1, ControlKind::staticText, "%", 174, 196, 10, 8),
      controlAt(kElevationsId, ControlKind::staticText, "Current Elevations\r\n\r\nSpan 1, begin\t100.98 ft",
                7, 218, 193, 66),
      controlAt(kPreviewId, ControlKind::groupBox, "", 207, 7, 178, 258),
      controlAt(Editor::kScaleId, ControlKind::checkBox, "Show Curve To Scale", 207, 272, 84, 10),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 293, 269, 44, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 341, 269, 44, 14),
  };
  return dialog;
}

bool DlgAlignmentVert::OnInitDialog() {
  BaseDlg::OnInitDialog();
  ready_ = true;
  fillCurveList();
  updateControls();
  drawPreview();
  return true;
}

void DlgAlignmentVert::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  Editor::Fields& w = editor_.working;
  const auto check = [&](int id) {
    if (std::string error = editor_.checkField(id); !error.empty()) failValidation(exchange, error);
  };
  exchange.text(Editor::kReferenceStationId, w.referenceStation);
  check(Editor::kReferenceStationId);
  exchange.text(Editor::kElevationId, w.elevation);
  check(Editor::kElevationId);
  exchange.text(Editor::kSlopeId, w.slope);
  check(Editor::kSlopeId);
  exchange.text(Editor::kBeginStationId, w.beginStation);
  check(Editor::kBeginStationId);
  exchange.text(Editor::kCurveStationId, editor_.curveBC);
  check(Editor::kCurveStationId);
  exchange.text(Editor::kCurveLengthId, editor_.curveLength);
  check(Editor::kCurveLengthId);
  exchange.text(Editor::kCurveSlopeId, editor_.curveSlope);
  check(Editor::kCurveSlopeId);
  exchange.check(Editor::kScaleId, editor_.scale);
}

void DlgAlignmentVert::OnOK() {
  if (!UpdateData(true)) return;
  std::string error;
  // A build error is not boxed: the preview already shows it.
  if (!editor_.commitAlignment(shownFields(), sink_, error)) {
    drawPreview();
    return;
  }
  BaseDlg::OnOK();
}

AlignmentVertEditor::Fields DlgAlignmentVert::shownFields() const {
  Editor::Fields shown;
  shown.referenceStation = controlText(Editor::kReferenceStationId);
  shown.elevation = controlText(Editor::kElevationId);
  shown.slope = controlText(Editor::kSlopeId);
  shown.beginStation = controlText(Editor::kBeginStationId);
  shown.curves = editor_.working.curves;
  return shown;
}

bool DlgAlignmentVert::isScaleChecked() const {
  const auto* box = qobject_cast<const QAbstractButton*>(GetDlgItem(Editor::kScaleId));
  return box != nullptr && box->isChecked();
}

void DlgAlignmentVert::fillCurveList() {
  resetContent(kListId);
  if (editor_.curveCount() == 0) {
    addString(kListId, "No vertical curves");
    return;
  }
  for (int i = 0; i < editor_.curveCount(); ++i) addString(kListId, editor_.curveLine(i));
  editor_.clampCurrentIndex();
  setCurSel(kListId, editor_.currentIndex);
}

void DlgAlignmentVert::updateControls() {
  const int count = editor_.curveCount();
  enableControl(kListId, count > 0);
  const int selected = getCurSel(kListId);
  const bool curve = selected >= 0 && selected < count;
  for (int id : {kCopyId, kDeleteId, Editor::kCurveStationId, Editor::kCurveLengthId, Editor::kCurveSlopeId})
    enableControl(id, curve);
}

void DlgAlignmentVert::drawPreview() {
  if (!ready_) return;
  preview_ = editor_.makePreview(shownFields());
  setControlText(kElevationsId, preview_.elevations);
  update();
}

void DlgAlignmentVert::OnPaint(QPainter& painter) {
  DeviceContext dc(&painter);
  drawAlignmentPreview(dc, GetDlgItem(kPreviewId)->geometry(), preview_, isScaleChecked(), false);
}

void DlgAlignmentVert::showCurveFields() {
  setControlText(Editor::kCurveStationId, editor_.curveBC);
  setControlText(Editor::kCurveLengthId, editor_.curveLength);
  setControlText(Editor::kCurveSlopeId, editor_.curveSlope);
}

void DlgAlignmentVert::OnSelectCurve() {
  const int remembered = editor_.currentIndex;
  if (!UpdateData(true)) {
    setCurSel(kListId, remembered);
    return;
  }
  editor_.selectCurve(getCurSel(kListId));
  showCurveFields();
}

void DlgAlignmentVert::OnNew() {
  if (const std::string error = editor_.newCurve(controlText(Editor::kReferenceStationId)); !error.empty()) {
    dialogMessageBox().showMessage(error, MessageBoxService::Buttons::ok);
    return;
  }
  showCurveFields();
  fillCurveList();
  updateControls();
  drawPreview();
}

void DlgAlignmentVert::OnCopy() {
  editor_.copyCurve(getCurSel(kListId));
  fillCurveList();
  updateControls();
  drawPreview();
}

void DlgAlignmentVert::OnDelete() {
  if (editor_.curveCount() == 0) return;
  editor_.deleteCurve(getCurSel(kListId));
  showCurveFields();
  fillCurveList();
  updateControls();
  drawPreview();
}

void DlgAlignmentVert::storeCurveText(int id, const std::string& text) {
  if (id == Editor::kCurveStationId) editor_.editCurveStation(text);
  if (id == Editor::kCurveLengthId) editor_.editCurveLength(text);
  if (id == Editor::kCurveSlopeId) editor_.editCurveSlope(text);
}

void DlgAlignmentVert::OnCurveEdit(int id) {
  if (!ready_) return;
  storeCurveText(id, controlText(id));
  fillCurveList();
  drawPreview();
}

void DlgAlignmentVert::OnCurveSelect(int id) {
  const auto* combo = qobject_cast<const QComboBox*>(GetDlgItem(id));
  if (combo == nullptr || combo->currentIndex() < 0) return;
  storeCurveText(id, combo->itemText(combo->currentIndex()).toStdString());
  fillCurveList();
}
