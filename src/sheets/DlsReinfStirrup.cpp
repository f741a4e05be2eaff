/*
 * Assembles the shear sheet, whose single page takes the model.
 */
#include "sheets/DlsReinfStirrup.h"

DlsReinfStirrup::DlsReinfStirrup(const BridgeModelInput* model) : PageSheet("Shear"), stirrupPage(model) {
  addPage(stirrupPage);
}

DlsReinfStirrup::~DlsReinfStirrup() = default;
