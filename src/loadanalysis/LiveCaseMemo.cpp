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
  if (key.positions == nullptr || key.supports == nullptr) return nullptr;
  // The place where the point's line was found last: the same line while its number is the same.
  if (key.place != nullptr && key.place->line != 0 && key.place->slot < lines_.size()) {
    Line& line = lines_[key.place->slot];
    if (line.number == key.place->line && line.positions == key.positions && line.supports == key.supports)
      return &line;
  }
  // The positions and supports by identity (share), the line bit for bit.
  for (std::size_t slot = 0; slot < lines_.size(); ++slot) {
    Line& line = lines_[slot];
    if (line.number != 0 && line.hash == key.lineHash && line.positions == key.positions &&
        line.supports == key.supports && sameBytes(line.ordinates, *key.line)) {
      if (key.place != nullptr) *key.place = Place{slot, line.number};
      return &line;
    }
  }
  return nullptr;
}

LiveCaseMemo::Line& LiveCaseMemo::freePlace(std::size_t bytes) {
  const auto empty = [](const Line& line) { return line.number == 0; };
  // Long lines make room by the bytes they need: the ones used longest ago are emptied.
  while (lineBytes_ + bytes > kLineBytes) {
    Line* oldest = nullptr;
    for (Line& line : lines_)
      if (!empty(line) && (oldest == nullptr || line.lastUse < oldest->lastUse)) oldest = &line;
    if (oldest == nullptr) break;
    lineBytes_ -= oldest->ordinates.size() * sizeof(double);
    oldest->number = 0;
    // The room of a long line is given back: the next line may be short.
    oldest->ordinates = {};
    oldest->records.clear();
    oldest->recordCount = 0;
  }
  for (Line& line : lines_)
    if (empty(line)) return line;
  if (lines_.size() < kLines) {
    // The places are made once and never move: their number is their index's for good.
    if (lines_.capacity() < kLines) lines_.reserve(kLines);
    return lines_.emplace_back();
  }
  Line& oldest = *std::min_element(lines_.begin(), lines_.end(),
                                   [](const Line& a, const Line& b) { return a.lastUse < b.lastUse; });
  lineBytes_ -= oldest.ordinates.size() * sizeof(double);
  oldest.number = 0;
  return oldest;
}

bool LiveCaseMemo::find(const Key& key, Found& found) {
  const std::lock_guard lock(mutex_);
  Line* line = lineOf(key);
  if (line == nullptr) return false;
  for (std::size_t i = 0; i < line->recordCount; ++i) {
    const Records& r = line->records[i];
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
    Line& place = freePlace(bytes);
    // The figures go into the room the place had: a line as long as the last takes no allocation.
    place.hash = key.lineHash;
    place.number = ++lineNumbers_;
    place.positions = key.positions;
    place.supports = key.supports;
    place.ordinates.assign(key.line->begin(), key.line->end());
    place.recordCount = 0;
    lineBytes_ += bytes;
    line = &place;
    if (key.place != nullptr) *key.place = Place{static_cast<std::size_t>(line - lines_.data()), line->number};
  }
  line->lastUse = ++uses_;
  for (std::size_t i = 0; i < line->recordCount; ++i)
    if (line->records[i].searched.sameAs(key)) return;
  if (line->recordCount < line->records.size()) {
    // Copied into a record left from the place's line before: its lists take no new room where
    // theirs is large enough.
    Records& r = line->records[line->recordCount];
    r.searched = key;
    r.found = found;
  } else {
    line->records.push_back(Records{key, found});
  }
  ++line->recordCount;
}

std::size_t LiveCaseMemo::lineCount() const {
  const std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [](const Line& line) { return line.number != 0; }));
}
