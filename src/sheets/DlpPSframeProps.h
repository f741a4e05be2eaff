#pragma once

#include <string>

#include "sheets/PageEditOwner.h"

// The cable frame's allowable tension factor and the user's lump-sum losses. The losses are tested
// on leaving whether or not they apply.
class DlpPSframeProps : public NotifyingPage {
 public:
  enum : int {
    IDC_USER_LOSSES = 1264,
    IDC_LOSSES = 1468,
    IDC_ALLOW_TENSION = 1469,
  };

  DlpPSframeProps();
  ~DlpPSframeProps() override;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  void showProperties();
  void updateControls();
  void disableControls();

  double getAllowTension(std::string& error) const;
  bool getApplyUserLoss(std::string& error) const;
  double getUserLosses(std::string& error) const;

  double allowTension = 0.0;
  int applyUserLoss = 0;
  std::string userLossesText = "0.0";
};
