#pragma once

#include <string>
#include <vector>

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

  // ---- Built-in load factors of the design code (SpecificationLoadFactors.cpp): the limit
  // states (LRFD) or load groups (LFD), the factor columns, one factor and the LRFD load
  // modifier. The first three read the type at every call; for a type other than LRFD or LFD
  // the lists stay as they were and the factor is 0.0.
 public:
  // Three parallel lists: short name ("STR-I", "GRP-IPW"), long name, kind ("STR", "EXT", "SER",
  // "FAT"). Each list is replaced whole.
  void getLimitStateNames(std::vector<std::string>& shortNames, std::vector<std::string>& longNames,
                          std::vector<std::string>& kinds) const;
  // Three parallel lists: load code, second key, third key of every factor column.
  void getLoadFactorColumns(std::vector<std::string>& codes, std::vector<std::string>& secondKeys,
                            std::vector<std::string>& thirdKeys) const;
  // The built-in factor of a limit state (short name) and a column; 0.0 for keys the tables do
  // not know. Under LFD the third key plays no part.
  double getLoadFactor(const std::string& limitState, const std::string& code, const std::string& secondKey,
                       const std::string& thirdKey) const;
  // Strength: the product of the three etas; extreme event: the importance eta; otherwise 1.0.
  double calcLoadModifier(const std::string& kind, double ductility, double redundancy,
                          double importance) const;

 private:
  static void lrfdLimitStateNames(std::vector<std::string>& shortNames, std::vector<std::string>& longNames,
                                  std::vector<std::string>& kinds);
  static void lrfdLoadFactorColumns(std::vector<std::string>& codes, std::vector<std::string>& secondKeys,
                                    std::vector<std::string>& thirdKeys);
  static double lrfdLoadFactorTable(const std::string& limitState, const std::string& code,
                                    const std::string& secondKey, const std::string& thirdKey);
  static void lfdLimitStateNames(std::vector<std::string>& shortNames, std::vector<std::string>& longNames,
                                 std::vector<std::string>& kinds);
  static void lfdLoadFactorColumns(std::vector<std::string>& codes, std::vector<std::string>& secondKeys,
                                   std::vector<std::string>& thirdKeys);
  static double lfdLoadFactorTable(const std::string& group, const std::string& code,
                                   const std::string& secondKey);
};
