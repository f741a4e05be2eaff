/*
 * Pairs an editor with the view drawn over that editor's sheet, both owned by the dialog.
 */
#pragma once

#include <memory>

#include "dialogs/GeneralInfoEditor.h"
#include "ui/BaseDlg.h"

class AppManager;
class SheetView;

// "General Information": the identification, bridge data and skew pages over the placeholder.
class DlgGeneralInfo : public BaseDlg {
 public:
  static constexpr int kTemplateId = 201;
  static constexpr int kCommandId = 32882;
  static constexpr int kPlaceholderId = 1131;

  DlgGeneralInfo(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  // Defined in the .cpp, since unique_ptr needs the complete SheetView to delete it.
  ~DlgGeneralInfo() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void OnOK() override;

  GeneralInfoEditor& editor() { return editor_; }
  SheetView& sheetView() const { return *view_; }

 private:
  // Must stay declared before view_, which is built from editor_.sheet.
  GeneralInfoEditor editor_;
  std::unique_ptr<SheetView> view_;
};
