#pragma once

#include <functional>
#include <string>

#include "core/AppObject.h"

// The document's analysis control values ("internal settings"): the step lengths that discretise
// prestress cables, influence lines and truck positions, and the iteration counts, upper limits
// and tolerances of the prestress designer. Values are internal units. Their defaults depend on
// the owner's user unit system (0 SI, 1 US), and a document stores only the values that differ
// from those defaults.
class AppSettings : public AppObject {
 public:
  // The current user unit system, and the internal value of a default text such as "0.5 ft".
  using UnitSystemSource = std::function<int()>;
  using DefaultParser = std::function<double(const std::string&)>;

  // Without a unit system only the iteration counts have defaults.
  AppSettings() = default;
  AppSettings(UnitSystemSource unitSystem, DefaultParser parser)
      : unitSystem_(std::move(unitSystem)), parser_(std::move(parser)) {}
  AppSettings(const AppSettings&) = default;
  AppSettings& operator=(const AppSettings&) = default;

  std::string getClassName() const override { return "AppSettings"; }
  AppSettings* clone() const override { return new AppSettings(*this); }
  void persist(Persistence& persistence) override;

  // Defaults of the current user unit system. For a unit system without defaults the
  // unit-dependent fields stay as they are; the two iteration counts are always set.
  void applyCableStepDefault();
  void applyStepDefaults();
  void applyDesignDefaults();

  // The same defaults without touching the settings, for comparing with the current values. For
  // a unit system without defaults the unit-dependent arguments are left as they are; the two
  // iteration counts are always given.
  void getDefaultSteps(double& influenceStep, double& truckStep) const;
  void getDefaultCableDiscretizationStep(double& step) const;
  void getDefaultPSDSettings(int& evenSteps, int& failIterations, double& maxPjack, double& tolPjack,
                             double& maxFpc, double& tolFpc, double& maxFci, double& tolFci) const;

  double getCableDiscretizationStep() const { return cableDiscretizationStep_; }
  double getInfluenceStep() const { return influenceStep_; }
  double getTruckStep() const { return truckStep_; }
  // The rule of the truck step, which the live load settings page and the document's reading both
  // apply, in these words: positive, and at least the least normal number (a smaller one divides
  // lengths into infinities). A step of 0 was analysed wherever the exact placement needs none.
  static constexpr const char* kTruckStepWords = "Truck step size must be positive";
  static bool isTruckStep(double step) { return step >= 2.2250738585072014e-308; }
  // The rule's words for the step, or empty when it keeps the rule.
  static std::string truckStepProblem(double step) {
    return isTruckStep(step) ? std::string() : kTruckStepWords;
  }
  void setCableDiscretizationStep(double step) { cableDiscretizationStep_ = step; }
  void setInfluenceStep(double step) { influenceStep_ = step; }
  void setTruckStep(double step) { truckStep_ = step; }

  // "even": design steps, "fail": failure iterations; other selectors read 0 and set nothing.
  int getPSDIterations(std::string selector) const;
  void setPSDIterations(std::string selector, int value);
  // "max": the maximum, "tol": the tolerance; other selectors read 0.0 and set nothing.
  double getPSDPjack(std::string selector) const;
  double getPSDFpc(std::string selector) const;
  double getPSDFci(std::string selector) const;
  void setPSDPjack(std::string selector, double value);
  void setPSDFpc(std::string selector, double value);
  void setPSDFci(std::string selector, double value);

 private:
  // Index of the defaults of the current unit system, or -1 when it has none.
  int defaultsIndex() const;
  double parseDefault(const char* text) const { return parser_(text); }
  // Takes a value read that writes as the default of either unit system for that default.
  void snapToDefaults();

  UnitSystemSource unitSystem_;
  DefaultParser parser_;
  double cableDiscretizationStep_ = 0.0;
  double influenceStep_ = 0.0;
  double truckStep_ = 0.0;
  int psdEvenSteps_ = 0;
  int psdFailIters_ = 0;
  double psdMaxPjack_ = 0.0;
  double psdTolPjack_ = 0.0;
  double psdMaxFpc_ = 0.0;
  double psdTolFpc_ = 0.0;
  double psdMaxFci_ = 0.0;
  double psdTolFci_ = 0.0;
};
