/*
 * Edits one column of a bent. The public members hold the column's state, OnSetActive fills the
 * lists and shows that state, and DoDataExchange moves it between members and controls with
 * validation. The getters read the controls directly and report problems through an error text.
 * While the user types a height, updateElevations derives the dependent one from the other two.
 * List rows are not model values: connection rows go through connectionOrder and spring rows
 * through springList.
 */
#include "sheets/DlpColumn.h"

#include "core/TextUtils.h"
#include "model/BridgeModelInput.h"
#include "model/ConnectionVert.h"
#include "model/FieldRules.h"
#include "model/Stiffness.h"
#include "sheets/ColumnPageOwner.h"
#include "sheets/SkewEntry.h"
#include "sheets/SpringRuleText.h"
#include "sheets/ValueFields.h"
#include "ui/MessageBoxService.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Row texts in display order, which must match connectionOrder row by row. The last two rows are
// swapped against the type numbers: row 4 is type 5 and row 5 is type 4.
constexpr const char* kConnectionTexts[] = {"Fix", "2-Way Pin", "1-Way Pin", "Free", "Roller", "Spring"};

std::string formatLength(double value) {
  return unitConverter.formatValue(value, unit_key::kMajorLength, true);
}

DialogTemplate columnTemplate() {
  using Self = DlpColumn;
  DialogTemplate page;
  page.id = 227;
  page.caption = "Columns";
  page.width = 290;
  page.height = 182;
  ControlTemplate defineBottom = controlAt(Self::IDC_DEFINE_BOTTOM, ControlKind::radioButton,
                                           "Define bottom elevation", 13, 122, 110, 10);
  // The group starts at the first of the two radios, so they exclude each other; the length radio
  // must stay after this one.
  defineBottom.groupStart = true;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Column Label", 7, 8, 50, 8),
      controlAt(Self::IDC_LABEL, ControlKind::edit, "", 62, 6, 80, 12),
      controlAt(-1, ControlKind::staticText, "Rotation", 150, 8, 40, 8),
      controlAt(Self::IDC_ROTATION, ControlKind::dropDown, "", 195, 6, 88, 80),
      controlAt(-1, ControlKind::staticText, "Distance", 7, 24, 50, 8),
      controlAt(Self::IDC_DISTANCE, ControlKind::dropDown, "", 62, 22, 80, 80),
      controlAt(-1, ControlKind::staticText, "(Distance along Bent from CL of bridge)", 150, 24, 133, 8),
      controlAt(-1, ControlKind::staticText, "Column Type", 7, 40, 50, 8),
      controlAt(Self::IDC_COLUMN_TYPE, ControlKind::dropList, "", 62, 38, 80, 80),
      controlAt(-1, ControlKind::groupBox, "Bottom Connection", 150, 38, 133, 44),
      controlAt(-1, ControlKind::staticText, "Type", 156, 52, 30, 8),
      controlAt(Self::IDC_BOTTOM_CONNECTION, ControlKind::dropList, "", 190, 50, 88, 80),
      controlAt(Self::IDC_SPRING_LABEL, ControlKind::staticText, "Spring", 156, 68, 30, 8),
      controlAt(Self::IDC_SPRING, ControlKind::dropList, "", 190, 66, 88, 80),
      controlAt(-1, ControlKind::groupBox, "Length / Elevations", 7, 88, 276, 88),
      controlAt(Self::IDC_TOP_AT_BENT, ControlKind::checkBox, "Place column top at bottom of bent", 13, 100,
                200, 10),
      defineBottom,
      controlAt(Self::IDC_DEFINE_LENGTH, ControlKind::radioButton, "Define column length", 13, 138, 110, 10),
      controlAt(-1, ControlKind::staticText, "Top Elevation", 140, 116, 62, 8),
      controlAt(Self::IDC_TOP_ELEVATION, ControlKind::dropDown, "", 204, 114, 74, 80),
      controlAt(-1, ControlKind::staticText, "Bottom Elevation", 140, 134, 62, 8),
      controlAt(Self::IDC_BOTTOM_ELEVATION, ControlKind::dropDown, "", 204, 132, 74, 80),
      controlAt(-1, ControlKind::staticText, "Column Length", 140, 152, 62, 8),
      controlAt(Self::IDC_LENGTH, ControlKind::dropDown, "", 204, 150, 74, 80),
  };
  return page;
}

