/*
 * Runs the bents dialog: two lists, a label and an embedded sheet of pages, all working on the
 * data in editor_. Most actions follow one path: commit() stores what is shown, the editor carries
 * out the change, and a refresh function rebuilds the lists, fields and buttons from the editor.
 * If commit() refuses the input, the action does not happen. List rows and bent indexes are
 * different numbers, and the editor translates between them. Apply and OK both hand over the work
 * through executeCommands().
 */
#include "dialogs/DlgBent.h"

#include <QListWidget>
#include <QPushButton>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/DlgColumnsInBent.h"
#include "dialogs/DlgConnectMember.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "ui/MessageBoxService.h"
#include "ui/WindowPopupMenu.h"

// view_ is built from the editor's sheet, so editor_ must be declared before view_ in the class:
// members are initialised in the order of declaration.
DlgBent::DlgBent(AppManager& manager, CommandSink& sink, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent),
      editor_(*manager.getBridgeModel(), sink, manager.getUserUnitSystem()),
      view_(editor_.sheet()) {
  editor_.sheet().columnPage.owner = this;
  bind(kNameId, Notification::EN_CHANGE, [this] { OnLabelChange(); });
  bind(kBentListId, Notification::LBN_SELCHANGE, [this] { OnBentSelChange(); });
  bind(kNewBentId, Notification::BN_CLICKED, [this] { OnNewBent(); });
  // Bent actions refresh with afterBentAction, which also rebuilds the bent list. The column
  // actions below use showAll, which leaves that list as it is.
  bindAfterCommit(kCopyBentId, &BentsEditor::copyBent, &DlgBent::afterBentAction);
  bindAfterCommit(kDeleteBentId, &BentsEditor::deleteBent, &DlgBent::afterBentAction);
  bind(kColumnListId, Notification::LBN_SELCHANGE, [this] { OnSelectColumn(); });
  // This button cannot use bindAfterCommit because of the test in front. Without column types the
  // user gets the message before anything is validated or stored.
  bind(kNewColumnId, Notification::BN_CLICKED, [this] {
    if (!editor_.hasColumnTypes()) {
      dialogMessageBox().showMessage(BentsEditor::kNoColumnTypeMessage);
      return;
    }
    if (!commit()) return;
    editor_.newColumn();
    showAll();
  });
  bindAfterCommit(kCopyColumnId, &BentsEditor::copyColumn, &DlgBent::showAll);
  bindAfterCommit(kDeleteColumnId, &BentsEditor::deleteColumn, &DlgBent::showAll);
  bindAfterCommit(kApplyId, &BentsEditor::executeCommands, &DlgBent::afterBentAction);
  bind(kAttachId, Notification::BN_CLICKED, [this] { OnAttach(); });
}

DlgBent::~DlgBent() = default;

// Ties a button to an editor action that must not run on unsaved or invalid input. The refresh
// comes last so that it shows the result of the action; after a failed commit neither runs.
void DlgBent::bindAfterCommit(int id, void (BentsEditor::*action)(), void (DlgBent::*refresh)()) {
  bind(id, Notification::BN_CLICKED, [this, action, refresh] {
    if (!commit()) return;
    (editor_.*action)();
    (this->*refresh)();
  });
}

DialogTemplate DlgBent::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Bents";
  dialog.width = 430;
  dialog.height = 268;
  ControlTemplate bents = controlAt(kBentListId, ControlKind::listBox, "", 13, 19, 100, 92);
  bents.tabStops = {61};
  ControlTemplate columns = controlAt(kColumnListId, ControlKind::listBox, "", 13, 145, 100, 72);
  columns.tabStops = {40, 120};
  dialog.controls = {
      controlAt(-1, ControlKind::groupBox, "Bents", 7, 7, 112, 124),
      bents,
      controlAt(kNewBentId, ControlKind::pushButton, "New >>", 13, 113, 31, 14),
      controlAt(kCopyBentId, ControlKind::pushButton, "Copy", 47, 113, 31, 14),
      controlAt(kDeleteBentId, ControlKind::pushButton, "Delete", 81, 113, 32, 14),
      controlAt(-1, ControlKind::groupBox, "Columns", 7, 133, 112, 106),
      columns,
      controlAt(kNewColumnId, ControlKind::pushButton, "New", 13, 221, 31, 14),
      controlAt(kCopyColumnId, ControlKind::pushButton, "Copy", 47, 221, 31, 14),
      controlAt(kDeleteColumnId, ControlKind::pushButton, "Delete", 81, 221, 32, 14),
      controlAt(-1, ControlKind::staticText, "Label", 126, 9, 24, 8),
      controlAt(kNameId, ControlKind::edit, "", 152, 7, 150, 12),
      controlAt(kAttachId, ControlKind::pushButton, "Attach...", 373, 6, 50, 14),
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 126, 24, 297, 220),
      controlAt(kNoteId, ControlKind::staticText, "", 7, 250, 240, 8),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 257, 248, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 315, 248, 50, 14),
      controlAt(kApplyId, ControlKind::pushButton, "Apply", 373, 248, 50, 14),
  };
  return dialog;
}

