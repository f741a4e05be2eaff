#pragma once

#include "dialogs/ColumnTypeEditor.h"
#include "sheets/DlsColumnType.h"
#include "ui/BaseDlg.h"
#include "ui/PageView.h"

class AppManager;
class CommandSink;

// "Column Types": the list of column types, the type's name and distance reference, and the
// column type sheet with its five pages (sections, materials, offsets, result points, FE nodes).
// Every committed change is queued as one undoable command and handed over on Apply or OK.
class DlgColumnType : public BaseDlg {
 public:
  static constexpr int kTemplateId = 228;
  static constexpr int kCommandId = 32919;
  static constexpr int kListId = 1050;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kDeleteId = 1074;
  static constexpr int kNameId = 1101;
  static constexpr int kFromTopId = 1147;
  static constexpr int kFromBottomId = 1148;
  static constexpr int kSheetId = 1131;
  static constexpr int kApplyId = 12321;

  DlgColumnType(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgColumnType() override;

  static DialogTemplate dialogTemplate();

  void setCurrentColumnType(int index) { editor_.currentType = index; }
  int getCurrentColumnType() const { return editor_.currentType; }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

  ColumnTypeEditor& editor() { return editor_; }
  DlsColumnType& sheet() { return sheet_; }
  SheetView& sheetView() { return view_; }

 private:
  void onApply();
  void onTypeSelected();
  void onNewType();
  void onCopyType();
  void onDeleteType();
  void onNameChanged();
  void onReferenceChanged();

  void refreshAll();
  void fillTypeList();
  void loadColumnType(bool fromList);
  void showColumnType();
  void updateControls();
  bool commitColumnType();
  int readDatum() const;

  ColumnTypeEditor editor_;
  DlsColumnType sheet_;
  SheetView view_;
};
