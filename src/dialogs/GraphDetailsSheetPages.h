#pragma once

#include <memory>

#include "dialogs/GraphDetailsEditor.h"
#include "sheets/DlsGraphDetails.h"

class Dialog;
class GraphDetailsView;
class GraphManager;

// The graph details sheet behind the dialog's page interface: each page's record moves through
// the page's own setters and getters, and the sheet's window is put over the dialog's placeholder
// the first time a page is shown.
class GraphDetailsSheetPages : public GraphDetailsPages {
 public:
  GraphDetailsSheetPages(const BridgeModel* model, const LoadManager* loads);
  ~GraphDetailsSheetPages() override;

  // The dialog the sheet's window goes into; without one the sheet runs without a window.
  void attachWindow(Dialog& dialog);

  void showPage(int page) override;
  void setPageRecord(int page, const GraphSelectionRecord& record) override;
  GraphSelectionRecord getPageRecord(int page) override;
  void setComponentFilter(int page, MemberKind filter) override;
  void refreshComponents(int page) override;

  DlsGraphDetails& sheet() { return sheet_; }
  GraphDetailsView* view() const { return view_.get(); }

 private:
  DlsGraphDetails sheet_;
  std::unique_ptr<GraphDetailsView> view_;
};

// The graph manager of the open document as the dialog's store.
class GraphManagerStore : public GraphSelectionStore {
 public:
  explicit GraphManagerStore(GraphManager& manager) : manager_(manager) {}

  ResultInfo* getSelectedItem() const override;
  GraphSelectionRecord getSelection() const override;
  void setSelectedItem(ResultInfo* item) override;
  void setComponents(const std::vector<BridgeObject*>& components) override;
  void setDofFlags(const std::vector<int>& flags) override;
  void setBridgePoints(const std::vector<BridgePoint*>& points) override;
  void setLoadCombinations(const std::vector<LoadComb*>& combinations) override;
  void setLoadStages(const std::vector<LoadStage*>& stages) override;
  void setLoadCase(LoadCase* loadCase) override;
  void setDofIndex(int index) override;
  void setPlotCapacity(bool plot) override;
  void setLoadTypes(const std::vector<LoadType*>& loadTypes) override;
  void setVehicleTypes(const std::string& letters) override;

 private:
  GraphManager& manager_;
};
