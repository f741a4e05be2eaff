/*
 * Declares the steel material, which extends the base material's copying and persistence with one
 * value, fy_.
 */
#pragma once

#include "sections/BaseMaterial.h"

// Reinforcing steel.
class SteelMaterial : public BaseMaterial {
 public:
  SteelMaterial();
  SteelMaterial(const SteelMaterial&) = default;
  // Assignment goes through copyFrom, so a new field must be added there too.
  SteelMaterial& operator=(const SteelMaterial& other);
  ~SteelMaterial() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "Steel"; }
  SteelMaterial* clone() const override { return new SteelMaterial(*this); }
  void copyFrom(const BaseMaterial& other) override;

  void setFy(double fy);
  double getFy() const;

 private:
  double fy_ = 0.0;
};
