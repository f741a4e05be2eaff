/*
 * Declares a dialog whose values live in a LoadTemperatureEditor, filled by the data exchange and
 * committed by OnOK.
 */
#pragma once

#include "dialogs/LoadTemperatureEditor.h"
#include "ui/BaseDlg.h"

class AppManager;

// "Uniform Temperature Load".
class DlgLoadTemperature : public BaseDlg {
 public:
  static constexpr int kTemplateId = 295;
  static constexpr int kCommandId = 32996;
  static constexpr int kActiveId = 1117;
  static constexpr int kHighId = 1505;
  static constexpr int kMedianId = 1507;
  static constexpr int kLowId = 1506;

  DlgLoadTemperature(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgLoadTemperature() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;
  // Reads the active box and enables or disables the high, median and low edits to match; it
  // changes no values.
  void updateControls();

  LoadTemperatureEditor& editor() { return editor_; }

 private:
  LoadTemperatureEditor editor_;
};
