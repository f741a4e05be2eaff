#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/PersistentData.h"
#include "core/PersistentObject.h"

class EnumMapping;
class FieldLines;
class Persistence;
class PersistenceVersionTable;
class PersistentStorage;

// The words as a refusal lists them: "SI", "US".
std::string quotedList(const std::vector<std::string>& words);

// Looks items up by path while the objects of a load read themselves, follows references,
// creates owned objects through factories and patches non-owned pointers once the whole
// document is read.
class PersistentDataReader {
 public:
  PersistentDataReader();
  PersistentDataReader(const PersistentDataReader&) = delete;
  PersistentDataReader& operator=(const PersistentDataReader&) = delete;
  ~PersistentDataReader();

  // Reads the whole document from the storage and indexes it.
  void load(Persistence& context, PersistentStorage& storage, const PersistenceVersionTable* table);
  int getFileDataVersion() const { return fileDataVersion_; }
  // The line of the item read last; 0 when none was.
  int getLastLine() const { return lastLine_; }

  void setPointerMode(bool owned, PersistentObject::Factory* factory);
  bool isOwned() const { return owned_; }
  PersistentObject::Factory* getFactory() const { return factory_; }

  // The key's full path inside the innermost open block.
  std::string makePath(const std::string& key) const;
  // The item stored under the key, references followed to their targets; null when absent.
  const PersistentDataItem* findItem(const std::string& key) const;
  // Fills the caller's item (kind and name set by the caller) from the stored one; an object
  // item names its object. False when absent or a null reference. Opens the block of a block
  // start.
  bool readItem(PersistentDataItem& item, PersistentObject* object = nullptr);
  // The value text of a scalar or string item; false when the key is absent. Throws
  // PersistenceException, naming the key, the text and the line, for an int, real or bool whose
  // text holds anything but one value of its kind, and for a real that is not finite.
  bool readValue(const char* key, int kind, std::string& valueText);
  // Throws PersistenceException "the value of <key> <what> (<text>) at line <n><tail>", at the line
  // of the item stored under the key in the block being read (an entry of a list, "Words._2", at
  // its own line however the file sets its items out); for a key the block does not hold, at line
  // where given, else at the line of the item read last.
  [[noreturn]] void refuseValue(const char* key, const std::string& what, const std::string& text,
                                const std::string& tail = {}, int line = 0) const;
  // The line of the item stored under the key (a path inside the block being read: "Factors._3")
  // as the file sets it, several items to a line or one over several lines: the line its start
  // stands on; 0 when the block holds no such item. A reference gives its own line, not its
  // target's. The lookup does not count as reading the key.
  int lineOfKey(const std::string& key) const;

  // Opens a container block; false when absent or a null reference. Throws
  // PersistenceException for a count that no document of this size can hold, for one below
  // the entries the block holds, and (capacity not negative) for more entries than capacity;
  // for a container of owned objects in a whole document, PersistentItemNotFoundException for a
  // place from _1 to the count that holds no entry (one numbered out of turn), which would stay
  // empty.
  bool beginBlock(const char* key, int& count, int capacity = -1, bool owned = false);
  void endBlock(const char* key);
  void pushBlock(const std::string& key);
  void popBlock();

  // Reads the object's own items from its block; false when the key is absent.
  bool readObject(const char* key, PersistentObject& object);
  // The factory's object for the stored class name; null when the key is absent.
  PersistentObject* createObject(const char* key);
  // Sets the slot to null and queues it for resolveReferences. Throws
  // PersistentItemNotFoundException when the key is missing; in a whole document (see
  // readAsWholeDocument) resolveReferences throws it instead, once the load has read all it reads,
  // naming also the key of that block that nothing read (the reference misspelt, or the key
  // before it that says the reference is not needed).
  template <class T>
  void readReference(const char* key, T*& slot) {
    T** target = &slot;
    slot = nullptr;
    queueReference(key, target, [target](PersistentObject* object) {
      T* typed = object ? dynamic_cast<T*>(object) : nullptr;
      if (object && !typed) return false;
      *target = typed;
      return true;
    });
  }
  bool readEnum(const char* key, int& value, const EnumMapping& mapping);

  // Patches every queued pointer, then runs postLoad of every object read, in reading order;
  // the objects kept for this load go after that.
  void resolveReferences();
  // While the objects of a load run postLoad: the line of the reference item that was read into
  // the pointer at this address (a null reference too); 0 at any other time, and for a pointer
  // that no reference of the load was read into. The checks of postLoad use it to say where a
  // reference the object cannot do without stands in the document.
  static int lineOfReference(const void* slot);
  void keepUntilResolved(std::unique_ptr<PersistentObject> object) { kept_.push_back(std::move(object)); }
  // From here on, the line of every value read goes into the lines (see FieldLines) under the
  // object reading it and the one around that; null stops it.
  void recordFieldLines(FieldLines* lines) { fieldLines_ = lines; }
  // Records the line of the key's value (that of the item read last where none is given), when
  // lines are recorded.
  void noteFieldLine(const char* key, int line = 0);

