#pragma once

#include <memory>

#include "dialogs/ControlSettingsEditor.h"
#include "ui/BaseDlg.h"

class AppManager;
class SheetView;

// "Internal Control Settings": the live load and prestress pages over the placeholder.
class DlgControl : public BaseDlg {
 public:
  static constexpr int kTemplateId = 270;
  static constexpr int kCommandId = 32980;
  static constexpr int kPlaceholderId = 1131;

  DlgControl(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  ~DlgControl() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void OnOK() override;
  // The dialog's and the current page's exchanges, then the editor's reading, checks and writing;
  // false with the dialog left open.
  bool validateAndApply();

  ControlSettingsEditor& editor() { return editor_; }
  SheetView& sheetView() const { return *view_; }

 private:
  ControlSettingsEditor editor_;
  std::unique_ptr<SheetView> view_;
};
