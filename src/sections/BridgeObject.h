#pragma once

#include <string>

#include "core/CloneableObject.h"
#include "core/NamedObject.h"
#include "core/PersistentObject.h"

// Base of every object of the bridge model that the engineer names, the document stores and the
// editors copy. PersistentObject comes first so that a model object's address is also the
// address of its persistent interface. The one class name serves the document, the factories and
// the user interface alike.
class BridgeObject : public PersistentObject, public CloneableObject, public NamedObject {
 public:
  BridgeObject() = default;
  BridgeObject(const BridgeObject& other)
      : PersistentObject(other), CloneableObject(other), NamedObject(other), name_(other.name_) {}
  BridgeObject& operator=(const BridgeObject& other) {
    name_ = other.name_;
    return *this;
  }
  ~BridgeObject() override = default;

  // "Name" is the first key of every model object.
  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "BridgeObject"; }
  // Concrete classes answer a copy of themselves; the base and the abstract families have none.
  BridgeObject* clone() const override { return nullptr; }

  std::string getName() const override { return name_; }
  void setName(const std::string& name) override { name_ = name; }

 private:
  std::string name_;
};
