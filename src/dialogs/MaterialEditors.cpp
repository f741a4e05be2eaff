/*
 * Turns a material's properties into editable texts and back, with common values in the base
 * editor and those of concrete, steel and prestress in derived ones. showMaterial() keeps each
 * number next to its formatted text and copies the shown texts to the bound ones, which the user
 * edits. storeMaterial() compares the two: an untouched text gives back the number in full
 * precision, an edited one is parsed. It reports no parse errors, so checkExchange() has to pass
 * first. The live functions compute dependent values during typing and return blank text for
 * unusable input. The shared unitConverter's error must be read right after the parse it belongs
 * to.
 */
#include "dialogs/MaterialEditors.h"

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "model/FieldRules.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"
#include "sheets/ValueFields.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr UnitKey kStress = unit_key::kStress;

// The coefficient is held per internal (Fahrenheit) degree; SI shows it per
// Celsius degree. The factor follows the unit system, not the chosen
// temperature unit.
double coefficientScale() {
  // A coefficient of 0.0000065 per Fahrenheit degree is divided by 5/9 for display, giving
  // 0.0000117 per Celsius degree; reading it back multiplies by the same factor.
  return MaterialEditor::isSI() ? 5.0 / 9.0 : 1.0;
}

// Drops the count of characters read, so text after the number passes unnoticed. Where that
// matters, readLeadingNumber() is called directly and the count compared with the length.
double readReal(const std::string& text) {
  std::size_t consumed = 0;
  return readLeadingNumber(text, false, consumed);
}

// Parses a stress text; the converter's error, or the message when the value is
// not positive.
std::string checkPositive(const std::string& text, UnitKey key, const char* message) {
  // The error is asked for before the value is judged, so unreadable text gets the converter's
  // message and not the one about sign. Zero fails the test, and so does NaN.
  const double value = unitConverter.parseValue(text, key);
  if (unitConverter.hasError()) return unitConverter.getError();
  return value > 0.0 ? "OK" : message;
}

// The heaviness pair of a text: parsed as a density and as a unit weight. A
// bare number reads as both; then SI takes the density and US the unit weight.
struct Heaviness {
  // Once valid, both numbers are set: isDensity tells which was read from the text, and the other
  // is derived from it. When invalid, both stay 0.
  double density = 0.0;
  double unitWeight = 0.0;
  bool isDensity = false;
  bool valid = false;
};

// Each hasError() must directly follow its own parse, as the second parse replaces the state of
// the first.
Heaviness readHeaviness(const std::string& text, bool round) {
  Heaviness result;
  double density = unitConverter.parseValue(text, unit_key::kDensity);
  const bool densityRead = !unitConverter.hasError();
  double unitWeight = unitConverter.parseValue(text, unit_key::kUnitWeight);
  const bool unitWeightRead = !unitConverter.hasError();
  // Rounding comes before the conversion below, so the derived half of the pair matches the number
  // the field would show.
  if (round) {
    if (densityRead) density = MaterialEditor::roundShown(density, unit_key::kDensity);
    if (unitWeightRead) unitWeight = MaterialEditor::roundShown(unitWeight, unit_key::kUnitWeight);
  }
  if (densityRead && unitWeightRead) {
    result.isDensity = MaterialEditor::isSI();
  } else {
    // At most one reading worked here. If neither did, isDensity is false too, but valid then
    // tells the caller to ignore the result.
    result.isDensity = densityRead;
  }
  result.valid = densityRead || unitWeightRead;
  if (!result.valid) return result;
  if (result.isDensity) {
    result.density = density;
    result.unitWeight = densityToUnitWeight(density);
  } else {
    result.unitWeight = unitWeight;
    result.density = unitWeightToDensity(unitWeight);
  }
  return result;
}

std::string warningText(const std::string& message) {
  return message.empty() ? std::string() : "Warning!  " + message;
}

// May be null when the document has no specification; each caller tests for that before computing.
const Specification* specification() {
  return documentContext().specification();
}

}  // namespace

