/*
 * Edits user trucks as working copies through a flat row of parallel axle arrays. Selecting a
 * truck runs showTruck, which unfolds its axle sets into the row and the row into the field texts;
 * storeFields goes the other way and ends in rebuildTruck, which folds the row back into axle
 * sets. The working copies and their origins are two vectors in step, so whatever adds or removes
 * a truck must touch both. At OK the field checks come first, then checkTrucks on the stored
 * trucks, then commit, so the fields have to be stored before the last two.
 */
#include "dialogs/LoadTruckEditor.h"

#include <algorithm>

#include "app/ObjectReferences.h"
#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"
#include "loads/UserVehicleChecks.h"
#include "model/BridgeModelChecks.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr UnitKey kForce = unit_key::kForce;
constexpr UnitKey kLength = unit_key::kMajorLength;
constexpr double kDefaultWeight = 10000.0;  // 10 kip
constexpr double kDefaultSpacing = 10.0;    // 10 ft

// The value of a field text; a text that does not parse counts 0.0 while the user types.
double parsedOrZero(const std::string& text, UnitKey key) {
  // The converter keeps the error of its parse, so hasError has to be asked right after parseValue
  // and before another text is parsed.
  const double value = unitConverter.parseValue(text, key);
  return unitConverter.hasError() ? 0.0 : value;
}

}  // namespace

namespace load_truck_editor {

using user_vehicle_checks::kMostAxleWeightLb;
using user_vehicle_checks::kMostSpacingFt;

// The refusal of a value past the bound the analysis holds user trucks to (or of no number at all),
// naming the field; empty up to it. Where the value and the bound would print alike, both get the
// decimals that tell them apart.
std::string aboveBound(double value, double most, UnitKey key, const std::string& field) {
  // Written as a test for being within the bound, because a NaN fails every such comparison and so
  // goes on to the refusal.
  if (value <= most) return {};
  const auto [shown, bound] = refusalValueTexts(value, most, key);
  return field + " must be at most " + bound + "; it is " + shown + ".";
}

// "OK", the converter's text, the given message for a negative value, or the refusal of one past
// the bound.
std::string checkValue(const std::string& text, UnitKey key, const char* negative, double most,
                       const std::string& field) {
  // Snapped to the bound in the same way as in storeFields, so that the check judges the number
  // that would be stored.
  const double value = snappedToBound(unitConverter.parseValue(text, key), most);
  if (unitConverter.hasError()) return unitConverter.getError();
  if (value < 0.0) return negative;
  if (std::string refusal = aboveBound(value, most, key, field); !refusal.empty()) return refusal;
  return "OK";
}

}  // namespace load_truck_editor

LoadTruckEditor::LoadTruckEditor(AppManager& manager, ModelChangeNotice& notice)
    : loads_(manager.getLoadManager()), notice_(notice) {
  if (const Specification* specification = manager.getSpecification()) {
    library_ = specification->getSpecTrucks();
    specType_ = specification->getSpecType();
  }
  // The manager's pointers are kept in their order as the reference for isModified and for the use
  // check in deleteTruck. Edits go to the copies made below, where origin i means the manager's
  // truck i.
  if (loads_ != nullptr) managerTrucks_ = loads_->getUserTrucks();
  for (std::size_t i = 0; i < managerTrucks_.size(); ++i) {
    working_.push_back(std::make_unique<LongTruck>(*managerTrucks_[i]));
    origins_.push_back(static_cast<int>(i));
  }
}

LoadTruckEditor::~LoadTruckEditor() = default;

std::string LoadTruckEditor::libraryCaption() const {
  return specType_ == 1 ? "Spec - LFD" : "Spec - LRFD";
}

// The pointers are borrowed: for user trucks they point into working_ and go stale once
// deleteTruck erases that truck, so fetch the list anew rather than keeping it.
std::vector<LongTruck*> LoadTruckEditor::shownList() const {
  if (!isUserShown()) return library_;
  std::vector<LongTruck*> trucks;
  for (const auto& truck : working_) trucks.push_back(truck.get());
  return trucks;
}

LongTruck* LoadTruckEditor::selectedTruckObject() const {
  const std::vector<LongTruck*> trucks = shownList();
  if (trucks.empty()) return nullptr;
  // An index out of range falls back to the first truck without correcting selectedTruck, as this
  // method is const. showTruck, chooseLibrary and rebuildTruck do correct it.
  const int at = selectedTruck >= 0 && selectedTruck < static_cast<int>(trucks.size()) ? selectedTruck : 0;
  return trucks[static_cast<std::size_t>(at)];
}

