/*
 * Runs the horizontal alignment dialog by passing data between its controls and editor_, which
 * holds the working texts and the curves. The reference and offset fields stay in the controls
 * while the user types and reach the editor's working copy only through DoDataExchange. The curve
 * fields go to the editor at once, because their text belongs to the curve picked in the list. The
 * preview is computed from a snapshot of the controls, kept in preview_ and painted from there.
 * Nothing is previewed until OnInitDialog has set ready_.
 */
#include "dialogs/DlgAlignmentHorz.h"

#include <QAbstractButton>
#include <QPainter>

#include "core/AppManager.h"
#include "dialogs/AlignmentPreviewDrawing.h"
#include "model/BridgeModel.h"
#include "ui/DeviceContext.h"

using Editor = AlignmentHorzEditor;

// The bridge model and its model input are dereferenced for the base class before the body runs,
// so both must exist when the dialog is created.
DlgAlignmentHorz::DlgAlignmentHorz(AppManager& manager, CommandSink& sink, QWidget* parent)
    : AlignmentDlg(dialogTemplate(), *manager.getBridgeModel()->getModelInput(), sink, "No horizontal curves",
                   parent) {
  bind(Editor::kBearingId, Notification::EN_CHANGE, [this] { OnFieldChange(); });
  // These fields belong to the alignment as a whole, so an edit needs no store in the editor.
  // OnFieldChange redraws from what the controls show.
  for (int id : {Editor::kReferenceStationId, Editor::kFirstCoordinateId, Editor::kSecondCoordinateId,
                 Editor::kBeginStationId, Editor::kOffsetAId, Editor::kOffsetBId, Editor::kOffsetStationAId,
                 Editor::kOffsetStationBId})
    bind(id, Notification::CBN_EDITCHANGE, [this] { OnFieldChange(); });
  // A drop list has no text to type in, so the notification to listen for is the selection change
  // and not the edit change.
  for (int id : {Editor::kNorthSouthId, Editor::kEastWestId})
    bind(id, Notification::CBN_SELCHANGE, [this] { OnFieldChange(); });
  bindUnitDropDowns({Editor::kFirstCoordinateId, Editor::kSecondCoordinateId, Editor::kCurveRadiusId,
                     Editor::kOffsetAId, Editor::kOffsetBId});
  bindStationDropDowns({Editor::kReferenceStationId, Editor::kBeginStationId, Editor::kCurveStationId,
                        Editor::kOffsetStationAId, Editor::kOffsetStationBId});
  // Curve fields have handlers of their own because an edit must change the selected curve in the
  // editor before the list and the preview are rebuilt. The two combo boxes need one for typing
  // and one for picking an entry.
  bind(Editor::kCurveStationId, Notification::CBN_EDITCHANGE, [this] { OnCurveStationEdit(); });
  bind(Editor::kCurveStationId, Notification::CBN_SELCHANGE, [this] { OnCurveStationSelect(); });
  bind(Editor::kCurveDirectionId, Notification::CBN_SELCHANGE, [this] { OnCurveDirectionSelect(); });
  bind(Editor::kCurveRadiusId, Notification::CBN_EDITCHANGE, [this] { OnCurveRadiusEdit(); });
  bind(Editor::kCurveRadiusId, Notification::CBN_SELCHANGE, [this] { OnCurveRadiusSelect(); });
  bind(Editor::kCurveBearingId, Notification::EN_CHANGE, [this] { OnCurveBearingChange(); });
  for (int id : {Editor::kNoOffsetId, kConstantId, kVariableId})
    bind(id, Notification::BN_CLICKED, [this] { OnOffsetType(); });
}

DlgAlignmentHorz::~DlgAlignmentHorz() = default;

