/*
 * Edits copies of the load manager's user load sets and writes them back together in commit.
 * sets_, flags_ and the log_ of added and removed positions change in step; managerSets_ and
 * initialFlags_ keep the starting state that isModified compares with. The fields of one set and
 * one load go out through showLoadSet, are checked by checkFields and come back through
 * storeFields, with placed_ handling the load's part. storeFields writes to shownSet while the
 * buttons act on selectedSet, so the fields must be stored before another set is shown. commit
 * replays the log on the load-factor table, so its rows follow the sets.
 */
#include "dialogs/UserLoadSetEditor.h"

#include <algorithm>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/ModelChangeNotice.h"
#include "loads/BasicLoad.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "loads/LoadValueChecks.h"
#include "loads/UserLoadSet.h"
#include "model/BridgeModel.h"

namespace {

bool isSettlement(int vectorCode) {
  return vectorCode == BasicLoad::DISPLACEMENT || vectorCode == BasicLoad::ROTATION;
}

}  // namespace

// loadManager_ is declared before managerSets_ and so is ready when the sets are read from it.
// Without a bridge model placed_ gets a null model input.
UserLoadSetEditor::UserLoadSetEditor(AppManager& manager, ModelChangeNotice& notice)
    : loadManager_(*manager.getLoadManager()),
      notice_(notice),
      managerSets_(loadManager_.getUserLoadSets()),
      placed_(manager.getBridgeModel() != nullptr ? manager.getBridgeModel()->getModelInput() : nullptr,
              PlacedLoadEditor::Codes::asChosen) {
  for (std::size_t i = 0; i < managerSets_.size(); ++i) {
    sets_.push_back(std::make_unique<UserLoadSet>(*managerSets_[i]));
    initialFlags_.push_back(loadManager_.isUserLoadSetActive(static_cast<int>(i)) ? 1 : 0);
  }
  flags_ = initialFlags_;
}

// Defined here because the unique_ptr members need the complete UserLoadSet type, which the header
// only declares.
UserLoadSetEditor::~UserLoadSetEditor() = default;

const std::vector<int>& UserLoadSetEditor::loadVectorCodes() {
  static const std::vector<int> codes{BasicLoad::FORCE, BasicLoad::MOMENT, BasicLoad::DISPLACEMENT,
                                      BasicLoad::ROTATION};
  return codes;
}

const std::vector<int>& UserLoadSetEditor::directionCodes() {
  static const std::vector<int> codes{BasicLoad::X, BasicLoad::Y, BasicLoad::Z};
  return codes;
}

const std::vector<int>& UserLoadSetEditor::systemCodes() {
  static const std::vector<int> codes{BasicLoad::LOCAL, BasicLoad::GLOBAL};
  return codes;
}

// A code that is none of the three cases, such as the -1 codeAt gives for no entry, reads as
// "Force".
std::string UserLoadSetEditor::loadVectorName(int code) {
  switch (code) {
    case BasicLoad::MOMENT:
      return "Moment";
    case BasicLoad::DISPLACEMENT:
      return "Displacement";
    case BasicLoad::ROTATION:
      return "Rotation";
    default:
      return "Force";
  }
}

std::string UserLoadSetEditor::directionName(int code) {
  return code == BasicLoad::Z ? "Z" : code == BasicLoad::Y ? "Y" : "X";
}

std::string UserLoadSetEditor::systemName(int code) {
  return code == BasicLoad::GLOBAL ? "Global" : "Local";
}

int UserLoadSetEditor::codeAt(const std::vector<int>& codes, int index) {
  return index >= 0 && index < static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(index)] : -1;
}

int UserLoadSetEditor::indexOf(const std::vector<int>& codes, int code) {
  const auto found = std::find(codes.begin(), codes.end(), code);
  return found != codes.end() ? static_cast<int>(found - codes.begin()) : -1;
}

std::string UserLoadSetEditor::settlementMessage() {
  return load_value_checks::settlementMessage();
}

