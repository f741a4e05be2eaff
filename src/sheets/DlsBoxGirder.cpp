/*
 * Assembles the five-page box girder sheet; the order of the addPage calls fixes the tab order,
 * and setOwner passes one owner to each page.
 */
#include "sheets/DlsBoxGirder.h"

DlsBoxGirder::DlsBoxGirder() : PageSheet("Box Girder") {
  addPage(overallPage);
  addPage(interiorPage);
  addPage(exteriorPage);
  addPage(overhangPage);
  addPage(filletPage);
}

DlsBoxGirder::~DlsBoxGirder() = default;

void DlsBoxGirder::setOwner(SectionPageOwner* owner) {
  overallPage.setOwner(owner);
  interiorPage.setOwner(owner);
  exteriorPage.setOwner(owner);
  overhangPage.setOwner(owner);
  filletPage.setOwner(owner);
}
