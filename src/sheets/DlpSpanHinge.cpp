/*
 * Edits up to two hinges of a span on one page, each with a distance, a skew given as an angle or
 * a bearing, and a connection that may use spring sets of the model. The working copies in hinges
 * hold texts and list positions; OnSetActive fills the lists first and then shows these copies,
 * and DoDataExchange moves them to and from the controls, testing single fields on saving. The get
 * methods read the controls, not the copies, and turn list positions into model codes or spring
 * sets. A position therefore has meaning only with the list it was computed from.
 */
#include "sheets/DlpSpanHinge.h"

#include <algorithm>

#include "core/TextUtils.h"
#include "model/BridgeModelInput.h"
#include "model/ConnectionHorz.h"
#include "model/FieldRules.h"
#include "model/Stiffness.h"
#include "sheets/SpringRuleText.h"
#include "sheets/ValueFields.h"
#include "ui/MessageBoxService.h"
#include "units/ArchiBearing.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {


DialogTemplate hingeTemplate() {
  using Self = DlpSpanHinge;
  DialogTemplate page;
  page.id = 224;
  page.caption = "Hinges";
  page.width = 290;
  page.height = 182;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Number of hinges in this span", 7, 9, 110, 8),
      controlAt(Self::IDC_COUNT, ControlKind::dropList, "", 120, 7, 30, 60),
  };
  // Both hinge blocks use one layout, shifted by 140: h = 0 starts at x = 7 and h = 1 at x = 147,
  // whose group box ends at 147 + 136 = 283 and leaves a margin of 7 in the page width of 290.
  for (int h = 0; h < 2; ++h) {
    const Self::HingeIds& id = Self::kIds[static_cast<std::size_t>(h)];
    const int x = 7 + 140 * h;
    page.controls.push_back(
        controlAt(-1, ControlKind::groupBox, "Hinge " + intToString(h + 1), x, 24, 136, 152));
    page.controls.push_back(controlAt(-1, ControlKind::staticText, "Distance", x + 6, 38, 36, 8));
    page.controls.push_back(controlAt(id.distance, ControlKind::dropDown, "", x + 44, 36, 84, 80));
    page.controls.push_back(controlAt(-1, ControlKind::groupBox, "Skew", x + 6, 52, 124, 50));
    ControlTemplate angleRadio =
        controlAt(id.angleRadio, ControlKind::radioButton, "Angle", x + 12, 64, 40, 10);
    angleRadio.groupStart = true;
    page.controls.push_back(angleRadio);
    page.controls.push_back(controlAt(id.angle, ControlKind::dropDown, "", x + 56, 62, 68, 80));
    page.controls.push_back(
        controlAt(id.bearingRadio, ControlKind::radioButton, "Bearing", x + 12, 82, 40, 10));
    page.controls.push_back(controlAt(id.bearing, ControlKind::edit, "", x + 56, 80, 68, 12));
    page.controls.push_back(controlAt(-1, ControlKind::groupBox, "Connection", x + 6, 106, 124, 64));
    page.controls.push_back(controlAt(-1, ControlKind::staticText, "Type", x + 12, 120, 40, 8));
    page.controls.push_back(controlAt(id.type, ControlKind::dropList, "", x + 56, 118, 68, 80));
    page.controls.push_back(controlAt(-1, ControlKind::staticText, "Translation", x + 12, 136, 42, 8));
    page.controls.push_back(controlAt(id.translation, ControlKind::dropList, "", x + 56, 134, 68, 80));
    page.controls.push_back(controlAt(-1, ControlKind::staticText, "Rotation", x + 12, 152, 42, 8));
    page.controls.push_back(controlAt(id.rotation, ControlKind::dropList, "", x + 56, 150, 68, 80));
  }
  return page;
}

std::string connectionTypeName(int type) {
  switch (type) {
    case ConnectionHorz::FIX:
      return "Fix";
    case ConnectionHorz::PIN:
      return "Pin";
    case ConnectionHorz::ROLLER:
      return "Roller";
    case ConnectionHorz::FREE:
      return "Free";
    case ConnectionHorz::SLIDER:
      return "Slider";
    case ConnectionHorz::SPRING:
      return "Spring";
    default:
      return "";
  }
}

// The order here is the order in the drop list, so a position means a type only together with its
// list: position 4 is SPRING here but SLIDER in the list below, where SPRING moves to 5.
const std::vector<int> kOfferedTypes = {ConnectionHorz::FIX, ConnectionHorz::PIN, ConnectionHorz::ROLLER,
                                        ConnectionHorz::FREE, ConnectionHorz::SPRING};
