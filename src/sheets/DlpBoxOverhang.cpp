/*
 * Lays out the left and right overhang dimensions, pairs them for the symmetric option and, on
 * exchange, judges each side as a whole: no overhang at all, or a complete one.
 */
#include "sheets/DlpBoxOverhang.h"

namespace {

const char* const kCompletenessMessage =
    "An overhang requires the width and inside thickness to be\r\npositive.  Otherwise all overhang "
    "dimensions "
    "must be 0.";

}  // namespace

DlpBoxOverhang::DlpBoxOverhang() : DlpBoxOverhang(217) {}

// The base is constructed before the text members, so their addresses can be handed over here but
// nothing may be read through them yet.
DlpBoxOverhang::DlpBoxOverhang(int templateId)
    : SymmetricSectionPage(
          sidesTemplate(templateId, "Overhangs", "Left Overhang", "Right Overhang", "Symmetric Overhangs",
                        {{IDC_LEFT_WIDTH, IDC_RIGHT_WIDTH, "Overhang Width"},
                         {IDC_LEFT_INSIDE, IDC_RIGHT_INSIDE, "Inside Thickness"},
                         {IDC_LEFT_OUTSIDE, IDC_RIGHT_OUTSIDE, "Outside Thickness"}}),
          Symmetry{{{IDC_LEFT_WIDTH, IDC_RIGHT_WIDTH, &leftWidthText, &rightWidthText},
                    {IDC_LEFT_OUTSIDE, IDC_RIGHT_OUTSIDE, &leftOutsideText, &rightOutsideText},
                    {IDC_LEFT_INSIDE, IDC_RIGHT_INSIDE, &leftInsideText, &rightInsideText}},
                   true,
                   "Overhang Dimensions",
                   "Left Overhang",
                   "Right Overhang"}) {
  // Three rows per side in the order width, inside, outside, left side first. The exchange
  // computes positions from this and the header's readers use fixed ones, so the order must hold.
  fields_ = {
      {IDC_LEFT_WIDTH, &leftWidthText, Rule::notNegative, "Left overhang width is negative"},
      {IDC_LEFT_INSIDE, &leftInsideText, Rule::notNegative, "Left overhang inside thickness is negative"},
      {IDC_LEFT_OUTSIDE, &leftOutsideText, Rule::notNegative, "Left overhang outside thickness is negative"},
      {IDC_RIGHT_WIDTH, &rightWidthText, Rule::notNegative, "Right overhang width is negative"},
      {IDC_RIGHT_INSIDE, &rightInsideText, Rule::notNegative, "Right overhang inside thickness is negative"},
      {IDC_RIGHT_OUTSIDE, &rightOutsideText, Rule::notNegative,
       "Right overhang outside thickness is negative"},
  };
  for (const Field& field : fields_) bindValueField(field.id);
}

DlpBoxOverhang::~DlpBoxOverhang() = default;

void DlpBoxOverhang::DoDataExchange(PageExchange& exchange) {
  BaseDlp::DoDataExchange(exchange);
  for (std::size_t side = 0; side < 2; ++side) {
    // Side 0 takes rows 0 to 2 and side 1 takes rows 3 to 5.
    const double width = exchangeField(exchange, fields_[3 * side]);
    const double inside = exchangeField(exchange, fields_[3 * side + 1]);
    const double outside = exchangeField(exchange, fields_[3 * side + 2]);
    // All zeros means no overhang. Width 3 with inside 0 is neither none nor complete and fails;
    // width 3, inside 8, outside 0 is complete, an edge tapering to nothing.
    const bool none = width <= 0.0 && inside <= 0.0 && outside <= 0.0;
    const bool complete = width > 0.0 && inside > 0.0 && outside >= 0.0;
    if (!none && !complete) failValidation(exchange, kCompletenessMessage);
    // Equal thicknesses pass: outside 8 with inside 8 is accepted, 9 with 8 is not.
    if (complete && outside > inside) failValidation(exchange, "Outside thickness is greater than inside");
  }
}
