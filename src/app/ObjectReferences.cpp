/*
 * Answers who refers to an object by running the document's own save routines through a
 * DocumentReferences and querying the result. Each question builds a new walk, so no answer is
 * cached here between edits. deleteRefusal turns the referrers into the user's message.
 */
#include "app/ObjectReferences.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Persistence.h"
#include "core/ReferenceWords.h"
#include "loads/LoadManager.h"
#include "model/BridgeModelInput.h"

namespace object_references {

std::unique_ptr<DocumentReferences> documentReferences(const BridgeModelInput& input,
                                                       const LoadManager* loads) {
  // The callback holds the input by reference and the loads by pointer, so both must stay alive
  // for as long as it can run.
  return std::make_unique<DocumentReferences>([&input, loads](Persistence& persistence) {
    input.writeReferences(persistence);
    // A save reads the loads and changes nothing of them.
    if (loads != nullptr) persistence.transferObject("LoadManager", const_cast<LoadManager&>(*loads));
  });
}

std::vector<std::string> referrersOf(const BridgeModelInput& input, const LoadManager* loads,
                                     const PersistentObject* object) {
  if (object == nullptr) return {};
  return documentReferences(input, loads)->referrersOf(object);
}

std::vector<std::string> loadHoldersOf(const LoadManager& loads, const PersistentObject* object) {
  if (object == nullptr) return {};
  // Walks the loads alone, so references held by the model input do not appear.
  const DocumentReferences references([&loads](Persistence& persistence) {
    persistence.transferObject("LoadManager", const_cast<LoadManager&>(loads));
  });
  return references.holdersOf(object);
}

std::string findLostReference(const BridgeModelInput& input, const LoadManager* loads) {
  return documentReferences(input, loads)->firstLost();
}

std::string deleteRefusal(const BridgeModelInput& input, const LoadManager* loads,
                          const PersistentObject* object, const std::string& name) {
  const std::vector<std::string> referrers = referrersOf(input, loads, object);
  // A null object has no referrers either, so it too gives no refusal.
  if (referrers.empty()) return {};
  std::string text = name + " is used by " + referrers.front();
  // Three referrers give the first one's words "and 2 more", then "those"; a single one gives no
  // count and "that".
  if (referrers.size() > 1) text += " and " + std::to_string(referrers.size() - 1) + " more";
  return text + ".  Change or delete " + (referrers.size() > 1 ? "those" : "that") + " first.";
}

}  // namespace object_references
