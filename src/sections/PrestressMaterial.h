/*
 * Declares a base material extended by two strengths and a relaxation type and persisted as
 * "Prestress"; its three getters need a computed material, which the setters make stale.
 */
#pragma once

#include "sections/BaseMaterial.h"

// Prestressing steel: strand, bars or wires.
class PrestressMaterial : public BaseMaterial {
 public:
  // Documents hold these by name through the table in persist(), so a new type needs an entry
  // there.
  enum RelaxType { LOWLAX = 0, RELIEVED = 1, BARS = 2, WIRES = 3 };

  PrestressMaterial();
  PrestressMaterial(const PrestressMaterial&) = default;
  PrestressMaterial& operator=(const PrestressMaterial& other);
  ~PrestressMaterial() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "Prestress"; }
  PrestressMaterial* clone() const override { return new PrestressMaterial(*this); }
  void copyFrom(const BaseMaterial& other) override;

  void setFpu(double fpu);
  void setFpy(double fpy);
  void setRelaxType(int type);
  double getFpu() const;
  double getFpy() const;
  int getRelaxType() const;

 private:
  void requireComputed() const;

  double fpu_ = 0.0;
  double fpy_ = 0.0;
  int relaxType_ = LOWLAX;
};
