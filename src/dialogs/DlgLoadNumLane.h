/*
 * Declares a dialog that holds its distribution editor by value and a sheet view through a
 * pointer, and gives callers a reference to either one.
 */
#pragma once

#include <memory>

#include "dialogs/LaneDistributionEditor.h"
#include "ui/BaseDlg.h"

class AppManager;
class SheetView;

// "Live Load Distribution": the superstructure and substructure pages over the placeholder.
class DlgLoadNumLane : public BaseDlg {
 public:
  static constexpr int kTemplateId = 286;
  static constexpr int kCommandId = 32992;
  static constexpr int kPlaceholderId = 1131;
  static constexpr int kMoreInfoId = 1327;
  static constexpr int kHelpTopic = 3;

  DlgLoadNumLane(AppManager& manager, ModelChangeNotice& notice, QWidget* parent = nullptr);
  // Only declared here, because deleting the view through the unique_ptr needs the complete
  // SheetView type, which this header merely forward declares.
  ~DlgLoadNumLane() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void OnOK() override;

  LaneDistributionEditor& editor() { return editor_; }
  SheetView& sheetView() const { return *view_; }

 private:
  void onMoreInfo();

  LaneDistributionEditor editor_;
  std::unique_ptr<SheetView> view_;
};
