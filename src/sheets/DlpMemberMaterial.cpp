/*
 * Builds the page that lays out materials along a member, and keeps its drop list in step with the
 * materials the model holds. The constructor filters the model's materials once into
 * offeredMaterials, and a position in that vector is also a position in the drop list. A pick
 * becomes a pointer through choiceObject; a layout entry goes the other way, from pointer to model
 * index to list position. The property lines read the drop list's current selection, so the list
 * must be filled and selected before they are shown.
 */
#include "sheets/DlpMemberMaterial.h"

#include <typeinfo>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "model/BridgeModelInput.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SteelMaterial.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Controls the page has no need to address later get id -1. The weight label has its own id
// because showMaterialProperties switches its text between density and unit weight.
DialogTemplate materialTemplate() {
  using Self = DlpMemberMaterial;
  DialogTemplate page;
  page.id = 232;
  page.caption = "Materials";
  page.width = 290;
  page.height = 182;
  page.controls = {
      controlAt(Self::IDC_LAYOUT_LIST, ControlKind::listBox, "", 7, 7, 150, 148),
      controlAt(Self::IDC_ADD, ControlKind::pushButton, "Add", 7, 160, 50, 14),
      controlAt(Self::IDC_DELETE, ControlKind::pushButton, "Delete", 62, 160, 60, 14),
      controlAt(-1, ControlKind::groupBox, "Material Layout Information", 163, 4, 120, 84),
      controlAt(-1, ControlKind::staticText, "Material", 169, 16, 100, 8),
      controlAt(Self::IDC_MATERIAL, ControlKind::dropList, "", 169, 26, 108, 80),
      controlAt(-1, ControlKind::staticText, "Distance", 169, 42, 100, 8),
      controlAt(Self::IDC_DISTANCE, ControlKind::dropDown, "", 169, 52, 108, 80),
      controlAt(Self::IDC_SIDE_LABEL, ControlKind::staticText, "Material is on RIGHT side of the step", 169,
                68, 108, 16),
      controlAt(Self::IDC_PROPERTIES, ControlKind::groupBox, "Material Properties", 163, 92, 120, 82),
      controlAt(Self::IDC_WEIGHT_LABEL, ControlKind::staticText, "Unit Weight", 169, 106, 50, 8),
      controlAt(Self::IDC_WEIGHT, ControlKind::staticText, "Unknown Value", 221, 106, 58, 8),
      controlAt(-1, ControlKind::staticText, "Elastic Modulus", 169, 122, 50, 8),
      controlAt(Self::IDC_ELASTIC, ControlKind::staticText, "Unknown Value", 221, 122, 58, 8),
      controlAt(-1, ControlKind::staticText, "Poisson's Ratio", 169, 138, 50, 8),
      controlAt(Self::IDC_POISSON, ControlKind::staticText, "Unknown Value", 221, 138, 58, 8),
      controlAt(-1, ControlKind::staticText, "Shear Modulus", 169, 154, 50, 8),
      controlAt(Self::IDC_SHEAR, ControlKind::staticText, "Unknown Value", 221, 154, 58, 8),
  };
  // front() is the layout list, so that control has to stay first in the list above.
  page.controls.front().tabStops = {40, 75};
  return page;
}

// The plain material exactly: strand derives from it too and is never offered.
bool offered(const BaseMaterial& material) {
  // typeid compares the exact dynamic type, so a class derived from BaseMaterial fails here; the
  // two casts also let in classes derived from concrete and steel.
  return typeid(material) == typeid(BaseMaterial) ||
         dynamic_cast<const ConcreteMaterial*>(&material) != nullptr ||
         dynamic_cast<const SteelMaterial*>(&material) != nullptr;
}

}  // namespace

DlpMemberMaterial::DlpMemberMaterial(const BridgeModelInput* model)
    : DlpMemberLayout<BaseMaterial>(materialTemplate()), model_(model) {
  // Skipped materials close up the numbering: with concrete, strand and steel in the model, steel
  // has model index 2 but choice 1. Model indexes and choices must therefore not be mixed.
  if (model_ != nullptr)
    for (int i = 0; i < model_->getNumMaterials(); ++i)
      if (const BaseMaterial* material = model_->getMaterial(i); material != nullptr && offered(*material))
        offeredMaterials.push_back(material);
  bindChoice();
}

DlpMemberMaterial::~DlpMemberMaterial() = default;

