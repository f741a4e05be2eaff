#pragma once

#include <memory>
#include <string>

#include "checks/FlexureFaceResults.h"
#include "checks/StrainCompatibility.h"

class ConcreteSpecification;
class ConcreteSpecLFD;
class ConcreteSpecLRFD;
class PrestressSpecLFD;
class Specification;

// The flexure check of one check point: the design strength of the face in tension against
// every strength and extreme-event combination (or the code's minimum moment when that is
// larger), the reinforcement limits, and the mild-steel area a face needs. The bottom face takes
// positive moments, the top face negative ones.
class FlexureChecker {
 public:
  enum Method { ClosedForm = 0, Biaxial = 1, StrainCompatibilityMethod = 2 };

  // FlexureException for the biaxial method and for a specification other than LRFD and LFD.
  FlexureChecker(const Specification& specification, int method);
  FlexureChecker(const FlexureChecker&) = delete;
  FlexureChecker& operator=(const FlexureChecker&) = delete;
  virtual ~FlexureChecker();

  void setMethod(int method);
  int getMethod() const { return method_; }
  void makeFormulas(const Specification& specification);
  // LRFD when the specification is; under LFD the prestressed formulas when either face has
  // tendons. Every operation below selects on its own when nothing is selected.
  void selectFormulas();
  const ConcreteSpecification* getFormulas() const { return formulas_; }

  // kind 1: strong axis (faces 1 and -1); kind 2: weak axis (2 and -2). Clears both faces and
  // the formula choice.
  void setSections(const FlexureSection* top, const FlexureSection* bottom, int kind = 1);
  // One combination. Moments and fcpe in internal units; Mu top is negative when it puts the top
  // face in tension.
  void checkStrength(const std::string& name, double MuTop, double MuBottom, double Mdnc, double fcpeTop,
                     double fcpeBottom, bool extremeEvent);
  void getResults(FlexureFaceResults* top, FlexureFaceResults* bottom) const;
  void clearResults();

  const FlexureFaceResults& getTop() const { return *top_; }
  const FlexureFaceResults& getBottom() const { return *bottom_; }

  // phi Mn of the face (positive), its capacity filled; 0 without steel.
  double designCapacity(FlexureFaceResults& face);
  // Finds the tension bar area of the face Mu puts in tension: true when an area within the
  // limits carries abs(Mu); lower is the area of the last strain limit that did not, trial the
  // area the search ended with. factor scales the tendons' own capacity (the governing check's
  // resistance factor).
  bool designRebar(double Mu, double& lower, double& trial, double factor);

  double getAreaTolerance() const { return areaTolerance_; }

 private:
  void computeNominalStrength(FlexureFaceResults& face);
  void strainCompatibilityStrength(FlexureFaceResults& face);
  void lrfdStrength(FlexureFaceResults& face);
  void prestressLfdStrength(FlexureFaceResults& face);
  void lfdStrength(FlexureFaceResults& face);
  double resistanceFactor(const FlexureFaceResults& face) const;
  double crackingMoment(FlexureFaceResults& face, double fcpe, double Mdnc);
  void checkReinforcementLimits(FlexureFaceResults& face);
  double areaForStrain(double target, FlexureFaceResults& face);
  double maxAreaWithinLimits(FlexureFaceResults& face);
  void ensureFormulas();
  // The nominal strength of a face as computeNominalStrength leaves it, kept for the other
  // combinations checked on the same sections: dropped when the sections or the method change,
  // and unused under other formulas.
  struct KeptStrength {
    bool known = false;
    const ConcreteSpecification* formulas = nullptr;
    FlexureCapacity capacity;
  };
  // designCapacity of one of the two faces, its nominal strength computed once while it holds.
  double keptDesignCapacity(FlexureFaceResults& face, KeptStrength& kept);
  void forgetStrengths();

  int method_ = StrainCompatibilityMethod;
  ConcreteSpecification* formulas_ = nullptr;  // one of the three below
  std::unique_ptr<ConcreteSpecLRFD> lrfd_;
  std::unique_ptr<ConcreteSpecLFD> lfd_;
  std::unique_ptr<PrestressSpecLFD> lfdPrestress_;
  std::unique_ptr<FlexureFaceResults> bottom_;
  std::unique_ptr<FlexureFaceResults> top_;
  double areaTolerance_ = 0.0;
  KeptStrength keptTop_;
  KeptStrength keptBottom_;
  // Kept between solves so that its layers are not allocated again.
  StrainCompatibility solver_{true};
};
