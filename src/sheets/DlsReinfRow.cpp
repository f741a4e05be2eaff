/*
 * Assembles the flexure sheet and gives its three pages one shared edit owner; segmentPage is
 * built without the model.
 */
#include "sheets/DlsReinfRow.h"

DlsReinfRow::DlsReinfRow(const BridgeModelInput* model)
    : PageSheet("Flexure"), barPage(model), startPage(model) {
  addPage(barPage);
  addPage(startPage);
  addPage(segmentPage);
}

DlsReinfRow::~DlsReinfRow() = default;

void DlsReinfRow::setEditOwner(PageEditOwner* owner) {
  barPage.setEditOwner(owner);
  startPage.setEditOwner(owner);
  segmentPage.setEditOwner(owner);
}
