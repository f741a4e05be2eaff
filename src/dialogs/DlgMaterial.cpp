/*
 * Shows the model's materials in a list with the properties of the highlighted one, and lets the
 * user create, copy, edit and delete them. The constructor loads list_ from the input; New, Copy,
 * Edit and Delete work on list_, and executeCommands() is called by Apply and OK. After each
 * successful change fillMaterialList() runs before refresh(), because the buttons, properties and
 * caption follow the highlighted line of the list box.
 */
#include "dialogs/DlgMaterial.h"

#include <QComboBox>

#include "app/UnitCombo.h"
#include "core/ReferenceWords.h"
#include "dialogs/ButtonMenu.h"
#include "dialogs/CommandSink.h"
#include "dialogs/MaterialEditors.h"
#include "model/BridgeModelInput.h"
#include "sections/BaseMaterial.h"
#include "sections/MaterialFactory.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Passed to list_ as its way to make an object from a class name. The returned pointer is owned by
// the unique_ptr. The static_cast checks nothing at run time, so className must name a class
// derived from BaseMaterial.
std::unique_ptr<BaseMaterial> makeMaterial(const std::string& className) {
  MaterialFactory factory;
  return std::unique_ptr<BaseMaterial>(static_cast<BaseMaterial*>(factory.create(className)));
}

// The ids must agree with those in materialTypes(). The default branch serves 32948, and a type
// added there without a case here would get the arbitrary material's text as well.
const char* menuText(int commandId) {
  switch (commandId) {
    case 32945:
      return "&Concrete...";
    case 32946:
      return "&Steel...";
    case 32947:
      return "&Prestress Steel...";
    default:
      return "&Arbitrary Material...";
  }
}

}  // namespace

// The table is built once, on first use, and lives until the program ends, so references and
// pointers to its rows stay valid.
const std::vector<DlgMaterial::ListEditor::Type>& DlgMaterial::materialTypes() {
  static const std::vector<ListEditor::Type> types = {
      {"Concrete", "Concrete", 32945, ""},
      {"Steel", "Steel", 32946, ""},
      {"Prestress", "Prestress", 32947, ""},
      {"ArbitraryMaterial", "Arbitrary", 32948, ""},
  };
  return types;
}

