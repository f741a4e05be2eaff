// Reading a truck's axle sets for one direction of travel.
#include "loadanalysis/TruckSets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "spec/AxleSet.h"
#include "spec/LongTruck.h"

void TruckSets::readGroup(const LongTruck& truck, int set, bool reversed, AxleGroup& group) {
  group.weights.clear();
  group.offsets.clear();
  group.length = 0.0;
  const AxleSet* axles = truck.getAxleSet(set);
  if (axles == nullptr) return;
  // Read in place into the group's own lists, which keep their room from truck to truck.
  const std::vector<double>& weights = axles->axleWeights();
  const std::vector<double>& spacings = axles->axleSpacings();
  if (reversed)
    group.weights.assign(weights.rbegin(), weights.rend());
  else
    group.weights.assign(weights.begin(), weights.end());
  // Spacing k of the group as driven: reversed, the group's spacings from the back.
  const std::size_t numSpacings = spacings.size();
  const auto spacing = [&](std::size_t k) { return reversed ? spacings[numSpacings - 1 - k] : spacings[k]; };
  double x = 0.0;
  for (std::size_t i = 0; i < group.weights.size(); ++i) {
    if (i > 0 && i - 1 < numSpacings) x -= spacing(i - 1);
    group.offsets.push_back(x);
  }
  if (!group.offsets.empty()) group.length = -group.offsets.back();
  if (!group.offsets.empty()) {
    group.frontOffset = *std::max_element(group.offsets.begin(), group.offsets.end());
    group.rearOffset = *std::min_element(group.offsets.begin(), group.offsets.end());
  }
}

void TruckSets::read(const LongTruck& truck, bool forward) {
  numSets = truck.getNumAxleSets();
  // Reversing turns the sets around: the last set leads, and the range before it comes first.
  const int first = forward ? 1 : numSets;
  const int second = forward ? 2 : numSets - 1;
  const int range = forward ? 1 : numSets - 1;
  readGroup(truck, first, !forward, front);
  twoSets = numSets >= 2;
  if (twoSets) {
    readGroup(truck, second, !forward, rear);
  } else {
    rear.weights.clear();
    rear.offsets.clear();
    rear.length = 0.0;
  }
  minSpacing = truck.getMinSpacing(range);
  maxSpacing = truck.getMaxSpacing(range);
  unlimitedSpacing = truck.isMaxSpacingInfinite(range);
  exclusiveSpan = truck.isExclusiveSpan();
}

double TruckSets::checkTruck(const LongTruck& truck) {
  double length = 0.0;
  bool finite = true;
  for (int n = 1; n <= truck.getNumAxleSets(); ++n) {
    for (double spacing : truck.getAxleSet(n)->axleSpacings()) {
      finite = finite && std::isfinite(spacing);
      length += std::fabs(spacing);
    }
    if (n < truck.getNumAxleSets()) {
      const double low = truck.getMinSpacing(n);
      const double high = truck.isMaxSpacingInfinite(n) ? low : truck.getMaxSpacing(n);
      finite = finite && std::isfinite(low) && std::isfinite(high);
      length += std::max(std::fabs(low), std::fabs(high));
    }
  }
  if (!finite)
    reportError(
        "Truck \"" + truck.getName() +
        "\": its axle spacings must be finite lengths; it cannot be moved along the influence lines.");
  return length;
}

bool TruckSets::mayBeSymmetric() const {
  // Reversed, a truck of one or two sets of axles has its last axle first: where the first and the
  // last weigh differently, the weights do not read the same both ways.
  if (numSets == 1 && !front.weights.empty()) return front.weights.front() == front.weights.back();
  if (numSets == 2 && !front.weights.empty() && !rear.weights.empty())
    return front.weights.front() == rear.weights.back();
  return true;
}