// Only remembers the choice, so it has to be called before OnInitDialog. The first value is a bent
// index and not a row of the list.
void DlgBent::setInitialSelection(int bentIndex, int columnPosition) {
  initialBent_ = bentIndex;
  initialColumn_ = columnPosition;
}

// The steps depend on each other. The row map must exist before a bent index can be turned into a
// row, and the current row and column must be set before the lists are filled, because filling
// also selects them. The ready flag is raised last, so the editor counts as not ready while the
// controls are first set.
bool DlgBent::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  view_.embed(*this);
  editor_.sheet().setActivePage(editor_.sheet().columnsPageIndex);
  editor_.rebuildRowMap();
  editor_.currentBentRow = editor_.getRowOfBent(initialBent_);
  editor_.currentColumn = initialColumn_;
  fillBentList();
  editor_.showBent(true);
  fillColumnList();
  editor_.showColumn(true);
  showControls();
  updateButtons();
  editor_.ready = true;
  return true;
}

// The label is checked only when it is read from the control, so an existing label can be shown
// whatever it is. checkLabel answers "OK" for a good label; other text is the message for the
// user.
void DlgBent::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  exchange.text(kNameId, editor_.labelText);
  if (exchange.isSaving())
    if (const std::string problem = editor_.checkLabel(editor_.labelText); problem != "OK")
      failValidation(exchange, problem);
}

// The active page is read first, so that its fields have been taken over when commit() stores the
// bent. A failure in either step returns before executeCommands and leaves the dialog open.
void DlgBent::OnOK() {
  BaseDlp* active = editor_.sheet().getActivePage();
  if (active != nullptr && !active->UpdateData(true)) return;
  if (!commit()) return;
  editor_.executeCommands();
  EndDialog(IDOK);
}

// The order of the two operands matters: UpdateData brings the label into the editor and validates
// it, and commitBent runs only if that succeeded. Callers must stop when this returns false.
bool DlgBent::commit() {
  return UpdateData(true) && editor_.commitBent();
}

// The column list is refilled only when the editor returns true, which avoids rebuilding it on
// each call.
void DlgBent::updateSelectedColumn(bool skip) {
  if (editor_.storeSelectedColumn(skip)) fillColumnList();
}

void DlgBent::fillBentList() {
  resetContent(kBentListId);
  for (const std::string& line : editor_.fillBentList()) addString(kBentListId, line);
  // Without bents the selection is cleared with -1, whatever value currentBentRow still holds.
  setCurSel(kBentListId, editor_.bentCount() == 0 ? -1 : editor_.currentBentRow);
}

void DlgBent::fillColumnList() {
  resetContent(kColumnListId);
  for (const std::string& line : editor_.fillColumnList()) addString(kColumnListId, line);
  setCurSel(kColumnListId, editor_.currentColumn);
}

// The old flag is saved and put back, not simply set to true. During OnInitDialog it is still
// false and has to stay so until the end of that function.
void DlgBent::showControls() {
  const bool ready = editor_.ready;
  // Setting the label is the program's own change, not the user's.
  editor_.ready = false;
  setControlText(kNameId, editor_.labelText);
  editor_.ready = ready;
  editor_.showControls();
}

// Refresh after a change to columns: the bent list is left alone, so its lines are not rebuilt.
void DlgBent::showAll() {
  fillColumnList();
  editor_.showBent(true);
  showControls();
  updateButtons();
}

void DlgBent::afterBentAction() {
  fillBentList();
  showBentAndColumns();
}

// Refresh after another bent has become current. The column list has to be refilled too, because
// its lines belong to the bent that was shown before.
void DlgBent::showBentAndColumns() {
  editor_.showBent(true);
  fillColumnList();
  editor_.showColumn(true);
  showControls();
  updateButtons();
}

// The editor decides what is possible and this function only applies it, so the rules for a button
// belong in BentsEditor::updateButtons. The Attach button's text changes too, as OnAttach either
// attaches or detaches.
void DlgBent::updateButtons() {
  const BentsEditor::Buttons buttons = editor_.updateButtons();
  enableControl(kCopyBentId, buttons.copyBent);
  enableControl(kDeleteBentId, buttons.deleteBent);
  setControlText(kAttachId, buttons.attachText);
  enableControl(kAttachId, buttons.attach);
  enableControl(kColumnListId, buttons.columnList);
  enableControl(kNewColumnId, buttons.newColumn);
  enableControl(kCopyColumnId, buttons.copyColumn);
  enableControl(kDeleteColumnId, buttons.deleteColumn);
  enableControl(kBentListId, buttons.anyBent);
  enableControl(kNameId, buttons.anyBent);
  setControlText(kNoteId, buttons.note);
}

