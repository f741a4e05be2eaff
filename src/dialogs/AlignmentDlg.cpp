/*
 * Runs the curve list of an alignment form for either editor type. The editor owns the curves and
 * the current position; the dialog mirrors them in the list and leaves filling the fields, setting
 * control states and drawing to the derived class. refreshCurves fills the list before it updates
 * the control states, because those depend on the list's selection. OK builds through the editor,
 * which sends the result to the sink.
 */
#include "dialogs/AlignmentDlg.h"

#include <QComboBox>

#include "app/UnitCombo.h"
#include "dialogs/AlignmentHorzEditor.h"
#include "dialogs/AlignmentVertEditor.h"
#include "ui/MessageBoxService.h"

template <class Editor>
AlignmentDlg<Editor>::AlignmentDlg(DialogTemplate dialogTemplate, const BridgeModelInput& input,
                                   CommandSink& sink, std::string noCurvesLine, QWidget* parent)
    : BaseDlg(std::move(dialogTemplate), parent),
      editor_(input),
      sink_(sink),
      noCurvesLine_(std::move(noCurvesLine)) {
  bind(kListId, Notification::LBN_SELCHANGE, [this] { OnSelectCurve(); });
  bind(kNewId, Notification::BN_CLICKED, [this] { OnNew(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { OnCopy(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { OnDelete(); });
}

template <class Editor>
AlignmentDlg<Editor>::~AlignmentDlg() = default;

template <class Editor>
void AlignmentDlg<Editor>::OnOK() {
  if (!UpdateData(true)) return;
  std::string error;
  if (!editor_.commitAlignment(shownFields(), sink_, error)) {
    drawPreview();
    return;
  }
  BaseDlg::OnOK();
}

template <class Editor>
void AlignmentDlg<Editor>::bindUnitDropDowns(std::initializer_list<int> ids) {
  // id is captured by value because the handler runs after this loop has ended.
  for (int id : ids)
    bind(id, Notification::CBN_DROPDOWN,
         [this, id] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), alignment_form::kLengthKey); });
}

template <class Editor>
void AlignmentDlg<Editor>::bindStationDropDowns(std::initializer_list<int> ids) {
  for (int id : ids)
    bind(id, Notification::CBN_DROPDOWN,
         [this, id] { fillStationCombo(qobject_cast<QComboBox*>(GetDlgItem(id))); });
}

template <class Editor>
void AlignmentDlg<Editor>::fillCurveList() {
  resetContent(kListId);
  if (editor_.curveCount() == 0) {
    addString(kListId, noCurvesLine_);
    return;
  }
  for (int i = 0; i < editor_.curveCount(); ++i) addString(kListId, editor_.curveLine(i));
  editor_.clampCurrentIndex();
  setCurSel(kListId, editor_.currentIndex);
}

template <class Editor>
void AlignmentDlg<Editor>::enableCurveControls(std::initializer_list<int> curveIds) {
  const int count = editor_.curveCount();
  enableControl(kListId, count > 0);
  const int selected = getCurSel(kListId);
  // An empty curve list still holds the no-curves line; if that line is selected, selected is 0
  // and count is 0, so Copy and Delete stay disabled.
  const bool curve = selected >= 0 && selected < count;
  enableControl(kCopyId, curve);
  enableControl(kDeleteId, curve);
  for (int id : curveIds) enableControl(id, curve);
}

template <class Editor>
std::string AlignmentDlg<Editor>::chosenEntry(int id) const {
  const auto* combo = qobject_cast<const QComboBox*>(GetDlgItem(id));
  if (combo == nullptr || combo->currentIndex() < 0) return controlText(id);
  return combo->itemText(combo->currentIndex()).toStdString();
}

template <class Editor>
void AlignmentDlg<Editor>::refreshCurves() {
  fillCurveList();
  updateControls();
  drawPreview();
}

// editor_.currentIndex still names the old curve here, so a failed read can put the list back on
// it, and only a good read moves the editor to the new one.
template <class Editor>
void AlignmentDlg<Editor>::OnSelectCurve() {
  const int remembered = editor_.currentIndex;
  if (!UpdateData(true)) {
    setCurSel(kListId, remembered);
    return;
  }
  editor_.selectCurve(getCurSel(kListId));
  showCurveFields();
}

template <class Editor>
void AlignmentDlg<Editor>::OnNew() {
  if (const std::string error = editor_.newCurve(controlText(Editor::kReferenceStationId)); !error.empty()) {
    dialogMessageBox().showMessage(error, MessageBoxService::Buttons::ok);
    return;
  }
  showCurveFields();
  refreshCurves();
}

template <class Editor>
void AlignmentDlg<Editor>::OnCopy() {
  // The fields are not refilled because the copy has the same values as the curve it came from.
  editor_.copyCurve(getCurSel(kListId));
  refreshCurves();
}

template <class Editor>
void AlignmentDlg<Editor>::OnDelete() {
  if (editor_.curveCount() == 0) return;
  editor_.deleteCurve(getCurSel(kListId));
  showCurveFields();
  refreshCurves();
}

// The template bodies are visible only here, so another editor type needs an instantiation here
// and its extern declaration in the header.
template class AlignmentDlg<AlignmentHorzEditor>;
template class AlignmentDlg<AlignmentVertEditor>;
