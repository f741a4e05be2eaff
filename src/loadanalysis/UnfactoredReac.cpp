/*
 * Adds up, component by component, the member results at the bottom and top ends of a bent's
 * columns, and picks the reaction class for each load type code. The summed kinds share one path:
 * compute() runs sumAt() once per end, which finds the end points, looks up each result through
 * the load manager and reads it with the overridable readMemberValues(). The member results must
 * be computed first, since compute() stores sums that later changes do not reach.
 */
#include "loadanalysis/UnfactoredReac.h"

#include <cstddef>

#include "core/DocumentContext.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/Column.h"

int UnfactoredReac::getLoadTypeID() const {
  return load_ != nullptr ? load_->getLoadTypeID() : LoadType::kNoLoad;
}

// Null columns and columns without points are skipped, so an index here need not match the
// column's index in the bent.
std::vector<BridgePoint*> UnfactoredReac::getColumnEndPoints(ColumnEnd end) const {
  std::vector<BridgePoint*> ends;
  const BridgeModel* model = documentContext().bridgeModel();
  if (bent_ == nullptr || model == nullptr) return ends;
  for (const Column* column : bent_->getColumns()) {
    if (column == nullptr) continue;
    const std::vector<BridgePoint*> points = model->getBridgePoints(column, 1);
    if (points.empty()) continue;
    ends.push_back(end == ColumnEnd::Top ? points.back() : points.front());
  }
  return ends;
}

void UnfactReacSummed::compute() {
  bottom_ = sumAt(ColumnEnd::Bottom);
  top_ = sumAt(ColumnEnd::Top);
}

std::vector<double> UnfactReacSummed::sumAt(ColumnEnd end) const {
  std::vector<double> sum(6, 0.0);
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr || getLoadType() == nullptr) return sum;
  for (const BridgePoint* point : getColumnEndPoints(end)) {
    const UnfactoredLoad* result = loads->getUnfactoredLoad(*point, *getLoadType());
    if (result == nullptr) continue;
    // Must start empty for each point: a reader that leaves it untouched then fails the size test
    // instead of adding the previous column's values again.
    std::vector<double> values;
    readMemberValues(*result, values);
    // A result left uncomputed (a cancelled run, a phase the point has not) adds nothing.
    if (values.size() < sum.size()) continue;
    // Two columns with 10 and 15 in component 0 give 25; values past the sixth are ignored.
    for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += values[k];
  }
  return sum;
}

void UnfactReacSummed::getReactions(ColumnEnd end, std::vector<double>& reactions) const {
  // Until compute() has run both sums are empty, and so is the caller's vector afterwards.
  reactions = end == ColumnEnd::Top ? top_ : bottom_;
}

void UnfactReacSummed::readMemberValues(const UnfactoredLoad& result, std::vector<double>& values) const {
  result.getValues(values);
}

void UnfactReacPrestress::readMemberValues(const UnfactoredLoad& result, std::vector<double>& values) const {
  if (const auto* prestress = dynamic_cast<const UnfactLoadPrestress*>(&result))
    prestress->getPhaseValues('2', values);
}

std::unique_ptr<UnfactoredReac> createUnfactoredReac(Bent* bent, LoadType* load) {
  switch (load != nullptr ? load->getLoadTypeID() : LoadType::kNoLoad) {
    case LoadType::kDeadLoad:
      return std::make_unique<UnfactReacDead>(bent, load);
    case LoadType::kAddedDeadLoad:
      return std::make_unique<UnfactReacAddedDL>(bent, load);
    case LoadType::kLiveLoad:
      return std::make_unique<UnfactReacLive>(bent, load);
    case LoadType::kPrestress:
      return std::make_unique<UnfactReacPrestress>(bent, load);
    case LoadType::kUserLoad:
      return std::make_unique<UnfactReacUser>(bent, load);
    case LoadType::kTemperature:
      return std::make_unique<UnfactReacTemperatureLoad>(bent, load);
    case LoadType::kCreep:
      return std::make_unique<UnfactReacCreepLoad>(bent, load);
    default:
      return nullptr;
  }
}
