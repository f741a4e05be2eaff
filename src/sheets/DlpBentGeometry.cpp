/*
 * Puts the skew controls on a page and leaves their exchange, display and enabling to the
 * SkewEntry member. A click on either skew button updates which controls are usable.
 */
#include "sheets/DlpBentGeometry.h"

namespace {

DialogTemplate geometryTemplate() {
  DialogTemplate page;
  page.id = 226;
  page.caption = "Geometry";
  page.width = 290;
  page.height = 182;
  page.controls = SkewEntry::controls(7, 6);
  return page;
}

}  // namespace

DlpBentGeometry::DlpBentGeometry() : BaseDlp(geometryTemplate()), skew(*this) {
  for (int id : {SkewEntry::IDC_SKEW_ANGLE_RADIO, SkewEntry::IDC_BEARING_RADIO})
    bind(id, Notification::BN_CLICKED, [this] { updateControls(); });
}

DlpBentGeometry::~DlpBentGeometry() = default;

void DlpBentGeometry::DoDataExchange(PageExchange& exchange) {
  skew.exchange(exchange);
}

bool DlpBentGeometry::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  // Runs on each activation the base accepts.
  showSkew();
  return true;
}