// Unlike selectedTruckObject this accepts no out-of-range index, because storeFields,
// setAxleCount, renameSelected and deleteTruck use selectedTruck directly as an index into
// working_ after asking here.
bool LoadTruckEditor::selectedIsUserTruck() const {
  return isUserShown() && selectedTruck >= 0 && selectedTruck < workingCount();
}

void LoadTruckEditor::showTruck() {
  const std::vector<LongTruck*> trucks = shownList();
  if (trucks.empty()) return;
  // The index is corrected before loadAxleArrays runs, so that the name and the axle row come from
  // the same truck.
  if (selectedTruck < 0 || selectedTruck >= static_cast<int>(trucks.size())) selectedTruck = 0;
  const LongTruck& truck = *trucks[static_cast<std::size_t>(selectedTruck)];
  nameText = truck.getName();
  loadAxleArrays();
  if (weights.empty()) return;
  if (selectedAxle < 0 || selectedAxle >= static_cast<int>(weights.size())) selectedAxle = 0;
  const std::size_t axle = static_cast<std::size_t>(selectedAxle);
  axleCount = static_cast<int>(weights.size());
  varies = variesFlags[axle];
  infinity = infiniteFlags[axle];
  // Each text is remembered as it was written. storeFields compares against these copies and
  // parses only a text that differs, so they must be set together with the visible ones.
  weightText = shownWeightText_ = unitConverter.formatValue(weights[axle], kForce);
  spacingText = shownSpacingText_ = unitConverter.formatValue(spacings[axle], kLength);
  maxSpacingText = shownMaxSpacingText_ = unitConverter.formatValue(maxSpacings[axle], kLength);
}

// Unfolds the axle sets into one row in which entry k holds an axle's weight and the gap behind
// it. Sets {8, 32} and {32}, with 14 inside the first set and 14 to 30 between the two, give
// weights 8, 32, 32, spacings 14, 14, 0, maxima 14, 30, 0 and varies flags 0, 1, 0. The last axle
// has nothing behind it and keeps zeros.
void LoadTruckEditor::loadAxleArrays() {
  const LongTruck* truck = selectedTruckObject();
  if (truck == nullptr) return;
  const std::size_t count = static_cast<std::size_t>(truck->getNumAxles(0));
  weights.assign(count, 0.0);
  spacings.assign(count, 0.0);
  maxSpacings.assign(count, 0.0);
  variesFlags.assign(count, 0);
  infiniteFlags.assign(count, 0);
  std::size_t k = 0;
  const int sets = truck->getNumAxleSets();
  for (int s = 1; s <= sets; ++s) {
    const std::vector<double> setWeights = truck->getAxleWeights(s);
    const std::vector<double> positions = truck->getAxlePositions(s);
    for (std::size_t d = 0; d < setWeights.size() && k < count; ++d, ++k) {
      weights[k] = setWeights[d];
      if (d + 1 < setWeights.size()) {
        // Positions fall from front to rear, so front minus rear gives a positive gap. A fixed gap
        // gets the same value as its maximum.
        spacings[k] = maxSpacings[k] = d + 1 < positions.size() ? positions[d] - positions[d + 1] : 0.0;
      } else if (s < sets) {
        // The last axle of a set that has another set behind it carries the varying gap between
        // the two, which the truck numbers by the set in front.
        spacings[k] = truck->getMinSpacing(s);
        infiniteFlags[k] = truck->isMaxSpacingInfinite(s) ? 1 : 0;
        // An unbounded gap has no maximum to show, so its minimum stands in and the flag carries
        // the meaning.
        maxSpacings[k] = infiniteFlags[k] ? spacings[k] : truck->getMaxSpacing(s);
        variesFlags[k] = 1;
      }
    }
  }
}

std::vector<std::string> LoadTruckEditor::truckLines() const {
  const std::vector<LongTruck*> trucks = shownList();
  if (trucks.empty()) return {kNoTrucks};
  return namesOf(trucks);
}

