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

namespace persistent_data_writer {

// The string child of that key directly inside the block that starts at the position, or null.
const PersistentDataItem* childString(const std::vector<PersistentDataItem>& items, std::size_t start,
                                      const char* key) {
  int depth = 0;
  for (std::size_t i = start + 1; i < items.size(); ++i) {
    const PersistentDataItem& item = items[i];
    if (item.isBlockEnd()) {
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
  // ("PlacedBasicLoads[1]").
  std::string className = items[start].getValue();
  if (className.empty()) {
    const std::string& key = items[start].getName();
    className = around != nullptr && !around->isObject() && key.size() > 1 && key[0] == '_'
                    ? around->getName() + "[" + key.substr(1) + "]"
                    : key;
  }
  const PersistentDataItem* own = childString(items, start, "Name");
  std::string name = own != nullptr ? own->getValue() : std::string();
  int depth = 0;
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

// The blocks open around a reference, outermost first, as the user's words are found from them.
struct OpenBlock {
  std::size_t start;
  std::string key;
  std::string className;  // empty for a container
  std::string name;       // the object's own "Name", if any
};

// The place of a list element ("_3" is 3), or 0.
int elementNumber(const std::string& key) {
  if (key.size() < 2 || key[0] != '_') return 0;
  int number = 0;
  for (std::size_t i = 1; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9' || number > 100000000) return 0;
    number = number * 10 + (key[i] - '0');
  }
  return number;
}

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// The nearest open object of the class, innermost first, or null.
const OpenBlock* innermost(const std::vector<OpenBlock>& path, const char* className) {
  for (std::size_t k = path.size(); k-- > 0;)
    if (path[k].className == className) return &path[k];
  return nullptr;
}

// The dialog that edits a member's connections.
std::string memberDialog(const std::string& className) {
  if (className == "Span") return "Spans";
  if (className == "Bent" || className == "Column") return "Bents";
  if (className == "BridgeSupport") return "Supports";
  return {};
}

// The referring field as the user finds it: the dialog that edits it and the row or object there
// ("row 1 of Set 1 on the Superstructure page of Number of LL Lanes"); empty where the document's
// own names are all there is to tell.
std::string userWords(const std::vector<OpenBlock>& path, const std::string& field) {
  const auto found = std::find_if(path.rbegin(), path.rend(),
                                  [](const OpenBlock& block) { return !block.className.empty(); });
  if (found == path.rend()) return {};
  const OpenBlock& owner = *found;
  const std::string& kind = owner.className;
  if (kind == "LaneLayInfo" && field == "BridgeObject") {
    const OpenBlock* set = innermost(path, "LaneDistrib");
    std::string page;
    for (const OpenBlock& block : path)
      if (block.key == "SuperLayout" || block.key == "SubstLayout")
        page = block.key == "SuperLayout" ? "Superstructure" : "Substructure";
    std::string words = "row " + std::to_string(elementNumber(owner.key));
    if (set != nullptr && elementNumber(set->key) > 0)
      words += " of Set " + std::to_string(elementNumber(set->key));
    if (!page.empty()) words += " on the " + page + " page";
    return words + " of Number of LL Lanes";
  }
  if (kind == "Span" && (field == "SectionShapes" || field == "Materials"))
    return std::string(field == "Materials" ? "the materials" : "the cross sections") + " of " + owner.name +
           " in Spans";
  if (kind == "ColumnType") return "column type " + quoted(owner.name) + " in Column Types";
  if (kind == "Column" && field == "ColumnType") return "the column type of " + owner.name + " in Bents";
  if (kind == "PrestressCable" && field == "Material")
    return "the material of cable " + quoted(owner.name) + " in Prestress Cable Paths";
  if (kind == "ParabolicPath") {
    const OpenBlock* cable = innermost(path, "PrestressCable");
    return "segment " + std::to_string(elementNumber(owner.key)) + " of cable " +
           quoted(cable != nullptr ? cable->name : std::string()) + " in Prestress Cable Paths";
  }
  if (kind == "ReinfFlexRow")
    return "flexural reinforcement " + quoted(owner.name) + " in Flexural Reinforcement";
  if (kind == "ReinfShearStirrup")
    return "shear reinforcement " + quoted(owner.name) + " in Shear Reinforcement";
  if (kind == "ConnectionHorz" || kind == "ConnectionVert") {
    for (std::size_t k = path.size(); k-- > 0;)
      if (const std::string dialog = memberDialog(path[k].className); !dialog.empty())
        return "the connections of " + path[k].name + " in " + dialog;
    return {};
  }
  if (kind == "EnvelopeVehicle") {
    const OpenBlock* vehicle = innermost(path, "LiveLoadVehicle");
    return "live load vehicle " + quoted(vehicle != nullptr ? vehicle->name : std::string()) +
           " in Live Load Vehicles";
  }
  return {};
}

// Where the reference at the position sits: in the user's words where they are known (the dialog
// and row to open), else its field (the list that holds it, or its own key) and the two objects
// nearest around it.
std::string lostReferenceText(const std::vector<PersistentDataItem>& items, std::size_t at) {
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < at; ++i) {
    if (items[i].isBlockStart()) open.push_back(i);
    if (items[i].isBlockEnd() && !open.empty()) open.pop_back();
  }
  std::string field = items[at].getName();
  if (!open.empty() && !items[open.back()].isObject()) field = items[open.back()].getName();
  std::vector<OpenBlock> path;
  for (const std::size_t start : open) {
    OpenBlock block{start, items[start].getName(), {}, {}};
    if (items[start].isObject()) {
      block.className = items[start].getValue();
      if (const PersistentDataItem* name = childString(items, start, "Name")) block.name = name->getValue();
    }
    path.push_back(std::move(block));
  }
  if (const std::string words = userWords(path, field); !words.empty())
    return words + " names an object that " + PersistentDataWriter::kLostReferenceWords +
           "; nothing was written";
  std::vector<std::string> owners;
  for (std::size_t k = open.size(); k-- > 0 && owners.size() < 2;)
    if (items[open[k]].isObject())
      owners.push_back(objectText(items, open[k], k > 0 ? &items[open[k - 1]] : nullptr));
  std::string text = "the object that " + field;
  if (!owners.empty()) text += " of " + owners[0];
  if (owners.size() > 1) text += " in " + owners[1];
  return text + " refers to " + PersistentDataWriter::kLostReferenceWords + "; nothing was written";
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

  // The first such reference in document order is named, never an address: the same document
  // always gives the same words.
  const std::vector<PersistentDataItem>& items = data_->getItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::uint64_t id = items[i].getAddress();
    if (!items[i].isReference() || id == 0) continue;
    if (entries_.at(objectsById_[id - 1]).state == kReferencedOnly)
      throw PersistenceException(persistent_data_writer::lostReferenceText(items, i));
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
