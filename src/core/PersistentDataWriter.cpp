/*
 * Builds the item list of one save and, in finish, turns it into its final form for the storage.
 * Each object gets a provisional identifier at its first mention, and its entry records whether it
 * has been stored, referenced or both. Items carry that identifier in their address until finish
 * renumbers them, so the functions that look up targets and places rely on the list and the
 * entries staying in step. A save runs begin, then the write calls, then finish, which empties the
 * list and the entries again.
 */
#include "core/PersistentDataWriter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistenceVersionTable.h"
#include "core/PersistentObject.h"
#include "core/PersistentStorage.h"
#include "core/ReferenceWords.h"

namespace persistent_data_writer {

// The string child of that key directly inside the block that starts at the position, or null.
const PersistentDataItem* childString(const std::vector<PersistentDataItem>& items, std::size_t start,
                                      const char* key) {
  int depth = 0;
  for (std::size_t i = start + 1; i < items.size(); ++i) {
    const PersistentDataItem& item = items[i];
    if (item.isBlockEnd()) {
      // A block end met at depth 0 closes the block being searched; any other only closes a nested
      // block, whose items are skipped.
      if (depth-- == 0) break;
      continue;
    }
    if (depth == 0 && item.getName() == key && (item.isString() || !item.isBlockStart())) return &item;
    if (item.isBlockStart()) ++depth;
  }
  return nullptr;
}

// An object block as a refusal names it: its class, with its name; an object that keeps no name
// of its own (a placed load is a member list and a load) takes the name of the first object
// directly inside it.
std::string objectText(const std::vector<PersistentDataItem>& items, std::size_t start,
                       const PersistentDataItem* around) {
  // An element of a list keeps no class of its own: it is named by its list and position
  // ("Parts[1]").
  std::string className = items[start].getValue();
  // A key of just "_" has no position to show, so it is used as it stands, as is the key of an
  // element with no list around it.
  if (className.empty()) {
    const std::string& key = items[start].getName();
    className = around != nullptr && !around->isObject() && key.size() > 1 && key[0] == '_'
                    ? around->getName() + "[" + key.substr(1) + "]"
                    : key;
  }
  const PersistentDataItem* own = childString(items, start, "Name");
  std::string name = own != nullptr ? own->getValue() : std::string();
  int depth = 0;
  // Runs only when the object has no "Name" item of its own; one that is present but empty still
  // stops the search, and the class then stands alone. Only the first object directly inside is
  // looked at, even if it has no name either.
  for (std::size_t i = start + 1; own == nullptr && i < items.size(); ++i) {
    const PersistentDataItem& item = items[i];
    if (item.isBlockEnd()) {
      if (depth-- == 0) break;
      continue;
    }
    if (depth == 0 && item.isObject()) {
      if (const PersistentDataItem* inner = childString(items, i, "Name")) name = inner->getValue();
      break;
    }
    if (item.isBlockStart()) ++depth;
  }
  return name.empty() ? className : className + " \"" + name + "\"";
}

}  // namespace persistent_data_writer

PersistentDataWriter::PersistentDataWriter() : data_(std::make_unique<PersistentData>()) {}

PersistentDataWriter::~PersistentDataWriter() = default;

void PersistentDataWriter::begin(Persistence& context, const PersistenceVersionTable* table) {
  context_ = &context;
  data_->reset(context.getApplicationName(), table ? table->getCurrentVersion() : 0);
  clear();
  owned_ = false;
}

void PersistentDataWriter::clear() {
  data_->clear();
  entries_.clear();
  objectsById_.clear();
}

// The state counts only for an object not seen before; a known one keeps its state, and the caller
// must raise it. The identifier is the list's size after the push, so the first object gets 1,
// objectsById_[id - 1] finds it again, and 0 stays free to mean no object.
PersistentDataWriter::Entry& PersistentDataWriter::enter(const PersistentObject* object, State state) {
  auto it = entries_.find(object);
  if (it == entries_.end()) {
    objectsById_.push_back(object);
    it = entries_.emplace(object, Entry{state, objectsById_.size()}).first;
  }
  return it->second;
}

