/*
 * Keeps placed loads in step with the bridge members they stand on. The functions walk the load
 * sets in one shared numbering, which lets removeLoadMember record where a member stood and
 * restoreLoadMember put it back there later. Others find loads that would be left without a
 * carrying member, word that for a reference, or check the members after a document is read.
 */
#include "loads/LoadMembers.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/DocumentContext.h"
#include "core/ReferenceWords.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoadSet.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "loads/PlacedBasicLoad.h"
#include "loads/PlacedLoadReach.h"
#include "loads/UserLoadSet.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"

namespace load_members {

namespace {

// The set may be null: its place is kept so that the numbers of the sets after it do not shift.
struct NumberedSet {
  BasicLoadSet* set;
  std::string name;
};

// Every set of placed loads the manager holds, in the numbering of LoadMemberPlace.
std::vector<NumberedSet> numberedSets(const LoadManager& loads) {
  // Dead load is number 0, added dead load 1 and user sets follow from 2, even when one of the
  // first two is null. An unnamed set gets a fallback name for messages, so the first unnamed user
  // set, number 2, reads "User Load Set 1".
  BasicLoadSet* dead = loads.getDeadLoadSet();
  BasicLoadSet* added = loads.getAddedDeadLoad();
  const std::vector<UserLoadSet*> users = loads.getUserLoadSets();
  const auto named = [](const BasicLoadSet* set, const std::string& fallback) {
    return set == nullptr || set->getName().empty() ? fallback : set->getName();
  };
  std::vector<NumberedSet> sets{{dead, named(dead, "Dead Load")}, {added, named(added, "Added Dead Load")}};
  for (std::size_t i = 0; i < users.size(); ++i)
    sets.push_back({users[i], named(users[i], "User Load Set " + std::to_string(i + 1))});
  return sets;
}

}  // namespace

std::string findLoadStandingOnlyOn(const LoadManager& loads, const BridgeObject* member) {
  if (member == nullptr) return {};
  return findLoadStandingOnlyOn(loads, std::vector<const BridgeObject*>{member});
}

// The members are judged together: a load on spans A and B passes when only A is listed but is
// reported when both are. Testing them one at a time would miss that. The text describes the first
// such load, and an empty string means there is none.
std::string findLoadStandingOnlyOn(const LoadManager& loads, const std::vector<const BridgeObject*>& members) {
  const auto doomed = [&members](const BridgeObject* object) {
    return object != nullptr && std::find(members.begin(), members.end(), object) != members.end();
  };
  for (const auto& [set, name] : numberedSets(loads)) {
    if (set == nullptr) continue;
    for (int i = 0; i < set->getNumPlacedBasicLoads(); ++i) {
      const std::vector<BridgeObject*> list = set->getBridgeObjects(i);
      if (std::none_of(list.begin(), list.end(), doomed)) continue;
      // Once they are gone, does the load still stand on a span or a column?
      const bool othersCarry = std::any_of(list.begin(), list.end(), [&doomed](const BridgeObject* other) {
        return !doomed(other) && placed_load_reach::carriesLoads(other);
      });
      if (!othersCarry) return placed_load_reach::loadOwnerText(i, set->getBasicLoad(i).getName(), name);
    }
  }
  return {};
}

// Words are given only for an entry in the BridgeObjects list of a placed load that is not lost;
// other places get empty words.
ReferenceWords placedLoadWords(const LoadManager& loads, const ReferencePlace& place) {
  const auto* placed = dynamic_cast<const PlacedBasicLoad*>(place.owner());
  if (placed == nullptr || place.field() != "BridgeObjects" || place.isLost()) return {};
  const ReferencePlace::Block* around = place.objectAround(placed);
  // Element numbers count from 1 and loads from 0, so element 3 is load 2. A number of 0 becomes
  // -1, which the range check below rejects.
  const int index = ReferencePlace::elementNumber(place.blockOf(placed)->key) - 1;
  for (const auto& [set, name] : numberedSets(loads)) {
    if (set == nullptr || around == nullptr || static_cast<const PersistentObject*>(set) != around->object ||
        index < 0 || index >= set->getNumPlacedBasicLoads())
      continue;
    const std::vector<BridgeObject*> list = set->getBridgeObjects(index);
    const PersistentObject* member = place.target();
    const bool othersCarry = std::any_of(list.begin(), list.end(), [member](const BridgeObject* other) {
      return static_cast<const PersistentObject*>(other) != member && placed_load_reach::carriesLoads(other);
    });
    // The reference may go without harm to the load while another member still carries it;
    // otherwise the words name the load and its set.
    if (othersCarry) return ReferenceWords::kept();
    return {placed_load_reach::loadOwnerText(index, set->getBasicLoad(index).getName(), name) +
            ", which stands on nothing else"};
  }
  return {};
}

// Takes the member out of the loads that list it and returns one record for each change. A load
// left with no members stays in its set, so the load numbers in the records remain valid.
std::vector<LoadMemberPlace> removeLoadMember(LoadManager& loads, const BridgeObject* member) {
  std::vector<LoadMemberPlace> places;
  if (member == nullptr) return places;
  const auto sets =
      numberedSets(loads);
  for (std::size_t s = 0; s < sets.size(); ++s) {
    BasicLoadSet* set = sets[s].set;
    if (set == nullptr) continue;
    for (int i = 0; i < set->getNumPlacedBasicLoads(); ++i) {
      std::vector<BridgeObject*> members = set->getBridgeObjects(i);
      const auto found = std::find(members.begin(), members.end(), member);
      if (found == members.end()) continue;
      LoadMemberPlace place;
      place.set = static_cast<int>(s);
      place.load = i;
      // Taken before the erase, which invalidates the iterator. Removing B from A, B, C records
      // position 1 and the remaining list A, C.
      place.position = static_cast<int>(found - members.begin());
      members.erase(found);
      place.remaining = members;
      set->replacePlacedBasicLoad(members, set->getBasicLoad(i), i);
      places.push_back(std::move(place));
    }
  }
  return places;
}

// Undoes removeLoadMember from its records. They hold set and load numbers, not pointers, so the
// sets should stand in the same order as at the removal.
void restoreLoadMember(LoadManager& loads, BridgeObject* member, const std::vector<LoadMemberPlace>& places) {
  if (member == nullptr) return;
  const auto sets =
      numberedSets(loads);
  for (const LoadMemberPlace& place : places) {
    if (place.set < 0 || place.set >= static_cast<int>(sets.size())) continue;
    BasicLoadSet* set = sets[static_cast<std::size_t>(place.set)].set;
    if (set == nullptr || place.load < 0 || place.load >= set->getNumPlacedBasicLoads()) continue;
    std::vector<BridgeObject*> members = set->getBridgeObjects(place.load);
    // A list that differs from the one left by the removal has been changed since, and its load is
    // left alone. With A, C still in place, B goes back at position 1 and gives A, B, C.
    if (members != place.remaining) continue;
    const auto at = std::min(members.size(), static_cast<std::size_t>(std::max(place.position, 0)));
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(at), member);
    set->replacePlacedBasicLoad(members, set->getBasicLoad(place.load), place.load);
  }
}

// Called from LoadManager::postLoad, which throws if the returned text is not empty.
std::string takeReadMembers(LoadManager& loads) {
  // Only the model's own spans and columns take loads: the analysis passes over any other.
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeModelInput* input = model != nullptr ? model->getModelInput() : nullptr;
  std::unordered_set<const BridgeObject*> members;
  if (input != nullptr) {
    for (int i = 0; i < input->getNumSpans(); ++i) members.insert(input->getSpan(i));
    for (int i = 0; i < input->getNumColumns(); ++i) members.insert(input->getColumn(i));
  }
  const auto isMember = [&members, input](const BridgeObject* object) {
    // Without a model input there is nothing to compare with, so each object is accepted.
    return input == nullptr || members.count(object) > 0;
  };
  std::string problem;
  for (const auto& [set, name] : numberedSets(loads)) {
    if (set == nullptr) continue;
    // The call comes before the test of problem so that each set takes its members even after an
    // earlier one failed; only the first problem is reported.
    std::string found = set->takeReadMembers(isMember, name);
    if (problem.empty()) problem = std::move(found);
  }
  return problem;
}

}  // namespace load_members
