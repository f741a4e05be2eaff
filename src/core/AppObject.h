#pragma once

#include <string>

#include "core/CloneableObject.h"
#include "core/NamedObject.h"
#include "core/PersistentObject.h"

// Base of the application-level objects: persistent, cloneable and named, with one name field
// persisted as "Name". Concrete subclasses answer their own class literal and their own copy.
class AppObject : public PersistentObject, public CloneableObject, public NamedObject {
 public:
  AppObject() = default;
  AppObject(const AppObject& other)
      : PersistentObject(other), CloneableObject(other), NamedObject(other), name_(other.name_) {}
  AppObject& operator=(const AppObject& other) {
    name_ = other.name_;
    return *this;
  }
  ~AppObject() override = default;

  void persist(Persistence& persistence) override;
  // The persisted class name is always the class's own literal.
  std::string getClassName() const override = 0;

  std::string getName() const override { return name_; }
  void setName(const std::string& name) override { name_ = name; }

 private:
  std::string name_;
};
