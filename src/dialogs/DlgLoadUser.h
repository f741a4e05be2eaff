/*
 * Declares a dialog whose only data member is one UserLoadSetEditor, held by value. The selected
 * set lives in that object: setSelectedLoadSet() and getSelectedLoadSet() write and read it there,
 * and editor() hands callers the same object to work on. The private methods fall into groups:
 * filling lists, showing and enabling controls, storing fields, and the on... handlers for single
 * user actions.
 */
#pragma once

#include <string>
#include <vector>

#include "dialogs/UserLoadSetEditor.h"
#include "ui/BaseDlg.h"

class AppManager;
class ModelChangeNotice;

// "User Defined Load Sets": named sets of forces, moments and support settlements placed on spans
// and columns. Leaving a set or a load (another selection, New, Copy, Delete, OK) checks and
// stores the fields first; a refused check keeps the set or load that failed selected.
class DlgLoadUser : public BaseDlg {
 public:
  static constexpr int kTemplateId = 246;
  static constexpr int kCommandId = 32962;
  // The ids from here on name controls and need to be distinct only within this dialog:
  // DlgLoadVehicle uses 1050 and 1070 too, for controls of its own. A new id must not repeat one
  // already in this list.
  static constexpr int kSetListId = 1050;
  static constexpr int kLoadListId = 1051;
  static constexpr int kNewSetId = 1070;
  static constexpr int kNewLoadId = 1071;
  static constexpr int kCopySetId = 1072;
  static constexpr int kCopyLoadId = 1073;
  static constexpr int kDeleteSetId = 1074;
  static constexpr int kDeleteLoadId = 1075;
  static constexpr int kSetNameId = 1101;
  static constexpr int kActiveId = 1267;
  static constexpr int kLoadNameId = 1266;
  static constexpr int kTypeId = 1456;
  static constexpr int kVectorId = 1457;
  static constexpr int kDirectionId = 1458;
  static constexpr int kSystemId = 1459;
  static constexpr int kStartMagnitudeCaptionId = 1183;
  static constexpr int kStartMagnitudeId = 1135;
  static constexpr int kEndMagnitudeCaptionId = 1184;
  static constexpr int kEndMagnitudeId = 1136;
  static constexpr int kStartDistanceCaptionId = 1182;
  static constexpr int kStartDistanceId = 1132;
  static constexpr int kEndDistanceCaptionId = 1186;
  static constexpr int kEndDistanceId = 1134;
  static constexpr int kRatioId = 1154;
  static constexpr int kComponentsId = 1265;
  static constexpr int kMoreInfoId = 1327;

  DlgLoadUser(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgLoadUser() override;

  static DialogTemplate dialogTemplate();

  // Writes the editor's position alone: no list or field is touched, and the position is not
  // range-checked here.
  void setSelectedLoadSet(int position) { editor_.selectedSet = position; }
  int getSelectedLoadSet() const { return editor_.selectedSet; }
  UserLoadSetEditor& editor() { return editor_; }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void fillCombos();
  void fillSetList();
  void fillLoadList();
  void fillComponentList();
  void showSetControls();
  void showLoadControls();
  void enableControls();
  void readControls();
  // The parameter hides the method readControls() inside the body, where the plain name means the
  // flag and the method needs this->.
  void storeFields(bool readControls);
  bool commitFields();
  void refreshLoad();
  void refreshSets();
  void renameLine(int listId, int line, int editId);
  void fillMagnitudeDropdown(int id);
  void onLoadTypeChange();
  void onLoadVectorChange();
  void onRatioClick();
  void onSetSelChange();
  void onLoadSelChange();
  void onNewSet();
  void onCopySet();
  void onDeleteSet();
  void onNewLoad();
  void onCopyLoad();
  void onDeleteLoad();
  bool refuseWithoutComponents();

  UserLoadSetEditor editor_;
};
