#pragma once

#include "sheets/ModelSettingsEditor.h"
#include "ui/BaseDlg.h"

// "Model View Settings": a thin window over the editor, which holds the values.
class DlgModelSettings : public BaseDlg {
 public:
  enum : int {
    kTemplateId = 249,
    kCommandId = 32950,
    IDC_HORIZONTAL = 1244,
    IDC_VERTICAL = 1242,
    IDC_STEP = 1243,
  };

  explicit DlgModelSettings(const AppManager& manager, QWidget* parent = nullptr);
  ~DlgModelSettings() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void updateControls();

  ModelSettingsEditor& editor() { return editor_; }

 private:
  ModelSettingsEditor editor_;
};
