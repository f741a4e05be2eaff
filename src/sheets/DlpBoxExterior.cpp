/*
 * Builds the exterior web page with matching left and right thickness and offset fields, and gives
 * the base the pairs it needs for symmetry. One flag decides whether the offsets are visible and
 * whether they are judged.
 */
#include "sheets/DlpBoxExterior.h"

DlpBoxExterior::DlpBoxExterior() : DlpBoxExterior(219, true) {}

// The base receives the addresses of text members that are not constructed yet, so it may keep
// them but must not read the texts during construction.
DlpBoxExterior::DlpBoxExterior(int templateId, bool offsetsShown)
    : SymmetricSectionPage(
          sidesTemplate(templateId, "Exterior Girders", "Left Exterior Web", "Right Exterior Web",
                        "Symmetric Exterior Girders",
                        {{IDC_LEFT_THICK, IDC_RIGHT_THICK, "Web Thickness"},
                         {IDC_LEFT_OFFSET, IDC_RIGHT_OFFSET, offsetsShown ? "Web Offset" : ""}}),
          Symmetry{{{IDC_LEFT_THICK, IDC_RIGHT_THICK, &leftThickText, &rightThickText},
                    {IDC_LEFT_OFFSET, IDC_RIGHT_OFFSET, &leftOffsetText, &rightOffsetText}},
                   true,
                   "Exterior Web Dimensions",
                   "Left Exterior Web",
                   "Right Exterior Web"}) {
  // A hidden offset accepts any value, because the user could not see or correct a refused one.
  const Rule offsetRule = offsetsShown ? Rule::notNegative : Rule::any;
  // The order is fixed: the read methods pick these entries by index, from 0 for left thickness to
  // 3 for right offset.
  fields_ = {
      {IDC_LEFT_THICK, &leftThickText, Rule::positive, "Left web thickness must be positive"},
      {IDC_LEFT_OFFSET, &leftOffsetText, offsetRule, "Left web slant dimension is negative"},
      {IDC_RIGHT_THICK, &rightThickText, Rule::positive, "Right web thickness must be positive"},
      {IDC_RIGHT_OFFSET, &rightOffsetText, offsetRule, "Right web slant dimension is negative"},
  };
  for (const Field& field : fields_) bindValueField(field.id);
  if (!offsetsShown) {
    show(IDC_LEFT_OFFSET, false);
    show(IDC_RIGHT_OFFSET, false);
  }
}

DlpBoxExterior::~DlpBoxExterior() = default;

void DlpBoxExterior::DoDataExchange(PageExchange& exchange) {
  BaseDlp::DoDataExchange(exchange);
  exchangeFields(exchange, fields_);
}
