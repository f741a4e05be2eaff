// Reading a truck's axle sets, and handing the stepped walk of a truck over to the walk.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "loadanalysis/InfluenceLoaderEngine.h"
#include "loadanalysis/SteppedTruckWalk.h"
#include "spec/AxleSet.h"
#include "spec/LongTruck.h"

InfluenceLoaderEngine::InfluenceLoaderEngine() = default;

InfluenceLoaderEngine::~InfluenceLoaderEngine() = default;

// ---- Reading the truck

void InfluenceLoaderEngine::readGroup(const LongTruck& truck, int set, bool reversed, AxleGroup& group) {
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

void InfluenceLoaderEngine::readGroups(const LongTruck& truck, bool forward) {
  numSets_ = truck.getNumAxleSets();
  // Reversing turns the sets around: the last set leads, and the range before it comes first.
  const int first = forward ? 1 : numSets_;
  const int second = forward ? 2 : numSets_ - 1;
  const int range = forward ? 1 : numSets_ - 1;
  readGroup(truck, first, !forward, front_);
  twoSets_ = numSets_ >= 2;
  if (twoSets_) {
    readGroup(truck, second, !forward, rear_);
  } else {
    rear_.weights.clear();
    rear_.offsets.clear();
    rear_.length = 0.0;
  }
  minSpacing_ = truck.getMinSpacing(range);
  maxSpacing_ = truck.getMaxSpacing(range);
  unlimitedSpacing_ = truck.isMaxSpacingInfinite(range);
  exclusiveSpan_ = truck.isExclusiveSpan();
}

double InfluenceLoaderEngine::checkTruck(const LongTruck& truck) const {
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

// ---- The stepped walk

SteppedTruckWalk& InfluenceLoaderEngine::steppedWalk() {
  if (!walk_) walk_ = std::make_unique<SteppedTruckWalk>(WalkView(*this));
  return *walk_;
}

std::vector<TruckResponse> InfluenceLoaderEngine::placeAxleSet(LongTruck& truck, int axleSet, double step) {
  SteppedTruckWalk& walk = steppedWalk();
  walk.checkWalk(truck, step);
  if (!current_.reads.jumpsMade) makeJumpNodes();
  return walk.placeAxleSet(truck, axleSet, step);
}

std::vector<TruckResponse> InfluenceLoaderEngine::placeTruck(LongTruck& truck, bool forward, double step) {
  SteppedTruckWalk& walk = steppedWalk();
  walk.checkWalk(truck, step);
  // Every walk rebuilds the weights, so a truck without a reach after a low boy sees the whole line.
  maskNearInteriorSupports();
  readGroups(truck, forward);
  if (!current_.reads.jumpsMade) makeJumpNodes();
  return walk.placeTruck(truck, forward, step);
}
