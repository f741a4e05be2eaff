/*
 * Assembles the bent sheet; adding columnPage second is what makes columnsPageIndex 1 correct.
 */
#include "sheets/DlsBent.h"

DlsBent::DlsBent(const BridgeModelInput* model)
    : PageSheet("Bent"), columnPage(model), connectionPage(model) {
  addPage(geometryPage);
  addPage(columnPage);
  addPage(connectionPage);
}

DlsBent::~DlsBent() = default;
