#include "app/ChildFrm.h"

#include <QCloseEvent>
#include <QPixmap>

#include "app/BridgeDoc.h"
#include "app/MainFrm.h"
#include "app/ShellView.h"

ChildFrm::ChildFrm(MainFrm& frame, ShellView& view) : frame_(frame), view_(&view) {
  setAttribute(Qt::WA_DeleteOnClose);
  // The tabs show their labels only.
  QPixmap blank(1, 1);
  blank.fill(Qt::transparent);
  setWindowIcon(QIcon(blank));
  setWidget(view.widget());
}

ChildFrm::~ChildFrm() {
  frame_.childDestroyed(*this);
}

std::string ChildFrm::captionText() const {
  BridgeDoc* document = view_ ? view_->getDocument() : nullptr;
  if (document == nullptr) return {};
  std::string caption = document->GetTitle();
  std::string text = view_->getWindowText();
  // A view shown in more than one window (New Window, Split) numbers its windows, so that each
  // tab and caption tells which one it is.
  int same = 0;
  int number = 0;
  for (const ChildFrm* other : frame_.childFrames()) {
    const ShellView* view = other->getView();
    if (view == nullptr || view->getDocument() != document ||
        view->getViewCommandId() != view_->getViewCommandId())
      continue;
    ++same;
    if (other == this) number = same;
  }
  if (same > 1 && number > 0 && !text.empty()) text += " " + std::to_string(number);
  if (!text.empty()) caption += ": " + text;
  return caption;
}

void ChildFrm::OnUpdateFrameTitle() {
  if (view_ == nullptr || view_->getDocument() == nullptr) return;
  const QString caption = QString::fromStdString(captionText());
  if (windowTitle() != caption) setWindowTitle(caption);
}

void ChildFrm::closeEvent(QCloseEvent* event) {
  if (!frame_.childClosing(*this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}