// ---- common values

MaterialEditor::~MaterialEditor() = default;

bool MaterialEditor::isSI() {
  return documentContext().userUnitSystem() == 0;
}

// The unit symbol after the number is for display only: coefficientValue() reads the leading
// number and ignores the rest.
std::string MaterialEditor::coefficientText(double perInternalDegree) {
  return formatReal(perInternalDegree / coefficientScale(), 8) + " /" +
         unitConverter.getUserUnitSymbol(unit_key::kTemperature);
}

double MaterialEditor::coefficientValue(const std::string& text) {
  return readReal(text) * coefficientScale();
}

// Formats the value in the user's unit and parses the text again, which yields the internal value
// of exactly what the field displays. Stored and live values then agree with the visible text.
double MaterialEditor::roundShown(double value, UnitKey key) {
  return unitConverter.parseValue(unitConverter.formatValue(value, key, true, -1), key);
}

// Has to be called before exchangeName(), which searches these names for a duplicate.
void MaterialEditor::setNameList(std::vector<std::string> names, int ownIndex) {
  nameList_ = std::move(names);
  ownIndex_ = ownIndex;
}

// Works on a clone because compute() changes the material and the source must stay as it is.
void MaterialEditor::showMaterial(const BaseMaterial& source) {
  const std::unique_ptr<BaseMaterial> material(source.clone());
  material->compute();
  // Heaviness is held as a density in SI and as a unit weight otherwise. storeMaterial() asks
  // isSI() again to choose the setter, so the unit system must not change between showing and
  // storing.
  shownValues[kHeaviness] = isSI() ? material->getDensity() : material->getUnitWeight();
  shownValues[kModulus] = material->getElasticModulus();
  shownValues[kShear] = material->getShearModulus();
  shownValues[kCoefficient] = material->getTemperatureCoeff();
  shownValues[kPoisson] = material->getPoissonsRatio();
  shownTexts[kHeaviness] =
      unitConverter.formatValue(shownValues[kHeaviness], isSI() ? unit_key::kDensity : unit_key::kUnitWeight, true, -1);
  shownTexts[kModulus] = unitConverter.formatValue(shownValues[kModulus], kStress, true, -1);
  shownTexts[kShear] = unitConverter.formatValue(shownValues[kShear], kStress, true, -1);
  shownTexts[kCoefficient] = coefficientText(shownValues[kCoefficient]);
  shownTexts[kName] = material->getName();
  shownTexts[kPoisson] = formatReal(shownValues[kPoisson], 4);
  shownUserG = material->getShearModulusByUser() ? 1 : 0;
  // Bound and shown start out equal, so isModified() is false until a text or the flag is edited.
  boundTexts = shownTexts;
  boundUserG = shownUserG;
}

// Writes the bound values into the material. The derived editors call this last, after storing
// their own fields.
void MaterialEditor::storeMaterial(BaseMaterial& material) const {
  // An untouched field returns its original number; parsing its text instead would lose the
  // decimals that are not displayed, merely by opening and confirming.
  const auto kept = [this](Text text) { return boundTexts[text] == shownTexts[text]; };
  const auto stress = [&](Text text) {
    return kept(text) ? shownValues[text]
                      : roundShown(unitConverter.parseValue(boundTexts[text], kStress), kStress);
  };
  const Heaviness heaviness = readHeaviness(boundTexts[kHeaviness], true);
  const double modulus = stress(kModulus);
  const double shear = stress(kShear);
  // An edited ratio is read, formatted as the field shows it and read again, so no digits are
  // stored beyond the visible ones.
  const double poisson =
      kept(kPoisson) ? shownValues[kPoisson] : readReal(formatReal(readReal(boundTexts[kPoisson]), 4));
  material.setTemperatureCoeff(kept(kCoefficient) ? shownValues[kCoefficient]
                                                  : coefficientValue(boundTexts[kCoefficient]));
  material.setName(trim(boundTexts[kName]));
  if (kept(kHeaviness)) {
    if (isSI())
      material.setDensity(shownValues[kHeaviness]);
    else
      material.setUnitWeight(shownValues[kHeaviness]);
  } else if (heaviness.valid) {
    // The setter follows the quantity that was typed, which may differ from the unit system's
    // usual one: a text that reads only as a density is stored as a density in US units too.
    if (heaviness.isDensity)
      material.setDensity(heaviness.density);
    else
      material.setUnitWeight(heaviness.unitWeight);
  }
  material.setElasticModulus(modulus);
  material.setShearModulus(shear);
  material.setPoissonsRatio(poisson);
  material.setShearModulusByUser(boundUserG == 1);
  // Runs after the last setter, so that derived values come from the complete set of inputs and
  // the flag for a user-given shear modulus.
  material.compute();
}