std::vector<std::string> UserLoadSetEditor::setNames() const {
  std::vector<std::string> names;
  for (const auto& set : sets_) names.push_back(set->getName());
  return names;
}

// Without sets the fields keep what they had. A selection outside the list falls back to the first
// set, but shownSet is not moved here, so it has to be brought along for storeFields to reach the
// same set.
void UserLoadSetEditor::showLoadSet() {
  if (sets_.empty()) return;
  if (!holdsSet(selectedSet)) selectedSet = 0;
  setName = set(selectedSet).getName();
  activeCheck = flag(selectedSet) != 0 ? 1 : 0;
  placed_.showLoad(set(selectedSet));
}

void UserLoadSetEditor::storeFields(const std::vector<int>& checks) {
  // The checks are taken even when there is no set to store them in, as the list shows them.
  UserLoadSet none;
  if (!holdsSet(shownSet)) {
    placed_.storeLoad(none, checks, "");
    return;
  }
  UserLoadSet& shown = set(shownSet);
  shown.setName(setName);
  flags_[static_cast<std::size_t>(shownSet)] = activeCheck == 1 ? 1 : 0;
  // The selection may already have moved to another load while the fields still belong to the one
  // shown before. currentIndex is therefore set to previousIndex for the store and put back
  // afterwards.
  const int selected = placed_.currentIndex;
  placed_.currentIndex = placed_.previousIndex;
  placed_.storeLoad(shown, checks, "");
  placed_.currentIndex = selected;
}

// Stops at the first problem. The distributed settlement is refused before the magnitudes and
// distances are looked at, so the user is sent to the type list first.
UserLoadSetEditor::Problem UserLoadSetEditor::checkFields() {
  const auto problem = [](std::string message, Field field) { return Problem{std::move(message), field}; };
  setName = trim(setName);
  if (setName.empty()) return problem("Please enter a load set name", Field::setName);
  if (std::string message = placed_.checkName(); message != "OK") return problem(message, Field::loadName);
  const bool settlement = isSettlement(placed_.loadVector);
  const bool distributed = placed_.loadTypeCode() == BasicLoad::DISTRIBUTED;
  if (distributed && settlement)
    return problem(load_value_checks::distributedSettlementMessage(), Field::loadType);
  // The checks in this table have all run before the loop looks for the first failure. Both
  // magnitudes are checked before either bound, so a bad end magnitude is reported ahead of a
  // start magnitude that is out of bounds.
  const struct {
    Field field;
    std::string message;
  } steps[] = {
      {Field::startMagnitude, placed_.checkMagnitude(placed_.startMagnitude)},
      {Field::endMagnitude, placed_.checkMagnitude(placed_.endMagnitude)},
      {Field::startMagnitude, placed_.checkMagnitudeBound(placed_.startMagnitude, false)},
      {Field::endMagnitude, placed_.checkMagnitudeBound(placed_.endMagnitude, true)},
      {Field::startDistance, placed_.checkDistance(placed_.startDistance, "Load distance is negative")},
      {Field::endDistance, placed_.checkDistance(placed_.endDistance, "Ending load distance is negative")},
      {Field::endDistance, placed_.checkEndAfterStart()},
  };
  for (const auto& step : steps)
    if (step.message != "OK") return problem(step.message, step.field);
  // A settlement may only stand at 0 or 1: a start distance that reads as 0.5 is refused. The text
  // is read here after checkDistance has accepted it.
  if (settlement) {
    const double start = placed_.readDistance(placed_.startDistance);
    if (start != 0.0 && start != 1.0) return problem(settlementMessage(), Field::startDistance);
  }
  return {};
}

