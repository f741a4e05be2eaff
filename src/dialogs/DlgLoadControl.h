/*
 * Offers the list of loads through an editor that takes the checks back as one vector on OK.
 */
#pragma once

#include "dialogs/LoadControlEditor.h"
#include "ui/BaseDlg.h"

class AppManager;
class CheckListBox;

// "Load Control": a check box per load that the analysis can apply.
class DlgLoadControl : public BaseDlg {
 public:
  static constexpr int kTemplateId = 241;
  static constexpr int kCommandId = 32957;
  static constexpr int kListId = 1050;

  DlgLoadControl(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgLoadControl() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void OnOK() override;
  void fillList();

  LoadControlEditor& editor() { return editor_; }
  CheckListBox& list() const;

 private:
  // Element i is the state of list line i, and lines follow the editor's entries.
  std::vector<int> checks() const;

  LoadControlEditor editor_;
};
