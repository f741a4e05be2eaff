#pragma once

#include "dialogs/BentsEditor.h"
#include "sheets/ColumnPageOwner.h"
#include "ui/BaseDlg.h"
#include "ui/PageView.h"

class AppManager;
class CommandSink;

// "Bents": the bents of the bridge with their columns, the bent's name, the embedded bent sheet
// (skew, the selected column, connections) and the buttons that make, copy, delete, attach and
// detach bents and columns. Every change reaches the document as queued commands on Apply or OK.
class DlgBent : public BaseDlg, public ColumnPageOwner {
 public:
  static constexpr int kTemplateId = 225;
  static constexpr int kCommandId = 32918;
  static constexpr int kBentListId = 1050;
  static constexpr int kColumnListId = 1051;
  static constexpr int kNewBentId = 1070;
  static constexpr int kNewColumnId = 1071;
  static constexpr int kCopyBentId = 1072;
  static constexpr int kCopyColumnId = 1073;
  static constexpr int kDeleteBentId = 1074;
  static constexpr int kDeleteColumnId = 1075;
  static constexpr int kNameId = 1101;
  static constexpr int kNoteId = 1166;
  static constexpr int kAttachId = 1155;
  static constexpr int kApplyId = 12321;
  // The "New >>" menu: 1 to 4 columns, then "More Columns...".
  static constexpr int kFirstMenuCommand = 32940;
  static constexpr int kMoreColumnsCommand = 32944;

  DlgBent(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgBent() override;

  static DialogTemplate dialogTemplate();

  // The bent by its index in the model and the column by its position in the bent (-1 none).
  void setInitialSelection(int bentIndex, int columnPosition);

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;
  void updateSelectedColumn(bool skip) override;

  BentsEditor& editor() { return editor_; }
  SheetView& sheetView() { return view_; }

 private:
  bool commit();
  // A button whose action runs once the shown bent and column are committed.
  void bindAfterCommit(int id, void (BentsEditor::*action)(), void (DlgBent::*refresh)());
  void fillBentList();
  void fillColumnList();
  void showAll();
  void showControls();
  void updateButtons();
  void OnLabelChange();
  void OnBentSelChange();
  void OnNewBent();
  void OnNewBentColumns(int commandId);
  void OnSelectColumn();
  void OnAttach();
  void afterBentAction();
  void showBentAndColumns();
  // Commits the shown bent; on a failure the list shows the line it had again.
  bool commitOrReselect(int listId, int shownLine);

  BentsEditor editor_;
  SheetView view_;
  int initialBent_ = -1;
  int initialColumn_ = -1;
};
