/*
 * Declares a dialog that owns its SpecificationEditor: the controls are filled from the editor's
 * fields, read back into them by DoDataExchange and committed by OnOK.
 */
#pragma once

#include "dialogs/SpecificationEditor.h"
#include "ui/BaseDlg.h"

// "Design Specification": the code with its units, and the LRFD eta factors.
class DlgSpecification : public BaseDlg {
 public:
  static constexpr int kTemplateId = 247;
  static constexpr int kCommandId = 32971;
  static constexpr int kChoiceId = 1263;
  static constexpr int kDuctilityId = 1413;
  static constexpr int kRedundancyId = 1414;
  static constexpr int kImportanceId = 1415;

  DlgSpecification(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgSpecification() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;
  void fillChoices();
  void updateControls();

  // Refers to a member, so the reference must not be kept beyond the dialog's lifetime.
  SpecificationEditor& editor() { return editor_; }

 private:
  SpecificationEditor editor_;
};
