/*
 * Edits the scalar properties of a prestressing cable: material, jacking force, anchor set,
 * friction, wobble and stressing end. The values live twice, in public members and in the
 * controls: showProperties writes the members to the controls, DoDataExchange passes them through
 * the exchange, and the getters read the controls directly. Quantities with a unit are held as
 * text, while friction is a plain number. List selections are positions, turned into a material
 * pointer or a stressing end code by the lookups in the header.
 */
#include "sheets/DlpPScableProps.h"

#include "core/TextUtils.h"
#include "sections/BaseMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sheets/ValueFields.h"
#include "units/UnitKeys.h"

namespace {

// One key per quantity, shared by the drop-down filling, the exchange and the getters, so that a
// field is offered, checked and read in the same unit kind.
constexpr UnitKey kForceKey = unit_key::kForce;
constexpr UnitKey kAnchorKey = unit_key::kMinorLength;
constexpr UnitKey kWobbleKey = unit_key::kPerLength;

DialogTemplate cableTemplate() {
  using Self = DlpPScableProps;
  DialogTemplate page;
  page.id = 240;
  page.caption = "Cable Properties";
  page.width = 290;
  page.height = 150;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Prestress Material", 9, 9, 80, 8),
      controlAt(Self::IDC_MATERIAL, ControlKind::dropList, "", 100, 7, 110, 80),
      controlAt(-1, ControlKind::staticText, "P-Jack", 9, 29, 80, 8),
      controlAt(Self::IDC_PJACK, ControlKind::dropDown, "", 100, 27, 80, 80),
      controlAt(Self::IDC_DESIGN_PJACK, ControlKind::checkBox, "Design this cable for P-Jack", 186, 27, 100,
                12),
      controlAt(-1, ControlKind::staticText, "Anchor Set", 9, 49, 80, 8),
      controlAt(Self::IDC_ANCHOR_SET, ControlKind::dropDown, "", 100, 47, 80, 80),
      controlAt(-1, ControlKind::staticText, "Stressing End", 9, 69, 80, 8),
      controlAt(Self::IDC_STRESSING_END, ControlKind::dropList, "", 100, 67, 80, 60),
      controlAt(-1, ControlKind::staticText, "Coefficient of Friction", 9, 89, 80, 8),
      controlAt(Self::IDC_FRICTION, ControlKind::edit, "", 100, 87, 80, 12),
      controlAt(-1, ControlKind::staticText, "Wobble Coefficient", 9, 109, 80, 8),
      controlAt(Self::IDC_WOBBLE, ControlKind::dropDown, "", 100, 107, 80, 80),
  };
  return page;
}

}  // namespace

DlpPScableProps::DlpPScableProps(const BridgeModelInput* model)
    : NotifyingPage(cableTemplate()), materials(materialsOfClass<PrestressMaterial>(model)) {
  // Each of these fields gets its suggestions when its drop-down opens, not when the page is
  // shown.
  for (const auto& [id, key] : {std::pair{IDC_PJACK, kForceKey}, std::pair{IDC_ANCHOR_SET, kAnchorKey},
                                std::pair{IDC_WOBBLE, kWobbleKey}}) {
    const UnitKey quantity = key;
    // The id and key are captured by value because the handler runs long after the loop's pairs
    // are gone.
    bind(id, Notification::CBN_DROPDOWN, [this, id, quantity] { fillUnitField(*this, id, quantity); });
  }
  // The P-Jack field is enabled or disabled first, so the page is already consistent when the
  // owner hears of the edit.
  bind(IDC_DESIGN_PJACK, Notification::BN_CLICKED, [this] {
    updateControls();
    notifyEdited();
  });
}

DlpPScableProps::~DlpPScableProps() = default;

void DlpPScableProps::DoDataExchange(PageExchange& exchange) {
  exchange.comboIndex(IDC_MATERIAL, materialIndex);
  exchangeValueField(exchange, IDC_PJACK, pjackText, kForceKey, ValueRange::notNegative,
                     "P jack is negative");
  exchange.check(IDC_DESIGN_PJACK, designForPjack);
  exchangeValueField(exchange, IDC_ANCHOR_SET, anchorSetText, kAnchorKey, ValueRange::notNegative,
                     "Anchor set is negative");
  exchange.real(IDC_FRICTION, frictionCoef);
  // Friction goes through the plain real exchange, which takes no range, so its sign is tested
  // here.
  if (frictionCoef < 0.0) failValidation(exchange, "Coefficient of friction is negative");
  exchangeValueField(exchange, IDC_WOBBLE, wobbleText, kWobbleKey, ValueRange::notNegative,
                     "Wobble coefficient is negative");
  exchange.comboIndex(IDC_STRESSING_END, stressingEndIndex);
}