// The exchange and getRotation word the same limit differently, hence two texts.
constexpr const char* kRotationExchangeMessage = "Column rotation must be between -90 and 90";
constexpr const char* kRotationMessage = "Column rotation must be between -90 and 90 degrees";
constexpr const char* kLengthMessage = "Column length must be positive";

}  // namespace

// The starting heights agree with each other, 100 - 70 = 30, and the top equals the initial
// bentBottomElevation. They are formatted into the user's units because the members hold display
// text.
DlpColumn::DlpColumn(const BridgeModelInput* model)
    : BaseDlp(columnTemplate()),
      distanceText(zeroValueText(unit_key::kMajorLength)),
      rotationText(zeroValueText(unit_key::kAngle)),
      topElevationText(formatLength(100.0)),
      bottomElevationText(formatLength(70.0)),
      lengthText(formatLength(30.0)),
      model_(model) {
  // Collected once, at construction. With FULL6X6 sets at model positions 1 and 3 the list is {1,
  // 3}, so springIndex 1 means model position 3.
  if (model_ != nullptr)
    for (int i = 0; i < model_->getNumStiffnesses(); ++i)
      if (model_->getStiffness(i)->getStiffnessType() == Stiffness::FULL6X6) springList.push_back(i);
  // The owner is tested at each call, not here, because it is still null during construction and
  // is assigned later.
  const auto tellOwner = [this] {
    if (owner != nullptr) owner->updateSelectedColumn(false);
  };
  bind(IDC_LABEL, Notification::EN_CHANGE, tellOwner);
  bind(IDC_DISTANCE, Notification::CBN_EDITCHANGE, tellOwner);
  // The id is captured by value, since the loop variable is gone by the time the list drops down.
  for (int id : {IDC_DISTANCE, IDC_TOP_ELEVATION, IDC_BOTTOM_ELEVATION, IDC_LENGTH})
    bind(id, Notification::CBN_DROPDOWN, [this, id] { fillUnitField(*this, id, unit_key::kMajorLength); });
  bind(IDC_ROTATION, Notification::CBN_DROPDOWN, [this] { fillUnitField(*this, IDC_ROTATION, unit_key::kAngle); });
  bind(IDC_TOP_ELEVATION, Notification::CBN_EDITCHANGE, [this] { onHeightTyped("T"); });
  bind(IDC_BOTTOM_ELEVATION, Notification::CBN_EDITCHANGE, [this] { onHeightTyped("B"); });
  bind(IDC_LENGTH, Notification::CBN_EDITCHANGE, [this] { onHeightTyped("L"); });
  bind(IDC_TOP_AT_BENT, Notification::BN_CLICKED, [this] { onTopAtBent(); });
  // Switching the definition only changes which field is open; the heights are not recomputed
  // until one is edited.
  bind(IDC_DEFINE_BOTTOM, Notification::BN_CLICKED, [this] { updateControls(); });
  bind(IDC_DEFINE_LENGTH, Notification::BN_CLICKED, [this] { updateControls(); });
  bind(IDC_BOTTOM_CONNECTION, Notification::CBN_SELCHANGE, [this] { onConnectionChosen(); });
}

DlpColumn::~DlpColumn() = default;

