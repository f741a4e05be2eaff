#pragma once

#include <string>

#include "checks/ShearCheckRecords.h"
#include "checks/ShearSectionInput.h"

class ConcreteSpecLFD;
class PrestressSpecLFD;

// The LFD shear arithmetic of one check point, for reinforced or prestressed concrete: the
// capacities of a side (Vs, its concrete limit, the stirrup spacing limit), then the strength
// and minimum-stirrup checks of each case. A formula error of the side computed last keeps
// every later strength check "not checked" with the error's text.
class ShearCalculatorLFD {
 public:
  ShearCalculatorLFD() = default;

  // The formulas are not owned and must outlive the cases checked after the call.
  void computeCapacityRC(const ConcreteSpecLFD* formulas, const ShearSectionInput& input,
                         ShearCapacityLFD& capacity);
  void computeCapacityPS(const PrestressSpecLFD* formulas, const ShearSectionInput& input,
                         ShearCapacityLFD& capacity);
  // An empty record unless exactly one kind of formulas is set.
  ShearCheckLFD checkCase(const ShearSectionInput& input, const ShearCapacityLFD& capacity,
                          const ShearDemand& demand) const;

  void detachFormulas() {
    reinforced_ = nullptr;
    prestressed_ = nullptr;
  }
  bool hasError() const { return errorFlag_; }
  std::string getErrorText() const { return errorText_; }

 private:
  ShearCheckLFD checkCaseRC(const ShearSectionInput& input, const ShearCapacityLFD& capacity,
                            const ShearDemand& demand) const;
  ShearCheckLFD checkCasePS(const ShearSectionInput& input, const ShearCapacityLFD& capacity,
                            const ShearDemand& demand) const;
  void judge(const ShearSectionInput& input, const ShearCapacityLFD& capacity, const ShearDemand& demand,
             double AvMin, char minError, const std::string& minText, ShearCheckLFD& result) const;
  static void checkSpacing(const ShearSectionInput& input, ShearCapacityLFD& capacity);

  const ConcreteSpecLFD* reinforced_ = nullptr;    // not owned
  const PrestressSpecLFD* prestressed_ = nullptr;  // not owned
  bool errorFlag_ = false;
  std::string errorText_;
  double tiny_ = 1.0e-8;
};
