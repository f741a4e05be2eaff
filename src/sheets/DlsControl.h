#pragma once

#include <string>

#include "sheets/DlpControlLiveLoad.h"
#include "sheets/DlpControlPrestress.h"
#include "ui/PageSheet.h"

class AppSettings;

// The eleven analysis control settings in internal units, as the pages read them back.
struct ControlValues {
  double influenceStep = 0.0;
  double truckStep = 0.0;
  double cableStep = 0.0;
  int evenSteps = 0;
  int failIterations = 0;
  double maxPjack = 0.0;
  double tolPjack = 0.0;
  double maxFpc = 0.0;
  double tolFpc = 0.0;
  double maxFci = 0.0;
  double tolFci = 0.0;
};

// The tabs of the internal control settings dialog: "Live Load", then "Prestress".
class DlsControl : public PageSheet {
 public:
  // The settings give the pages' defaults (not owned).
  explicit DlsControl(const AppSettings* settings);
  ~DlsControl() override;

  // The settings formatted in the user's units with their symbols, into the pages' members.
  void loadSettings(const AppSettings& settings);
  // Every read operation in the dialog's order, each only while the ones before succeeded; the
  // first error text, or empty.
  std::string readValues(ControlValues& values) const;

  DlpControlLiveLoad liveLoadPage;
  DlpControlPrestress prestressPage;
};
