#include "core/PersistentDataReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/EnumMapping.h"
#include "core/FieldLines.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistenceVersionTable.h"
#include "core/PersistentStorage.h"

namespace {

std::string atLine(int line) {
  return line > 0 ? "at line " + std::to_string(line) : std::string("at an unknown line");
}

// A path as a user finds it in the document: without the dots the qualified names carry around it.
std::string shownPath(const std::string& path) {
  const std::size_t first = path.find_first_not_of('.');
  if (first == std::string::npos) return path;
  return path.substr(first, path.find_last_not_of('.') - first + 1);
}

// The lines of the references of the load whose objects run postLoad on this thread.
thread_local const std::unordered_map<const void*, int>* postLoadReferenceLines = nullptr;

// Makes the lines reachable while postLoad runs, and no longer.
class ReferenceLinesInPostLoad {
 public:
  explicit ReferenceLinesInPostLoad(const std::unordered_map<const void*, int>& lines)
      : previous_(postLoadReferenceLines) {
    postLoadReferenceLines = &lines;
  }
  ReferenceLinesInPostLoad(const ReferenceLinesInPostLoad&) = delete;
  ReferenceLinesInPostLoad& operator=(const ReferenceLinesInPostLoad&) = delete;
  ~ReferenceLinesInPostLoad() { postLoadReferenceLines = previous_; }

 private:
  const std::unordered_map<const void*, int>* previous_;
};

}  // namespace

std::string quotedList(const std::vector<std::string>& words) {
  std::string list;
  for (const std::string& word : words) list += (list.empty() ? "\"" : ", \"") + word + "\"";
  return list;
}

PersistentDataReader::PersistentDataReader() = default;

PersistentDataReader::~PersistentDataReader() = default;

void PersistentDataReader::clear() {
  index_.clear();
  identifiers_.clear();
  resolved_.clear();
  pending_.clear();
  blocks_.clear();
  addedPaths_.clear();
  loadedObjects_.clear();
  kept_.clear();
  containerElements_ = 0;
  entries_.clear();
  referenceLines_.clear();
  lastStored_ = nullptr;
  found_.clear();
  acceptUnread_ = nullptr;
  acceptedUnread_.clear();
  wholeDocument_ = false;
  missingReference_.reset();
  readingObjects_.clear();
  data_.reset();
}

void PersistentDataReader::load(Persistence& context, PersistentStorage& storage,
                                const PersistenceVersionTable* table) {
  clear();
  context_ = &context;
  factory_ = nullptr;
  owned_ = false;
  data_ = std::make_unique<PersistentData>();
  data_->reset(context.getApplicationName(), 0);
  storage.read(*data_);
  fileDataVersion_ = data_->getFileAppVersion();
  data_->qualifyNames();
  if (table) addedPaths_ = data_->applyConversions(*table);
  // The index points into the loaded items (which no longer move) rather than copying them: a
  // document of millions of items would otherwise be held twice.
  index_.reserve(data_->size());
  found_.assign(data_->size(), 0);
  // The blocks open at each item, each with the entries counted in it so far.
  std::vector<std::pair<const PersistentDataItem*, std::size_t>> open;
  for (const auto& item : data_->getItems()) {
    if (item.isBlockEnd()) {
      if (open.empty()) continue;
      if (open.back().first->getKind() != PersistentDataItem::kObject)
        entries_.emplace(open.back().first, open.back().second);
      open.pop_back();
      continue;
    }
    if (!open.empty()) ++open.back().second;
    const auto [entry, added] = index_.emplace(item.getName(), &item);
    // Only one of the two would ever be read, and nothing tells which the writer meant: the other
    // would be dropped without a word, and by the next save.
    if (!added) {
      const std::string& path = item.getName();
      const std::size_t first = path.find_first_not_of('.');
      const std::size_t last = path.find_last_not_of('.');
      std::string shown = first == std::string::npos ? path : path.substr(first, last - first + 1);
      // A damaged document may nest names of any length.
      constexpr std::size_t kShown = 160;
      if (shown.size() > kShown) shown = "..." + shown.substr(shown.size() - kShown);
      throw PersistenceException("the key " + shown + " is given twice, " + atLine(entry->second->getLine()) +
                                 " and " + atLine(item.getLine()));
    }
    if (item.isBlockStart()) open.emplace_back(&item, 0);
  }
  for (const auto& [block, entries] : open)
    if (block->getKind() != PersistentDataItem::kObject) entries_.emplace(block, entries);
  for (const auto& item : data_->getItems()) {
    if (item.getAddress() == 0 || item.isBlockEnd()) continue;
    const auto [entry, added] = identifiers_.emplace(item.getAddress(), Identified{&item, nullptr});
    // Every reference to the identifier would go to one of the two, and nothing tells which was
    // meant: the document is damaged.
    if (!added)
      throw PersistenceException("the identifier " + PersistentDataItem::identifierText(item.getAddress()) +
                                 " is given twice, " + atLine(entry->second.item->getLine()) + " and " +
                                 atLine(item.getLine()));
  }
}

