#pragma once

#include "dialogs/DlgLoadDead.h"

// "Additional Dead Load": a wearing surface at a constant deck width over the whole bridge and
// other loads placed on spans and columns. While the dialog object lives, stresses read and show
// in kPa (SI) or psf (US) whatever the user's stress unit.
class DlgLoadAddedDL : public DlgDeadLoadBase {
 public:
  static constexpr int kTemplateId = 243;
  static constexpr int kCommandId = 32959;
  static constexpr int kWearingId = 1461;
  static constexpr int kWearingLoadId = 1269;
  static constexpr int kDeckWidthId = 1122;

  DlgLoadAddedDL(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgLoadAddedDL() override;

  static DialogTemplate dialogTemplate();

  void showCaseFlags() override;
  void updateControls() override;

 protected:
  void readCaseControls() override;
  void exchangeCaseFields(DataExchange& exchange) override;

 private:
  // Set with the dialog object and removed with it, however the dialog ended.
  ScopedUnitMask stressMask_;
};