// Reads the truck itself, not the edited row, so after a refused rebuild the lines still show the
// axles the truck kept. Numbering runs on across the sets, and the last axle ends with a tab and
// no gap.
std::vector<std::string> LoadTruckEditor::axleLines() const {
  const LongTruck* truck = selectedTruckObject();
  if (truck == nullptr) return {kNoTrucks};
  std::vector<std::string> lines;
  int k = 0;
  const int sets = truck->getNumAxleSets();
  for (int s = 1; s <= sets; ++s) {
    const std::vector<double> setWeights = truck->getAxleWeights(s);
    const std::vector<double> positions = truck->getAxlePositions(s);
    for (std::size_t d = 0; d < setWeights.size(); ++d) {
      std::string line =
          "Axle " + std::to_string(++k) + ":\t" + unitConverter.formatValue(setWeights[d], kForce) + "\t";
      if (d + 1 < setWeights.size() && d + 1 < positions.size()) {
        line += unitConverter.formatValue(positions[d] - positions[d + 1], kLength);
      } else if (d + 1 == setWeights.size() && s < sets) {
        line += unitConverter.formatValue(truck->getMinSpacing(s), kLength);
        line += truck->isMaxSpacingInfinite(s)
                    ? " to Infinity"
                    : " to " + unitConverter.formatValue(truck->getMaxSpacing(s), kLength);
      }
      lines.push_back(line);
    }
  }
  return lines;
}

void LoadTruckEditor::chooseLibrary(int choice) {
  // Any choice but 1 means the library. The selected line is kept if the other list is long
  // enough, otherwise it goes back to 0.
  libraryChoice = choice == 1 ? 1 : 0;
  if (selectedTruck < 0 || selectedTruck >= static_cast<int>(shownList().size())) selectedTruck = 0;
  showTruck();
}

void LoadTruckEditor::storeFields() {
  if (!selectedIsUserTruck()) return;
  LongTruck& truck = *working_[static_cast<std::size_t>(selectedTruck)];
  // The name is stored before the rebuild, so it is kept even when the axle row is refused.
  truck.setName(trim(nameText));
  if (selectedAxle >= 0 && selectedAxle < static_cast<int>(weights.size())) {
    const std::size_t axle = static_cast<std::size_t>(selectedAxle);
    variesFlags[axle] = varies == 1 ? 1 : 0;
    infiniteFlags[axle] = infinity == 1 ? 1 : 0;
    // Only edited texts are parsed. Parsing an untouched one would replace the exact value by its
    // rounded display and make isModified report a change nobody made.
    if (weightText != shownWeightText_)
      weights[axle] = snappedToBound(parsedOrZero(weightText, kForce), load_truck_editor::kMostAxleWeightLb);
    if (spacingText != shownSpacingText_)
      spacings[axle] = snappedToBound(parsedOrZero(spacingText, kLength), load_truck_editor::kMostSpacingFt);
    if (maxSpacingText != shownMaxSpacingText_)
      maxSpacings[axle] = snappedToBound(parsedOrZero(maxSpacingText, kLength), load_truck_editor::kMostSpacingFt);
  }
  rebuildTruck();
}

