/*
 * Works out which active loads take part in one combination of the load-factor table, and the
 * factor on the combination as a whole. The constructors that take a name end in build(), which
 * reads the table, the active loads and the eta factors from one load manager but the design code
 * from the document. The outcome is a snapshot: later edits of the table reach the load list only
 * through another build(), whereas getLoadFactor looks the table up at each call.
 */
#include "loads/LoadComb.h"

#include <algorithm>
#include <cstddef>
#include <list>

#include "core/DocumentContext.h"
#include "core/Persistence.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "spec/Specification.h"

namespace {

// These long names stand for the numeric type in stored documents; the short texts that typeOfText
// reads are stored separately as LoadCombType.
const EnumMapping& typeNames() {
  static const EnumMapping mapping{{LoadComb::kService, "SERVICE"},
                                   {LoadComb::kStrength, "STRENGTH"},
                                   {LoadComb::kExtreme, "EXTREME"},
                                   {LoadComb::kFatigue, "FATIGUE"}};
  return mapping;
}

int typeOfText(const std::string& type) {
  if (type == "SER") return LoadComb::kService;
  if (type == "STR") return LoadComb::kStrength;
  if (type == "EXT") return LoadComb::kExtreme;
  if (type == "FAT") return LoadComb::kFatigue;
  return -1;
}

}  // namespace

// loads_ stays null here, so loadManager() asks the document context again at each call instead of
// holding on to one manager.
LoadComb::LoadComb(const std::string& name, const std::string& description, const std::string& type,
                   int typeCode)
    : loadCombName_(name),
      description_(description),
      loadCombType_(type),
      loadCombTypeID_(typeCode == kTypeFromText ? typeOfText(type) : typeCode) {
  build();
}

LoadComb::LoadComb(const LoadManager& loads, const std::string& name, const std::string& description,
                   const std::string& type, int typeCode)
    : loads_(&loads),
      loadCombName_(name),
      description_(description),
      loadCombType_(type),
      loadCombTypeID_(typeCode == kTypeFromText ? typeOfText(type) : typeCode) {
  build();
}

// The load list and the factor are stored as results and nothing is rebuilt on loading. loads_ is
// not stored.
void LoadComb::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferString("LoadCombName", loadCombName_);
  persistence.transferString("Description", description_);
  persistence.transferString("LoadCombType", loadCombType_);
  persistence.transferEnum("LoadCombTypeID", loadCombTypeID_, typeNames());
  persistence.transferReferenceList("LoadTypes", loadTypes_);
  persistence.transferReal("CombinationFactor", combinationFactor_);
}

const LoadManager* LoadComb::loadManager() const {
  if (loads_ != nullptr) return loads_;
  return documentContext().loadManager();
}

// A null load, no manager or no table gives 0.0, the same value as a missing row, so callers
// cannot tell these cases apart.
double LoadComb::getLoadFactor(const LoadType* loadType, const std::string& secondKey,
                               const std::string& thirdKey) const {
  const LoadManager* loads = loadManager();
  if (loadType == nullptr || loads == nullptr || loads->getLoadFactors() == nullptr) return 0.0;
  return loads->getLoadFactors()->getFactor(loadCombName_, loadType->getSpecName(), secondKey, thirdKey);
}

void LoadComb::addLoadType(LoadType* loadType) {
  if (std::find(loadTypes_.begin(), loadTypes_.end(), loadType) == loadTypes_.end())
    loadTypes_.push_back(loadType);
}

void LoadComb::build() {
  // Cleared before the checks below, so a rebuild without a manager or table leaves no loads,
  // while combinationFactor_ keeps its earlier value.
  loadTypes_.clear();
  const LoadManager* loads = loadManager();
  const Specification* specification = documentContext().specification();
  if (loads == nullptr || loads->getLoadFactors() == nullptr) return;
  const LoadFactors& table = *loads->getLoadFactors();
  const int specType = specification != nullptr ? specification->getSpecType() : -1;

  if (specType == Specification::kLRFD) {
    double ductility = 1.0;
    double redundancy = 1.0;
    double importance = 1.0;
    loads->getEtaFactors(ductility, redundancy, importance);
    combinationFactor_ = specification->calcLoadModifier(loadCombType_, ductility, redundancy, importance);
  } else if (specType == Specification::kLFD) {
    // The group's gamma is an ordinary row of the table, with the code "GAMMA" and both further
    // keys empty.
    combinationFactor_ = table.getFactor(loadCombName_, "GAMMA", "", "");
  }

  std::vector<std::string> codes;
  std::vector<std::string> secondKeys;
  std::vector<std::string> thirdKeys;
  table.getRowKeys(codes, secondKeys, thirdKeys);
  const int firstLiveRow = table.getFirstLiveLoadRow();
  const int firstUserRow = table.getFirstUserLoadRow();
  std::vector<double> factors;
  const int index = table.findCombination(loadCombName_);
  if (index >= 0) table.getCombinationFactors(index, factors);
  const std::list<LoadType*> active = loads->getActiveLoadTypes();

  // An unknown combination leaves factors empty, so no row is visited and the load list stays
  // empty.
  const std::size_t rows = std::min(codes.size(), factors.size());
  for (std::size_t row = 0; row < rows; ++row) {
    // Zero and negative factors never make a load take part.
    if (!(factors[row] > 0.0)) continue;
    const std::string& code = codes[row];
    // Row numbers become list positions by subtracting the start of their group: with firstLiveRow
    // 4, row 6 belongs to the vehicle with index 2.
    const int j = static_cast<int>(row);
    for (LoadType* loadType : active) {
      if (loadType == nullptr || loadType->getSpecName() != code) continue;
      if (code == "LL" || code == "L+I") {
        // One row per vehicle, in the order of the vehicle list.
        if (loadType->getLoadTypeIX() != j - firstLiveRow) continue;
      } else if (code == "USER") {
        // LRFD holds two rows per user load set (minimum and maximum), LFD one.
        int set = j - firstUserRow;
        // With firstUserRow 10, rows 10 and 11 both give set 0, rows 12 and 13 set 1.
        if (specType == Specification::kLRFD) set /= 2;
        if (loadType->getLoadTypeIX() != set) continue;
      }
      // A load reached through several rows, such as a minimum and a maximum, is still listed
      // once.
      addLoadType(loadType);
    }
  }
}
