/*
 * Assembles the solid box sheet from two pages and hands both the same owner for callbacks.
 */
#include "sheets/DlsBoxGSolid.h"

DlsBoxGSolid::DlsBoxGSolid() : PageSheet("Box Girder (Solid)") {
  addPage(solidPage);
  addPage(overhangPage);
}

DlsBoxGSolid::~DlsBoxGSolid() = default;

void DlsBoxGSolid::setOwner(SectionPageOwner* owner) {
  solidPage.setOwner(owner);
  overhangPage.setOwner(owner);
}
