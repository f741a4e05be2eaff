/*
 * Shows the places where a span, bent or support can be attached and keeps the picked line. The
 * caller first passes the spans and the object through one of the three setters, which hand the
 * editor names instead of pointers. Opening the dialog then lists the editor's lines, and the
 * exchange stores the selection from which the editor answers the place.
 */
#include "dialogs/DlgConnectMember.h"

#include "model/Bent.h"
#include "model/BridgeSupport.h"
#include "model/Span.h"

namespace {

// Name i belongs to span i, so the bridge order survives the copy. The pointers must not be null.
std::vector<std::string> namesOf(const std::vector<Span*>& spans) {
  std::vector<std::string> names;
  for (const Span* span : spans) names.push_back(span->getName());
  return names;
}

}  // namespace

DlgConnectMember::DlgConnectMember(QWidget* parent) : BaseDlg(dialogTemplate(), parent) {
  bind(kListId, Notification::LBN_DBLCLK, [this] {
    // Works like OK: the exchange has to store the clicked line before the dialog closes, and a
    // failed exchange keeps it open.
    if (UpdateData(true)) EndDialog(IDOK);
  });
}

DlgConnectMember::~DlgConnectMember() = default;

DialogTemplate DlgConnectMember::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Connections";
  dialog.width = 186;
  dialog.height = 120;
  dialog.controls = {
      controlAt(kHeadingId, ControlKind::staticText, "Insert member number:", 7, 7, 172, 8),
      controlAt(kListId, ControlKind::listBox, "", 7, 18, 172, 76),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 36, 100, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 100, 100, 50, 14),
  };
  return dialog;
}

// Must be called before the dialog runs, since the lines are built at opening. A null span is
// passed on as an empty name.
void DlgConnectMember::setSpan(const std::vector<Span*>& spans, Span* span) {
  editor_.setPlacement(namesOf(spans), ConnectMemberEditor::Member::span,
                       span ? span->getName() : std::string());
}

void DlgConnectMember::setBent(const std::vector<Span*>& spans, Bent* bent) {
  editor_.setPlacement(namesOf(spans), ConnectMemberEditor::Member::bent,
                       bent ? bent->getName() : std::string());
}

void DlgConnectMember::setSupport(const std::vector<Span*>& spans, BridgeSupport* support) {
  editor_.setPlacement(namesOf(spans), ConnectMemberEditor::Member::support,
                       support ? support->getName() : std::string());
}

bool DlgConnectMember::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // An empty heading leaves the template's heading and caption in place.
  if (const std::string heading = editor_.heading(); !heading.empty()) {
    setControlText(kHeadingId, heading);
    setWindowTitle(QString::fromStdString(editor_.caption()));
  }
  resetContent(kListId);
  for (const std::string& line : editor_.lines()) addString(kListId, line);
  // Without spans there is nothing to pick, so the list is disabled and no line gets selected.
  if (editor_.hasSpans()) {
    editor_.chosenLine = editor_.initialLine();
    setCurSel(kListId, editor_.chosenLine);
  } else {
    enableControl(kListId, false);
  }
  return true;
}

void DlgConnectMember::DoDataExchange(DataExchange& exchange) {
  exchange.listIndex(kListId, editor_.chosenLine);
}
