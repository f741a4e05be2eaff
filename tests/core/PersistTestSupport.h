#pragma once

// Shared fixtures of the persistence tests: an in-memory storage and a few persistent classes.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Persistence.h"
#include "core/PersistentDataFormatter.h"
#include "core/PersistentDataParser.h"
#include "core/PersistentStorage.h"
#include "core/XMLPersistentDataFormatter.h"
#include "core/XMLPersistentDataParser.h"

namespace persist_test {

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

// Records postLoad calls in order.
inline std::vector<const PersistentObject*>& postLoadLog() {
  static std::vector<const PersistentObject*> log;
  return log;
}

class Part : public PersistentObject {
 public:
  Part() = default;
  explicit Part(int id) : id(id) {}
  void persist(Persistence& persistence) override { persistence.transferInt("Id", id); }
  std::string getClassName() const override { return "Part"; }
  void postLoad() override { postLoadLog().push_back(this); }

  int id = 0;
};

class SpecialPart : public Part {
 public:
  void persist(Persistence& persistence) override {
    Part::persist(persistence);
    persistence.transferString("Note", note);
  }
  std::string getClassName() const override { return "SpecialPart"; }

  std::string note;
};

class PartFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override {
    ++calls;
    lastName = className;
    if (className == "Part") return new Part();
    if (className == "SpecialPart") return new SpecialPart();
    return nullptr;
  }
  int calls = 0;
  std::string lastName;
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

// A document of the given item lines inside the root element.
inline std::string document(const std::string& body) {
  return "<?xml version='1.0' standalone='yes'?>\r\n<Orvale PersistenceAppVersion='0' "
         "PersistenceLibVersion='3'>\r\n" +
         body + "</Orvale>\r\n";
}

}  // namespace persist_test
