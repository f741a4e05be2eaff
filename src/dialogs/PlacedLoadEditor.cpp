/*
 * Edits the loads of a BasicLoadSet one at a time through texts. showLoad formats the load at
 * currentIndex into the fields, the check methods test those texts, and storeLoad reads them back
 * and replaces the load in the set. The components are fixed at construction, and componentChecks
 * follows their order. Under Codes::asChosen the load's vector, direction and system are taken as
 * they are; otherwise a load is stored as a global Y force whose sign is the reverse of the shown
 * one. storeLoad reports no errors, so the checks belong before it.
 */
#include "dialogs/PlacedLoadEditor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/TextUtils.h"
#include "loads/BasicLoad.h"
#include "loads/BasicLoadSet.h"
#include "loads/LoadValueChecks.h"
#include "loads/PlacedLoadBounds.h"
#include "loads/PlacedLoadReach.h"
#include "model/BridgeModelChecks.h"
#include "model/Bent.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/Span.h"
#include "sheets/ValueFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {


// A stored magnitude as the dialog shows it: acting downward is positive, and a zero never shows
// with a sign.
double shownMagnitude(double stored) {
  // Subtracting from 0.0 instead of negating matters for zero: -(0.0) would be -0.0, while 0.0 -
  // 0.0 is plain 0.0. A stored -12 shows as 12.
  return 0.0 - stored;
}

// A ratio has no unit and bypasses the converter. storeLoad compares fields with this same text,
// so the format used here decides when a distance counts as untouched.
std::string distanceText(double distance, bool ratio) {
  return ratio ? formatReal(distance, 4) : unitConverter.formatValue(distance, unit_key::kMajorLength);
}

}  // namespace

// Spans come first, then columns, and this order is the index used by componentLines and
// componentChecks. The pointers are borrowed from the model, which must outlive the editor. A null
// input leaves the editor without components, and newLoad then refuses to add a load.
PlacedLoadEditor::PlacedLoadEditor(const BridgeModelInput* input, Codes codes) : codes_(codes) {
  if (input != nullptr) {
    for (int i = 0; i < input->getNumSpans(); ++i) components_.push_back(input->getSpan(i));
    for (int i = 0; i < input->getNumColumns(); ++i) components_.push_back(input->getColumn(i));
  }
  componentChecks.assign(components_.size(), 0);
}

std::string PlacedLoadEditor::noComponentMessage() {
  return std::string("At least one bridge component must be\r\n") +
         "defined before choosing this option.\r\n\r\n" + "Create a span, bent or column before\r\n" +
         "attempting to place loads.";
}

std::string PlacedLoadEditor::ratioEntry(const std::string& typed) {
  return typed.empty() ? "0" : typed;
}

// loadTypeIndex is a position in this table: 0 is a point load, 1 a distributed one. Reordering
// the entries changes what an index held by a dialog means.
const std::vector<int>& PlacedLoadEditor::loadTypeCodes() {
  static const std::vector<int> codes{BasicLoad::POINT, BasicLoad::DISTRIBUTED};
  return codes;
}

std::string PlacedLoadEditor::loadTypeName(int code) {
  return code == BasicLoad::DISTRIBUTED ? "Distributed" : "Concentrated";
}

// Loads are compared position by position, so the same loads in another order differ. Numbers are
// compared exactly, without a tolerance; this works for finding user changes because storeLoad
// keeps the stored number of an untouched field.
bool PlacedLoadEditor::sameLoads(const BasicLoadSet& a, const BasicLoadSet& b) {
  if (a.getNumPlacedBasicLoads() != b.getNumPlacedBasicLoads()) return false;
  for (int i = 0; i < a.getNumPlacedBasicLoads(); ++i) {
    if (a.getBridgeObjects(i) != b.getBridgeObjects(i)) return false;
    const BasicLoad x = a.getBasicLoad(i);
    const BasicLoad y = b.getBasicLoad(i);
    if (x.getName() != y.getName() || x.getLoadType() != y.getLoadType() ||
        x.getLoadVector() != y.getLoadVector() || x.getLoadDirection() != y.getLoadDirection() ||
        x.getLoadSystem() != y.getLoadSystem() ||
        x.getMagnitude(BasicLoad::BEGIN) != y.getMagnitude(BasicLoad::BEGIN) ||
        x.getMagnitude(BasicLoad::END) != y.getMagnitude(BasicLoad::END) ||
        x.getDistance(BasicLoad::BEGIN) != y.getDistance(BasicLoad::BEGIN) ||
        x.getDistance(BasicLoad::END) != y.getDistance(BasicLoad::END) ||
        x.getDistIsRatio() != y.getDistIsRatio() || x.getSpecialCode() != y.getSpecialCode())
      return false;
  }
  return true;
}

