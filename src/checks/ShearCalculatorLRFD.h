#pragma once

#include <string>

#include "checks/ShearCheckRecords.h"
#include "checks/ShearSectionInput.h"

class ConcreteSpecLRFD;

// The LRFD shear and torsion arithmetic of one check point: the capacities of a side, then the
// five checks of each case (maximum spacing, minimum stirrups, nominal shear, nominal torsion,
// longitudinal steel). Formula errors never stop the checks: each check that depends on a
// failed step stays "not checked" with the formula's text as its remark.
//
// An error of either side's capacities stays in force for every later case of the point (the
// flag is cleared only here, at construction). Of the step slots, 1 (shear depth) and 2
// (concrete term) hold the side computed last, 3 to 6 (beta-theta, equivalent shear, shear
// stress, torsional cracking) the case checked last.
class ShearCalculatorLRFD {
 public:
  ShearCalculatorLRFD() = default;

  // The formulas are not owned and must outlive the cases checked after this call.
  void computeCapacity(const ConcreteSpecLRFD* formulas, const ShearSectionInput& input,
                       ShearCapacityLRFD& capacity);
  // A record with nothing checked when no capacity has been computed.
  ShearCheckLRFD checkCase(const ShearSectionInput& input, const ShearCapacityLRFD& capacity,
                           const ShearDemand& demand);

  void clearOptionFlag() { optionFlag_ = 0; }
  void detachFormulas() { formulas_ = nullptr; }
  bool hasError() const { return errorFlag_ != 0; }
  std::string getErrorText() const { return errorText_; }

  static void noteError(char sourceFlag, const std::string& sourceText, char& targetFlag,
                        std::string& targetText);

  // The section kind the torsion formulas take: the structure's code, except that a solid shape
  // under a box or T girder structure (code 0) takes the forms of a solid section.
  static int torsionSectionKind(const ShearSectionInput& input);
  // Whether the case's torsion is round-off of its other actions (the moment, and the shear and
  // axial force over the shear depth dv), as the analysis of a bridge loaded in its own plane
  // leaves it: no torsion at all, whatever Tcr is.
  static bool isRoundOffTorsion(const ShearDemand& demand, double dv);
  // Relative size of that round-off: such torsion comes out near 1e-15 of the other actions, and
  // a twist of 1e-9 of them is nothing an engineer would design for.
  static constexpr double kRoundOffTorsion = 1e-9;
  // A rectangular beam: the code of a solid section.
  static constexpr int kSolidSectionKind = 3;

 private:
  struct Slot {
    char flag = 0;
    std::string text;
  };

  bool torsionApplies(const ShearDemand& demand, double dv, double Tcr, double phiV) const;
  bool checkMinimumStirrups(const ShearSectionInput& input, const ShearCapacityLRFD& capacity, double AvT,
                            ShearCheckLRFD& result) const;
  void checkNominalShear(const ShearSectionInput& input, const ShearCapacityLRFD& capacity, double AvT,
                         ShearCheckLRFD& result) const;
  void checkMaximumSpacing(const ShearSectionInput& input, const ShearCapacityLRFD& capacity,
                           ShearCheckLRFD& result) const;
  void checkNominalTorsion(const ShearSectionInput& input, const ShearCapacityLRFD& capacity,
                           const ShearDemand& demand, ShearCheckLRFD& result) const;
  void checkLongitudinal(const ShearSectionInput& input, const ShearCapacityLRFD& capacity,
                         const ShearDemand& demand, ShearCheckLRFD& result) const;
  double nonZero(double demand) const { return demand == 0.0 ? tiny_ : demand; }

  double tiny_ = 1.0e-8;
  const ConcreteSpecLRFD* formulas_ = nullptr;  // not owned
  char optionFlag_ = 0;
  char errorFlag_ = 0;
  std::string errorText_;
  Slot slots_[6];
};
