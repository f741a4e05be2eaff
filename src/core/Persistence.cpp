/*
 * Sends every field transfer either to the reader, which looks up a stored item and fills the
 * field from its text, or to the writer, which adds an item holding the field as text; loading_
 * picks the side. One of the openFor calls must come first, since it sets that flag and prepares
 * the reader or writer. A load is read in full on opening, but its references wait for close. A
 * save gathers in the writer, and only close hands it to the storage. Containers go through a
 * block that is ended only if beginning it returned true.
 */
#include "core/Persistence.h"

#include <vector>

#include "core/PersistentStorage.h"

Persistence::Persistence(std::string applicationName, PersistentStorage* storage,
                         PersistenceVersionTable* versionTable)
    : applicationName_(std::move(applicationName)), storage_(storage), versionTable_(versionTable) {}

Persistence::~Persistence() = default;

void Persistence::openForLoad(const std::string& fileName) {
  if (!storage_) throw PersistenceException("no storage for the document");
  storage_->openRead(fileName);
  // Set before the reader runs, because load is handed this object and whatever asks it for its
  // mode meanwhile must see a load.
  loading_ = true;
  try {
    reader_.load(*this, *storage_, versionTable_);
  } catch (...) {
    // A second failure while closing is swallowed here, so the caller gets the error that stopped
    // the load.
    try {
      storage_->close();
    } catch (...) {
    }
    throw;
  }
}

// The mode changes only after the file is open and the writer has begun; if either throws,
// loading_ keeps its earlier value.
void Persistence::openForSave(const std::string& fileName) {
  if (!storage_) throw PersistenceException("no storage for the document");
  storage_->openWrite(fileName);
  writer_.begin(*this, versionTable_);
  loading_ = false;
}

// Needs no storage, so a null one is accepted here, whereas close would throw on it.
void Persistence::openForWalk() {
  writer_.begin(*this, versionTable_);
  loading_ = false;
}

void Persistence::close() {
  if (!storage_) throw PersistenceException("no storage for the document");
  if (loading_) {
    try {
      // References are resolved while the storage is still open. If that fails, the storage is
      // closed all the same and the resolving error goes on to the caller, not one from closing.
      reader_.resolveReferences();
    } catch (...) {
      try {
        storage_->close();
      } catch (...) {
      }
      throw;
    }
    storage_->close();
    return;
  }
  try {
    writer_.finish(*storage_);
  } catch (const PersistenceException& e) {
    // The text is copied before discard runs. A subclass such as PersistentItemNotFoundException
    // reaches the caller as a plain PersistenceException with the same text.
    const std::string text = e.what();
    storage_->discard();
    throw PersistenceException(text);
  } catch (...) {
    // Other exceptions keep their type, but the output is discarded as well: the close below is
    // reached only after finish has succeeded.
    storage_->discard();
    throw;
  }
  storage_->close();
}

// When saving, nobody takes the pointer over, so the parameter itself deletes the object on
// return.
void Persistence::keepUntilResolved(std::unique_ptr<PersistentObject> object) {
  if (loading_) reader_.keepUntilResolved(std::move(object));
}

// Sets ownership and factory anew for this key, so that the mode of an earlier transfer does not
// carry over. On false the callers return at once and the field keeps its value.
bool Persistence::readScalar(const char* key, int kind, std::string& text, bool owned, Factory* factory) {
  reader_.setPointerMode(owned, factory);
  return reader_.readValue(key, kind, text);
}

void Persistence::conversionError(const char* key, const std::string& text) {
  throw PersistenceException("string conversion error for " + std::string(key) + " (" + text + ")");
}

// The text is parsed apart from the field, which is assigned only on success: a missing key or a
// bad text leaves the old value in place. The line is noted last, so only a field that took a
// stored value gets one. The real, bool and char versions work the same way.
void Persistence::transferInt(const char* key, int& field, bool owned, Factory* factory) {
  if (loading_) {
    std::string text;
    if (!readScalar(key, PersistentDataItem::kInt, text, owned, factory)) return;
    const auto value = PersistentDataItem::parseInt(text);
    // conversionError does not return, so the value below is known to be present.
    if (!value) conversionError(key, text);
    field = *value;
    reader_.noteFieldLine(key);
  } else {
    writer_.setOwned(owned);
    writer_.writeValue(PersistentDataItem::kInt, key, PersistentDataItem::intText(field));
  }
}

