#pragma once

#include <string>

#include "sections/BridgeObject.h"
#include "sections/ModelRevision.h"

// A linear-elastic material. The derived values (the shear modulus; for concrete the moduli and
// the density the modulus formulas use) come from the design specification and are guarded by
// the computed flag: every setter clears it, compute sets it, a guarded getter refuses to answer
// while it is clear. Density and unit weight are always kept in step.
class BaseMaterial : public BridgeObject {
 public:
  BaseMaterial();
  BaseMaterial(const BaseMaterial&) = default;
  BaseMaterial& operator=(const BaseMaterial& other);
  ~BaseMaterial() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "ArbitraryMaterial"; }
  BaseMaterial* clone() const override { return new BaseMaterial(*this); }

  // The other material is of the same class.
  virtual void copyFrom(const BaseMaterial& other);
  virtual void invalidate() {
    computed_ = false;
    bumpModelRevision();
  }
  virtual void compute();

  bool isComputed() const { return computed_; }

  void setDensity(double density);
  void setUnitWeight(double unitWeight);
  void setPoissonsRatio(double ratio);
  void setElasticModulus(double modulus);
  void setTemperatureCoeff(double coefficient);
  void setShearModulusByUser(bool byUser);
  void setShearModulus(double modulus);

  double getDensity() const;
  double getUnitWeight() const;
  double getPoissonsRatio() const;
  double getElasticModulus() const;
  double getTemperatureCoeff() const;
  bool getShearModulusByUser() const { return shearModulusByUser_; }
  double getShearModulus() const;

 protected:
  // Loading ends with invalidate and compute, for the class whose own keys come last.
  void finishLoad(Persistence& persistence);
  // A density and the unit weight stored beside it, two forms of one value: a load refuses them
  // where they disagree and takes one alone for both.
  void transferWeight(Persistence& persistence, const char* densityKey, double& density,
                      const char* weightKey, double& unitWeight);

  double density_ = 0.0;
  double unitWeight_ = 0.0;
  double poissonsRatio_ = 0.2;
  double elasticModulus_ = 0.0;
  double temperatureCoeff_ = 6.0e-6;
  bool shearModulusByUser_ = false;
  double shearModulus_ = 0.0;

 private:
  void requireComputed() const;

  bool computed_ = false;
};

// Sets the density from the SI text under an SI user, the unit weight from the US text under a
// US user (the other follows either way).
void setDefaultDensity(BaseMaterial& material, const char* siDensity, const char* usUnitWeight);
