#pragma once

#include <memory>
#include <string>
#include <vector>

#include "units/UnitKeys.h"

class AppManager;
class LaneLoad;
class LoadManager;
class ModelChangeNotice;

// The lane loads of the document: the specification's standard lanes, shown read-only, and the
// user's own, edited as working copies. Each working lane remembers which of the load manager's
// lanes it stands for (its origin, -1 for a lane made here), so that OK updates those very
// objects: the vehicles refer to lanes by identity and keep them through a rename. Nothing is
// written before OK, and then only when the user lanes differ.
class LoadLaneEditor {
 public:
  static constexpr UnitKey kLoadKey = unit_key::kLinearForce;
  static constexpr const char* kNoLanes = "No lanes yet";

  LoadLaneEditor(AppManager& manager, ModelChangeNotice& notice);
  ~LoadLaneEditor();
  LoadLaneEditor(const LoadLaneEditor&) = delete;
  LoadLaneEditor& operator=(const LoadLaneEditor&) = delete;

  // The specification type (0 LRFD, 1 LFD) the library's radio button is named after.
  int specType() const { return specType_; }
  bool showsUser() const { return libraryIndex == 1; }
  const std::vector<LaneLoad*>& shownLanes() const;
  int shownCount() const { return static_cast<int>(shownLanes().size()); }
  bool isShown(int index) const { return index >= 0 && index < shownCount(); }
  int workingCount() const { return static_cast<int>(working_.size()); }
  const LaneLoad& workingLane(int index) const;
  const std::vector<int>& origins() const { return origins_; }
  // The list's lines: one name per shown lane, or the single placeholder.
  std::vector<std::string> listLines() const;

  // Shows the specification's lanes (0) or the user's (1); a current line past the end becomes 0.
  void chooseLibrary(int index);
  // The shown lane at the current line into the fields (the line clamped to the list).
  void showSelectedLane();
  // The fields into the working lane at the current line, while the user lanes are shown; a load
  // that does not read stores 0, the check reports it.
  void storeSelectedLane();
  // The name typed for the current line, at once; false while no user lane is shown there.
  bool renameCurrent(const std::string& typed);

  // "OK" or the message; the name is trimmed.
  std::string checkName();
  // A load below zero or above the bound the analysis holds user lanes to is refused.
  std::string checkLaneLoad() const;
  // At OK, once the fields passed: every user lane as the analysis checks it (a lane read with a
  // load out of bounds is refused too, naming it), when anything is to be written.
  std::string checkLanes() const;

  // New and Copy add a user lane (origin -1) and show it in the user list.
  void newLane();
  void copyLane();
  // Deletes the user lane at the current line, unless it is one of the load manager's lanes that
  // a vehicle uses: then the lane stays and the message is returned. "" when it was deleted.
  std::string deleteLane();

  // Whether the working lanes differ from the load manager's by position, name or load.
  bool isModified() const;
  // Hands the working lanes to the load manager and tells the document, when they changed.
  void commit();

  int libraryIndex = 0;
  int currentIndex = 0;
  int previousIndex = 0;
  std::string laneName = "Lane Name";
  std::string laneLoad = "10";

 private:
  void appendUserLane(std::unique_ptr<LaneLoad> lane);

  LoadManager& loads_;
  ModelChangeNotice& notice_;
  int specType_ = 0;
  std::vector<LaneLoad*> specLanes_;
  std::vector<LaneLoad*> userLanes_;
  std::vector<std::unique_ptr<LaneLoad>> working_;
  std::vector<LaneLoad*> workingView_;
  std::vector<int> origins_;
};
