/*
 * Shows one stiffness set at a time in a six by six grid and moves edits between the controls and
 * a StiffnessEditor. New, Copy, Delete, Apply, OK and a change of selection first go through
 * commitCurrentSet(), which reads and checks the fields, and they stop if it fails. refresh() then
 * rebuilds the screen in a fixed order, list before fields before enabling, because the later
 * steps read the selection that the first one made. OK and Apply also have the editor execute its
 * commands.
 */
#include "dialogs/DlgStiffness.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "app/UnitCombo.h"
#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "ui/FieldDisplay.h"
#include "ui/MessageBoxService.h"

namespace {

const char* const kDegreeNames[6] = {"F1", "F2", "F3", "M1", "M2", "M3"};

}  // namespace

DlgStiffness::DlgStiffness(AppManager& manager, CommandSink& sink, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(*manager.getBridgeModel()->getModelInput(), sink) {
  bind(kNameId, Notification::EN_CHANGE, [this] { OnChangeName(); });
  for (int id : {kTranslationId, kRotationId, kAllTermsId})
    bind(id, Notification::BN_CLICKED, [this] { OnStiffnessType(); });
  for (int i = 0; i < StiffnessEditor::kTermCount; ++i) {
    const StiffnessEditor::Term& term = StiffnessEditor::terms()[static_cast<std::size_t>(i)];
    bind(term.cellId, Notification::CBN_DROPDOWN, [this, i] { OnDropdownCell(i); });
    // A diagonal term has no partner cell. The others need both bindings below, since typing and
    // picking an entry arrive as separate notifications.
    if (term.diagonal) continue;
    bind(term.cellId, Notification::CBN_EDITCHANGE,
         [this, id = term.cellId, mirror = term.mirrorId] { mirrorTypedText(id, mirror); });
    bind(term.cellId, Notification::CBN_SELCHANGE,
         [this, id = term.cellId, mirror = term.mirrorId] { mirrorSelectedText(id, mirror); });
  }
  bind(kListId, Notification::LBN_SELCHANGE, [this] { OnSelchangeSetList(); });
  bind(kNewId, Notification::BN_CLICKED, [this] { OnNew(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { OnCopy(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { OnDelete(); });
  bind(kApplyId, Notification::BN_CLICKED, [this] { OnApply(); });
}

DlgStiffness::~DlgStiffness() = default;

DialogTemplate DlgStiffness::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Spring / Stiffness Coefficients";
  // The cells are wide enough for a stiffness with its unit ("26250.00 kN·m/rad"): the unit is
  // what tells a translation term from a rotation term.
  constexpr int gridX = 134, gridY = 76, cellWidth = 80, cellStep = 82, rowStep = 20;
  // Right edge of the last column: 134 + 5 * 82 + 80 = 624, which makes the dialog 631 wide. The
  // group box and the bottom buttons are placed from it too.
  constexpr int right = gridX + 5 * cellStep + cellWidth;
  dialog.width = right + 7;
  dialog.height = 246;
  ControlTemplate list = controlAt(kListId, ControlKind::listBox, "", 7, 7, 104, 186);
  list.tabStops = {61};
  dialog.controls = {
      list,
      controlAt(kNewId, ControlKind::pushButton, "New", 7, 199, 33, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 42, 199, 33, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 77, 199, 34, 14),
      controlAt(-1, ControlKind::staticText, "Label", 120, 9, 24, 8),
      controlAt(kNameId, ControlKind::edit, "", 148, 7, 160, 12),
      controlAt(-1, ControlKind::groupBox, "Stiffness Type", 120, 26, right - 120, 28),
      controlAt(kTranslationId, ControlKind::radioButton, "Translation Terms", 130, 38, 90, 10),
      controlAt(kRotationId, ControlKind::radioButton, "Rotation Terms", 310, 38, 90, 10),
      controlAt(kAllTermsId, ControlKind::radioButton, "All Terms  [6x6]", 490, 38, 90, 10),
  };
  // Index 7 is the Translation button, counting the list as 0. A control inserted before it in the
  // list above would shift the index and start the radio group at the wrong control.
  dialog.controls[7].groupStart = true;
  for (int c = 0; c < 6; ++c)
    dialog.controls.push_back(controlAt(-1, ControlKind::centredStaticText, kDegreeNames[c],
                                        gridX + c * cellStep, gridY - 12, cellWidth, 8));
  for (int r = 0; r < 6; ++r) {
    dialog.controls.push_back(
        controlAt(-1, ControlKind::staticText, kDegreeNames[r], 120, gridY + r * rowStep + 2, 14, 8));
    // The loops count from 0 but cellId() from 1. For r = 1 and c = 2 the cell is cellId(2, 3) =
    // 1274 + 6 + 2 = 1282, placed at x = 134 + 2 * 82 = 298 and y = 76 + 20 = 96.
    for (int c = 0; c < 6; ++c)
      dialog.controls.push_back(controlAt(cellId(r + 1, c + 1), ControlKind::dropDown, "",
                                          gridX + c * cellStep, gridY + r * rowStep, cellWidth, 80));
  }
  dialog.controls.push_back(controlAt(IDOK, ControlKind::defaultPushButton, "OK", right - 166, 225, 50, 14));
  dialog.controls.push_back(controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", right - 108, 225, 50, 14));
  dialog.controls.push_back(controlAt(kApplyId, ControlKind::pushButton, "Apply", right - 50, 225, 50, 14));
  return dialog;
}

// Whatever is not one of the first two buttons counts as all terms, including the 0 that
// checkedRadio() returns when none is checked.
int DlgStiffness::typeFromRadio(int radioId) {
  if (radioId == kTranslationId) return 0;
  if (radioId == kRotationId) return 1;
  return 2;
}

bool DlgStiffness::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // Disables the 1 + 2 + 3 + 4 + 5 = 15 cells below the diagonal. Once is enough, because
  // updateControls() sets only the terms' own cells and not their mirrors.
  for (int r = 2; r <= 6; ++r)
    for (int c = 1; c < r; ++c) enableControl(cellId(r, c), false);
  refresh();
  return true;
}

void DlgStiffness::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  exchange.text(kNameId, editor_.editedName);
  if (const std::string problem = editor_.checkName(); problem != "OK") failValidation(exchange, problem);
  // editedType is the button's offset from Translation, so 0, 1 and 2 here match the results of
  // typeFromRadio() and can be added to kTranslationId to find the button again.
  exchange.radio(kTranslationId, editor_.editedType);
  for (int i = 0; i < StiffnessEditor::kTermCount; ++i) {
    const auto& term = StiffnessEditor::terms()[static_cast<std::size_t>(i)];
    exchange.text(term.cellId, editor_.editedTexts[static_cast<std::size_t>(i)]);
    if (const std::string problem = editor_.checkTerm(i); problem != "OK") failValidation(exchange, problem);
  }
}

void DlgStiffness::OnOK() {
  if (!commitCurrentSet()) return;
  editor_.executeCommands();
  BaseDlg::OnOK();
}

// commitChecked() relies on the checks made in DoDataExchange, so it must not run after a failed
// UpdateData().
bool DlgStiffness::commitCurrentSet() {
  if (!UpdateData(true)) return false;
  editor_.commitChecked();
  return true;
}

void DlgStiffness::refresh() {
  fillSetList();
  loadSetFields(true);
  showSetFields();
  updateControls();
}

void DlgStiffness::fillSetList() {
  if (GetDlgItem(kListId) == nullptr) return;
  resetContent(kListId);
  // The message takes up a row of the list although there is no set behind it. That is why the
  // other methods test count() and use -1 instead of taking getCurSel() as a set index.
  if (editor_.count() == 0) {
    addString(kListId, "No stiffness sets yet");
    return;
  }
  for (int i = 0; i < editor_.count(); ++i) addString(kListId, editor_.lineText(i, editor_.set(i).getName()));
  if (editor_.currentIndex >= 0 && editor_.currentIndex < editor_.count())
    setCurSel(kListId, editor_.currentIndex);
}

void DlgStiffness::loadSetFields(bool fromList) {
  int index = -1;
  if (fromList) {
    if (GetDlgItem(kListId) == nullptr) return;
    index = editor_.count() == 0 ? -1 : getCurSel(kListId);
  }
  editor_.loadFields(index);
}

void DlgStiffness::showSetFields() {
  if (GetDlgItem(kListId) == nullptr) return;
  const int selected = editor_.count() == 0 ? -1 : getCurSel(kListId);
  // Once a set is shown, both indexes name the same row. They part only while another row is being
  // selected.
  editor_.currentIndex = selected;
  editor_.editedIndex = selected;
  if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(kTranslationId + editor_.editedType)))
    button->setChecked(true);
  setControlText(kNameId, editor_.editedName);
  for (std::size_t i = 0; i < StiffnessEditor::terms().size(); ++i) {
    const auto& term = StiffnessEditor::terms()[i];
    setControlText(term.cellId, editor_.editedTexts[i]);
    if (!term.diagonal) setControlText(term.mirrorId, editor_.editedTexts[i]);
  }
  // Values with their units are wider than the cells: show each from its start.
  for (int id = kFirstCellId; id <= kLastCellId; ++id)
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(id)); combo && combo->lineEdit())
      combo->lineEdit()->setCursorPosition(0);
}

