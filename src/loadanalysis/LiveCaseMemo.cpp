#include "loadanalysis/LiveCaseMemo.h"

#include <algorithm>
#include <cstring>

namespace {

// Equal bytes: 0.0 and -0.0 are two lines, as they may be two answers.
bool sameBytes(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; }

bool sameFlags(const live_search::PointFlags& a, const live_search::PointFlags& b) {
  return a.negativeMoment == b.negativeMoment && a.interiorSupport == b.interiorSupport;
}

}  // namespace

std::uint64_t LiveCaseMemo::hashOf(const std::vector<double>& line) {
  std::uint64_t hash = 14695981039346656037ULL ^ line.size();
  for (const double v : line) {
    std::uint64_t word = 0;
    std::memcpy(&word, &v, sizeof word);
    hash = (hash ^ word) * 1099511628211ULL;
    hash ^= hash >> 29;
  }
  return hash;
}

LiveCaseMemo::Line* LiveCaseMemo::lineOf(const Key& key) {
  for (Line& line : lines_)
    if (line.hash == key.lineHash && sameBytes(line.ordinates, *key.line) && sameBytes(*line.positions, *key.positions) &&
        sameBytes(*line.supports, *key.supports))
      return &line;
  return nullptr;
}

bool LiveCaseMemo::find(const Key& key, Found& found) {
  const std::lock_guard lock(mutex_);
  Line* line = lineOf(key);
  if (line == nullptr) return false;
  for (const Records& r : line->records) {
    if (r.vehicle == key.vehicle && r.component == key.component && r.sign == key.sign &&
        sameFlags(r.flags, key.flags) && sameBits(r.impactFactor, key.impactFactor)) {
      line->lastUse = ++uses_;
      found = r.found;
      return true;
    }
  }
  return false;
}

void LiveCaseMemo::keep(const Key& key, const Found& found) {
  const std::lock_guard lock(mutex_);
  Line* line = lineOf(key);
  if (line == nullptr) {
    // The positions and supports of a line kept already, where equal: one bridge has one of each.
    std::shared_ptr<const std::vector<double>> positions;
    std::shared_ptr<const std::vector<double>> supports;
    for (const Line& other : lines_) {
      if (!positions && sameBytes(*other.positions, *key.positions)) positions = other.positions;
      if (!supports && sameBytes(*other.supports, *key.supports)) supports = other.supports;
    }
    if (!positions) positions = std::make_shared<const std::vector<double>>(*key.positions);
    if (!supports) supports = std::make_shared<const std::vector<double>>(*key.supports);
    const std::size_t bytes = key.line->size() * sizeof(double);
    while (!lines_.empty() && (lines_.size() >= kLines || lineBytes_ + bytes > kLineBytes)) {
      // The line used longest ago makes room.
      const auto oldest = std::min_element(lines_.begin(), lines_.end(),
                                           [](const Line& a, const Line& b) { return a.lastUse < b.lastUse; });
      lineBytes_ -= oldest->ordinates.size() * sizeof(double);
      lines_.erase(oldest);
    }
    lines_.push_back(Line{key.lineHash, 0, std::move(positions), std::move(supports), *key.line, {}});
    lineBytes_ += bytes;
    line = &lines_.back();
  }
  line->lastUse = ++uses_;
  for (const Records& r : line->records)
    if (r.vehicle == key.vehicle && r.component == key.component && r.sign == key.sign &&
        sameFlags(r.flags, key.flags) && sameBits(r.impactFactor, key.impactFactor))
      return;
  line->records.push_back(Records{key.vehicle, key.component, key.sign, key.flags, key.impactFactor, found});
}

std::size_t LiveCaseMemo::lineCount() const {
  const std::lock_guard lock(mutex_);
  return lines_.size();
}
