/*
 * Builds the fillet page and exchanges its top and bottom dimensions in pairs. Each value is first
 * held to its own rule, then width and depth are compared with each other. A flag from the
 * constructor hides the bottom pair and exempts it from both tests.
 */
#include "sheets/DlpBoxFillet.h"

namespace {

const char* const kPairMessage =
    "A fillet requires both the width and depth dimension to be\r\npositive.  Otherwise these dimensions "
    "must be "
    "0.";

DialogTemplate filletTemplate(int id, bool bottomShown) {
  using Self = DlpBoxFillet;
  DialogTemplate page;
  page.id = id;
  page.caption = "Fillets";
  page.width = 230;
  page.height = 140;
  page.controls = {controlAt(-1, ControlKind::groupBox, "Top Fillet", 7, 7, 216, 46)};
  addValueRow(page, Self::IDC_TOP_WIDTH, "Fillet Width", 13, 19, 57);
  addValueRow(page, Self::IDC_TOP_DEPTH, "Fillet Depth", 13, 35, 57);
  if (bottomShown)
    page.controls.push_back(controlAt(-1, ControlKind::groupBox, "Bottom Fillet", 7, 59, 216, 46));
  // The rows are added even when hidden, with empty labels, because the bottom fields are still
  // exchanged.
  addValueRow(page, Self::IDC_BOTTOM_WIDTH, bottomShown ? "Fillet Width" : "", 13, 71, 57);
  addValueRow(page, Self::IDC_BOTTOM_DEPTH, bottomShown ? "Fillet Depth" : "", 13, 87, 57);
  return page;
}

}  // namespace

DlpBoxFillet::DlpBoxFillet() : DlpBoxFillet(218, true) {}

DlpBoxFillet::DlpBoxFillet(int templateId, bool bottomShown)
    : SectionPage(filletTemplate(templateId, bottomShown)), bottomShown_(bottomShown) {
  const Rule bottomRule = bottomShown ? Rule::notNegative : Rule::any;
  // Width and depth alternate, top before bottom; the read methods and DoDataExchange rely on
  // these positions.
  fields_ = {
      {IDC_TOP_WIDTH, &topWidthText, Rule::notNegative, "Top fillet width is negative"},
      {IDC_TOP_DEPTH, &topDepthText, Rule::notNegative, "Top fillet depth is negative"},
      {IDC_BOTTOM_WIDTH, &bottomWidthText, bottomRule, "Bottom fillet width is negative"},
      {IDC_BOTTOM_DEPTH, &bottomDepthText, bottomRule, "Bottom fillet depth is negative"},
  };
  for (const Field& field : fields_) {
    bindValueField(field.id);
    if (!bottomShown && (field.id == IDC_BOTTOM_WIDTH || field.id == IDC_BOTTOM_DEPTH)) show(field.id, false);
  }
}

DlpBoxFillet::~DlpBoxFillet() = default;

void DlpBoxFillet::DoDataExchange(PageExchange& exchange) {
  BaseDlp::DoDataExchange(exchange);
  // Side 0 uses entries 0 and 1, side 1 uses entries 2 and 3.
  for (std::size_t side = 0; side < 2; ++side) {
    const double width = exchangeField(exchange, fields_[2 * side]);
    const double depth = exchangeField(exchange, fields_[2 * side + 1]);
    // The skip comes after the exchange, so hidden texts are still carried.
    if (side == 1 && !bottomShown_) continue;
    // Fails when exactly one is positive: 4 and 0 is refused, while 4 and 2 or 0 and 0 pass.
    if ((width > 0.0) != (depth > 0.0)) failValidation(exchange, kPairMessage);
  }
}
