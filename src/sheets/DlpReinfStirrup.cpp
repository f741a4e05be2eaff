/*
 * Runs a dialog page that edits one row of a shear stirrup layout, either the group's start or one
 * of its segments. The lists are refilled on each successful activation, then showStirrup copies
 * the members into the controls. rowIndex decides what can be edited: the starting span and
 * distance stay open on any row, while bar, steel, legs, length and spacing open only above row 0.
 * It must therefore be set before updateControls is called. The getters read the live controls,
 * and small helpers turn button positions into the model's bar type codes.
 */
#include "sheets/DlpReinfStirrup.h"

#include "core/TextUtils.h"
#include "model/ReinfShearStirrup.h"
#include "model/Span.h"
#include "sections/BaseMaterial.h"
#include "sections/ReinfBundle.h"
#include "sections/SteelMaterial.h"
#include "sheets/ValueFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// One key for formatting, binding and exchanging the spacing, so the three cannot drift apart.
// Spacing uses the minor length unit, whereas the segment length uses the major one.
constexpr UnitKey kSpacingKey = unit_key::kMinorLength;

DialogTemplate stirrupTemplate() {
  using Self = DlpReinfStirrup;
  DialogTemplate page;
  page.id = 282;
  page.caption = "Stirrup Data";
  page.width = 290;
  page.height = 160;
  page.controls = {
      controlAt(-1, ControlKind::groupBox, "Shear Group Start", 7, 4, 276, 44),
      controlAt(-1, ControlKind::staticText, "Starting Span", 13, 17, 70, 8),
      controlAt(Self::IDC_START_SPAN, ControlKind::dropList, "", 90, 15, 100, 80),
      controlAt(-1, ControlKind::staticText, "Distance into Span", 13, 32, 70, 8),
      controlAt(Self::IDC_START_DISTANCE, ControlKind::dropDown, "", 90, 30, 100, 80),
      controlAt(-1, ControlKind::groupBox, "Bar Information", 7, 52, 140, 68),
      controlAt(Self::IDC_BAR_SIZE_CHOICE, ControlKind::radioButton, "Bar Size", 13, 64, 50, 10),
      controlAt(Self::IDC_BAR_AREA_CHOICE, ControlKind::radioButton, "Bar Area", 13, 80, 50, 10),
      controlAt(Self::IDC_BAR_SIZE, ControlKind::dropList, "", 66, 62, 74, 120),
      controlAt(Self::IDC_BAR_AREA, ControlKind::dropDown, "", 66, 78, 74, 80),
      controlAt(-1, ControlKind::staticText, "Steel Material", 13, 96, 60, 8),
      controlAt(Self::IDC_MATERIAL, ControlKind::dropList, "", 13, 104, 127, 80),
      controlAt(-1, ControlKind::staticText, "Number of Legs", 153, 58, 60, 8),
      controlAt(Self::IDC_LEGS, ControlKind::edit, "", 216, 56, 60, 12),
      controlAt(-1, ControlKind::staticText, "Segment Length", 153, 78, 60, 8),
      controlAt(Self::IDC_LENGTH, ControlKind::dropDown, "", 216, 76, 60, 80),
      controlAt(-1, ControlKind::staticText, "Stirrup Spacing", 153, 98, 60, 8),
      controlAt(Self::IDC_SPACING, ControlKind::dropDown, "", 216, 96, 60, 80),
  };
  // Index 6 is the "Bar Size" button, counting the two group boxes as controls; it opens the radio
  // pair with "Bar Area".
  page.controls[6].groupStart = true;
  return page;
}

}  // namespace