DlgMaterial::DlgMaterial(const BridgeModelInput& input, CommandSink& sink,
                         const EditorRegistry<BaseMaterial>& editors, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), list_(materialTypes(), makeMaterial, editors, sink) {
  // The references are gathered once for the whole loop. Each material's answer goes into list_
  // with it, and enableControls() later asks isUsed() before it offers Delete.
  const std::unique_ptr<DocumentReferences> references = input.references();
  for (int i = 0; i < input.getNumMaterials(); ++i) {
    const BaseMaterial* material = input.getMaterial(i);
    list_.addWorking(*material, references->isReferenced(material));
  }
  bind(kListId, Notification::LBN_SELCHANGE, [this] { OnSelChangeList(); });
  bind(kListId, Notification::LBN_DBLCLK, [this] { OnEdit(); });
  bind(kHeavinessId, Notification::CBN_DROPDOWN,
       [this] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(kHeavinessId)), unit_key::kHeaviness); });
  // id is captured by value because the handler runs long after the loop variable is gone. The
  // unit lines are filled in when a list is dropped down; until then it holds the single line from
  // showProperties().
  for (int id : {kModulusId, kShearId})
    bind(id, Notification::CBN_DROPDOWN,
         [this, id] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), unit_key::kStress); });
  bind(kNewId, Notification::BN_CLICKED, [this] { OnNew(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { OnCopy(); });
  bind(kEditId, Notification::BN_CLICKED, [this] { OnEdit(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { OnDelete(); });
  bind(kApplyId, Notification::BN_CLICKED, [this] { list_.executeCommands(); });
}

DlgMaterial::~DlgMaterial() = default;

DialogTemplate DlgMaterial::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Materials";
  dialog.width = 397;
  dialog.height = 154;
  ControlTemplate list = controlAt(kListId, ControlKind::listBox, "", 7, 7, 124, 116);
  list.tabStops = {80};
  dialog.controls = {
      list,
      controlAt(kNewId, ControlKind::pushButton, "New  >>", 7, 128, 32, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy...", 41, 128, 29, 14),
      controlAt(kEditId, ControlKind::pushButton, "Edit...", 72, 128, 29, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 103, 128, 28, 14),
      controlAt(kPropertiesId, ControlKind::groupBox, "Properties", 138, 4, 252, 96),
      controlAt(kHeavinessLabelId, ControlKind::staticText, "Unit Weight", 146, 18, 80, 8),
      controlAt(kHeavinessId, ControlKind::readOnlyDropDown, "", 230, 16, 150, 80),
      controlAt(-1, ControlKind::staticText, "Elastic Modulus", 146, 34, 80, 8),
      controlAt(kModulusId, ControlKind::readOnlyDropDown, "", 230, 32, 150, 80),
      controlAt(-1, ControlKind::staticText, "Shear Modulus", 146, 50, 80, 8),
      controlAt(kShearId, ControlKind::readOnlyDropDown, "", 230, 48, 150, 80),
      controlAt(-1, ControlKind::staticText, "Poisson's Ratio", 146, 66, 80, 8),
      controlAt(kPoissonId, ControlKind::edit, "", 230, 64, 150, 12),
      controlAt(-1, ControlKind::staticText, "Temperature Coeff", 146, 82, 80, 8),
      controlAt(kCoefficientId, ControlKind::edit, "", 230, 80, 150, 12),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 226, 128, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 283, 128, 50, 14),
      controlAt(kApplyId, ControlKind::pushButton, "Apply", 340, 128, 50, 14),
  };
  return dialog;
}

bool DlgMaterial::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  // The label must use the same isSI() test as showProperties(), which shows density in one case
  // and unit weight in the other.
  setControlText(kHeavinessLabelId, MaterialEditor::isSI() ? "Density" : "Unit Weight");
  fillMaterialList();
  refresh();
  return true;
}

void DlgMaterial::OnOK() {
  // The commands run before the base class handles OK. Apply makes the same call but does not go
  // on to BaseDlg::OnOK().
  list_.executeCommands();
  BaseDlg::OnOK();
}

void DlgMaterial::fillMaterialList() {
  resetContent(kListId);
  if (list_.count() == 0) {
    addString(kListId, "No materials yet");
    return;
  }
  for (int i = 0; i < list_.count(); ++i) addString(kListId, list_.lineText(i));
  if (list_.hasSelection()) setCurSel(kListId, list_.selection);
}

// Reduces an empty list, no highlight and an invalid position to the single answer -1, so callers
// need only test index >= 0.
int DlgMaterial::currentIndex() const {
  const int index = list_.count() == 0 ? -1 : getCurSel(kListId);
  return list_.isValid(index) ? index : -1;
}

void DlgMaterial::refresh() {
  enableControls();
  showProperties();
  updatePropertiesCaption();
}

void DlgMaterial::enableControls() {
  const int index = currentIndex();
  const bool valid = index >= 0;
  // Copy and Edit both depend on an editor being registered for the material's class; Delete does
  // not, but is refused for a material in use.
  const bool editable = valid && list_.hasEditor(list_.object(index).getClassName());
  enableControl(kCopyId, editable);
  enableControl(kEditId, editable);
  enableControl(kDeleteId, valid && !list_.isUsed(index));
  for (int id : {kHeavinessId, kModulusId, kShearId, kPoissonId, kCoefficientId}) enableControl(id, valid);
  enableControl(kListId, list_.count() > 0);
}

void DlgMaterial::showProperties() {
  std::string heaviness, modulus, shear, poisson, coefficient;
  if (const int index = currentIndex(); index >= 0) {
    // compute() runs on a clone, so that displaying a material leaves the object held in list_
    // unchanged. The unique_ptr frees the clone at the end of the block.
    const std::unique_ptr<BaseMaterial> material(list_.object(index).clone());
    material->compute();
    heaviness = MaterialEditor::isSI()
                    ? unitConverter.formatValue(material->getDensity(), unit_key::kDensity, true, -1)
                    : unitConverter.formatValue(material->getUnitWeight(), unit_key::kUnitWeight, true, -1);
    modulus = unitConverter.formatValue(material->getElasticModulus(), unit_key::kStress, true, -1);
    shear = unitConverter.formatValue(material->getShearModulus(), unit_key::kStress, true, -1);
    poisson = formatReal(material->getPoissonsRatio(), 4);
    coefficient = MaterialEditor::coefficientText(material->getTemperatureCoeff());
  }
  // Resetting first removes the unit lines left from an earlier drop-down. With no material the
  // texts are empty, so each list shows one blank line and no old value.
  for (const auto& [id, text] :
       {std::pair{kHeavinessId, heaviness}, {kModulusId, modulus}, {kShearId, shear}}) {
    resetContent(id);
    addString(id, text);
    setCurSel(id, 0);
  }
  setControlText(kPoissonId, poisson);
  setControlText(kCoefficientId, coefficient);
}

void DlgMaterial::updatePropertiesCaption() {
  const int index = currentIndex();
  setControlText(kPropertiesId, index >= 0 ? fitTextToWidth("Properties for " + list_.object(index).getName(),
                                                            0, kPropertiesId)
                                           : "Properties");
}

void DlgMaterial::OnSelChangeList() {
  // list_ needs the position for itself: edit() and remove() are called without an index, and
  // OnCopy() and fillMaterialList() read it from there.
  list_.selection = getCurSel(kListId);
  refresh();
}

void DlgMaterial::OnNew() {
  std::vector<PopupMenuService::Item> items;
  for (const ListEditor::Type& type : materialTypes()) {
    PopupMenuService::Item item;
    item.commandId = type.commandId;
    item.text = menuText(type.commandId);
    item.enabled = list_.hasEditor(type.className);
    items.push_back(item);
  }
  // A result of 0 means nothing was chosen. Any other id goes through OnCommand(), as a command
  // would.
  if (const int chosen = trackButtonMenu(*this, kNewId, items); chosen != 0) OnCommand(chosen);
}

void DlgMaterial::OnCommand(int commandId) {
  const ListEditor::Type* type = list_.typeOfCommand(commandId);
  // An id that belongs to no material type is ignored, and when create() returns false the list
  // and properties stay as they are. The flag tells a new material, false, from a copy, true in
  // OnCopy().
  if (type == nullptr || !list_.create(*type, false)) return;
  fillMaterialList();
  refresh();
}

void DlgMaterial::OnCopy() {
  if (!list_.hasSelection()) return;
  const ListEditor::Type* type = list_.typeOf(list_.object(list_.selection).getClassName());
  if (type == nullptr || !list_.create(*type, true)) return;
  fillMaterialList();
  refresh();
}

// A double click in the list also comes here and does not pass through the Edit button's enabled
// state, so the result of edit() decides whether anything is redrawn.
void DlgMaterial::OnEdit() {
  if (!list_.edit()) return;
  fillMaterialList();
  refresh();
}

void DlgMaterial::OnDelete() {
  if (!list_.remove()) return;
  fillMaterialList();
  refresh();
}