// Compares texts, not numbers: the same value typed in another form counts as a change.
bool MaterialEditor::isModified() const {
  return boundTexts != shownTexts || boundUserG != shownUserG;
}

// Trims the bound name in place, so the duplicate search and a later store use the same text.
std::string MaterialEditor::exchangeName() {
  boundTexts[kName] = trim(boundTexts[kName]);
  if (boundTexts[kName].empty()) return "Material must have a name";
  if (findInStringList(boundTexts[kName], nameList_, ownIndex_) >= 0)
    return "This name has already been used";
  return "OK";
}

// Uses the combined heaviness key, so one check serves both kinds of input; which of the two was
// typed is decided later by readHeaviness().
std::string MaterialEditor::exchangeHeaviness() const {
  return checkPositive(boundTexts[kHeaviness], unit_key::kHeaviness, "Density or Unit Weight must be positive");
}

std::string MaterialEditor::exchangeModulus() const {
  return checkPositive(boundTexts[kModulus], kStress, "Elastic modulus must be positive");
}

std::string MaterialEditor::exchangeShear() const {
  return checkPositive(boundTexts[kShear], kStress, "Shear modulus must be positive");
}

std::string MaterialEditor::exchangePoisson() const {
  // Trailing text is accepted here, as strtod reads it.
  const double ratio = readReal(boundTexts[kPoisson]);
  // The rule returns an empty text for a good ratio, which is translated here into the "OK" the
  // other checks use.
  const std::string problem = field_rules::poissonsRatio(ratio);
  return problem.empty() ? "OK" : problem;
}

// Only the sign is tested, and the scale factor is positive, so the number needs no conversion
// first. Zero is accepted.
std::string MaterialEditor::exchangeCoefficient() const {
  return readReal(boundTexts[kCoefficient]) < 0.0 ? "Temperature Coefficient must be >= 0 " : "OK";
}

std::string MaterialEditor::checkExchange() {
  // Building the list runs all six checks before the first result is looked at, so the name is
  // trimmed even if another field fails. The order decides which message appears when several
  // fields are wrong.
  for (const std::string& problem : {exchangeName(), exchangeHeaviness(), exchangeModulus(), exchangeShear(),
                                     exchangePoisson(), exchangeCoefficient()})
    if (problem != "OK") return problem;
  return "OK";
}

// Computes G from the two texts alone. Blank text means that no value can be given, for instance
// for an unreadable modulus or a missing specification.
std::string MaterialEditor::liveShearModulus(const std::string& modulusText, const std::string& poissonText) {
  // A modulus field emptied by its own computation has nothing to give G either.
  if (trim(modulusText).empty()) return "";
  std::size_t consumed = 0;
  double ratio = readLeadingNumber(poissonText, false, consumed);
  double modulus = unitConverter.parseValue(modulusText, kStress);
  // The whole ratio text must be a number: "0.2x" gives a blank here, although exchangePoisson()
  // would read past the trailing letter.
  if (unitConverter.hasError() || consumed != poissonText.size()) return "";
  // Both inputs are rounded as storeMaterial() rounds edited ones, so the G shown during typing
  // rests on the numbers that would be stored.
  modulus = roundShown(modulus, kStress);
  ratio = readReal(formatReal(ratio, 4));
  const Specification* spec = specification();
  // The negated comparisons also turn away NaN, which a plain "modulus < 0.0" would let through. A
  // ratio must be above 0 and at most 1; a modulus of 0 is allowed.
  if (spec == nullptr || !(modulus >= 0.0) || !(ratio > 0.0) || ratio > 1.0) return "";
  return unitConverter.formatValue(spec->calcShearModulus(modulus, ratio), kStress, true, -1);
}

