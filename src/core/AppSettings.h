#pragma once

#include <string>

#include "core/AppObject.h"

// The document's analysis control values ("internal settings"): the step lengths that discretise
// prestress cables, influence lines and truck positions, and the iteration counts, upper limits
// and tolerances of the prestress designer. Values are internal units. Their defaults depend on
// the global AppManager's user unit system (0 SI, 1 US), and a document stores only the values
// that differ from those defaults.
class AppSettings : public AppObject {
 public:
  AppSettings() = default;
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

  double getCableDiscretizationStep() const { return cableDiscretizationStep_; }
  double getInfluenceStep() const { return influenceStep_; }
  double getTruckStep() const { return truckStep_; }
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
