/*
 * Edits the general data of a bridge: five choices from fixed lists and five numbers.
 * loadFromModel copies the model into members, fillLists and showValues put them on screen,
 * readValues validates the input back into the members, and storeToModel writes them if something
 * differs. The lists have to be filled before showValues can select in them, and storing should
 * follow only a successful read. Displayed numbers may be rounded, so the page remembers each
 * shown text with its exact value and restores that value when the text is unchanged.
 */
#include "sheets/DlpGeneralData.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#include "core/TextUtils.h"
#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"
#include "model/GeneralData.h"
#include "sheets/ValueFields.h"
#include "ui/MessageBoxService.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

DialogTemplate bridgeDataTemplate() {
  using Self = DlpGeneralData;
  DialogTemplate page;
  page.id = 290;
  page.caption = "Bridge Data";
  page.width = 290;
  page.height = 200;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Structure Type", 14, 10, 70, 8),
      controlAt(Self::IDC_STRUCTURE_TYPE, ControlKind::dropList, "", 90, 8, 90, 80),
      controlAt(-1, ControlKind::staticText, "Seismic", 14, 28, 70, 8),
      controlAt(Self::IDC_SEISMIC, ControlKind::dropList, "", 90, 26, 90, 80),
      controlAt(-1, ControlKind::staticText, "Environment", 14, 46, 70, 8),
      controlAt(Self::IDC_ENVIRONMENT, ControlKind::dropList, "", 90, 44, 90, 80),
      controlAt(-1, ControlKind::staticText, "Relative Humidity", 14, 64, 70, 8),
      controlAt(Self::IDC_HUMIDITY, ControlKind::edit, "", 90, 62, 50, 12),
      controlAt(-1, ControlKind::staticText, "%", 144, 64, 10, 8),
      controlAt(-1, ControlKind::groupBox, "Prestress", 7, 82, 276, 48),
      controlAt(-1, ControlKind::staticText, "Duct Grouting", 14, 96, 70, 8),
      controlAt(Self::IDC_GROUTING, ControlKind::dropList, "", 90, 94, 90, 80),
      controlAt(-1, ControlKind::staticText, "Duct Diameter", 14, 114, 70, 8),
      controlAt(Self::IDC_DUCT_DIAMETER, ControlKind::dropDown, "", 90, 112, 90, 80),
      controlAt(-1, ControlKind::groupBox, "Reinforcement", 7, 134, 276, 62),
      controlAt(-1, ControlKind::staticText, "Concrete Density", 14, 146, 70, 8),
      controlAt(Self::IDC_DENSITY, ControlKind::dropList, "", 90, 144, 90, 80),
      controlAt(-1, ControlKind::staticText, "Max Aggregate", 14, 164, 70, 8),
      controlAt(Self::IDC_AGGREGATE, ControlKind::dropDown, "", 90, 162, 60, 80),
      controlAt(-1, ControlKind::staticText, "Max Long. Spacing", 156, 164, 64, 8),
      controlAt(Self::IDC_SPACING, ControlKind::dropDown, "", 222, 162, 56, 80),
      controlAt(-1, ControlKind::staticText, "Shear Inclination", 14, 180, 70, 8),
      controlAt(Self::IDC_INCLINATION, ControlKind::dropDown, "", 90, 178, 60, 80),
  };
  return page;
}

