#pragma once

#include <string>
#include <vector>

#include "sheets/GraphAttributePage.h"

class BridgePoint;
class LoadCase;
class LoadComb;
class LoadManager;
class LoadStage;
class LoadType;

// What the load-response graph pages share: the load cases that apply at the first chosen
// member's first point, the chosen case and the chosen position in its priority list. An empty
// offer empties and disables its list and leaves no choice, so the owning dialog refuses OK.
class GraphLoadPage : public GraphMemberPage {
 public:
  ~GraphLoadPage() override;

  void setLoadCase(LoadCase* chosen) { loadCase = chosen; }
  LoadCase* getLoadCase();
  void setDOFindex(int index) { dofIndex = index; }
  int getDOFindex();

  LoadCase* loadCase = nullptr;
  int dofIndex = 0;

 protected:
  GraphLoadPage(DialogTemplate pageTemplate, const BridgeModel* model, const LoadManager* loads,
                bool columns);

  // The first point of the first chosen member; null for none.
  const BridgePoint* getReferencePoint() const;
  std::vector<LoadCase*> loadCasesAtPoint(const BridgePoint& point) const;
  void fillLoadCases();
  void onLoadCaseCheck();
  // The load case and component lists' handlers, the same on every load page.
  void bindCaseLists();
  void fillResponseDOFs();
  void onResponseDOFCheck();
  // The code at the chosen position; -1 without one.
  int chosenCode() const;
  // Pages with "Plot Capacity": its enabling after the component list changed.
  virtual void settlePlotCapacity() {}

  const BridgeModel* model_;
  const LoadManager* loads_;
};

// Kind 2: the unfactored live-load responses of spans or columns, with the vehicle types.
class DlpGraphUnfLive : public GraphLoadPage {
 public:
  DlpGraphUnfLive(const BridgeModel* model, const LoadManager* loads);
  ~DlpGraphUnfLive() override;

  void setVehicleTypes(const std::string& codes) { vehicleTypes = codes; }
  std::string getVehicleTypes();
  void refreshComponents();

  std::string offeredVehicleTypes = "TLC";
  std::string vehicleTypes;

 protected:
  void refresh() override;

 private:
  void fillVehicleTypes();
};

// Kinds 3 and 4: factored responses of spans under chosen combinations at their stages, with the
// plot of the capacity.
class GraphCombinationPage : public GraphLoadPage {
 public:
  ~GraphCombinationPage() override;

  void setSelectedCombs(const std::vector<LoadComb*>& combs);
  std::vector<LoadComb*> getSelectedCombs();
  void setSelectedStages(const std::vector<LoadStage*>& stages);
  std::vector<LoadStage*> getSelectedStages();
  void setPlotCapacity(bool plot) { plotCapacity = plot; }
  bool getPlotCapacity() const { return plotCapacity; }

  std::vector<LoadComb*> chosenCombs;
  std::vector<LoadStage*> chosenStages;
  bool plotCapacity = false;

 protected:
  GraphCombinationPage(DialogTemplate pageTemplate, const BridgeModel* model, const LoadManager* loads,
                       int plotId, bool single);

  struct Pair {
    LoadComb* comb;
    LoadStage* stage;
  };
  std::vector<Pair> getAvailableCombs() const;
  void fillCombs();
  void onCombsCheck();
  void settlePlotCapacity() override;
  // Every list as on activation.
  void refreshAll();
  virtual void fillLoadTypes() {}
  int plotId() const { return plotId_; }

 private:
  std::vector<Pair> checkedPairs() const;

  int plotId_;
  bool single_;
};

// Kind 3: several combinations, their total.
class DlpGraphCombResp : public GraphCombinationPage {
 public:
  enum : int { IDC_PLOT_CAPACITY = 1156 };
  DlpGraphCombResp(const BridgeModel* model, const LoadManager* loads);
  ~DlpGraphCombResp() override;

  void setSelectedLoadTypes(const std::vector<LoadType*>&) {}
  std::vector<LoadType*> getSelectedLoadTypes() const { return {nullptr}; }

 protected:
  void refresh() override { refreshAll(); }
};

// Kind 4: one combination and the load types it is made of, "Total" among them.
class DlpGraphFactResp : public GraphCombinationPage {
 public:
  enum : int { IDC_PLOT_CAPACITY = 1504 };
  DlpGraphFactResp(const BridgeModel* model, const LoadManager* loads);
  ~DlpGraphFactResp() override;

  void setSelectedLoadTypes(const std::vector<LoadType*>& types) { loadTypes = types; }
  std::vector<LoadType*> getSelectedLoadTypes();

  // A null entry stands for "Total".
  std::vector<LoadType*> loadTypes;

 protected:
  void refresh() override { refreshAll(); }
  void fillLoadTypes() override;

 private:
  std::vector<LoadType*> offeredLoadTypes() const;
};
