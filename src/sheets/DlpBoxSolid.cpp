/*
 * Sets up the overall page of the solid box, with width, depth and two side offsets in one field
 * table and the offsets also paired for the symmetric option.
 */
#include "sheets/DlpBoxSolid.h"

namespace {

DialogTemplate solidTemplate() {
  using Self = DlpBoxSolid;
  DialogTemplate page = overallPageTemplate(283, "Side Dimensions",
                                            {{Self::IDC_WIDTH, "Box Width"},
                                             {Self::IDC_DEPTH, "Box Depth"},
                                             {Self::IDC_LEFT_OFFSET, "Left Offset"},
                                             {Self::IDC_RIGHT_OFFSET, "Right Offset"}});
  // The check box is added to the shared layout under the id that the symmetric base class
  // defines. It ends at 132 + 10 = 142, so the page height is set to 146 to contain it.
  page.controls.push_back(controlAt(SymmetricSectionPage::IDC_SYMMETRIC, ControlKind::checkBox,
                                    "Symmetric Side Dimensions", 9, 132, 150, 10));
  page.height = 146;
  return page;
}

}  // namespace

// Only the offsets form a pair; width and depth have no counterpart to follow.
DlpBoxSolid::DlpBoxSolid()
    : SymmetricSectionPage(
          solidTemplate(),
          Symmetry{
              {{IDC_LEFT_OFFSET, IDC_RIGHT_OFFSET, &leftOffsetText, &rightOffsetText}}, false, "", "", ""}) {
  // The header's readers rely on these positions, 0 to 3. An offset of 0 is valid, while width and
  // depth must exceed 0.
  fields_ = {
      {IDC_WIDTH, &widthText, Rule::positive, "Overall box width must be positive"},
      {IDC_DEPTH, &depthText, Rule::positive, "Overall box depth must be positive"},
      {IDC_LEFT_OFFSET, &leftOffsetText, Rule::notNegative, "Left offset dimension is negative"},
      {IDC_RIGHT_OFFSET, &rightOffsetText, Rule::notNegative, "Right offset dimension is negative"},
  };
  bindNameField(IDC_NAME);
  for (const Field& field : fields_) bindValueField(field.id);
}

DlpBoxSolid::~DlpBoxSolid() = default;

std::string DlpBoxSolid::readName(std::string& error) const {
  return readTrimmedText(IDC_NAME, "Solid box girder name is empty", error);
}

void DlpBoxSolid::DoDataExchange(PageExchange& exchange) {
  BaseDlp::DoDataExchange(exchange);
  exchangeName(exchange, IDC_NAME, nameText, "Solid box girder must have a name");
  exchangeFields(exchange, fields_);
}