// Label and heights are checked in terms of the members just exchanged, so each check has to
// follow its own exchange call.
void DlpColumn::DoDataExchange(PageExchange& exchange) {
  std::string error;
  double value = 0.0;
  exchange.text(IDC_LABEL, label);
  // Trimmed only when saving and before the checks, so a label of blanks counts as empty and "C1 "
  // collides with a used "C1". The comparison is case sensitive.
  if (exchange.isSaving()) label = trim(label);
  if (label.empty()) failValidation(exchange, "Please enter a name");
  for (const std::string& used : usedLabels)
    if (label == used) failValidation(exchange, "This name has already been used");
  exchange.comboIndex(IDC_COLUMN_TYPE, columnTypeIndex);
  exchange.text(IDC_DISTANCE, distanceText);
  if (!readValueText(distanceText, unit_key::kMajorLength, value, error)) failValidation(exchange, error);
  exchange.text(IDC_ROTATION, rotationText);
  if (!readAngleWithin90(rotationText, kRotationExchangeMessage, value, error))
    failValidation(exchange, error);
  exchange.check(IDC_TOP_AT_BENT, topAtBentState);
  exchange.radio({IDC_DEFINE_BOTTOM, IDC_DEFINE_LENGTH}, heightDefinitionIndex);
  double top = 0.0, bottom = 0.0;
  exchange.text(IDC_TOP_ELEVATION, topElevationText);
  if (!readValueText(topElevationText, unit_key::kMajorLength, top, error)) failValidation(exchange, error);
  exchange.text(IDC_BOTTOM_ELEVATION, bottomElevationText);
  if (!readValueText(bottomElevationText, unit_key::kMajorLength, bottom, error)) failValidation(exchange, error);
  // A top placed at the bent is not compared with the bottom here. Otherwise equal elevations fail
  // too: top 100 and bottom 100 would leave no height.
  if (topAtBentState != 1 && !(bottom < top))
    failValidation(exchange, "Top elevation must be greater than bottom");
  // The length is checked under either height definition, even when its field is disabled and
  // merely derived.
  exchange.text(IDC_LENGTH, lengthText);
  if (!readValueText(lengthText, unit_key::kMajorLength, value, error))
    failValidation(exchange, error);
  else if (!(value > 0.0))
    failValidation(exchange, kLengthMessage);
  exchange.comboIndex(IDC_BOTTOM_CONNECTION, bottomConnectionIndex);
  exchange.comboIndex(IDC_SPRING, springIndex);
}

// The lists are filled before showColumn, which selects rows in them.
bool DlpColumn::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  fillColumnTypes();
  fillConnectionTypes();
  fillSprings();
  showColumn();
  return true;
}

void DlpColumn::fillColumnTypes() {
  resetContent(IDC_COLUMN_TYPE);
  const int count = model_ == nullptr ? 0 : model_->getNumColumnTypes();
  // The placeholder occupies row 0 but stands for no type: with a count of 0, getColumnTypeAt(0)
  // returns null. columnTypeIndex is left alone.
  if (count == 0) {
    addString(IDC_COLUMN_TYPE, "None Defined");
    setCurSel(IDC_COLUMN_TYPE, 0);
    return;
  }
  for (int i = 0; i < count; ++i) addString(IDC_COLUMN_TYPE, model_->getColumnType(i)->getName());
  if (columnTypeIndex >= 0 && columnTypeIndex < count) setCurSel(IDC_COLUMN_TYPE, columnTypeIndex);
}

void DlpColumn::fillConnectionTypes() {
  resetContent(IDC_BOTTOM_CONNECTION);
  for (const char* text : kConnectionTexts) addString(IDC_BOTTOM_CONNECTION, text);
  // Unlike the type and spring lists, an index out of range is corrected in the member itself, to
  // row 0.
  if (bottomConnectionIndex < 0 || bottomConnectionIndex >= kConnectionCount) bottomConnectionIndex = 0;
  setCurSel(IDC_BOTTOM_CONNECTION, bottomConnectionIndex);
}

