#pragma once

#include <string>

#include "core/AppObject.h"

// The document's design specification, created with the AppManager and stored under
// "Specification".
class Specification : public AppObject {
 public:
  Specification() = default;
  Specification(const Specification&) = default;
  Specification& operator=(const Specification&) = default;
  ~Specification() override = default;

  std::string getClassName() const override { return "Specification"; }
  Specification* clone() const override { return new Specification(*this); }
  void persist(Persistence& persistence) override;

  // True while an applied change of type or units still has to be followed by its dependants.
  bool isChangeApplied() const;
  // Brings the vehicle library of a document from an older program version up to date.
  void upgradeAfterLoad();
};