void PersistentDataReader::setPointerMode(bool owned, PersistentObject::Factory* factory) {
  owned_ = owned;
  factory_ = factory;
}

std::string PersistentDataReader::makePath(const std::string& key) const {
  return blocks_.empty() ? dottedPath(key) : joinPath(blocks_.back(), key);
}

const PersistentDataItem* PersistentDataReader::findItem(const std::string& key) const {
  const auto found = index_.find(makePath(key));
  if (found == index_.end()) return nullptr;
  const PersistentDataItem* item = found->second;
  found_[static_cast<std::size_t>(item - data_->getItems().data())] = 1;
  // Every reference followed here ends where this lookup ends; remembering that keeps many
  // references into one long chain of references from costing the chain's length each.
  std::vector<const PersistentDataItem*> chain;
  std::size_t steps = 0;
  while (item->isReference()) {
    if (const auto known = resolved_.find(item); known != resolved_.end()) {
      item = known->second;
      break;
    }
    const auto identifier = PersistentDataItem::parseIdentifier(item->getValue());
    if (!identifier)
      throw PersistenceException("string conversion error for " + shownPath(item->getName()) + " (" +
                                 item->getValue() + ") " + atLine(item->getLine()));
    if (*identifier == 0) break;
    const auto target = identifiers_.find(*identifier);
    if (target == identifiers_.end())
      throw PersistenceException("reference to non-persistent data: " + shownPath(item->getName()) + " (" +
                                 PersistentDataItem::identifierText(*identifier) + ") " + atLine(item->getLine()));
    // References to references are legal, but a chain longer than the document is a loop.
    if (++steps > identifiers_.size())
      throw PersistenceException("circular reference: " + shownPath(found->second->getName()) + " " +
                                 atLine(found->second->getLine()));
    chain.push_back(item);
    item = target->second.item;
  }
  for (const PersistentDataItem* link : chain) resolved_.emplace(link, item);
  return item;
}

bool PersistentDataReader::readItem(PersistentDataItem& item, PersistentObject* object) {
  const PersistentDataItem* stored = findItem(item.getName());
  if (!stored) {
    if (item.isObject() && !addedPaths_.empty()) {
      const std::string path = makePath(item.getName());
      for (const auto& added : addedPaths_) {
        if (path.find(added) != std::string::npos) {
          pushBlock(item.getName());
          return true;
        }
      }
    }
    return false;
  }
  if (stored->getAddress() != 0 && object) {
    // Pointers to the identifier go to the object that read the stored items; an object read
    // later through a reference keeps its own state and must not take them over.
    const auto identified = identifiers_.find(stored->getAddress());
    const auto own = index_.find(makePath(item.getName()));
    const bool throughReference = own != index_.end() && own->second->isReference();
    if (identified != identifiers_.end() && (!throughReference || !identified->second.object))
      identified->second.object = object;
  }
  lastLine_ = stored->getLine();
  lastStored_ = stored;
  // An object block names the class it was written from; read into an object of another class,
  // its keys would be taken for the other class's (a "Steel" read as the "Concrete" it replaced)
  // or dropped. (Only a document read whole is held to it: a part read alone may take a stored
  // object of an unknown class into the object it has.)
  if (wholeDocument_ && item.isObject() && object && stored->isObject() && !stored->getValue().empty() &&
      stored->getValue() != item.getValue()) {
    constexpr std::size_t kShown = 64;
    const std::string& named = stored->getValue();
    throw PersistenceException("the ClassName of " + shownPath(makePath(item.getName())) + " (\"" +
                               (named.size() > kShown ? named.substr(0, kShown) + "..." : named) + "\") " +
                               atLine(stored->getLine()) + " is not the class read there (\"" +
                               item.getValue() + "\")");
  }
  item.setCount(stored->getCount());
  item.setValue(stored->getValue());
  if (stored->isReference()) return false;
  if (item.isObject() && object) loadedObjects_.push_back(object);
  if (item.isBlockStart()) pushBlock(item.getName());
  return true;
}