// Takes the most precise inputs available: a modulus just computed elsewhere, else the original
// numbers when neither text was touched, else the texts. Starting from rounded texts could change
// the last shown digit of G without any edit.
std::string MaterialEditor::shownShearModulus(const std::string& modulusText, const std::string& poissonText,
                                              std::optional<double> computedModulus) const {
  const Specification* spec = specification();
  if (spec != nullptr && computedModulus && modulusText != shownTexts[kModulus]) {
    std::size_t consumed = 0;
    double ratio = readLeadingNumber(poissonText, false, consumed);
    // An untouched ratio keeps its full precision even though the modulus changed; an edited one
    // must be a number to its end and is rounded as it would be stored.
    if (poissonText == shownTexts[kPoisson])
      ratio = shownValues[kPoisson];
    else if (consumed != poissonText.size())
      return "";
    else
      ratio = readReal(formatReal(ratio, 4));
    if (!(*computedModulus >= 0.0) || !(ratio > 0.0) || ratio > 1.0) return "";
    return unitConverter.formatValue(spec->calcShearModulus(*computedModulus, ratio), kStress, true, -1);
  }
  if (spec == nullptr || modulusText != shownTexts[kModulus] || poissonText != shownTexts[kPoisson])
    return liveShearModulus(modulusText, poissonText);
  const double ratio = shownValues[kPoisson];
  // If the original numbers are out of range, the decision is left to liveShearModulus(), which
  // applies the same limits to the values read from the texts.
  if (!(shownValues[kModulus] >= 0.0) || !(ratio > 0.0) || ratio > 1.0) return liveShearModulus(modulusText, poissonText);
  return unitConverter.formatValue(spec->calcShearModulus(shownValues[kModulus], ratio), kStress, true, -1);
}

// ---- concrete

void ConcreteMaterialEditor::showMaterial(const BaseMaterial& source) {
  // The source must be a ConcreteMaterial, since the cast below is unchecked. Computing on a clone
  // keeps the source unchanged.
  const std::unique_ptr<BaseMaterial> copy(source.clone());
  copy->compute();
  const auto& concrete = static_cast<const ConcreteMaterial&>(*copy);
  // The values must stand in the order of the ConcreteText constants, because they are read by
  // those indices: f'c, fci, heaviness for Ec, Eci, Fr.
  shownConcreteValues = {concrete.getFprimeC(), concrete.getFci(),
                         isSI() ? concrete.getDensityEc() : concrete.getUnitWeightEc(), concrete.getEci(),
                         concrete.getFr()};
  // Formatted apart from the loop below because it is the one concrete value that is not a stress.
  shownConcrete[kWc] =
      unitConverter.formatValue(shownConcreteValues[kWc], isSI() ? unit_key::kDensity : unit_key::kUnitWeight, true, -1);
  for (const ConcreteText text : {kFc, kFci, kEci, kFr})
    shownConcrete[text] = unitConverter.formatValue(shownConcreteValues[text], kStress, true, -1);
  shownFlags = {concrete.getWcByUser() ? 1 : 0, concrete.getEcfByUser() ? 1 : 0,
                concrete.getEciByUser() ? 1 : 0, concrete.getFrByUser() ? 1 : 0};
  boundConcrete = shownConcrete;
  boundFlags = shownFlags;
  MaterialEditor::showMaterial(source);
}