// Bar sizes are loaded ahead of the body, which looks up the default size among them. Spans and
// materials are kept as plain pointers into the model and must outlive the page.
DlpReinfStirrup::DlpReinfStirrup(const BridgeModelInput* model)
    : NotifyingPage(stirrupTemplate()),
      steelMaterials(materialsOfClass<SteelMaterial>(model)),
      barSizes(userBarSizes()),
      spans(spansInOrder(model)) {
  const ReinfShearStirrup defaults;
  // The default stirrup data has to provide a bundle at index 1, as the pointer is used at once.
  // Index 0 is the group's start, which supplies only the distance here; the segment defaults come
  // from index 1.
  const ReinfBundle& bundle = *defaults.getBundle(1);
  startDistanceText = unitConverter.formatValue(defaults.getLength(0), unit_key::kMajorLength);
  barChoiceIndex = toBarChoiceIndex(bundle.getBarType());
  barSizeIndex = findBarSizeIndex(bundle.getBarSize());
  barAreaText = unitConverter.formatValue(bundle.getBarArea(), unit_key::kLength2);
  numLegs = defaults.getNumVertLegs(1);
  lengthText = unitConverter.formatValue(defaults.getLength(1), unit_key::kMajorLength);
  spacingText = unitConverter.formatValue(defaults.getSpacing(1), kSpacingKey);

  const auto edited = [this] { notifyEdited(); };
  bindValueField(*this, IDC_START_DISTANCE, unit_key::kMajorLength, edited);
  bindValueField(*this, IDC_BAR_AREA, unit_key::kLength2, edited);
  bindValueField(*this, IDC_LENGTH, unit_key::kMajorLength, edited);
  bindValueField(*this, IDC_SPACING, kSpacingKey, edited);
  bind(IDC_START_SPAN, Notification::CBN_SELCHANGE, edited);
  bind(IDC_BAR_SIZE, Notification::CBN_SELCHANGE, edited);
  bind(IDC_LEGS, Notification::EN_CHANGE, edited);
  bind(IDC_BAR_SIZE_CHOICE, Notification::BN_CLICKED, [this] { onBarChoice(); });
  bind(IDC_BAR_AREA_CHOICE, Notification::BN_CLICKED, [this] { onBarChoice(); });
}

DlpReinfStirrup::~DlpReinfStirrup() = default;

void DlpReinfStirrup::DoDataExchange(PageExchange& exchange) {
  // Stays in force until the function returns, because several of these controls have handlers
  // that call notifyEdited.
  const Quiet quiet(*this);
  exchange.comboIndex(IDC_START_SPAN, startSpanIndex);
  exchangeValueField(exchange, IDC_START_DISTANCE, startDistanceText, unit_key::kMajorLength, ValueRange::any,
                     "");
  exchange.comboIndex(IDC_MATERIAL, materialIndex);
  exchange.radio({IDC_BAR_SIZE_CHOICE, IDC_BAR_AREA_CHOICE}, barChoiceIndex);
  exchange.comboIndex(IDC_BAR_SIZE, barSizeIndex);
  exchangeValueField(exchange, IDC_BAR_AREA, barAreaText, unit_key::kLength2, ValueRange::positive,
                     "Bar area must be positive");
  exchange.integer(IDC_LEGS, numLegs);
  // None of the tests in this function looks at rowIndex. Legs, bar area, length and spacing need
  // valid values even on row 0, where updateControls has their fields disabled.
  if (numLegs < 1) failValidation(exchange, "Number of shear legs must be positive");
  exchangeValueField(exchange, IDC_LENGTH, lengthText, unit_key::kMajorLength, ValueRange::positive,
                     "Segment length must be positive");
  exchangeValueField(exchange, IDC_SPACING, spacingText, kSpacingKey, ValueRange::positive,
                     "Spacing must be positive");
}

bool DlpReinfStirrup::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  // No span is chosen while filling; showStirrup selects startSpanIndex afterwards.
  fillNamedList(*this, IDC_START_SPAN, namesOf(spans), -1);
  fillBarSizeList(*this, IDC_BAR_SIZE, barSizes);
  fillMaterials();
  showStirrup();
  return true;
}

void DlpReinfStirrup::fillMaterials() {
  fillNamedList(*this, IDC_MATERIAL, namesOf(steelMaterials), materialIndex);
}

