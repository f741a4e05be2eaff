#pragma once

#include <functional>
#include <string>

#include "app/DocumentView.h"

class BridgeDoc;
class QPrinter;
class QWidget;
struct CommandUpdate;

// A view of the open document as the main window holds it: a widget in a child window, attached
// to its document from construction until the document or the widget goes, whichever is first.
// The active view is the first to see every command; one it does not know goes on to the
// document, the main window and the application.
class ShellView : public DocumentView {
 public:
  explicit ShellView(BridgeDoc& document);
  ~ShellView() override;
  ShellView(const ShellView&) = delete;
  ShellView& operator=(const ShellView&) = delete;

  virtual QWidget* widget() = 0;
  // Once, after the child window holding the view exists.
  virtual void OnInitialUpdate() {}
  // The view's window text; the child window's caption carries it after the document's title.
  std::string getWindowText();

  // True when the view handled the command or decided its update.
  virtual bool onCommand(int /*commandId*/) { return false; }
  virtual bool onUpdateCommand(CommandUpdate& /*update*/) { return false; }

  // Null once the document has gone.
  BridgeDoc* getDocument() const { return document_; }
  // The document is going: the view lets go of it and is never updated again.
  void detachDocument();

 protected:
  // Print (after the printer dialog's OK) and Print Preview of a view that prints itself with
  // print; false for any other command.
  bool runPrintCommand(int commandId, const std::function<void(QPrinter&)>& print);

 private:
  BridgeDoc* document_;
};
