/*
 * Edits the user's lane loads on copies while the standard lanes of the specification are only
 * shown or copied from. working_ owns the copies, workingView_ points at them for callers that
 * take plain pointers, and origins_ keeps each one's index in the document, or -1 for a new lane.
 * These three lists must change together. showSelectedLane fills the text fields,
 * storeSelectedLane takes them back into the copy, and commit hands the copies to the load
 * manager.
 */
#include "dialogs/LoadLaneEditor.h"

#include <cstddef>

#include "app/ObjectReferences.h"
#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/ModelChangeNotice.h"
#include "dialogs/PlacedLoadEditor.h"
#include "loads/LoadManager.h"
#include "loads/UserVehicleChecks.h"
#include "model/BridgeModelChecks.h"
#include "sheets/ValueFields.h"
#include "spec/LaneLoad.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"

LoadLaneEditor::LoadLaneEditor(AppManager& manager, ModelChangeNotice& notice)
    : loads_(*manager.getLoadManager()), notice_(notice) {
  if (const Specification* specification = manager.getSpecification()) {
    specType_ = specification->getSpecType();
    specLanes_ = specification->getSpecLanes();
  }
  // Kept as the state to compare with; the edits go to the copies made below.
  userLanes_ = loads_.getUserLanes();
  for (std::size_t i = 0; i < userLanes_.size(); ++i) {
    working_.push_back(std::make_unique<LaneLoad>(*userLanes_[i]));
    // The pointer names the lane itself and not its slot, so it stays valid when working_ grows.
    workingView_.push_back(working_.back().get());
    origins_.push_back(static_cast<int>(i));
  }
}

LoadLaneEditor::~LoadLaneEditor() = default;

const std::vector<LaneLoad*>& LoadLaneEditor::shownLanes() const {
  return showsUser() ? workingView_ : specLanes_;
}

// at() throws for an index out of range; a negative one turns into a huge one and throws too.
const LaneLoad& LoadLaneEditor::workingLane(int index) const {
  return *working_.at(static_cast<std::size_t>(index));
}

std::vector<std::string> LoadLaneEditor::listLines() const {
  std::vector<std::string> lines;
  for (const LaneLoad* lane : shownLanes()) lines.push_back(lane->getName());
  // The list has a line even without lanes, so a line in it does not prove that there is a lane to
  // select.
  if (lines.empty()) lines.push_back(kNoLanes);
  return lines;
}

void LoadLaneEditor::chooseLibrary(int index) {
  libraryIndex = index;
  // The other list may be shorter, so an index past its end falls back to the first lane.
  if (currentIndex >= shownCount()) currentIndex = 0;
}

void LoadLaneEditor::showSelectedLane() {
  if (shownLanes().empty()) return;
  if (!isShown(currentIndex)) currentIndex = 0;
  const LaneLoad& lane = *shownLanes()[static_cast<std::size_t>(currentIndex)];
  laneName = lane.getName();
  laneLoad = unitConverter.formatValue(lane.getLaneLoadValue(), kLoadKey, true, -1);
}

void LoadLaneEditor::storeSelectedLane() {
  // While the standard lanes are shown, currentIndex counts in their list and must not be used on
  // working_.
  if (!showsUser() || !isShown(currentIndex)) return;
  LaneLoad& lane = *working_[static_cast<std::size_t>(currentIndex)];
  lane.setName(laneName);
  const double stored = lane.getLaneLoadValue();
  // The stored value is formatted with the same arguments as in showSelectedLane, so keptValue
  // gets the text the field was filled with beside the one it holds now.
  lane.setLaneLoadValue(snappedToBound(
      keptValue(laneLoad, unitConverter.formatValue(stored, kLoadKey, true, -1), stored, kLoadKey),
      user_vehicle_checks::kMostLaneLoadLbPerFt));
}

bool LoadLaneEditor::renameCurrent(const std::string& typed) {
  if (!showsUser() || !isShown(currentIndex)) return false;
  working_[static_cast<std::size_t>(currentIndex)]->setName(trim(typed));
  return true;
}

std::string LoadLaneEditor::checkName() {
  // The trimmed name is left in laneName, so a storeSelectedLane after this check stores it
  // without the blanks.
  laneName = trim(laneName);
  return laneName.empty() ? "Please enter a lane name" : "OK";
}