void DlpReinfStirrup::showStirrup() {
  const Quiet quiet(*this);
  setCurSel(IDC_START_SPAN, startSpanIndex);
  // A negative index means no known steel, and the list then keeps whatever fillMaterials left
  // selected.
  if (materialIndex >= 0) setCurSel(IDC_MATERIAL, materialIndex);
  setCheck(IDC_BAR_SIZE_CHOICE, barChoiceIndex == 0 ? 1 : 0);
  setCheck(IDC_BAR_AREA_CHOICE, barChoiceIndex == 1 ? 1 : 0);
  setCurSel(IDC_BAR_SIZE, barSizeIndex);
  setText(IDC_BAR_AREA, barAreaText);
  setText(IDC_LEGS, intToString(numLegs));
  setText(IDC_START_DISTANCE, startDistanceText);
  setText(IDC_LENGTH, lengthText);
  setText(IDC_SPACING, spacingText);
}

void DlpReinfStirrup::updateControls() {
  enable(IDC_START_SPAN);
  enable(IDC_START_DISTANCE);
  // Row 0 is the start of the group and has no stirrups of its own to describe. On row 0 just the
  // span and distance are open; on row 2 the segment fields open as well.
  const bool segment = rowIndex > 0;
  for (int id : {IDC_MATERIAL, IDC_BAR_SIZE_CHOICE, IDC_BAR_AREA_CHOICE, IDC_LENGTH, IDC_LEGS, IDC_SPACING})
    enable(id, segment);
  const bool bySize = getCheck(IDC_BAR_SIZE_CHOICE) != 0;
  // Two conditions combine: the row must be a segment and the matching button must be checked. On
  // a segment with neither button checked, the area field is the open one.
  enable(IDC_BAR_SIZE, segment && bySize);
  enable(IDC_BAR_AREA, segment && !bySize);
}

void DlpReinfStirrup::disableControls() {
  for (int id : {IDC_START_SPAN, IDC_START_DISTANCE, IDC_BAR_SIZE_CHOICE, IDC_BAR_AREA_CHOICE, IDC_BAR_SIZE,
                 IDC_BAR_AREA, IDC_MATERIAL, IDC_LEGS, IDC_LENGTH, IDC_SPACING})
    enable(id, false);
}

// An unknown code gives -1, which showStirrup shows as two unchecked buttons and getBarType reads
// back as "?".
int DlpReinfStirrup::toBarChoiceIndex(const std::string& barType) {
  return barType == "B" ? 0 : barType == "A" ? 1 : -1;
}

std::string DlpReinfStirrup::toBarType(int index) {
  return index == 0 ? "B" : index == 1 ? "A" : "?";
}

// An error is set only when there are no spans to choose from. Null with an empty error means that
// the list has no selection.
const Span* DlpReinfStirrup::getStartSpan(std::string& error) const {
  error.clear();
  if (spans.empty()) {
    error = "No spans have been defined yet";
    return nullptr;
  }
  return getSpanAt(getCurSel(IDC_START_SPAN));
}

// Null when nothing is selected or there are no steel materials; there is no error text, so the
// caller has to test the pointer.
const BaseMaterial* DlpReinfStirrup::getMaterial() const {
  return itemAt<const BaseMaterial*>(steelMaterials, getCurSel(IDC_MATERIAL), nullptr);
}

std::string DlpReinfStirrup::getBarType() const {
  const int checked = getCheck(IDC_BAR_SIZE_CHOICE) != 0 ? 0 : getCheck(IDC_BAR_AREA_CHOICE) != 0 ? 1 : -1;
  return toBarType(checked);
}

// Reports neither bad text nor a count below 1; the minimum of one leg is enforced in
// DoDataExchange.
int DlpReinfStirrup::getNumLegs() const {
  return leadingInteger(getText(IDC_LEGS));
}

// updateControls rereads the buttons and rowIndex, so the size and area fields swap at once on a
// segment row.
void DlpReinfStirrup::onBarChoice() {
  notifyEdited();
  updateControls();
}
