// The reads of the selected line at a point: where a position stands, what an axle reads there,
// and the full record of one axle set.
#include "loadanalysis/SelectedLineReads.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "loadanalysis/SelectedLine.h"

namespace influence_loader_reads {

// Searches from a start index walk this far before they bisect.
constexpr int kLocalSearch = 8;

}  // namespace influence_loader_reads

SelectedLine::Location SelectedLine::locatePosition(double x, int searchStart) const {
  const std::vector<double>& X = selectedX();
  const int n = static_cast<int>(X.size());
  if (n == 0) return {};
  if (x < X[0] || x > X[static_cast<std::size_t>(n - 1)]) {
    if (X[0] - kNodeTolerance < x && x < X[0] + kNodeTolerance) return {0, true};
    const double last = X[static_cast<std::size_t>(n - 1)];
    if (last - kNodeTolerance < x && x < last + kNodeTolerance) return {n - 1, true};
    return {};
  }
  // r becomes the last index with X[r] <= x: a short walk from the start, which is usually at or
  // next to it, then bisection.
  const int start = std::clamp(searchStart, 0, n - 1);
  int r = start;
  const auto at = [&X](int i) { return X[static_cast<std::size_t>(i)]; };
  if (at(r) <= x) {
    int steps = 0;
    while (r + 1 < n && at(r + 1) <= x) {
      if (++steps > influence_loader_reads::kLocalSearch) {
        r = static_cast<int>(std::upper_bound(X.begin() + r, X.end(), x) - X.begin()) - 1;
        break;
      }
      ++r;
    }
  } else {
    int steps = 0;
    while (at(r) > x) {
      if (++steps > influence_loader_reads::kLocalSearch) {
        r = static_cast<int>(std::upper_bound(X.begin(), X.begin() + r, x) - X.begin()) - 1;
        break;
      }
      --r;
    }
  }
  if (at(r) == x) {
    // The scan from the start meets the first of equal positions at or after the start, else
    // the first of them from the beginning.
    int first = r;
    while (first > 0 && at(first - 1) == x) --first;
    const int hit = (start >= first && start <= r) ? start : first;
    return {resolveCoincidentNodes(x, hit), true};
  }
  return {r, x < at(r) + kNodeTolerance};
}

int SelectedLine::resolveCoincidentNodes(double x, int node) const {
  const std::vector<double>& X = selectedX();
  const std::vector<double>& Y = selectedY();
  const std::size_t r = static_cast<std::size_t>(node);
  int index = node;
  if (r > 0 && X[r - 1] == x && isBetter(Y[r - 1], Y[r])) index = node - 1;
  if (r + 1 < X.size() && X[r + 1] == x && isBetter(Y[r + 1], Y[r])) index = node + 1;
  return index;
}

double SelectedLine::ordinateAt(double x, int& searchStart, int& counted) const {
  readsMade();
  const Location location = locatePosition(x, searchStart);
  searchStart = location.index;
  double value = 0.0;
  if (location.index >= 0) {
    const std::size_t i = static_cast<std::size_t>(location.index);
    if (location.onNode) {
      value = current_.reads.nodes[i].weighted;
    } else {
      value = current_.reads.nodes[i].weighted + (x - selectedX()[i]) * current_.reads.nodes[i].slope;
    }
  }
  counted = live_search::hasSign(value, lineMode_) ? 1 : 0;
  return counted ? value : 0.0;
}

void SelectedLine::evaluateInto(const AxleGroup& group, double x, std::vector<int>& starts,
                                TruckResponse& out) const {
  const std::size_t m = group.weights.size();
  out.truck = nullptr;
  out.forward = true;
  out.factored = false;
  out.factor = 1.0;
  if (out.axleResponses.size() != m) {
    out.axleResponses.resize(m);
    out.axlePositions.resize(m);
    out.axleCounted.resize(m);
  }
  double* responses = out.axleResponses.data();
  double* positions = out.axlePositions.data();
  int* countedFlags = out.axleCounted.data();
  const double* offsets = group.offsets.data();
  const double* weights = group.weights.data();
  int* axleStarts = starts.data();
  double value = 0.0;
  for (std::size_t i = 0; i < m; ++i) {
    const double position = x + offsets[i];
    int counted = 0;
    const double contribution = readAxle(position, axleStarts[i], counted) * weights[i];
    responses[i] = contribution;
    positions[i] = position;
    countedFlags[i] = counted;
    value += contribution;
  }
  out.value = value;
}

TruckResponse SelectedLine::evaluateAxleSet(const std::vector<double>& weights,
                                            const std::vector<double>& offsets, double x,
                                            std::vector<int>& searchStarts) const {
  readsMade();
  AxleGroup group;
  group.weights = weights;
  group.offsets = offsets;
  searchStarts.resize(weights.size(), -1);
  TruckResponse response;
  evaluateInto(group, x, searchStarts, response);
  return response;
}
