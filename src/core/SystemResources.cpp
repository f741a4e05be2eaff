#include "core/SystemResources.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sched.h>
#include <sys/vfs.h>
#endif

namespace {

// A v1 group without a limit reports the largest page-aligned signed 64-bit value; anything
// this large is no ceiling.
constexpr double kNoCeiling = 4.0e18;

std::string joinUnder(const std::string& root, const std::string& path) {
  std::string out = root.empty() ? std::string("/") : root;
  if (out.back() == '/') out.pop_back();
  if (path.empty() || path.front() != '/') out += '/';
  return out + path;
}

// The ceiling in a memory.max or memory.limit_in_bytes file: 0 for "max", none or unreadable.
double readCeilingFile(const std::string& file) {
  std::ifstream in(file);
  std::string word;
  if (!(in >> word) || word == "max") return 0.0;
  char* end = nullptr;
  errno = 0;
  const unsigned long long bytes = std::strtoull(word.c_str(), &end, 10);
  if (errno != 0 || end == word.c_str() || *end != '\0' || bytes == 0) return 0.0;
  const double value = static_cast<double>(bytes);
  return value >= kNoCeiling ? 0.0 : value;
}

// The lowest ceiling of `group` and its parents under `hierarchy`, in files named `name`.
double lowestUpTheTree(const std::string& hierarchy, std::string group, const std::string& name,
                       std::string* file) {
  double lowest = 0.0;
  for (;;) {
    const std::string path = joinUnder(hierarchy, joinUnder(group, name));
    const double ceiling = readCeilingFile(path);
    if (ceiling > 0.0 && (lowest == 0.0 || ceiling < lowest)) {
      lowest = ceiling;
      if (file) *file = path;
    }
    if (group.empty() || group == "/") break;
    const std::size_t slash = group.find_last_of('/');
    group = slash == std::string::npos || slash == 0 ? std::string("/") : group.substr(0, slash);
  }
  return lowest;
}

// The address space the process takes now (the first figure of /proc/self/statm, in pages).
double addressSpaceInUse() {
#if defined(__linux__)
  std::ifstream statm("/proc/self/statm");
  double pages = 0.0;
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (statm >> pages && pageSize > 0) return pages * static_cast<double>(pageSize);
#endif
  return 0.0;
}

}  // namespace

double threadHeapAddressBytes() {
#if defined(__GLIBC__)
  // Twice the largest mmap threshold: 2 x 32 MB on a 64-bit system, 2 x 512 kB on a 32-bit one.
  return sizeof(void*) >= 8 ? 64.0 * 1048576.0 : 1048576.0;
#else
  return 0.0;
#endif
}

int usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

double MemoryCeiling::bytes() const {
  double lowest = 0.0;
  for (double ceiling : {physicalBytes, groupBytes, addressSpaceBytes})
    if (ceiling > 0.0 && (lowest == 0.0 || ceiling < lowest)) lowest = ceiling;
  return lowest;
}

double readGroupMemoryCeiling(const std::string& root, std::string* file) {
  // Each line of /proc/self/cgroup is "id:controllers:path": "0::path" for the unified hierarchy,
  // a list holding "memory" for the v1 memory controller.
  std::ifstream groups(joinUnder(root, "proc/self/cgroup"));
  const std::string base = joinUnder(root, "sys/fs/cgroup");
  double lowest = 0.0;
  auto take = [&](double ceiling, const std::string& from) {
    if (ceiling > 0.0 && (lowest == 0.0 || ceiling < lowest)) {
      lowest = ceiling;
      if (file) *file = from;
    }
  };
  std::string line;
  bool listed = false;
  while (std::getline(groups, line)) {
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    listed = true;
    std::string from;
    if (controllers.empty()) {
      take(lowestUpTheTree(base, path, "memory.max", &from), from);
      continue;
    }
    std::stringstream list(controllers);
    std::string controller;
    while (std::getline(list, controller, ','))
      if (controller == "memory") {
        // The v1 memory hierarchy is mounted on its own, "memory" or joined with others.
        for (const char* mount : {"memory", "memory,cpuacct"}) {
          from.clear();
          take(lowestUpTheTree(joinUnder(base, mount), path, "memory.limit_in_bytes", &from), from);
        }
      }
  }
  // Without a list of groups (an old kernel, a restricted /proc) the hierarchy's root still tells.
  if (!listed) {
    const std::string path = joinUnder(base, "memory.max");
    take(readCeilingFile(path), path);
  }
  return lowest;
}

MemoryCeiling readMemoryCeiling(const std::string& root) {
  MemoryCeiling ceiling;
#if defined(__unix__) || defined(__APPLE__)
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) ceiling.physicalBytes = static_cast<double>(pages) * static_cast<double>(pageSize);
  struct rlimit limit {};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    // A thread's stack takes the stack limit of address space (8 MB where it is unlimited).
    double stack = 8.0 * 1048576.0;
    struct rlimit stackLimit {};
    if (getrlimit(RLIMIT_STACK, &stackLimit) == 0 && stackLimit.rlim_cur != RLIM_INFINITY)
      stack = static_cast<double>(stackLimit.rlim_cur);
    // The run's threads: the FE solve's (its own and a helper per further core) or the live
    // loads' workers (one per core), never more than a core's worth beside the main thread at once.
    // Each that allocates takes a heap of its own; the main thread's is in the address space in use.
    const double cores = static_cast<double>(usableCores());
    ceiling.addressSpaceBytes = std::max(1.0, static_cast<double>(limit.rlim_cur) - addressSpaceInUse() -
                                                  (cores + 1.0) * stack - cores * threadHeapAddressBytes());
  }
#endif
#if defined(__linux__)
  ceiling.groupBytes = readGroupMemoryCeiling(root, &ceiling.groupFile);
#else
  (void)root;
#endif
  return ceiling;
}

bool isMemoryFileSystem(const std::string& folder) {
#if defined(__linux__)
  constexpr long kTmpfsMagic = 0x01021994;
  constexpr long kRamfsMagic = 0x858458f6;
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return false;
  const auto type = static_cast<unsigned long>(info.f_type);
  return type == static_cast<unsigned long>(kTmpfsMagic) || type == static_cast<unsigned long>(kRamfsMagic);
#else
  (void)folder;
  return false;
#endif
}
