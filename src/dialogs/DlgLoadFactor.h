#pragma once

#include "dialogs/LoadFactorEditor.h"
#include "ui/BaseDlg.h"

class AppManager;
class LoadFactorGridWnd;

// "Load Factors": the combinations against the load columns in a grid; the engineer's own
// combinations are added, copied, relabelled, retyped and deleted below it.
class DlgLoadFactor : public BaseDlg {
 public:
  static constexpr int kTemplateId = 260;
  static constexpr int kCommandId = 32958;
  static constexpr int kGridId = 1388;
  static constexpr int kResetId = 1385;
  static constexpr int kGroupId = 1197;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kDeleteId = 1074;
  static constexpr int kLabelId = 1101;
  static constexpr int kDescriptionId = 1266;
  static constexpr int kTypeId = 1328;

  DlgLoadFactor(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgLoadFactor() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

  // After every move of the grid's current cell: the combination's texts into the fields, the
  // factors into the working copy.
  void showCurrentRow();
  void updateControls();
  // The current cell counted from the first combination and the first load column; (-1, -1)
  // when there is none.
  void getCurrentCell(int& combination, int& column) const;
  // Makes that factor cell current, scrolled into view; (-1, -1) leaves none.
  void setCurrentCell(int combination, int column);
  // The exchange (which stores the cell being edited), then the factors, then the table written
  // when it changed; false with the dialog left open.
  bool validateAndApply();

  LoadFactorEditor& editor() { return editor_; }
  LoadFactorGridWnd& grid() const { return *grid_; }

 private:
  // Shows the working copy and makes the cell current, or the first factor cell when the
  // combination is -1.
  void fillGrid(int combination, int column);
  void collectFactors();
  void storeCurrentRow(bool updateHeader);
  void onNew();
  void onCopy();
  void onDelete();
  void onResetFactors();

  LoadFactorEditor editor_;
  LoadFactorGridWnd* grid_;
  // Clear until the grid is first filled and while the current row is being shown, so that the
  // fields' own change notices store nothing half-shown.
  bool ready_ = false;
};