UserLoadSetEditor::ControlState UserLoadSetEditor::controlState(int setLine, int loadLine, int loadLines,
                                                                int typeIndex, int vectorIndex,
                                                                bool ratio) const {
  // The flags start as false and the tests build on each other: a load line counts only within a
  // valid set, and the end fields only for a valid distributed load.
  ControlState state;
  const bool validSet = holdsSet(setLine);
  const bool validLoad = validSet && loadLine >= 0 && loadLine < loadLines;
  state.setList = !sets_.empty();
  state.setFields = validSet && loadLines > 0;
  // The same limit deleteLoad keeps: with one load listed, Delete is off.
  state.loadDelete = validLoad && loadLines > 1;
  state.components = validLoad && !placed_.components().empty();
  state.loadFields = validLoad;
  state.typeRatioSystem = validLoad && !isSettlement(codeAt(loadVectorCodes(), vectorIndex));
  const bool distributed = codeAt(PlacedLoadEditor::loadTypeCodes(), typeIndex) == BasicLoad::DISTRIBUTED;
  state.endFields = validLoad && distributed;
  state.startMagnitudeCaption = distributed ? "Start Magnitude" : "Load Magnitude";
  if (distributed)
    state.startDistanceCaption = ratio ? "Start Ratio" : "Start Distance";
  else
    state.startDistanceCaption = ratio ? "Load Ratio" : "Load Distance";
  state.endDistanceCaption = ratio ? "End Ratio" : "End Distance";
  return state;
}

// A load needs something to stand on, so without components nothing is made. The new set starts
// with one point force on the first component, because a set is not left without loads, and it
// starts switched on.
bool UserLoadSetEditor::newSet() {
  if (placed_.components().empty()) return false;
  auto made = std::make_unique<UserLoadSet>();
  made->setName(makeUniqueName("Load Set", setNames()));
  BasicLoad load;
  load.setName("Load 1");
  load.setLoadType(BasicLoad::POINT);
  load.setLoadVector(BasicLoad::FORCE);
  load.setLoadDirection(BasicLoad::X);
  load.setLoadSystem(BasicLoad::LOCAL);
  made->insertPlacedBasicLoad({placed_.components().front()}, load, -1);
  sets_.push_back(std::move(made));
  flags_.push_back(1);
  selectedSet = shownSet = setCount() - 1;
  // A set is added at the end, so the log needs no position, only the -1.
  log_.push_back(-1);
  return true;
}

// The copy takes over the source's flag as well as its loads. It is logged as an added set, since
// the load-factor table needs rows for it like for a new one.
void UserLoadSetEditor::copySet() {
  if (!holdsSet(selectedSet)) return;
  auto made = std::make_unique<UserLoadSet>(set(selectedSet));
  made->setName(makeUniqueName(stripTrailingNumber(set(selectedSet).getName(), "Type"), setNames()));
  const int copiedFlag = flag(selectedSet);
  sets_.push_back(std::move(made));
  flags_.push_back(copiedFlag);
  selectedSet = shownSet = setCount() - 1;
  log_.push_back(-1);
}

void UserLoadSetEditor::deleteSet() {
  if (!holdsSet(selectedSet)) return;
  // The position counts in the list as it is now, before the erase. Deleting the first two sets
  // one after the other therefore logs 0 and 0, not 0 and 1.
  log_.push_back(selectedSet);
  sets_.erase(sets_.begin() + selectedSet);
  flags_.erase(flags_.begin() + selectedSet);
  // Deleting the last entry moves the selection up. When no set is left it becomes -1, which
  // holdsSet refuses, so the other operations then do nothing.
  if (selectedSet >= setCount()) --selectedSet;
  shownSet = selectedSet;
}

bool UserLoadSetEditor::newLoad() {
  return holdsSet(selectedSet) && placed_.newLoad(set(selectedSet));
}

void UserLoadSetEditor::copyLoad() {
  if (holdsSet(selectedSet)) placed_.copyLoad(set(selectedSet));
}

bool UserLoadSetEditor::deleteLoad() {
  if (!holdsSet(selectedSet) || set(selectedSet).getNumPlacedBasicLoads() <= 1) return false;
  placed_.deleteLoad(set(selectedSet));
  return true;
}

