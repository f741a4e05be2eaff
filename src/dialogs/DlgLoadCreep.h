/*
 * Keeps a strain text and an active flag in an editor until OK commits them.
 */
#pragma once

#include "dialogs/LoadCreepEditor.h"
#include "ui/BaseDlg.h"

class AppManager;

// "Creep and Shrinkage Load".
class DlgLoadCreep : public BaseDlg {
 public:
  static constexpr int kTemplateId = 301;
  static constexpr int kCommandId = 32997;
  static constexpr int kActiveId = 1509;
  static constexpr int kStrainId = 1510;
  static constexpr int kStrainLabelId = 1274;

  DlgLoadCreep(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgLoadCreep() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;
  // Enables the strain field by the check box; it runs when the dialog opens and on clicks of the
  // box.
  void updateControls();

  LoadCreepEditor& editor() { return editor_; }

 private:
  LoadCreepEditor editor_;
};
