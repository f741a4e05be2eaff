/*
 * Shows the lengths at the two ends of a span that count as rigid, with a check box for a rigid
 * link. The member texts are the working copy: OnSetActive writes them into the controls, and
 * DoDataExchange carries them both ways and refuses unreadable or negative lengths on saving. The
 * get methods read the controls directly, so they see what is typed before it is saved.
 */
#include "sheets/DlpSpanGeometry.h"

#include "app/ShellServices.h"
#include "sheets/ValueFields.h"
#include "ui/DlgInformation.h"
#include "units/UnitKeys.h"

namespace {


DialogTemplate spanGeometryTemplate() {
  using Self = DlpSpanGeometry;
  DialogTemplate page;
  page.id = 223;
  page.caption = "Geometry";
  page.width = 290;
  page.height = 182;
  page.controls = {
      controlAt(-1, ControlKind::groupBox, "Effective / Support Dimensions", 7, 7, 276, 86),
      controlAt(-1, ControlKind::staticText, "Span Begin", 16, 24, 60, 8),
      controlAt(Self::IDC_BEGIN, ControlKind::dropDown, "", 80, 22, 90, 80),
      controlAt(-1, ControlKind::staticText, "Span End", 16, 42, 60, 8),
      controlAt(Self::IDC_END, ControlKind::dropDown, "", 80, 40, 90, 80),
      controlAt(Self::IDC_RIGID_LINK, ControlKind::checkBox, "Model as a rigid link", 16, 60, 120, 10),
      controlAt(Self::IDC_MORE_INFO, ControlKind::pushButton, "More Info", 216, 72, 60, 14),
  };
  return page;
}

// The help topic on effective dimensions.
void showDimensionsHelp() {
  const HelpTopic topic = helpTopic(1);
  shellServices().showInformation("Information", topic.heading + "\r\n\r\n" + topic.paragraph);
}

}  // namespace

DlpSpanGeometry::DlpSpanGeometry()
    : BaseDlp(spanGeometryTemplate()),
      beginDimensionText(zeroValueText(unit_key::kMinorLength)),
      endDimensionText(zeroValueText(unit_key::kMinorLength)) {
  // id is captured by value because the handlers run after the loop variable is gone.
  for (int id : {IDC_BEGIN, IDC_END})
    bind(id, Notification::CBN_DROPDOWN, [this, id] { fillUnitField(*this, id, unit_key::kMinorLength); });
  bind(IDC_MORE_INFO, Notification::BN_CLICKED, [] { showDimensionsHelp(); });
}

DlpSpanGeometry::~DlpSpanGeometry() = default;

void DlpSpanGeometry::DoDataExchange(PageExchange& exchange) {
  for (auto [id, text] : {std::pair{IDC_BEGIN, &beginDimensionText}, std::pair{IDC_END, &endDimensionText}}) {
    exchange.text(id, *text);
    // Loading only shows the text; the tests belong to saving. Zero passes, so an end without a
    // rigid part is a valid entry.
    if (!exchange.isSaving()) continue;
    double value = 0.0;
    std::string error;
    if (!readValueText(*text, unit_key::kMinorLength, value, error)) failValidation(exchange, error);
    if (value < 0.0) failValidation(exchange, "Effective dimension is negative");
  }
  exchange.check(IDC_RIGID_LINK, rigidLink);
}

bool DlpSpanGeometry::OnSetActive() {
  const bool result = BaseDlp::OnSetActive();
  showGeometry();
  return result;
}

// Overwrites the controls with the working copy, so typed text that has not been exchanged is
// lost; save before calling it.
void DlpSpanGeometry::showGeometry() {
  setText(IDC_BEGIN, beginDimensionText);
  setText(IDC_END, endDimensionText);
  setCheck(IDC_RIGID_LINK, rigidLink);
}

void DlpSpanGeometry::enableControls() {
  for (int id : {IDC_BEGIN, IDC_END, IDC_RIGID_LINK}) enable(id);
}

void DlpSpanGeometry::disableControls() {
  for (int id : {IDC_BEGIN, IDC_END, IDC_RIGID_LINK}) enable(id, false);
}

// The returned number counts only when error is empty: a negative length is still returned, for
// example -2 together with negativeMessage, which tells the user which end is meant.
double DlpSpanGeometry::readDimension(int id, const std::string& negativeMessage, std::string& error) const {
  error.clear();
  double value = 0.0;
  if (!readValueText(getText(id), unit_key::kMinorLength, value, error)) return value;
  if (value < 0.0) error = negativeMessage;
  return value;
}

double DlpSpanGeometry::getRigidDimensionBegin(std::string& error) const {
  return readDimension(IDC_BEGIN, "Beginning effective dimension is negative", error);
}

double DlpSpanGeometry::getRigidDimensionEnd(std::string& error) const {
  return readDimension(IDC_END, "Ending effective dimension is negative", error);
}

bool DlpSpanGeometry::getRigidModelAsLink(std::string& error) const {
  error.clear();
  return getCheck(IDC_RIGID_LINK) == 1;
}