bool UserLoadSetEditor::changeLoadType(int index) {
  return placed_.changeLoadType(index);
}

// An index outside the list gives -1 and is refused like the current vector, with the fields
// untouched.
bool UserLoadSetEditor::changeLoadVector(int index) {
  const int code = codeAt(loadVectorCodes(), index);
  if (code < 0 || code == placed_.loadVector) return false;
  // The type is read before the settlement branch can change loadTypeIndex, because the unit of a
  // magnitude depends on the load type as well as on the vector.
  const int type = placed_.loadTypeCode();
  const UnitKey force = PlacedLoadEditor::magnitudeKey(type, BasicLoad::FORCE);
  const UnitKey moment = PlacedLoadEditor::magnitudeKey(type, BasicLoad::MOMENT);
  if (code == BasicLoad::MOMENT) {
    placed_.reexpressMagnitudes(force, moment);
  } else if (code == BasicLoad::FORCE) {
    placed_.reexpressMagnitudes(moment, force);
  } else {
    // Brings the load into the form a settlement needs, or checkFields would refuse it as
    // distributed. A distributed local force turned into a rotation becomes a point load about Z,
    // global and placed by a ratio.
    placed_.loadTypeIndex = indexOf(PlacedLoadEditor::loadTypeCodes(), BasicLoad::POINT);
    placed_.loadDirection = code == BasicLoad::ROTATION ? BasicLoad::Z : BasicLoad::Y;
    placed_.loadSystem = BasicLoad::GLOBAL;
    placed_.distIsRatio = true;
  }
  placed_.loadVector = code;
  return true;
}

// Compares by position with the starting state and does not look at the log, so adding a set and
// deleting it again counts as no change. Equal sizes are established first, which keeps the loop
// inside both lists.
bool UserLoadSetEditor::isModified() const {
  if (sets_.size() != managerSets_.size()) return true;
  for (std::size_t i = 0; i < sets_.size(); ++i) {
    if (sets_[i]->getName() != managerSets_[i]->getName() || flags_[i] != initialFlags_[i] ||
        !PlacedLoadEditor::sameLoads(*sets_[i], *managerSets_[i]))
      return true;
  }
  return false;
}

// The sets are written before their flags, because the flags are addressed by position in the new
// list.
bool UserLoadSetEditor::commit() {
  if (!isModified()) return false;
  std::vector<UserLoadSet*> edited;
  for (const auto& made : sets_) edited.push_back(made.get());
  loadManager_.setUserLoadSets(edited);
  for (std::size_t i = 0; i < flags_.size(); ++i)
    loadManager_.setUserLoadSetActive(static_cast<int>(i), flags_[i] != 0);
  // The table is optional. The log is replayed in its own order, because a removal position is
  // only right after the edits before it: 0 and 0 remove the first two sets' rows.
  if (LoadFactors* factors = loadManager_.getLoadFactors()) {
    for (int edit : log_) {
      if (edit < 0)
        factors->addUserLoadSetRows();
      else
        factors->removeUserLoadSetRows(edit);
    }
    // Names are written after the replay, when the rows stand in the final order of the sets; this
    // also carries over renames, which the log does not record.
    for (std::size_t i = 0; i < sets_.size(); ++i)
      factors->setUserLoadSetRowName(static_cast<int>(i), sets_[i]->getName());
  }
  // What was written is the new starting point: the manager's sets are new objects now, and the
  // table has taken the edits of the list.
  managerSets_ = loadManager_.getUserLoadSets();
  // Without the new flags and the emptied log, a later commit would compare with old values and
  // apply the same row edits twice.
  initialFlags_ = flags_;
  log_.clear();
  // Sent last, so that whoever reacts to it finds the sets, flags and load-factor rows already in
  // step.
  notice_.notifyModelChanged();
  return true;
}