bool PersistentDataWriter::addItem(const PersistentDataItem& item, const PersistentObject* object) {
  if (!object) {
    data_->append(item);
    return true;
  }
  const auto found = entries_.find(object);
  if (found != entries_.end() && found->second.state != kReferencedOnly) {
    writeReference(item.getName().c_str(), object);
    return false;
  }
  Entry& entry = enter(object, kStored);
  // The object was named before its block came, so it must keep an identifier for that earlier
  // reference to point at.
  if (entry.state == kReferencedOnly) entry.state = kStoredAndReferenced;
  PersistentDataItem stored = item;
  stored.setAddress(entry.id);
  data_->append(stored);
  return true;
}

bool PersistentDataWriter::beginBlock(const char* key, int count) {
  PersistentDataItem item(PersistentDataItem::kBlock, key);
  item.setCount(count);
  return addItem(item);
}

void PersistentDataWriter::endBlock(const char* key) {
  data_->append(PersistentDataItem(PersistentDataItem::kBlockEnd, key));
}

void PersistentDataWriter::writeValue(int kind, const char* key, const std::string& valueText) {
  PersistentDataItem item(kind, key);
  item.setValue(valueText);
  addItem(item);
}

void PersistentDataWriter::writeReference(const char* key, const PersistentObject* target) {
  PersistentDataItem item(PersistentDataItem::kReference, key);
  if (target) {
    Entry& entry = enter(target, kReferencedOnly);
    if (entry.state == kStored) entry.state = kStoredAndReferenced;
    // The identifier text is settled in finish, once the referenced objects are numbered.
    item.setAddress(entry.id);
  } else {
    // A null target gets no entry, so there is no number to wait for and the text is set at once.
    item.setValue(PersistentDataItem::identifierText(0));
  }
  data_->append(item);
}

void PersistentDataWriter::writeObject(const char* key, PersistentObject& object) {
  if (!context_) throw PersistenceException("document not open for saving");
  // addItem marks the object as stored before persist runs, so an object that reaches itself
  // through its own fields gets a reference there instead of recursing without end. On false the
  // reference is already in the list, and no block was opened that would need an end.
  if (!addItem(PersistentDataItem(key, object), &object)) return;
  const bool owned = owned_;
  object.persist(*context_);
  // The object's own fields may have switched the mode; the caller's remaining pointers need the
  // one it set.
  owned_ = owned;
  endBlock(key);
}

void PersistentDataWriter::writePointer(const char* key, PersistentObject* pointer) {
  if (owned_ && pointer)
    writeObject(key, *pointer);
  else
    writeReference(key, pointer);
}

void PersistentDataWriter::writeEnum(const char* key, int value, const EnumMapping& mapping) {
  const std::string* name = mapping.findName(value);
  if (name == nullptr)
    throw PersistenceException("Enum mapping failure for " + std::string(key) + " (" + std::to_string(value) +
                               ")");
  writeValue(PersistentDataItem::kString, key, *name);
}

