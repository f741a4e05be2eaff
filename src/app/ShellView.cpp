#include "app/ShellView.h"

#include <QWidget>

#include "app/BridgeDoc.h"

ShellView::ShellView(BridgeDoc& document) : document_(&document) {
  document.AddView(*this);
}

ShellView::~ShellView() {
  detachDocument();
}

std::string ShellView::getWindowText() {
  QWidget* window = widget();
  return window ? window->windowTitle().toStdString() : std::string();
}

void ShellView::detachDocument() {
  if (document_) document_->RemoveView(*this);
  document_ = nullptr;
}
