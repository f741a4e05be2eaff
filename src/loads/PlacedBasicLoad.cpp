#include "loads/PlacedBasicLoad.h"

#include <algorithm>
#include <cctype>

#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "model/Column.h"
#include "model/Span.h"
#include "sections/BridgeObject.h"

void PlacedBasicLoad::persist(Persistence& persistence) {
  if (!persistence.isLoading()) {
    persistence.transferReferenceList("BridgeObjects", bridgeObjects_);
    persistence.transferObject("BasicLoad", placedLoad_);
    return;
  }
  // Any object may be named here; which of them a load stands on is known once they are resolved.
  readObjects_.assign(bridgeObjects_.begin(), bridgeObjects_.end());
  persistence.transferReferenceList("BridgeObjects", readObjects_);
  readListLine_ = persistence.holdsKey("BridgeObjects") ? persistence.lastLine() : 0;
  readEntries_.clear();
  const int count = static_cast<int>(readObjects_.size());
  for (int i = 1; i <= count; ++i)
    readEntries_.push_back(storedReference(persistence, "BridgeObjects." + Persistence::indexedName(i, count)));
  persistence.transferObject("BasicLoad", placedLoad_);
}

void PlacedBasicLoad::postLoad() {
  if (std::string problem = takeReadMembers({}); !problem.empty()) throw PersistenceException(problem);
}

std::string PlacedBasicLoad::takeReadMembers(const std::function<bool(const BridgeObject*)>& isMember,
                                             const std::string& owner) {
  if (readEntries_.size() != readObjects_.size()) readEntries_.resize(readObjects_.size());
  const std::vector<PersistentObject*> objects = std::move(readObjects_);
  const std::vector<StoredReference> entries = std::move(readEntries_);
  readObjects_.clear();
  readEntries_.clear();
  if (objects.empty() && entries.empty()) return {};
  bridgeObjects_.clear();
  const int count = static_cast<int>(objects.size());
  const std::string list = readListLine_ > 0 ? "its member list (BridgeObjects) at line " + std::to_string(readListLine_)
                                             : std::string("its member list (BridgeObjects)");
  std::string problem;
  bool carried = false;
  for (int i = 0; i < count; ++i) {
    PersistentObject* object = objects[static_cast<std::size_t>(i)];
    const StoredReference& entry = entries[static_cast<std::size_t>(i)];
    const std::string name = "entry " + Persistence::indexedName(i + 1, count);
    auto* member = dynamic_cast<BridgeObject*>(object);
    bridgeObjects_.push_back(member);
    const bool load = dynamic_cast<const Span*>(object) != nullptr || dynamic_cast<const Column*>(object) != nullptr;
    carried = carried || (load && (!isMember || isMember(member)));
    if (!problem.empty()) continue;
    if (object == nullptr) {
      // Only the analysis would notice, and it passes over the entry without a word.
      problem = entry.named || entry.line == 0
                    ? name + " of " + list + " names no object of the document"
                    : name + " of its member list (BridgeObjects) at line " + std::to_string(entry.line) +
                          " is null: it names no span or column";
    } else if (!load || (isMember && !isMember(member))) {
      // A bent's cap, a support or anything else takes no load: the analysis would drop it
      // while the input summary lists it.
      problem = name + " of " + list + " names " + referencedObjectText(object) +
                (load ? ", which is not one of the bridge model's spans and columns" : "") +
                "; a placed load stands on spans and columns only";
    } else if (const auto first = std::find(objects.begin(), objects.begin() + i, object);
               first != objects.begin() + i) {
      // The member would take the load once per entry while every list of the load shows it.
      problem = "entries " + Persistence::indexedName(static_cast<int>(first - objects.begin()) + 1, count) +
                " and " + Persistence::indexedName(i + 1, count) + " of " + list + " both name " +
                referencedObjectText(object) + "; a member takes the load once";
    }
  }
  if (problem.empty()) return {};
  std::string refusal = owner;
  if (!refusal.empty()) refusal[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(refusal[0])));
  if (carried) return refusal + ": " + problem + ".";
  // As the analysis says of a load on nothing, with the entry that made it so.
  problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
  return refusal + " stands on no span or column: its member list (BridgeObjects) names none. " + problem + ".";
}