// Rows follow springList, so a row number is a position in that list and not in the model. The
// placeholder row is kept from passing for a spring by getSpring's test for an empty list.
void DlpColumn::fillSprings() {
  resetContent(IDC_SPRING);
  if (springList.empty()) {
    addString(IDC_SPRING, "None Defined");
    setCurSel(IDC_SPRING, 0);
    return;
  }
  for (int position : springList) addString(IDC_SPRING, model_->getStiffness(position)->getName());
  if (springIndex >= 0 && springIndex < static_cast<int>(springList.size()))
    setCurSel(IDC_SPRING, springIndex);
}

// Copies the members into the controls without touching their enabled state. updateControls reads
// the checks and the selected connection, so it has to run after this to reflect the column shown.
void DlpColumn::showColumn() {
  setText(IDC_LABEL, label);
  if (columnTypeIndex >= 0) setCurSel(IDC_COLUMN_TYPE, columnTypeIndex);
  setText(IDC_DISTANCE, distanceText);
  setText(IDC_ROTATION, rotationText);
  setCheck(IDC_TOP_AT_BENT, topAtBentState);
  setCheck(IDC_DEFINE_BOTTOM, heightDefinitionIndex == 0 ? 1 : 0);
  setCheck(IDC_DEFINE_LENGTH, heightDefinitionIndex == 1 ? 1 : 0);
  setText(IDC_TOP_ELEVATION, topElevationText);
  setText(IDC_BOTTOM_ELEVATION, bottomElevationText);
  setText(IDC_LENGTH, lengthText);
  if (bottomConnectionIndex >= 0) {
    setCurSel(IDC_BOTTOM_CONNECTION, bottomConnectionIndex);
    setCurSel(IDC_SPRING, springIndex);
  }
}

// Decides from the controls, not the members, so it also reflects clicks not yet exchanged.
void DlpColumn::updateControls() {
  for (int id : {IDC_LABEL, IDC_COLUMN_TYPE, IDC_DISTANCE, IDC_ROTATION, IDC_TOP_AT_BENT, IDC_DEFINE_BOTTOM,
                 IDC_DEFINE_LENGTH})
    enable(id);
  enable(IDC_TOP_ELEVATION, getCheck(IDC_TOP_AT_BENT) == 0);
  // Only the height that defines the column is open and the derived one is closed. With neither
  // radio set, both keep their present state.
  if (getCheck(IDC_DEFINE_BOTTOM) != 0) {
    enable(IDC_BOTTOM_ELEVATION, true);
    enable(IDC_LENGTH, false);
  } else if (getCheck(IDC_DEFINE_LENGTH) != 0) {
    enable(IDC_BOTTOM_ELEVATION, false);
    enable(IDC_LENGTH, true);
  }
  enable(IDC_BOTTOM_CONNECTION);
  // The row must be translated first: the spring type sits in a different row from its own number.
  enable(IDC_SPRING, toConnectionType(getCurSel(IDC_BOTTOM_CONNECTION)) == ConnectionVert::SPRING);
}

void DlpColumn::disableControls() {
  for (int id : {IDC_LABEL, IDC_COLUMN_TYPE, IDC_DISTANCE, IDC_ROTATION, IDC_TOP_AT_BENT, IDC_DEFINE_BOTTOM,
                 IDC_DEFINE_LENGTH, IDC_TOP_ELEVATION, IDC_BOTTOM_ELEVATION, IDC_LENGTH,
                 IDC_BOTTOM_CONNECTION, IDC_SPRING})
    enable(id, false);
}

