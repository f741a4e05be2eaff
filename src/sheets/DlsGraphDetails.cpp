/*
 * Swaps six graph attribute pages in and out of a sheet that holds one at a time. The constructor
 * adds componentPage to match the initial shown_ of 1, and showPage keeps shown_ and the added
 * page in step.
 */
#include "sheets/DlsGraphDetails.h"

DlsGraphDetails::DlsGraphDetails(const BridgeModel* model, const LoadManager* loads)
    : PageSheet("Graph Details"),
      spanPage(model),
      componentPage(model),
      livePage(model, loads),
      combinedPage(model, loads),
      factoredPage(model, loads),
      influencePage(model) {
  addPage(componentPage);
}

DlsGraphDetails::~DlsGraphDetails() = default;

GraphAttributePage& DlsGraphDetails::page(int kind) {
  switch (kind) {
    case 0:
      return spanPage;
    case 2:
      return livePage;
    case 3:
      return combinedPage;
    case 4:
      return factoredPage;
    case 5:
      return influencePage;
    default:
      return componentPage;
  }
}

void DlsGraphDetails::showPage(int kind) {
  if (kind == shown_ || kind < 0 || kind > 5) return;
  // Fetched before shown_ changes, since the outgoing page is found through it.
  GraphAttributePage& old = page(shown_);
  removePage(old);
  old.resetControls();
  shown_ = kind;
  GraphAttributePage& next = page(kind);
  addPage(next);
  if (window_)
    window_(next);
  else
    setActivePage(0);
}
