/*
 * Runs a dialog page that describes a bar bundle: its type, its bar given by size or by area, and
 * its steel. Lists are refilled on every successful activation and then set from the selection
 * members, which hold positions, not model codes. Index and code helpers translate between those
 * positions and the model's values, with -1 and "?" standing for no match. The read functions look
 * at the live controls and report problems through an error string that they clear first. Which
 * bar field is open depends on the checked radio button, so enableControls has to follow
 * showValues.
 */
#include "sheets/DlpReinfFlexBar.h"

#include "sections/BaseMaterial.h"
#include "sections/ReinfBundle.h"
#include "sections/SteelMaterial.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr const char* kAreaMessage = "Bar area must be positive";

DialogTemplate barTemplate() {
  using Self = DlpReinfFlexBar;
  DialogTemplate page;
  page.id = 279;
  page.caption = "Bar Information";
  page.width = 290;
  page.height = 150;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Bundle Type", 9, 11, 60, 8),
      controlAt(Self::IDC_BUNDLE_TYPE, ControlKind::dropList, "", 80, 9, 110, 80),
      controlAt(Self::IDC_BAR_SIZE_CHOICE, ControlKind::radioButton, "Bar Size", 9, 32, 60, 10),
      controlAt(Self::IDC_BAR_SIZE, ControlKind::dropList, "", 80, 30, 110, 120),
      controlAt(Self::IDC_BAR_AREA_CHOICE, ControlKind::radioButton, "Bar Area", 9, 50, 60, 10),
      controlAt(Self::IDC_BAR_AREA, ControlKind::dropDown, "", 80, 48, 110, 80),
      controlAt(-1, ControlKind::staticText, "Steel Material", 9, 71, 60, 8),
      controlAt(Self::IDC_MATERIAL, ControlKind::dropList, "", 80, 69, 110, 80),
  };
  // Index 2 is the "Bar Size" button, the first of the radio pair. A control inserted ahead of it
  // in the list above shifts this index.
  page.controls[2].groupStart = true;
  return page;
}

}  // namespace

DlpReinfFlexBar::DlpReinfFlexBar(const BridgeModelInput* model)
    : NotifyingPage(barTemplate()),
      steelMaterials(materialsOfClass<SteelMaterial>(model)),
      barSizes(userBarSizes()) {
  const ReinfBundle defaults;
  // The index lookups search bundleCodes and barSizes, both filled before the constructor body
  // starts. A default that is not on its list gives -1.
  bundleTypeSelection = bundleTypeIndex(defaults.getBundleType());
  barTypeSelection = barTypeIndex(defaults.getBarType());
  barSizeSelection = barSizeIndex(defaults.getBarSize());
  barAreaText = unitConverter.formatValue(defaults.getBarArea(), unit_key::kLength2);
  // Gives readBundleType a code to fall back on before setLoadedBundleType has been called.
  loadedBundleType_ = defaults.getBundleType();

  const auto edited = [this] { notifyEdited(); };
  bindValueField(*this, IDC_BAR_AREA, unit_key::kLength2, edited);
  bind(IDC_BUNDLE_TYPE, Notification::CBN_SELCHANGE, edited);
  bind(IDC_BAR_SIZE, Notification::CBN_SELCHANGE, edited);
  bind(IDC_BAR_SIZE_CHOICE, Notification::BN_CLICKED, [this] { onBarChoice(); });
  bind(IDC_BAR_AREA_CHOICE, Notification::BN_CLICKED, [this] { onBarChoice(); });
}

DlpReinfFlexBar::~DlpReinfFlexBar() = default;

void DlpReinfFlexBar::DoDataExchange(PageExchange& exchange) {
  const Quiet quiet(*this);
  exchange.comboIndex(IDC_BUNDLE_TYPE, bundleTypeSelection);
  exchange.radio({IDC_BAR_SIZE_CHOICE, IDC_BAR_AREA_CHOICE}, barTypeSelection);
  exchange.comboIndex(IDC_BAR_SIZE, barSizeSelection);
  exchangeValueField(exchange, IDC_BAR_AREA, barAreaText, unit_key::kLength2, ValueRange::positive,
                     kAreaMessage);
  exchange.comboIndex(IDC_MATERIAL, materialSelection);
}

