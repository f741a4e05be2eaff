/*
 * Ties a view to its document and runs the print and preview commands that views share. The
 * constructor registers the view, and detachDocument takes it out again; the drawing itself is
 * left to the callback the view passes in.
 */
#include "app/ShellView.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

#include "app/BridgeDoc.h"
#include "app/CommandTable.h"
#include "app/PrintedPage.h"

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
  // Makes a second call harmless, such as the destructor's after an earlier detach.
  document_ = nullptr;
}

bool ShellView::runPrintCommand(int commandId, const std::function<void(QPrinter&)>& print) {
  switch (commandId) {
    case command_ids::filePrint: {
      QPrinter printer(QPrinter::HighResolution);
      printed_page::recallPrinterChoices(printer);
      QPrintDialog dialog(&printer, widget());
      // A cancelled dialog still counts as handled, but its choices are not kept.
      if (dialog.exec() != QDialog::Accepted) return true;
      printed_page::keepPrinterChoices(printer);
      print(printer);
      return true;
    }
    case command_ids::filePrintPreview: {
      QPrintPreviewDialog preview(widget());
      QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                       [&print](QPrinter* printer) { print(*printer); });
      // Blocks until the preview closes, so the callback captured by reference outlives its use.
      preview.exec();
      return true;
    }
    default:
      return false;
  }
}
