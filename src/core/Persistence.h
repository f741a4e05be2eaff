#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/EnumMapping.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataReader.h"
#include "core/PersistentDataWriter.h"
#include "core/PersistentObject.h"

class FieldLines;
class PersistenceVersionTable;
class PersistentStorage;

namespace persistence_detail {
template <class P>
inline constexpr bool isUniquePointer = false;
template <class T, class D>
inline constexpr bool isUniquePointer<std::unique_ptr<T, D>> = true;
}  // namespace persistence_detail

// One load or one save of a document. Every persistent class receives it in persist and calls
// one transfer operation per field, each with a key: while loading the operation reads the field
// from the item stored under the key (a missing key leaves the field as it was), while saving it
// appends an item. The order of the calls is the order of the items in the file.
//
// Pointers and containers take an ownership flag and, for owned pointers, an optional factory
// that creates the right subclass from the stored class name. Containers may be std::vector or
// std::list (any sequence with resize); pointer containers may hold raw pointers or
// std::unique_ptr (always owned).
class Persistence {
 public:
  using Factory = PersistentObject::Factory;

  Persistence(std::string applicationName, PersistentStorage* storage, PersistenceVersionTable* versionTable);
  Persistence(const Persistence&) = delete;
  Persistence& operator=(const Persistence&) = delete;
  virtual ~Persistence();

  // Opens the file and reads the whole document.
  void openForLoad(const std::string& fileName);
  // Opens the file for writing; nothing reaches it before close.
  void openForSave(const std::string& fileName);
  // Saving with no file: the parts transferred afterwards are written into the items only, for
  // their references to be read (DocumentReferences); close is not called.
  void openForWalk();
  // Load: resolves references and runs every loaded object's postLoad. Save: checks the
  // references, writes the document and replaces the file; on failure the previous file stays
  // as it was and a PersistenceException is thrown.
  void close();

  bool isLoading() const { return loading_; }
  bool isSaving() const { return !loading_; }
  const std::string& getApplicationName() const { return applicationName_; }
  PersistentStorage* getStorage() const { return storage_; }
  PersistenceVersionTable* getVersionTable() const { return versionTable_; }
  // The items a save (or a walk) has written so far.
  const PersistentDataWriter& writer() const { return writer_; }
  // The application data version found in the file being loaded.
  int getFileDataVersion() const { return reader_.getFileDataVersion(); }
  // Takes an object of this load that its owner replaces before the load is over. Pointers to
  // it and its postLoad are still queued, so it lives until close has resolved them; when
  // saving it goes at once.
  void keepUntilResolved(std::unique_ptr<PersistentObject> object);

  // ---- Scalars and strings. A stored text that holds no value of the type raises
  // PersistenceException "string conversion error for <key> (<text>)".
  void transferInt(const char* key, int& field, bool owned = false, Factory* factory = nullptr);
  void transferReal(const char* key, double& field, bool owned = false, Factory* factory = nullptr);
  void transferBool(const char* key, bool& field, bool owned = false, Factory* factory = nullptr);
  void transferChar(const char* key, char& field, bool owned = false, Factory* factory = nullptr);
  void transferString(const char* key, std::string& field, bool owned = false, Factory* factory = nullptr);

  // A text that must be one of a few words the program knows (a structure type, a density).
  // Loading refuses any other text with "the value of <key> is not a known word ("<text>") at line
  // <n>; the words known are ..."; `spellings` are further texts that earlier versions or reports
  // wrote for a word, each read as the word it stands for.
  struct WordSpelling {
    const char* written;
    const char* word;
  };
  void transferWord(const char* key, std::string& field, std::initializer_list<const char*> words,
                    std::initializer_list<WordSpelling> spellings = {});
  // The same for a character that stands for one of a few choices (a direction 'N' or 'S'): the
  // text must be exactly one of the letters, blanks around it allowed.
  void transferLetter(const char* key, char& field, std::string_view letters);

