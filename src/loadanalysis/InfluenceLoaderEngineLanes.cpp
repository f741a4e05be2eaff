// Lanes on the selected line, and the responses of a found truck placement or lane loading on
// the other force components of the point.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "loadanalysis/InfluenceLoaderEngine.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"

// ---- Companion responses and lanes

namespace loader_companions {

// Whether two lists hold the same figures bit for bit: a zero of the other sign, read again, could
// round to another zero.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// How many of the ascending positions p stand at or before x: upper_bound's count, started where
// the read index over p (cells, each holding the last position at or before its start, or about)
// puts x, and stepped from there, or searched by halves where a few steps do not reach it.
std::size_t countNotAfter(const std::vector<double>& p, std::span<const int> cells, double origin,
                          double perLength, double x) {
  const std::size_t n = p.size();
  if (cells.empty() || !(x >= p[0] && x < p[n - 1]))
    return static_cast<std::size_t>(std::upper_bound(p.begin(), p.end(), x) - p.begin());
  constexpr int kSteps = 8;
  const int last = static_cast<int>(cells.size()) - 1;
  std::size_t r = static_cast<std::size_t>(
      cells[static_cast<std::size_t>(std::clamp(static_cast<int>((x - origin) * perLength), 0, last))]);
  // p[0] <= x < p[n - 1]: the steps stop within the positions.
  for (int k = 0; r > 0 && p[r] > x; ++k, --r)
    if (k == kSteps) return static_cast<std::size_t>(std::upper_bound(p.begin(), p.begin() + r, x) - p.begin());
  for (int k = 0; p[r + 1] <= x; ++k, ++r)
    if (k == kSteps) return static_cast<std::size_t>(std::upper_bound(p.begin() + r, p.end(), x) - p.begin());
  return r + 1;
}

}  // namespace loader_companions

