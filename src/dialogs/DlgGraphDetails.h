#pragma once

#include "dialogs/GraphDetailsEditor.h"
#include "ui/BaseDlg.h"

class CheckTreeCtrl;

// "Graph Details": the one graph the graph view draws, checked in a tree of the result catalogue's
// graph items, with its attributes on the page of the graph details sheet that its kind needs.
class DlgGraphDetails : public BaseDlg {
 public:
  static constexpr int kTemplateId = 252;
  static constexpr int kCommandId = 32952;
  static constexpr int kTreeId = 1412;
  static constexpr int kSheetPlaceholderId = 1131;
  // The graph view the document refreshes after OK.
  static constexpr int kGraphViewId = 32951;

  DlgGraphDetails(ResultInfo* root, GraphSelectionStore& store, GraphDetailsPages& pages,
                  QWidget* parent = nullptr);
  ~DlgGraphDetails() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void OnOK() override;
  void OnClickTree();

  CheckTreeCtrl& tree() const;
  GraphDetailsEditor& editor() { return editor_; }

 private:
  // A title longer than the tree is wide ("Details - Unfactored Abutment Reactions") would be cut:
  // the tree and the dialog widen until the widest shows whole.
  void fitTreeToTitles();

  GraphDetailsEditor editor_;
};