// Reads all three heights from the controls, derives one and writes it back. With top 110, bottom
// 70 and length 30, defining the bottom gives length 110 - 70 = 40, while defining the length
// gives bottom 110 - 30 = 80.
void DlpColumn::updateElevations(const std::string& edited) {
  const std::string topText = getText(IDC_TOP_ELEVATION);
  const std::string bottomText = getText(IDC_BOTTOM_ELEVATION);
  const std::string lengthRead = getText(IDC_LENGTH);
  const double top = valueOfText(topText, unit_key::kMajorLength);
  double bottom = valueOfText(bottomText, unit_key::kMajorLength);
  double length = valueOfText(lengthRead, unit_key::kMajorLength);
  const bool byLength = getCheck(IDC_DEFINE_LENGTH) != 0;
  const bool byBottom = getCheck(IDC_DEFINE_BOTTOM) != 0;
  if (byLength)
    bottom = top - length;
  else if (byBottom)
    length = top - bottom;
  // The texts are stored as typed first, then the lambdas below replace only the derived one.
  // Reformatting the edited field would disturb the user's typing.
  topElevationText = topText;
  bottomElevationText = bottomText;
  lengthText = lengthRead;
  const auto showBottom = [&] {
    bottomElevationText = formatLength(bottom);
    setText(IDC_BOTTOM_ELEVATION, bottomElevationText);
  };
  const auto showLength = [&] {
    lengthText = formatLength(length);
    setText(IDC_LENGTH, lengthText);
  };
  // The top feeds either derived height, so the radios decide which to show. An edited bottom or
  // length leaves only the other one to refresh.
  if (edited == "T") {
    if (byLength) showBottom();
    if (byBottom) showLength();
  } else if (edited == "B") {
    showLength();
  } else if (edited == "L") {
    showBottom();
  }
}

// An edit notice raised by writing the derived field finds the guard down and returns at once, so
// one keystroke cannot set off a second recomputation.
void DlpColumn::onHeightTyped(const std::string& edited) {
  if (!editGuard) return;
  editGuard = false;
  updateElevations(edited);
  editGuard = true;
}

void DlpColumn::onTopAtBent() {
  if (getCheck(IDC_TOP_AT_BENT) != 0) {
    topElevationText = formatLength(bentBottomElevation);
    // The control must be written before updateElevations, which reads the top from it. Clearing
    // the check box keeps the elevation and just reopens the field.
    setText(IDC_TOP_ELEVATION, topElevationText);
    updateElevations("T");
  }
  updateControls();
}

void DlpColumn::onConnectionChosen() {
  // Empty words mean the choice is allowed. Otherwise the message is shown and the list goes back
  // to the stored row, which this handler never changes.
  if (const std::string words = field_rules::verticalSpring(
          toConnectionType(getCurSel(IDC_BOTTOM_CONNECTION)) == ConnectionVert::SPRING, !springList.empty());
      !words.empty()) {
    dialogMessageBox().showMessage(springRuleMessage(words));
    setCurSel(IDC_BOTTOM_CONNECTION, bottomConnectionIndex);
  }
  // Runs after a possible reset, so the spring list is enabled according to the row that finally
  // stands.
  updateControls();
}

// Gives -1 without a model or a type, an index that getColumnTypeAt turns back into null.
int DlpColumn::findColumnTypeIndex(const ColumnType* type) const {
  return model_ == nullptr || type == nullptr ? -1 : model_->getColumnTypeIndex(type);
}

ColumnType* DlpColumn::getColumnTypeAt(int index) const {
  if (model_ == nullptr || index < 0 || index >= model_->getNumColumnTypes()) return nullptr;
  return model_->getColumnType(index);
}

int DlpColumn::toHeightIndex(const std::string& definition) {
  return definition == "asLength" ? 1 : 0;
}

// The empty text for other indexes is what getHeightDefinition relies on to detect that no radio
// is set.
std::string DlpColumn::toHeightDefinition(int index) {
  return index == 0 ? "asElevation" : index == 1 ? "asLength" : "";
}

// Inverse of toConnectionType: type 5 is found at row 4 and type 4 at row 5.
int DlpColumn::toConnectionIndex(int connectionType) const {
  for (std::size_t i = 0; i < connectionOrder.size(); ++i)
    if (connectionOrder[i] == connectionType) return static_cast<int>(i);
  return 0;
}