double InfluenceLoaderEngine::lineOrdinate(const std::vector<double>& line, double x, int& lower,
                                           int& upper) const {
  // The bracket findBracket gives with the neutral side on an ascending table: the interval that
  // holds x, or the one ending at the last position equal to x.
  const std::vector<double>& p = positions();
  lower = upper = -1;
  const std::size_t n = p.size();
  if (n < 2) return 0.0;
  // The lines' read index, where a whole line has made it, finds x in a step or two.
  const std::size_t u =
      lineCells_.valid
          ? loader_companions::countNotAfter(p, lineCells_.starts, lineCells_.origin, lineCells_.perLength, x)
          : static_cast<std::size_t>(std::upper_bound(p.begin(), p.end(), x) - p.begin());
  if (u > 0 && p[u - 1] == x) {
    const std::size_t e = u - 1;
    lower = e == 0 ? 0 : static_cast<int>(e - 1);
    upper = e == 0 ? 1 : static_cast<int>(e);
  } else if (u > 0 && u < n) {
    lower = static_cast<int>(u - 1);
    upper = static_cast<int>(u);
  } else {
    return 0.0;
  }
  const double x1 = p[static_cast<std::size_t>(lower)];
  const double x2 = p[static_cast<std::size_t>(upper)];
  const double y1 = line[static_cast<std::size_t>(lower)];
  const double y2 = line[static_cast<std::size_t>(upper)];
  // At a jump both ends stand at x: the side the bracket chose.
  if (x1 == x2) return y2;
  return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

TruckResponse InfluenceLoaderEngine::loadTruckOnComponent(int component, LongTruck& truck,
                                                          const TruckResponse& chosen) {
  TruckResponse response(chosen);
  response.value = 0.0;
  for (double& contribution : response.axleResponses) contribution = 0.0;
  const std::vector<double>& p = positions();
  if (component < 0 || component >= static_cast<int>(ordinates_.size()) || p.size() < 2) return response;
  const std::vector<double>& line = ordinates(static_cast<std::size_t>(component));
  if (line.size() != p.size()) return response;
  // The axles of the first two sets as placed; further sets were never placed.
  readGroups(truck, chosen.forward);
  std::vector<double>& all = companionWeights_;
  all = front_.weights;
  if (twoSets_) all.insert(all.end(), rear_.weights.begin(), rear_.weights.end());
  CompanionTruck& kept = companionTruck_;
  if (kept.valid && kept.component == component && kept.responses == response.axleResponses.size() &&
      loader_companions::sameBits(kept.weights, all) &&
      loader_companions::sameBits(kept.positions, chosen.axlePositions) && kept.counted == chosen.axleCounted) {
    response.axleResponses = kept.axleResponses;
    response.value = kept.value;
    return response;
  }
  const std::size_t axles = std::min(
      {all.size(), chosen.axlePositions.size(), chosen.axleCounted.size(), response.axleResponses.size()});
  for (std::size_t i = 0; i < axles; ++i) {
    const double x = chosen.axlePositions[i];
    if (!chosen.axleCounted[i] || x < p.front() || x > p.back()) continue;
    int lower = -1;
    int upper = -1;
    const double contribution = lineOrdinate(line, x, lower, upper) * all[i];
    response.axleResponses[i] = contribution;
    response.value += contribution;
  }
  kept.valid = true;
  kept.component = component;
  kept.weights = all;
  kept.positions = chosen.axlePositions;
  kept.counted = chosen.axleCounted;
  kept.responses = response.axleResponses.size();
  kept.axleResponses = response.axleResponses;
  kept.value = response.value;
  return response;
}

LaneResponse InfluenceLoaderEngine::loadLane(LaneLoad& lane) {
  LaneResponse response;
  response.lane = &lane;
  const std::vector<double>& X = selectedX();
  const std::vector<double>& Y = selectedY();
  const std::size_t n = X.size();
  if (n < 2 || (n == 2 && Y[0] == 0.0 && Y[1] == 0.0)) return response;
  // Once per selection.
  if (!current_.laneSummed) {
    current_.laneSum.sum(X.data(), Y.data(), n);
    current_.laneSummed = true;
  }
  response.regionStarts = current_.laneSum.regionStarts;
  response.regionEnds = current_.laneSum.regionEnds;
  response.value = lane.getLaneLoadValue() * current_.laneSum.area;
  return response;
}

LaneResponse InfluenceLoaderEngine::loadLaneOnComponent(int component, LaneLoad& lane,
                                                        const LaneResponse& chosen) {
  LaneResponse response(chosen);
  response.value = 0.0;
  if (component < 0 || component >= static_cast<int>(ordinates_.size())) return response;
  const std::vector<double>& y = ordinates(static_cast<std::size_t>(component));
  const std::vector<double>& p = positions();
  if (y.size() != p.size() || p.size() < 2) return response;
  CompanionLane& kept = companionLane_;
  if (kept.valid && kept.component == component && loader_companions::sameBits(kept.load, lane.getLaneLoadValue()) &&
      loader_companions::sameBits(kept.regionStarts, chosen.regionStarts) &&
      loader_companions::sameBits(kept.regionEnds, chosen.regionEnds)) {
    response.value = kept.value;
    return response;
  }
  const std::size_t regions = std::min(chosen.regionStarts.size(), chosen.regionEnds.size());
  for (std::size_t k = 0; k < regions; ++k) {
    // A region end within rounding of an end of the line (a crossing interpolated there) stands
    // on it.
    const auto onLine = [&](double x) {
      if (x < p.front() && x >= p.front() - kNodeTolerance) return p.front();
      if (x > p.back() && x <= p.back() + kNodeTolerance) return p.back();
      return x;
    };
    const double a = onLine(chosen.regionStarts[k]);
    const double b = onLine(chosen.regionEnds[k]);
    int i1 = -1, i2 = -1, j1 = -1, j2 = -1;
    const double ya = lineOrdinate(y, a, i1, i2);
    const double yb = lineOrdinate(y, b, j1, j2);
    // A region off this component's positions has nothing to load.
    if (i1 < 0 || j1 < 0) continue;
    double area = 0.0;
    if (j1 <= i1) {
      area = (ya + yb) * (b - a) / 2.0;
    } else {
      const std::size_t s = static_cast<std::size_t>(i2);
      const std::size_t e = static_cast<std::size_t>(j1);
      area = (p[s] - a) * (ya + y[s]) / 2.0;
      for (std::size_t t = s + 1; t <= e; ++t) area += (p[t] - p[t - 1]) * (y[t] + y[t - 1]) / 2.0;
      area += (b - p[e]) * (yb + y[e]) / 2.0;
    }
    response.value += lane.getLaneLoadValue() * area;
  }
  kept.valid = true;
  kept.component = component;
  kept.load = lane.getLaneLoadValue();
  kept.regionStarts = chosen.regionStarts;
  kept.regionEnds = chosen.regionEnds;
  kept.value = response.value;
  return response;
}