  // While loading: from here on the line of every value read goes into the lines (see
  // FieldLines); null stops it.
  void recordFieldLines(FieldLines* lines) { reader_.recordFieldLines(lines); }
  // While loading: the line of the item read last (0 when none was), and whether the document
  // holds the key in the block being read.
  int lastLine() const;
  bool holdsKey(const char* key) const;
  // While loading: the line of the item stored under the key (a path inside the block being read,
  // "Factors._3"), however the file sets its items out; 0 when the block holds none.
  int lineOf(const std::string& key) const;
  // While loading a whole document (not a part read alone): from here on an object block must name
  // the class of the object read there (when it names one), a container must hold an entry for
  // every place it reads, and close refuses the first key of the document that nothing of the
  // load read, naming its path and line, unless `retired` takes its path (dotted, without a
  // leading dot: "AppManager.BridgeModel.Spans._1.Length"). Every block and value the program
  // writes is read back; what else a document holds is misspelt or misplaced and would be
  // dropped unseen.
  void readAsWholeDocument(std::function<bool(const std::string& path)> retired = nullptr);
  // While loading: the key, in the block being read, may stand unread with all it holds. For a
  // key that the program wrote in the version the document comes from and no longer reads: the
  // object that owns the block says so in its persist, for the versions that wrote the key, so a
  // document of a later version that holds it is still refused.
  void acceptUnread(const char* key);
  // While loading: the paths and lines of the keys nothing has read so far, in document order.
  std::vector<std::pair<std::string, int>> unreadKeys() const;
  // While loading: the keys directly inside the block being read that nothing has read so far
  // (and readAsWholeDocument's `retired` does not take), in document order, as key and line.
  std::vector<std::pair<std::string, int>> unreadKeysHere() const;
  // While loading: whether the key, in the block being read, stores a reference that names an
  // object (followed through references to references; an item that is no reference names
  // itself); nothing when the block holds no such key. For a null reference `line` is set to its
  // line. The key counts as read.
  std::optional<bool> storedReferenceNames(const char* key, int& line) const;
  // Refuses the key's value: "the value of <key> <what> (<text>) at line <n><tail>", at the line of
  // the item stored under the key in the block being read (else at line, where given, or at the
  // item read last).
  [[noreturn]] void refuseValue(const char* key, const std::string& what, const std::string& text,
                                const std::string& tail = {}, int line = 0) const;

  // An enumeration (or int) stored by its persisted name; a value or name outside the mapping
  // raises PersistenceException "Enum mapping failure for <key> (<value>)", with the item's path
  // as key and the name quoted when loading, followed by its line and the names the mapping knows.
  template <class E>
  requires(std::is_enum_v<E> || std::is_integral_v<E>) void transferEnum(const char* key, E& field,
                                                                         const EnumMapping& mapping) {
    int value = static_cast<int>(field);
    if (loading_) {
      reader_.setPointerMode(false, nullptr);
      if (reader_.readEnum(key, value, mapping)) {
        field = static_cast<E>(value);
        reader_.noteFieldLine(key);
      }
    } else {
      writer_.setOwned(false);
      writer_.writeEnum(key, value, mapping);
    }
  }

  // ---- Objects and pointers.
  // An embedded object: its own items inside an object block; read into the existing object.
  void transferObject(const char* key, PersistentObject& object, bool owned = false,
                      Factory* factory = nullptr);