bool PersistentDataReader::readValue(const char* key, int kind, std::string& valueText) {
  PersistentDataItem item(kind, key);
  if (!readItem(item)) return false;
  checkValueText(key, kind, item.getValue());
  valueText = item.getValue();
  return true;
}

void PersistentDataReader::refuseValue(const char* key, const std::string& what, const std::string& text,
                                       const std::string& tail, int line) const {
  // The key's own line first: a caller counting lines from the item read last would name another
  // line wherever the file holds more than one item to a line.
  int at = lineOfKey(key);
  if (at == 0) at = line > 0 ? line : lastLine_;
  throw PersistenceException("the value of " + std::string(key) + " " + what + " (" + text + ") " +
                             atLine(at) + tail);
}

int PersistentDataReader::lineOfKey(const std::string& key) const {
  if (!data_) return 0;
  const auto own = index_.find(makePath(key));
  return own == index_.end() ? 0 : own->second->getLine();
}

void PersistentDataReader::checkValueText(const char* key, int kind, const std::string& text) const {
  const auto refuse = [&](const char* what) { refuseValue(key, what, text); };
  switch (kind) {
    case PersistentDataItem::kReal:
      // A real of a document stands for a length, a force, a factor: an infinity or NaN in one
      // has only ever come from a damaged or hand-edited file, and would run through every result.
      if (PersistentDataItem::isNonFiniteRealText(text)) refuse("is not a finite number");
      // A decimal comma or a unit after the number: read up to it, the value would be another.
      if (!PersistentDataItem::parseReal(text)) refuse("is not a number");
      break;
    case PersistentDataItem::kInt:
      if (PersistentDataItem::isIntegerBeyondRange(text)) refuse("is not a whole number an integer can hold");
      if (!PersistentDataItem::parseInt(text)) refuse("is not a number");
      break;
    case PersistentDataItem::kBool:
      if (!PersistentDataItem::parseBool(text)) refuse("is neither true nor false");
      break;
    case PersistentDataItem::kChar:
      // Read up to its first character, "South" or "0.5" would be another letter.
      if (!PersistentDataItem::parseChar(text) || !PersistentDataItem::isSingleCharText(text))
        refuse("is not one character");
      break;
    default:
      break;
  }
}