// Rewrites just the current bent's line while the user types, using the trimmed text. The label is
// neither checked nor stored here; that waits for commit(). A row without a bent gives a negative
// index and is skipped.
void DlgBent::OnLabelChange() {
  const int row = editor_.currentBentRow;
  auto* list = qobject_cast<QListWidget*>(GetDlgItem(kBentListId));
  const int index = editor_.getBentOfRow(row);
  if (list == nullptr || index < 0) return;
  if (QListWidgetItem* item = list->item(row))
    item->setText(QString::fromStdString(editor_.lineText(index, trim(controlText(kNameId)))));
  setCurSel(kBentListId, row);
}

// The list has already moved its selection when the notification arrives. If the input is refused,
// the selection goes back to the line whose data is still shown, so that list and fields agree.
bool DlgBent::commitOrReselect(int listId, int shownLine) {
  if (commit()) return true;
  setCurSel(listId, shownLine);
  return false;
}

// The current row must change only after the commit, because the fields still show the old bent.
// Going from row 2 to row 5 stores the fields while currentBentRow is 2, then sets it to 5; a
// refusal selects row 2 again.
void DlgBent::OnBentSelChange() {
  if (!commitOrReselect(kBentListId, editor_.currentBentRow)) return;
  editor_.currentBentRow = getCurSel(kBentListId);
  showBentAndColumns();
}

// Follows the same order as for bents: what is shown is stored for the old column before the new
// position becomes current.
void DlgBent::OnSelectColumn() {
  if (!commitOrReselect(kColumnListId, editor_.currentColumn)) return;
  editor_.currentColumn = getCurSel(kColumnListId);
  editor_.showBent(true);
  showControls();
  updateButtons();
}

void DlgBent::OnNewBent() {
  if (!editor_.hasColumnTypes()) {
    dialogMessageBox().showMessage(BentsEditor::kNoColumnTypeMessage);
    return;
  }
  std::vector<PopupMenuService::Item> items;
  const char* texts[] = {"1 Column Bent", "2 Column Bent", "3 Column Bent", "4 Column Bent",
                         "More Columns..."};
  // Entry i gets the command kFirstMenuCommand + i, from which OnNewBentColumns works out the
  // number of columns. The last entry has to match kMoreColumnsCommand, or it would be read as 4 +
  // 1 = 5 columns.
  for (int i = 0; i < 5; ++i) items.push_back({kFirstMenuCommand + i, texts[i], true, false, {}});
  WindowPopupMenu windowMenu(this);
  // A menu service that has been set takes precedence over the window's own menu. The local object
  // must outlive the call to trackPopupMenu, since menu may point to it.
  PopupMenuService* menu = pagePopupMenu() != nullptr ? pagePopupMenu() : &windowMenu;
  const QWidget* button = GetDlgItem(kNewBentId);
  const QPoint corner = button->mapToGlobal(button->rect().topRight());
  // A result of 0 means that nothing was chosen, and no bent is created.
  if (const int chosen = menu->trackPopupMenu(items, corner.x(), corner.y()); chosen != 0)
    OnNewBentColumns(chosen);
}

// The command's offset plus one is the number of columns: the third entry has offset 2 and gives
// 3. For more columns a second dialog asks for the number, and cancelling it changes nothing.
void DlgBent::OnNewBentColumns(int commandId) {
  int columns = commandId - kFirstMenuCommand + 1;
  if (commandId == kMoreColumnsCommand) {
    DlgColumnsInBent count;
    if (count.DoModal() != IDOK) return;
    columns = count.getColumnCount();
  }
  // The shown bent is stored before the new one is made, because the refresh afterwards replaces
  // what the fields show. A count below 1 is dropped before anything is committed.
  if (columns < 1 || !commit()) return;
  editor_.newBent(columns);
  afterBentAction();
}

// One button does both jobs: a placed bent is detached, another one is attached. Cancelling the
// picker leaves the placement unchanged, but the fields have already been committed by then.
void DlgBent::OnAttach() {
  if (!commit()) return;
  const int index = editor_.getBentOfRow(editor_.currentBentRow);
  if (index < 0) return;
  if (editor_.isBentPlaced(index)) {
    editor_.detachBent();
  } else {
    const std::vector<Span*> spans = editor_.spansInOrder();
    // With no spans there is nothing to choose from, so the picker is skipped and -1 is passed for
    // the place and for both neighbouring spans.
    if (spans.empty()) {
      editor_.attachBent(-1, -1, -1);
    } else {
      // The picker gets a pointer to this local object, which is declared first and so outlives
      // the picker.
      Bent shown(editor_.bent(index));
      DlgConnectMember picker;
      picker.setBent(spans, &shown);
      if (picker.DoModal() != IDOK) return;
      editor_.attachBent(picker.getPlace(), picker.getSpanBefore(), picker.getSpanAfter());
    }
  }
  afterBentAction();
}
