#pragma once

#include <string>

#include "core/AppObject.h"

// One load of an analysis: the dead load (initial or final), the added dead load, one live-load
// vehicle, the prestress, one user load set, the temperature or the creep load. The load manager
// owns the active ones; combinations, stages and results keep plain pointers to them.
//
// Both names are fixed when the object is built: the display name from the vehicle and user
// load set names of that moment, the code from the design code of that moment. A later rename or
// change of code shows once the load manager builds its active list again.
class LoadType : public AppObject {
 public:
  static constexpr int kDeadLoad = 0;
  static constexpr int kAddedDeadLoad = 1;
  static constexpr int kLiveLoad = 2;
  static constexpr int kPrestress = 3;
  static constexpr int kUserLoad = 4;
  static constexpr int kTemperature = 5;
  static constexpr int kCreep = 6;
  static constexpr int kNoLoad = 7;
  // Index of the initial dead load (the dead load at prestress transfer); any other index of
  // code 0 is the dead load itself.
  static constexpr int kInitialDeadLoad = 0;
  static constexpr int kFinalDeadLoad = 1;

  // The index picks one load of the code: the vehicle's or the user load set's position in the
  // load manager's list (inactive ones included), 0 or 1 for the two dead loads, -1 otherwise.
  LoadType(int code, int index);
  // What a document reader starts from: no load (kNoLoad, index -1) and no names.
  LoadType();
  LoadType(const LoadType&) = default;
  LoadType& operator=(const LoadType&) = default;
  ~LoadType() override = default;

  std::string getClassName() const override { return "LoadType"; }
  LoadType* clone() const override { return new LoadType(*this); }
  // The code is stored by name; creep and codes outside 0-5 have none and cannot be saved
  // (PersistenceException "Enum mapping failure"). The names are read back as stored.
  void persist(Persistence& persistence) override;

  int getLoadTypeID() const { return loadTypeID_; }
  int getLoadTypeIX() const { return loadTypeIX_; }
  std::string getGenericName() const { return genericName_; }
  // The code by which the rows of the load-factor table address the load ("DC", "L+IH" ...).
  std::string getSpecName() const { return specName_; }

  // The display name of a load now: "Dead Load", a vehicle's or user load set's name ...;
  // "Live Load ??" and "User Load ??" for an index past the end of the list, empty for an
  // unknown code.
  static std::string makeGenericName(int code, int index);
  // The load's code under the document's design code now; empty where the code has none.
  static std::string makeSpecName(int code, int index);

 private:
  int loadTypeID_ = kNoLoad;
  int loadTypeIX_ = -1;
  std::string genericName_;
  std::string specName_;
};
