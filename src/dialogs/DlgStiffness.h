#pragma once

#include "dialogs/StiffnessEditor.h"
#include "ui/BaseDlg.h"

class AppManager;
class CommandSink;

// "Spring / Stiffness Coefficients": the list of stiffness sets, the set's name and type, and its
// 6 x 6 grid of terms. The 15 cells below the diagonal only mirror their partners and are never
// enabled.
class DlgStiffness : public BaseDlg {
 public:
  static constexpr int kTemplateId = 221;
  static constexpr int kCommandId = 32970;
  static constexpr int kListId = 1050;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kDeleteId = 1074;
  static constexpr int kNameId = 1101;
  static constexpr int kTranslationId = 1355;
  static constexpr int kRotationId = 1356;
  static constexpr int kAllTermsId = 1357;
  static constexpr int kApplyId = 12321;
  static constexpr int kFirstCellId = 1274;
  static constexpr int kLastCellId = 1309;

  DlgStiffness(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgStiffness() override;

  static DialogTemplate dialogTemplate();
  static int radioFromType(int type) { return StiffnessEditor::radioFromType(type); }
  static int typeFromRadio(int radioId);
  // The cell of row r and column c, both counted from 1.
  static int cellId(int row, int column) { return kFirstCellId + 6 * (row - 1) + (column - 1); }

  void setCurrentIndex(int index) { editor_.currentIndex = index; }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

  StiffnessEditor& editor() { return editor_; }

 private:
  void OnChangeName();
  void OnStiffnessType();
  void OnSelchangeSetList();
  void OnNew();
  void OnCopy();
  void OnDelete();
  void OnApply();
  void OnDropdownCell(int term);
  void mirrorTypedText(int id, int mirrorId);
  void mirrorSelectedText(int id, int mirrorId);

  void refresh();
  void fillSetList();
  void loadSetFields(bool fromList);
  void showSetFields();
  void updateControls();
  bool commitCurrentSet();
  int checkedRadio() const;

  StiffnessEditor editor_;
};