int DlgStiffness::checkedRadio() const {
  for (int id : {kTranslationId, kRotationId, kAllTermsId})
    if (const auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)); button && button->isChecked())
      return id;
  return 0;
}

void DlgStiffness::updateControls() {
  if (GetDlgItem(kListId) == nullptr) return;
  const int selected = editor_.count() == 0 ? -1 : getCurSel(kListId);
  const bool valid = selected >= 0 && selected < editor_.count();
  enableControl(kCopyId, valid);
  // valid is tested first, so isInUse() is not asked about row -1. A set in use can be copied but
  // not deleted.
  enableControl(kDeleteId, valid && !editor_.isInUse(selected));
  const bool any = editor_.count() > 0;
  for (int id : {kListId, kNameId, kTranslationId, kRotationId, kAllTermsId, kApplyId})
    enableControl(id, any);
  const int type = typeFromRadio(checkedRadio());
  for (const auto& term : StiffnessEditor::terms()) {
    bool enabled = any;
    // Types 0 and 1 leave only diagonal cells open. Neighbours on the diagonal are 7 ids apart,
    // one row of 6 plus one column, so 1274, 1281 and 1288 are rows 1 to 3, and 1295, 1302 and
    // 1309 are rows 4 to 6. Type 2 meets neither condition and keeps all the terms enabled.
    if (type == 0) enabled = enabled && (term.cellId == 1274 || term.cellId == 1281 || term.cellId == 1288);
    if (type == 1) enabled = enabled && (term.cellId == 1295 || term.cellId == 1302 || term.cellId == 1309);
    enableControl(term.cellId, enabled);
  }
}