const std::vector<int> kOfferedWithSlider = {ConnectionHorz::FIX,    ConnectionHorz::PIN,
                                             ConnectionHorz::ROLLER, ConnectionHorz::FREE,
                                             ConnectionHorz::SLIDER, ConnectionHorz::SPRING};

// The error of a skew angle text, empty when it reads within -90 to 90 degrees.
std::string skewAngleError(const std::string& text, double& value) {
  std::string error;
  if (!readValueText(text, unit_key::kAngle, value, error)) return error;
  // The value is in internal units, so it goes back to degrees before the range test. Both limits
  // are accepted: 90 passes and 90.5 is refused. value already holds the angle when the range test
  // fails, so callers must go by the error and not by the number.
  const double degrees = unitConverter.fromInternalSymbol(value, "deg");
  if (unitConverter.hasError()) return unitConverter.getError();
  if (degrees < -90.0 || degrees > 90.0) return "Skew angle must be between -90 and 90 degrees";
  return "";
}

std::string hingeDistanceError(const std::string& text, double& value) {
  std::string error;
  if (!readValueText(text, unit_key::kMajorLength, value, error)) return error;
  return value < 0.0 ? "Distance to hinge is negative" : "";
}

}  // namespace

std::string springsMissingMessage() {
  return springRuleMessage(field_rules::horizontalSprings(true, false, false));
}

DlpSpanHinge::DlpSpanHinge(const BridgeModelInput* model)
    : BaseDlp(hingeTemplate()), connectionTypes(kOfferedTypes), model_(model) {
  for (HingeFields& hinge : hinges) {
    hinge.distanceText = zeroValueText(unit_key::kMajorLength);
    hinge.angleText = zeroValueText(unit_key::kAngle);
  }
  // Each list keeps the model indices of one kind of set, not pointers: set types 0, 1, 0 make
  // translationSprings {0, 2} and rotationSprings {1}, so position 1 in the translation list means
  // set 2 of the model. Without a model both stay empty. The indices hold only while the model's
  // sets keep their order.
  if (model_ != nullptr)
    for (int i = 0; i < model_->getNumStiffnesses(); ++i) {
      const int type = model_->getStiffness(i)->getStiffnessType();
      if (type == 0) translationSprings.push_back(i);
      if (type == 1) rotationSprings.push_back(i);
    }
  bind(IDC_COUNT, Notification::CBN_SELCHANGE, [this] { updateControls(); });
  for (int hinge = 1; hinge <= 2; ++hinge) {
    const HingeIds& id = ids(hinge);
    for (int radio : {id.angleRadio, id.bearingRadio})
      bind(radio, Notification::BN_CLICKED, [this] { updateControls(); });
    bind(id.distance, Notification::CBN_DROPDOWN,
         [this, field = id.distance] { fillUnitField(*this, field, unit_key::kMajorLength); });
    bind(id.angle, Notification::CBN_DROPDOWN,
         [this, field = id.angle] { fillUnitField(*this, field, unit_key::kAngle); });
    bind(id.type, Notification::CBN_SELCHANGE, [this, hinge] { onTypeChosen(hinge); });
  }
}

DlpSpanHinge::~DlpSpanHinge() = default;

void DlpSpanHinge::DoDataExchange(PageExchange& exchange) {
  exchange.comboIndex(IDC_COUNT, numHingesIndex);
  const bool saving = exchange.isSaving();
  double value = 0.0;
  // Fields are exchanged kind by kind, both distances before both skew choices and so on, so the
  // distance of hinge 2 is tested before the angle of hinge 1.
  for (int hinge = 1; hinge <= 2; ++hinge) {
    exchange.text(ids(hinge).distance, hinges[hinge - 1].distanceText);
    if (saving)
      if (const std::string error = hingeDistanceError(hinges[hinge - 1].distanceText, value); !error.empty())
        failValidation(exchange, error);
  }
  for (int hinge = 1; hinge <= 2; ++hinge)
    exchange.radio({ids(hinge).angleRadio, ids(hinge).bearingRadio}, hinges[hinge - 1].skewChoice);
  for (int hinge = 1; hinge <= 2; ++hinge) {
    exchange.text(ids(hinge).angle, hinges[hinge - 1].angleText);
    if (saving)
      if (const std::string error = skewAngleError(hinges[hinge - 1].angleText, value); !error.empty())
        failValidation(exchange, error);
  }
  // Angle and bearing are both tested whichever radio is chosen, so even a disabled bearing field
  // must hold a text that ArchiBearing accepts.
  for (int hinge = 1; hinge <= 2; ++hinge) {
    exchange.text(ids(hinge).bearing, hinges[hinge - 1].bearingText);
    if (!saving) continue;
    ArchiBearing bearing;
    bearing.setBearing(hinges[hinge - 1].bearingText);
    if (!bearing.isValid()) failValidation(exchange, bearing.getErrorString());
  }
  for (int hinge = 1; hinge <= 2; ++hinge)
    exchange.comboIndex(ids(hinge).type, hinges[hinge - 1].connectionIndex);
  for (int hinge = 1; hinge <= 2; ++hinge)
    exchange.comboIndex(ids(hinge).translation, hinges[hinge - 1].translationIndex);
  for (int hinge = 1; hinge <= 2; ++hinge)
    exchange.comboIndex(ids(hinge).rotation, hinges[hinge - 1].rotationIndex);
}

