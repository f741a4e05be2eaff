/*
 * Copies the lane distributions and the single-lane option from the load model into two pages,
 * compares them and writes them back. Each page has its own copy of the option although the model
 * has one. isChanged merges the two copies into superPage, and storeToModel writes that copy
 * alone, so isChanged has to run first for a change made on subPage to be stored.
 */
#include "sheets/DlsLoadNumLane.h"

#include "loads/LaneLayout.h"
#include "loads/LoadManager.h"

namespace {

// Compares position by position, so the same entries in another order count as a change. The size
// test comes first because the loop indexes b by the length of a.
bool sameEntries(const std::vector<LaneLayInfo>& a, const std::vector<LaneLayInfo>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].bridgeObject != b[i].bridgeObject || a[i].distance != b[i].distance ||
        a[i].numLanes != b[i].numLanes)
      return false;
  return true;
}

bool sameDistributions(const std::vector<LaneDistrib>& a, const std::vector<LaneDistrib>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].vehicleCategories != b[i].vehicleCategories ||
        a[i].forceApplications != b[i].forceApplications || !sameEntries(a[i].entries, b[i].entries))
      return false;
  return true;
}

// Without a lane layout the list is empty, so any distribution on a page then counts as a change.
std::vector<LaneDistrib> modelList(const LoadManager& loads, const char* part) {
  std::vector<LaneDistrib> list;
  if (const LaneLayout* layout = loads.getLaneLayout()) layout->getDistributions(part, list);
  return list;
}

}  // namespace

DlsLoadNumLane::DlsLoadNumLane(const BridgeModelInput* model)
    : PageSheet("NumberLiveLanes"), superPage(model), subPage(model) {
  superPage.setKind("super");
  subPage.setKind("sub");
  addPage(superPage);
  addPage(subPage);
}

DlsLoadNumLane::~DlsLoadNumLane() = default;

void DlsLoadNumLane::loadFromModel(const LoadManager& loads) {
  superPage.singleLane = loads.getSingleLane();
  subPage.singleLane = loads.getSingleLane();
  superPage.distributions = modelList(loads, "super");
  subPage.distributions = modelList(loads, "sub");
}

bool DlsLoadNumLane::validatePages() {
  return storePageByPage({kSuper, kSub},
                         [](BaseDlp& page) { return static_cast<DlpLoadNumLane&>(page).validateLayout(); });
}

// Can modify superPage. With 1 stored, 1 on superPage and 2 on subPage, superPage becomes 2 and
// the answer is true; with 3 on superPage instead, the 3 stays and wins.
bool DlsLoadNumLane::isChanged(const LoadManager& loads) {
  const int stored = loads.getSingleLane();
  if (superPage.singleLane == stored && subPage.singleLane != stored)
    superPage.singleLane = subPage.singleLane;
  return superPage.singleLane != stored ||
         !sameDistributions(superPage.distributions, modelList(loads, "super")) ||
         !sameDistributions(subPage.distributions, modelList(loads, "sub"));
}

void DlsLoadNumLane::storeToModel(LoadManager& loads) const {
  loads.setSingleLane(superPage.singleLane);
  // When there is no layout, only the single-lane option is written.
  if (LaneLayout* layout = loads.getLaneLayout()) {
    layout->setDistributions("super", superPage.distributions);
    layout->setDistributions("sub", subPage.distributions);
  }
}
