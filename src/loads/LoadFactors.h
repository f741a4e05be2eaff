#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/AppObject.h"

class LoadManager;

// The document's load factors: one factor for every pair of a combination (a limit state of
// LRFD, a group of LFD, or one the engineer adds) and a load-type row (a load code of the
// specification, a user vehicle or a user load set). Built from the specification; then it
// carries the engineer's changed factors, rows and combinations.
//
// Rows: the specification's rows up to its live-load group; the group; one row per user vehicle
// (LRFD ("LL", "", name), LFD ("L+I", name, "")); the rest of the specification's rows; from
// getFirstUserLoadRow on, the user load sets (LRFD two rows ("USER", "MIN"/"MAX", name), LFD one
// ("USER", name, "")). The offset of a live-load row from getFirstLiveLoadRow is the index of its
// vehicle in the load manager's list. Combinations: the specification's (without "SER-II" under
// LRFD and "GRP-IP3D" under LFD), then the engineer's.
//
// Indices and offsets outside their range make an operation do nothing.
class LoadFactors : public AppObject {
 public:
  // The table of the document's specification, with the user rows of the document's load
  // manager when one exists.
  LoadFactors();
  // Copies carry the name and the table; the stored entries are scratch of a save or a load and
  // stay with their object (a copy starts without them, an assignment keeps the target's).
  LoadFactors(const LoadFactors& other);
  LoadFactors& operator=(const LoadFactors& other);
  ~LoadFactors() override = default;

  std::string getClassName() const override { return "LoadFactors"; }
  LoadFactors* clone() const override { return new LoadFactors(*this); }
  // The document keeps only what the engineer changed against a freshly built table: the
  // engineer's combinations and every factor that differs (collectUserEntries). Reading only
  // takes these entries in; applyUserEntries puts them into the table once the vehicles and user
  // load sets they refer to have been read. Lists of unequal length fail the load, naming the
  // key. A document older than 0.7.8 holds a table of another form: reading it reports that
  // the factors are to be reset and takes nothing in.
  void persist(Persistence& persistence) override;

  // The stored form of the table: the engineer's combinations (name, description, kind) and,
  // for every factor that differs from a fresh table of the same specification, user vehicles
  // and user load sets, its combination index, row index and value. Exact comparison: a factor
  // set back to the specification's value is not stored. A combination of the specification
  // that was removed from the table cannot be stored as removed; the others keep their factors.
  void collectUserEntries();
  // Rebuilds the table from the specification and the load manager's vehicles and user load
  // sets, then adds the stored combinations and factors. An entry outside the rebuilt table
  // fails with a PersistenceException naming its key, before the table changes. For a document
  // older than 0.7.8 the table is rebuilt with the specification's values and nothing is added.
  void applyUserEntries();
  // Whether the stored entries fit the table that applyUserEntries will build for these loads;
  // a PersistenceException naming the key when they do not. The load manager asks once it has
  // read its vehicles and user load sets, so that a damaged document is refused while it is read.
  void checkUserEntries(const LoadManager& loads) const;
  // The place in the stored entries (counted from 0) of the one that set the factor of the
  // combination and row, as last read or collected; -1 when none did.
  int storedEntryOf(int combination, int row) const;

  void buildDefaults();

  // The factor of the first combination of that name in the first row with the three keys,
  // compared exactly; 0.0 when the table has no such combination or row.
  double getFactor(const std::string& combination, const std::string& code, const std::string& secondKey,
                   const std::string& thirdKey) const;
  void getRowKeys(std::vector<std::string>& codes, std::vector<std::string>& qualifiers,
                  std::vector<std::string>& cases) const;
  void getCombinations(std::vector<std::string>& names, std::vector<std::string>& descriptions,
                       std::vector<std::string>& kinds) const;
  // One list per combination, one factor per row.
  std::vector<std::vector<double>> getFactors() const { return factors_; }
  // Refused (nothing changes) unless it holds one list of getNumRows factors per combination.
  void setFactors(const std::vector<std::vector<double>>& factors);

  int getFirstLiveLoadRow() const { return firstLiveLoadRow_; }
  int getNumLiveLoadRows() const { return numLiveLoadRows_; }
  int getNumUserVehicleRows() const { return numUserVehicleRows_; }
  int getFirstUserLoadRow() const { return firstUserLoadRow_; }
  int getNumSpecCombinations() const { return numSpecCombinations_; }
  int getNumRows() const { return static_cast<int>(rowCodes_.size()); }
  int getNumCombinations() const { return static_cast<int>(combinations_.size()); }
  // Index of the first combination of that name, or -1.
  int findCombination(const std::string& name) const;

  void getCombinationFactors(int index, std::vector<double>& factors) const;
  // Refused unless the list holds one factor per row.
  void setCombinationFactors(int index, const std::vector<double>& factors);
  void setCombinationTexts(int index, const std::string& name, const std::string& description,
                           const std::string& kind);
  // Appends a combination with a zero factor for every row; returns its index.
  int addCombination(const std::string& name, const std::string& description, const std::string& kind);
  void removeCombination(int index);

  // User vehicles: offsets count from the first live-load row; only the user-vehicle rows, after
  // the specification's live-load rows, are changed. Adding returns the new row.
  int addUserVehicleRow();
  void removeUserVehicleRow(int offset);
  void setUserVehicleRowName(int offset, const std::string& name);

  // User load sets, by the set's index in the load manager's list. Adding returns the first new
  // row.
  int addUserLoadSetRows();
  void removeUserLoadSetRows(int index);
  void setUserLoadSetRowName(int index, const std::string& name);

 private:
  static bool isLfd();
  // The specification's table plus the user rows of the given manager's vehicles and user load
  // sets (none without a manager).
  void buildFor(const LoadManager* loads);
  // The table this object would hold after applying its stored entries to a table built for
  // loads; throws when an entry does not fit.
  LoadFactors withUserEntries(const LoadManager* loads) const;
  void checkStoredLengths() const;
  void assignTable(const LoadFactors& other);
  bool isCombination(int index) const { return index >= 0 && index < getNumCombinations(); }
  bool isUserVehicleOffset(int offset) const;
  // The first row of user load set index, or -1 when there is no such set.
  int userLoadSetRow(int index) const;
  void insertRow(int row, const std::string& code, const std::string& qualifier, const std::string& kase);
  void eraseRow(int row);
  // Rebuilds the look-up of getFactor and findCombination; every change of a combination's name
  // or of the rows' codes and order ends with it.
  void reindex();

  std::vector<std::string> rowCodes_;
  std::vector<std::string> rowQualifiers_;
  std::vector<std::string> rowCases_;
  std::vector<std::string> combinations_;
  std::vector<std::string> combDescrips_;
  std::vector<std::string> combTypeStrs_;
  int firstLiveLoadRow_ = -1;
  int firstUserLoadRow_ = 0;
  int numSpecCombinations_ = 0;
  int numLiveLoadRows_ = 0;
  int numUserVehicleRows_ = 0;
  std::vector<std::vector<double>> factors_;
  // The first combination of each name; the rows of each code, in order.
  std::unordered_map<std::string, int> combinationIndex_;
  std::unordered_map<std::string, std::vector<int>> rowsByCode_;

  // Stored entries (see collectUserEntries).
  std::vector<std::string> userCombinations_;
  std::vector<std::string> userCombDescrips_;
  std::vector<std::string> userCombTypeStrs_;
  std::vector<int> userCombIXs_;
  std::vector<int> userTypeIXs_;
  std::vector<double> userFactors_;
};
