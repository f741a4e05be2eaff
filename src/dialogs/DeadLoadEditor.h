#pragma once

#include <string>
#include <vector>

#include "dialogs/PlacedLoadEditor.h"
#include "loads/AddedDeadLoad.h"
#include "loads/DeadLoadSet.h"
#include "units/UnitKeys.h"

class AppManager;
class BasicLoadSet;
class LoadManager;
class ModelChangeNotice;

// The dead load case and its twin, the added dead load case, edited on a working copy of the load
// manager's set. The dead load holds the members' self weight and loads that may act as initial
// dead load (when the tendons are stressed); the added dead load holds a wearing surface over a
// constant deck width instead. OK writes the copy back as one direct edit, only when it differs.
class DeadLoadEditor {
 public:
  enum class Kind { dead, added };

  DeadLoadEditor(AppManager& manager, ModelChangeNotice& notice, Kind kind);

  Kind kind() const { return kind_; }
  PlacedLoadEditor& loads() { return placed_; }
  const PlacedLoadEditor& loads() const { return placed_; }
  BasicLoadSet& workingSet();
  const BasicLoadSet& workingSet() const;
  // The note under the active flag: the load factor of the case in LRFD, none in LFD.
  std::string note() const;

  // The working set to the fields: the case flags, then the shown load if there is one.
  void showSelectedLoad();
  // The fields to the working set: the case flags, then the shown load placed on the checked
  // components (checks: one per component).
  void storeSelectedLoad(const std::vector<int>& checks);

  // The exchange's checks of the wearing surface and the deck width ("OK" or the message), made
  // whether the wearing surface is on or not.
  std::string checkWearingLoad() const;
  std::string checkDeckWidth() const;
  // What OK must refuse: an active case with nothing in it; "" when there is none.
  std::string emptyActiveCaseMessage() const;
  bool isModified() const;
  // Writes the set and the active flag and tells the document, when anything changed.
  void commit();

  // The case fields as the dialog holds them.
  int activeCheck = 0;
  int selfWeightCheck = 0;
  int wearingCheck = 0;
  std::string wearingText = "0";
  std::string deckWidthText = "0";
  bool initialDeadLoad = true;
  bool active = false;

 private:
  std::string wearingUnit() const;

  AppManager& manager_;
  LoadManager& loadManager_;
  ModelChangeNotice& notice_;
  Kind kind_;
  bool activeAtStart_ = false;
  DeadLoadSet dead_;
  AddedDeadLoad added_;
  PlacedLoadEditor placed_;
};

// Shows the user's stresses in the given unit while it lives, whichever way it goes.
class ScopedUnitMask {
 public:
  ScopedUnitMask(UnitKey key, const std::string& symbol);
  ~ScopedUnitMask();
  ScopedUnitMask(const ScopedUnitMask&) = delete;
  ScopedUnitMask& operator=(const ScopedUnitMask&) = delete;

 private:
  UnitKey key_;
};
