#include "spec/AxleSet.h"

#include <algorithm>
#include <numeric>

#include "core/Persistence.h"

void AxleSet::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferRealList("AxleWeights", axleWeights_);
  persistence.transferRealList("AxleSpacings", axleSpacings_);
  persistence.transferReal("AxleSpan", axleSpan_);
}

void AxleSet::setAxles(const std::vector<double>& weights, const std::vector<double>& spacings) {
  axleWeights_ = weights;
  axleSpacings_ = spacings;
  axleSpan_ = std::accumulate(spacings.begin(), spacings.end(), 0.0);
}

void AxleSet::reverse() {
  std::reverse(axleWeights_.begin(), axleWeights_.end());
  std::reverse(axleSpacings_.begin(), axleSpacings_.end());
}
