/*
 * Assembles the cable sheet, path page first, and gives its three pages one shared edit owner;
 * only cablePage takes the model.
 */
#include "sheets/DlsPScable.h"

DlsPScable::DlsPScable(const BridgeModelInput* model) : PageSheet("PrestressCable"), cablePage(model) {
  addPage(pathPage);
  addPage(cablePage);
  addPage(framePage);
}

DlsPScable::~DlsPScable() = default;

void DlsPScable::setEditOwner(PageEditOwner* owner) {
  pathPage.setEditOwner(owner);
  cablePage.setEditOwner(owner);
  framePage.setEditOwner(owner);
}
