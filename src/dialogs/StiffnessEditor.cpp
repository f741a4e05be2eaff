/*
 * Keeps working copies of the stiffness sets and turns edits of them into queued commands.
 * loadFields puts one set on screen as texts, checkAll judges those texts, and commitChecked
 * writes them to the working copy and queues a StiffnessCmd with the state before and after. sets_
 * and inUse_ run in parallel, so an insertion or removal has to touch both. Queued commands carry
 * list positions that hold only at their place in the queue, so the order of the queue matters.
 */
#include "dialogs/StiffnessEditor.h"

#include <cmath>

#include "app/ModelEditCmds.h"
#include "core/ReferenceWords.h"
#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeModelInput.h"
#include "model/Stiffness.h"
#include "sheets/ValueFields.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr int kNameId = 1101;
constexpr UnitKey kTranslation = unit_key::kStiffnessTranslation;
constexpr UnitKey kRotation = unit_key::kStiffnessRotation;
constexpr UnitKey kCoupling = unit_key::kStiffnessCoupling;

// The terms each type keeps; all others are stored as 0.
bool keptByType(const StiffnessEditor::Term& term, int type) {
  // The key becomes a std::string so that == compares characters; on the bare pointers it would
  // compare addresses.
  const std::string key = term.key;
  if (type == 0) return key == "KF1F1" || key == "KF2F2" || key == "KF3F3";
  if (type == 1) return key == "KM1M1" || key == "KM2M2" || key == "KM3M3";
  return true;
}

}  // namespace

// The cells form a 6 by 6 grid: the id is 1274 + 6 * row + column, counted from 0, and the mirror
// swaps row and column. KF1M2 is row 0, column 4, so its cell is 1278 and its mirror 1274 + 24 =
// 1298. loadedTexts, loadedValues and editedTexts are indexed by the position in this table.
const std::array<StiffnessEditor::Term, StiffnessEditor::kTermCount>& StiffnessEditor::terms() {
  static const std::array<Term, kTermCount> table = {{
      {"KF1F1", 1274, kTranslation, 0, true},     {"KF1F2", 1275, kTranslation, 1280, false},
      {"KF1F3", 1276, kTranslation, 1286, false}, {"KF1M1", 1277, kCoupling, 1292, false},
      {"KF1M2", 1278, kCoupling, 1298, false},    {"KF1M3", 1279, kCoupling, 1304, false},
      {"KF2F2", 1281, kTranslation, 0, true},     {"KF2F3", 1282, kTranslation, 1287, false},
      {"KF2M1", 1283, kCoupling, 1293, false},    {"KF2M2", 1284, kCoupling, 1299, false},
      {"KF2M3", 1285, kCoupling, 1305, false},    {"KF3F3", 1288, kTranslation, 0, true},
      {"KF3M1", 1289, kCoupling, 1294, false},    {"KF3M2", 1290, kCoupling, 1300, false},
      {"KF3M3", 1291, kCoupling, 1306, false},    {"KM1M1", 1295, kRotation, 0, true},
      {"KM1M2", 1296, kRotation, 1301, false},    {"KM1M3", 1297, kRotation, 1307, false},
      {"KM2M2", 1302, kRotation, 0, true},        {"KM2M3", 1303, kRotation, 1308, false},
      {"KM3M3", 1309, kRotation, 0, true},
  }};
  return table;
}

StiffnessEditor::StiffnessEditor(const BridgeModelInput& input, CommandSink& sink) : sink_(sink) {
  const std::unique_ptr<DocumentReferences> references = input.references();
  for (int i = 0; i < input.getNumStiffnesses(); ++i) {
    const Stiffness* model = input.getStiffness(i);
    sets_.push_back(std::make_unique<Stiffness>(*model));
    // The question is asked with the model's own set, not the copy just made, because the copy is
    // a new object that no reference points to.
    inUse_.push_back(references->isReferenced(model) ? 1 : 0);
  }
  // Starts on the placeholder, so the fields are filled before a set is selected.
  loadFields(-1);
  newSet = false;
}

StiffnessEditor::~StiffnessEditor() = default;

int StiffnessEditor::radioFromType(int type) {
  return type == 1 || type == 2 ? type : 0;
}

bool StiffnessEditor::isInUse(int index) const {
  return index >= 0 && index < count() && inUse_[static_cast<std::size_t>(index)] != 0;
}

std::string StiffnessEditor::lineText(int index, const std::string& name) const {
  return name + (isInUse(index) ? "\tIn Use" : "\tNot Used");
}

std::vector<std::string> StiffnessEditor::names() const {
  std::vector<std::string> result;
  for (const auto& set : sets_) result.push_back(set->getName());
  return result;
}

// Does not touch newSet, so a set just appended can be loaded here and still counts as new when it
// is committed.
void StiffnessEditor::loadFields(int index) {
  currentIndex = index;
  editedIndex = index;
  Stiffness placeholder;
  placeholder.setName("Unknown");
  const Stiffness& source = index >= 0 && index < count() ? set(index) : placeholder;
  loadedName = source.getName();
  loadedType = radioFromType(source.getStiffnessType());
  for (std::size_t i = 0; i < terms().size(); ++i) {
    // The number is kept next to its text because the text may be rounded; storeFieldsInto passes
    // both to keptValue.
    loadedValues[i] = source.getTerm(terms()[i].key);
    loadedTexts[i] = unitConverter.formatValue(loadedValues[i], terms()[i].quantity, true, -1);
  }
  editedName = loadedName;
  editedType = loadedType;
  editedTexts = loadedTexts;
}

