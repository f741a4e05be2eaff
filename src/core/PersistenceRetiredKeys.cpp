#include "core/PersistenceRetiredKeys.h"

#include <string_view>
#include <vector>

#include "core/ProgramVersion.h"

namespace {

struct RetiredKey {
  // The end of the path, block by block; "*" stands for any one name (a container's entry).
  const char* path;
  // The first version whose documents no longer hold the key unread; documents of earlier
  // versions may.
  const char* from;
};

// Each with the reading it stands beside.
constexpr RetiredKey kRetiredKeys[] = {
    // The load-factor tables before 0.7.8 had another layout; they are not read, the factors are
    // reset to the specification's and the user is told.
    {"LoadManager.LoadFactors.UserCombinations", "0.7.8"},
    {"LoadManager.LoadFactors.UserCombDescrips", "0.7.8"},
    {"LoadManager.LoadFactors.UserCombTypeStrs", "0.7.8"},
    {"LoadManager.LoadFactors.UserCombIXs", "0.7.8"},
    {"LoadManager.LoadFactors.UserTypeIXs", "0.7.8"},
    {"LoadManager.LoadFactors.UserFactors", "0.7.8"},
    // The former lane sizing of the load manager: read into the lane layout before 0.7.8; 0.7.8
    // still wrote it beside the layout, which then holds the lanes.
    {"LoadManager.LaneSizeApplication", "0.7.9"},
    {"LoadManager.SupLiveRoadWidth", "0.7.9"},
    {"LoadManager.SupNumberOfLanes", "0.7.9"},
    {"LoadManager.SupLaneWidth", "0.7.9"},
    {"LoadManager.SubLiveRoadWidth", "0.7.9"},
    {"LoadManager.SubNumberOfLanes", "0.7.9"},
    {"LoadManager.SubLaneWidth", "0.7.9"},
    // Before 0.7.8 a vehicle's entry named its truck and lane by reference only.
    {"EnvelopeVehicles.*.SpecTruck", "0.7.8"},
    {"EnvelopeVehicles.*.SpecLane", "0.7.8"},
    // Before 1.0.0 a lane layout part is one list that a control word switches on; without it
    // the list is not read.
    {"LaneLayout.SuperLayout", "1.0.0"},
    {"LaneLayout.SubstLayout", "1.0.0"},
};

std::vector<std::string_view> namesOf(std::string_view path) {
  std::vector<std::string_view> names;
  for (std::size_t start = 0;;) {
    const std::size_t dot = path.find('.', start);
    names.push_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return names;
    start = dot + 1;
  }
}

bool endsWith(const std::vector<std::string_view>& path, const std::vector<std::string_view>& pattern) {
  if (pattern.size() > path.size()) return false;
  const std::size_t offset = path.size() - pattern.size();
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != "*" && pattern[i] != path[offset + i]) return false;
  return true;
}

}  // namespace

bool isRetiredDocumentKey(const std::string& path, const std::string& fileVersion) {
  const int written = ProgramVersion::parseVersion(fileVersion);
  const std::vector<std::string_view> names = namesOf(path);
  for (const RetiredKey& retired : kRetiredKeys)
    if (written < ProgramVersion::parseVersion(retired.from) && endsWith(names, namesOf(retired.path)))
      return true;
  return false;
}