// A line's index is also its component's index. A column C1 in bent B2 reads "C1 in B2".
std::vector<std::string> PlacedLoadEditor::componentLines() const {
  std::vector<std::string> lines;
  for (const BridgeObject* object : components_) {
    std::string line = object->getName();
    if (const auto* column = dynamic_cast<const Column*>(object)) {
      line += " in ";
      if (column->getBent() != nullptr) line += column->getBent()->getName();
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> PlacedLoadEditor::loadNames(const BasicLoadSet& set) const {
  std::vector<std::string> names;
  for (int i = 0; i < set.getNumPlacedBasicLoads(); ++i) names.push_back(set.getBasicLoad(i).getName());
  return names;
}

// An index outside the table, such as -1 for no choice, counts as a point load.
int PlacedLoadEditor::loadTypeCode() const {
  const std::vector<int>& codes = loadTypeCodes();
  return loadTypeIndex >= 0 && loadTypeIndex < static_cast<int>(codes.size())
             ? codes[static_cast<std::size_t>(loadTypeIndex)]
             : BasicLoad::POINT;
}

UnitKey PlacedLoadEditor::magnitudeKey() const {
  return magnitudeKey(loadTypeCode(), loadVector);
}

// Only forces and moments change to a per-length unit when distributed; a displacement or rotation
// keeps its unit for both load types. A vector code not listed is treated as a force.
UnitKey PlacedLoadEditor::magnitudeKey(int typeCode, int vectorCode) {
  const bool distributed = typeCode == BasicLoad::DISTRIBUTED;
  switch (vectorCode) {
    case BasicLoad::MOMENT:
      return distributed ? unit_key::kLinearMoment : unit_key::kMoment;
    case BasicLoad::DISPLACEMENT:
      return unit_key::kMinorLength;
    case BasicLoad::ROTATION:
      return unit_key::kAngle;
    default:
      return distributed ? unit_key::kLinearForce : unit_key::kForce;
  }
}

// An empty set returns false and leaves the fields as they were. A currentIndex outside the set is
// moved to the first load.
bool PlacedLoadEditor::showLoad(const BasicLoadSet& set, std::string* specialCode) {
  const int count = set.getNumPlacedBasicLoads();
  if (count == 0) return false;
  if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;
  const std::vector<BridgeObject*> objects = set.getBridgeObjects(currentIndex);
  componentChecks.assign(components_.size(), 0);
  // Components are matched by pointer, not by name, so two objects of the same name stay apart.
  for (std::size_t i = 0; i < components_.size(); ++i)
    componentChecks[i] = std::find(objects.begin(), objects.end(), components_[i]) != objects.end() ? 1 : 0;
  const BasicLoad load = set.getBasicLoad(currentIndex);
  loadName = load.getName();
  distIsRatio = load.getDistIsRatio();
  if (specialCode != nullptr) *specialCode = load.getSpecialCode();
  const std::vector<int>& codes = loadTypeCodes();
  const auto code = std::find(codes.begin(), codes.end(), load.getLoadType());
  if (code != codes.end()) loadTypeIndex = static_cast<int>(code - codes.begin());
  double begin = load.getMagnitude(BasicLoad::BEGIN);
  double end = load.getMagnitude(BasicLoad::END);
  if (codes_ == Codes::asChosen) {
    loadVector = load.getLoadVector();
    loadDirection = load.getLoadDirection();
    loadSystem = load.getLoadSystem();
  } else {
    begin = shownMagnitude(begin);
    end = shownMagnitude(end);
  }
  // magnitudeKey() depends on loadTypeIndex and loadVector, and distanceText on distIsRatio, so
  // these have to be set before the texts are made.
  startMagnitude = unitConverter.formatValue(begin, magnitudeKey());
  endMagnitude = unitConverter.formatValue(end, magnitudeKey());
  startDistance = distanceText(load.getDistance(BasicLoad::BEGIN), distIsRatio);
  endDistance = distanceText(load.getDistance(BasicLoad::END), distIsRatio);
  return true;
}

// The result depends on the current distIsRatio: "0.5" is half the component in ratio mode and
// half a length unit otherwise. How much of a ratio text was read is ignored here; refusing bad
// text is the task of checkDistance.
double PlacedLoadEditor::readDistance(const std::string& text) const {
  if (!distIsRatio) return unitConverter.parseValue(text, unit_key::kMajorLength);
  std::size_t consumed = 0;
  return readLeadingNumber(text, false, consumed);
}

// The load is built from the texts first, and then each number whose field is untouched is put
// back from the stored load. The component checks are updated even when the set is empty and
// nothing can be replaced.
void PlacedLoadEditor::storeLoad(BasicLoadSet& set, const std::vector<int>& checks,
                                 const std::string& specialCode) {
  std::vector<BridgeObject*> objects;
  componentChecks.assign(components_.size(), 0);
  // A checks vector shorter than the component list leaves the remaining components unchecked;
  // extra entries are ignored.
  for (std::size_t i = 0; i < components_.size() && i < checks.size(); ++i) {
    componentChecks[i] = checks[i] != 0 ? 1 : 0;
    if (componentChecks[i] != 0) objects.push_back(components_[i]);
  }
  if (set.getNumPlacedBasicLoads() == 0) return;
  const bool asChosen = codes_ == Codes::asChosen;
  const double sign = asChosen ? 1.0 : -1.0;
  BasicLoad load;
  load.setName(trim(loadName));
  load.setLoadType(loadTypeCode());
  load.setLoadVector(asChosen ? loadVector : BasicLoad::FORCE);
  load.setLoadDirection(asChosen ? loadDirection : BasicLoad::Y);
  load.setLoadSystem(asChosen ? loadSystem : BasicLoad::GLOBAL);
  // The value is snapped to the bound just as in checkMagnitudeBound, so the number stored is the
  // number that was tested.
  const auto typed = [this](const std::string& text) {
    return snappedToBound(unitConverter.parseValue(text, magnitudeKey()), placed_load_bounds::magnitudeBound(magnitudeKey()));
  };
  // Adding 0.0 removes the sign of a zero: a typed 0 times -1.0 is -0.0, and 0.0 + -0.0 is 0.0. A
  // typed 12 is stored as -12 when the sign is reversed.
  load.setMagnitude(BasicLoad::BEGIN, 0.0 + sign * typed(startMagnitude));
  load.setMagnitude(BasicLoad::END, 0.0 + sign * typed(endMagnitude));
  load.setDistance(BasicLoad::BEGIN, readDistance(startDistance));
  load.setDistance(BasicLoad::END, readDistance(endDistance));
  if (currentIndex >= 0 && currentIndex < set.getNumPlacedBasicLoads()) {
    // A field still showing the text of the load it replaces keeps that load's value: the texts
    // are rounded to the shown decimals, and reading them back would change a load nobody
    // touched. The texts are compared in the quantity they are in now; a change of load type
    // re-expresses them for the same internal value, so the stored number still holds.
    const BasicLoad stored = set.getBasicLoad(currentIndex);
    // The comparison uses the shown sign, but the stored value goes back with its own. If two
    // decimals are shown, a stored -12.3456 appears as 12.35; while the field still reads 12.35,
    // -12.3456 is kept and not -12.35.
    const auto keepMagnitude = [&](int end, const std::string& text) {
      const double value = stored.getMagnitude(end);
      const double shown = asChosen ? value : shownMagnitude(value);
      if (text == unitConverter.formatValue(shown, magnitudeKey())) load.setMagnitude(end, value);
    };
    keepMagnitude(BasicLoad::BEGIN, startMagnitude);
    keepMagnitude(BasicLoad::END, endMagnitude);
    // The mode must match as well as the text, since the same digits mean a different place as a
    // ratio than as a length.
    const auto keepDistance = [&](int end, const std::string& text) {
      const double value = stored.getDistance(end);
      if (stored.getDistIsRatio() == distIsRatio && text == distanceText(value, distIsRatio))
        load.setDistance(end, value);
    };
    keepDistance(BasicLoad::BEGIN, startDistance);
    keepDistance(BasicLoad::END, endDistance);
  }
  load.setDistIsRatio(distIsRatio);
  load.setSpecialCode(specialCode);
  set.replacePlacedBasicLoad(objects, load, currentIndex);
}

// Stops at the first load with a problem. Success is an empty string here, not the "OK" of the
// check methods.
std::string PlacedLoadEditor::placedLoadsProblem(const BasicLoadSet& set, const std::string& setName) {
  for (int i = 0; i < set.getNumPlacedBasicLoads(); ++i) {
    const BasicLoad load = set.getBasicLoad(i);
    const std::string owner = placed_load_reach::loadOwnerText(i, load.getName(), setName);
    if (std::string problem = placed_load_reach::reachProblem(load, set.getBridgeObjects(i), owner); !problem.empty())
      return problem;
  }
  return {};
}

// The name is trimmed in place, so one of spaces only is refused and the field's value keeps the
// trimmed form.
std::string PlacedLoadEditor::checkName() {
  loadName = trim(loadName);
  return loadName.empty() ? "Please enter a load name" : "OK";
}

// A text that cannot be read gives the reader's own error before the sign is looked at. Zero
// passes.
std::string PlacedLoadEditor::checkNotNegative(const std::string& text, UnitKey key,
                                               const std::string& message) {
  double value = 0.0;
  std::string error;
  if (!readValueText(text, key, value, error)) return error;
  return value < 0.0 ? message : "OK";
}

// With chosen codes either sign is allowed. A downward force must not be negative, because
// storeLoad reverses the sign and the load would act upward.
std::string PlacedLoadEditor::checkMagnitude(const std::string& text) const {
  if (codes_ == Codes::asChosen) {
    double value = 0.0;
    std::string error;
    return readValueText(text, magnitudeKey(), value, error) ? "OK" : error;
  }
  return checkNotNegative(text, magnitudeKey(), "Magnitude is negative");
}

// The end magnitude of a concentrated load is not tested, as only a distributed load has a second
// value that counts.
std::string PlacedLoadEditor::checkMagnitudeBound(const std::string& text, bool end) const {
  const bool distributed = loadTypeCode() == BasicLoad::DISTRIBUTED;
  if (end && !distributed) return "OK";
  const UnitKey key = magnitudeKey();
  double value = 0.0;
  std::string error;
  // Unreadable text passes here because checkMagnitude is the one that reports it.
  if (!readValueText(text, key, value, error)) return "OK";
  const std::string field = !distributed ? "Load Magnitude" : end ? "End Magnitude" : "Start Magnitude";
  // A document holding such a number is refused as it is read.
  if (load_value_checks::isSubnormal(value)) return field + ": " + load_value_checks::subnormalWords();
  value = snappedToBound(value, placed_load_bounds::magnitudeBound(key));
  // Dead loads are stored negated: the bound holds either sign.
  const double bound = placed_load_bounds::magnitudeBound(key);
  if (std::fabs(value) <= bound) return "OK";
  // The value is paired with the bound on its own side of zero. With a bound of 100, a value of
  // -150 is set against -100, and the message gives the range from -100 to 100.
  const bool negative = value < 0.0;
  const auto [valueText, boundText] = refusalValueTexts(value, negative ? -bound : bound, key);
  // Only the upper limit is named for a downward force, since checkMagnitude already refuses a
  // negative one.
  if (codes_ == Codes::downwardForce)
    return field + " must be at most " + boundText + "; it is " + valueText + ".";
  // The other end of the range with the decimals of the end the value passes.
  const std::string otherText = refusalValueTexts(-value, negative ? bound : -bound, key).second;
  return field + " must be between " + (negative ? boundText : otherText) + " and " +
         (negative ? otherText : boundText) + "; it is " + valueText + ".";
}

// A ratio above 1 has its own message, while one below 0 falls through to the negative test shared
// with lengths. So 1.2 gives the ratio message, -0.1 gives negativeMessage, and 0 and 1 both pass.
std::string PlacedLoadEditor::checkDistance(const std::string& text,
                                            const std::string& negativeMessage) const {
  double value = 0.0;
  if (distIsRatio) {
    const std::optional<double> ratio = isRealText(text) ? parseRealText(trim(text)) : std::nullopt;
    if (!ratio) return "Invalid number";
    value = *ratio;
    if (value > 1.0) return "Load location ratio must be between 0 and 1";
  } else if (std::string error; !readValueText(text, unit_key::kMajorLength, value, error)) {
    return error;
  }
  if (load_value_checks::isSubnormal(value)) return "Load distance: " + load_value_checks::subnormalWords();
  return value < 0.0 ? negativeMessage : "OK";
}

// The end must lie strictly beyond the start: 0.25 to 0.25 is refused. Both texts are read in the
// same mode, so the comparison holds for ratios and lengths alike.
std::string PlacedLoadEditor::checkEndAfterStart() const {
  if (loadTypeCode() != BasicLoad::DISTRIBUTED) return "OK";
  return readDistance(endDistance) > readDistance(startDistance)
             ? "OK"
             : load_value_checks::endBeforeStartMessage();
}

// Must run after the insertion, when the count already includes the new load: with three loads the
// index becomes 2. previousIndex moves along so that both name the same load.
void PlacedLoadEditor::makeCurrentLast(const BasicLoadSet& set) {
  currentIndex = set.getNumPlacedBasicLoads() - 1;
  previousIndex = currentIndex;
}

// The new load starts on the first component as a global Y force, the form that both settings of
// Codes can show. The set is left alone when there is no component to carry it.
bool PlacedLoadEditor::newLoad(BasicLoadSet& set) {
  if (components_.empty()) return false;
  BasicLoad load;
  load.setName(makeUniqueName("Load", loadNames(set)));
  load.setLoadVector(BasicLoad::FORCE);
  load.setLoadDirection(BasicLoad::Y);
  load.setLoadSystem(BasicLoad::GLOBAL);
  set.insertPlacedBasicLoad({components_.front()}, load, -1);
  makeCurrentLast(set);
  return true;
}

// The copy is made from the stored load and not from the texts, so its numbers are unrounded;
// edits still in the fields are included only if storeLoad ran before.
void PlacedLoadEditor::copyLoad(BasicLoadSet& set) {
  if (currentIndex < 0 || currentIndex >= set.getNumPlacedBasicLoads()) return;
  BasicLoad load = set.getBasicLoad(currentIndex);
  // The trailing number is dropped before a unique name is sought, so that copies of copies do not
  // pile up numbers.
  load.setName(makeUniqueName(stripTrailingNumber(load.getName(), "Type"), loadNames(set)));
  set.insertPlacedBasicLoad(set.getBridgeObjects(currentIndex), load, -1);
  makeCurrentLast(set);
}

// The index stays put, which selects the load that moved up into the gap. Removing the last of
// three leaves a count of 2 and moves the index from 2 to 1; removing the only load leaves -1.
void PlacedLoadEditor::deleteLoad(BasicLoadSet& set) {
  set.removePlacedBasicLoad(currentIndex);
  const int count = set.getNumPlacedBasicLoads();
  if (currentIndex >= count) currentIndex = count - 1;
  previousIndex = currentIndex;
}

bool PlacedLoadEditor::changeLoadType(int index) {
  if (index == loadTypeIndex) return false;
  // The old unit has to be read before loadTypeIndex changes, because magnitudeKey() follows the
  // index.
  const UnitKey from = magnitudeKey();
  loadTypeIndex = index;
  reexpressMagnitudes(from, magnitudeKey());
  return true;
}

// Each text is read in the old unit and written in the new one, so the internal number carries
// over, up to the rounding of the shown decimals. storeLoad relies on this when it compares the
// texts with the stored load in the new unit.
void PlacedLoadEditor::reexpressMagnitudes(UnitKey from, UnitKey to) {
  for (std::string* text : {&startMagnitude, &endMagnitude})
    *text = unitConverter.formatValue(unitConverter.parseValue(*text, from), to);
}
