#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/PersistentData.h"

class EnumMapping;
class Persistence;
class PersistenceVersionTable;
class PersistentObject;
class PersistentStorage;
class ReferencePlace;

// Turns the transfer calls of a save into the flat item list. Every persistent object is stored
// once; every other mention of it becomes a reference. Values and containers never count as
// objects, so two values that happen to share an address are both written in full.
class PersistentDataWriter {
 public:
  PersistentDataWriter();
  PersistentDataWriter(const PersistentDataWriter&) = delete;
  PersistentDataWriter& operator=(const PersistentDataWriter&) = delete;
  ~PersistentDataWriter();

  // Starts a save: empty item list headed by the context's application name and the table's
  // current version (0 without a table).
  void begin(Persistence& context, const PersistenceVersionTable* table);

  void setOwned(bool owned) { owned_ = owned; }
  bool isOwned() const { return owned_; }

  // Appends an item. With an object (an object block start), an object already stored is not
  // stored again: a reference to it is appended instead and the result is false.
  bool addItem(const PersistentDataItem& item, const PersistentObject* object = nullptr);
  // A container block start with its element count; the caller writes the elements and the end.
  bool beginBlock(const char* key, int count);
  void endBlock(const char* key);

  void writeValue(int kind, const char* key, const std::string& valueText);
  // A reference item; null gives the null reference.
  void writeReference(const char* key, const PersistentObject* target);
  // The object in full (block start, its own items, block end), or a reference when it is
  // already stored.
  void writeObject(const char* key, PersistentObject& object);
  // Owned and not null: in full; otherwise a reference.
  void writePointer(const char* key, PersistentObject* pointer);
  // A string item holding the value's persisted name.
  void writeEnum(const char* key, int value, const EnumMapping& mapping);

  // Checks every reference, numbers the referenced objects in document order and only then
  // hands the data to the storage. Before anything is written, a reference whose target the
  // document does not store (an object deleted while something still names it) throws a
  // PersistenceException naming the first such field in document order, with kLostReferenceWords:
  // "<words> names an object that is no longer in the document; nothing was written" in the
  // words the objects around it give (ReferenceWords), or without them by the field and the
  // objects around it: "the object that Partner of Sample refers to is no longer in the document;
  // nothing was written".
  void finish(PersistentStorage& storage);

  // ---- The items written so far, before finish: the references and where they stand.
  // The object a reference item names, or null.
  const PersistentObject* targetOf(const PersistentDataItem& item) const;
  // Whether the object is stored in full (not only named).
  bool stores(const PersistentObject* object) const;
  // The positions of the blocks open around the item at the position, outermost first.
  std::vector<std::size_t> openAround(std::size_t at) const;
  // The place of the reference item at the position, inside those blocks.
  ReferencePlace placeAt(std::size_t at, const std::vector<std::size_t>& open) const;

  // The words of that refusal by which a caller tells it from a failure of the file itself: no
  // other file name can help it.
  static constexpr const char* kLostReferenceWords = "is no longer in the document";

  const PersistentData& getData() const { return *data_; }

 private:
  enum State { kReferencedOnly = 0, kStored = 1, kStoredAndReferenced = 2 };
  struct Entry {
    State state;
    std::uint64_t id;  // first-mention order, 1-based
  };

  Entry& enter(const PersistentObject* object, State state);
  void clear();

  Persistence* context_ = nullptr;
  std::unique_ptr<PersistentData> data_;
  std::map<const PersistentObject*, Entry> entries_;
  std::vector<const PersistentObject*> objectsById_;
  bool owned_ = false;
};
