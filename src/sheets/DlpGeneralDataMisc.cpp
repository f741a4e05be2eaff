/*
 * Carries the skew options between the model's record, the page's members and its controls.
 * loadFromModel fills the members, showValues puts them in the controls, readValues checks what
 * comes back, and storeToModel writes only when isModified finds a difference. The angle is held
 * both as a number and as its formatted text; the text from loading is kept in loadedAngleText_,
 * and comparing with it tells an edit from display rounding.
 */
#include "sheets/DlpGeneralDataMisc.h"

#include <cmath>
#include <memory>

#include "model/BridgeModelInput.h"
#include "model/GeneralDataMisc.h"
#include "sheets/ValueFields.h"
#include "ui/MessageBoxService.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// The shear controls are built although the constructor hides them: showValues and readValues keep
// the angle's text and the factor's check in them, so they cannot simply be dropped from the
// template.
DialogTemplate skewTemplate() {
  using Self = DlpGeneralDataMisc;
  DialogTemplate page;
  page.id = 294;
  page.caption = "Skew";
  page.width = 290;
  page.height = 200;
  page.controls = {
      controlAt(-1, ControlKind::groupBox, "Skew", 7, 7, 276, 90),
      controlAt(Self::IDC_SKEW_FACTOR, ControlKind::checkBox, "Shear Design with Skew Factor", 16, 22, 140,
                10),
      controlAt(Self::IDC_SKEW_NOTE, ControlKind::staticText, "Factor used for Shear Design Only", 28, 34,
                140, 8),
      controlAt(Self::IDC_SKEW_LABEL, ControlKind::staticText, "Shear Skew Angle", 28, 50, 70, 8),
      controlAt(Self::IDC_SKEW_ANGLE, ControlKind::dropDown, "", 100, 48, 70, 80),
      controlAt(Self::IDC_PHYSICAL_SKEW, ControlKind::checkBox,
                "Include physical skew at supports in analytical model.", 16, 72, 250, 10),
  };
  return page;
}

}  // namespace

DlpGeneralDataMisc::DlpGeneralDataMisc(BridgeModelInput* model) : BaseDlp(skewTemplate()), model_(model) {
  // The shear skew factor is not offered; its values still travel through the page.
  for (int id : {IDC_SKEW_ANGLE, IDC_SKEW_LABEL, IDC_SKEW_FACTOR, IDC_SKEW_NOTE}) show(id, false);
  // The choices are filled when the list opens, which is why fillLists only empties it.
  bind(IDC_SKEW_ANGLE, Notification::CBN_DROPDOWN,
       [this] { fillUnitField(*this, IDC_SKEW_ANGLE, unit_key::kAngle); });
  bind(IDC_SKEW_FACTOR, Notification::BN_CLICKED,
       [this] { enable(IDC_SKEW_ANGLE, getCheck(IDC_SKEW_FACTOR) == 1); });
}

DlpGeneralDataMisc::~DlpGeneralDataMisc() = default;

void DlpGeneralDataMisc::loadFromModel() {
  if (const GeneralDataMisc* misc = model_ != nullptr ? model_->getGeneralDataMisc() : nullptr) {
    skewAngle = misc->getSpecSkewAngle();
    skewFactor = misc->getSpecSkew();
    physicalSkew = misc->getSpecStraight();
  }
  // Formatted even without a record, from the member's present value. Both texts start equal, so
  // angleUntouched answers true until another text arrives.
  skewAngleText = unitConverter.formatValue(skewAngle, unit_key::kAngle);
  loadedAngleText_ = skewAngleText;
}

void DlpGeneralDataMisc::fillLists() {
  resetContent(IDC_SKEW_ANGLE);
}

void DlpGeneralDataMisc::showValues() {
  setText(IDC_SKEW_ANGLE, skewAngleText);
  setCheck(IDC_SKEW_FACTOR, skewFactor);
  setCheck(IDC_PHYSICAL_SKEW, physicalSkew);
  // Applies the click handler's rule once, so that the first display agrees with the check.
  enable(IDC_SKEW_ANGLE, getCheck(IDC_SKEW_FACTOR) == 1);
}

void DlpGeneralDataMisc::DoDataExchange(PageExchange& exchange) {
  exchange.text(IDC_SKEW_ANGLE, skewAngleText);
  exchange.check(IDC_SKEW_FACTOR, skewFactor);
  exchange.check(IDC_PHYSICAL_SKEW, physicalSkew);
  if (!exchange.isSaving()) return;
  double value = 0.0;
  std::string error;
  if (!readValueText(skewAngleText, unit_key::kAngle, value, error)) failValidation(exchange, error);
  unitConverter.fromInternalSymbol(value, "deg");
  if (unitConverter.hasError()) failValidation(exchange, unitConverter.getError());
}

bool DlpGeneralDataMisc::reportError(const std::string& message, int controlId) {
  dialogMessageBox().showMessage(message, MessageBoxService::Buttons::ok);
  setFocusTo(controlId, true);
  return false;
}

bool DlpGeneralDataMisc::readValues() {
  const std::string text = getText(IDC_SKEW_ANGLE);
  std::string error;
  double value = 0.0;
  if (!readValueText(text, unit_key::kAngle, value, error)) return reportError(error, IDC_SKEW_ANGLE);
  // The limits are in degrees whatever unit the field shows: -90 and 90 pass, 90.5 is refused. The
  // member is not yet changed here, so a refused angle leaves the previous one in place.
  const double degrees = unitConverter.fromInternalSymbol(value, "deg");
  if (degrees < -90.0 || degrees > 90.0)
    return reportError("Skew Angle must be between -90 and 90", IDC_SKEW_ANGLE);
  // An angle left as shown keeps its stored value; the shown text is rounded.
  if (text != loadedAngleText_) {
    skewAngle = value;
    skewAngleText = unitConverter.formatValue(value, unit_key::kAngle);
  } else {
    skewAngleText = text;
  }
  skewFactor = getCheck(IDC_SKEW_FACTOR);
  return true;
}

bool DlpGeneralDataMisc::isModified() const {
  const GeneralDataMisc* misc = model_ != nullptr ? model_->getGeneralDataMisc() : nullptr;
  // A missing record counts as a change, so that the first store creates one even for default
  // values.
  if (misc == nullptr) return true;
  // A difference of 0.0000005 is no change, one of 0.00001 is.
  const bool angleChanged = !angleUntouched() && std::abs(skewAngle - misc->getSpecSkewAngle()) > 1e-6;
  return angleChanged || skewFactor != misc->getSpecSkew() || physicalSkew != misc->getSpecStraight();
}

bool DlpGeneralDataMisc::storeToModel() {
  if (model_ == nullptr || !isModified()) return false;
  if (model_->getGeneralDataMisc() == nullptr)
    model_->setGeneralDataMisc(std::make_unique<GeneralDataMisc>());
  GeneralDataMisc& misc = *model_->getGeneralDataMisc();
  misc.setSpecSkewAngle(skewAngle);
  misc.setSpecSkew(skewFactor);
  misc.setSpecStraight(physicalSkew);
  return true;
}
