#pragma once

#include <string>

#include "core/PersistentObject.h"
#include "loads/BasicLoadSet.h"

// A load set the engineer defines and names; the load manager keeps a list of them, each a load
// of its own in the analysis.
class UserLoadSet : public BasicLoadSet {
 public:
  UserLoadSet() = default;
  UserLoadSet(const UserLoadSet&) = default;
  UserLoadSet& operator=(const UserLoadSet&) = default;
  ~UserLoadSet() override = default;

  std::string getClassName() const override { return "UserLoadSet"; }
  UserLoadSet* clone() const override { return new UserLoadSet(*this); }
  void persist(Persistence& persistence) override { BasicLoadSet::persist(persistence); }
};

// Creates an empty user load set whatever class name a document stores.
class UserLoadSetFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};
