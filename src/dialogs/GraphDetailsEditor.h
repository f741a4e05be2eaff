#pragma once

#include <string>
#include <vector>

#include "loads/MemberKind.h"
#include "report/ResultItemId.h"

class BridgeObject;
class BridgePoint;
class CheckTreeRules;
class LoadCase;
class LoadComb;
class LoadStage;
class LoadType;
class ResultInfo;

// The attributes of the one graph the graph view draws, as the graph manager keeps them and the
// pages of the graph details sheet show them.
struct GraphSelectionRecord {
  std::vector<BridgeObject*> components;
  std::vector<int> dofFlags = std::vector<int>(6, 0);
  std::vector<BridgePoint*> points;
  std::vector<LoadComb*> loadCombinations;
  // Parallel to the combinations.
  std::vector<LoadStage*> loadStages;
  LoadCase* loadCase = nullptr;
  // -1 for none.
  int dofIndex = 0;
  bool plotCapacity = false;
  std::vector<LoadType*> loadTypes;
  // One letter per vehicle type.
  std::string vehicleTypes;
};

// The owner of the graph selection (the graph manager), under its own names.
class GraphSelectionStore {
 public:
  virtual ~GraphSelectionStore() = default;
  virtual ResultInfo* getSelectedItem() const = 0;
  virtual GraphSelectionRecord getSelection() const = 0;
  virtual void setSelectedItem(ResultInfo* item) = 0;
  virtual void setComponents(const std::vector<BridgeObject*>& components) = 0;
  virtual void setDofFlags(const std::vector<int>& flags) = 0;
  virtual void setBridgePoints(const std::vector<BridgePoint*>& points) = 0;
  virtual void setLoadCombinations(const std::vector<LoadComb*>& combinations) = 0;
  virtual void setLoadStages(const std::vector<LoadStage*>& stages) = 0;
  virtual void setLoadCase(LoadCase* loadCase) = 0;
  virtual void setDofIndex(int index) = 0;
  virtual void setPlotCapacity(bool plot) = 0;
  virtual void setLoadTypes(const std::vector<LoadType*>& loadTypes) = 0;
  virtual void setVehicleTypes(const std::string& letters) = 0;
};

// The pages of the graph details sheet: 0 span, 1 six components, 2 live load, 3 combined
// response, 4 factored response, 5 influence. A page takes from a record what it shows and gives
// back a record of what it shows; a page not shown keeps what it was last given.
class GraphDetailsPages {
 public:
  virtual ~GraphDetailsPages() = default;
  virtual void showPage(int page) = 0;
  virtual void setPageRecord(int page, const GraphSelectionRecord& record) = 0;
  virtual GraphSelectionRecord getPageRecord(int page) = 0;
  // Pages 1 and 2: the kind of components listed (`any` for spans and columns).
  virtual void setComponentFilter(int page, MemberKind filter) = 0;
  // Pages 1 and 2: the component list and the "Link Spans" box again, for the filter.
  virtual void refreshComponents(int page) = 0;
};

// The graph kind checked in the tree of the catalogue's graph items (mode 0: one leaf at most)
// and its attributes: one shared copy of each, carried from page to page as the kind changes,
// checked by the kind at OK and written to the owner in one go.
class GraphDetailsEditor {
 public:
  static constexpr const char* kNoGraphs = "No graphs available";

  GraphDetailsEditor(ResultInfo* root, GraphSelectionStore& store, GraphDetailsPages& pages);

  // The page of a catalogue id (-1 for an id that is no graph kind) and the component filter of
  // pages 1 and 2 (`any` for the other pages).
  static int pageOf(result_item::Id id);
  static MemberKind filterOf(result_item::Id id);

  // Fills the rules (mode 0) with the graph items; false when there are none (the rules then hold
  // kNoGraphs). Then finds the current item and shows its page.
  bool fillTree(CheckTreeRules& rules);
  // After a click on a box: the graph flags of every leaf, then the newly checked kind's page.
  void onCheckBoxClick(const CheckTreeRules& rules);
  // OK: "OK" or the message of the last failing check of the current kind; on "OK" the graph
  // flags and the eleven values are written.
  std::string commit(const CheckTreeRules& rules);

  ResultInfo* currentItem() const { return current_; }
  // The page of the current kind; 1 without one.
  int currentPage() const;
  const GraphSelectionRecord& shared() const { return shared_; }
  const std::vector<ResultInfo*>& items() const { return items_; }

 private:
  void addItems(CheckTreeRules& rules, int parent, const ResultInfo& item);
  void storeChecks(const CheckTreeRules& rules);
  ResultInfo* findCheckedGraph(const ResultInfo& item) const;
  void readPage(int page);
  std::string check() const;

  ResultInfo* root_;
  GraphSelectionStore& store_;
  GraphDetailsPages& pages_;
  ResultInfo* current_ = nullptr;
  GraphSelectionRecord shared_;
  std::vector<ResultInfo*> items_;
};
