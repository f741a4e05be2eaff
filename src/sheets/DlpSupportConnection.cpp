/*
 * Joins a skew entry and the connection controls of BaseDlpConnection on one page and puts that
 * page in the "Support" sheet. The overrides run the base step first and then the matching step of
 * skew, so both halves are exchanged, shown and enabled together.
 */
#include "sheets/DlpSupportConnection.h"

namespace {

DialogTemplate supportConnectionTemplate() {
  DialogTemplate page;
  page.id = 236;
  page.caption = "Geometry and Connection to Span(s)";
  page.width = 290;
  page.height = 218;
  page.controls = SkewEntry::controls(7, 4);
  for (ControlTemplate& control : BaseDlpConnection::connectionControls(60)) page.controls.push_back(control);
  return page;
}

}  // namespace

DlpSupportConnection::DlpSupportConnection(const BridgeModelInput* model)
    : BaseDlpConnection(supportConnectionTemplate(), model), skew(*this) {
  memberKind = "Support";
  // Both radios lead to the page's own updateControls, so a click refreshes the connection
  // controls as well as the skew entry.
  for (int id : {SkewEntry::IDC_SKEW_ANGLE_RADIO, SkewEntry::IDC_BEARING_RADIO})
    bind(id, Notification::BN_CLICKED, [this] { updateControls(); });
}

DlpSupportConnection::~DlpSupportConnection() = default;

void DlpSupportConnection::DoDataExchange(PageExchange& exchange) {
  BaseDlpConnection::DoDataExchange(exchange);
  skew.exchange(exchange);
}

void DlpSupportConnection::showConnection() {
  BaseDlpConnection::showConnection();
  skew.show();
}

void DlpSupportConnection::updateControls() {
  BaseDlpConnection::updateControls();
  skew.updateControls();
}

void DlpSupportConnection::disableControls() {
  BaseDlpConnection::disableControls();
  skew.disableControls();
}

DlsSupport::DlsSupport(const BridgeModelInput* model) : PageSheet("Support"), connectionPage(model) {
  addPage(connectionPage);
}

DlsSupport::~DlsSupport() = default;
