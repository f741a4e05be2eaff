/*
 * Declares the vehicle dialog around a LoadVehicleEditor member that carries its state, including
 * the position behind getSelectedVehicle(). The public methods offer the separate steps of
 * filling, showing, enabling and storing. The private handlers combine them and often end in one
 * of two refreshes: fullRefresh() for both lists and all fields, or entryRefresh() for the entry
 * list and the entry's fields.
 */
#pragma once

#include "dialogs/LoadVehicleEditor.h"
#include "ui/BaseDlg.h"

class AppManager;

// "Vehicle Definitions": the specification's vehicles to switch on and off and copy, and the
// user's own, each enveloping trucks and lanes, to create, edit and delete.
class DlgLoadVehicle : public BaseDlg {
 public:
  static constexpr int kTemplateId = 263;
  static constexpr int kCommandId = 32968;
  static constexpr int kSpecId = 1263;
  static constexpr int kUserId = 1264;
  static constexpr int kVehicleListId = 1050;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kDeleteId = 1074;
  static constexpr int kNameId = 1101;
  static constexpr int kActiveId = 1267;
  static constexpr int kEntryListId = 1051;
  static constexpr int kEntryNewId = 1071;
  static constexpr int kEntryCopyId = 1073;
  static constexpr int kEntryDeleteId = 1075;
  static constexpr int kTruckId = 1260;
  static constexpr int kLaneId = 1399;
  // The check box ids have to be public: a table outside the class, in the .cpp, pairs them with
  // the entry's flags.
  static constexpr int kTruckImpactId = 1402;
  static constexpr int kNeglectAxlesId = 1405;
  static constexpr int kLaneImpactId = 1403;
  static constexpr int kPosMomId = 1245;
  static constexpr int kNegMomId = 1246;
  static constexpr int kShearId = 1249;
  static constexpr int kIntReacId = 1262;
  static constexpr int kCategoryId = 1328;

  DlgLoadVehicle(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgLoadVehicle() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

  LoadVehicleEditor& editor() { return editor_; }
  void setSelectedVehicle(int position);
  int getSelectedVehicle() const { return editor_.selectedVehicle; }

  // Call the fill methods before showControls() or showEntryFields(), which read the highlighted
  // lines, and enableControls() last, since it reads them too.
  void fillVehicleList();
  void fillEntryList();
  void showControls();
  void showEntryFields();
  void enableControls();
  void storeFields(bool readControls);
  // Returns false when the exchange refuses a field; storeFields() has then not run, and the
  // caller must not go on.
  bool commitFields();

 private:
  LoadVehicleEditor::EntryValues entryFromControls() const;
  void fullRefresh();
  void entryRefresh();
  void onLibraryChoice();
  void onNameChange();
  void onActiveClick();
  // A choice in the truck or the lane list; listId is the list chosen in.
  void onTruckOrLaneChange(int listId);
  void onVehicleSelChange();
  void onNew();
  void onCopy();
  void onDelete();
  void onEntrySelChange();
  void onEntryNew();
  void onEntryCopy();
  void onEntryDelete();

  LoadVehicleEditor editor_;
};
