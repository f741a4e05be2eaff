#include "loadanalysis/LiveCaseMemo.h"

#include <algorithm>
#include <cstring>

namespace {

// Equal bytes: 0.0 and -0.0 are two lines, as they may be two answers.
bool sameBytes(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; }

}  // namespace

bool LiveCaseMemo::Case::sameAs(const Case& other) const {
  return vehicle == other.vehicle && component == other.component && sign == other.sign &&
         flags.negativeMoment == other.flags.negativeMoment && flags.interiorSupport == other.flags.interiorSupport &&
         sameBits(impactFactor, other.impactFactor);
}

std::uint64_t LiveCaseMemo::hashOf(const std::vector<double>& line) {
  // Four words at a time in four lanes, so that the multiplications overlap; mixed at the end.
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  std::uint64_t lanes[4] = {14695981039346656037ULL ^ line.size(), 0x9e3779b97f4a7c15ULL, 0xc2b2ae3d27d4eb4fULL,
                            0x165667b19e3779f9ULL};
  const std::size_t n = line.size();
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4)
    for (std::size_t k = 0; k < 4; ++k) {
      std::uint64_t word = 0;
      std::memcpy(&word, &line[i + k], sizeof word);
      lanes[k] = (lanes[k] ^ word) * kPrime;
      lanes[k] ^= lanes[k] >> 29;
    }
  for (; i < n; ++i) {
    std::uint64_t word = 0;
    std::memcpy(&word, &line[i], sizeof word);
    lanes[0] = (lanes[0] ^ word) * kPrime;
    lanes[0] ^= lanes[0] >> 29;
  }
  std::uint64_t hash = lanes[0];
  for (std::size_t k = 1; k < 4; ++k) {
    hash = (hash ^ lanes[k]) * kPrime;
    hash ^= hash >> 29;
  }
  return hash;
}

LiveCaseMemo::Figures LiveCaseMemo::share(const std::vector<double>& figures) {
  const std::lock_guard lock(mutex_);
  for (const Figures& held : shared_)
    if (sameBytes(*held, figures)) return held;
  if (shared_.size() >= kShared) shared_.erase(shared_.begin());
  shared_.push_back(std::make_shared<const std::vector<double>>(figures));
  return shared_.back();
}

LiveCaseMemo::Line* LiveCaseMemo::lineOf(const Key& key) {
  // The positions and supports by identity (share), the line bit for bit.
  for (Line& line : lines_)
    if (line.hash == key.lineHash && line.positions == key.positions && line.supports == key.supports &&
        key.positions != nullptr && key.supports != nullptr && sameBytes(line.ordinates, *key.line))
      return &line;
  return nullptr;
}

bool LiveCaseMemo::find(const Key& key, Found& found) {
  const std::lock_guard lock(mutex_);
  Line* line = lineOf(key);
  if (line == nullptr) return false;
  for (const Records& r : line->records) {
    if (r.searched.sameAs(key)) {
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
    const std::size_t bytes = key.line->size() * sizeof(double);
    if (key.positions == nullptr || key.supports == nullptr || bytes > kLongestLine) return;
    while (!lines_.empty() && (lines_.size() >= kLines || lineBytes_ + bytes > kLineBytes)) {
      // The line used longest ago makes room.
      const auto oldest = std::min_element(lines_.begin(), lines_.end(),
                                           [](const Line& a, const Line& b) { return a.lastUse < b.lastUse; });
      lineBytes_ -= oldest->ordinates.size() * sizeof(double);
      lines_.erase(oldest);
    }
    lines_.push_back(Line{key.lineHash, 0, key.positions, key.supports, *key.line, {}});
    lineBytes_ += bytes;
    line = &lines_.back();
  }
  line->lastUse = ++uses_;
  for (const Records& r : line->records)
    if (r.searched.sameAs(key)) return;
  line->records.push_back(Records{key, found});
}

std::size_t LiveCaseMemo::lineCount() const {
  const std::lock_guard lock(mutex_);
  return lines_.size();
}
