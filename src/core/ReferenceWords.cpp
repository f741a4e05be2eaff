/*
 * Finds which fields of a document refer to an object and words them for the user. The
 * DocumentReferences constructor runs persist once and records each resolved reference with the
 * blocks open around it; the queries then only read that record. A ReferencePlace is built from a
 * record when a query needs it, and the objects around the reference are asked for words from the
 * inside out, with the place's fallback used when none gives any.
 */
#include "core/ReferenceWords.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Persistence.h"
#include "core/PersistentDataWriter.h"
#include "core/PersistentObject.h"

// The default answer has no words and is not kept in step, so answers() is false and the question
// passes to the next object outward.
ReferenceWords PersistentObject::referenceWords(const ReferencePlace& /*place*/) const {
  return {};
}

ReferencePlace::ReferencePlace(std::vector<Block> blocks, std::string field, const PersistentObject* target,
                               bool lost, std::string fallback)
    : blocks_(std::move(blocks)),
      field_(std::move(field)),
      target_(target),
      lost_(lost),
      fallback_(std::move(fallback)) {}

const PersistentObject* ReferencePlace::owner() const {
  // Testing k before the decrement lets the unsigned index run down to 0 and makes an empty list
  // fall straight through to null.
  for (std::size_t k = blocks_.size(); k-- > 0;)
    if (blocks_[k].object != nullptr) return blocks_[k].object;
  return nullptr;
}

const ReferencePlace::Block* ReferencePlace::blockOf(const PersistentObject* object) const {
  // Containers carry a null object, so without the null test a null argument would match the
  // innermost container.
  for (std::size_t k = blocks_.size(); k-- > 0;)
    if (object != nullptr && blocks_[k].object == object) return &blocks_[k];
  return nullptr;
}

const ReferencePlace::Block* ReferencePlace::around(const PersistentObject* object) const {
  const Block* own = blockOf(object);
  // The blocks lie next to each other in the vector, so own - 1 is the next one outward; the
  // outermost block has none. A non-null own also proves the list is not empty before front() is
  // used.
  return own != nullptr && own != &blocks_.front() ? own - 1 : nullptr;
}

const ReferencePlace::Block* ReferencePlace::objectAround(const PersistentObject* object) const {
  const Block* own = blockOf(object);
  if (own == nullptr) return nullptr;
  // Containers are stepped over: with Holder, its list and a part in the list open, around(part)
  // is the list and objectAround(part) is Holder.
  for (const Block* block = own; block != &blocks_.front();)
    if ((--block)->object != nullptr) return block;
  return nullptr;
}

int ReferencePlace::elementNumber(const std::string& key) {
  if (key.size() < 2 || key[0] != '_') return 0;
  int number = 0;
  for (std::size_t i = 1; i < key.size(); ++i) {
    // The limit is tested before the multiplication, so the largest result is 1000000009, which
    // fits an int. A single character that is not a digit makes the whole key 0, as in "_3a".
    if (key[i] < '0' || key[i] > '9' || number > 100000000) return 0;
    number = number * 10 + (key[i] - '0');
  }
  return number;
}

namespace reference_words {

ReferenceWords ask(const ReferencePlace& place) {
  const std::vector<ReferencePlace::Block>& blocks = place.blocks();
  for (std::size_t k = blocks.size(); k-- > 0;) {
    if (blocks[k].object == nullptr) continue;
    // A kept-in-step answer ends the search even though it has no words, so an outer object cannot
    // override it.
    if (ReferenceWords words = blocks[k].object->referenceWords(place); words.answers()) return words;
  }
  return {};
}

std::string lostReferenceText(const ReferencePlace& place) {
  const ReferenceWords words = ask(place);
  if (!words.words.empty())
    return words.words + " names an object that " + PersistentDataWriter::kLostReferenceWords +
           "; nothing was written";
  return "the object that " + place.fallback() + " refers to " + PersistentDataWriter::kLostReferenceWords +
         "; nothing was written";
}

}  // namespace reference_words

