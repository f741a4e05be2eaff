/*
 * Edits a section given directly by its properties, holding three sets of values. The shown set is
 * what was loaded, the bound set is what the exchange methods check and storeShape writes, and the
 * live set is what buildShape parses into a shape. showShape makes all three agree, so it has to
 * run before the others mean anything. Checks answer "OK" or the text of the problem.
 */
#include "dialogs/ArbitraryShapeEditor.h"

#include <algorithm>
#include <climits>

#include "core/TextUtils.h"
#include "model/FieldRules.h"
#include "sections/ArbitraryShape.h"
#include "sections/SolidShapes.h"
#include "sheets/ValueFields.h"
#include "units/UnitConverter.h"

namespace {

// Documents refuse more wiggles than this, so none is stored.
constexpr int kMaxWiggles = kMaxOutlinePoints / 4;

// The index runs from 0 to 7 over the properties. The text arrays hold the name in slot 0, so
// property i has its text in slot i + 1.
UnitKey propertyKey(std::size_t index) {
  return shapePropertyFields()[index].key;
}

SectionProperties toProperties(const std::array<double, 8>& v) {
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

// Answers "OK" instead of an empty text, so exchangeWiggles can return it as it stands.
std::string tooManyWiggles(long count) {
  return count > kMaxWiggles ? "Number of wiggles must be at most " + std::to_string(kMaxWiggles) : "OK";
}

}  // namespace

std::unique_ptr<BaseShape> ArbitraryShapeEditor::makeShape() const {
  return std::make_unique<ArbitraryShape>();
}

// Everything is parsed and checked before the first setter, so a refusal leaves the shape
// untouched. The shape must be an ArbitraryShape, as makeShape creates, because the cast below is
// unchecked.
std::string ArbitraryShapeEditor::buildShape(BaseShape& shape) const {
  std::array<double, 8> v{};
  for (std::size_t i = 0; i < v.size(); ++i) {
    v[i] = unitConverter.parseValue(liveTexts[i + 1], propertyKey(i));
    if (unitConverter.hasError()) return unitConverter.getError();
  }
  // The rule a document's given section is checked by, in the same words.
  if (const field_rules::Refusal refusal = field_rules::givenProperties(toProperties(v)); !refusal.empty())
    return refusal.words;
  std::size_t consumed = 0;
  const double wiggles = readLeadingNumber(liveWiggles, true, consumed);
  // Leftover characters mean the text was not a number throughout: "12x" has three characters, of
  // which only two are consumed.
  if (consumed < liveWiggles.size()) return "Unknown character in number of wiggles";
  if (wiggles < 0.0) return "Number of wiggles is negative";
  if (std::string problem = tooManyWiggles(static_cast<long>(wiggles)); problem != "OK") return problem;
  const double ratio = readLeadingNumber(liveRatio, false, consumed);
  if (consumed < liveRatio.size()) return "Unknown character in wiggle size ratio";
  if (ratio < 0.0) return "Wiggle size ratio is negative";
  auto& arbitrary = static_cast<ArbitraryShape&>(shape);
  arbitrary.setName(trim(liveTexts[0]));
  arbitrary.setSectionProperties(toProperties(v));
  arbitrary.setDisplayShape(liveDisplay);
  arbitrary.setNumberOfWiggles(static_cast<int>(wiggles));
  arbitrary.setWiggleSize(ratio);
  applyShapeFactors(crackedFactors, arbitrary);
  arbitrary.compute();
  return "OK";
}

void ArbitraryShapeEditor::showShape(const BaseShape& shape) {
  // The properties are read from a computed copy, since the shape passed in is const and may not
  // have been computed.
  const std::unique_ptr<BaseShape> computed(shape.clone());
  computed->compute();
  const auto& arbitrary = static_cast<const ArbitraryShape&>(*computed);
  shownValues = shapePropertyValues(arbitrary.getSectionProperties(false));
  shownTexts[0] = arbitrary.getName();
  for (std::size_t i = 0; i < shownValues.size(); ++i)
    shownTexts[i + 1] = unitConverter.formatValue(shownValues[i], propertyKey(i), true, -1);
  shownDisplay = arbitrary.getDisplayShape() ? 1 : 0;
  shownWiggles = arbitrary.getNumberOfWiggles();
  shownRatio = arbitrary.getWiggleSize();
  loadedFactors = readShapeFactors(arbitrary);
  boundTexts = liveTexts = shownTexts;
  boundDisplay = shownDisplay;
  liveDisplay = shownDisplay != 0;
  boundWiggles = shownWiggles;
  liveWiggles = std::to_string(shownWiggles);
  boundRatio = shownRatio;
  liveRatio = realToString(shownRatio);
  crackedFactors = loadedFactors;
}

// Writes the bound values without checking them, so the exchange checks must have passed.
// keptValue gets the loaded text and value beside the edited text, so a property left alone need
// not be read back from its formatted text.
void ArbitraryShapeEditor::storeShape(BaseShape& shape) const {
  std::array<double, 8> v{};
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = keptValue(boundTexts[i + 1], shownTexts[i + 1], shownValues[i], propertyKey(i));
  auto& arbitrary = static_cast<ArbitraryShape&>(shape);
  arbitrary.setName(trim(boundTexts[0]));
  arbitrary.setSectionProperties(toProperties(v));
  arbitrary.setDisplayShape(boundDisplay == 1);
  arbitrary.setNumberOfWiggles(boundWiggles);
  arbitrary.setWiggleSize(boundRatio);
  applyShapeFactors(crackedFactors, arbitrary);
  // Computed at once, so whoever shows the stored shape can read its properties.
  arbitrary.compute();
}

bool ArbitraryShapeEditor::isModified() const {
  // Properties are compared as texts, so retyping 12 as 12.0 counts as a change. Live values are
  // not considered until they reach the bound set.
  return boundTexts != shownTexts || boundDisplay != shownDisplay || boundWiggles != shownWiggles ||
         boundRatio != shownRatio || factorsModified();
}

std::string ArbitraryShapeEditor::exchangeName() {
  return checkName(boundTexts[0], "Arbitrary shape must have a name");
}

std::string ArbitraryShapeEditor::exchangeProperty(int index) const {
  const auto i = static_cast<std::size_t>(index);
  const double value = unitConverter.parseValue(boundTexts.at(i + 1), propertyKey(i));
  if (unitConverter.hasError()) return unitConverter.getError();
  // Zero is refused for the first four properties, but accepted for the CG dimensions from index 4
  // up, where only a negative value fails.
  switch (index) {
    case 0:
      return value <= 0.0 ? "Area must be positive" : "OK";
    case 1:
    case 2:
      return value <= 0.0 ? "Inertia must be positive" : "OK";
    case 3:
      return value <= 0.0 ? "Torsion must be positive" : "OK";
    default:
      return value < 0.0 ? "CG dimension is negative" : "OK";
  }
}

std::string ArbitraryShapeEditor::exchangeWiggles() const {
  if (boundWiggles < 0) return "Number of wiggles is negative";
  return tooManyWiggles(boundWiggles);
}

std::string ArbitraryShapeEditor::exchangeRatio() const {
  // A ratio of zero passes, as it does in buildShape.
  return boundRatio < 0.0 ? "Wiggle size ratio is negative" : "OK";
}
