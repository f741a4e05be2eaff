#include "spec/AxleSet.h"

#include <algorithm>
#include <numeric>

#include "core/Persistence.h"

void AxleSet::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  const bool loading = persistence.isLoading();
  if (loading) readPlaces_ = ReadPlaces{};
  persistence.transferRealList("AxleWeights", axleWeights_);
  persistence.transferRealList("AxleSpacings", axleSpacings_);
  persistence.transferReal("AxleSpan", axleSpan_);
  if (!loading) return;
  // The span is the sum of the spacings, which every save writes beside them; the truck that
  // reads the group refuses a stored span that says otherwise (LongTruck::persist), and from here
  // on the group holds the sum.
  if (persistence.holdsKey("AxleSpan")) {
    readPlaces_.holdsSpan = true;
    readPlaces_.spanLine = persistence.lastLine();
    readPlaces_.storedSpan = axleSpan_;
  }
  axleSpan_ = std::accumulate(axleSpacings_.begin(), axleSpacings_.end(), 0.0);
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
