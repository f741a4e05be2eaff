/*
 * Builds a list of switchable loads with their active flags, tests whether the checked ones may be
 * active, and writes the flags back. Boxes match entries by position, and a missing box counts as
 * unchecked. commit does not run check itself, so the caller has to do that first.
 */
#include "dialogs/LoadControlEditor.h"

#include <cstddef>

#include "dialogs/ModelChangeNotice.h"
#include "loads/AddedDeadLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "spec/LiveLoadVehicle.h"

LoadControlEditor::LoadControlEditor(LoadManager& loads, ModelChangeNotice& notice)
    : loads_(loads), notice_(notice) {
  const auto flag = [&loads](int type) { return loads.isLoadTypeActive(type, -1) ? 1 : 0; };
  entries_ = {{"Dead Load", 0, -1, flag(0)},
              {"Additional Dead Load", 1, -1, flag(1)},
              {"Temperature Load", 5, -1, flag(5)},
              {"Creep and Shrinkage Load", 6, -1, flag(6)}};
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads.getVehicles(vehicles, active);
  // The index is the position in the manager's list, which commit later passes back, so that list
  // must keep its order while the editor is in use. A vehicle without a flag in active counts as
  // inactive.
  for (std::size_t i = 0; i < vehicles.size(); ++i)
    entries_.push_back({"Live Load Vehicle - " + vehicles[i]->getName(), 2, static_cast<int>(i),
                        i < active.size() && active[i] != 0 ? 1 : 0});
  const std::vector<UserLoadSet*> sets = loads.getUserLoadSets();
  for (std::size_t i = 0; i < sets.size(); ++i)
    entries_.push_back({"User Load - " + sets[i]->getName(), 4, static_cast<int>(i),
                        loads.isUserLoadSetActive(static_cast<int>(i)) ? 1 : 0});
}

std::string LoadControlEditor::check(const std::vector<int>& checks) const {
  for (std::size_t i = 0; i < entries_.size() && i < checks.size(); ++i) {
    // Only the value 1 counts as checked, here and in commit.
    if (checks[i] != 1) continue;
    if (entries_[i].loadType == 0) {
      const DeadLoadSet* dead = loads_.getDeadLoadSet();
      // Either self weight or one placed load is enough; the case is refused only when both are
      // absent.
      if (!dead->getIncludeSelfWeight() && dead->getNumPlacedBasicLoads() < 1)
        return "A dead load must be defined before\r\nthe dead load case can be activated.";
    } else if (entries_[i].loadType == 1) {
      const AddedDeadLoad* added = loads_.getAddedDeadLoad();
      if (!added->getIncludeWearing() && added->getNumPlacedBasicLoads() < 1)
        return "An additional dead load must be defined before\r\nthe additional dead load case can be "
               "activated.";
    }
  }
  return "OK";
}

void LoadControlEditor::commit(const std::vector<int>& checks) {
  // A notification resets the analysis and discards its results: an OK that switches nothing
  // must not cost the user a run.
  bool changed = false;
  // Compares with the flags read at opening: flags 1, 0 against boxes 1, 1 differ in the second
  // line, and then all lines are written.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    changed = changed || (i < checks.size() && checks[i] == 1) != (entries_[i].active != 0);
  if (!changed) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const bool flag = i < checks.size() && checks[i] == 1;
    const Entry& entry = entries_[i];
    // Types 0 and 1 are switched by type, 5 and 6 have setters of their own, and 2 and 4 need the
    // index to pick one vehicle or user load set.
    switch (entry.loadType) {
      case 0:
      case 1:
        loads_.setLoadTypeActive(entry.loadType, flag);
        break;
      case 5:
        loads_.setTemperatureActive(flag);
        break;
      case 6:
        loads_.setCreepActive(flag);
        break;
      case 2:
        loads_.setVehicleActive(entry.index, flag);
        break;
      case 4:
        loads_.setUserLoadSetActive(entry.index, flag);
        break;
      default:
        break;
    }
  }
  // One notification for the whole pass: each one rebuilds the catalogue and every view.
  notice_.notifyModelChanged();
}