// It is static because the constructor passes its result to the base class, before this object's
// own members exist.
DialogTemplate DlgAlignmentHorz::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Horizontal Alignment";
  dialog.width = 387;
  dialog.height = 330;
  ControlTemplate list = controlAt(kListId, ControlKind::listBox, "", 14, 84, 179, 60);
  list.tabStops = {40, 100};
  ControlTemplate noOffset =
      controlAt(Editor::kNoOffsetId, ControlKind::radioButton, "No Offset", 14, 248, 55, 10);
  // DoDataExchange names only this first radio button, so it has to open the group, with Constant
  // and Variable following in that order. The same order gives the offset type: 0 for none, 1 for
  // constant, 2 for variable.
  noOffset.groupStart = true;
  // The numbers are x, y, width and height in dialog units. As in Win32 templates, a combo's
  // height covers its opened list, which is why 80 fits on rows that are 16 apart. The preview
  // frame ends at 207 + 173 = 380, leaving a margin of 7 in the width of 387. Labels that the code
  // does not look up have the id -1.
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Beginning Bearing", 7, 9, 70, 8),
      controlAt(Editor::kBearingId, ControlKind::edit, "", 80, 7, 113, 12),
      controlAt(-1, ControlKind::staticText, "Beginning Station", 7, 25, 70, 8),
      controlAt(Editor::kReferenceStationId, ControlKind::dropDown, "", 80, 23, 113, 80),
      controlAt(Editor::kNorthSouthId, ControlKind::dropList, "", 7, 39, 28, 40),
      controlAt(Editor::kFirstCoordinateId, ControlKind::dropDown, "", 37, 39, 62, 80),
      controlAt(Editor::kEastWestId, ControlKind::dropList, "", 103, 39, 28, 40),
      controlAt(Editor::kSecondCoordinateId, ControlKind::dropDown, "", 133, 39, 60, 80),
      controlAt(-1, ControlKind::staticText, "Begin Span Station", 7, 57, 70, 8),
      controlAt(Editor::kBeginStationId, ControlKind::dropDown, "", 80, 55, 113, 80),
      controlAt(-1, ControlKind::groupBox, "Horizontal Curves", 7, 72, 193, 160),
      list,
      controlAt(kNewId, ControlKind::pushButton, "New", 14, 148, 40, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 58, 148, 40, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 102, 148, 40, 14),
      controlAt(-1, ControlKind::staticText, "Begin Curve Station (BC)", 14, 168, 92, 8),
      controlAt(Editor::kCurveStationId, ControlKind::dropDown, "", 110, 166, 83, 80),
      controlAt(-1, ControlKind::staticText, "Direction", 14, 184, 92, 8),
      controlAt(Editor::kCurveDirectionId, ControlKind::dropList, "", 110, 182, 30, 40),
      controlAt(-1, ControlKind::staticText, "Curve Radius", 14, 200, 92, 8),
      controlAt(Editor::kCurveRadiusId, ControlKind::dropDown, "", 110, 198, 83, 80),
      controlAt(-1, ControlKind::staticText, "End Curve Bearing", 14, 216, 92, 8),
      controlAt(Editor::kCurveBearingId, ControlKind::edit, "", 110, 214, 83, 12),
      controlAt(-1, ControlKind::groupBox, "Bridge Offset", 7, 236, 193, 87),
      noOffset,
      controlAt(kConstantId, ControlKind::radioButton, "Constant", 72, 248, 50, 10),
      controlAt(kVariableId, ControlKind::radioButton, "Variable", 125, 248, 50, 10),
      controlAt(-1, ControlKind::staticText, "Offset", 14, 264, 28, 8),
      controlAt(Editor::kOffsetAId, ControlKind::dropDown, "", 44, 262, 62, 80),
      controlAt(-1, ControlKind::staticText, "at Station", 110, 264, 36, 8),
      controlAt(Editor::kOffsetStationAId, ControlKind::dropDown, "", 148, 262, 45, 80),
      controlAt(-1, ControlKind::staticText, "Offset", 14, 280, 28, 8),
      controlAt(Editor::kOffsetBId, ControlKind::dropDown, "", 44, 278, 62, 80),
      controlAt(-1, ControlKind::staticText, "at Station", 110, 280, 36, 8),
      controlAt(Editor::kOffsetStationBId, ControlKind::dropDown, "", 148, 278, 45, 80),
      controlAt(-1, ControlKind::staticText,
                "A positive offset indicates a bridge CL to the right of the alignment", 14, 296, 180, 18),
      controlAt(kPreviewId, ControlKind::groupBox, "", 207, 7, 173, 295),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 270, 309, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 330, 309, 50, 14),
  };
  return dialog;
}

// The order matters. While ready_ is false, drawPreview and the text edit handlers return at once,
// so text set by the base initialisation is not taken for typing. The combos must be filled before
// drawPreview, which reads their selections, and the curve list before updateControls, which reads
// the selected row.
bool DlgAlignmentHorz::OnInitDialog() {
  BaseDlg::OnInitDialog();
  ready_ = true;
  fillDirectionCombos();
  fillCurveList();
  updateControls();
  drawPreview();
  return true;
}

