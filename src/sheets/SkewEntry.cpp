/*
 * Handles the skew input shared by several pages: two radio buttons, an angle field and a bearing
 * field. The member texts and the choice index are the stored state; exchange moves them to and
 * from the controls, and show writes them out. The get functions read the controls instead, so
 * they answer for what is typed now, before any exchange. The angle check is one function used by
 * both paths, which keeps their messages the same.
 */
#include "sheets/SkewEntry.h"

#include "sheets/ValueFields.h"
#include "ui/BaseDlp.h"
#include "units/ArchiBearing.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr const char* kSkewRangeMessage = "Skew angle must be between -90 and 90 degrees";

}  // namespace

// The value stays in internal units; only the comparison is made in degrees, so one limit serves
// whatever unit was typed. Both limits are allowed: 90 passes and 90.5 fails. On a range failure
// the parsed value is still left in the output.
bool readAngleWithin90(const std::string& text, const std::string& rangeMessage, double& value,
                       std::string& error) {
  if (!readValueText(text, unit_key::kAngle, value, error)) return false;
  const double degrees = unitConverter.fromInternalSymbol(value, "deg");
  if (unitConverter.hasError()) {
    error = unitConverter.getError();
    return false;
  }
  if (degrees < -90.0 || degrees > 90.0) {
    error = rangeMessage;
    return false;
  }
  return true;
}

// The handler captures this entry by its address, so the entry must stay where it is for as long
// as the page can open the list.
SkewEntry::SkewEntry(BaseDlp& page) : skewAngleText(zeroValueText(unit_key::kAngle)), page_(page) {
  page_.bind(IDC_SKEW_ANGLE, Notification::CBN_DROPDOWN,
             [this] { fillUnitField(page_, IDC_SKEW_ANGLE, unit_key::kAngle); });
}

std::vector<ControlTemplate> SkewEntry::controls(int x, int y) {
  ControlTemplate angleRadio =
      controlAt(IDC_SKEW_ANGLE_RADIO, ControlKind::radioButton, "Skew Angle", x + 8, y + 14, 60, 10);
  angleRadio.groupStart = true;
  return {
      controlAt(-1, ControlKind::groupBox, "Skew", x, y, 200, 50),
      angleRadio,
      controlAt(IDC_SKEW_ANGLE, ControlKind::dropDown, "", x + 72, y + 12, 80, 80),
      controlAt(IDC_BEARING_RADIO, ControlKind::radioButton, "Bent Bearing", x + 8, y + 32, 60, 10),
      controlAt(IDC_BEARING, ControlKind::edit, "", x + 72, y + 30, 80, 12),
  };
}

void SkewEntry::exchange(PageExchange& exchange) {
  exchange.radio({IDC_SKEW_ANGLE_RADIO, IDC_BEARING_RADIO}, skewChoiceIndex);
  // The text is exchanged before it is parsed, so that on saving the check sees what the control
  // holds and not the earlier member text.
  exchange.text(IDC_SKEW_ANGLE, skewAngleText);
  double angle = 0.0;
  std::string error;
  if (!readAngleWithin90(skewAngleText, kSkewRangeMessage, angle, error))
    BaseDlp::failValidation(exchange, error);
  exchange.text(IDC_BEARING, skewBearingText);
  ArchiBearing bearing;
  bearing.setBearing(skewBearingText);
  if (!bearing.isValid()) BaseDlp::failValidation(exchange, bearing.getErrorString());
}

void SkewEntry::show() {
  // Going through toSkewType means that an index of -1, no choice, is shown as the angle.
  const bool bearing = toSkewType(skewChoiceIndex) == 1;
  page_.setCheck(IDC_BEARING_RADIO, bearing ? 1 : 0);
  page_.setCheck(IDC_SKEW_ANGLE_RADIO, bearing ? 0 : 1);
  page_.setText(IDC_SKEW_ANGLE, skewAngleText);
  page_.setText(IDC_BEARING, skewBearingText);
}

void SkewEntry::updateControls() {
  page_.enable(IDC_SKEW_ANGLE_RADIO);
  page_.enable(IDC_BEARING_RADIO);
  // With neither radio checked, both fields keep the enabling they had.
  if (page_.getCheck(IDC_SKEW_ANGLE_RADIO) != 0) {
    page_.enable(IDC_SKEW_ANGLE, true);
    page_.enable(IDC_BEARING, false);
  } else if (page_.getCheck(IDC_BEARING_RADIO) != 0) {
    page_.enable(IDC_SKEW_ANGLE, false);
    page_.enable(IDC_BEARING, true);
  }
}

void SkewEntry::disableControls() {
  for (int id : {IDC_SKEW_ANGLE_RADIO, IDC_BEARING_RADIO, IDC_SKEW_ANGLE, IDC_BEARING})
    page_.enable(id, false);
}

std::string SkewEntry::typedAngle() const {
  return page_.getText(IDC_SKEW_ANGLE);
}

std::string SkewEntry::typedBearing() const {
  return page_.getText(IDC_BEARING);
}

int SkewEntry::getSkewType(std::string& error) const {
  error.clear();
  int checked = -1;
  // The bearing is tested second and so wins if both are checked; with none checked, -1 goes
  // through toSkewType and comes out as 0.
  if (page_.getCheck(IDC_SKEW_ANGLE_RADIO) != 0) checked = 0;
  if (page_.getCheck(IDC_BEARING_RADIO) != 0) checked = 1;
  return toSkewType(checked);
}

double SkewEntry::getSkewAngle(std::string& error) const {
  error.clear();
  double angle = 0.0;
  // The result is ignored on purpose of the contract: text for 95 degrees returns the internal
  // value of 95 degrees together with the range message, so callers must look at the error before
  // using the angle.
  readAngleWithin90(typedAngle(), kSkewRangeMessage, angle, error);
  return angle;
}

void SkewEntry::getSkewBearing(ArchiBearing& bearing, std::string& error) const {
  error.clear();
  bearing.setBearing(typedBearing());
  if (!bearing.isValid()) error = bearing.getErrorString();
}

// The two directions are not exact inverses: an unknown type such as 5 becomes -1, which selects
// no radio, and toSkewType turns that into 0.
int SkewEntry::toSkewRadioIndex(int skewType) {
  return skewType == 0 ? 0 : skewType == 1 ? 1 : -1;
}

int SkewEntry::toSkewType(int index) {
  return index == 1 ? 1 : 0;
}
