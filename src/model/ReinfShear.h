#pragma once

#include <string>

#include "core/ReferenceWords.h"
#include "sections/BridgeObject.h"

class BaseMaterial;
class TransportLine;

// Base of the superstructure's shear reinforcement; groups of stirrups are its one kind.
class ReinfShear : public BridgeObject {
 public:
  ReinfShear() = default;
  ReinfShear(const ReinfShear&) = default;
  ReinfShear& operator=(const ReinfShear& other) {
    copyFrom(other);
    return *this;
  }
  ~ReinfShear() override = default;

  void persist(Persistence& persistence) override { BridgeObject::persist(persistence); }
  // Whatever a group names (its span, its steel, its bundles' steel) is edited in Shear Reinforcement.
  ReferenceWords referenceWords(const ReferencePlace& /*place*/) const override {
    return {"shear reinforcement \"" + getName() + "\" in Shear Reinforcement"};
  }
  std::string getClassName() const override { return "ReinfShear"; }
  ReinfShear* clone() const override { return new ReinfShear(*this); }
  virtual void copyFrom(const ReinfShear& other) {
    BridgeObject::operator=(other);
    computed_ = other.computed_;
  }
  virtual void invalidate() { computed_ = false; }
  virtual void compute() {}
  // After a change of the user's unit system.
  virtual void recompute() {}
  // How often the reinforcement refers to the material.
  virtual int usesMaterial(const BaseMaterial* /*material*/) const { return 0; }
  virtual void fillTransportLine(TransportLine& /*line*/) const {}

  bool isComputed() const { return computed_; }

 protected:
  bool computed_ = false;
};