void Persistence::transferReal(const char* key, double& field, bool owned, Factory* factory) {
  if (loading_) {
    std::string text;
    if (!readScalar(key, PersistentDataItem::kReal, text, owned, factory)) return;
    const auto value = PersistentDataItem::parseReal(text);
    if (!value) conversionError(key, text);
    field = *value;
    reader_.noteFieldLine(key);
  } else {
    writer_.setOwned(owned);
    writer_.writeValue(PersistentDataItem::kReal, key, PersistentDataItem::realText(field));
  }
}

void Persistence::transferBool(const char* key, bool& field, bool owned, Factory* factory) {
  if (loading_) {
    std::string text;
    if (!readScalar(key, PersistentDataItem::kBool, text, owned, factory)) return;
    const auto value = PersistentDataItem::parseBool(text);
    if (!value) conversionError(key, text);
    field = *value;
    reader_.noteFieldLine(key);
  } else {
    writer_.setOwned(owned);
    writer_.writeValue(PersistentDataItem::kBool, key, PersistentDataItem::boolText(field));
  }
}

void Persistence::transferChar(const char* key, char& field, bool owned, Factory* factory) {
  if (loading_) {
    std::string text;
    if (!readScalar(key, PersistentDataItem::kChar, text, owned, factory)) return;
    const auto value = PersistentDataItem::parseChar(text);
    if (!value) conversionError(key, text);
    field = *value;
    reader_.noteFieldLine(key);
  } else {
    writer_.setOwned(owned);
    writer_.writeValue(PersistentDataItem::kChar, key, PersistentDataItem::charText(field));
  }
}

void Persistence::transferString(const char* key, std::string& field, bool owned, Factory* factory) {
  if (loading_) {
    std::string text;
    if (!readScalar(key, PersistentDataItem::kString, text, owned, factory)) return;
    // Any text is a valid string, so there is no parsing and no conversion error.
    field = std::move(text);
    reader_.noteFieldLine(key);
  } else {
    writer_.setOwned(owned);
    writer_.writeValue(PersistentDataItem::kString, key, field);
  }
}

void Persistence::transferWord(const char* key, std::string& field, std::initializer_list<const char*> words,
                               std::initializer_list<WordSpelling> spellings) {
  // Saving writes the field unchecked; the word lists matter only when loading.
  if (!loading_) {
    transferString(key, field);
    return;
  }
  std::string text;
  if (!readScalar(key, PersistentDataItem::kString, text, false, nullptr)) return;
  // The comparison is exact, including case and blanks. Current words are tried before the other
  // spellings.
  for (const char* word : words) {
    if (text == word) {
      field = std::move(text);
      reader_.noteFieldLine(key);
      return;
    }
  }
  for (const WordSpelling& spelling : spellings) {
    if (text == spelling.written) {
      // The field receives the current word, not the text found, so the next save writes the
      // current word.
      field = spelling.word;
      reader_.noteFieldLine(key);
      return;
    }
  }
  std::vector<std::string> known(words.begin(), words.end());
  for (const WordSpelling& spelling : spellings) known.emplace_back(spelling.written);
  // A damaged document may hold any amount of text there.
  constexpr std::size_t kShown = 64;
  // A text of 64 characters is shown whole; one of 70 is cut to its first 64 and "...".
  const std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
  reader_.refuseValue(key, "is not a known word", "\"" + shown + "\"", "; the words known are " + quotedList(known));
}

