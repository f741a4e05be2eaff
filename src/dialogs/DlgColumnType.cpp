/*
 * Edits column types through a list, a name, a distance reference and an embedded sheet of pages,
 * with the editor holding the current type and the queued commands. Before another type is shown,
 * made, copied or deleted, commitColumnType reads the controls and lets the editor check and queue
 * the change. After that the controls are loaded again from the editor. The queue is handed over
 * by executeCommands, which Apply and OK call after a successful commit. The selected list line
 * and the editor's currentType are separate, and selecting a line depends on that difference.
 */
#include "dialogs/DlgColumnType.h"

#include <QAbstractButton>
#include <QListWidget>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/ColumnTypePages.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "sheets/ShapePreviewView.h"
#include "ui/MessageBoxService.h"

// The manager must already have a bridge model with its input, since both are dereferenced here.
// The view is built on the sheet, so sheet_ has to stay declared before view_ in the class.
DlgColumnType::DlgColumnType(AppManager& manager, CommandSink& sink, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent),
      editor_(*manager.getBridgeModel()->getModelInput(), sink),
      sheet_(manager.getBridgeModel()->getModelInput()),
      view_(sheet_) {
  sheet_.shapePage.orientation = ColumnTypeEditor::kFromBottom;
  sheet_.materialPage.orientation = ColumnTypeEditor::kFromBottom;
  bind(kListId, Notification::LBN_SELCHANGE, [this] { onTypeSelected(); });
  bind(kNewId, Notification::BN_CLICKED, [this] { onNewType(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { onCopyType(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { onDeleteType(); });
  bind(kApplyId, Notification::BN_CLICKED, [this] { onApply(); });
  bind(kNameId, Notification::EN_CHANGE, [this] { onNameChanged(); });
  // Both buttons share one handler, which looks at the check state to learn which one was clicked.
  for (int id : {kFromTopId, kFromBottomId})
    bind(id, Notification::BN_CLICKED, [this] { onReferenceChanged(); });
}

DlgColumnType::~DlgColumnType() = default;

DialogTemplate DlgColumnType::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Column Types";
  dialog.width = 440;
  dialog.height = 248;
  ControlTemplate list = controlAt(kListId, ControlKind::listBox, "", 7, 7, 110, 190);
  list.tabStops = {76};
  ControlTemplate fromTop =
      controlAt(kFromTopId, ControlKind::radioButton, "From Column Top", 268, 11, 72, 10);
  // Starts the radio group that "From Column Bottom" joins by following directly in the control
  // list. Keep the two next to each other and in this order, because the exchange names just the
  // first button and takes the position in the group.
  fromTop.groupStart = true;
  dialog.controls = {
      list,
      controlAt(kNewId, ControlKind::pushButton, "New", 7, 201, 34, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 45, 201, 34, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 83, 201, 34, 14),
      controlAt(-1, ControlKind::staticText, "Label", 125, 11, 24, 8),
      controlAt(kNameId, ControlKind::edit, "", 150, 9, 104, 12),
      controlAt(-1, ControlKind::groupBox, "Distance Reference", 262, 0, 171, 24),
      fromTop,
      controlAt(kFromBottomId, ControlKind::radioButton, "From Column Bottom", 344, 11, 86, 10),
      controlAt(kSheetId, ControlKind::tabPlaceholder, "Tab1", 125, 28, 308, 194),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 263, 228, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 323, 228, 50, 14),
      controlAt(kApplyId, ControlKind::pushButton, "Apply", 383, 228, 50, 14),
  };
  return dialog;
}

bool DlgColumnType::OnInitDialog() {
  BaseDlg::OnInitDialog();
  // The sheet has to be embedded before its page view 0 can be given the shape preview. The list
  // is then filled before the type is loaded, because loading takes its position from the list's
  // selection.
  view_.embed(*this, kSheetId);
  attachShapePreview(view_.pageView(0), sheet_.shapePage);
  fillTypeList();
  loadColumnType(true);
  showColumnType();
  updateControls();
  return true;
}

void DlgColumnType::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  exchange.text(kNameId, editor_.workingName);
  // Trimming comes before the test, so a name of nothing but spaces is refused like an empty one.
  editor_.workingName = trim(editor_.workingName);
  if (editor_.workingName.empty()) failValidation(exchange, "Please enter a name");
  exchange.radio(kFromTopId, editor_.workingReference);
}

void DlgColumnType::OnOK() {
  // A page entry that fails its exchange ends OK here, before anything is committed, and the
  // dialog stays open.
  if (BaseDlp* page = sheet_.getActivePage(); page != nullptr && !page->UpdateData(true)) return;
  if (!commitColumnType()) return;
  editor_.executeCommands();
  BaseDlg::OnOK();
}

void DlgColumnType::onApply() {
  if (!commitColumnType()) return;
  editor_.executeCommands();
  // What was applied is now what the type was loaded with: a second OK must not queue it again.
  refreshAll();
}

// Gives 0 for the column top and 1 for the bottom. Bottom needs its own button checked and the
// other one clear, so with neither or both checked the answer is 0.
int DlgColumnType::readDatum() const {
  return isChecked(kFromBottomId) && !isChecked(kFromTopId) ? 1 : 0;
}

// Reads the name and reference first, then the active page, and passes the sheet's values to the
// editor only when both exchanges succeed. A result other than "OK" is shown as the message.
// Callers must stop on false, since the controls still hold input that was not accepted.
bool DlgColumnType::commitColumnType() {
  if (!UpdateData(true)) return false;
  if (BaseDlp* page = sheet_.getActivePage(); page != nullptr && !page->UpdateData(true)) return false;
  const std::string problem = editor_.commitColumnType(readDatum(), column_type_pages::takeValues(sheet_),
                                                       column_type_pages::read(sheet_));
  if (problem == "OK") return true;
  dialogMessageBox().showMessage(problem, MessageBoxService::Buttons::ok);
  return false;
}

// The order matters: filling the list restores the selection from currentType, loading reads that
// selection, and the name and buttons then show what the editor holds.
void DlgColumnType::refreshAll() {
  fillTypeList();
  loadColumnType(true);
  showColumnType();
  updateControls();
}

void DlgColumnType::fillTypeList() {
  resetContent(kListId);
  // With no types the list still has one line, so its line count is not the number of types. That
  // is why the other methods test editor_.count() before they trust a selection.
  if (editor_.count() == 0) {
    addString(kListId, "No column types yet");
    return;
  }
  for (int i = 0; i < editor_.count(); ++i)
    addString(kListId, editor_.lineText(i, editor_.type(i).getName()));
  // A current type outside the range, for instance -1, leaves the list without a selection.
  if (editor_.currentType >= 0 && editor_.currentType < editor_.count())
    setCurSel(kListId, editor_.currentType);
}

// The position is -1 when the list is not to be asked or holds just the placeholder line. The last
// argument tells the pages whether there is a type to show at all.
void DlgColumnType::loadColumnType(bool fromList) {
  const int position = fromList && editor_.count() > 0 ? getCurSel(kListId) : -1;
  column_type_pages::showValues(sheet_, editor_.loadColumnType(position), editor_.count() > 0);
}

void DlgColumnType::showColumnType() {
  setControlText(kNameId, editor_.workingName);
  for (int id : {kFromTopId, kFromBottomId})
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
      button->setChecked(id == kFromTopId + editor_.workingReference);
}

// Copy needs a valid selection, and Delete also needs a type that is not in use. With no types the
// list, name and reference are disabled, but New is left alone so that a first type can be made.
void DlgColumnType::updateControls() {
  const bool any = editor_.count() > 0;
  const int selected = any ? getCurSel(kListId) : -1;
  const bool valid = selected >= 0 && selected < editor_.count();
  enableControl(kCopyId, valid);
  enableControl(kDeleteId, valid && !editor_.isInUse(selected));
  for (int id : {kListId, kNameId, kFromTopId, kFromBottomId}) enableControl(id, any);
}

// By now the list has moved to the clicked line, while currentType still names the type whose
// values are in the controls. The commit therefore has to come before the load, which follows the
// new selection. If the commit fails, both are set back to the old type and its input stays on
// screen.
void DlgColumnType::onTypeSelected() {
  const int remembered = editor_.currentType;
  if (commitColumnType()) {
    loadColumnType(true);
    showColumnType();
    updateControls();
    return;
  }
  editor_.currentType = remembered;
  setCurSel(kListId, remembered);
}

void DlgColumnType::onNewType() {
  // The refusal is asked for before the commit, so a refused New queues nothing.
  if (const std::string refusal = editor_.newTypeRefusal(); !refusal.empty()) {
    dialogMessageBox().showMessage(refusal, MessageBoxService::Buttons::ok);
    return;
  }
  if (!commitColumnType()) return;
  editor_.addNewType();
  refreshAll();
}

void DlgColumnType::onCopyType() {
  // Committing first puts the values still in the controls through the checks before the type is
  // copied.
  if (!commitColumnType()) return;
  editor_.copyCurrentType();
  refreshAll();
}

void DlgColumnType::onDeleteType() {
  if (!commitColumnType()) return;
  editor_.deleteCurrentType();
  refreshAll();
}

// Shows the name in the list while it is being typed, trimmed as the exchange will trim it. The
// editor's working name is not changed here; that waits for the next commit. The range test keeps
// the placeholder line from being overwritten when there are no types.
void DlgColumnType::onNameChanged() {
  const int index = editor_.currentType;
  auto* list = qobject_cast<QListWidget*>(GetDlgItem(kListId));
  if (list == nullptr || index < 0 || index >= editor_.count()) return;
  // The line is replaced where it stands, so the selection stays without a notification.
  if (QListWidgetItem* item = list->item(index))
    item->setText(QString::fromStdString(editor_.lineText(index, trim(controlText(kNameId)))));
  setCurSel(kListId, index);
}

// Passes on 0 for top or 1 for bottom to relabel the pages at once. The reference that is stored
// is read again at the commit, by readDatum.
void DlgColumnType::onReferenceChanged() {
  column_type_pages::relabel(sheet_, isChecked(kFromTopId) ? 0 : 1);
}
