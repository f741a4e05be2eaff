#pragma once

// Documents for the load-input tests: bridge objects stored ahead of the loads that refer to
// them, as the bridge model is stored before the load manager.

#include <memory>
#include <string>
#include <vector>

#include "core/PersistTestSupport.h"
#include "core/Persistence.h"
#include "model/BridgeModel.h"
#include "sections/BridgeObject.h"

namespace load_test {

// Stands in for a span, bent or column where only the object's address matters: a named model
// object with the class name it is given.
class StandIn : public BridgeObject {
 public:
  StandIn() = default;
  StandIn(std::string className, const std::string& name) : className_(std::move(className)) {
    setName(name);
  }
  std::string getClassName() const override { return className_; }
  StandIn* clone() const override { return new StandIn(*this); }
  void persist(Persistence& persistence) override {
    BridgeObject::persist(persistence);
    persistence.transferString("Kind", className_);
  }

 private:
  std::string className_ = "Span";
};

// The bridge objects first, then the object under test, which may refer to them.
template <class T>
class Document : public PersistentObject {
 public:
  void persist(Persistence& persistence) override {
    persistence.transferOwnedList("BridgeObjects", objects);
    persistence.transferObject("Loads", subject);
  }
  std::string getClassName() const override { return "Document"; }

  StandIn* add(const std::string& className, const std::string& name) {
    objects.push_back(std::make_unique<StandIn>(className, name));
    return objects.back().get();
  }

  std::vector<std::unique_ptr<StandIn>> objects;
  T subject;
};

// A bridge model, then the object under test, which may refer to the model's spans, bents and
// columns: the order of a real document.
template <class T>
class BridgeDocument : public PersistentObject {
 public:
  void persist(Persistence& persistence) override {
    persistence.transferObject("BridgeModel", model);
    persistence.transferObject("Loads", subject);
  }
  std::string getClassName() const override { return "Document"; }

  BridgeModel model;
  T subject;
};

// Saves the document and reads it into a fresh one.
template <class D>
void roundTrip(D& original, D& loaded) {
  persist_test::loadObject(persist_test::saveObject(original), loaded);
}

}  // namespace load_test
