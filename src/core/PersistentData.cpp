/*
 * Holds a document as a flat item list, in which nesting exists only through block starts and
 * ends, and prepares it for lookup by path. On a load the source size has to be set before
 * qualifyNames, whose limit grows with it. applyConversions and indexByPath then work on the full
 * paths that qualifyNames leaves in the items. Iteration shares one cursor, which clearing and
 * converting send back to the start.
 */
#include "core/PersistentData.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>

#include "core/PersistenceException.h"
#include "core/PersistenceVersionTable.h"

void PersistentData::reset(const std::string& applicationName, int appVersion) {
  header_.applicationName = applicationName;
  header_.appVersion.value = appVersion;
  // clear() leaves the source size alone, so it is zeroed here.
  sourceSize_ = 0;
  clear();
}

void PersistentData::clear() {
  items_.clear();
  cursor_ = 0;
}

PersistentDataItem* PersistentData::first() {
  cursor_ = 0;
  return next();
}

PersistentDataItem* PersistentData::next() {
  if (cursor_ >= items_.size()) return nullptr;
  // The pointer leads into items_, so an append that reallocates the vector invalidates it.
  return &items_[cursor_++];
}

std::size_t PersistentData::maxTotalPathLength(std::size_t sourceSize) {
  const std::size_t most = std::numeric_limits<std::size_t>::max();
  // Dividing instead of multiplying keeps the test itself from overflowing; sizes too large give
  // the maximum. A 10 MiB text yields 64 + 16 * 10 = 224 MiB.
  if (sourceSize > (most - kMaxTotalPathLength) / kPathLengthPerSourceByte) return most;
  return kMaxTotalPathLength + kPathLengthPerSourceByte * sourceSize;
}

void PersistentData::qualifyNames() {
  std::vector<std::string> blocks;
  std::size_t total = 0;
  const std::size_t maxTotal = maxTotalPathLength(sourceSize_);
  for (auto& item : items_) {
    if (item.isBlockEnd()) {
      // A surplus block end is ignored, and the items after it count as top level.
      if (!blocks.empty()) blocks.pop_back();
      continue;
    }
    std::string path = blocks.empty() ? dottedPath(item.getName()) : joinPath(blocks.back(), item.getName());
    // Every item repeats its parents' names, so long names nested deep would multiply a small
    // hostile document many times over in memory.
    total += path.size();
    if (path.size() > kMaxPathLength)
      throw PersistenceException("item path too long: " + path.substr(0, 64) + "...");
    // Names are replaced in place, so a throw leaves the earlier items already renamed.
    if (total > maxTotal) throw PersistenceException("document too large");
    // The copy has to be taken before the next line moves the path away.
    if (item.isBlockStart()) blocks.push_back(path);
    item.setName(std::move(path));
  }
}

std::map<std::string, PersistentDataItem> PersistentData::indexByPath() const {
  std::map<std::string, PersistentDataItem> index;
  for (const auto& item : items_)
    if (!item.isBlockEnd()) index.emplace(item.getName(), item);
  return index;
}

std::set<std::string> PersistentData::applyConversions(const PersistenceVersionTable& table) {
  std::set<std::string> added;
  // Only versions that have a rule matter; walking the rules rather than every number between
  // the file's version and ours keeps a file version far out of range (read from a damaged
  // document) from costing billions of steps or overflowing.
  const auto& rules = table.getRules();
  // Without this return a file newer than the program could start the loop below beyond its end
  // iterator.
  if (getFileAppVersion() >= table.getCurrentVersion()) return added;
  const auto end = rules.upper_bound(table.getCurrentVersion());
  // The file's own version is left out and the current one included: file 3 and program 5 apply
  // rules 4 and 5, in that order.
  for (auto it = rules.upper_bound(getFileAppVersion()); it != end; ++it) {
    const PersistenceConversion* rule = &it->second;
    std::vector<PersistentDataItem> kept;
    kept.reserve(items_.size());
    for (auto& item : items_) {
      if (!item.isBlockEnd()) {
        if (rule->deletes(item.getName())) continue;
        item.setName(rule->rewrite(item.getName()));
      }
      kept.push_back(std::move(item));
    }
    items_ = std::move(kept);
    cursor_ = 0;
    std::set<std::string> rewritten;
    // Paths added by earlier rules pass through this rule too, so the result uses the newest
    // names. The rule's own additions join afterwards, untouched by its deletions.
    for (const auto& path : added)
      if (!rule->deletes(rule->rewrite(path))) rewritten.insert(rule->rewrite(path));
    rewritten.insert(rule->addedPaths.begin(), rule->addedPaths.end());
    added = std::move(rewritten);
  }
  return added;
}

std::vector<std::string> makeIndexedNames(int count) {
  std::vector<std::string> names;
  if (count <= 0) return names;
  int width = 1;
  // A count of 12 gives width 2 and the names "_01" to "_12", whose text order is also their
  // numeric order.
  for (int rest = count; rest >= 10; rest /= 10) ++width;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    std::string digits = std::to_string(i);
    names.push_back("_" + std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits);
  }
  return names;
}