// The material must be a ConcreteMaterial. The concrete values go in first and the common ones
// follow through the base call at the end.
void ConcreteMaterialEditor::storeMaterial(BaseMaterial& material) const {
  auto& concrete = static_cast<ConcreteMaterial&>(material);
  const Heaviness wc = readHeaviness(boundConcrete[kWc], true);
  auto stress = [this](int text) {
    const auto at = static_cast<std::size_t>(text);
    if (boundConcrete[at] == shownConcrete[at]) return shownConcreteValues[at];
    return roundShown(unitConverter.parseValue(boundConcrete[at], kStress), kStress);
  };
  concrete.setFprimeC(stress(kFc));
  // Parsed from the text here for the compute() below; the base call sets the coefficient again
  // and restores the exact number if the text was not edited.
  concrete.setTemperatureCoeff(coefficientValue(boundTexts[kCoefficient]));
  concrete.setFci(stress(kFci));
  concrete.setEci(stress(kEci));
  concrete.setFr(stress(kFr));
  concrete.setWcByUser(boundFlags[kWcByUser] == 1);
  concrete.setEcfByUser(boundFlags[kEcByUser] == 1);
  concrete.setEciByUser(boundFlags[kEciByUser] == 1);
  concrete.setFrByUser(boundFlags[kFrByUser] == 1);
  // Same rule as for the common heaviness: an untouched text puts back the original number through
  // the unit system's setter, an edited one goes to the setter for the quantity typed.
  if (boundConcrete[kWc] == shownConcrete[kWc]) {
    if (isSI())
      concrete.setDensityEc(shownConcreteValues[kWc]);
    else
      concrete.setUnitWeightEc(shownConcreteValues[kWc]);
  } else if (wc.valid) {
    if (wc.isDensity)
      concrete.setDensityEc(wc.density);
    else
      concrete.setUnitWeightEc(wc.unitWeight);
  }
  concrete.compute();
  // Sets the common values after the first compute() and then computes again, so the final state
  // rests on the concrete and the common inputs together.
  MaterialEditor::storeMaterial(material);
}

bool ConcreteMaterialEditor::isModified() const {
  return boundConcrete != shownConcrete || boundFlags != shownFlags || MaterialEditor::isModified();
}

// at() throws for an index outside the texts. Heaviness is checked with its own unit key, the
// others as stresses, and the default case serves Fr.
std::string ConcreteMaterialEditor::exchangeConcrete(int text) const {
  const std::string& value = boundConcrete.at(static_cast<std::size_t>(text));
  switch (text) {
    case kFc:
      return checkPositive(value, kStress, "Concrete strength (f'c) must be positive");
    case kFci:
      return checkPositive(value, kStress, "Initial concrete strength (fci) must be positive");
    case kWc:
      return checkPositive(value, unit_key::kHeaviness, "Density / Weight (for Ec, Eci) must be positive");
    case kEci:
      return checkPositive(value, kStress, "Initial concrete modulus (Eci) must be positive");
    default:
      return checkPositive(value, kStress, "Modulus of rupture (Fr) must be positive");
  }
}

// The common fields are checked first, then the concrete ones in index order; the first message
// found is returned.
std::string ConcreteMaterialEditor::checkExchange() {
  if (std::string problem = MaterialEditor::checkExchange(); problem != "OK") return problem;
  for (int text = 0; text < kConcreteTextCount; ++text)
    if (std::string problem = exchangeConcrete(text); problem != "OK") return problem;
  return "OK";
}

// Gives the heaviness for Ec that the specification derives from f'c. The result stays blank if
// the text is unreadable, f'c is not above 0 or there is no specification.
LiveValue ConcreteMaterialEditor::liveUnitWeightEc(const std::string& fcText) {
  LiveValue result;
  double fc = unitConverter.parseValue(fcText, kStress);
  if (unitConverter.hasError()) return result;
  fc = roundShown(fc, kStress);
  const Specification* spec = specification();
  if (!(fc > 0.0) || spec == nullptr) return result;
  double density = 0.0, unitWeight = 0.0;
  std::string message;
  // Both quantities are filled in one call, and the unit system then picks the one to display. A
  // message from the specification travels with the value as a warning and does not suppress it.
  spec->calcConcreteDensity(fc, density, unitWeight, message);
  result.warning = warningText(message);
  result.text = isSI() ? unitConverter.formatValue(density, unit_key::kDensity, true, -1)
                       : unitConverter.formatValue(unitWeight, unit_key::kUnitWeight, true, -1);
  return result;
}

