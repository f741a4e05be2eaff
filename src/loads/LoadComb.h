#pragma once

#include <string>
#include <vector>

#include "core/AppObject.h"

class LoadManager;
class LoadType;

// One combination of the load-factor table (an LRFD limit state or an LFD group) for one
// analysis: which of the load manager's active loads take part, and the combination-wide
// factor (the LRFD load modifier of its kind, or the LFD group's gamma). A load takes part when
// one of its rows of the table carries a factor greater than zero. The load types are the
// manager's; the combination only points at them.
class LoadComb : public AppObject {
 public:
  static constexpr int kService = 0;
  static constexpr int kStrength = 1;
  static constexpr int kExtreme = 2;
  static constexpr int kFatigue = 3;
  // Type code of the queries that asks for every type, the four lists joined in that order.
  static constexpr int kAllTypes = 4;
  // Type code that asks for the limit-state type of the type text: "SER", "STR", "EXT", "FAT".
  static constexpr int kTypeFromText = 5;

  // Builds from the application's load manager. With kTypeFromText, a type text none of the
  // four gives the type -1 (such a combination is never kept); any other code is stored as given.
  LoadComb(const std::string& name, const std::string& description, const std::string& type, int typeCode);
  // The same from the given load manager, whose active loads and table it reads.
  LoadComb(const LoadManager& loads, const std::string& name, const std::string& description,
           const std::string& type, int typeCode);
  // What a document reader starts from: empty texts, service type, factor 1.0, no loads.
  LoadComb() = default;
  LoadComb(const LoadComb&) = default;
  LoadComb& operator=(const LoadComb&) = default;
  ~LoadComb() override = default;

  std::string getClassName() const override { return "LoadComb"; }
  LoadComb* clone() const override { return new LoadComb(*this); }
  // The load types are written as references to objects stored elsewhere in the same run.
  void persist(Persistence& persistence) override;

  std::string getLoadCombName() const { return loadCombName_; }
  std::string getDescription() const { return description_; }
  std::string getLoadCombType() const { return loadCombType_; }
  int getLoadCombTypeID() const { return loadCombTypeID_; }
  std::vector<LoadType*> getLoadTypes() const { return loadTypes_; }
  double getCombinationFactor() const { return combinationFactor_; }

  // The table's factor of this combination for the load's code and the two further keys
  // ("MAX", "MIN" ...); 0.0 where the table has no such row.
  double getLoadFactor(const LoadType* loadType, const std::string& secondKey,
                       const std::string& thirdKey) const;
  // Appends the load unless it is listed already.
  void addLoadType(LoadType* loadType);

  // Recomputes the factor and the participating loads from the load manager's table, active
  // loads and load modifiers.
  void build();

 private:
  const LoadManager* loadManager() const;

  // The manager built from; null for the application's.
  const LoadManager* loads_ = nullptr;
  std::string loadCombName_;
  std::string description_;
  std::string loadCombType_;
  int loadCombTypeID_ = kService;
  std::vector<LoadType*> loadTypes_;
  double combinationFactor_ = 1.0;
};
