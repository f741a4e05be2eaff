#pragma once

#include <functional>

#include "sheets/DlpGraphAttributes.h"
#include "sheets/DlpGraphLoads.h"
#include "ui/PageSheet.h"

class BridgeModel;
class LoadManager;

// The graph attributes of the ticked graph item: six pages, one shown at a time by the kind the
// item needs (0 spans, 1 six components, 2 live load, 3 combined, 4 factored, 5 influence).
// A page taken out keeps its choices; shown again, it shows them.
class DlsGraphDetails : public PageSheet {
 public:
  DlsGraphDetails(const BridgeModel* model, const LoadManager* loads);
  ~DlsGraphDetails() override;

  // Nothing when the kind is shown; kinds outside 0..5 are ignored.
  void showPage(int kind);
  int shownKind() const { return shown_; }
  GraphAttributePage& page(int kind);

  // The window follows the shown page: it is told the new page, which it shows and activates.
  void setPageWindow(std::function<void(GraphAttributePage&)> window) { window_ = std::move(window); }

  DlpGraph0DOFspan spanPage;
  DlpGraph6DOF componentPage;
  DlpGraphUnfLive livePage;
  DlpGraphCombResp combinedPage;
  DlpGraphFactResp factoredPage;
  DlpGraphInfluence influencePage;

 private:
  int shown_ = 1;
  std::function<void(GraphAttributePage&)> window_;
};
