// The responses of a found truck placement or lane loading on the other force components of the
// point, read where the selected line's lines stand and kept with the selection.
#include "loadanalysis/CompanionResponses.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <tuple>
#include <vector>

#include "loadanalysis/SelectedLine.h"
#include "spec/AxleSet.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"

namespace loader_companions {

// Whether two lists hold the same figures bit for bit: a zero of the other sign, read again, could
// round to another zero.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace loader_companions

namespace loader_companions {

// Of two places kept, the one whose key matches (the one used last tried first), found true;
// else the other, given the key (keep) and marked valid for the rest to be written, found false.
// Either way the place used last now.
template <class Kept, class Matches, class Keep>
std::size_t keptPlace(std::array<Kept, 2>& places, std::size_t& last, const Matches& matches,
                      const Keep& keep, bool& found) {
  for (const std::size_t at : {last, 1 - last}) {
    if (places[at].valid && matches(places[at])) {
      last = at;
      found = true;
      return at;
    }
  }
  last = 1 - last;
  keep(places[last]);
  places[last].valid = true;
  found = false;
  return last;
}

// The ordinate of a line of the positions p at x, interpolated between the records of its
// bracket (lineBracket).
double readBetween(const double* p, const double* y, double x, int lower, int upper) {
  const double x1 = p[lower];
  const double x2 = p[upper];
  const double y1 = y[lower];
  const double y2 = y[upper];
  // At a jump both ends stand at x: the side the bracket chose.
  if (x1 == x2) return y2;
  return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

// The weights of the axles of the first two sets of the truck driven one way, in the order
// TruckSets::read gives them: the set that leads first, each reversed with the truck.
void placedWeights(const LongTruck& truck, bool forward, std::vector<double>& weights) {
  weights.clear();
  const int sets = truck.getNumAxleSets();
  const auto append = [&](int set) {
    const AxleSet* axles = truck.getAxleSet(set);
    if (axles == nullptr) return;
    const std::vector<double>& own = axles->axleWeights();
    if (forward)
      weights.insert(weights.end(), own.begin(), own.end());
    else
      weights.insert(weights.end(), own.rbegin(), own.rend());
  };
  append(forward ? 1 : sets);
  if (sets >= 2) append(forward ? 2 : sets - 1);
}

}  // namespace loader_companions

std::size_t CompanionResponses::readTruckOnLines(SelectedLine& selected, const std::vector<double>& weights,
                                                 const TruckResponse& chosen) {
  using Kept = ResponsesOnLines::TruckOnLines;
  const std::size_t responses = chosen.axleResponses.size();
  // What the placement is read from, compared and kept bit for bit.
  const auto same = [&](const Kept& kept) {
    return kept.responses == responses && loader_companions::sameBits(kept.weights, weights) &&
           loader_companions::sameBits(kept.positions, chosen.axlePositions) &&
           kept.counted == chosen.axleCounted;
  };
  const auto keep = [&](Kept& kept) {
    kept.weights = weights;
    kept.positions = chosen.axlePositions;
    kept.counted = chosen.axleCounted;
    kept.responses = responses;
  };
  bool found = false;
  const std::size_t at =
      loader_companions::keptPlace(selected.responsesOnLines().trucksOnLines,
                                   selected.responsesOnLines().truckOnLinesLast, same, keep, found);
  if (found) return at;
  Kept& kept = selected.responsesOnLines().trucksOnLines[at];
  const std::vector<double>& p = selected.positions();
  const std::size_t n = p.size();
  for (std::size_t line = 0; line < ResponsesOnLines::kLines; ++line) {
    kept.axleResponses[line].assign(responses, 0.0);
    kept.values[line] = 0.0;
  }
  const std::size_t axles =
      std::min({weights.size(), chosen.axlePositions.size(), chosen.axleCounted.size(), responses});
  for (std::size_t i = 0; i < axles; ++i) {
    const double x = chosen.axlePositions[i];
    if (!chosen.axleCounted[i] || x < p.front() || x > p.back()) continue;
    // Where the axle stands is found once, for every line: they stand on the same positions.
    int lower = -1;
    int upper = -1;
    const bool within = selected.lineBracket(x, lower, upper);
    for (std::size_t line = 0; line < ResponsesOnLines::kLines; ++line) {
      const std::vector<double>& y = selected.ordinates(line);
      if (y.size() != n) continue;
      const double read = within ? loader_companions::readBetween(p.data(), y.data(), x, lower, upper) : 0.0;
      const double contribution = read * weights[i];
      kept.axleResponses[line][i] = contribution;
      kept.values[line] += contribution;
    }
  }
  return at;
}

TruckResponse CompanionResponses::truckOnComponent(SelectedLine& selected, int component,
                                                   const LongTruck& truck, const TruckResponse& chosen) {
  static_assert(ResponsesOnLines::kLines == SelectedLine::kLineCount);
  TruckResponse response(chosen);
  response.value = 0.0;
  for (double& contribution : response.axleResponses) contribution = 0.0;
  const std::vector<double>& p = selected.positions();
  if (component < 0 || component >= static_cast<int>(SelectedLine::kLineCount) || p.size() < 2)
    return response;
  const std::size_t line = static_cast<std::size_t>(component);
  if (selected.ordinates(line).size() != p.size()) return response;
  // The axles of the first two sets as placed; further sets were never placed.
  loader_companions::placedWeights(truck, chosen.forward, weights_);
  const ResponsesOnLines::TruckOnLines& kept =
      selected.responsesOnLines().trucksOnLines[readTruckOnLines(selected, weights_, chosen)];
  response.axleResponses = kept.axleResponses[line];
  response.value = kept.values[line];
  return response;
}

namespace loader_companions {

// The areas under six lines of the positions p from the record s to the record e (s < e), each
// added to its own, interval by interval in order, side by side: one sum waits on the one before
// it, six do not wait on each other. Two lines to a pair of lanes, each lane computed as alone.
void addAreas(const double* p, const std::array<const double*, 6>& y, std::size_t s, std::size_t e,
              std::array<double, 6>& areas) {
  using Pair = double __attribute__((vector_size(16)));
  const double* y0 = y[0];
  const double* y1 = y[1];
  const double* y2 = y[2];
  const double* y3 = y[3];
  const double* y4 = y[4];
  const double* y5 = y[5];
  Pair a01 = {areas[0], areas[1]};
  Pair a23 = {areas[2], areas[3]};
  Pair a45 = {areas[4], areas[5]};
  Pair before01 = {y0[s], y1[s]};
  Pair before23 = {y2[s], y3[s]};
  Pair before45 = {y4[s], y5[s]};
  const Pair two = {2.0, 2.0};
  for (std::size_t t = s + 1; t <= e; ++t) {
    const double step = p[t] - p[t - 1];
    const Pair dx = {step, step};
    const Pair at01 = {y0[t], y1[t]};
    const Pair at23 = {y2[t], y3[t]};
    const Pair at45 = {y4[t], y5[t]};
    a01 += dx * (at01 + before01) / two;
    a23 += dx * (at23 + before23) / two;
    a45 += dx * (at45 + before45) / two;
    before01 = at01;
    before23 = at23;
    before45 = at45;
  }
  areas = {a01[0], a01[1], a23[0], a23[1], a45[0], a45[1]};
}

}  // namespace loader_companions

std::size_t CompanionResponses::readLaneOnLines(SelectedLine& selected, double load,
                                                const LaneResponse& chosen) {
  using Kept = ResponsesOnLines::LaneOnLines;
  constexpr std::size_t kLines = ResponsesOnLines::kLines;
  // What the loading is read from, compared and kept bit for bit.
  bool found = false;
  const std::size_t at = loader_companions::keptPlace(
      selected.responsesOnLines().lanesOnLines, selected.responsesOnLines().laneOnLinesLast,
      [&](const Kept& kept) {
        return loader_companions::sameBits(kept.load, load) &&
               loader_companions::sameBits(kept.regionStarts, chosen.regionStarts) &&
               loader_companions::sameBits(kept.regionEnds, chosen.regionEnds);
      },
      [&](Kept& kept) {
        kept.load = load;
        kept.regionStarts = chosen.regionStarts;
        kept.regionEnds = chosen.regionEnds;
      },
      found);
  if (found) return at;
  Kept& kept = selected.responsesOnLines().lanesOnLines[at];
  kept.values.fill(0.0);
  const std::vector<double>& p = selected.positions();
  const std::size_t n = p.size();
  if (n < 2) return at;
  // A line not of these positions (never asked for) sums the positions instead.
  std::array<const double*, kLines> y;
  for (std::size_t line = 0; line < kLines; ++line)
    y[line] = selected.ordinates(line).size() == n ? selected.ordinates(line).data() : p.data();
  const std::size_t regions = std::min(chosen.regionStarts.size(), chosen.regionEnds.size());
  for (std::size_t k = 0; k < regions; ++k) {
    // A region end within rounding of an end of the line (a crossing interpolated there) stands
    // on it.
    const auto onLine = [&](double x) {
      if (x < p.front() && x >= p.front() - SelectedLine::kNodeTolerance) return p.front();
      if (x > p.back() && x <= p.back() + SelectedLine::kNodeTolerance) return p.back();
      return x;
    };
    const double a = onLine(chosen.regionStarts[k]);
    const double b = onLine(chosen.regionEnds[k]);
    // Where the region's ends stand is found once, for every line. A region off the positions
    // has nothing to load.
    int i1 = -1, i2 = -1, j1 = -1, j2 = -1;
    if (!selected.lineBracket(a, i1, i2) || !selected.lineBracket(b, j1, j2)) continue;
    std::array<double, kLines> areas;
    if (j1 <= i1) {
      for (std::size_t line = 0; line < kLines; ++line) {
        const double ya = loader_companions::readBetween(p.data(), y[line], a, i1, i2);
        const double yb = loader_companions::readBetween(p.data(), y[line], b, j1, j2);
        areas[line] = (ya + yb) * (b - a) / 2.0;
      }
    } else {
      // From a to the first record after it, the records between, and from the last of them to b.
      const std::size_t s = static_cast<std::size_t>(i2);
      const std::size_t e = static_cast<std::size_t>(j1);
      std::array<double, kLines> closing;
      for (std::size_t line = 0; line < kLines; ++line) {
        const double ya = loader_companions::readBetween(p.data(), y[line], a, i1, i2);
        const double yb = loader_companions::readBetween(p.data(), y[line], b, j1, j2);
        areas[line] = (p[s] - a) * (ya + y[line][s]) / 2.0;
        closing[line] = (b - p[e]) * (yb + y[line][e]) / 2.0;
      }
      loader_companions::addAreas(p.data(), y, s, e, areas);
      for (std::size_t line = 0; line < kLines; ++line) areas[line] += closing[line];
    }
    for (std::size_t line = 0; line < kLines; ++line) kept.values[line] += load * areas[line];
  }
  return at;
}

LaneResponse CompanionResponses::laneOnComponent(SelectedLine& selected, int component, const LaneLoad& lane,
                                                 const LaneResponse& chosen) {
  LaneResponse response(chosen);
  response.value = 0.0;
  if (component < 0 || component >= static_cast<int>(SelectedLine::kLineCount)) return response;
  const std::size_t line = static_cast<std::size_t>(component);
  const std::vector<double>& p = selected.positions();
  if (selected.ordinates(line).size() != p.size() || p.size() < 2) return response;
  response.value = selected.responsesOnLines()
                       .lanesOnLines[readLaneOnLines(selected, lane.getLaneLoadValue(), chosen)]
                       .values[line];
  return response;
}
