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
  const std::string text = view_->getWindowText();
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