void Persistence::transferLetter(const char* key, char& field, std::string_view letters) {
  if (!loading_) {
    transferChar(key, field);
    return;
  }
  std::string text;
  // Read as a string although saving writes a char, so that the whole text can be judged.
  if (!readScalar(key, PersistentDataItem::kString, text, false, nullptr)) return;
  // One letter, blanks around it allowed: read up to its first character, "South" would be 'S'
  // and "0.5" would be '0', each another choice than the one written.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  // Equal positions mean a single character that is not blank: " N " gives 1 and 1, "NS" gives 0
  // and 1. A blank text gives npos twice, so npos is ruled out before it is used as an index.
  if (first != std::string::npos && first == last && letters.find(text[first]) != std::string_view::npos) {
    field = text[first];
    reader_.noteFieldLine(key);
    return;
  }
  std::vector<std::string> known;
  for (const char c : letters) known.push_back(PersistentDataItem::charText(c));
  constexpr std::size_t kShown = 64;
  const std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
  reader_.refuseValue(key, "is not a known word", "\"" + shown + "\"",
                      "; the words known are " + quotedList(known));
}

int Persistence::lastLine() const {
  return loading_ ? reader_.getLastLine() : 0;
}

std::optional<bool> Persistence::storedReferenceNames(const char* key, int& line) const {
  if (!loading_) return std::nullopt;
  const PersistentDataItem* stored = reader_.findItem(key);
  if (!stored) return std::nullopt;
  // A chain of references ends at the null one, or at the item it names.
  if (!stored->isReference()) return true;
  // Set only for a null reference; with the other results the caller's line stays as it was.
  line = stored->getLine();
  return false;
}

int Persistence::lineOf(const std::string& key) const {
  return loading_ ? reader_.lineOfKey(key) : 0;
}

bool Persistence::holdsKey(const char* key) const {
  return loading_ && reader_.findItem(key) != nullptr;
}

void Persistence::acceptUnread(const char* key) {
  if (loading_) reader_.acceptUnread(key);
}

void Persistence::readAsWholeDocument(std::function<bool(const std::string& path)> retired) {
  if (loading_) reader_.readAsWholeDocument(std::move(retired));
}

std::vector<std::pair<std::string, int>> Persistence::unreadKeys() const {
  return loading_ ? reader_.unreadItems() : std::vector<std::pair<std::string, int>>{};
}

std::vector<std::pair<std::string, int>> Persistence::unreadKeysHere() const {
  return loading_ ? reader_.unreadKeysHere() : std::vector<std::pair<std::string, int>>{};
}

void Persistence::refuseValue(const char* key, const std::string& what, const std::string& text,
                              const std::string& tail, int line) const {
  reader_.refuseValue(key, what, text, tail, line);
}

void Persistence::transferObject(const char* key, PersistentObject& object, bool owned, Factory* factory) {
  if (loading_) {
    reader_.setPointerMode(owned, factory);
    reader_.readObject(key, object);
  } else {
    writer_.setOwned(owned);
    writer_.writeObject(key, object);
  }
}

void Persistence::transferRealArray(const char* key, double* values, int length) {
  if (length < 0) length = 0;
  int count = 0;
  if (loading_) {
    reader_.setPointerMode(false, nullptr);
    // Elements past the length would never be read, and the next save would drop them; a
    // shorter array fills what it holds (documents of older versions).
    if (!reader_.beginBlock(key, count, length)) return;
    // The stored elements are named after the stored count, which may claim more than it holds
    // and then have more digits than the length ("_01" against "_1").
    const int n = std::min(count, length);
    // With a stored count of 3 and a length of 5, "_1" to "_3" are read and the last two values
    // stay as they were.
    for (int i = 1; i <= n; ++i) transferReal(indexedName(i, count).c_str(), values[i - 1]);
    reader_.endBlock(key);
  } else {
    writer_.setOwned(false);
    if (!writer_.beginBlock(key, length)) return;
    for (int i = 1; i <= length; ++i) transferReal(indexedName(i, length).c_str(), values[i - 1]);
    writer_.endBlock(key);
  }
}

void Persistence::endContainer(const char* key) {
  if (loading_)
    reader_.endBlock(key);
  else
    writer_.endBlock(key);
}

// The width is the number of digits in count: 120 takes two divisions, so width is 3 and index 7
// becomes "_007". Loading must pass the stored count, or the names will not match those saved.
std::string Persistence::indexedName(int index, int count) {
  std::size_t width = 1;
  for (int rest = count; rest >= 10; rest /= 10) ++width;
  std::string digits = std::to_string(index);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return "_" + digits;
}
