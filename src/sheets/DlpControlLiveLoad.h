#pragma once

#include <string>

#include "ui/BaseDlp.h"

class AppSettings;

// The steps of influence values and of truck positions along an influence line.
class DlpControlLiveLoad : public BaseDlp {
 public:
  enum : int {
    IDC_INFLUENCE_STEP = 1158,
    IDC_TRUCK_STEP = 1260,
    IDC_RESET = 1385,
  };

  // The settings give the defaults of "Reset to Defaults" (not owned; null offers none).
  explicit DlpControlLiveLoad(const AppSettings* settings);
  ~DlpControlLiveLoad() override;

  void showValues();
  void enableControls();
  // The document's unit system's defaults in the user's units; no setting changes.
  virtual void OnReset();
  // The read operations of the owning dialog: the internal value, and an error text cleared first.
  double readInfluenceStep(std::string& error) const;
  double readTruckStep(std::string& error) const;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  std::string influenceStepText;
  std::string truckStepText;

 private:
  const AppSettings* settings_;
};
