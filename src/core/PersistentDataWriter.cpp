#include "core/PersistentDataWriter.h"

#include <charconv>
#include <cstdint>

#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistenceVersionTable.h"
#include "core/PersistentObject.h"
#include "core/PersistentStorage.h"

namespace {

std::string upperHex(std::uintptr_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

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
    item.setValue(PersistentDataItem::identifierText(0));
  }
  data_->append(item);
}

void PersistentDataWriter::writeObject(const char* key, PersistentObject& object) {
  if (!context_) throw PersistenceException("document not open for saving");
  if (!addItem(PersistentDataItem(key, object), &object)) return;
  const bool owned = owned_;
  object.persist(*context_);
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
  struct ClearOnExit {
    PersistentDataWriter& writer;
    ~ClearOnExit() { writer.clear(); }
  } clearOnExit{*this};

  // The map runs in ascending address order: the lowest dangling address is the one named.
  for (const auto& [object, entry] : entries_) {
    if (entry.state == kReferencedOnly)
      throw PersistenceException("attempt to store reference to non-persistent data at " +
                                 upperHex(reinterpret_cast<std::uintptr_t>(object)));
  }

  // Identifiers run 1, 2, ... in the order the referenced objects first appear in the document,
  // so the same model always gives the same bytes.
  std::vector<std::uint64_t> finalIds(objectsById_.size() + 1, 0);
  std::uint64_t nextId = 0;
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
      item.setAddress(0);
    } else {
      item.setAddress(finalId(id));
    }
  }

  storage.write(*data_);
}
