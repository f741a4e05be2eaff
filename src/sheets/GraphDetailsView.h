#pragma once

#include <QPointer>

#include "ui/PageView.h"

class Dialog;
class QListWidget;
class GraphAttributePage;
class DlsGraphDetails;

// The window of the graph details sheet: one tab, the shown page's, over the dialog's placeholder.
// Showing another page puts a new window in place of the old one; the check lists' boxes follow
// the page's check states, and a click on a box goes to the page as the user's.
class GraphDetailsView {
 public:
  GraphDetailsView(DlsGraphDetails& sheet, Dialog& dialog, int placeholderId = 1131);
  ~GraphDetailsView();
  GraphDetailsView(const GraphDetailsView&) = delete;
  GraphDetailsView& operator=(const GraphDetailsView&) = delete;

  // Shows the sheet's current page.
  void embed();
  PageView* pageView() const { return view_.data(); }
  PropertySheet* window() const { return window_.data(); }

 private:
  void show(GraphAttributePage& page);
  // The page's window before the sheet's; the dialog may have taken both with it already.
  void dropWindow();
  static void showWholeRows(QListWidget& list);

  DlsGraphDetails& sheet_;
  Dialog& dialog_;
  int placeholderId_;
  GraphAttributePage* shown_ = nullptr;
  QPointer<PropertySheet> window_;
  QPointer<PageView> view_;
};