bool DlpSpanHinge::OnSetActive() {
  const bool result = BaseDlp::OnSetActive();
  fillHingeCount();
  fillConnectionTypes();
  fillSpringLists();
  showHinges();
  return result;
}

void DlpSpanHinge::fillHingeCount() {
  resetContent(IDC_COUNT);
  for (const char* count : {"0", "1", "2"}) addString(IDC_COUNT, count);
  if (numHingesIndex < 0 || numHingesIndex > 2) numHingesIndex = 0;
  setCurSel(IDC_COUNT, numHingesIndex);
}

void DlpSpanHinge::fillConnectionTypes() {
  const int count = static_cast<int>(connectionTypes.size());
  for (int hinge = 1; hinge <= 2; ++hinge) {
    const int id = ids(hinge).type;
    resetContent(id);
    for (int type : connectionTypes) addString(id, connectionTypeName(type));
    int& index = hinges[hinge - 1].connectionIndex;
    // An index left from a longer list falls back to the first type: 5, which is SPRING with the
    // slider offered, becomes 0 when only five types are listed.
    if (index < 0 || index >= count) index = 0;
    setCurSel(id, index);
  }
}

void DlpSpanHinge::fillSpringList(const std::vector<int>& springs, int firstId, int secondId, int firstIndex,
                                  int secondIndex) {
  for (auto [id, index] : {std::pair{firstId, firstIndex}, std::pair{secondId, secondIndex}}) {
    resetContent(id);
    // An empty list still shows one entry, but it stands for no set: springAt finds position 0
    // outside the empty list and returns null.
    if (springs.empty()) {
      addString(id, "None Defined");
      setCurSel(id, 0);
      continue;
    }
    // Relies on a model being there: the constructor fills the lists only from one, so a page
    // built without a model takes the branch above.
    for (int set : springs) addString(id, model_->getStiffness(set)->getName());
    setCurSel(id, index);
  }
}

void DlpSpanHinge::fillSpringLists() {
  fillSpringList(translationSprings, kIds[0].translation, kIds[1].translation, hinges[0].translationIndex,
                 hinges[1].translationIndex);
  fillSpringList(rotationSprings, kIds[0].rotation, kIds[1].rotation, hinges[0].rotationIndex,
                 hinges[1].rotationIndex);
}

void DlpSpanHinge::showHinges() {
  setCurSel(IDC_COUNT, numHingesIndex);
  for (int hinge = 1; hinge <= 2; ++hinge) {
    const HingeIds& id = ids(hinge);
    const HingeFields& fields = hinges[hinge - 1];
    setText(id.distance, fields.distanceText);
    // A choice other than 1 shows as an angle, so the -1 that skewTypeToChoice gives for an
    // unknown type still leaves one button of the pair checked.
    setCheck(id.angleRadio, fields.skewChoice == 1 ? 0 : 1);
    setCheck(id.bearingRadio, fields.skewChoice == 1 ? 1 : 0);
    setText(id.angle, fields.angleText);
    setText(id.bearing, fields.bearingText);
    if (fields.connectionIndex >= 0) setCurSel(id.type, fields.connectionIndex);
    setCurSel(id.translation, fields.translationIndex);
    setCurSel(id.rotation, fields.rotationIndex);
  }
}

void DlpSpanHinge::updateControls() {
  enable(IDC_COUNT);
  const int count = getCurSel(IDC_COUNT);
  for (int hinge = 1; hinge <= 2; ++hinge) {
    const HingeIds& id = ids(hinge);
    // The selected position is the hinge count, so with "1" chosen hinge 1 is used and hinge 2 is
    // not. The states come from the controls, not from hinges, so the page follows a click before
    // anything is saved.
    const bool used = count >= hinge;
    for (int control : {id.distance, id.angleRadio, id.bearingRadio, id.type}) enable(control, used);
    const bool bearing = getCheck(id.bearingRadio) == 1;
    enable(id.angle, used && !bearing);
    enable(id.bearing, used && bearing);
    const bool springs = used && connectionTypeAt(getCurSel(id.type)) == ConnectionHorz::SPRING;
    enable(id.translation, springs);
    enable(id.rotation, springs);
  }
}

