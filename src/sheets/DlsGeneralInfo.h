#pragma once

#include "sheets/DlpGeneralData.h"
#include "sheets/DlpGeneralDataMisc.h"
#include "sheets/DlpGeneralID.h"
#include "ui/PageSheet.h"

class BridgeModelInput;

// The tabs of the general information dialog: identification, bridge data and skew. Its OK reads
// every page before any of them writes, so a refused page leaves the model as it was.
class DlsGeneralInfo : public PageSheet {
 public:
  enum : int { kIdentification = 0, kBridgeData = 1, kSkew = 2 };

  // The model the pages load from and write to (not owned).
  explicit DlsGeneralInfo(BridgeModelInput* model);
  ~DlsGeneralInfo() override;

  // The three pages' loadFromModel, in page order (the dialog's construction).
  void loadFromModel();
  // Each page's fillLists and showValues, in page order (after embedding).
  void fillAndShow();
  // Activates each page in turn and reads it; the first failure ends with that page shown and
  // answers false. When all read, the page active before is shown again.
  bool readAllPages();
  // The modified pages write the model; true when any did.
  bool storeModifiedPages();

  DlpGeneralID identificationPage;
  DlpGeneralData bridgeDataPage;
  DlpGeneralDataMisc skewPage;
};
