#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/DeadLoadEditor.h"
#include "ui/BaseDlg.h"
#include "units/UnitKeys.h"

class AppManager;

// What the dead load and the added dead load dialogs share: the list of loads placed on spans and
// columns, the shown load's fields, New, Copy, Delete, the type and ratio switches, the exchange's
// checks, OK and the Cancel question. The twins add their case fields.
class DlgDeadLoadBase : public BaseDlg {
 public:
  static constexpr int kActiveId = 1267;
  static constexpr int kNoteId = 1197;
  static constexpr int kLoadListId = 1051;
  static constexpr int kNewId = 1071;
  static constexpr int kCopyId = 1073;
  static constexpr int kDeleteId = 1075;
  static constexpr int kTypeId = 1456;
  static constexpr int kStartMagnitudeCaptionId = 1183;
  static constexpr int kStartMagnitudeId = 1135;
  static constexpr int kEndMagnitudeCaptionId = 1184;
  static constexpr int kEndMagnitudeId = 1136;
  static constexpr int kStartDistanceCaptionId = 1182;
  static constexpr int kStartDistanceId = 1132;
  static constexpr int kEndDistanceCaptionId = 1186;
  static constexpr int kEndDistanceId = 1134;
  static constexpr int kRatioId = 1154;
  static constexpr int kNameId = 1266;
  static constexpr int kComponentsId = 1265;
  static constexpr int kMoreInfoId = 1327;
  // The dead load's only: whether the shown load acts as initial dead load.
  static constexpr int kInitialDeadLoadId = 1159;

  ~DlgDeadLoadBase() override;

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;
  void OnCancel() override;

  DeadLoadEditor& editor() { return editor_; }

  void showSelectedLoad();
  void storeSelectedLoad(bool readControls);
  bool validateAndStore();
  void fillLoadTypes();
  void fillLoadList();
  void fillComponentList();
  virtual void showCaseFlags();
  void showLoadFields();
  virtual void updateControls();

 protected:
  DlgDeadLoadBase(DialogTemplate dialogTemplate, AppManager& manager, ModelChangeNotice& notice,
                  DeadLoadEditor::Kind kind, QWidget* parent);

  // The twin's case fields from the controls, for a store that reads the controls.
  virtual void readCaseControls();
  // The twin's case fields in the exchange, before the shown load's.
  virtual void exchangeCaseFields(DataExchange& exchange) = 0;
  void fillUnitField(int id, UnitKey key);

  // Rows of the load part both templates share, from the group of the other loads down; top is
  // where that group starts.
  static std::vector<ControlTemplate> loadControls(int top, const std::string& listGroup);

 private:
  void onSelchangeLoadList();
  void onChangeLoadName();
  void onSelchangeLoadType();
  void onRatioClicked();
  void onDistanceDropdown(int id);
  void onNewLoad();
  void onCopyLoad();
  void onDeleteLoad();
  void onMoreInfo();
  void afterListChange();

  DeadLoadEditor editor_;
};

// "Dead Load": the members' self weight and other dead loads, some of which may act as initial
// dead load when the tendons are stressed.
class DlgLoadDead : public DlgDeadLoadBase {
 public:
  static constexpr int kTemplateId = 242;
  static constexpr int kCommandId = 32965;
  static constexpr int kSelfWeightId = 1269;

  DlgLoadDead(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);

  static DialogTemplate dialogTemplate();

  void showCaseFlags() override;

 protected:
  void readCaseControls() override;
  void exchangeCaseFields(DataExchange& exchange) override;
};