bool PersistentDataReader::beginBlock(const char* key, int& count, int capacity, bool owned) {
  PersistentDataItem item(PersistentDataItem::kBlock, key);
  if (!readItem(item)) return false;
  // Every element takes at least one item, so a larger count can only come from a damaged or
  // hostile document; refusing it keeps a "Size" from allocating without bound.
  // The same holds for all containers of a load together (bar the few read again through a
  // reference): without this, many containers that each claim every item of the document would
  // allocate the square of its size.
  const std::size_t budget = 2 * data_->size() + 1024;
  if (item.getCount() < 0 || static_cast<std::size_t>(item.getCount()) > data_->size() ||
      static_cast<std::size_t>(item.getCount()) > budget - containerElements_) {
    const std::string path = shownPath(blocks_.back());
    popBlock();
    throw PersistenceException("invalid container size for " + path + " (" + std::to_string(item.getCount()) +
                               ") " + atLine(lastLine_));
  }
  const auto refuse = [this](const std::string& what) {
    std::string path = blocks_.back();
    popBlock();
    const std::size_t first = path.find_first_not_of('.');
    if (first != std::string::npos) path = path.substr(first, path.find_last_not_of('.') - first + 1);
    throw PersistenceException("the container " + path + " " + atLine(lastLine_) + " " + what);
  };
  const auto counted = entries_.find(lastStored_);
  const std::size_t held =
      counted != entries_.end() ? counted->second : static_cast<std::size_t>(item.getCount());
  const auto entries = [held] { return std::to_string(held) + (held == 1 ? " entry" : " entries"); };
  // Entries past the count would never be read, and the next save would drop them. Fewer
  // entries than the places read would leave places that the container fills with a default
  // entry the document never held (a station at 0, a vehicle "No Truck"), or a reference to
  // nothing. (A fixed array reads no more places than it takes. A part read alone may fill its
  // places as it sees fit.)
  const std::size_t stated = static_cast<std::size_t>(item.getCount());
  const std::size_t places = capacity >= 0 ? std::min(stated, static_cast<std::size_t>(capacity)) : stated;
  if (held > stated || (wholeDocument_ && held < places))
    refuse("holds " + entries() + " but its Size is " + std::to_string(item.getCount()));
  // Nor would entries past what a fixed container takes.
  if (capacity >= 0 && held > static_cast<std::size_t>(capacity))
    refuse("holds " + entries() + " but takes at most " + std::to_string(capacity));
  // Owned entries numbered otherwise than from _1 to the Size: a place read would find none and
  // stay empty, the entry under another number never read. Refused as a reference missing from
  // its list is where it is read; an entry of a list of values is refused as a key nothing reads.
  if (wholeDocument_ && owned)
    for (std::size_t i = 1; i <= places; ++i) {
      const std::string name = Persistence::indexedName(static_cast<int>(i), item.getCount());
      if (index_.find(makePath(name)) != index_.end()) continue;
      const std::string where = openBlockText();
      popBlock();
      throw PersistentItemNotFoundException(name.c_str(), "'" + name + "' not found in " + where);
    }
  count = item.getCount();
  containerElements_ += static_cast<std::size_t>(count);
  return true;
}

void PersistentDataReader::endBlock(const char* /*key*/) {
  popBlock();
}

void PersistentDataReader::pushBlock(const std::string& key) {
  blocks_.push_back(makePath(key));
}

void PersistentDataReader::popBlock() {
  if (!blocks_.empty()) blocks_.pop_back();
}

bool PersistentDataReader::readObject(const char* key, PersistentObject& object) {
  if (!context_) throw PersistenceException("document not open for loading");
  PersistentDataItem item(key, object);
  if (!readItem(item, &object)) return false;
  const bool owned = owned_;
  PersistentObject::Factory* factory = factory_;
  // A failed load goes on no further: the stack only needs to hold while it succeeds.
  readingObjects_.emplace_back(dynamic_cast<const void*>(&object),
                               blocks_.empty() ? std::string() : blocks_.back());
  object.persist(*context_);
  readingObjects_.pop_back();
  owned_ = owned;
  factory_ = factory;
  popBlock();
  return true;
}

namespace {

// The path of an item inside a block's path, without the dots around it and with each entry's
// place without leading zeros ("CurveRadii._02" as "CurveRadii._2").
std::string relativeFieldPath(const std::string& path, const std::string& block) {
  std::string inside = path.substr(block.size());
  if (!inside.empty() && inside.front() == '.') inside.erase(0, 1);
  if (!inside.empty() && inside.back() == '.') inside.pop_back();
  std::string shown;
  shown.reserve(inside.size());
  for (std::size_t i = 0; i < inside.size(); ++i) {
    shown += inside[i];
    const bool entryStart = inside[i] == '_' && (i == 0 || inside[i - 1] == '.');
    if (!entryStart) continue;
    // Zeros before another digit pad the place.
    while (i + 2 < inside.size() && inside[i + 1] == '0' && inside[i + 2] >= '0' && inside[i + 2] <= '9') ++i;
  }
  return shown;
}

}  // namespace

void PersistentDataReader::noteFieldLine(const char* key, int line) {
  if (line == 0) line = lastLine_;
  if (fieldLines_ == nullptr || readingObjects_.empty() || line <= 0) return;
  const std::string path = makePath(key);
  // The object that reads the value and the one around it, which hands copies of its parts out
  // (a cable its paths).
  const std::size_t from = readingObjects_.size() >= 2 ? readingObjects_.size() - 2 : 0;
  for (std::size_t i = from; i < readingObjects_.size(); ++i) {
    const auto& [object, block] = readingObjects_[i];
    if (path.size() > block.size() && path.compare(0, block.size(), block) == 0)
      fieldLines_->record(object, relativeFieldPath(path, block), line);
  }
}