// The comparison is exact, including case. -1 means that the text is not an entry, and callers use
// it as "no selection".
int indexOf(const std::vector<std::string>& list, const std::string& text) {
  const auto found = std::find(list.begin(), list.end(), text);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

DlpGeneralData::DlpGeneralData(BridgeModelInput* model) : BaseDlp(bridgeDataTemplate()), model_(model) {
  // These entries are both what the user sees and what is written to the model, so rewording one
  // makes stored texts with the old wording match nothing.
  choices[structureType] = {"Box Girder", "T Girder", "Solid Slab"};
  choices[seismicZone] = {"Seismic Zone 1", "Seismic Zone 2", "Seismic Zone 3", "Seismic Zone 4"};
  choices[environment] = {"Moderate", "Severe"};
  choices[ductGrouting] = {"Grouted", "UnGrouted"};
  choices[concreteDensity] = {"Normal", "Lightweight", "Sand-Lightweight"};
  for (int id : {IDC_DUCT_DIAMETER, IDC_AGGREGATE, IDC_SPACING})
    bind(id, Notification::CBN_DROPDOWN, [this, id] { fillUnitField(*this, id, unit_key::kMinorLength); });
  // The inclination is an angle, so it is bound apart from the three lengths.
  bind(IDC_INCLINATION, Notification::CBN_DROPDOWN,
       [this] { fillUnitField(*this, IDC_INCLINATION, unit_key::kAngle); });
}

DlpGeneralData::~DlpGeneralData() = default;

// The order here has to agree with the indices structureType to concreteDensity, because
// storeToModel picks the texts by those names. Without a model or its data the five texts are
// empty and match no list entry.
std::array<std::string, 5> DlpGeneralData::modelChoices() const {
  const GeneralData* data = model_ != nullptr ? model_->getGeneralData() : nullptr;
  if (data == nullptr) return {};
  return {data->getStructureType(), data->getSeismicZone(), data->getCorrosion(), data->getDuctGrouting(),
          data->getConcrDensType()};
}

void DlpGeneralData::loadFromModel() {
  const GeneralData* data = model_ != nullptr ? model_->getGeneralData() : nullptr;
  // Without general data the numbers keep their present values, while the choices below all become
  // -1.
  if (data != nullptr) {
    relativeHumidity = data->getRelativeHumidity();
    ductDiameter = data->getDuctDiameter();
    shearInclination = data->getShearInclination();
    maxLongSpacing = data->getMaxLongSpacing();
    // aggregateSize pairs with the model's MinAggregate, and environment with its Corrosion.
    // Loading, comparing and storing have to keep the same pairs.
    aggregateSize = data->getMinAggregate();
  }
  const std::array<std::string, 5> texts = modelChoices();
  for (std::size_t i = 0; i < choices.size(); ++i) choiceIndex[i] = indexOf(choices[i], texts[i]);
}

void DlpGeneralData::fillLists() {
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // Clearing first keeps a repeated call from doubling the entries.
    resetContent(kChoiceIds[i]);
    for (const std::string& entry : choices[i]) addString(kChoiceIds[i], entry);
  }
}

void DlpGeneralData::showValues() {
  // Old records have to go, or a text from an earlier display could bring back an outdated value.
  shown_.clear();
  const auto show = [this](int id, const std::string& text, double value) {
    setText(id, text);
    // The unrounded value is kept beside its text. If 70.04 is shown as 70.0, an untouched field
    // still yields 70.04.
    shown_[id] = {text, value};
  };
  show(IDC_HUMIDITY, formatReal(relativeHumidity, 1), relativeHumidity);
  show(IDC_DUCT_DIAMETER, unitConverter.formatValue(ductDiameter, unit_key::kMinorLength), ductDiameter);
  show(IDC_INCLINATION, unitConverter.formatValue(shearInclination, unit_key::kAngle), shearInclination);
  show(IDC_SPACING, unitConverter.formatValue(maxLongSpacing, unit_key::kMinorLength), maxLongSpacing);
  show(IDC_AGGREGATE, unitConverter.formatValue(aggregateSize, unit_key::kMinorLength), aggregateSize);
  for (std::size_t i = 0; i < choices.size(); ++i) setCurSel(kChoiceIds[i], choiceIndex[i]);
}

// Always returns false, so that readValues can report and leave in one statement.
bool DlpGeneralData::reportError(const std::string& message, int controlId) {
  dialogMessageBox().showMessage(message, MessageBoxService::Buttons::ok);
  setFocusTo(controlId, true);
  return false;
}