void DlpSpanHinge::disableControls() {
  enable(IDC_COUNT, false);
  for (const HingeIds& id : kIds)
    for (int control : {id.distance, id.angleRadio, id.bearingRadio, id.angle, id.bearing, id.type,
                        id.translation, id.rotation})
      enable(control, false);
}

// Empty words from the rule mean that the choice stands. Otherwise the message is shown and the
// list goes back to connectionIndex, the position last stored, which choosing a type does not
// itself change. updateControls runs after both outcomes, so the spring lists match the type
// finally selected.
void DlpSpanHinge::onTypeChosen(int hinge) {
  const int id = ids(hinge).type;
  if (const std::string words =
          field_rules::horizontalSprings(connectionTypeAt(getCurSel(id)) == ConnectionHorz::SPRING,
                                         !translationSprings.empty(), !rotationSprings.empty());
      !words.empty()) {
    dialogMessageBox().showMessage(springRuleMessage(words), MessageBoxService::Buttons::ok);
    setCurSel(id, hinges[hinge - 1].connectionIndex);
  }
  updateControls();
}

int DlpSpanHinge::getNumHinges(std::string& error) const {
  error.clear();
  return getCurSel(IDC_COUNT);
}

double DlpSpanHinge::getHingeDistance(int hinge, std::string& error) const {
  double value = 0.0;
  error = hingeDistanceError(getText(ids(hinge).distance), value);
  return value;
}

int DlpSpanHinge::getSkewType(int hinge, std::string&) const {
  return getCheck(ids(hinge).bearingRadio) == 1 ? 1 : 0;
}

double DlpSpanHinge::getSkewAngle(int hinge, std::string& error) const {
  double value = 0.0;
  error = skewAngleError(getText(ids(hinge).angle), value);
  return value;
}

void DlpSpanHinge::getSkewBearing(int hinge, ArchiBearing& bearing, std::string& error) const {
  error.clear();
  bearing.setBearing(getText(ids(hinge).bearing));
  if (!bearing.isValid()) error = bearing.getErrorString();
}

int DlpSpanHinge::getConnectionType(int hinge, std::string& error) const {
  error.clear();
  return connectionTypeAt(getCurSel(ids(hinge).type));
}

Stiffness* DlpSpanHinge::getSpring(int hinge, char kind, std::string& error) const {
  error.clear();
  const HingeIds& id = ids(hinge);
  return springAt(kind, getCurSel(kind == 'R' ? id.rotation : id.translation));
}

// An unknown code becomes -1, which is no choice, and choiceToSkewType reads that as 0: a code of
// 7 gives -1 here and 0 on the way back.
int DlpSpanHinge::skewTypeToChoice(int, int skewType) {
  return skewType == 0 || skewType == 1 ? skewType : -1;
}

int DlpSpanHinge::choiceToSkewType(int choice) {
  return choice == 1 ? 1 : 0;
}

int DlpSpanHinge::connectionTypeIndex(int type) const {
  const auto found = std::find(connectionTypes.begin(), connectionTypes.end(), type);
  return found == connectionTypes.end() ? 0 : static_cast<int>(found - connectionTypes.begin());
}

int DlpSpanHinge::connectionTypeAt(int index) const {
  // No selection or a position past the end reads as FIX, the first type in both lists, in line
  // with connectionTypeIndex, which gives 0 for a type that is not offered.
  if (index < 0 || index >= static_cast<int>(connectionTypes.size())) return ConnectionHorz::FIX;
  return connectionTypes[static_cast<std::size_t>(index)];
}

int DlpSpanHinge::springIndex(char kind, const Stiffness* stiffness) const {
  if (model_ == nullptr || stiffness == nullptr) return -1;
  const std::vector<int>& list = springs(kind);
  // Goes through the model index: with translationSprings {0, 2}, set 2 of the model is at
  // position 1. A set of the other kind is not in this list and gives -1, the same result as for
  // null.
  const auto found = std::find(list.begin(), list.end(), model_->getStiffnessIndex(stiffness));
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

Stiffness* DlpSpanHinge::springAt(char kind, int index) const {
  const std::vector<int>& list = springs(kind);
  if (model_ == nullptr || index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return model_->getStiffness(list[static_cast<std::size_t>(index)]);
}

// Swaps only the list: the connection indices keep their numbers and the drop lists keep their old
// entries until fillConnectionTypes runs, so call this before computing indices and before the
// page is shown.
void DlpSpanHinge::offerSlider(bool offered) {
  connectionTypes = offered ? kOfferedWithSlider : kOfferedTypes;
}

bool DlpSpanHinge::sliderOffered() const {
  return std::find(connectionTypes.begin(), connectionTypes.end(), ConnectionHorz::SLIDER) !=
         connectionTypes.end();
}