// The bounds test also covers the "None Defined" line: it sits at position 0 while
// offeredMaterials is empty, so the result is null.
const BaseMaterial* DlpMemberMaterial::choiceObject(int choice) const {
  return choice >= 0 && choice < static_cast<int>(offeredMaterials.size())
             ? offeredMaterials[static_cast<std::size_t>(choice)]
             : nullptr;
}

std::string DlpMemberMaterial::sideLabel(int side) const {
  const std::string word = layoutSideLabelWord(orientation, side);
  return orientation == 0 ? "Material is toward " + word : "Material is " + word;
}

void DlpMemberMaterial::fillMaterialChoices() {
  resetContent(IDC_MATERIAL);
  if (offeredMaterials.empty()) {
    // The placeholder is selected without touching selectedChoice, since it stands for no
    // material.
    addString(IDC_MATERIAL, "None Defined");
    setCurSel(IDC_MATERIAL, 0);
    return;
  }
  for (const BaseMaterial* material : offeredMaterials) addString(IDC_MATERIAL, material->getName());
  // Puts the remembered choice back after the list was emptied; a choice out of range selects
  // nothing here.
  if (selectedChoice >= 0 && selectedChoice < static_cast<int>(offeredMaterials.size()))
    setCurSel(IDC_MATERIAL, selectedChoice);
}

// Matches by pointer, not by name, so two materials with the same name stay distinct. A material
// in the model that is not offered, such as strand, gives -1.
int DlpMemberMaterial::modelIndexToChoice(int modelIndex) const {
  if (model_ == nullptr || modelIndex < 0 || modelIndex >= model_->getNumMaterials()) return -1;
  const BaseMaterial* material = model_->getMaterial(modelIndex);
  for (std::size_t i = 0; i < offeredMaterials.size(); ++i)
    if (offeredMaterials[i] == material) return static_cast<int>(i);
  return -1;
}

// Makes the drop list follow the entry selected in the layout list, and records it in
// selectedChoice so that a later refill restores it.
void DlpMemberMaterial::selectEntryMaterial() {
  // selectionIndexesEntry has to hold before the selection is cast to an unsigned index into
  // layoutObjects.
  if (!selectionIndexesEntry() || model_ == nullptr) return;
  const BaseMaterial* material = layoutObjects[static_cast<std::size_t>(getCurSel(IDC_LAYOUT_LIST))];
  const int choice = modelIndexToChoice(model_->getMaterialIndex(material));
  // An entry whose material is not offered leaves both the drop list and selectedChoice as they
  // were.
  if (choice < 0) return;
  setCurSel(IDC_MATERIAL, choice);
  selectedChoice = choice;
}

void DlpMemberMaterial::showMaterialProperties() {
  const BaseMaterial* material = choiceObject(getCurSel(IDC_MATERIAL));
  // Without a material the texts already on the page stay.
  if (material == nullptr) return;
  const AppManager* manager = getAppManager();
  // Without an application manager the unit weight branch is taken.
  const bool si = manager != nullptr && manager->getUserUnitSystem() == 0;
  if (si) {
    setText(IDC_WEIGHT_LABEL, "Density");
    setText(IDC_WEIGHT, unitConverter.formatValue(material->getDensity(), unit_key::kDensity));
  } else {
    setText(IDC_WEIGHT_LABEL, "Unit Weight");
    setText(IDC_WEIGHT, unitConverter.formatValue(material->getUnitWeight(), unit_key::kUnitWeight));
  }
  setText(IDC_ELASTIC, unitConverter.formatValue(material->getElasticModulus(), unit_key::kStress));
  // Poisson's ratio has no unit, so it bypasses the converter.
  setText(IDC_POISSON, formatReal(material->getPoissonsRatio(), 4));
  setText(IDC_SHEAR, unitConverter.formatValue(material->getShearModulus(), unit_key::kStress));
  setText(IDC_PROPERTIES, fitTextToWidth(material->getName(), 0, IDC_PROPERTIES));
}

// Returns a copy of the vector, but the pointers still refer to the same material objects. The
// error is cleared and not set here.
std::vector<const BaseMaterial*> DlpMemberMaterial::getMaterials(std::string& error) const {
  error.clear();
  return layoutObjects;
}

bool DlpMemberMaterial::OnSetActive() {
  // The base result is only passed on; the page is filled whatever it says.
  const bool result = BaseDlp::OnSetActive();
  fillMaterialChoices();
  fillLayoutList();
  showSelectedEntry();
  // Comes after the layout list is filled, because it reads that list's selection, and before the
  // properties, because they read the drop list.
  selectEntryMaterial();
  showMaterialProperties();
  return result;
}
