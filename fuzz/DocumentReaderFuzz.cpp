// Reads arbitrary bytes as a document into a small model that uses every kind of transfer, then
// saves the model and loads it again: a refused document is fine, anything else (a crash, a
// sanitizer report, a saved document that does not load back the same) is a fault.
#include <cstdint>
#include <cstdlib>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistenceVersionTable.h"
#include "core/PersistentData.h"
#include "core/PersistentDataParser.h"
#include "core/PersistentStorage.h"
#include "core/XMLPersistentDataFormatter.h"
#include "core/XMLPersistentDataParser.h"
#include "support/MemoryStorage.h"

namespace {

using test_support::MemoryStorage;

const EnumMapping& kindMapping() {
  static const EnumMapping mapping(3, 0, "A", 1, "B", 2, "C");
  return mapping;
}

class Leaf : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    p.transferInt("Id", id);
    p.transferReal("Real", real);
    p.transferBool("Flag", flag);
    p.transferChar("Letter", letter);
    p.transferString("Text", text);
    p.transferEnum("Kind", kind, kindMapping());
  }
  std::string getClassName() const override { return "Leaf"; }
  int id = 0;
  double real = 0;
  bool flag = false;
  char letter = 'a';
  std::string text;
  int kind = 0;
};

class Branch;

class ModelFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};

class Branch : public PersistentObject {
 public:
  void persist(Persistence& p) override {
    p.transferObject("Leaf", leaf);
    p.transferOwnedPointer("Owned", owned);
    p.transferReference("Ref", ref);
    p.transferOwnedList("List", list, &factory);
    p.transferReferenceList("Refs", refs);
    p.transferValueList("Values", values);
    p.transferIntList("Ints", ints);
    p.transferStringList("Texts", texts);
    p.transferRealArray("Array", array);
    p.transferOwnedPointer("Child", child, &factory);
  }
  std::string getClassName() const override { return "Branch"; }

  ModelFactory factory;
  Leaf leaf;
  // Never null: an owned pointer without factory becomes a default object on load.
  std::unique_ptr<Leaf> owned = std::make_unique<Leaf>();
  Leaf* ref = nullptr;
  std::vector<std::unique_ptr<Leaf>> list;
  std::list<Leaf*> refs;
  std::vector<Leaf> values;
  std::vector<int> ints;
  std::vector<std::string> texts;
  double array[4] = {0, 0, 0, 0};
  std::unique_ptr<Branch> child;
};

PersistentObject* ModelFactory::create(const std::string& className) {
  if (className == "Leaf") return new Leaf();
  if (className == "Branch") return new Branch();
  return nullptr;
}

bool load(const std::string& document, Branch& root) {
  MemoryStorage storage;
  storage.setDocument(document);
  try {
    // The program loads with its (empty) version table, so the file's version is looked at.
    PersistenceVersionTable versions;
    Persistence persistence("Orvale", &storage, &versions);
    persistence.openForLoad("fuzz");
    persistence.transferObject("Root", root);
    persistence.close();
    return true;
  } catch (const PersistenceException&) {
    return false;
  }
}

std::string save(Branch& root) {
  MemoryStorage storage;
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForSave("fuzz");
  persistence.transferObject("Root", root);
  persistence.close();
  return storage.document();
}

}  // namespace

// Whether the document loads into the model; the refusal check runs the attacks of the seed
// corpus through it.
bool fuzzDocumentLoads(const std::string& document) {
  Branch model;
  return load(document, model);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  // The plain text form shares the item model; it only has to refuse or parse.
  {
    PersistentData plain;
    plain.reset("Orvale", 0);
    std::istringstream in(input);
    try {
      PersistentDataParser().parse(in, plain);
    } catch (const PersistenceException&) {
    }
  }

  Branch model;
  if (!load(input, model)) return 0;
  std::string saved;
  try {
    saved = save(model);
  } catch (const PersistenceException&) {
    // Only a value outside an enumeration's mapping may stop the save of a loaded model.
    return 0;
  }
  Branch again;
  if (!load(saved, again)) std::abort();
  if (save(again) != saved) std::abort();
  return 0;
}
