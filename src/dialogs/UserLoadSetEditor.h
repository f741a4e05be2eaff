#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/PlacedLoadEditor.h"

class AppManager;
class LoadManager;
class ModelChangeNotice;
class UserLoadSet;

// The user load sets, edited on working copies of the load manager's sets: named sets of forces,
// moments and support settlements placed on spans and columns, each a load case of its own that
// can be switched off. The sets and their flags are written back by OK as one direct edit, and the
// load-factor table is kept in step with the sets by replaying the set list's edits on it.
class UserLoadSetEditor {
 public:
  static constexpr const char* kNoSets = "No load sets yet";

  // Which field the exchange refuses, so that the dialog can put the focus on it.
  enum class Field {
    none,
    setName,
    loadName,
    loadType,
    startMagnitude,
    endMagnitude,
    startDistance,
    endDistance
  };
  struct Problem {
    std::string message = "OK";
    Field field = Field::none;
    bool ok() const { return message == "OK"; }
  };

  // What the controls show for the set and load lines selected, the load lines listed and the
  // type, vector and ratio shown.
  struct ControlState {
    bool setList = false;
    // The set's name and flag, its Copy and Delete, the load list and the load's New.
    bool setFields = false;
    bool loadDelete = false;
    bool components = false;
    // The load's name, Copy, start fields and captions, vector and direction lists.
    bool loadFields = false;
    // The type list, the ratio box and the system list: a settlement is concentrated, global and
    // placed by a ratio.
    bool typeRatioSystem = false;
    bool endFields = false;
    std::string startMagnitudeCaption;
    std::string startDistanceCaption;
    std::string endDistanceCaption;
  };

  UserLoadSetEditor(AppManager& manager, ModelChangeNotice& notice);
  ~UserLoadSetEditor();
  UserLoadSetEditor(const UserLoadSetEditor&) = delete;
  UserLoadSetEditor& operator=(const UserLoadSetEditor&) = delete;

  // The BasicLoad codes of each entry of the vector, direction and system lists, and their texts
  // (the type list is the placed loads' own).
  static const std::vector<int>& loadVectorCodes();
  static const std::vector<int>& directionCodes();
  static const std::vector<int>& systemCodes();
  static std::string loadVectorName(int code);
  static std::string directionName(int code);
  static std::string systemName(int code);
  // The code at a list position, and back; -1 when there is none.
  static int codeAt(const std::vector<int>& codes, int index);
  static int indexOf(const std::vector<int>& codes, int code);
  static std::string settlementMessage();

  PlacedLoadEditor& loads() { return placed_; }
  const PlacedLoadEditor& loads() const { return placed_; }
  int setCount() const { return static_cast<int>(sets_.size()); }
  bool holdsSet(int index) const { return index >= 0 && index < setCount(); }
  UserLoadSet& set(int index) { return *sets_[static_cast<std::size_t>(index)]; }
  const UserLoadSet& set(int index) const { return *sets_[static_cast<std::size_t>(index)]; }
  std::vector<std::string> setNames() const;
  int flag(int index) const { return flags_[static_cast<std::size_t>(index)]; }
  // -1 for each set added, the position of each set removed, in order.
  const std::vector<int>& log() const { return log_; }

  // The selected set to the fields, with its selected load (the first when outside the set).
  void showLoadSet();
  // The fields into the shown set and its shown load, placed on the components checked in checks.
  void storeFields(const std::vector<int>& checks);
  // The exchange's checks on the fields, in the order the dialog reads them; the names are trimmed.
  Problem checkFields();
  ControlState controlState(int setLine, int loadLine, int loadLines, int typeIndex, int vectorIndex,
                            bool ratio) const;

  // New set and New load are refused (false) without components. The set operations act on the
  // selected set and make the result both selected and shown; the load operations likewise on the
  // selected load of the selected set.
  bool newSet();
  void copySet();
  void deleteSet();
  bool newLoad();
  void copyLoad();
  // The last load of a set stays: false, with nothing done.
  bool deleteLoad();

  // The type or vector list chose index: the magnitude texts say the same internal value in the
  // new quantity; a settlement turns the load concentrated, global and placed by a ratio. False
  // when the index is the current one.
  bool changeLoadType(int index);
  bool changeLoadVector(int index);

  bool isModified() const;
  // Writes the sets, their flags and the load-factor rows and tells the document, when anything
  // changed; true when it wrote.
  bool commit();

  // The set fields as the dialog holds them.
  std::string setName = "Load Set Name";
  int activeCheck = 0;
  int selectedSet = 0;
  int shownSet = 0;

 private:
  LoadManager& loadManager_;
  ModelChangeNotice& notice_;
  std::vector<UserLoadSet*> managerSets_;
  std::vector<int> initialFlags_;
  std::vector<std::unique_ptr<UserLoadSet>> sets_;
  std::vector<int> flags_;
  std::vector<int> log_;
  PlacedLoadEditor placed_;
};
