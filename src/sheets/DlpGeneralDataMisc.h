#pragma once

#include <string>

#include "ui/BaseDlp.h"

class BridgeModelInput;

// The skew options: the shear design skew angle with its flag (kept hidden, but carried through
// unchanged) and whether the supports' physical skew enters the analytical model.
class DlpGeneralDataMisc : public BaseDlp {
 public:
  enum : int {
    IDC_SKEW_ANGLE = 1208,
    IDC_SKEW_FACTOR = 1501,
    IDC_SKEW_NOTE = 1502,
    IDC_SKEW_LABEL = 1503,
    IDC_PHYSICAL_SKEW = 1352,
  };

  // The model is written by storeToModel (not owned).
  explicit DlpGeneralDataMisc(BridgeModelInput* model);
  ~DlpGeneralDataMisc() override;

  void loadFromModel();
  void fillLists();
  void showValues();
  // Reads and checks the angle; a failure is reported and answers false.
  bool readValues();
  bool isModified() const;
  // Writes the members when they differ from the model; true when it wrote.
  bool storeToModel();
  // A plain box with the message, then the focus to the control; false.
  bool reportError(const std::string& message, int controlId);

  void DoDataExchange(PageExchange& exchange) override;

  double skewAngle = 0.0;
  std::string skewAngleText;
  int skewFactor = 0;
  int physicalSkew = 0;

 private:
  // Whether the angle's text is still the one formatted at loading.
  bool angleUntouched() const { return skewAngleText == loadedAngleText_; }

  BridgeModelInput* model_;
  std::string loadedAngleText_;
};
