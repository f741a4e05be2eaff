#pragma once

#include "dialogs/LoadLaneEditor.h"
#include "ui/BaseDlg.h"

class AppManager;

// "Lane Definitions": the specification's lane loads to look at and copy, and the user's own to
// create, rename, load and delete.
class DlgLoadLane : public BaseDlg {
 public:
  static constexpr int kTemplateId = 245;
  static constexpr int kCommandId = 32967;
  static constexpr int kSpecId = 1263;
  static constexpr int kUserId = 1264;
  static constexpr int kListId = 1050;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kDeleteId = 1074;
  static constexpr int kNameId = 1101;
  static constexpr int kLoadCaptionId = 1272;
  static constexpr int kLoadId = 1269;

  DlgLoadLane(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgLoadLane() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

  LoadLaneEditor& editor() { return editor_; }

  bool validateAndStore();
  void fillLaneList();
  void showLaneFields();
  void updateControls();

 private:
  // The shown lane into the fields, the list, the fields into the controls, the enabling.
  void refresh();
  void onLibraryClicked();
  void onSelchangeLaneList();
  void onChangeLaneName();
  void onEditchangeLaneLoad();
  void onNewLane();
  void onCopyLane();
  void onDeleteLane();

  LoadLaneEditor editor_;
};
