#include "sheets/DlpBoxOverall.h"

namespace {

DialogTemplate overallTemplate(int id, const std::string& widthLabel, const std::string& depthLabel,
                               bool bottomSlabShown) {
  using Self = DlpBoxOverall;
  DialogTemplate page;
  page.id = id;
  page.caption = "Overall";
  page.width = 230;
  page.height = 140;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Label", 13, 12, 50, 8),
      controlAt(Self::IDC_NAME, ControlKind::edit, "", 70, 10, 140, 12),
      controlAt(-1, ControlKind::groupBox, "Overall Dimensions", 7, 30, 216, 46),
      controlAt(-1, ControlKind::groupBox, "Slab Thicknesses", 7, 82, 216, 46),
  };
  addValueRow(page, Self::IDC_WIDTH, widthLabel, 13, 42, 57);
  addValueRow(page, Self::IDC_DEPTH, depthLabel, 13, 58, 57);
  addValueRow(page, Self::IDC_TOP_SLAB, "Top Slab", 13, 94, 57);
  addValueRow(page, Self::IDC_BOTTOM_SLAB, bottomSlabShown ? "Bottom Slab" : "", 13, 110, 57);
  return page;
}

}  // namespace

DlpBoxOverall::DlpBoxOverall()
    : DlpBoxOverall(Variant{220, "Box Width", "Box Depth", "Box girder must have a name",
                            "Box girder name is empty", true}) {}

DlpBoxOverall::DlpBoxOverall(Variant variant)
    : SectionPage(overallTemplate(variant.templateId, variant.widthLabel, variant.depthLabel,
                                  variant.bottomSlabShown)),
      noNameMessage_(std::move(variant.noNameMessage)),
      emptyNameMessage_(std::move(variant.emptyNameMessage)) {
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

void DlpBoxOverall::DoDataExchange(PageExchange& exchange) {
  BaseDlp::DoDataExchange(exchange);
  exchangeName(exchange, IDC_NAME, nameText, noNameMessage_);
  exchangeFields(exchange, fields_);
}
