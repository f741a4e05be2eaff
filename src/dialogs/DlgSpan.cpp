/*
 * Connects the spans dialog's controls to a SpansEditor, which holds the spans and carries out the
 * actions. Each button runs an editor action and passes its bool to follow(), which redraws the
 * list, fields and buttons on success or only puts the list selection back on refusal. In the
 * other direction the editor calls fieldExchange, which runs DoDataExchange to bring the label and
 * length into labelText and lengthText. The row selected on screen has to match the editor's
 * currentPosition(), so handlers set it again after a refill or a refused move.
 */
#include "dialogs/DlgSpan.h"

#include "app/UnitFieldList.h"
#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/DlgConnectMember.h"
#include "model/BridgeModel.h"
#include "sheets/ShapePreviewView.h"
#include "ui/PageView.h"
#include "units/UnitKeys.h"

// Members are built in declaration order: sheet_ comes first because pages_ keeps a reference to
// it, and editor_ is handed pages_.
DlgSpan::DlgSpan(AppManager& manager, CommandSink& sink, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent),
      sheet_(manager.getBridgeModel()->getModelInput()),
      pages_(sheet_),
      editor_(*manager.getBridgeModel()->getModelInput(), pages_, sink),
      view_(std::make_unique<SheetView>(sheet_)) {
  // The editor knows nothing of the controls, so it gets this callback to have them read and
  // checked.
  editor_.fieldExchange = [this] { return UpdateData(true); };
  bind(IDC_LABEL, Notification::EN_CHANGE, [this] { onLabelChange(); });
  bind(IDC_LENGTH, Notification::CBN_DROPDOWN, [this] { onLengthDropDown(); });
  bind(IDC_LIST, Notification::LBN_SELCHANGE, [this] { onSelectSpan(); });
  bind(IDC_NEW, Notification::BN_CLICKED, [this] { follow(editor_.newSpan()); });
  bind(IDC_COPY, Notification::BN_CLICKED, [this] { follow(editor_.copySpan()); });
  bind(IDC_DELETE, Notification::BN_CLICKED, [this] { follow(editor_.deleteSpan()); });
  bind(IDC_ATTACH, Notification::BN_CLICKED, [this] {
    follow(editor_.attachOrDetach([this](const std::vector<Span*>& chain, Span& span, int& behind,
                                         int& ahead) { return pickPlace(chain, span, behind, ahead); }));
  });
  bind(IDC_APPLY, Notification::BN_CLICKED, [this] { follow(editor_.apply()); });
}

DlgSpan::~DlgSpan() = default;

DialogTemplate DlgSpan::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Spans";
  dialog.width = 432;
  dialog.height = 240;
  dialog.controls = {
      controlAt(IDC_LIST, ControlKind::listBox, "", 7, 7, 106, 122),
      controlAt(IDC_NEW, ControlKind::pushButton, "New", 7, 134, 50, 14),
      controlAt(IDC_COPY, ControlKind::pushButton, "Copy", 63, 134, 50, 14),
      controlAt(IDC_DELETE, ControlKind::pushButton, "Delete", 7, 152, 50, 14),
      controlAt(IDC_ATTACH, ControlKind::pushButton, "Attach...", 63, 152, 50, 14),
      controlAt(-1, ControlKind::staticText, "Label", 7, 174, 30, 8),
      controlAt(IDC_LABEL, ControlKind::edit, "", 40, 172, 73, 12),
      controlAt(-1, ControlKind::staticText, "Length", 7, 192, 30, 8),
      controlAt(IDC_LENGTH, ControlKind::dropDown, "", 40, 190, 73, 80),
      controlAt(IDC_PLACEHOLDER, ControlKind::tabPlaceholder, "Tab1", 120, 7, 305, 206),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 255, 220, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 315, 220, 50, 14),
      controlAt(IDC_APPLY, ControlKind::pushButton, "Apply", 375, 220, 50, 14),
  };
  // The tab stop goes to the front control, so the list box must stay first in the list above.
  dialog.controls.front().tabStops = {61};
  return dialog;
}

bool DlgSpan::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // The page view is embedded before the preview is attached to its first page, and the list is
  // filled before showSpan(), which takes the row that getCurSel() reports.
  view_->embed(*this, IDC_PLACEHOLDER);
  attachShapePreview(view_->pageView(0), sheet_.shapePage);
  fillSpanList();
  editor_.showSpan(getCurSel(IDC_LIST));
  showControls();
  updateButtons();
  return true;
}