  // Holds the rest of this load to what a whole document must be: an object block read into an
  // object names that object's class (when it names one); a container holds an entry for every
  // place it reads; and resolveReferences refuses, before anything else, the first item of the
  // document (in document order) that no lookup of this load found, unless `retired` takes its
  // path (dotted, without a leading dot). A key that nothing reads is misspelt or misplaced: its
  // value would never take effect and the next save would drop it.
  void readAsWholeDocument(std::function<bool(const std::string& path)> retired);
  // The key in the block being read may stand unread, with all it holds (see
  // Persistence::acceptUnread).
  void acceptUnread(const std::string& key);
  // The items of the document (block ends aside) that no lookup of this load has found so far,
  // in document order, as path and line; for the checks and their tests.
  std::vector<std::pair<std::string, int>> unreadItems() const;
  // The keys directly inside the block being read that no lookup has found so far and that the
  // check of readAsWholeDocument does not accept, in document order, as key and line.
  std::vector<std::pair<std::string, int>> unreadKeysHere() const;

 private:
  void checkValueText(const char* key, int kind, const std::string& text) const;
  struct Identified {
    const PersistentDataItem* item = nullptr;
    PersistentObject* object = nullptr;  // the object this load read for the identifier
  };
  struct Pending {
    std::uint64_t identifier = 0;
    std::string path;
    int line = 0;
    std::function<bool(PersistentObject*)> assign;
  };

  void queueReference(const char* key, void* slot, std::function<bool(PersistentObject*)> assign);
  void clear();
  // Refuses the first unread item that the check of readAsWholeDocument does not accept.
  void checkEveryItemRead() const;
  // Throws the refusal of the first reference key a whole document lacks, naming the first key of
  // its block that nothing read (and the check of readAsWholeDocument does not accept).
  [[noreturn]] void refuseMissingReference() const;
  // The keys directly inside the block of the qualified path that nothing read (see unreadKeysHere).
  std::vector<std::pair<std::string, int>> unreadKeysIn(const std::string& block) const;
  // The path and line of the innermost open block, for a refusal of something missing in it.
  std::string openBlockText() const;

  int fileDataVersion_ = 0;
  // The line of the item readItem found last.
  int lastLine_ = 0;
  Persistence* context_ = nullptr;
  PersistentObject::Factory* factory_ = nullptr;
  bool owned_ = false;
  std::unique_ptr<PersistentData> data_;
  // Path to item, over the names of data_'s items; a path given twice refuses the document.
  std::unordered_map<std::string_view, const PersistentDataItem*> index_;
  std::map<std::uint64_t, Identified> identifiers_;
  // Reference item to the item its chain of references ends at.
  mutable std::map<const PersistentDataItem*, const PersistentDataItem*> resolved_;
  std::map<void*, Pending> pending_;
  // Pointer to the line of the reference item read into it, for lineOfReference.
  std::unordered_map<const void*, int> referenceLines_;
  std::vector<std::string> blocks_;
  std::set<std::string> addedPaths_;
  std::vector<PersistentObject*> loadedObjects_;
  // Objects read by this load that their owners have already let go; loadedObjects_ and the
  // identifiers may point into them.
  std::vector<std::unique_ptr<PersistentObject>> kept_;
  // Elements that containers of this load have been sized for so far.
  std::size_t containerElements_ = 0;
  // The entries each container block of the document holds.
  std::unordered_map<const PersistentDataItem*, std::size_t> entries_;
  // The stored item readItem found last.
  const PersistentDataItem* lastStored_ = nullptr;
  // Per item of data_: whether a lookup of this load found it under its own path.
  mutable std::vector<char> found_;
  std::function<bool(const std::string&)> acceptUnread_;
  // The qualified paths of the keys their readers let stand unread (acceptUnread).
  std::set<std::string> acceptedUnread_;
  bool wholeDocument_ = false;
  // Whether the item's key may stand unread: taken by readAsWholeDocument's `retired`, or let
  // stand by the object whose block holds it.
  bool mayStandUnread(const PersistentDataItem& item) const;
  // The first reference key a whole document lacks: the key, the qualified path of the block it
  // was looked for in, and the refusal's text so far.
  struct MissingReference {
    std::string key;
    std::string block;
    std::string message;
  };
  std::optional<MissingReference> missingReference_;
  FieldLines* fieldLines_ = nullptr;
  // The objects being read, innermost last, each with the path of its block.
  std::vector<std::pair<const void*, std::string>> readingObjects_;
};
