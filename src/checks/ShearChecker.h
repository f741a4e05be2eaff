#pragma once

#include <memory>
#include <string>
#include <vector>

#include "checks/ShearCalculatorLFD.h"
#include "checks/ShearCalculatorLRFD.h"
#include "checks/ShearCheckResults.h"
#include "checks/ShearSectionInput.h"

class BridgeFrame;
class BridgePoint;
class ConcreteSpecification;
class FlexureSection;
class ShearDesignInfo;
class Specification;

// Checks one span point (or one girder of a skewed section) for shear and torsion under the
// strength and extreme-event combinations. A point has two sides: the top side serves the cases
// whose moment is negative, the bottom side all others. The driver sets the inputs, computes the
// capacities, checks every combination, and copies the results out before the next trial.
class ShearChecker {
 public:
  // mode 0 checks the full section, 1 one girder.
  explicit ShearChecker(const Specification* specification, int mode = 0);
  // A copy takes only the specification: no formulas, and empty full-section results.
  ShearChecker(const ShearChecker& other);
  ShearChecker& operator=(const ShearChecker& other);
  virtual ~ShearChecker();

  // The stresses are those of each side's extreme fibre (top fibre for the top side).
  void setInputs(BridgePoint* point, const FlexureSection& topSection, const FlexureSection& bottomSection,
                 const ShearDesignInfo* design, const ShearFlexureValues& topFace,
                 const ShearFlexureValues& bottomFace, double fpeTop, double fpeBottom, double fpcAxial,
                 double fdTop, double fdBottom, double Vd, double Mmax, double Vi, double phiFlexure);
  void createFormulas(bool prestressed);
  void computeCapacities();
  // The four case vectors and the names run in step; each case is checked on the side its moment
  // bends in tension.
  void checkCombination(const std::string& combination, const std::vector<double>& Vu,
                        const std::vector<double>& Mu, const std::vector<double>& Nu,
                        const std::vector<double>& Tu, const std::vector<std::string>& caseNames,
                        bool extremeEvent);
  // A girder carries its share of the section; a count below 1 leaves the inputs alone.
  void divideDemands(int girders);
  void copyResults(ShearCheckResults& target) const { target = *results_; }
  // The results moved out, for a checker done with its point: it holds empty ones of the same
  // mode after.
  void takeResults(ShearCheckResults& target);
  const ShearCheckResults& getResults() const { return *results_; }
  const ConcreteSpecification* getFormulas() const { return formulas_.get(); }
  bool isPrestressed() const { return prestressed_; }

  // The frame whose span points hold the point; null when none does.
  static BridgeFrame* findPrestressFrame(const BridgePoint* point);

 private:
  const Specification* specification_ = nullptr;  // not owned
  std::unique_ptr<ConcreteSpecification> formulas_;
  // What the formulas were made for (they read only the specification's kind and units): the
  // later trials take them again.
  int formulasKind_ = -1;
  int formulasUnit_ = -1;
  bool prestressed_ = false;
  ShearCalculatorLRFD lrfdCalculator_;
  ShearCalculatorLFD lfdCalculator_;
  std::unique_ptr<ShearCheckResults> results_;
};
