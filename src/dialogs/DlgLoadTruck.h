#pragma once

#include "dialogs/LoadTruckEditor.h"
#include "ui/BaseDlg.h"

class AppManager;
class ModelChangeNotice;
class PreviewFrame;
class QPainter;
class SpinButton;
struct PreviewLayout;

// "Truck Definitions": the specification's trucks read only beside the user trucks, one truck
// flattened into its axles for editing and drawn below. A thin view over the editor: every edit
// is stored at once and the lists, fields and preview are shown again from the truck.
class DlgLoadTruck : public BaseDlg {
 public:
  enum : int {
    kTemplateId = 244,
    kCommandId = 32966,
    IDC_LIBRARY = 1263,
    IDC_USER = 1264,
    IDC_TRUCKS = 1050,
    IDC_NEW = 1070,
    IDC_COPY = 1072,
    IDC_DELETE = 1074,
    IDC_NAME = 1101,
    IDC_AXLE_COUNT = 1104,
    IDC_SPIN = 1241,
    IDC_WEIGHT = 1269,
    IDC_SPACING = 1132,
    IDC_VARIES = 1270,
    IDC_MAX_SPACING = 1134,
    IDC_INFINITY = 1271,
    IDC_AXLES = 1051,
    IDC_PREVIEW = 1077,
  };

  DlgLoadTruck(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgLoadTruck() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

  LoadTruckEditor& editor() { return editor_; }
  SpinButton& spin() const;
  PreviewFrame* preview() const { return preview_; }

  // The refresh steps; a full refresh runs them all in this order.
  void fillTruckList();
  void fillAxleList();
  void showControls();
  void showAxleFields();
  void enableControls();
  void drawPreview();
  void fullRefresh();

  // The exchange that validates the fields, then the store; false (and nothing stored) when a
  // field fails.
  bool commitFields();

 private:
  void OnLibraryChoice(int choice);
  void OnNameChange();
  void OnAxleCountChange();
  void OnFlagClick(bool redraw);
  void OnValueEdit();
  void OnValuePick();
  void OnTruckSelChange();
  void OnAxleSelChange();
  void OnNew();
  void OnCopy();
  void OnDelete();
  // The field values as the controls hold them, then the store.
  void storeFromControls();
  void paintTruck(QPainter& painter, const PreviewLayout& layout);

  LoadTruckEditor editor_;
  PreviewFrame* preview_ = nullptr;
  // Set while the dialog writes its own controls: their change notices are not the user's.
  bool refreshing_ = false;
};
