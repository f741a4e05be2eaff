/*
 * Stores the view's drawing switches as 0 or 1 and decides which of them draw and which may be
 * changed. The constructor records what the model holds and whether the finite-element stage was
 * reached; later changes there go unnoticed. Model and finite-element switches have separate
 * setters and getters, and each pair ignores the other's ids. A label's dependence on its object
 * is applied on reading, so its stored state outlasts the object being off.
 */
#include "sheets/ModelSettingsEditor.h"

#include <algorithm>

#include "core/AppManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"

namespace {

// Each label switch draws only with its object switch.
const std::map<int, int> kLabelOf = {
    {ModelSettingsEditor::IDC_CABLE_LABELS, ModelSettingsEditor::IDC_CABLES},
    {ModelSettingsEditor::IDC_FLEXURE_LABELS, ModelSettingsEditor::IDC_FLEXURE},
    {ModelSettingsEditor::IDC_SHEAR_LABELS, ModelSettingsEditor::IDC_SHEAR},
    {ModelSettingsEditor::IDC_NODE_LABELS, ModelSettingsEditor::IDC_NODES},
    {ModelSettingsEditor::IDC_ELEMENT_LABELS, ModelSettingsEditor::IDC_ELEMENTS},
};

bool isModelSwitch(int id) {
  const std::vector<int>& ids = ModelSettingsEditor::switchIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end() && !ModelSettingsEditor::isFESwitch(id);
}

}  // namespace

ModelSettingsEditor::ModelSettingsEditor(const AppManager& manager) {
  // Gives every switch an entry from the start, so a walk over the map meets all fourteen.
  for (int id : switchIds()) switches[id] = 0;
  feReached_ = manager.stageReached(AnalysisStage::fe);
  // With no model or no input the matching flags stay false, and isEnabled then refuses those
  // switches.
  if (const BridgeModel* model = manager.getBridgeModel()) {
    hasCables_ = model->hasPrestressCables();
    if (const BridgeModelInput* input = model->getModelInput()) {
      hasFlexure_ = input->getNumReinforcementFlexure() >= 1;
      hasShear_ = input->getNumReinforcementShear() >= 1;
    }
  }
}

const std::vector<int>& ModelSettingsEditor::switchIds() {
  static const std::vector<int> ids = {IDC_MEMBER_LABELS, IDC_MEMBERS,      IDC_OUTLINES, IDC_INTERIORS,
                                       IDC_CABLES,        IDC_CABLE_LABELS, IDC_FLEXURE,  IDC_FLEXURE_LABELS,
                                       IDC_SHEAR,         IDC_SHEAR_LABELS, IDC_ELEMENTS, IDC_ELEMENT_LABELS,
                                       IDC_NODES,         IDC_NODE_LABELS};
  return ids;
}

bool ModelSettingsEditor::isFESwitch(int id) {
  return id == IDC_NODES || id == IDC_NODE_LABELS || id == IDC_ELEMENTS || id == IDC_ELEMENT_LABELS;
}

// An id without an entry reads as 0, and the lookup adds none to the map.
int ModelSettingsEditor::state(int id) const {
  const auto at = switches.find(id);
  return at == switches.end() ? 0 : at->second;
}

void ModelSettingsEditor::setDisplayFlag(int id, bool value) {
  if (isModelSwitch(id)) switches[id] = value ? 1 : 0;
}

bool ModelSettingsEditor::getDisplayFlag(int id) const {
  if (!isModelSwitch(id)) return false;
  // With cables 0 and cable labels 1 the labels read false; setting cables to 1 makes them read
  // true without touching the labels again.
  if (const auto label = kLabelOf.find(id); label != kLabelOf.end() && state(label->second) != 1)
    return false;
  return state(id) == 1;
}

void ModelSettingsEditor::setFEDisplayFlag(int id, bool value) {
  // Before the finite-element stage a true is stored as 0, so the request is not remembered.
  if (isFESwitch(id)) switches[id] = feReached_ && value ? 1 : 0;
}

bool ModelSettingsEditor::getFEDisplayFlag(int id) const {
  if (!feReached_ || !isFESwitch(id)) return false;
  if (const auto label = kLabelOf.find(id); label != kLabelOf.end() && state(label->second) != 1)
    return false;
  return state(id) == 1;
}

// Judges by the boxes passed in, not by the stored switches, so a label can follow its object's
// box before anything is stored. A box absent from the map counts as unchecked.
bool ModelSettingsEditor::isEnabled(int id, const std::map<int, int>& checks) const {
  const auto checked = [&checks](int box) {
    const auto at = checks.find(box);
    return at != checks.end() && at->second != 0;
  };
  switch (id) {
    case IDC_CABLES:
      return hasCables_;
    case IDC_CABLE_LABELS:
      return hasCables_ && checked(IDC_CABLES);
    case IDC_FLEXURE:
      return hasFlexure_;
    case IDC_FLEXURE_LABELS:
      return hasFlexure_ && checked(IDC_FLEXURE);
    case IDC_SHEAR:
      return hasShear_;
    case IDC_SHEAR_LABELS:
      return hasShear_ && checked(IDC_SHEAR);
    case IDC_NODES:
    case IDC_ELEMENTS:
      return feReached_;
    case IDC_NODE_LABELS:
      return feReached_ && checked(IDC_NODES);
    case IDC_ELEMENT_LABELS:
      return feReached_ && checked(IDC_ELEMENTS);
    default:
      return true;
  }
}

std::string ModelSettingsEditor::checkAngle(double degrees) {
  // Both limits are allowed: -360 and 360 pass, 360.5 does not.
  return degrees < -360.0 || degrees > 360.0 ? "Angle must be between -360 and 360 degrees" : "OK";
}

std::string ModelSettingsEditor::checkAngleStep(double degrees) {
  // Zero is refused too.
  return degrees > 0.0 ? "OK" : "Angle increment must be positive";
}