void DlgSpan::DoDataExchange(DataExchange& exchange) {
  exchange.text(IDC_LABEL, editor_.labelText);
  if (exchange.isSaving()) editor_.labelText = trim(editor_.labelText);
  int failedId = 0;
  // The label is checked before the length is read. A length problem found here would concern the
  // old lengthText, so only a label failure is reported; the second check runs with both texts in
  // place and reports whatever is left.
  const std::string labelProblem = exchange.isSaving() ? editor_.checkFields(failedId) : "OK";
  if (labelProblem != "OK" && failedId == IDC_LABEL) failValidation(exchange, labelProblem);
  exchange.text(IDC_LENGTH, editor_.lengthText);
  if (!exchange.isSaving()) return;
  if (const std::string problem = editor_.checkFields(failedId); problem != "OK")
    failValidation(exchange, problem);
}

void DlgSpan::OnOK() {
  if (editor_.ok()) EndDialog(IDOK);
}

void DlgSpan::fillSpanList() {
  resetContent(IDC_LIST);
  for (const std::string& line : editor_.listLines()) addString(IDC_LIST, line);
  editor_.clampCurrent();
  // The position is read after clampCurrent(), and with no spans no row is selected.
  if (editor_.spanCount() > 0) setCurSel(IDC_LIST, editor_.currentPosition());
}

void DlgSpan::showControls() {
  setControlText(IDC_LABEL, editor_.labelText);
  setControlText(IDC_LENGTH, editor_.lengthText);
}

void DlgSpan::updateButtons() {
  enableControl(IDC_COPY, editor_.canCopy());
  enableControl(IDC_DELETE, editor_.canDelete());
  enableControl(IDC_ATTACH, editor_.canAttachOrDetach());
  setControlText(IDC_ATTACH, editor_.canAttachOrDetach() ? editor_.attachCaption() : "Attach...");
  const bool any = editor_.spanCount() > 0;
  for (int id : {static_cast<int>(IDC_LIST), static_cast<int>(IDC_LABEL), static_cast<int>(IDC_LENGTH)})
    enableControl(id, any);
  sheet_.enablePages(any);
}

// On refusal the typed label and length stay as they are, so the user can correct them.
void DlgSpan::follow(bool done) {
  if (!done) {
    if (editor_.spanCount() > 0) setCurSel(IDC_LIST, editor_.currentPosition());
    return;
  }
  fillSpanList();
  showControls();
  updateButtons();
}

// Shows the label in the list while it is being typed. Only the line at the current position is
// replaced, but the whole list is refilled, so the selection has to be set again afterwards.
void DlgSpan::onLabelChange() {
  const int position = editor_.currentPosition();
  if (editor_.currentIndex() < 0) return;
  std::vector<std::string> lines = editor_.listLines();
  lines[static_cast<std::size_t>(position)] = editor_.labelLine(controlText(IDC_LABEL));
  resetContent(IDC_LIST);
  for (const std::string& line : lines) addString(IDC_LIST, line);
  setCurSel(IDC_LIST, position);
}

void DlgSpan::onLengthDropDown() {
  const UnitFieldList list = unitFieldList(controlText(IDC_LENGTH), unit_key::kMajorLength);
  // Kept before the list is emptied, and put back when no entry matches (selected is negative), so
  // that opening the list does not lose what was typed.
  const std::string typed = controlText(IDC_LENGTH);
  resetContent(IDC_LENGTH);
  for (const std::string& entry : list.entries) addString(IDC_LENGTH, entry);
  if (list.selected >= 0)
    setCurSel(IDC_LENGTH, list.selected);
  else
    setControlText(IDC_LENGTH, typed);
}

void DlgSpan::onSelectSpan() {
  const int position = getCurSel(IDC_LIST);
  if (!editor_.selectSpan(position)) {
    setCurSel(IDC_LIST, editor_.currentPosition());
    return;
  }
  showControls();
  updateButtons();
}

// Serves as the editor's callback while attaching. behind and ahead are written only after OK; on
// cancel they stay untouched and false is returned.
bool DlgSpan::pickPlace(const std::vector<Span*>& chain, Span& span, int& behind, int& ahead) {
  DlgConnectMember picker(this);
  picker.setSpan(chain, &span);
  if (picker.DoModal() != IDOK) return false;
  behind = picker.getSpanBefore();
  ahead = picker.getSpanAfter();
  return true;
}
