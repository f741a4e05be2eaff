/*
 * Declares the moving truck window, its control IDs and the calls that refill its lists and adjust
 * its buttons from the editor's state.
 */
#pragma once

#include "sheets/MovingSettingsEditor.h"
#include "ui/BaseDlg.h"

// "Moving Truck Settings": a thin window over the editor, which holds the values.
class DlgMovingSettings : public BaseDlg {
 public:
  enum : int {
    kTemplateId = 250,
    kCommandId = 32956,
    IDC_POINT = 1259,
    IDC_SPEC_SOURCE = 1263,
    IDC_USER_SOURCE = 1264,
    IDC_TRUCK = 1260,
    IDC_FORWARD = 1254,
    IDC_REVERSE = 1255,
    IDC_AXIAL = 1248,
    IDC_SHEAR_Y = 1249,
    IDC_SHEAR_Z = 1250,
    // The number is out of step with the layout: the template places Torsion between Shear Z and
    // Moment Y.
    IDC_TORSION = 1253,
    IDC_MOMENT_Y = 1251,
    IDC_MOMENT_Z = 1252,
    IDC_LOCATION = 1132,
    IDC_STEP = 1158,
    IDC_POSITIVE = 1245,
    IDC_NEGATIVE = 1246,
    IDC_ALL = 1247,
    IDC_EFFECT_GROUP = 1256,
    IDC_MAXIMUM = 1257,
    IDC_MINIMUM = 1258,
  };

  explicit DlgMovingSettings(const AppManager& manager, QWidget* parent = nullptr);
  ~DlgMovingSettings() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

  void fillResultPoints();
  void fillTrucks();
  void updateControls();

  MovingSettingsEditor& editor() { return editor_; }

 private:
  void OnTruckSource();
  void OnContribution();

  // Held by value, so a reference from editor() is good only as long as the dialog exists.
  MovingSettingsEditor editor_;
};