// Checks the row, then folds it into axle sets, each varying gap ending one set and starting the
// next. Weights 8, 32, 32 with a fixed 14 and then 14 to 30 add {8, 32} with spacing {14},
// followed by {32} with the range 14 to 30. It is the reverse of loadAxleArrays, and the two must
// change together.
void LoadTruckEditor::rebuildTruck() {
  const std::vector<LongTruck*> trucks = shownList();
  if (trucks.empty()) return;
  if (selectedTruck < 0 || selectedTruck >= static_cast<int>(trucks.size())) selectedTruck = 0;
  problem.clear();
  const std::size_t n = weights.size();
  if (n == 0) problem = "Truck must have at least one axle";
  using load_truck_editor::aboveBound;
  // The loop does not stop at a fault: a later one overwrites problem, so the message is about the
  // last one found along the row.
  for (std::size_t i = 0; i < n; ++i) {
    if (weights[i] < 0.0) problem = "Axle weight is negative";
    if (std::string p = aboveBound(weights[i], load_truck_editor::kMostAxleWeightLb, kForce, "Axle weight");
        !p.empty())
      problem = p;
    // The last axle has no gap behind it, so whatever its spacing entries hold is neither checked
    // here nor used below.
    if (i + 1 == n) continue;
    if (std::string p = aboveBound(spacings[i], load_truck_editor::kMostSpacingFt, kLength, "Axle spacing");
        !p.empty())
      problem = p;
    if (variesFlags[i] != 0) {
      if (spacings[i] < 0.0) problem = "Variable axle spacing is negative";
      if (infiniteFlags[i] == 0) {
        if (std::string p = aboveBound(maxSpacings[i], load_truck_editor::kMostSpacingFt, kLength, "Max spacing");
            !p.empty())
          problem = p;
        // Equal limits pass; a minimum of 14 with a maximum of 12 does not. An unbounded gap skips
        // this, as its maximum is unused.
        if (maxSpacings[i] < spacings[i]) problem = "Max spacing is less than min spacing";
      }
    } else if (spacings[i] < 0.0) {
      problem = "Axle spacing is negative";
    }
  }
  // Library trucks are never rebuilt: only the checks tell about them.
  if (!problem.empty() || !isUserShown()) return;
  LongTruck& truck = *trucks[static_cast<std::size_t>(selectedTruck)];
  // This comes after the early return, so a missing name is reported in problem while the axles
  // are still rebuilt.
  if (truck.getName().empty()) problem = "Truck must have a name";
  // Emptied only once the row has passed, since the old axle sets cannot be brought back from here
  // on.
  truck.clear();
  std::vector<double> w, s;
  double pendingMin = 0.0;
  double pendingMax = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    w.push_back(weights[i]);
    if (i + 1 == n) break;
    if (variesFlags[i] != 0) {
      // The range handed over belongs to the gap in front of this set, remembered when the
      // previous set was closed; the first set gets 0 and 0. The gap at axle i is kept for the set
      // that follows.
      truck.addAxleSet(w, s, pendingMin, pendingMax);
      w.clear();
      s.clear();
      pendingMin = spacings[i];
      pendingMax = infiniteFlags[i] != 0 ? LongTruck::kUnboundedSpacing : maxSpacings[i];
    } else {
      s.push_back(spacings[i]);
    }
  }
  truck.addAxleSet(w, s, pendingMin, pendingMax);
}

// Shortens the row from the rear or extends it there, rebuilds the truck and reloads the row from
// it. The reload clears the entries of the new last axle, and if the rebuild was refused it brings
// back the axles the truck still has.
bool LoadTruckEditor::setAxleCount(int count) {
  const int current = static_cast<int>(weights.size());
  if (!selectedIsUserTruck() || count < 1 || count > kMaxAxleCount || count == current) return false;
  const std::size_t n = static_cast<std::size_t>(count);
  if (count < current) {
    weights.resize(n);
    spacings.resize(n);
    maxSpacings.resize(n);
    variesFlags.resize(n);
    infiniteFlags.resize(n);
    if (selectedAxle >= count) selectedAxle = count - 1;
  } else {
    while (weights.size() < n) {
      double weight = weights.empty() ? 0.0 : weights.back();
      double spacing = kDefaultSpacing;
      double maximum = kDefaultSpacing;
      if (weights.size() >= 2) {
        // The last entry belongs to the rear axle and is no gap, so the last real gap is the one
        // before it. With a single axle there is none, and the default is used.
        spacing = spacings[spacings.size() - 2];
        maximum = maxSpacings[maxSpacings.size() - 2];
      }
      // The negated test replaces zero and negative values and also NaN, for which a plain
      // comparison with zero would be false.
      if (!(weight > 0.0)) weight = kDefaultWeight;
      if (!(spacing > 0.0)) spacing = kDefaultSpacing;
      if (!(maximum > 0.0)) maximum = kDefaultSpacing;
      weights.push_back(weight);
      // Inserted before the final entry so that the rear axle's unused one stays last: spacings
      // 10, 0 for two axles become 10, 10, 0 for three. The new gap is fixed even when the one it
      // copies varies.
      spacings.insert(spacings.empty() ? spacings.end() : spacings.end() - 1, spacing);
      maxSpacings.insert(maxSpacings.empty() ? maxSpacings.end() : maxSpacings.end() - 1, maximum);
      variesFlags.push_back(0);
      infiniteFlags.push_back(0);
    }
  }
  rebuildTruck();
  showTruck();
  return true;
}

bool LoadTruckEditor::renameSelected(const std::string& text) {
  if (!selectedIsUserTruck()) return false;
  working_[static_cast<std::size_t>(selectedTruck)]->setName(trim(text));
  return true;
}

std::vector<std::string> LoadTruckEditor::namesOf(const std::vector<LongTruck*>& trucks) const {
  std::vector<std::string> names;
  for (const LongTruck* truck : trucks) names.push_back(truck->getName());
  return names;
}

