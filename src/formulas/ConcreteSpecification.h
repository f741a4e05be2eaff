#pragma once

#include <string>

class Specification;
class UnitOfMeasure;

// Base of the design-code formula objects. The codes write their formulas in their own units
// (N, mm, MPa for LRFD in SI; kip, in, ksi for LRFD in US; lb, in, psi for LFD), while every
// value the program holds is internal (foot, pound, pounds per square foot). Each operation
// takes and returns internal values: it converts its arguments into the formula units on entry,
// evaluates the code's formula with the code's own constants, and converts the result back.
// Ratios, strains, counts and kind selectors pass unchanged; a square root of a stress is passed
// as the root of an internal stress.
//
// Kind selectors: steel kind 0 low-relaxation, 1 stress-relieved, 2 bar, 3 wire; tendon kind
// 0 strand, 1 bar; section type 0 box or T girder, 2 I girder, 3 rectangular beam, 4 solid slab,
// 5 single T, 6 double T, 7 hollow core, 8 voided slab; concrete weight 0 normal, 1 lightweight;
// prestress kind 0 full, 1 partial, 2 segmental; girder position 0 exterior, 1 interior.
//
// Operations that can fail on their input return 0 and set a byte flag with a fixed message;
// none throws. The objects hold nothing but their unit factors, so any number may exist.
class ConcreteSpecification {
 public:
  enum FormulaCode { LrfdSI = 0, LrfdUS = 1, Lfd = 2 };

  // Without a specification the factors stay 0 until setFormulaUnits is called.
  explicit ConcreteSpecification(const Specification* specification = nullptr);
  virtual ~ConcreteSpecification() = default;
  ConcreteSpecification(const ConcreteSpecification&) = default;
  ConcreteSpecification& operator=(const ConcreteSpecification&) = default;

  void setFormulaUnits(int code);
  int getFormulaCode() const { return formulaCode_; }
  // The value 1 of one unit expressed in another.
  static double getUnitFactor(const UnitOfMeasure& from, const UnitOfMeasure& to);

  // Internal unit to formula unit, per quantity.
  double getForceFactor() const { return forceFactor_; }
  double getLengthFactor() const { return lengthFactor_; }
  double getAreaFactor() const { return areaFactor_; }
  double getMomentFactor() const { return momentFactor_; }
  double getStressFactor() const { return stressFactor_; }
  double getSectionModulusFactor() const { return modulusFactor_; }
  double getInertiaFactor() const { return inertiaFactor_; }
  double getAngleFactor() const { return angleFactor_; }

  virtual double getRebarDeformationRatio() const;
  virtual double calcRebarFatigueLimit(double minStress) const;
  virtual double calcTendonFatigueLimit(double radius) const;
  virtual int calcDivisionCount(double length, double step, bool doubled) const;
  virtual double calcCrackingMomentComposite(double Sc, double Snc, double fr, double fcpe,
                                             double Mdnc) const;
  virtual double calcCrackingMoment(double S, double fr, double fcpe) const;
  virtual double calcMinimumFlexureMoment(double Mcr, double Mu, std::string* controlText = nullptr) const;
  virtual double getMinimumFci() const;
  virtual double getTransferStressLimit(double fpu, int steelKind) const;
  virtual double getStressLimit80(double stress, int steelKind) const;
  virtual double getStressLimit75(double stress, double, double) const;
  virtual double getJackingStressLimit(double fpu, double fpy, int steelKind) const;
  virtual double getAnchorageStressLimit(double fpu, int steelKind) const;
  virtual double getSeatingZoneStressLimit(double stress, int steelKind) const;
  virtual double getServiceStressLimit(double fpy, int steelKind) const;
  virtual double getJackingStress(double fpu, int steelKind) const;
  // No conversion: K per length and x in one length unit, alpha in radians.
  virtual double calcFrictionFactor(double K, double mu, double x, double alpha) const;
  virtual double getTendonModulus(int tendonKind) const;
  virtual double getPartialPrestressRatio(int prestressKind) const;
  virtual double calcElasticShorteningLoss(int sectionType, double Ep, double Eci, double fcgp) const;
  // estimate: 0 upper bound, 1 any other setting.
  virtual double calcLumpSumLoss(int sectionType, int tendonKind, int estimate, int steelKind, int weightCode,
                                 double ppr, double fc) const;
  // A component that acts against the reference (same sign) reduces the resistance.
  virtual double getResistingComponent(double v, double u) const;
  virtual double calcShrinkageLoss(double relativeHumidity) const;
  virtual double calcCreepLoss(double fcgp, double dfcdp) const;
  virtual double calcRelaxationLoss(int steelKind, double esLoss, double shrinkageLoss, double frictionLoss,
                                    double creepLoss) const;
  virtual double calcElasticShorteningLossLFD(double Es, double Eci, double fcir, char& error,
                                              std::string& message) const;
  virtual double calcStressReserve(double a, double b) const;