bool DlpReinfFlexBar::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  resetContent(IDC_BUNDLE_TYPE);
  for (const char* text : {"1 Bar", "2 Bars - Horizontal", "2 Bars - Vertical", "3 Bars"})
    addString(IDC_BUNDLE_TYPE, text);
  fillBarSizeList(*this, IDC_BAR_SIZE, barSizes);
  fillMaterials();
  // Comes after the lists are refilled, since a selection can only be set on entries that exist.
  showValues();
  return true;
}

void DlpReinfFlexBar::fillMaterials() {
  fillNamedList(*this, IDC_MATERIAL, namesOf(steelMaterials), materialSelection);
}

void DlpReinfFlexBar::showValues() {
  const Quiet quiet(*this);
  setCurSel(IDC_BUNDLE_TYPE, bundleTypeSelection);
  // A barTypeSelection of -1 leaves both buttons unchecked, and readBarType then answers "?".
  setCheck(IDC_BAR_SIZE_CHOICE, barTypeSelection == 0 ? 1 : 0);
  setCheck(IDC_BAR_AREA_CHOICE, barTypeSelection == 1 ? 1 : 0);
  setCurSel(IDC_BAR_SIZE, barSizeSelection);
  setText(IDC_BAR_AREA, barAreaText);
  // With no steel materials the list has no entry to select.
  if (!steelMaterials.empty()) setCurSel(IDC_MATERIAL, materialSelection);
}

void DlpReinfFlexBar::enableControls() {
  for (int id : {IDC_BUNDLE_TYPE, IDC_BAR_SIZE_CHOICE, IDC_BAR_AREA_CHOICE, IDC_MATERIAL}) enable(id);
  // Read from the button itself, so a click takes effect before any exchange updates
  // barTypeSelection. With neither button checked, the area field is the enabled one.
  const bool bySize = getCheck(IDC_BAR_SIZE_CHOICE) != 0;
  enable(IDC_BAR_SIZE, bySize);
  enable(IDC_BAR_AREA, !bySize);
}

void DlpReinfFlexBar::disableControls() {
  for (int id :
       {IDC_BUNDLE_TYPE, IDC_BAR_SIZE_CHOICE, IDC_BAR_AREA_CHOICE, IDC_BAR_SIZE, IDC_BAR_AREA, IDC_MATERIAL})
    enable(id, false);
}

int DlpReinfFlexBar::barTypeIndex(const std::string& code) {
  return code == "B" ? 0 : code == "A" ? 1 : -1;
}

std::string DlpReinfFlexBar::barTypeCode(int index) {
  return index == 0 ? "B" : index == 1 ? "A" : "?";
}

// A row loaded as "2P" has no matching entry, so its position is -1 and "2P" is returned
// unchanged. Once the user picks the third entry, position 2 gives "2V" instead.
std::string DlpReinfFlexBar::readBundleType(std::string& error) const {
  error.clear();
  const int selected = getCurSel(IDC_BUNDLE_TYPE);
  return selected < 0 ? loadedBundleType_ : bundleTypeCode(selected);
}

std::string DlpReinfFlexBar::readBarType(std::string& error) const {
  error.clear();
  return barTypeCode(getCheck(IDC_BAR_SIZE_CHOICE) != 0 ? 0 : getCheck(IDC_BAR_AREA_CHOICE) != 0 ? 1 : -1);
}

// No selection is reported by the result -1, while error stays empty, so a caller has to test the
// number.
int DlpReinfFlexBar::readBarSize(std::string& error) const {
  error.clear();
  return barSizeAt(getCurSel(IDC_BAR_SIZE));
}

// Applies the same unit, range and message as DoDataExchange, so both paths accept the same areas.
double DlpReinfFlexBar::readBarArea(std::string& error) const {
  return readValueField(getText(IDC_BAR_AREA), unit_key::kLength2, ValueRange::positive, kAreaMessage, error);
}

// A null result always comes with an error text here, including when the list is empty or nothing
// is selected.
const BaseMaterial* DlpReinfFlexBar::readMaterial(std::string& error) const {
  error.clear();
  const BaseMaterial* material = materialAt(getCurSel(IDC_MATERIAL));
  if (material == nullptr) error = "Invalid steel material";
  return material;
}

// The clicked button already carries its check, so enableControls can swap the size and area
// fields straight away.
void DlpReinfFlexBar::onBarChoice() {
  notifyEdited();
  enableControls();
}
