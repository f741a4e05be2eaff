/*
 * Shows the load factors in a grid and edits the current row's label, description and type in
 * fields below it. Typed factors and field texts go into editor_'s working copy, and New, Copy and
 * Delete change that copy before the grid is refilled from it. The change notices of the fields
 * store nothing while ready_ is clear. OK runs the exchange, checks the factors and only then
 * commits.
 */
#include "dialogs/DlgLoadFactor.h"

#include <QVBoxLayout>

#include "dialogs/LoadFactorGridWnd.h"
#include "ui/MessageBoxService.h"

DlgLoadFactor::DlgLoadFactor(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(manager, notice) {
  QWidget* host = GetDlgItem(kGridId);
  grid_ = new LoadFactorGridWnd(*this, host);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
  // A factor past the rule stays in its cell's editor, as the document's check would refuse it.
  grid_->setCellCheck([](int, int, const std::string& text) {
    const std::string problem = LoadFactorEditor::factorProblem(text);
    if (problem.empty()) return true;
    dialogMessageBox().showMessage(problem);
    return false;
  });
  bind(kResetId, Notification::BN_CLICKED, [this] { onResetFactors(); });
  bind(kNewId, Notification::BN_CLICKED, [this] { onNew(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { onCopy(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { onDelete(); });
  // Only the label notice asks for the grid to be updated, as the label is also written in the
  // grid.
  bind(kLabelId, Notification::EN_CHANGE, [this] {
    if (ready_) storeCurrentRow(true);
  });
  bind(kDescriptionId, Notification::EN_CHANGE, [this] {
    if (ready_) storeCurrentRow(false);
  });
  bind(kTypeId, Notification::CBN_SELCHANGE, [this] {
    if (ready_) storeCurrentRow(false);
  });
}

DlgLoadFactor::~DlgLoadFactor() {
  // The grid outlives this part of the dialog while the window is taken down.
  ready_ = false;
  grid_->setCurrentCellHook(nullptr);
}

DialogTemplate DlgLoadFactor::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Load Factors";
  dialog.width = 400;
  dialog.height = 252;
  dialog.controls = {
      controlAt(kGridId, ControlKind::tabPlaceholder, "Load Factors", 7, 7, 386, 150),
      controlAt(kResetId, ControlKind::pushButton, "Reset Factors to Specification", 7, 162, 120, 14),
      controlAt(kGroupId, ControlKind::groupBox, "Load Combination Adjustment", 7, 181, 386, 44),
      controlAt(kNewId, ControlKind::pushButton, "New", 14, 194, 40, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 58, 194, 40, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 102, 194, 40, 14),
      controlAt(-1, ControlKind::staticText, "Label", 152, 194, 24, 8),
      controlAt(kLabelId, ControlKind::edit, "", 178, 192, 60, 12),
      controlAt(-1, ControlKind::staticText, "Description", 244, 194, 40, 8),
      controlAt(kDescriptionId, ControlKind::edit, "", 286, 192, 100, 12),
      controlAt(-1, ControlKind::staticText, "Load Combination Type", 152, 210, 80, 8),
      controlAt(kTypeId, ControlKind::dropList, "", 234, 208, 70, 60),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 287, 232, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 343, 232, 50, 14),
  };
  return dialog;
}

bool DlgLoadFactor::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  setControlText(kGroupId, editor_.groupCaption());
  setWindowTitle(QString::fromStdString(editor_.dialogCaption()));
  resetContent(kTypeId);
  for (const char* name : LoadFactorEditor::kTypeNames) addString(kTypeId, name);
  ready_ = true;
  // ready_ has to be set before this, because showCurrentRow returns at once while it is clear and
  // the first row's texts would stay blank.
  fillGrid(-1, -1);
  updateControls();
  return true;
}

// Reloads the cells from the editor, so factors typed in the grid must be collected beforehand or
// they are overwritten. A negative combination selects cell (0, 0).
void DlgLoadFactor::fillGrid(int combination, int column) {
  grid_->showCells(editor_.cells(grid_->averageCharWidth()));
  if (combination < 0) {
    combination = 0;
    column = 0;
  }
  setCurrentCell(combination, column);
  int row = -1, factor = -1;
  getCurrentCell(row, factor);
  // An empty table has no cell to make current, so the grid has no move to tell of.
  if (row < 0) showCurrentRow();
}

// Takes off the header rows and the label column. With two header rows, grid cell (5, 3) becomes
// combination 3, column 2. Callers must check for a negative row before using it.
void DlgLoadFactor::getCurrentCell(int& combination, int& column) const {
  grid_->getCurrentCell(combination, column);
  if (combination < 0) return;
  combination -= grid_->headerRows();
  column -= 1;
}

void DlgLoadFactor::setCurrentCell(int combination, int column) {
  if (combination < 0 || column < 0)
    grid_->setCurrentCell(-1, -1);
  else
    grid_->setCurrentCell(grid_->headerRows() + combination, column + 1);
}

void DlgLoadFactor::showCurrentRow() {
  if (!ready_) return;
  ready_ = false;
  int row = -1, column = -1;
  getCurrentCell(row, column);
  if (row >= 0 && row < editor_.combinationCount()) {
    setControlText(kLabelId, editor_.label(row));
    setControlText(kDescriptionId, editor_.description(row));
    setCurSel(kTypeId, editor_.typeIndex(row));
    // The texts must be in the fields by now: this call reads them back and would otherwise give
    // this row the previous row's label. It is called directly, so the clear ready_ does not stop
    // it.
    storeCurrentRow(false);
  } else {
    setControlText(kLabelId, "");
    setControlText(kDescriptionId, "");
  }
  updateControls();
  ready_ = true;
}

void DlgLoadFactor::updateControls() {
  int row = -1, column = -1;
  getCurrentCell(row, column);
  const bool user = editor_.isUserCombination(row);
  for (int id : {kLabelId, kDescriptionId, kTypeId, kDeleteId}) enableControl(id, user);
}

// The result of storeEditingCell is not looked at here; DoDataExchange is where a refused cell
// text stops the dialog from closing.
void DlgLoadFactor::collectFactors() {
  // A text still being typed counts as the cell's: a button press need not take the focus first.
  grid_->storeEditingCell();
  editor_.collectFactors(
      [this](int combination, int column) { return grid_->factorText(combination, column); });
}

// Factors are collected whichever row is current, but texts and type are stored only for a user
// combination. The grid gets the label the editor returns, not the text as typed.
void DlgLoadFactor::storeCurrentRow(bool updateHeader) {
  collectFactors();
  int row = -1, column = -1;
  getCurrentCell(row, column);
  if (!editor_.isUserCombination(row)) return;
  const std::string label =
      editor_.storeCombination(row, controlText(kLabelId), controlText(kDescriptionId), getCurSel(kTypeId));
  if (updateHeader) grid_->setLabel(row, label);
}

void DlgLoadFactor::onNew() {
  collectFactors();
  int row = -1, column = -1;
  getCurrentCell(row, column);
  // With no current cell the column is -1, which setCurrentCell would take as no cell at all, so
  // it is raised to 0.
  fillGrid(editor_.addCombination(), std::max(column, 0));
  updateControls();
}

void DlgLoadFactor::onCopy() {
  collectFactors();
  int row = -1, column = -1;
  getCurrentCell(row, column);
  std::string message;
  const int added = editor_.copyCombination(row, message);
  // A negative index means that nothing was copied and that message holds the reason.
  if (added < 0) {
    dialogMessageBox().showMessage(message);
    return;
  }
  fillGrid(added, column);
  updateControls();
}

void DlgLoadFactor::onDelete() {
  collectFactors();
  int row = -1, column = -1;
  getCurrentCell(row, column);
  if (row < 0) {
    dialogMessageBox().showMessage("Choose a load combination to delete");
    return;
  }
  if (dialogMessageBox().showMessage(editor_.deleteQuestion(row), MessageBoxService::Buttons::yesNoCancel) !=
      MessageBoxService::answerYes)
    return;
  editor_.removeCombination(row);
  // Keeps the same position, or the new last row when the last was deleted: with five rows,
  // deleting row 4 leaves four and selects min(4, 3) = 3. Deleting the only row gives -1, which
  // fillGrid turns into 0, and the fields are then blanked.
  fillGrid(std::min(row, editor_.combinationCount() - 1), column);
  updateControls();
}

void DlgLoadFactor::onResetFactors() {
  if (dialogMessageBox().showMessage(LoadFactorEditor::resetQuestion(),
                                     MessageBoxService::Buttons::yesNoCancel) != MessageBoxService::answerYes)
    return;
  editor_.reset();
  fillGrid(-1, -1);
  updateControls();
}

void DlgLoadFactor::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  if (exchange.isSaving() && !grid_->storeEditingCell()) exchange.fail();
}

// The exchange comes first, so that a cell still being edited is stored or refused before the
// factors are collected. The first factor with a problem is reported and its cell made current,
// and nothing is committed.
bool DlgLoadFactor::validateAndApply() {
  if (!UpdateData(true)) return false;
  collectFactors();
  int combination = -1, column = -1;
  if (std::string problem = editor_.firstFactorProblem(combination, column); !problem.empty()) {
    dialogMessageBox().showMessage(problem);
    grid_->setCurrentCell(grid_->headerRows() + combination, column + 1);
    return false;
  }
  editor_.commit();
  return true;
}

void DlgLoadFactor::OnOK() {
  if (validateAndApply()) EndDialog(IDOK);
}
