/*
 * Runs the supports dialog on top of a SupportEditor, whose selection is the chosen list line and
 * whose shownLine is the line the fields belong to. New, Copy, Delete, Attach, Apply, OK and a
 * change of selection all start with storeSupport(), which saves the fields and ends the action if
 * it fails. refresh() then redraws the list, name, sheet and buttons from the editor. OK and Apply
 * also commit the editor's commands.
 */
#include "dialogs/DlgSupport.h"

#include <QListWidget>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/DlgConnectMember.h"
#include "model/BridgeModel.h"
#include "model/BridgeSupport.h"

// view_ is built from editor_.sheet(), so editor_ has to be declared before it in the class.
DlgSupport::DlgSupport(AppManager& manager, CommandSink& sink, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(*manager.getBridgeModel(), sink), view_(editor_.sheet()) {
  bind(kListId, Notification::LBN_SELCHANGE, [this] { OnSelchangeList(); });
  bind(kNameId, Notification::EN_CHANGE, [this] { OnChangeName(); });
  bind(kNewId, Notification::BN_CLICKED, [this] {
    if (!storeSupport()) return;
    editor_.addNew();
    refresh();
  });
  bind(kCopyId, Notification::BN_CLICKED, [this] {
    if (!storeSupport()) return;
    editor_.copySelected();
    refresh();
  });
  bind(kDeleteId, Notification::BN_CLICKED, [this] {
    if (!storeSupport()) return;
    editor_.deleteSelected();
    refresh();
  });
  bind(kAttachId, Notification::BN_CLICKED, [this] { OnAttach(); });
  bind(kApplyId, Notification::BN_CLICKED, [this] { OnApply(); });
}

DlgSupport::~DlgSupport() = default;

DialogTemplate DlgSupport::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Support Information";
  dialog.width = 430;
  dialog.height = 286;
  ControlTemplate list = controlAt(kListId, ControlKind::listBox, "", 13, 19, 100, 214);
  list.tabStops = {61};
  dialog.controls = {
      controlAt(-1, ControlKind::groupBox, "Supports", 7, 7, 112, 250),
      list,
      controlAt(kNewId, ControlKind::pushButton, "New >>", 13, 237, 31, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 47, 237, 31, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 81, 237, 32, 14),
      controlAt(-1, ControlKind::staticText, "Label", 126, 9, 24, 8),
      controlAt(kNameId, ControlKind::edit, "", 152, 7, 150, 12),
      controlAt(kAttachId, ControlKind::pushButton, "Attach...", 373, 6, 50, 14),
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 126, 24, 297, 238),
      controlAt(kNoteId, ControlKind::staticText, "Profile grade elevation at this support is XXXX.XX ft", 7,
                270, 240, 8),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 257, 266, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 315, 266, 50, 14),
      controlAt(kApplyId, ControlKind::pushButton, "Apply", 373, 266, 50, 14),
  };
  return dialog;
}

bool DlgSupport::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  view_.embed(*this);
  // These texts replace the template's "Support Information" and "New >>" on the open dialog, so a
  // change made only in dialogTemplate() would not show.
  setWindowTitle("Supports");
  setControlText(kNewId, "New");
  refresh();
  return true;
}

void DlgSupport::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  exchange.text(kNameId, editor_.boundName);
  // The name is checked only on the way in from the control; loading a name into the field does
  // not fail.
  if (exchange.isSaving())
    if (const std::string problem = editor_.checkName(editor_.boundName); problem != "OK")
      failValidation(exchange, problem);
}

void DlgSupport::OnOK() {
  if (!storeSupport()) return;
  editor_.commitCommands();
  EndDialog(IDOK);
}

// The order matters: UpdateData() brings the name into boundName, and if it fails the editor's own
// store is not run.
bool DlgSupport::storeSupport() {
  return UpdateData(true) && editor_.storeSupport();
}

void DlgSupport::refresh() {
  fillList();
  editor_.showSupport();
  setControlText(kNameId, editor_.boundName);
  editor_.showInControls();
  updateControls();
}

void DlgSupport::fillList() {
  resetContent(kListId);
  for (const std::string& line : editor_.fillList()) addString(kListId, line);
  setCurSel(kListId, editor_.selection);
}

void DlgSupport::updateControls() {
  const SupportEditor::Buttons buttons = editor_.updateControls();
  enableControl(kCopyId, buttons.copy);
  enableControl(kDeleteId, buttons.remove);
  setControlText(kAttachId, buttons.attachText);
  enableControl(kAttachId, buttons.attach);
  enableControl(kListId);
  enableControl(kNameId, buttons.name);
  setControlText(kNoteId, buttons.note);
}

void DlgSupport::OnSelchangeList() {
  // Noted before storing, so a failed store can put the selection back on the line the fields
  // still show.
  const int shown = editor_.shownLine;
  if (!storeSupport()) {
    setCurSel(kListId, shown);
    return;
  }
  // The selection moves only after the old support is stored. What follows is refresh() without
  // refilling the list.
  editor_.selection = getCurSel(kListId);
  editor_.showSupport();
  setControlText(kNameId, editor_.boundName);
  editor_.showInControls();
  updateControls();
}

void DlgSupport::OnChangeName() {
  const int line = editor_.selection;
  auto* list = qobject_cast<QListWidget*>(GetDlgItem(kListId));
  if (list == nullptr || line < 1 || line > editor_.supportCount()) return;
  // The line's text is replaced where it stands, so the selection stays without a notification.
  if (QListWidgetItem* item = list->item(line))
    item->setText(
        QString::fromStdString(editor_.lineText(editor_.lineToSupport(line), trim(controlText(kNameId)))));
  setCurSel(kListId, line);
}

// One button serves both ways: an attached support is detached at once, while a detached one goes
// through the picker if there are spans to choose from.
void DlgSupport::OnAttach() {
  if (!storeSupport()) return;
  const int index = editor_.lineToSupport(editor_.selection);
  if (index < 0) return;
  if (editor_.isAttached(index)) {
    editor_.detachSelected();
  } else {
    const std::vector<Span*> spans = editor_.spansInOrder();
    if (spans.empty()) {
      // With no spans there is nothing to pick, so the support is attached with -1 for the place
      // and for both neighbours.
      editor_.attachSelected(-1, -1, -1);
    } else {
      // The picker holds a pointer to this local object, so it has to live until DoModal()
      // returns. Cancelling leaves before anything is attached or redrawn.
      BridgeSupport shownSupport(editor_.support(index));
      DlgConnectMember picker;
      picker.setSupport(spans, &shownSupport);
      if (picker.DoModal() != IDOK) return;
      editor_.attachSelected(picker.getPlace(), picker.getSpanBefore(), picker.getSpanAfter());
    }
  }
  refresh();
}

// Commits like OnOK() but keeps the dialog open, so the screen is rebuilt from the editor
// afterwards.
void DlgSupport::OnApply() {
  if (!storeSupport()) return;
  editor_.commitCommands();
  refresh();
}
