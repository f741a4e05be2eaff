#pragma once

// Shared fixtures of the persistence tests: a few persistent classes over the in-memory storage.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Persistence.h"
#include "support/MemoryStorage.h"

namespace persist_test {

using test_support::loadObject;
using test_support::MemoryStorage;
using test_support::saveObject;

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

// A document of the given item lines inside the root element.
inline std::string document(const std::string& body) {
  return "<?xml version='1.0' standalone='yes'?>\r\n<Orvale PersistenceAppVersion='0' "
         "PersistenceLibVersion='3'>\r\n" +
         body + "</Orvale>\r\n";
}

}  // namespace persist_test