// The strength is separate from the optional f'c text, so it need not be f'c itself. A non-null
// wcFromFcText asks for the heaviness to be derived from that f'c instead of read from its rounded
// text.
LiveValue ConcreteMaterialEditor::liveModulus(const std::string& strengthText, const std::string& wcText,
                                              const std::string* wcFromFcText) {
  LiveValue result;
  double strength = unitConverter.parseValue(strengthText, kStress);
  if (unitConverter.hasError()) return result;
  Heaviness wc = readHeaviness(wcText, true);
  if (!wc.valid) return result;
  strength = roundShown(strength, kStress);
  const Specification* spec = specification();
  if (spec == nullptr || !(strength >= 0.0) || !(wc.density >= 0.0) || !(wc.unitWeight >= 0.0)) return result;
  std::string message;
  if (wcFromFcText != nullptr) {
    const double fc = unitConverter.parseValue(*wcFromFcText, kStress);
    // If f'c cannot be used, the heaviness read from wcText stays in force. The specification's
    // message about the density is dropped here, because liveUnitWeightEc() already reports it.
    if (!unitConverter.hasError() && roundShown(fc, kStress) > 0.0) {
      std::string ignored;
      spec->calcConcreteDensity(roundShown(fc, kStress), wc.density, wc.unitWeight, ignored);
    }
  }
  const double modulus = spec->calcConcreteModulus(wc.density, wc.unitWeight, strength, message);
  result.warning = warningText(message);
  result.text = unitConverter.formatValue(modulus, kStress, true, -1);
  // The unrounded modulus goes out next to its text, in the form shownShearModulus() takes as
  // computedModulus, so G need not start from a rounded E.
  result.value = modulus;
  return result;
}

// Unlike liveUnitWeightEc(), this accepts a strength of 0, and it never sets a warning.
LiveValue ConcreteMaterialEditor::liveRupture(const std::string& fcText) {
  LiveValue result;
  double fc = unitConverter.parseValue(fcText, kStress);
  if (unitConverter.hasError()) return result;
  fc = roundShown(fc, kStress);
  const Specification* spec = specification();
  if (!(fc >= 0.0) || spec == nullptr) return result;
  result.text = unitConverter.formatValue(spec->calcModulusOfRupture(fc), kStress, true, -1);
  return result;
}

// ---- steel

void SteelMaterialEditor::showMaterial(const BaseMaterial& source) {
  // The source must be a SteelMaterial. Fy is taken from the computed clone, and the base then
  // fills the common fields from the source itself.
  const std::unique_ptr<BaseMaterial> copy(source.clone());
  copy->compute();
  shownFyValue = static_cast<const SteelMaterial&>(*copy).getFy();
  shownFy = boundFy = unitConverter.formatValue(shownFyValue, kStress, true, -1);
  MaterialEditor::showMaterial(source);
}

// Sets the steel's own values and computes, then lets the base store the common ones and compute
// again.
void SteelMaterialEditor::storeMaterial(BaseMaterial& material) const {
  auto& steel = static_cast<SteelMaterial&>(material);
  // Set ahead of the compute() below, so that it does not run on the old coefficient; the base
  // call later stores the same value.
  steel.setTemperatureCoeff(boundTexts[kCoefficient] == shownTexts[kCoefficient]
                                ? shownValues[kCoefficient]
                                : coefficientValue(boundTexts[kCoefficient]));
  // Stored as typed: the strength is not rounded to the shown decimals.
  steel.setFy(keptValue(boundFy, shownFy, shownFyValue, kStress));
  steel.compute();
  MaterialEditor::storeMaterial(material);
}