PersistentObject* PersistentDataReader::createObject(const char* key) {
  const PersistentDataItem* stored = findItem(key);
  if (!stored || !factory_) return nullptr;
  return factory_->create(stored->getValue());
}

void PersistentDataReader::queueReference(const char* key, void* slot,
                                          std::function<bool(PersistentObject*)> assign) {
  const PersistentDataItem* stored = findItem(key);
  if (!stored) {
    const std::string where = openBlockText();
    if (where.empty()) throw PersistentItemNotFoundException(key);
    const std::string message = "'" + std::string(key) + "' not found in " + where;
    // A whole document that lacks the key has most often misspelt it, or the key before it that
    // would have made it unneeded: which key of the block that is, is known only once the load has
    // read all it reads. The slot stays null until then.
    if (!wholeDocument_) throw PersistentItemNotFoundException(key, message);
    if (!missingReference_) missingReference_ = MissingReference{key, blocks_.back(), message};
    pending_.erase(slot);
    referenceLines_.erase(slot);
    return;
  }
  // The line of the reference itself, not of the object it names.
  const auto own = index_.find(makePath(key));
  const int line = own != index_.end() ? own->second->getLine() : stored->getLine();
  referenceLines_[slot] = line;
  noteFieldLine(key, line);
  if (stored->getAddress() != 0 && !stored->isReference())
    pending_[slot] = Pending{stored->getAddress(), makePath(key), line, std::move(assign)};
  else
    pending_.erase(slot);
}

bool PersistentDataReader::readEnum(const char* key, int& value, const EnumMapping& mapping) {
  std::string name;
  if (!readValue(key, PersistentDataItem::kString, name)) return false;
  const std::optional<int> found = mapping.findValue(name);
  if (!found) {
    // The user has to find the entry in the document: say where it is and what it holds. A
    // damaged document may hold any amount of text there.
    constexpr std::size_t kShown = 64;
    const std::string shown = name.size() > kShown ? name.substr(0, kShown) + "..." : name;
    std::string path = makePath(key);
    const std::size_t first = path.find_first_not_of('.');
    if (first != std::string::npos) path = path.substr(first, path.find_last_not_of('.') - first + 1);
    throw PersistenceException("Enum mapping failure for " + path + " (\"" + shown + "\") " + atLine(lastLine_) +
                               "; the words known are " + quotedList(mapping.getNames()));
  }
  value = *found;
  return true;
}

std::string PersistentDataReader::openBlockText() const {
  if (blocks_.empty()) return {};
  const auto block = index_.find(blocks_.back());
  return shownPath(blocks_.back()) + " " + atLine(block == index_.end() ? 0 : block->second->getLine());
}

void PersistentDataReader::readAsWholeDocument(std::function<bool(const std::string& path)> retired) {
  acceptUnread_ = std::move(retired);
  wholeDocument_ = true;
}

void PersistentDataReader::acceptUnread(const std::string& key) {
  acceptedUnread_.insert(makePath(key));
}

bool PersistentDataReader::mayStandUnread(const PersistentDataItem& item) const {
  return acceptedUnread_.count(item.getName()) > 0 || (acceptUnread_ && acceptUnread_(shownPath(item.getName())));
}

std::vector<std::pair<std::string, int>> PersistentDataReader::unreadItems() const {
  std::vector<std::pair<std::string, int>> unread;
  if (!data_) return unread;
  const auto& items = data_->getItems();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!found_[i] && !items[i].isBlockEnd()) unread.emplace_back(shownPath(items[i].getName()), items[i].getLine());
  return unread;
}

