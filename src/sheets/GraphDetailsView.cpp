/*
 * Builds the window of the sheet's shown page and keeps its boxes and the page's check states in
 * step both ways. The page's listener copies states into the boxes, and itemChanged carries a
 * click back through checkItem. A shared flag marks copying in progress, so that a copy is not
 * taken for a click.
 */
#include "sheets/GraphDetailsView.h"

#include <QListWidget>

#include "sheets/DlsGraphDetails.h"
#include "ui/CheckListBox.h"
#include "ui/PageView.h"

GraphDetailsView::GraphDetailsView(DlsGraphDetails& sheet, Dialog& dialog, int placeholderId)
    : sheet_(sheet), dialog_(dialog), placeholderId_(placeholderId) {
  sheet_.setPageWindow([this](GraphAttributePage& page) { show(page); });
}

GraphDetailsView::~GraphDetailsView() {
  // The sheet's callback holds this object and the page's listener holds a raw view pointer, so
  // both are removed before the windows go.
  sheet_.setPageWindow(nullptr);
  if (shown_ != nullptr) shown_->setCheckListener(nullptr);
  dropWindow();
}

void GraphDetailsView::dropWindow() {
  // A QPointer becomes null once its widget is destroyed, and deleting null does nothing, so
  // windows already taken by the dialog are not deleted twice.
  delete view_.data();
  delete window_.data();
}

void GraphDetailsView::embed() {
  show(sheet_.page(sheet_.shownKind()));
}

void GraphDetailsView::show(GraphAttributePage& page) {
  if (shown_ != nullptr) shown_->setCheckListener(nullptr);
  dropWindow();
  shown_ = &page;
  view_ = new PageView(page);
  window_ = new PropertySheet("Graph Details", &dialog_);
  window_->addPage(*view_);
  PageView* view = view_.data();
  // Shared by the listener and the click handlers, which outlive this call.
  auto mirroring = std::make_shared<bool>(false);
  const auto mirrorChecks = [&page, view, mirroring](int id) {
    auto* list = dynamic_cast<CheckListBox*>(view->GetDlgItem(id));
    if (list == nullptr) return;
    *mirroring = true;
    for (int line = 0; line < list->count(); ++line) {
      QListWidgetItem* item = list->item(line);
      if (page.isPlaceholder(id)) {
        // An empty check state removes the box itself, so a placeholder shows as plain text.
        item->setData(Qt::CheckStateRole, QVariant());
        item->setFlags(Qt::NoItemFlags);
      } else {
        list->setCheck(line, page.getItemCheck(id, line));
      }
    }
    *mirroring = false;
  };
  page.setCheckListener(mirrorChecks);
  for (int id : page.checkListIds()) {
    auto* list = dynamic_cast<CheckListBox*>(view->GetDlgItem(id));
    if (list == nullptr) continue;
    QObject::connect(list, &QListWidget::itemChanged, list,
                     [&page, list, id, mirroring](QListWidgetItem* item) {
                       if (*mirroring || list->programmatic) return;
                       const int line = list->row(item);
                       const bool checked = list->getCheck(line) == 1;
                       // itemChanged also fires for changes other than the check, so the page
                       // hears of a click only when the states differ.
                       if (checked != (page.getItemCheck(id, line) == 1)) page.checkItem(id, line, checked);
                       // A refused click (a disabled list) shows the page's state again.
                       if (list->getCheck(line) != page.getItemCheck(id, line)) {
                         *mirroring = true;
                         list->setCheck(line, page.getItemCheck(id, line));
                         *mirroring = false;
                       }
                     });
  }
  window_->createEmbedded(dialog_, placeholderId_);
  window_->show();
  // A first copy of the states that waits for no notice; the heights are trimmed once the window
  // is shown.
  for (int id : page.checkListIds()) {
    mirrorChecks(id);
    if (auto* list = dynamic_cast<CheckListBox*>(view->GetDlgItem(id))) showWholeRows(*list);
  }
}

void GraphDetailsView::showWholeRows(QListWidget& list) {
  // A list shows whole rows only, as a list box does by default: its height comes down to the
  // last row that fits, so no row is cut through the middle.
  const int row = list.count() > 0 ? list.sizeHintForRow(0) : list.fontMetrics().height();
  if (row <= 0) return;
  const int frame = 2 * list.frameWidth();
  // Integer division drops the cut row: height 100, frame 2 and rows of 15 give 6 rows and a new
  // height of 92. A list too low for one row keeps its height.
  const int rows = (list.height() - frame) / row;
  if (rows <= 0) return;
  list.resize(list.width(), rows * row + frame);
}