void DlgStiffness::OnChangeName() {
  const int index = editor_.currentIndex;
  auto* list = qobject_cast<QListWidget*>(GetDlgItem(kListId));
  // With no sets the count is 0 and the index test fails, so the message row is not overwritten
  // with a name.
  if (list == nullptr || index < 0 || index >= editor_.count()) return;
  // The entry's text is replaced where it stands, so the selection stays without a notification.
  if (QListWidgetItem* item = list->item(index))
    item->setText(QString::fromStdString(editor_.lineText(index, trim(controlText(kNameId)))));
  setCurSel(kListId, index);
}

// The clicked button is already checked when this runs, so a refused change has to check the old
// one again. updateControls() comes last because it reads the buttons, not editedType.
void DlgStiffness::OnStiffnessType() {
  const int r = checkedRadio() - kTranslationId;
  if (r != editor_.editedType) {
    if (const std::string refusal = editor_.typeChangeRefusal(r); !refusal.empty()) {
      dialogMessageBox().showMessage(refusal, MessageBoxService::Buttons::ok);
      if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(kTranslationId + editor_.editedType)))
        button->setChecked(true);
    } else {
      editor_.editedType = r;
    }
  }
  updateControls();
}

// The list already stands on the new row while the fields still belong to the previous set, whose
// index is in currentIndex. That set is committed first; if a check fails, the selection goes back
// to it and the fields keep their text.
void DlgStiffness::OnSelchangeSetList() {
  editor_.editedIndex = editor_.currentIndex;
  if (commitCurrentSet()) {
    loadSetFields(true);
    showSetFields();
    updateControls();
    return;
  }
  editor_.currentIndex = editor_.editedIndex;
  setCurSel(kListId, editor_.editedIndex);
}

void DlgStiffness::OnNew() {
  if (!commitCurrentSet()) return;
  editor_.addNewSet();
  refresh();
}

void DlgStiffness::OnCopy() {
  if (!commitCurrentSet()) return;
  editor_.copyCurrentSet();
  refresh();
}

void DlgStiffness::OnDelete() {
  if (!commitCurrentSet()) return;
  editor_.deleteCurrentSet();
  refresh();
}

void DlgStiffness::OnApply() {
  if (!commitCurrentSet()) return;
  editor_.executeCommands();
  refresh();
}

// term is an index into terms(), not a cell id, because the term's quantity is needed as well as
// its cell.
void DlgStiffness::OnDropdownCell(int term) {
  if (auto* combo = qobject_cast<QComboBox*>(
          GetDlgItem(StiffnessEditor::terms()[static_cast<std::size_t>(term)].cellId)))
    fillUnitCombo(combo, StiffnessEditor::terms()[static_cast<std::size_t>(term)].quantity);
}

void DlgStiffness::mirrorTypedText(int id, int mirrorId) {
  setControlText(mirrorId, controlText(id));
}

// Takes the text from the picked entry by its index instead of reading the cell's text; a negative
// index means there is no entry to copy.
void DlgStiffness::mirrorSelectedText(int id, int mirrorId) {
  auto* combo = qobject_cast<QComboBox*>(GetDlgItem(id));
  if (combo == nullptr || combo->currentIndex() < 0) return;
  setControlText(mirrorId, comboEntryText(*combo, combo->currentIndex()));
}