// Takes ownership of the truck and adds origin -1 in the same step. The user list and the new last
// line are selected before showTruck, which fills the fields from that selection.
void LoadTruckEditor::appendWorking(std::unique_ptr<LongTruck> truck) {
  working_.push_back(std::move(truck));
  origins_.push_back(-1);
  libraryChoice = 1;
  selectedTruck = workingCount() - 1;
  selectedAxle = 0;
  showTruck();
}

void LoadTruckEditor::newTruck() {
  // The name has to be unique among the user trucks even while the library is shown, so the
  // working copies are listed here instead of using shownList.
  std::vector<LongTruck*> own;
  for (const auto& truck : working_) own.push_back(truck.get());
  auto truck = std::make_unique<LongTruck>();
  truck->setName(makeUniqueName("User Truck", namesOf(own)));
  truck->addAxleSet({kDefaultWeight, kDefaultWeight}, {kDefaultSpacing}, 0.0, LongTruck::kUnboundedSpacing);
  appendWorking(std::move(truck));
}

void LoadTruckEditor::copyTruck() {
  const LongTruck* source = selectedTruckObject();
  if (source == nullptr) return;
  const std::string name =
      makeUniqueName(stripTrailingNumber(source->getName(), "Type"), namesOf(shownList()));
  // Copied from the object on show, so a user truck's stored but uncommitted edits go along.
  auto truck = std::make_unique<LongTruck>(*source);
  truck->setName(name);
  appendWorking(std::move(truck));
}

std::string LoadTruckEditor::deleteTruck() {
  if (!selectedIsUserTruck()) return "";
  const std::size_t at = static_cast<std::size_t>(selectedTruck);
  const int origin = origins_[at];
  // The vehicles refer to the manager's object, not to the working copy, so the use check goes
  // through the origin. A truck made here has origin -1 and can go at once.
  if (origin >= 0 && origin < static_cast<int>(managerTrucks_.size()) && loads_ != nullptr) {
    // Only the vehicles' entries name a user truck.
    const std::vector<std::string> vehicles =
        object_references::loadHoldersOf(*loads_, managerTrucks_[static_cast<std::size_t>(origin)]);
    if (!vehicles.empty())
      return "This truck is used in a live load vehicle\r\n(" + vehicles.front() +
             ")\r\n\r\nThe truck must be removed from the vehicle\r\nbefore it can be deleted.";
  }
  working_.erase(working_.begin() + static_cast<long>(at));
  origins_.erase(origins_.begin() + static_cast<long>(at));
  // Deleting the last of three trucks leaves index 2 in a list of two, so the selection steps back
  // to 1. Deleting the only truck gives -1, which the next block resets while switching to the
  // library.
  if (selectedTruck >= workingCount()) --selectedTruck;
  if (working_.empty()) {
    libraryChoice = 0;
    selectedTruck = 0;
  }
  selectedAxle = 0;
  showTruck();
  return "";
}

std::string LoadTruckEditor::checkName() const {
  return trim(nameText).empty() ? "Please enter a truck name" : "OK";
}

std::string LoadTruckEditor::checkAxleCount() const {
  return axleCount > 0 ? "OK" : "Truck must have at least one axle";
}

std::string LoadTruckEditor::checkWeight() const {
  return load_truck_editor::checkValue(weightText, kForce, "Axle weight is negative",
                                       load_truck_editor::kMostAxleWeightLb, "Axle weight");
}

std::string LoadTruckEditor::checkSpacing() const {
  return load_truck_editor::checkValue(spacingText, kLength, "Axle spacing is negative",
                                       load_truck_editor::kMostSpacingFt, "Axle spacing");
}

std::string LoadTruckEditor::checkMaxSpacing() const {
  const double maximum =
      snappedToBound(unitConverter.parseValue(maxSpacingText, kLength), load_truck_editor::kMostSpacingFt);
  if (unitConverter.hasError()) return unitConverter.getError();
  // A text that does not parse is refused even for a fixed gap; sign, order and bound matter only
  // when the gap varies.
  if (varies != 1) return "OK";
  if (maximum < 0.0) return "Variable axle spacing is negative";
  // The minimum parsed already; the order of the checks puts its own message first.
  if (maximum < unitConverter.parseValue(spacingText, kLength)) return "Max spacing is less than min spacing";
  // An unbounded range leaves the maximum unused.
  if (infinity != 1)
    if (std::string refusal = load_truck_editor::aboveBound(maximum, load_truck_editor::kMostSpacingFt, kLength,
                                                            "Max spacing");
        !refusal.empty())
      return refusal;
  return "OK";
}