  double getRebarModulus() const;
  double getUltimateStrain() const { return 0.003; }
  double calcBeta1(double fc) const;
  double calcProduct(double a, double b) const { return a * b; }
  bool isSkewed(double skewAngle) const { return skewAngle != 0.0; }
  // Skew corrections: the full correction at the support, falling linearly to 1 at mid-span.
  double calcSkewFactorA(double skew, int girderPosition, double x, double x0, double span) const;
  double calcSkewFactorB(double skew, int girderPosition, double x, double x0, double span) const;
  // span in feet, ts in inches, Kg in in^4: the units of the published formula.
  double calcSkewFactorDeck(double skew, int girderPosition, double x, double x0, double span, double ts,
                            double Kg) const;

 protected:
  // Internal to formula units and back.
  double force(double x) const { return x * forceFactor_; }
  double length(double x) const { return x * lengthFactor_; }
  double area(double x) const { return x * areaFactor_; }
  double moment(double x) const { return x * momentFactor_; }
  double stress(double x) const { return x * stressFactor_; }
  double modulus(double x) const { return x * modulusFactor_; }
  double inertia(double x) const { return x * inertiaFactor_; }
  double rootStress(double x) const;
  double toForce(double x) const { return x * forceRecip_; }
  double toLength(double x) const { return x * lengthRecip_; }
  double toArea(double x) const { return x * areaRecip_; }
  double toMoment(double x) const { return x * momentRecip_; }
  double toStress(double x) const { return x * stressRecip_; }
  double toRootStress(double x) const;

  // Chooses among the constants of the three formula codes; 0 for a code without units.
  double byCode(double si, double us, double lfd) const;
  double skewFactor(double ratio, double x, double x0, double span) const;
  // a/b rounded half away from zero, doubled when asked, never fewer than 6; 0 for b = 0.
  static int roundedDivisionCount(double length, double step, bool doubled);
  // The effective root of f'c and the steel term of shear under load factor design, shared by the
  // reinforced and the prestressed formulas (psi, in, lb).
  double lfdRootFc(int concreteType, double fc, double fct, bool fctGiven, char& error,
                   std::string& message) const;
  double lfdVs(double steelTerm, double Av, double rootFc, double width, double d, std::string& governing,
               double& areaOut, double& widthOut) const;

  int formulaCode_ = 0;

 private:
  double areaFactor_ = 0.0, areaRecip_ = 0.0;
  double forceFactor_ = 0.0, forceRecip_ = 0.0;
  double lengthFactor_ = 0.0, lengthRecip_ = 0.0;
  double momentFactor_ = 0.0, momentRecip_ = 0.0;
  double stressFactor_ = 0.0, stressRecip_ = 0.0;
  double modulusFactor_ = 0.0, modulusRecip_ = 0.0;
  double inertiaFactor_ = 0.0, inertiaRecip_ = 0.0;
  double angleFactor_ = 0.0, angleRecip_ = 0.0;
};

// Clears an operation's error pair before it tests its input.
inline void clearError(char& error, std::string& message) {
  error = 0;
  message.clear();
}
// Records a failed input test; a later failure's message replaces an earlier one.
inline void setError(char& error, std::string& message, const char* text) {
  error = 1;
  message = text;
}