std::string LoadLaneEditor::checkLaneLoad() const {
  if (std::string answer = PlacedLoadEditor::checkNotNegative(laneLoad, kLoadKey, "Lane weight is negative");
      answer != "OK")
    return answer;
  // The bound the analysis holds user lanes to; the text read as checkNotNegative read it.
  const double value =
      snappedToBound(unitConverter.parseValue(laneLoad, kLoadKey), user_vehicle_checks::kMostLaneLoadLbPerFt);
  // A load exactly at the bound is accepted.
  if (value <= user_vehicle_checks::kMostLaneLoadLbPerFt) return "OK";
  const auto [shown, bound] = refusalValueTexts(value, user_vehicle_checks::kMostLaneLoadLbPerFt, kLoadKey);
  return "Lane load must be at most " + bound + "; it is " + shown + ".";
}

std::string LoadLaneEditor::checkLanes() const {
  // Nothing is written then: an untouched OK passes whatever the document holds.
  if (!isModified()) return "OK";
  // Only the lanes are handed over; the first argument stays empty.
  const std::string problem = user_vehicle_checks::vehicleProblem({}, workingView_);
  return problem.empty() ? "OK" : problem;
}

void LoadLaneEditor::appendUserLane(std::unique_ptr<LaneLoad> lane) {
  working_.push_back(std::move(lane));
  workingView_.push_back(working_.back().get());
  // Marks a lane the document does not have yet; deleteLane then has no vehicle to ask about.
  origins_.push_back(-1);
  currentIndex = workingCount() - 1;
  previousIndex = currentIndex;
  // Comes last, when the lane is already in workingView_, so the range test in chooseLibrary keeps
  // the new index.
  chooseLibrary(1);
}

void LoadLaneEditor::newLane() {
  std::vector<std::string> names;
  for (const auto& lane : working_) names.push_back(lane->getName());
  auto lane = std::make_unique<LaneLoad>();
  lane->setName(makeUniqueName("User Lane", names));
  appendUserLane(std::move(lane));
}

void LoadLaneEditor::copyLane() {
  if (!isShown(currentIndex)) return;
  // Unique among the list the copy is made from, so a copy of a standard lane may repeat the name
  // of an earlier copy.
  std::vector<std::string> names;
  for (const LaneLoad* lane : shownLanes()) names.push_back(lane->getName());
  auto lane = std::make_unique<LaneLoad>(*shownLanes()[static_cast<std::size_t>(currentIndex)]);
  // The list holds the source's own name as well, so the copy gets a different one.
  lane->setName(makeUniqueName(stripTrailingNumber(lane->getName(), "Type"), names));
  appendUserLane(std::move(lane));
}

// The answer is empty both after a deletion and when there was nothing to delete; a text means
// refusal with the lane kept.
std::string LoadLaneEditor::deleteLane() {
  if (!showsUser() || !isShown(currentIndex)) return "";
  const auto at = static_cast<std::size_t>(currentIndex);
  const int origin = origins_[at];
  if (origin >= 0 && origin < static_cast<int>(userLanes_.size())) {
    // Only the vehicles' entries name a user lane.
    const std::vector<std::string> vehicles =
        object_references::loadHoldersOf(loads_, userLanes_[static_cast<std::size_t>(origin)]);
    if (!vehicles.empty())
      return "This lane is used in a live load vehicle\r\n(" + vehicles.front() +
             ")\r\n\r\nThe lane must be removed from the vehicle\r\nbefore it can be deleted.";
  }
  working_.erase(working_.begin() + currentIndex);
  workingView_.erase(workingView_.begin() + currentIndex);
  origins_.erase(origins_.begin() + currentIndex);
  // Deleting the last of three lanes moves the selection from 2 to 1; deleting an earlier one
  // leaves the index on the lane that followed.
  if (currentIndex >= workingCount()) --currentIndex;
  previousIndex = currentIndex;
  if (working_.empty()) {
    // Deleting the only lane has made the index -1, so it is put back to 0 before the other
    // library is shown.
    currentIndex = previousIndex = 0;
    chooseLibrary(0);
  }
  return "";
}

bool LoadLaneEditor::isModified() const {
  // Equal sizes make the reads at the same index below valid.
  if (working_.size() != userLanes_.size()) return true;
  for (std::size_t i = 0; i < working_.size(); ++i)
    if (working_[i]->getName() != userLanes_[i]->getName() ||
        working_[i]->getLaneLoadValue() != userLanes_[i]->getLaneLoadValue())
      return true;
  return false;
}

void LoadLaneEditor::commit() {
  if (!isModified()) return;
  // origins_ tells which document lane each entry came from. Of lanes 0, 1 and 2, deleting 1 and
  // adding a new one gives {0, 2, -1}.
  loads_.setUserLanes(workingView_, origins_);
  notice_.notifyModelChanged();
}
