/*
 * Runs the vertical alignment dialog between its controls and editor_, which owns the working
 * texts and the curves. Edits of the selected curve go straight into the editor, while the other
 * fields are read from the controls for each preview and stored by DoDataExchange. One preview
 * result feeds both the elevations text and the profile drawing. Previews and curve edits are held
 * back until OnInitDialog sets ready_.
 */
#include "dialogs/DlgAlignmentVert.h"

#include <QAbstractButton>
#include <QPainter>

#include "core/AppManager.h"
#include "dialogs/AlignmentPreviewDrawing.h"
#include "model/BridgeModel.h"
#include "ui/DeviceContext.h"

using VertEditor = AlignmentVertEditor;

DlgAlignmentVert::DlgAlignmentVert(AppManager& manager, CommandSink& sink, QWidget* parent)
    : AlignmentDlg(dialogTemplate(), *manager.getBridgeModel()->getModelInput(), sink, "No vertical curves",
                   parent) {
  for (int id : {VertEditor::kReferenceStationId, VertEditor::kElevationId, VertEditor::kBeginStationId})
    bind(id, Notification::CBN_EDITCHANGE, [this] { drawPreview(); });
  bind(VertEditor::kSlopeId, Notification::EN_CHANGE, [this] { drawPreview(); });
  bind(VertEditor::kScaleId, Notification::BN_CLICKED, [this] { drawPreview(); });
  // Neither slope field is in this list: the template prints a fixed % beside them, so they are
  // plain edits without a choice of units.
  bindUnitDropDowns({VertEditor::kElevationId, VertEditor::kCurveLengthId});
  bindStationDropDowns({VertEditor::kReferenceStationId, VertEditor::kBeginStationId, VertEditor::kCurveStationId});
  // The handlers capture id by value. They run long after the loop has ended, when a reference to
  // its variable would be dangling.
  for (int id : {VertEditor::kCurveStationId, VertEditor::kCurveLengthId}) {
    bind(id, Notification::CBN_EDITCHANGE, [this, id] { OnCurveEdit(id); });
    bind(id, Notification::CBN_SELCHANGE, [this, id] { OnCurveSelect(id); });
  }
  // The curve slope is an edit control and has no entries to pick, so it shares OnCurveEdit but
  // needs no selection handler.
  bind(VertEditor::kCurveSlopeId, Notification::EN_CHANGE, [this] { OnCurveEdit(VertEditor::kCurveSlopeId); });
}

DlgAlignmentVert::~DlgAlignmentVert() = default;

// Static, as the constructor hands the result to the base class before this object's members
// exist. The elevations control starts with a sample text, which the first drawPreview replaces.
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
      controlAt(VertEditor::kReferenceStationId, ControlKind::dropDown, "", 80, 7, 113, 80),
      controlAt(-1, ControlKind::staticText, "Beginning Elevation", 7, 25, 70, 8),
      controlAt(VertEditor::kElevationId, ControlKind::dropDown, "", 80, 23, 113, 80),
      controlAt(-1, ControlKind::staticText, "Beginning Slope", 7, 41, 70, 8),
      controlAt(VertEditor::kSlopeId, ControlKind::edit, "", 80, 39, 60, 12),
      controlAt(-1, ControlKind::staticText, "%", 144, 41, 10, 8),
      controlAt(-1, ControlKind::staticText, "Begin Span Station", 7, 57, 70, 8),
      controlAt(VertEditor::kBeginStationId, ControlKind::dropDown, "", 80, 55, 113, 80),
      controlAt(-1, ControlKind::groupBox, "Vertical Curves", 7, 72, 193, 142),
      list,
      controlAt(kNewId, ControlKind::pushButton, "New", 14, 144, 40, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 58, 144, 40, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 102, 144, 40, 14),
      controlAt(-1, ControlKind::staticText, "Begin Curve Station (BC)", 14, 164, 92, 8),
      controlAt(VertEditor::kCurveStationId, ControlKind::dropDown, "", 110, 162, 83, 80),
      controlAt(-1, ControlKind::staticText, "Curve Length", 14, 180, 92, 8),
      controlAt(VertEditor::kCurveLengthId, ControlKind::dropDown, "", 110, 178, 83, 80),
      controlAt(-1, ControlKind::staticText, "End Curve Slope", 14, 196, 92, 8),
      controlAt(VertEditor::kCurveSlopeId, ControlKind::edit, "", 110, 194, 60, 12),
      controlAt(-1, ControlKind::staticText, "%", 174, 196, 10, 8),
      controlAt(kElevationsId, ControlKind::staticText, "Current Elevations\r\n\r\nSpan 1, begin\t100.98 ft",
                7, 218, 193, 66),
      controlAt(kPreviewId, ControlKind::groupBox, "", 207, 7, 178, 258),
      controlAt(VertEditor::kScaleId, ControlKind::checkBox, "Show Curve To Scale", 207, 272, 84, 10),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 293, 269, 44, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 341, 269, 44, 14),
  };
  return dialog;
}

