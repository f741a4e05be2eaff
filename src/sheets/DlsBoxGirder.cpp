#include "sheets/DlsBoxGirder.h"

namespace {

DialogTemplate standInTemplate() {
  DialogTemplate page;
  page.id = 216;
  page.caption = "Interior Girders";
  page.width = 230;
  page.height = 140;
  return page;
}

}  // namespace

DlpBoxInteriorStandIn::DlpBoxInteriorStandIn() : BaseDlp(standInTemplate()) {}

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
  exteriorPage.setOwner(owner);
  overhangPage.setOwner(owner);
  filletPage.setOwner(owner);
}
