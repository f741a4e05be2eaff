/*
 * Builds the box girder's overall page from a variant, so one constructor serves pages with and
 * without a bottom slab, and ties each value control to its text, rule and message through one
 * field table that both the exchange and the readers use.
 */
#include "sheets/DlpBoxOverall.h"

namespace {

DialogTemplate overallTemplate(int id, const std::string& widthLabel, const std::string& depthLabel,
                               bool bottomSlabShown) {
  using Self = DlpBoxOverall;
  return overallPageTemplate(id, "Slab Thicknesses",
                             {{Self::IDC_WIDTH, widthLabel},
                              {Self::IDC_DEPTH, depthLabel},
                              {Self::IDC_TOP_SLAB, "Top Slab"},
                              {Self::IDC_BOTTOM_SLAB, bottomSlabShown ? "Bottom Slab" : ""}});
}

}  // namespace

DlpBoxOverall::DlpBoxOverall()
    : DlpBoxOverall(Variant{220, "Box Width", "Box Depth", "Box girder must have a name",
                            "Box girder name is empty", true}) {}

// The base is built from the variant's labels before the two messages are moved out, and the body
// afterwards reads only the flag.
DlpBoxOverall::DlpBoxOverall(Variant variant)
    : SectionPage(overallTemplate(variant.templateId, variant.widthLabel, variant.depthLabel,
                                  variant.bottomSlabShown)),
      noNameMessage_(std::move(variant.noNameMessage)),
      emptyNameMessage_(std::move(variant.emptyNameMessage)) {
  // The readers in the header index this table by position: width 0, depth 1, top slab 2, bottom
  // slab 3. Reordering the rows would make them return another dimension.
  fields_ = {
      {IDC_WIDTH, &widthText, Rule::positive, "Overall box width must be positive"},
      {IDC_DEPTH, &depthText, Rule::positive, "Overall box depth must be positive"},
      {IDC_TOP_SLAB, &topSlabText, Rule::positive, "Top slab thickness must be positive"},
      // A hidden slab is carried, not judged: the engineer could not see why the page held.
      {IDC_BOTTOM_SLAB, &bottomSlabText, variant.bottomSlabShown ? Rule::positive : Rule::any,
       "Bottom slab thickness must be positive"},
  };
  if (!variant.bottomSlabShown) show(IDC_BOTTOM_SLAB, false);
  bindNameField(IDC_NAME);
  for (const Field& field : fields_) bindValueField(field.id);
}

DlpBoxOverall::~DlpBoxOverall() = default;

std::string DlpBoxOverall::readName(std::string& error) const {
  return readTrimmedText(IDC_NAME, emptyNameMessage_, error);
}

// The name is exchanged apart from the table because it is no number and has its own message.
void DlpBoxOverall::DoDataExchange(PageExchange& exchange) {
  BaseDlp::DoDataExchange(exchange);
  exchangeName(exchange, IDC_NAME, nameText, noNameMessage_);
  exchangeFields(exchange, fields_);
}