// ready_ has to be set before drawPreview, which otherwise returns at once and leaves the
// template's sample elevations on view. The list is filled before updateControls so that the curve
// fields are enabled for the rows it now has.
bool DlgAlignmentVert::OnInitDialog() {
  BaseDlg::OnInitDialog();
  ready_ = true;
  fillCurveList();
  updateControls();
  drawPreview();
  return true;
}

// Each text is exchanged before its check, because the check finds the value in the editor by the
// control's id. The last three texts belong to the selected curve and go to the editor's own
// fields, outside the working copy.
void DlgAlignmentVert::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  VertEditor::Fields& w = editor_.working;
  const auto check = [&](int id) {
    if (std::string error = editor_.checkField(id); !error.empty()) failValidation(exchange, error);
  };
  exchange.text(VertEditor::kReferenceStationId, w.referenceStation);
  check(VertEditor::kReferenceStationId);
  exchange.text(VertEditor::kElevationId, w.elevation);
  check(VertEditor::kElevationId);
  exchange.text(VertEditor::kSlopeId, w.slope);
  check(VertEditor::kSlopeId);
  exchange.text(VertEditor::kBeginStationId, w.beginStation);
  check(VertEditor::kBeginStationId);
  exchange.text(VertEditor::kCurveStationId, editor_.curveBC);
  check(VertEditor::kCurveStationId);
  exchange.text(VertEditor::kCurveLengthId, editor_.curveLength);
  check(VertEditor::kCurveLengthId);
  exchange.text(VertEditor::kCurveSlopeId, editor_.curveSlope);
  check(VertEditor::kCurveSlopeId);
  // The scale choice affects only the drawing and has no invalid value, so no check follows.
  exchange.check(VertEditor::kScaleId, editor_.scale);
}

// A snapshot of the controls that leaves the working copy unchanged, even when the text is
// invalid. The curves are the exception: they come from the working copy, so a curve edit must be
// stored before the preview is made.
AlignmentVertEditor::Fields DlgAlignmentVert::shownFields() const {
  VertEditor::Fields shown;
  shown.referenceStation = controlText(VertEditor::kReferenceStationId);
  shown.elevation = controlText(VertEditor::kElevationId);
  shown.slope = controlText(VertEditor::kSlopeId);
  shown.beginStation = controlText(VertEditor::kBeginStationId);
  shown.curves = editor_.working.curves;
  return shown;
}

// A missing check box counts as not checked, since the cast of a null pointer gives null.
bool DlgAlignmentVert::isScaleChecked() const {
  const auto* box = qobject_cast<const QAbstractButton*>(GetDlgItem(VertEditor::kScaleId));
  return box != nullptr && box->isChecked();
}

void DlgAlignmentVert::updateControls() {
  enableCurveControls({VertEditor::kCurveStationId, VertEditor::kCurveLengthId, VertEditor::kCurveSlopeId});
}

// The elevations and the drawing come from the same result, so they cannot disagree after an edit.
// The drawing itself waits for the repaint that update() asks for.
void DlgAlignmentVert::drawPreview() {
  if (!ready_) return;
  preview_ = editor_.makePreview(shownFields());
  setControlText(kElevationsId, preview_.elevations);
  update();
}

// The scale is read from the check box at painting time and is not part of preview_. The group box
// pointer is used without a test, so the template must keep that control.
void DlgAlignmentVert::OnPaint(QPainter& painter) {
  DeviceContext dc(&painter);
  drawAlignmentPreview(dc, GetDlgItem(kPreviewId)->geometry(), preview_, isScaleChecked(), false);
}

void DlgAlignmentVert::showCurveFields() {
  setControlText(VertEditor::kCurveStationId, editor_.curveBC);
  setControlText(VertEditor::kCurveLengthId, editor_.curveLength);
  setControlText(VertEditor::kCurveSlopeId, editor_.curveSlope);
}

// Passes the text to the editor function for that control; an id other than these three is
// ignored. A new curve field needs a line here as well as a binding in the constructor.
void DlgAlignmentVert::storeCurveText(int id, const std::string& text) {
  if (id == VertEditor::kCurveStationId) editor_.editCurveStation(text);
  if (id == VertEditor::kCurveLengthId) editor_.editCurveLength(text);
  if (id == VertEditor::kCurveSlopeId) editor_.editCurveSlope(text);
}

// The store comes first because the list and the preview are both built from the editor's curves.
// The ready_ test keeps text set during initialisation from being stored as an edit.
void DlgAlignmentVert::OnCurveEdit(int id) {
  if (!ready_) return;
  storeCurveText(id, controlText(id));
  fillCurveList();
  drawPreview();
}

// Uses the picked entry because in Win32 the edit part still holds the old text when a selection
// change is reported.
void DlgAlignmentVert::OnCurveSelect(int id) {
  storeCurveText(id, chosenEntry(id));
  fillCurveList();
}
