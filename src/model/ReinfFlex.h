#pragma once

#include <string>

#include "core/ReferenceWords.h"
#include "sections/BridgeObject.h"

class BaseMaterial;
class TransportLine;

// Base of the superstructure's flexural reinforcement; rows of bar bundles are its one kind.
class ReinfFlex : public BridgeObject {
 public:
  ReinfFlex() = default;
  ReinfFlex(const ReinfFlex&) = default;
  ReinfFlex& operator=(const ReinfFlex& other) {
    copyFrom(other);
    return *this;
  }
  ~ReinfFlex() override = default;

  void persist(Persistence& persistence) override { BridgeObject::persist(persistence); }
  // Whatever a group names (its span, its steel, its bundles' steel) is edited in Flexural Reinforcement.
  ReferenceWords referenceWords(const ReferencePlace& /*place*/) const override {
    return {"flexural reinforcement \"" + getName() + "\" in Flexural Reinforcement"};
  }
  std::string getClassName() const override { return "ReinfFlex"; }
  ReinfFlex* clone() const override { return new ReinfFlex(*this); }
  virtual void copyFrom(const ReinfFlex& other) {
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