  // Owned: the object in full (created on load through the factory, or as a default T when
  // the pointer is null and there is no factory). Not owned: a reference to an object that the
  // document stores elsewhere, patched at close; a missing key raises
  // PersistentItemNotFoundException.
  template <class T>
  void transferPointer(const char* key, T*& pointer, bool owned = false, Factory* factory = nullptr) {
    static_assert(std::is_base_of_v<PersistentObject, T>, "pointee must be a PersistentObject");
    if (!loading_) {
      writer_.setOwned(owned);
      writer_.writePointer(key, pointer);
      return;
    }
    reader_.setPointerMode(owned, factory);
    if (!owned) {
      reader_.readReference(key, pointer);
      return;
    }
    if (factory) {
      if (PersistentObject* created = reader_.createObject(key)) {
        if (T* typed = dynamic_cast<T*>(created)) {
          delete pointer;
          pointer = typed;
        } else {
          delete created;
        }
      }
    } else if (!pointer) {
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) pointer = new T();
    }
    if (pointer) reader_.readObject(key, *pointer);
  }
  // A std::unique_ptr is always owned, whatever the flag says.
  template <class T>
  void transferPointer(const char* key, std::unique_ptr<T>& pointer, bool /*owned*/,
                       Factory* factory = nullptr) {
    transferPointer(key, pointer, factory);
  }
  template <class T>
  void transferPointer(const char* key, std::unique_ptr<T>& pointer, Factory* factory = nullptr) {
    T* raw = pointer.release();
    try {
      transferPointer(key, raw, true, factory);
    } catch (...) {
      pointer.reset(raw);
      throw;
    }
    pointer.reset(raw);
  }

  // ---- Containers: a block with the element count and one element per item, named "_1",
  // "_2", ... (zero-padded to the digits of the count). Loading resizes the container to the
  // stored count; a missing key leaves it unchanged.

  // Elements of int, double, char or std::string.
  template <class C>
  void transferVector(const char* key, C& values, bool owned = false, Factory* factory = nullptr) {
    using V = typename C::value_type;
    static_assert(std::is_same_v<V, int> || std::is_same_v<V, double> || std::is_same_v<V, char> ||
                      std::is_same_v<V, std::string>,
                  "value containers hold int, double, char or std::string");
    int count = 0;
    if (!beginContainer(key, values, owned, factory, count)) return;
    if (loading_) values.resize(static_cast<std::size_t>(count));
    int index = 1;
    for (auto& value : values) transferValue(indexedName(index++, count).c_str(), value, owned, factory);
    endContainer(key);
  }

  // Persistent objects held by value; new elements are default-constructed.
  template <class C>
  void transferObjectVector(const char* key, C& objects, bool owned = false, Factory* factory = nullptr) {
    static_assert(std::is_base_of_v<PersistentObject, typename C::value_type>,
                  "elements must be PersistentObjects");
    int count = 0;
    if (!beginContainer(key, objects, owned, factory, count)) return;
    if (loading_) objects.resize(static_cast<std::size_t>(count));
    int index = 1;
    for (auto& object : objects) transferObject(indexedName(index++, count).c_str(), object, owned, factory);
    endContainer(key);
  }

  // Pointers (raw or std::unique_ptr) to persistent objects. Loading an owned container first
  // deletes the objects beyond the stored count; new places start null.
  template <class C>
  void transferPointerVector(const char* key, C& pointers, bool owned = false, Factory* factory = nullptr) {
    int count = 0;
    if (!beginContainer(key, pointers, owned, factory, count)) return;
    if (loading_) {
      if (owned || persistence_detail::isUniquePointer<typename C::value_type>) {
        auto it = pointers.begin();
        std::advance(it, std::min<std::size_t>(pointers.size(), static_cast<std::size_t>(count)));
        for (; it != pointers.end(); ++it) releaseElement(*it);
      }
      pointers.resize(static_cast<std::size_t>(count));
    }
    int index = 1;
    for (auto& pointer : pointers)
      transferElement(indexedName(index++, count).c_str(), pointer, owned, factory);
    endContainer(key);
  }

  // A fixed array of doubles: loading reads at most length elements and leaves the rest.
  void transferRealArray(const char* key, double* values, int length);
  template <std::size_t N>
  void transferRealArray(const char* key, double (&values)[N]) {
    transferRealArray(key, values, static_cast<int>(N));
  }
  template <std::size_t N>
  void transferRealArray(const char* key, std::array<double, N>& values) {
    transferRealArray(key, values.data(), static_cast<int>(N));
  }

  // ---- The same operations under the names the model code uses.
  template <class T>
  void transferReference(const char* key, T*& pointer) {
    transferPointer(key, pointer, false, nullptr);
  }
  template <class T>
  void transferOwnedPointer(const char* key, T*& pointer, Factory* factory = nullptr) {
    transferPointer(key, pointer, true, factory);
  }
  template <class T>
  void transferOwnedPointer(const char* key, std::unique_ptr<T>& pointer, Factory* factory = nullptr) {
    transferPointer(key, pointer, factory);
  }
  template <class C>
  void transferPointerList(const char* key, C& pointers, bool owned, Factory* factory = nullptr) {
    transferPointerVector(key, pointers, owned, factory);
  }
  template <class C>
  void transferOwnedList(const char* key, C& pointers, Factory* factory = nullptr) {
    transferPointerVector(key, pointers, true, factory);
  }
  template <class C>
  void transferReferenceList(const char* key, C& pointers) {
    transferPointerVector(key, pointers, false, nullptr);
  }
  template <class C>
  void transferObjectList(const char* key, C& objects) {
    transferObjectVector(key, objects);
  }
  template <class C>
  void transferValueList(const char* key, C& objects) {
    transferObjectVector(key, objects);
  }
  template <class C>
  void transferIntList(const char* key, C& values) {
    static_assert(std::is_same_v<typename C::value_type, int>);
    transferVector(key, values);
  }
  template <class C>
  void transferRealList(const char* key, C& values) {
    static_assert(std::is_same_v<typename C::value_type, double>);
    transferVector(key, values);
  }
  template <class C>
  void transferCharList(const char* key, C& values) {
    static_assert(std::is_same_v<typename C::value_type, char>);
    transferVector(key, values);
  }
  template <class C>
  void transferStringList(const char* key, C& values) {
    static_assert(std::is_same_v<typename C::value_type, std::string>);
    transferVector(key, values);
  }

  // Element name i (1-based) of a container of count elements: "_" and i zero-padded to the
  // number of digits of count.
  static std::string indexedName(int index, int count);

 private:
  // Opens the block of a container; false when nothing further is to be transferred.
  template <class C>
  bool beginContainer(const char* key, const C& container, bool owned, Factory* factory, int& count) {
    if (loading_) {
      reader_.setPointerMode(owned, factory);
      return reader_.beginBlock(key, count, -1, owned);
    }
    writer_.setOwned(owned);
    count = static_cast<int>(container.size());
    return writer_.beginBlock(key, count);
  }
  void endContainer(const char* key);

  void transferValue(const char* key, int& value, bool owned, Factory* factory) {
    transferInt(key, value, owned, factory);
  }
  void transferValue(const char* key, double& value, bool owned, Factory* factory) {
    transferReal(key, value, owned, factory);
  }
  void transferValue(const char* key, char& value, bool owned, Factory* factory) {
    transferChar(key, value, owned, factory);
  }
  void transferValue(const char* key, std::string& value, bool owned, Factory* factory) {
    transferString(key, value, owned, factory);
  }

  template <class T>
  static void releaseElement(T*& pointer) {
    delete pointer;
    pointer = nullptr;
  }
  template <class T, class D>
  static void releaseElement(std::unique_ptr<T, D>& pointer) {
    pointer.reset();
  }
  template <class T>
  void transferElement(const char* key, T*& pointer, bool owned, Factory* factory) {
    transferPointer(key, pointer, owned, factory);
  }
  template <class T>
  void transferElement(const char* key, std::unique_ptr<T>& pointer, bool, Factory* factory) {
    transferPointer(key, pointer, factory);
  }

  // Reads a scalar's value text; false when the key is absent.
  bool readScalar(const char* key, int kind, std::string& text, bool owned, Factory* factory);
  [[noreturn]] static void conversionError(const char* key, const std::string& text);

  std::string applicationName_;
  bool loading_ = true;
  PersistentStorage* storage_;
  PersistenceVersionTable* versionTable_;
  PersistentDataReader reader_;
  PersistentDataWriter writer_;
};
