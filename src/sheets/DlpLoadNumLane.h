#pragma once

#include <string>
#include <vector>

#include "loads/LaneLayout.h"
#include "ui/BaseDlp.h"

class BridgeModelInput;
class BridgeObject;

// One list of live-load lane distributions: which vehicle categories and force effects each set
// serves, and the number of loaded lanes from the bridge begin with where it changes (at a span
// and distance for the superstructure, at a substructure for the substructure). Every edit
// changes the page's copy at once; the selected entry is checked before the selection moves.
class DlpLoadNumLane : public BaseDlp {
 public:
  enum : int {
    IDC_DISTRIBUTIONS = 1050,
    IDC_NEW_SET = 1070,
    IDC_COPY_SET = 1072,
    IDC_DELETE_SET = 1074,
    IDC_CATEGORIES = 1410,
    IDC_FORCES = 1268,
    IDC_SINGLE_LANE = 1512,
    IDC_LAYOUT = 1051,
    IDC_NEW_ENTRY = 1071,
    IDC_COPY_ENTRY = 1073,
    IDC_DELETE_ENTRY = 1075,
    IDC_OBJECT = 1265,
    IDC_DISTANCE = 1132,
    IDC_LANES = 1104,
  };

  // The model gives the bridge objects in bridge order (not owned).
  explicit DlpLoadNumLane(const BridgeModelInput* model);
  ~DlpLoadNumLane() override;

  // "super" or "sub": the code lists and the bridge objects of that part of the bridge.
  void setKind(const std::string& kind);
  bool isSuper() const { return kind_ == "super"; }

  void fillBridgeObjects();
  void fillDistributionList();
  void fillLayoutList();
  void refreshSelection();
  void fillCategoryList();
  void fillForceList();
  void showLayout();
  void enableControls();
  // Checks the selected layout entry; a failure is shown in a plain box, the focus goes to the
  // control and the answer is false.
  bool validateLayout();

  // What the user does to a check list's box: it toggles, then the page follows. The states live in
  // the lists' lines, so a window shows them and its clicks come here.
  void clickCategory(int line);
  void clickForce(int line);
  int categoryCheck(int line) const;
  int forceCheck(int line) const;

  bool OnSetActive() override;

  std::vector<LaneDistrib> distributions;
  int selectedDistribution = 0;
  int selectedLayout = 0;
  int singleLane = 0;
  std::vector<std::string> categoryCodes;
  std::vector<std::string> forceCodes;
  std::vector<BridgeObject*> bridgeObjects;

 private:
  LaneDistrib* selected();
  bool validSelection() const;
  bool validLayoutSelection() const;
  std::string objectSuffix(const BridgeObject* object) const;
  std::string objectText(const BridgeObject* object) const;
  void refillAll();
  void sortLayout();
  bool reportError(const std::string& message, int controlId);
  // The list's new line becomes the selection once the entry being left checks; else the list
  // goes back to the old one.
  bool takeSelection(int listId, int& selected);
  void onDistributionChosen();
  void onNewSet();
  void onCopySet();
  void onDeleteSet();
  void onCategoriesChanged();
  void onForcesChanged();
  void onEntryChosen();
  void onNewEntry(bool copySelected);
  void onDeleteEntry();
  void onObjectChosen();
  void onDistanceTyped();
  void onLanesTyped();

  const BridgeModelInput* model_;
  std::string kind_;
  // The page's own writes into the lane count must not change the entry.
  bool blockLaneEdit_ = true;
};

// The line of a distribution in the list: "Set n:\t" with its categories' and forces' summaries.
std::string distributionLine(int number, const LaneDistrib& distribution);