void PersistentDataReader::checkEveryItemRead() const {
  if (!data_) return;
  const auto& items = data_->getItems();
  // The items inside a block that nothing read go unread with it; the block is the one to name.
  std::size_t skipDepth = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PersistentDataItem& item = items[i];
    if (skipDepth > 0) {
      if (item.isBlockEnd())
        --skipDepth;
      else if (item.isBlockStart())
        ++skipDepth;
      continue;
    }
    if (item.isBlockEnd() || found_[i]) continue;
    if (mayStandUnread(item)) {
      if (item.isBlockStart()) skipDepth = 1;
      continue;
    }
    const std::string path = shownPath(item.getName());
    std::string shown = path;
    constexpr std::size_t kShown = 160;
    if (shown.size() > kShown) shown = "..." + shown.substr(shown.size() - kShown);
    // Inside an object of another class than its keys are written for (a ClassName changed by
    // hand), the class is what to mend: say which the object is.
    std::string within;
    const std::string& qualified = item.getName();
    const std::size_t parentEnd = qualified.rfind('.', qualified.size() - 2);
    if (parentEnd != std::string::npos && parentEnd > 0) {
      const auto parent = index_.find(std::string_view(qualified).substr(0, parentEnd + 1));
      if (parent != index_.end() && parent->second->isObject() && !parent->second->getValue().empty())
        within = " in the object of class \"" + parent->second->getValue() + "\" " +
                 atLine(parent->second->getLine());
    }
    throw PersistenceException("the key " + shown + " " + atLine(item.getLine()) +
                               " is not one the program reads" + within +
                               " (misspelt, or in the wrong place): its value would not be used, and the "
                               "next save would drop it");
  }
}

std::vector<std::pair<std::string, int>> PersistentDataReader::unreadKeysIn(const std::string& block) const {
  std::vector<std::pair<std::string, int>> unread;
  if (!data_) return unread;
  const auto& items = data_->getItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PersistentDataItem& item = items[i];
    if (item.isBlockEnd() || found_[i]) continue;
    // Directly inside the block: the rest of the name holds no further dot but its last.
    const std::string& name = item.getName();
    if (name.size() <= block.size() + 1 || name.compare(0, block.size(), block) != 0 ||
        name.find('.', block.size()) != name.size() - 1)
      continue;
    if (mayStandUnread(item)) continue;
    unread.emplace_back(name.substr(block.size(), name.size() - block.size() - 1), item.getLine());
  }
  return unread;
}

std::vector<std::pair<std::string, int>> PersistentDataReader::unreadKeysHere() const {
  if (blocks_.empty()) return {};
  return unreadKeysIn(blocks_.back());
}

void PersistentDataReader::refuseMissingReference() const {
  const MissingReference& missing = *missingReference_;
  std::string unread;
  const std::vector<std::pair<std::string, int>> keys = unreadKeysIn(missing.block);
  if (!keys.empty())
    unread = ", which holds the key " + keys.front().first + " " + atLine(keys.front().second) +
             " that the program does not read (misspelt, or in the wrong place)";
  throw PersistentItemNotFoundException(missing.key, missing.message + unread);
}

void PersistentDataReader::resolveReferences() {
  if (wholeDocument_ && missingReference_) refuseMissingReference();
  if (wholeDocument_) checkEveryItemRead();
  for (auto& [slot, reference] : pending_) {
    const auto target = identifiers_.find(reference.identifier);
    PersistentObject* object = target == identifiers_.end() ? nullptr : target->second.object;
    // A document may name any item as a reference target; a pointer only ever takes an object
    // of its own class.
    if (!reference.assign(object))
      throw PersistenceException("reference to data of another kind: " + shownPath(reference.path) + " (" +
                                 PersistentDataItem::identifierText(reference.identifier) + ") " +
                                 atLine(reference.line));
  }
  const std::vector<PersistentObject*> loaded = std::move(loadedObjects_);
  const std::vector<std::unique_ptr<PersistentObject>> kept = std::move(kept_);
  const std::unordered_map<const void*, int> lines = std::move(referenceLines_);
  clear();
  const ReferenceLinesInPostLoad reachable(lines);
  for (PersistentObject* object : loaded) object->postLoad();
}

int PersistentDataReader::lineOfReference(const void* slot) {
  if (!postLoadReferenceLines) return 0;
  const auto found = postLoadReferenceLines->find(slot);
  return found == postLoadReferenceLines->end() ? 0 : found->second;
}
