#pragma once

// Saving or loading one object through a document in memory: used by the tests of every folder
// that persists objects and by the document fuzz target.

#include <string>

#include "core/MemoryStorage.h"
#include "core/Persistence.h"

namespace test_support {

using MemoryStorage = ::MemoryStorage;

// Saves one object under the key and returns the document text.
inline std::string saveObject(PersistentObject& object, const char* key = "Root") {
  MemoryStorage storage;
  PersistenceVersionTable* noTable = nullptr;
  Persistence persistence("Orvale", &storage, noTable);
  persistence.openForSave("memory");
  persistence.transferObject(key, object);
  persistence.close();
  return storage.document();
}

// Loads the document into the object under the key.
inline void loadObject(const std::string& document, PersistentObject& object, const char* key = "Root") {
  MemoryStorage storage(document);
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForLoad("memory");
  persistence.transferObject(key, object);
  persistence.close();
}

}  // namespace test_support
