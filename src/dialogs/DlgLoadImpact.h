/*
 * Declares the dialog that picks how the dynamic load allowance is set and holds the editor whose
 * fields it exchanges and commits.
 */
#pragma once

#include "dialogs/LoadImpactEditor.h"
#include "ui/BaseDlg.h"

class AppManager;

// "Dynamic Load Allowance Control".
class DlgLoadImpact : public BaseDlg {
 public:
  static constexpr int kTemplateId = 274;
  static constexpr int kCommandId = 32981;
  static constexpr int kProgramId = 1418;
  static constexpr int kUserId = 1419;
  static constexpr int kNoneId = 1420;
  static constexpr int kDesignId = 1424;
  static constexpr int kPermitId = 1425;
  static constexpr int kFatigueId = 1423;

  DlgLoadImpact(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgLoadImpact() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;
  // Enables the factor fields to match the User button; call it again after changing the radio
  // buttons from code.
  void updateControls();

  LoadImpactEditor& editor() { return editor_; }

 private:
  LoadImpactEditor editor_;
};
