/*
 * Assembles the column type sheet; the shape and material pages take the model, the other three
 * are built without it.
 */
#include "sheets/DlsColumnType.h"

DlsColumnType::DlsColumnType(const BridgeModelInput* model)
    : PageSheet("ColumnType"), shapePage(model), materialPage(model) {
  addPage(shapePage);
  addPage(materialPage);
  addPage(offsetPage);
  addPage(resultPage);
  addPage(nodePage);
}

DlsColumnType::~DlsColumnType() = default;