DocumentReferences::DocumentReferences(const std::function<void(Persistence&)>& persist)
    : walk_(std::make_unique<Persistence>(std::string(), nullptr, nullptr)) {
  // The context has to be opened for walking before persist runs on it.
  walk_->openForWalk();
  persist(*walk_);
  // One pass over the items: each reference with the blocks open around it.
  const PersistentDataWriter& writer = walk_->writer();
  const std::vector<PersistentDataItem>& items = writer.getData().getItems();
  // Holds the item indexes of the blocks still open, outermost first. With blocks starting at
  // items 0 and 1, a reference at item 2 is recorded with {0, 1}.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PersistentDataItem& item = items[i];
    if (item.isBlockStart()) open.push_back(i);
    // An end without a matching start is ignored, since pop_back on an empty vector is undefined.
    if (item.isBlockEnd() && !open.empty()) open.pop_back();
    if (const PersistentObject* target = item.isReference() ? writer.targetOf(item) : nullptr)
      found_.push_back({i, target, open});
  }
}

// Defined here because the header only declares Persistence, and unique_ptr needs the complete
// type to delete it.
DocumentReferences::~DocumentReferences() = default;

ReferencePlace DocumentReferences::placeOf(const Found& found) const {
  // The record holds indexes into the writer's items, so walk_ must live as long as the queries
  // are used.
  return walk_->writer().placeAt(found.item, found.open);
}

std::vector<const PersistentObject*> DocumentReferences::targets() const {
  std::vector<const PersistentObject*> targets;
  for (const Found& found : found_)
    if (std::find(targets.begin(), targets.end(), found.target) == targets.end())
      targets.push_back(found.target);
  return targets;
}

std::vector<ReferencePlace> DocumentReferences::placesOf(const PersistentObject* target) const {
  std::vector<ReferencePlace> places;
  for (const Found& found : found_)
    if (target != nullptr && found.target == target) places.push_back(placeOf(found));
  return places;
}

std::vector<std::string> DocumentReferences::referrersOf(const PersistentObject* target) const {
  std::vector<std::string> referrers;
  for (const ReferencePlace& place : placesOf(target)) {
    const ReferenceWords words = reference_words::ask(place);
    // Skipped before the fallback is considered: a kept answer has empty words and would otherwise
    // be listed by its fallback.
    if (words.keptInStep) continue;
    std::string text = words.words.empty() ? place.fallback() : words.words;
    // A list that names the object twice, or two fields the same dialog edits, is one referrer.
    if (std::find(referrers.begin(), referrers.end(), text) == referrers.end())
      referrers.push_back(std::move(text));
  }
  return referrers;
}

bool DocumentReferences::isReferenced(const PersistentObject* target) const {
  for (const ReferencePlace& place : placesOf(target))
    if (!reference_words::ask(place).keptInStep) return true;
  return false;
}

std::vector<std::string> DocumentReferences::holdersOf(const PersistentObject* target) const {
  std::vector<std::string> holders;
  for (const ReferencePlace& place : placesOf(target)) {
    if (reference_words::ask(place).keptInStep) continue;
    const std::vector<ReferencePlace::Block>& blocks = place.blocks();
    for (std::size_t k = blocks.size(); k-- > 0;) {
      if (blocks[k].object == nullptr || blocks[k].name.empty()) continue;
      if (std::find(holders.begin(), holders.end(), blocks[k].name) == holders.end())
        holders.push_back(blocks[k].name);
      // The search ends at the nearest named object even if it is already listed; going on would
      // add an outer object that is not the holder.
      break;
    }
  }
  return holders;
}

std::string DocumentReferences::firstLost() const {
  const PersistentDataWriter& writer = walk_->writer();
  for (const Found& found : found_) {
    // Kept-in-step references are not filtered out here: one whose target is not stored is
    // reported too, by its fallback when it has no words.
    if (writer.stores(found.target)) continue;
    const ReferencePlace place = placeOf(found);
    const ReferenceWords words = reference_words::ask(place);
    return words.words.empty() ? place.fallback() : words.words;
  }
  return {};
}