void PersistentDataWriter::finish(PersistentStorage& storage) {
  // Clears the writer on every way out, also when a lost reference or the storage throws.
  struct ClearOnExit {
    PersistentDataWriter& writer;
    ~ClearOnExit() { writer.clear(); }
  } clearOnExit{*this};

  // The first such reference in document order is named, never an address: the same document
  // always gives the same words.
  const std::vector<PersistentDataItem>& items = data_->getItems();
  // This pass must come before the renumbering: placeAt finds objects by the provisional
  // identifiers, which the later loop overwrites.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::uint64_t id = items[i].getAddress();
    if (!items[i].isReference() || id == 0) continue;
    if (entries_.at(objectsById_[id - 1]).state == kReferencedOnly)
      throw PersistenceException(reference_words::lostReferenceText(placeAt(i, openAround(i))));
  }

  // Identifiers run 1, 2, ... in the order the referenced objects first appear in the document,
  // so the same model always gives the same bytes.
  std::vector<std::uint64_t> finalIds(objectsById_.size() + 1, 0);
  std::uint64_t nextId = 0;
  // Zero marks an object not numbered yet. If objects 1, 2 and 3 are stored in that order and only
  // 2 and 3 are referenced, 2 becomes 1 and 3 becomes 2.
  const auto finalId = [&](std::uint64_t id) {
    if (finalIds[id] == 0) finalIds[id] = ++nextId;
    return finalIds[id];
  };
  for (auto& item : data_->getItems()) {
    const std::uint64_t id = item.getAddress();
    if (id == 0) continue;
    if (item.isReference()) {
      item.setValue(PersistentDataItem::identifierText(finalId(id)));
      item.setAddress(0);
    } else if (entries_.at(objectsById_[id - 1]).state == kStored) {
      // Nothing refers to this object, so its block carries no identifier and uses up no number.
      item.setAddress(0);
    } else {
      item.setAddress(finalId(id));
    }
  }

  storage.write(*data_);
}

const PersistentObject* PersistentDataWriter::targetOf(const PersistentDataItem& item) const {
  const std::uint64_t id = item.getAddress();
  return item.isReference() && id != 0 && id <= objectsById_.size() ? objectsById_[id - 1] : nullptr;
}

bool PersistentDataWriter::stores(const PersistentObject* object) const {
  const auto found = entries_.find(object);
  return found != entries_.end() && found->second.state != kReferencedOnly;
}

// Blocks closed before the position drop out again: with a start at 0, a start at 2 and its end at
// 3, the item at 4 has only block 0 around it. A block start at the position itself is not
// counted.
std::vector<std::size_t> PersistentDataWriter::openAround(std::size_t at) const {
  const std::vector<PersistentDataItem>& items = data_->getItems();
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < at && i < items.size(); ++i) {
    if (items[i].isBlockStart()) open.push_back(i);
    if (items[i].isBlockEnd() && !open.empty()) open.pop_back();
  }
  return open;
}

ReferencePlace PersistentDataWriter::placeAt(std::size_t at, const std::vector<std::size_t>& open) const {
  using persistent_data_writer::childString;
  const std::vector<PersistentDataItem>& items = data_->getItems();
  std::string field = items[at].getName();
  // An entry of a container has only a position for a key, so the container's name serves as the
  // field.
  if (!open.empty() && !items[open.back()].isObject()) field = items[open.back()].getName();
  std::vector<ReferencePlace::Block> blocks;
  for (const std::size_t start : open) {
    ReferencePlace::Block block{items[start].getName(), nullptr, {}};
    if (items[start].isObject()) {
      const std::uint64_t id = items[start].getAddress();
      if (id != 0 && id <= objectsById_.size()) block.object = objectsById_[id - 1];
      if (const PersistentDataItem* name = childString(items, start, "Name")) block.name = name->getValue();
    }
    blocks.push_back(std::move(block));
  }
  // The field by the document's own names and the two objects nearest around it.
  std::vector<std::string> owners;
  // Walks from the innermost block outwards, passing over containers, and stops after two objects.
  for (std::size_t k = open.size(); k-- > 0 && owners.size() < 2;)
    if (items[open[k]].isObject())
      owners.push_back(
          persistent_data_writer::objectText(items, open[k], k > 0 ? &items[open[k - 1]] : nullptr));
  std::string fallback = field;
  if (!owners.empty()) fallback += " of " + owners[0];
  if (owners.size() > 1) fallback += " in " + owners[1];
  const PersistentObject* target = targetOf(items[at]);
  return ReferencePlace(std::move(blocks), std::move(field), target, target != nullptr && !stores(target),
                        std::move(fallback));
}
