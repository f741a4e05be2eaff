#include "dialogs/DlgGraphDetails.h"

#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <vector>

#include "ui/CheckTreeCtrl.h"
#include "ui/MessageBoxService.h"

DlgGraphDetails::DlgGraphDetails(ResultInfo* root, GraphSelectionStore& store, GraphDetailsPages& pages,
                                 QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(root, store, pages) {
  tree().onCheckBoxClicked = [this] { OnClickTree(); };
}

DlgGraphDetails::~DlgGraphDetails() = default;

DialogTemplate DlgGraphDetails::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Graph Details";
  dialog.width = 420;
  dialog.height = 240;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Available Graphs:", 7, 7, 150, 8),
      controlAt(kTreeId, ControlKind::checkTree, "", 7, 18, 150, 215),
      controlAt(kSheetPlaceholderId, ControlKind::tabPlaceholder, "Tab1", 164, 7, 249, 204),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 295, 219, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 363, 219, 50, 14),
  };
  return dialog;
}

CheckTreeCtrl& DlgGraphDetails::tree() const {
  return *static_cast<CheckTreeCtrl*>(GetDlgItem(kTreeId));
}

bool DlgGraphDetails::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  const bool filled = editor_.fillTree(tree().rules());
  tree().rebuild();
  tree().setEnabled(filled);
  fitTreeToTitles();
  // Whole rows only, as the lists of the sheet beside it: the tree's height comes down to the
  // last row that fits.
  CheckTreeCtrl& list = tree();
  const int row = list.topLevelItemCount() > 0 ? list.sizeHintForRow(0) : 0;
  const int frame = 2 * list.frameWidth();
  if (row > 0 && list.height() - frame >= row)
    list.resize(list.width(), (list.height() - frame) / row * row + frame);
  return true;
}

void DlgGraphDetails::fitTreeToTitles() {
  CheckTreeCtrl& list = tree();
  // The widest title with every branch open, its indent and box included.
  std::vector<QTreeWidgetItem*> closed;
  for (QTreeWidgetItemIterator it(&list); *it != nullptr; ++it)
    if ((*it)->childCount() > 0 && !(*it)->isExpanded()) closed.push_back(*it);
  for (QTreeWidgetItem* item : closed) item->setExpanded(true);
  // (The tree hides its own measure; the view it is gives it.)
  const int needed = static_cast<const QAbstractItemView&>(list).sizeHintForColumn(0);
  for (QTreeWidgetItem* item : closed) item->setExpanded(false);
  const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
  const int extra = needed + scrollBar + 2 * list.frameWidth() - list.width();
  if (extra <= 0) return;
  // The tree widens to show every title whole; what stands right of it moves over.
  const int edge = list.geometry().right();
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget != nullptr && widget != &list && !widget->isWindow() && widget->x() > edge)
      widget->move(widget->x() + extra, widget->y());
  }
  list.resize(list.width() + extra, list.height());
  setFixedSize(width() + extra, height());
}

void DlgGraphDetails::OnClickTree() {
  editor_.onCheckBoxClick(tree().rules());
}

void DlgGraphDetails::OnOK() {
  if (const std::string problem = editor_.commit(tree().rules()); problem != "OK") {
    dialogMessageBox().showMessage(problem, MessageBoxService::Buttons::ok);
    return;
  }
  EndDialog(IDOK);
}