// Moves the fields between the controls and the editor. A check gets only the control's id and
// looks at what the editor holds, so it has to come after the exchange of that same field.
void DlgAlignmentHorz::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  Editor::Fields& w = editor_.working;
  const auto check = [&](int id) {
    if (std::string error = editor_.checkField(id); !error.empty()) failValidation(exchange, error);
  };
  exchange.text(Editor::kBearingId, w.bearing);
  check(Editor::kBearingId);
  exchange.text(Editor::kReferenceStationId, w.referenceStation);
  check(Editor::kReferenceStationId);
  exchange.comboIndex(Editor::kNorthSouthId, w.nsIndex);
  exchange.comboIndex(Editor::kEastWestId, w.ewIndex);
  exchange.text(Editor::kFirstCoordinateId, w.firstCoordinate);
  check(Editor::kFirstCoordinateId);
  exchange.text(Editor::kSecondCoordinateId, w.secondCoordinate);
  check(Editor::kSecondCoordinateId);
  exchange.text(Editor::kBeginStationId, w.beginStation);
  check(Editor::kBeginStationId);
  // The curve texts go to the editor's own fields and not into the working copy, since they
  // describe just the selected curve. The list of curves has no exchange here, because the edit
  // handlers keep it up to date.
  exchange.text(Editor::kCurveStationId, editor_.curveBC);
  check(Editor::kCurveStationId);
  exchange.text(Editor::kCurveRadiusId, editor_.curveRadius);
  check(Editor::kCurveRadiusId);
  exchange.comboIndex(Editor::kCurveDirectionId, editor_.curveDirection);
  exchange.text(Editor::kCurveBearingId, editor_.curveBearing);
  check(Editor::kCurveBearingId);
  exchange.radio(Editor::kNoOffsetId, w.offsetType);
  exchange.text(Editor::kOffsetAId, w.offsetA);
  check(Editor::kOffsetAId);
  exchange.text(Editor::kOffsetBId, w.offsetB);
  check(Editor::kOffsetBId);
  exchange.text(Editor::kOffsetStationAId, w.offsetStationA);
  check(Editor::kOffsetStationAId);
  exchange.text(Editor::kOffsetStationBId, w.offsetStationB);
  check(Editor::kOffsetStationBId);
}

// Takes a snapshot of the controls as they stand, with text that may be half typed or invalid, and
// leaves the working copy alone. This lets the preview follow the typing before anything has
// passed DoDataExchange.
AlignmentHorzEditor::Fields DlgAlignmentHorz::shownFields() const {
  Editor::Fields shown;
  shown.bearing = controlText(Editor::kBearingId);
  shown.referenceStation = controlText(Editor::kReferenceStationId);
  shown.nsIndex = getCurSel(Editor::kNorthSouthId);
  shown.firstCoordinate = controlText(Editor::kFirstCoordinateId);
  shown.ewIndex = getCurSel(Editor::kEastWestId);
  shown.secondCoordinate = controlText(Editor::kSecondCoordinateId);
  shown.beginStation = controlText(Editor::kBeginStationId);
  // The controls show only one curve in full, so the curves come from the working copy. An edit
  // handler must therefore store its change before it calls drawPreview.
  shown.curves = editor_.working.curves;
  shown.offsetType = checkedOffsetType();
  shown.offsetA = controlText(Editor::kOffsetAId);
  shown.offsetB = controlText(Editor::kOffsetBId);
  shown.offsetStationA = controlText(Editor::kOffsetStationAId);
  shown.offsetStationB = controlText(Editor::kOffsetStationBId);
  return shown;
}

// Returns the position of the checked button in the offset group, so Variable gives 2. The result
// is -1 when none is checked or the buttons do not exist, since the cast of a null pointer is
// null.
int DlgAlignmentHorz::checkedOffsetType() const {
  const int ids[] = {Editor::kNoOffsetId, kConstantId, kVariableId};
  for (int i = 0; i < 3; ++i)
    if (const auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(ids[i]));
        button && button->isChecked())
      return i;
  return -1;
}

void DlgAlignmentHorz::fillDirectionCombos() {
  const int ids[] = {Editor::kNorthSouthId, Editor::kEastWestId, Editor::kCurveDirectionId};
  // All three combos are looked up before the first is cleared, so a missing one leaves the others
  // untouched.
  for (int id : ids)
    if (GetDlgItem(id) == nullptr) return;
  for (int id : ids) resetContent(id);
  // Entry i shows the editor's code for index i, so the selected position can be used directly as
  // nsIndex, ewIndex or curveDirection. Adding entries in another order would swap the directions.
  for (int i = 0; i < 2; ++i) {
    addString(Editor::kNorthSouthId, std::string(1, Editor::nsCodeAt(i)));
    addString(Editor::kEastWestId, std::string(1, Editor::ewCodeAt(i)));
    addString(Editor::kCurveDirectionId, std::string(1, Editor::lrCodeAt(i)));
  }
  // Selections are set after the entries are added, because clearing a combo also drops its
  // selection.
  setCurSel(Editor::kNorthSouthId, editor_.working.nsIndex);
  setCurSel(Editor::kEastWestId, editor_.working.ewIndex);
  setCurSel(Editor::kCurveDirectionId, editor_.curveDirection);
}

