/*
 * Adds the five T girder pages in tab order and hands one owner to each of them for its callbacks
 * during typing.
 */
#include "sheets/DlsTGirder.h"

DlsTGirder::DlsTGirder() : PageSheet("T Girder") {
  addPage(overallPage);
  addPage(interiorPage);
  addPage(exteriorPage);
  addPage(overhangPage);
  addPage(filletPage);
}

DlsTGirder::~DlsTGirder() = default;

void DlsTGirder::setOwner(SectionPageOwner* owner) {
  overallPage.setOwner(owner);
  interiorPage.setOwner(owner);
  exteriorPage.setOwner(owner);
  overhangPage.setOwner(owner);
  filletPage.setOwner(owner);
}
