/*
 * Holds the height-independent lists of a column type, counts how often they use a shape or
 * material, and transfers them to and from storage. Sections and materials are each paired by
 * index with a list of distances. The setters take such a pair as given, and Column's layout
 * treats an unequal pair as empty, while loading refuses it with an exception.
 */
#include "model/ColumnType.h"

#include <algorithm>
#include <string>

#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/ReferenceWords.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/LoadedCount.h"
#include "sections/ModelRevision.h"

namespace {

// The message names both keys, for example "SectionDistances" holds 3 entries for 2 "Sections".
template <class L>
void checkParallel(const char* key, const std::vector<double>& distances, const char* listKey,
                   const L& list) {
  if (distances.size() != list.size())
    throw PersistenceException("\"" + std::string(key) + "\" holds " + std::to_string(distances.size()) +
                               " entries for " + std::to_string(list.size()) + " \"" + listKey + "\"");
}

}  // namespace

void ColumnType::setSections(const std::vector<BaseShape*>& shapes, const std::vector<double>& distances) {
  bumpModelRevision();
  // A section interval needs a shape at each end. A shorter list leaves the old pair in place,
  // though the revision has already been bumped.
  if (shapes.size() < 2) return;
  sections_ = shapes;
  sectionDistances_ = distances;
}

void ColumnType::setMaterials(const std::vector<BaseMaterial*>& materials,
                              const std::vector<double>& distances) {
  bumpModelRevision();
  if (materials.empty()) return;
  materials_ = materials;
  materialDistances_ = distances;
}

int ColumnType::countSectionUses(const BaseShape* shape) const {
  // Compares pointers, so a shape listed at two stations counts twice.
  return static_cast<int>(std::count(sections_.begin(), sections_.end(), shape));
}

int ColumnType::countMaterialUses(const BaseMaterial* material) const {
  return static_cast<int>(std::count(materials_.begin(), materials_.end(), material));
}

void ColumnType::persist(Persistence& persistence) {
  // The comma belongs to the stored name.
  static const EnumMapping datums{{TOP, "TOP,"}, {BOTTOM, "BOTTOM"}};
  BridgeObject::persist(persistence);
  persistence.transferEnum("Datum", datum_, datums);
  persistence.transferValueList("Offsets", offsets_);
  persistence.transferInt("EvenNodes", evenNodes_);
  // The line is taken right after the count's own transfer, so that a refusal further down can
  // point to it.
  const int evenNodesLine = persistence.isLoading() ? persistence.lastLine() : 0;
  persistence.transferRealList("NodeDistances", nodeDistances_);
  persistence.transferInt("EvenResults", evenResults_);
  const int evenResultsLine = persistence.isLoading() ? persistence.lastLine() : 0;
  persistence.transferRealList("ResultDistances", resultDistances_);
  persistence.transferReferenceList("Sections", sections_);
  persistence.transferRealList("SectionDistances", sectionDistances_);
  persistence.transferReferenceList("Materials", materials_);
  persistence.transferRealList("MaterialDistances", materialDistances_);
  if (!persistence.isLoading()) return;

  // Checked only after all fields are read. Both counts must lie between 0 and kMaxEvenDivisions,
  // which bounds loops such as the one in Column::getResultStations.
  refuseCountOutside(persistence, "EvenNodes", evenNodes_, 0, kMaxEvenDivisions, evenNodesLine);
  refuseCountOutside(persistence, "EvenResults", evenResults_, 0, kMaxEvenDivisions, evenResultsLine);
  checkParallel("SectionDistances", sectionDistances_, "Sections", sections_);
  checkParallel("MaterialDistances", materialDistances_, "Materials", materials_);
}

ReferenceWords ColumnType::referenceWords(const ReferencePlace& place) const {
  if (place.owner() != this) return {};
  return {"column type \"" + getName() + "\" in Column Types"};
}
