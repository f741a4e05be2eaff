#pragma once

#include <string>
#include <vector>

#include "core/AppObject.h"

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
  LoadFactors(const LoadFactors&) = default;
  LoadFactors& operator=(const LoadFactors&) = default;
  ~LoadFactors() override = default;

  std::string getClassName() const override { return "LoadFactors"; }
  LoadFactors* clone() const override { return new LoadFactors(*this); }
  // The table is rebuilt from the specification whenever a document is read.
  void persist(Persistence& persistence) override;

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
  bool isCombination(int index) const { return index >= 0 && index < getNumCombinations(); }
  bool isUserVehicleOffset(int offset) const;
  // The first row of user load set index, or -1 when there is no such set.
  int userLoadSetRow(int index) const;
  void insertRow(int row, const std::string& code, const std::string& qualifier, const std::string& kase);
  void eraseRow(int row);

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
};