std::string LoadTruckEditor::checkTrucks() const {
  // Nothing is written then: an untouched OK passes whatever the document holds.
  if (!isModified()) return "OK";
  std::vector<LongTruck*> trucks;
  for (const auto& truck : working_) trucks.push_back(truck.get());
  // The working copies are judged because they are what commit hands over.
  const std::string problem = user_vehicle_checks::vehicleProblem(trucks, {});
  return problem.empty() ? "OK" : problem;
}

std::string LoadTruckEditor::checkFields() const {
  for (const std::string& answer :
       {checkName(), checkAxleCount(), checkWeight(), checkSpacing(), checkMaxSpacing()})
    if (answer != "OK") return answer;
  return "OK";
}

bool LoadTruckEditor::isModified() const {
  // A differing count settles it and also keeps the loop below within both vectors, where trucks
  // are compared by position.
  if (working_.size() != managerTrucks_.size()) return true;
  for (std::size_t i = 0; i < working_.size(); ++i) {
    const LongTruck& a = *working_[i];
    const LongTruck& b = *managerTrucks_[i];
    if (a.getName() != b.getName() || a.getNumAxles(0) != b.getNumAxles(0) ||
        a.getAxleWeights(0) != b.getAxleWeights(0) || a.getAxlePositions(0) != b.getAxlePositions(0))
      return true;
    // The larger number of sets is used, so that a gap which splits only one of the two trucks is
    // compared as well.
    const int gaps = std::max(a.getNumAxleSets(), b.getNumAxleSets()) - 1;
    for (int k = 1; k <= gaps; ++k) {
      if (a.getMinSpacing(k) != b.getMinSpacing(k) || a.getMaxSpacing(k) != b.getMaxSpacing(k) ||
          a.isMaxSpacingInfinite(k) != b.isMaxSpacingInfinite(k))
        return true;
    }
  }
  return false;
}

void LoadTruckEditor::commit() {
  if (loads_ == nullptr || !isModified()) return;
  std::vector<LongTruck*> trucks;
  for (const auto& truck : working_) trucks.push_back(truck.get());
  // The manager receives plain pointers and working_ goes on owning the copies. Entry i of
  // origins_ tells which existing truck copy i stands for, so both vectors must have the same
  // order and length.
  loads_->setUserTrucks(trucks, origins_);
  notice_.notifyModelChanged();
}

LoadTruckEditor::PreviewWindow LoadTruckEditor::previewWindow() const {
  PreviewWindow window;
  const LongTruck* truck = selectedTruckObject();
  if (truck == nullptr) return window;
  GraficalTruck drawing;
  drawing.setTruck(truck, true);
  const double length = drawing.getLength(true);
  const int axles = truck->getNumAxles(0);
  // One axle or no length keeps the default window, 2 wide with the axle in the middle at 1, and
  // avoids a width of zero.
  if (axles <= 1 || length == 0.0) return window;
  // A length of 14 gives a window 28 wide with the front axle at 21, leaving a quarter of the
  // width ahead of it. Longer trucks get a window exactly as wide as they are.
  if (axles == 2) return {2.0 * length, 0.75 * 2.0 * length};
  return {length, length};
}

void LoadTruckEditor::previewCurves(const GraficalTruck::PixelRect& rect, std::vector<std::vector<int>>& x,
                                    std::vector<std::vector<int>>& y, CurveStyleList& styles) const {
  // Cleared before the null test, so an empty list leaves no curves of an earlier truck behind.
  x.clear();
  y.clear();
  styles.clear();
  const LongTruck* truck = selectedTruckObject();
  if (truck == nullptr) return;
  GraficalTruck drawing;
  drawing.setTruck(truck, true);
  drawing.setStyle(3, 6, 7);
  drawing.setShortMarks(false);
  drawing.setClip(false);
  const PreviewWindow window = previewWindow();
  drawing.setPlotMapping(1.0, 0.0, window.width, 1.0, 0.0, rect);
  std::vector<double> gaps;
  // Varying gaps are drawn at their minimum, one entry for each gap between neighbouring sets.
  for (int k = 1; k < truck->getNumAxleSets(); ++k) gaps.push_back(truck->getMinSpacing(k));
  drawing.drawAtFront(window.front, gaps);
  std::string name;
  drawing.getPixelCurves(x, y, styles, name);
}
