#pragma once

#include "sections/BaseMaterial.h"

// Concrete: the final modulus Ec (the base's elastic modulus) and the modulus at transfer Eci
// follow the specification's formulas from f'c and f'ci, over a density of their own that is
// separate from the density giving the self weight. Each derived value may be the user's instead.
class ConcreteMaterial : public BaseMaterial {
 public:
  ConcreteMaterial();
  ConcreteMaterial(const ConcreteMaterial&) = default;
  ConcreteMaterial& operator=(const ConcreteMaterial& other);
  ~ConcreteMaterial() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "Concrete"; }
  ConcreteMaterial* clone() const override { return new ConcreteMaterial(*this); }
  void copyFrom(const BaseMaterial& other) override;
  void compute() override;

  void setFprimeC(double fc);
  void setFci(double fci);
  void setEci(double eci);
  void setDensityEc(double density);
  void setUnitWeightEc(double unitWeight);
  void setWcByUser(bool byUser);
  void setEcfByUser(bool byUser);
  void setEciByUser(bool byUser);
  void setFrByUser(bool byUser);
  void setFr(double fr);

  double getFprimeC() const;
  double getFci() const;
  double getEci() const;
  double getDensityEc() const;
  double getUnitWeightEc() const;
  bool getWcByUser() const { return wcByUser_; }
  bool getEcfByUser() const { return ecfByUser_; }
  bool getEciByUser() const { return eciByUser_; }
  bool getFrByUser() const { return frByUser_; }
  double getFr() const;

 private:
  void requireComputed() const;

  double fprimeC_ = 0.0;
  double fci_ = 0.0;
  double eci_ = 0.0;
  double densityEc_ = 0.0;
  double unitWeightEc_ = 0.0;
  bool wcByUser_ = false;
  bool ecfByUser_ = false;
  bool eciByUser_ = false;
  bool frByUser_ = false;
  double fr_ = 0.0;
};