bool DlpPScableProps::OnSetActive() {
  // If the base refuses activation, nothing is filled.
  if (!BaseDlp::OnSetActive()) return false;
  fillMaterials();
  fillStressingEnds();
  // Must follow the two fills, since it selects positions in the lists they build.
  showProperties();
  return true;
}

void DlpPScableProps::fillMaterials() {
  fillNamedList(*this, IDC_MATERIAL, namesOf(materials), materialIndex);
}

void DlpPScableProps::fillStressingEnds() {
  resetContent(IDC_STRESSING_END);
  // The order of the texts must match stressingEndCodes: position 1, "Cable Begin", stands for
  // code 1.
  for (const char* text : {"Both Ends", "Cable Begin", "Cable End"}) addString(IDC_STRESSING_END, text);
  // The list was just emptied, so the stored position is selected again, but only if it exists.
  if (stressingEndIndex >= 0 && stressingEndIndex < getCount(IDC_STRESSING_END))
    setCurSel(IDC_STRESSING_END, stressingEndIndex);
}

// Copies the members to the controls without changing which of them are enabled; that is left to
// updateControls.
void DlpPScableProps::showProperties() {
  // Held until the function returns, so it spans all the writes below.
  const Quiet quiet(*this);
  // A negative index leaves the selection made by fillMaterials in place.
  if (materialIndex >= 0) setCurSel(IDC_MATERIAL, materialIndex);
  setText(IDC_PJACK, pjackText);
  setCheck(IDC_DESIGN_PJACK, designForPjack);
  setText(IDC_ANCHOR_SET, anchorSetText);
  setText(IDC_FRICTION, realToString(frictionCoef));
  setText(IDC_WOBBLE, wobbleText);
  setCurSel(IDC_STRESSING_END, stressingEndIndex);
}

// P-Jack can be edited only while the design box is unticked, because a designed force is not
// entered by hand. The other fields do not depend on the box.
void DlpPScableProps::updateControls() {
  enable(IDC_PJACK, getCheck(IDC_DESIGN_PJACK) == 0);
  for (int id : {IDC_DESIGN_PJACK, IDC_MATERIAL, IDC_ANCHOR_SET, IDC_STRESSING_END, IDC_FRICTION, IDC_WOBBLE})
    enable(id);
}

// Switches off the design box as well, so the user cannot bring P-Jack back by clicking it;
// updateControls enables the page again.
void DlpPScableProps::disableControls() {
  for (int id : {IDC_PJACK, IDC_DESIGN_PJACK, IDC_MATERIAL, IDC_ANCHOR_SET, IDC_STRESSING_END, IDC_FRICTION,
                 IDC_WOBBLE})
    enable(id, false);
}

// Looks up the material selected in the list now, not the one in materialIndex. A position without
// a material returns null and sets the error.
const BaseMaterial* DlpPScableProps::getMaterial(std::string& error) const {
  error.clear();
  const BaseMaterial* material = getMaterialAt(getCurSel(IDC_MATERIAL));
  if (material == nullptr) error = "Invalid prestress material";
  return material;
}

// Reads the field whatever the design box says, so a caller has to ask getDesignForPjack to know
// whether the force applies.
double DlpPScableProps::getPjack(std::string& error) const {
  return readValueField(getText(IDC_PJACK), kForceKey, ValueRange::notNegative, "Pjack is negative", error);
}

bool DlpPScableProps::getDesignForPjack(std::string& error) const {
  error.clear();
  return getCheck(IDC_DESIGN_PJACK) != 0;
}

double DlpPScableProps::getAnchorSet(std::string& error) const {
  return readValueField(getText(IDC_ANCHOR_SET), kAnchorKey, ValueRange::notNegative,
                        "Anchor set is negative", error);
}

double DlpPScableProps::getFrictionCoef(std::string& error) const {
  error.clear();
  const double value = readPlainNumber(getText(IDC_FRICTION));
  // The negative value is still returned, so callers must look at the error and not at the number
  // alone.
  if (value < 0.0) error = "Coefficient of friction is negative";
  return value;
}

double DlpPScableProps::getWobble(std::string& error) const {
  return readValueField(getText(IDC_WOBBLE), kWobbleKey, ValueRange::notNegative,
                        "Wobble coefficient is negative", error);
}

int DlpPScableProps::getStressingEnd(std::string& error) const {
  error.clear();
  // toStressingEnd passes 0 as its fallback, which is also the code of "Both Ends".
  return toStressingEnd(getCurSel(IDC_STRESSING_END));
}
