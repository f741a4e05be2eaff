#pragma once

#include <QMdiSubWindow>
#include <string>

class MainFrm;
class ShellView;

// The child window around one view of the open document. Its caption is the document's title,
// followed by ": " and the view's window text when the view has one; the main window reads its
// tab label from that caption.
class ChildFrm : public QMdiSubWindow {
 public:
  // The child takes the view's widget.
  ChildFrm(MainFrm& frame, ShellView& view);
  ~ChildFrm() override;

  ShellView* getView() const { return view_; }
  // The caption from the document and the view; nothing once the document has gone.
  void OnUpdateFrameTitle();
  std::string captionText() const;

 protected:
  // Closing the last view of the document closes the document, after its save prompt; Cancel
  // keeps both.
  void closeEvent(QCloseEvent* event) override;

 private:
  MainFrm& frame_;
  ShellView* view_;
};
