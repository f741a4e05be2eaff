#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphs/GraphSelection.h"
#include "report/ResultItemId.h"

class GraphGenBase;

// Keeps the user's graph choice and the generator that draws it. The dialog writes the choice
// field by field and reads it back; the graph drawing runs the graph on every view update.
//
// The objects of a choice come and go without the manager hearing of it: every analysis rebuilds
// the combinations, stages and load types, every edit the result catalogue, and an edit may
// delete a component or the result points. So the manager never keeps a pointer it would follow
// later. It keeps what names each object: the catalogue item by id, parameter and path name, the
// combinations, stages and load types by name and position in the load manager's lists, the load
// case by list, position and text, and components and result points by address, which are only
// ever compared with the model's lists, never followed. Whenever the choice is read (a getter or a
// run) each reference is looked up in the open document as it is now; one that no longer
// resolves is dropped for good.
class GraphManager {
 public:
  GraphManager();
  GraphManager(const GraphManager&) = delete;
  GraphManager& operator=(const GraphManager&) = delete;
  virtual ~GraphManager();

  // Any value is accepted (the dialog checks); the objects given must be alive during the call.
  // Null entries of a list are left out, but for the load types, where null is the total.
  void setSelectedItem(ResultInfo* item);
  void setComponents(const std::vector<BridgeObject*>& components);
  void setDofFlags(const std::vector<int>& flags);
  void setBridgePoints(const std::vector<BridgePoint*>& points);
  void setLoadCombinations(const std::vector<LoadComb*>& combinations);
  void setLoadStages(const std::vector<LoadStage*>& stages);
  void setLoadCase(LoadCase* loadCase);
  void setDofIndex(int index);
  void setPlotCapacity(bool plot);
  void setLoadTypes(const std::vector<LoadType*>& loadTypes);
  void setVehicleTypes(const std::string& letters);

  // Each resolves the choice against the open document first.
  ResultInfo* getSelectedItem() const { return current().selectedItem; }
  std::vector<BridgeObject*> getComponents() const { return current().components; }
  std::vector<int> getDofFlags() const { return selection_.dofFlags; }
  std::vector<BridgePoint*> getBridgePoints() const { return current().bridgePoints; }
  std::vector<LoadComb*> getLoadCombinations() const { return current().loadCombinations; }
  std::vector<LoadStage*> getLoadStages() const { return current().loadStages; }
  LoadCase* getLoadCase() const { return current().loadCase; }
  int getDofIndex() const { return selection_.dofIndex; }
  bool getPlotCapacity() const { return selection_.plotCapacity; }
  std::vector<LoadType*> getLoadTypes() const { return current().loadTypes; }
  std::string getVehicleTypes() const { return selection_.vehicleTypes; }

  // Revalidates the choice after an input change, makes the generator the chosen graph needs
  // (keeping the current one when it is of that class), hands it the choice and runs it. The
  // generator stays the manager's until the next run.
  GraphGenBase* runGraph();
  // A new generator for the item, or null when the current one already is of the class it needs.
  static std::unique_ptr<GraphGenBase> createGenerator(const ResultInfo* item, const GraphGenBase* current);
  // The generator of the last run; null before the first.
  GraphGenBase* getGenerator() const { return generator_.get(); }

 private:
  // What names a catalogue item.
  struct ItemKey {
    result_item::Id id = result_item::kTableOfContents;
    int parameter = 0;
    std::string path;
  };
  // What names an object of one of the load manager's lists.
  struct ListedKey {
    std::string name;
    int position = -1;
  };
  // The position of the load-type key that stands for the total.
  static constexpr int kTotal = -2;
  struct CaseKey {
    bool column = false;
    int position = -1;
    std::string text;
  };

  // The selection with every reference looked up anew; unresolved ones are forgotten.
  const GraphSelection& current() const;
  void revalidateAfterInputChange();
  void clearObjectReferences();

  // Only the plain fields (flags, index, switch, letters) are read from here directly; the
  // references are rebuilt into it from the keys by current().
  mutable GraphSelection selection_;
  mutable std::vector<ItemKey> item_;  // none or one
  mutable std::vector<const void*> components_;
  mutable std::vector<const void*> points_;
  mutable std::vector<ListedKey> combinations_;
  mutable std::vector<ListedKey> stages_;
  mutable std::vector<CaseKey> loadCase_;  // none or one
  mutable std::vector<ListedKey> loadTypes_;
  std::unique_ptr<GraphGenBase> generator_;
};