// A row outside the list, such as -1 for no selection, counts as fixed.
int DlpColumn::toConnectionType(int index) const {
  if (index < 0 || index >= static_cast<int>(connectionOrder.size())) return ConnectionVert::FIX;
  return connectionOrder[static_cast<std::size_t>(index)];
}

// Matches by pointer, so the set must be the model's own object; an equal copy gives -1.
int DlpColumn::findSpringIndex(const Stiffness* stiffness) const {
  for (std::size_t i = 0; i < springList.size(); ++i)
    if (model_ != nullptr && model_->getStiffness(springList[i]) == stiffness) return static_cast<int>(i);
  return -1;
}

// Goes from list row to model position to object, and gives null for a row outside springList.
Stiffness* DlpColumn::getSpringAt(int index) const {
  if (model_ == nullptr || index < 0 || index >= static_cast<int>(springList.size())) return nullptr;
  return model_->getStiffness(springList[static_cast<std::size_t>(index)]);
}

std::string DlpColumn::getLabel(std::string& error) const {
  error.clear();
  const std::string text = trim(getText(IDC_LABEL));
  if (text.empty()) error = "Column name is empty";
  return text;
}

// Sets no error; a null result is the only sign that no type is selected or defined.
ColumnType* DlpColumn::getColumnType(std::string& error) const {
  error.clear();
  return getColumnTypeAt(getCurSel(IDC_COLUMN_TYPE));
}

// As with the other numeric getters, a bad text is reported only through the error, so callers
// must test it before using the value.
double DlpColumn::getDistance(std::string& error) const {
  error.clear();
  double value = 0.0;
  readValueText(getText(IDC_DISTANCE), unit_key::kMajorLength, value, error);
  return value;
}

double DlpColumn::getRotation(std::string& error) const {
  error.clear();
  double value = 0.0;
  readAngleWithin90(getText(IDC_ROTATION), kRotationMessage, value, error);
  return value;
}

bool DlpColumn::getTopAtBent(std::string& error) const {
  error.clear();
  return getCheck(IDC_TOP_AT_BENT) != 0;
}

std::string DlpColumn::getHeightDefinition(std::string& error) const {
  error.clear();
  // With no radio set this stays -1, which converts to an empty definition and so to the error.
  int checked = -1;
  if (getCheck(IDC_DEFINE_BOTTOM) != 0) checked = 0;
  if (getCheck(IDC_DEFINE_LENGTH) != 0) checked = 1;
  std::string definition = toHeightDefinition(checked);
  if (definition.empty()) error = "Unknown height definition";
  return definition;
}

double DlpColumn::getTopElevation(std::string& error) const {
  error.clear();
  double value = 0.0;
  readValueText(getText(IDC_TOP_ELEVATION), unit_key::kMajorLength, value, error);
  return value;
}

double DlpColumn::getBottomElevation(std::string& error) const {
  error.clear();
  double value = 0.0;
  readValueText(getText(IDC_BOTTOM_ELEVATION), unit_key::kMajorLength, value, error);
  return value;
}

double DlpColumn::getLength(std::string& error) const {
  error.clear();
  double value = 0.0;
  // The sign is tested only after a successful read, so a reading error keeps its own message. A
  // length of 0 or below is still returned, together with the error.
  if (readValueText(getText(IDC_LENGTH), unit_key::kMajorLength, value, error) && !(value > 0.0)) error = kLengthMessage;
  return value;
}

int DlpColumn::getConnectionType(std::string& error) const {
  error.clear();
  return toConnectionType(getCurSel(IDC_BOTTOM_CONNECTION));
}

// Does not look at the connection type: a selected spring is returned even for a fixed base, so
// callers need getConnectionType to know whether it applies.
Stiffness* DlpColumn::getSpring(std::string& error) const {
  error.clear();
  if (springList.empty()) return nullptr;
  return getSpringAt(getCurSel(IDC_SPRING));
}