std::string StiffnessEditor::checkName() {
  // The trimmed name is written back, so blanks typed around an unchanged name do not make
  // isModified report a change.
  editedName = trim(editedName);
  if (editedName.empty()) return "Please enter a name";
  // names() includes the set's own name, which is why currentIndex goes along with the search.
  if (findInStringList(editedName, names(), currentIndex) >= 0) return "This name has already been used";
  return "OK";
}

std::string StiffnessEditor::checkTerm(int term) const {
  const Term& row = terms().at(static_cast<std::size_t>(term));
  const double value = unitConverter.parseValue(editedTexts[static_cast<std::size_t>(term)], row.quantity);
  // The error state belongs to the shared converter, so it is read right after the parse, before
  // another conversion can replace it.
  if (unitConverter.hasError()) return unitConverter.getError();
  // Written so that a value that is not a number fails too.
  if (row.diagonal && !(value >= 0.0)) return std::string(row.key) + " is negative";
  return "OK";
}

std::string StiffnessEditor::checkAll(int& failedId) {
  // Set before the name check so that an early return already carries the right control; the loop
  // replaces it with the cell of the first failing term.
  failedId = kNameId;
  if (std::string problem = checkName(); problem != "OK") return problem;
  for (int i = 0; i < kTermCount; ++i) {
    if (std::string problem = checkTerm(i); problem != "OK") {
      failedId = terms()[static_cast<std::size_t>(i)].cellId;
      return problem;
    }
  }
  failedId = 0;
  return "OK";
}

bool StiffnessEditor::isModified() const {
  // A new set counts as modified even when nothing was typed, since its creation still has to be
  // queued.
  return newSet || editedName != loadedName || editedType != loadedType || editedTexts != loadedTexts;
}

// Expects texts that have passed checkAll, as there is no error path here. With type 1, KM1M1
// keeps its value while KF1F1 and KM1M2 are written as 0.
void StiffnessEditor::storeFieldsInto(Stiffness& target) const {
  std::array<double, kTermCount> values{};
  for (std::size_t i = 0; i < terms().size(); ++i)
    values[i] = keptValue(editedTexts[i], loadedTexts[i], loadedValues[i], terms()[i].quantity);
  target.setStiffnessType(editedType);
  // A type outside 0 to 2 is stored, but the target's terms stay as they were.
  if (editedType < 0 || editedType > 2) return;
  for (std::size_t i = 0; i < terms().size(); ++i)
    target.setTerm(terms()[i].key, keptByType(terms()[i], editedType) ? values[i] : 0.0);
}

// The loaded fields are not refreshed here, so after an edit isModified goes on answering true
// until loadFields runs again.
void StiffnessEditor::commitChecked() {
  if (!isModified()) return;
  if (editedIndex < 0 || editedIndex >= count()) return;  // the placeholder is never stored
  auto newState = std::make_unique<Stiffness>();
  std::unique_ptr<Stiffness> previous;
  if (!newSet) {
    previous = std::make_unique<Stiffness>();
    // Taken before the working copy is overwritten below, otherwise undo would have the new state
    // on both sides. A new set leaves previous null, which marks the command as a creation.
    previous->copyFrom(set(editedIndex));
  }
  newState->setName(editedName);
  storeFieldsInto(*newState);
  sets_[static_cast<std::size_t>(editedIndex)]->copyFrom(*newState);
  pending_.push_back(std::make_unique<StiffnessCmd>(std::move(previous), std::move(newState), editedIndex));
  newSet = false;
}

bool StiffnessEditor::commitCurrentSet(std::string& message) {
  int failedId = 0;
  message = checkAll(failedId);
  if (message != "OK") return false;
  commitChecked();
  return true;
}

// Queues nothing: the creation command comes from commitChecked. That method works on editedIndex,
// which still names the former set, so loadFields(currentIndex) has to run before the next commit.
void StiffnessEditor::appendSet(std::unique_ptr<Stiffness> set) {
  sets_.push_back(std::move(set));
  // Nothing refers to a set made here, not even to a copy of a set in use, so its type can still
  // be changed.
  inUse_.push_back(0);
  currentIndex = count() - 1;
  newSet = true;
}

void StiffnessEditor::addNewSet() {
  auto set = std::make_unique<Stiffness>();
  set->setName(makeUniqueName("Stiffness", names()));
  appendSet(std::move(set));
}

void StiffnessEditor::copyCurrentSet() {
  if (currentIndex < 0 || currentIndex >= count()) return;
  auto copy = std::make_unique<Stiffness>(set(currentIndex));
  copy->setName(makeUniqueName(stripTrailingNumber(copy->getName(), "Type"), names()));
  appendSet(std::move(copy));
}

void StiffnessEditor::deleteCurrentSet() {
  if (currentIndex < 0 || currentIndex >= count()) return;
  // The set is copied into the command before the erase below destroys it; the null new state
  // marks a removal.
  pending_.push_back(
      std::make_unique<StiffnessCmd>(std::make_unique<Stiffness>(set(currentIndex)), nullptr, currentIndex));
  sets_.erase(sets_.begin() + currentIndex);
  inUse_.erase(inUse_.begin() + currentIndex);
  // The selection stays on the set that moved up. Deleting index 2 of three leaves two sets and
  // selects 1; deleting the only set gives -1.
  if (currentIndex >= count()) --currentIndex;
  newSet = false;
}

void StiffnessEditor::executeCommands() {
  handOverAsOneStep(sink_, pending_);
}

std::string StiffnessEditor::typeChangeRefusal(int r) const {
  // Choosing the type already edited is accepted even for a set in use, as nothing would change.
  if (r == editedType || !isInUse(currentIndex)) return "";
  return "The stiffness type can not be changed for this\r\nstiffness set because it is in use.";
}
