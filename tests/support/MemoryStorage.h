#pragma once

// A document storage in memory, and saving or loading one object through it: used by the tests
// of every folder that persists objects and by the document fuzz target.

#include <sstream>
#include <string>

#include "core/Persistence.h"
#include "core/PersistentDataFormatter.h"
#include "core/PersistentDataParser.h"
#include "core/PersistentStorage.h"
#include "core/XMLPersistentDataFormatter.h"
#include "core/XMLPersistentDataParser.h"

namespace test_support {

// Keeps the document in a string; a write becomes the document only at close, like the file
// storage.
class MemoryStorage : public PersistentStorage {
 public:
  MemoryStorage() : PersistentStorage(&xmlParser_, &xmlFormatter_) {}
  MemoryStorage(PersistentDataParser* parser, PersistentDataFormatter* formatter)
      : PersistentStorage(parser, formatter) {}

  void openRead(const std::string&) override {
    in_.str(document);
    in_.clear();
  }
  void openWrite(const std::string&) override {
    out_.str("");
    out_.clear();
    writing_ = true;
  }
  void close() override {
    if (writing_) document = out_.str();
    writing_ = false;
    ++closes;
  }
  void discard() override {
    writing_ = false;
    ++discards;
  }
  std::istream& getInputStream() override { return in_; }
  std::ostream& getOutputStream() override { return out_; }

  std::string document;
  int closes = 0;
  int discards = 0;

 private:
  XMLPersistentDataParser xmlParser_;
  XMLPersistentDataFormatter xmlFormatter_;
  std::istringstream in_;
  std::ostringstream out_;
  bool writing_ = false;
};

// Saves one object under the key and returns the document text.
inline std::string saveObject(PersistentObject& object, const char* key = "Root") {
  MemoryStorage storage;
  PersistenceVersionTable* noTable = nullptr;
  Persistence persistence("Orvale", &storage, noTable);
  persistence.openForSave("memory");
  persistence.transferObject(key, object);
  persistence.close();
  return storage.document;
}

// Loads the document into the object under the key.
inline void loadObject(const std::string& document, PersistentObject& object, const char* key = "Root") {
  MemoryStorage storage;
  storage.document = document;
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForLoad("memory");
  persistence.transferObject(key, object);
  persistence.close();
}

}  // namespace test_support