// Stops at the first bad field. Members are overwritten along the way, so after a false return
// some may hold new values, even the refused one, and the choices are still the old ones.
bool DlpGeneralData::readValues() {
  const std::string humidityText = getText(IDC_HUMIDITY);
  const std::string diameterText = getText(IDC_DUCT_DIAMETER);
  const std::string inclinationText = getText(IDC_INCLINATION);
  const std::string spacingText = getText(IDC_SPACING);
  const std::string aggregateText = getText(IDC_AGGREGATE);

  // The text is checked before atof, which returns 0 for unreadable input, and 0 would pass as a
  // humidity.
  if (!isRealText(humidityText)) return reportError("Invalid number", IDC_HUMIDITY);
  relativeHumidity = std::atof(humidityText.c_str());
  // Both ends are allowed: 0 and 100 pass.
  if (relativeHumidity < 0.0 || relativeHumidity > 100.0)
    return reportError("Relative humidity must be between 0 and 100", IDC_HUMIDITY);
  keepUntouched(IDC_HUMIDITY, humidityText, relativeHumidity);

  std::string error;
  // The rules a document's general data keeps too.
  const struct {
    const std::string& text;
    UnitKey key;
    // A reference to the page's member, so parsing into it updates the page although the table is
    // const.
    double& value;
    int id;
    // An empty result means that the value is accepted; otherwise it is the message to show.
    std::string (*rule)(double);
  } lengths[] = {
      {diameterText, unit_key::kMinorLength, ductDiameter, IDC_DUCT_DIAMETER, field_rules::ductDiameter},
      {inclinationText, unit_key::kAngle, shearInclination, IDC_INCLINATION, field_rules::shearInclination},
      {spacingText, unit_key::kMinorLength, maxLongSpacing, IDC_SPACING, field_rules::maxLongSpacing},
      {aggregateText, unit_key::kMinorLength, aggregateSize, IDC_AGGREGATE, field_rules::minAggregate},
  };
  for (const auto& field : lengths) {
    if (!readValueText(field.text, field.key, field.value, error)) {
      // A number nearer 0 than the least normal one breaks the field's rule, and is refused in the
      // rule's words, as the document's check of the same value refuses it.
      if (error == UnitConverter::kSubnormalError)
        if (std::string problem = field.rule(std::numeric_limits<double>::denorm_min()); !problem.empty())
          error = problem;
      return reportError(error, field.id);
    }
    // The rule judges what the field shows; a value left as shown keeps its stored digits.
    if (std::string problem = field.rule(field.value); !problem.empty())
      return reportError(problem, field.id);
    keepUntouched(field.id, field.text, field.value);
  }
  // The choices are read only after all numbers have passed. A list without a selection gives a
  // negative index, which storeToModel leaves alone.
  for (std::size_t i = 0; i < choices.size(); ++i) choiceIndex[i] = getCurSel(kChoiceIds[i]);
  return true;
}

// The test compares texts, so retyping exactly what was shown also counts as untouched. Without
// this step, merely confirming the page would replace a stored value with its rounded display and
// make isModified report a change.
void DlpGeneralData::keepUntouched(int id, const std::string& text, double& value) const {
  if (const auto found = shown_.find(id); found != shown_.end() && found->second.first == text)
    value = found->second.second;
}

bool DlpGeneralData::isModified() const {
  const GeneralData* data = model_ != nullptr ? model_->getGeneralData() : nullptr;
  // Missing data counts as modified, so that storeToModel goes on to create it.
  if (data == nullptr) return true;
  // Exact comparison of doubles works here because untouched fields carry the model's own digits.
  if (relativeHumidity != data->getRelativeHumidity() || ductDiameter != data->getDuctDiameter() ||
      shearInclination != data->getShearInclination() || maxLongSpacing != data->getMaxLongSpacing() ||
      aggregateSize != data->getMinAggregate())
    return true;
  // Choices are compared as indices. A model text outside the list gives -1 on both sides and is
  // no change as long as nothing is selected.
  const std::array<std::string, 5> texts = modelChoices();
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choiceIndex[i] != indexOf(choices[i], texts[i])) return true;
  return false;
}

// Returns true only if the model was written, so a caller can tell whether anything changed.
bool DlpGeneralData::storeToModel() {
  if (model_ == nullptr || !isModified()) return false;
  // The data has to exist before the reference below is taken and before modelChoices reads the
  // texts to fall back on. The model takes ownership of the new object.
  if (model_->getGeneralData() == nullptr) model_->setGeneralData(std::make_unique<GeneralData>());
  GeneralData& data = *model_->getGeneralData();
  // A list without a selection (the model's text is none of its entries) keeps the model's text.
  std::array<std::string, 5> texts = modelChoices();
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choiceIndex[i] >= 0 && choiceIndex[i] < static_cast<int>(choices[i].size()))
      texts[i] = choices[i][static_cast<std::size_t>(choiceIndex[i])];
  // Once one value differs, all ten are written; the unchanged ones simply receive what they
  // already held.
  data.setRelativeHumidity(relativeHumidity);
  data.setDuctDiameter(ductDiameter);
  data.setShearInclination(shearInclination);
  data.setMaxLongSpacing(maxLongSpacing);
  data.setMinAggregate(aggregateSize);
  data.setStructureType(texts[structureType]);
  data.setSeismicZone(texts[seismicZone]);
  data.setCorrosion(texts[environment]);
  data.setDuctGrouting(texts[ductGrouting]);
  data.setConcrDensType(texts[concreteDensity]);
  return true;
}
