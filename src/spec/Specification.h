#pragma once

#include <string>

#include "core/AppObject.h"

// The document's design specification: the design code (LRFD or LFD) and the unit system in
// which that code is written (SI or US, independent of the user's display units). Created with
// the AppManager and stored under "Specification". Code formulas read the type and unit system
// at every call and cache nothing.
class Specification : public AppObject {
 public:
  static constexpr int kLRFD = 0;
  static constexpr int kLFD = 1;
  static constexpr int kSI = 0;
  static constexpr int kUS = 1;

  Specification() = default;
  Specification(const Specification&) = default;
  Specification& operator=(const Specification&) = default;
  ~Specification() override = default;

  std::string getClassName() const override { return "Specification"; }
  Specification* clone() const override { return new Specification(*this); }
  void persist(Persistence& persistence) override;

  int getSpecType() const { return specType_; }
  int getSpecUnit() const { return specUnit_; }

  // Change of design code or unit system, in three steps around the dependants' reactions:
  // mark pending ('-'), apply the new type and units ('+'), reset ('X').
  void markChangePending(bool typeChanged);
  void applyChange(int type, int units);
  void resetChange();
  bool isChangePending() const { return changeMarker_ == '-'; }
  // True while an applied change of type or units still has to be followed by its dependants.
  bool isChangeApplied() const { return changeMarker_ == '+'; }
  bool isTypeChanged() const { return typeChanged_; }
  char getChangeMarker() const { return changeMarker_; }

  // Brings the vehicle library of a document from an older program version up to date.
  void upgradeAfterLoad();

  // Material properties the code prescribes; values in internal units. A range problem comes
  // back as a message with the value still computed.
  double calcShearModulus(double elasticModulus, double poissonRatio) const;
  void calcConcreteDensity(double fc, double& density, double& unitWeight, std::string& message) const;
  double calcConcreteModulus(double density, double unitWeight, double fc, std::string& message) const;
  double calcModulusOfRupture(double fc) const;

 private:
  int specType_ = kLRFD;
  int specUnit_ = kUS;
  bool typeChanged_ = false;
  char changeMarker_ = 'X';
};
