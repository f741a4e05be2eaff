#pragma once

#include <string>

#include "ui/BaseDlp.h"

class AppSettings;

// The discretisation step of prestress cables and the limits of the design of the jacking force
// and of the concrete strengths: iteration counts, maxima and tolerances.
class DlpControlPrestress : public BaseDlp {
 public:
  enum : int {
    IDC_CABLE_STEP = 1158,
    IDC_MAX_PJACK = 1344,
    IDC_TOL_PJACK = 1348,
    IDC_EVEN_STEPS = 1185,
    IDC_FAIL_ITERATIONS = 1104,
    IDC_MAX_FPC = 1115,
    IDC_TOL_FPC = 1116,
    IDC_MAX_FCI = 1114,
    IDC_TOL_FCI = 1117,
    IDC_RESET = 1385,
  };

  // The settings give the defaults of "Reset to Defaults" (not owned; null offers none).
  explicit DlpControlPrestress(const AppSettings* settings);
  ~DlpControlPrestress() override;

  void showValues();
  void enableControls();
  // The document's unit system's defaults in the user's units; no setting changes.
  virtual void OnReset();
  // The read operations of the owning dialog: the value (internal units), and an error text
  // cleared first.
  double readCableStep(std::string& error) const;
  int readEvenSteps(std::string& error) const;
  int readFailIterations(std::string& error) const;
  double readMaxPjack(std::string& error) const;
  double readTolPjack(std::string& error) const;
  double readMaxFpc(std::string& error) const;
  double readTolFpc(std::string& error) const;
  double readMaxFci(std::string& error) const;
  double readTolFci(std::string& error) const;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  std::string cableStepText;
  std::string maxPjackText;
  std::string tolPjackText;
  std::string maxFpcText;
  std::string tolFpcText;
  std::string maxFciText;
  std::string tolFciText;
  int evenSteps = 0;
  int failIterations = 0;

 private:
  const AppSettings* settings_;
};