// Curve controls need a selected row that stands for a real curve. With no curves the count is 0,
// and even a selected row 0 fails the test 0 < 0, so the fields stay disabled.
void DlgAlignmentHorz::updateControls() {
  const int count = editor_.curveCount();
  enableControl(kListId, count > 0);
  const int selected = getCurSel(kListId);
  const bool curve = selected >= 0 && selected < count;
  for (int id : {kCopyId, kDeleteId, Editor::kCurveStationId, Editor::kCurveDirectionId,
                 Editor::kCurveRadiusId, Editor::kCurveBearingId})
    enableControl(id, curve);
  const int type = checkedOffsetType();
  // Without a checked button there is no offset type to go by, so the offset fields keep the state
  // they have.
  if (type < 0) return;
  // Type 0 disables all four offset fields, type 1 enables only the first offset, and type 2
  // enables both offsets and both stations.
  enableControl(Editor::kOffsetAId, type >= 1);
  for (int id : {Editor::kOffsetBId, Editor::kOffsetStationAId, Editor::kOffsetStationBId})
    enableControl(id, type == 2);
}

// Computes the preview once per change and keeps it. The update() call only asks for a repaint, so
// OnPaint can run again, for example when the window is uncovered, without evaluating the input.
void DlgAlignmentHorz::drawPreview() {
  if (!ready_) return;
  preview_ = editor_.makePreview(shownFields());
  update();
}

// The preview's group box serves as the frame of the drawing, so it must be in the template: its
// pointer is used without a test. The vertical dialog passes its scale check box as the first of
// the two flags, while a plan is drawn with that flag fixed to true.
void DlgAlignmentHorz::OnPaint(QPainter& painter) {
  DeviceContext dc(&painter);
  drawAlignmentPreview(dc, GetDlgItem(kPreviewId)->geometry(), preview_, true, true);
}

// Writes the editor's curve texts back to the controls, the opposite direction to the edit
// handlers. A new curve field needs a line here, in updateControls and in DoDataExchange.
void DlgAlignmentHorz::showCurveFields() {
  setControlText(Editor::kCurveStationId, editor_.curveBC);
  setControlText(Editor::kCurveRadiusId, editor_.curveRadius);
  setControlText(Editor::kCurveBearingId, editor_.curveBearing);
  setCurSel(Editor::kCurveDirectionId, editor_.curveDirection);
}

// Stores the text first, since the list and the preview are both built from the editor's curves.
// Typing is stored as it comes, and checkField judges it in DoDataExchange.
void DlgAlignmentHorz::OnCurveStationEdit() {
  if (!ready_) return;
  editor_.editCurveStation(controlText(Editor::kCurveStationId));
  fillCurveList();
  drawPreview();
}

// Reads the picked entry and not the control's text, because in Win32 a selection change is
// reported before the edit part shows the new entry.
void DlgAlignmentHorz::OnCurveStationSelect() {
  editor_.editCurveStation(chosenEntry(Editor::kCurveStationId));
  fillCurveList();
}

// The direction is passed as an index, 0 or 1, which matches the order in which
// fillDirectionCombos added the codes.
void DlgAlignmentHorz::OnCurveDirectionSelect() {
  editor_.chooseCurveDirection(getCurSel(Editor::kCurveDirectionId));
  fillCurveList();
  drawPreview();
}

void DlgAlignmentHorz::OnCurveRadiusEdit() {
  if (!ready_) return;
  editor_.editCurveRadius(controlText(Editor::kCurveRadiusId));
  fillCurveList();
  drawPreview();
}

// As with the station, the picked entry is what counts here, not the text still in the edit part.
void DlgAlignmentHorz::OnCurveRadiusSelect() {
  editor_.editCurveRadius(chosenEntry(Editor::kCurveRadiusId));
  fillCurveList();
}

void DlgAlignmentHorz::OnCurveBearingChange() {
  if (!ready_) return;
  editor_.editCurveBearing(controlText(Editor::kCurveBearingId));
  fillCurveList();
  drawPreview();
}

// The new type is read from the radio buttons both times, so the working copy's offsetType stays
// as it was until the next DoDataExchange.
void DlgAlignmentHorz::OnOffsetType() {
  updateControls();
  drawPreview();
}
