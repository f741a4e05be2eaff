#pragma once

#include "dialogs/ReportDetailsEditor.h"
#include "ui/BaseDlg.h"

class CheckTreeCtrl;

// "Report Details": the chapters of the analysis report, ticked in a tree of the result catalogue.
class DlgReportDetails : public BaseDlg {
 public:
  static constexpr int kTemplateId = 251;
  static constexpr int kCommandId = 32935;
  static constexpr int kTreeId = 1412;
  // The report view the document refreshes after OK.
  static constexpr int kReportViewId = 32934;

  // root: the result catalogue's root (the AppManager's), or null.
  explicit DlgReportDetails(ResultInfo* root, QWidget* parent = nullptr);
  ~DlgReportDetails() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void OnOK() override;

  CheckTreeCtrl& tree() const;
  ReportDetailsEditor& editor() { return editor_; }

 private:
  ReportDetailsEditor editor_;
};