bool SteelMaterialEditor::isModified() const {
  return boundFy != shownFy || MaterialEditor::isModified();
}

std::string SteelMaterialEditor::exchangeFy() const {
  return checkPositive(boundFy, kStress, "Yield strength (fy) must be positive");
}

// The yield strength is looked at only once the common fields pass, so their messages come first.
std::string SteelMaterialEditor::checkExchange() {
  if (std::string problem = MaterialEditor::checkExchange(); problem != "OK") return problem;
  return exchangeFy();
}

// ---- prestress

void PrestressMaterialEditor::showMaterial(const BaseMaterial& source) {
  // The source must be a PrestressMaterial; as in the other editors, only the clone is computed.
  const std::unique_ptr<BaseMaterial> copy(source.clone());
  copy->compute();
  const auto& prestress = static_cast<const PrestressMaterial&>(*copy);
  shownFpuValue = prestress.getFpu();
  shownFpyValue = prestress.getFpy();
  shownFpu = boundFpu = unitConverter.formatValue(shownFpuValue, kStress, true, -1);
  shownFpy = boundFpy = unitConverter.formatValue(shownFpyValue, kStress, true, -1);
  // Bars and wires show as low relaxation strand; the kind changes only with a
  // stored change.
  shownRelax = boundRelax = prestress.getRelaxType() == 1 ? 1 : 0;
  MaterialEditor::showMaterial(source);
}

// The material must be a PrestressMaterial. Both strengths go through keptValue() with their
// original numbers, so an untouched text does not cost precision.
void PrestressMaterialEditor::storeMaterial(BaseMaterial& material) const {
  auto& prestress = static_cast<PrestressMaterial&>(material);
  prestress.setTemperatureCoeff(boundTexts[kCoefficient] == shownTexts[kCoefficient]
                                    ? shownValues[kCoefficient]
                                    : coefficientValue(boundTexts[kCoefficient]));
  prestress.setFpu(keptValue(boundFpu, shownFpu, shownFpuValue, kStress));
  prestress.setFpy(keptValue(boundFpy, shownFpy, shownFpyValue, kStress));
  // Only 0 or 1 is written. A material of type 3, say, is shown as 0 and becomes 0 with any store,
  // even if only its name was edited.
  prestress.setRelaxType(boundRelax == 1 ? 1 : 0);
  prestress.compute();
  MaterialEditor::storeMaterial(material);
}

// The relaxation kind is compared with the value shown, not with the material's own type, so
// mapping another type to 0 does not count as a change.
bool PrestressMaterialEditor::isModified() const {
  return boundFpu != shownFpu || boundFpy != shownFpy || boundRelax != shownRelax ||
         MaterialEditor::isModified();
}

std::string PrestressMaterialEditor::exchangeFpu() const {
  return checkPositive(boundFpu, kStress, "Ultimate strength (Fpu) must be positive");
}

// Fpy must be positive in itself before it is compared with Fpu. Both are parsed to internal units
// first, so the two texts may use different units; equal strengths pass.
std::string PrestressMaterialEditor::exchangeFpy() const {
  if (std::string problem = checkPositive(boundFpy, kStress, "Yield strength (Fpy) must be positive");
      problem != "OK")
    return problem;
  const double fpu = unitConverter.parseValue(boundFpu, kStress);
  const double fpy = unitConverter.parseValue(boundFpy, kStress);
  return fpy > fpu ? "Yield strength (Fpy) must be less than Ultimate Strength (fpu)" : "OK";
}

// Fpu has to be checked before Fpy, because exchangeFpy() parses the Fpu text without asking for
// an error.
std::string PrestressMaterialEditor::checkExchange() {
  if (std::string problem = MaterialEditor::checkExchange(); problem != "OK") return problem;
  if (std::string problem = exchangeFpu(); problem != "OK") return problem;
  return exchangeFpy();
}
