// The memory ceilings the process reads from its own groups, on fake /proc and /sys trees.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/SystemResources.h"
#include "support/TempFiles.h"

namespace {

namespace fs = std::filesystem;

// A folder standing for "/": proc/self/cgroup and files under sys/fs/cgroup.
class FakeRoot {
 public:
  FakeRoot() : root_(test_support::tempPath("fake-root")) {
    fs::remove_all(root_);
    fs::create_directories(root_ + "/proc/self");
  }
  ~FakeRoot() { fs::remove_all(root_); }
  FakeRoot(const FakeRoot&) = delete;
  FakeRoot& operator=(const FakeRoot&) = delete;

  void write(const std::string& path, const std::string& text) const {
    fs::create_directories(fs::path(root_ + "/" + path).parent_path());
    test_support::writeText(root_ + "/" + path, text);
  }
  const std::string& path() const { return root_; }

 private:
  std::string root_;
};

constexpr double kMB = 1048576.0;

TEST(MemoryCeiling, TheLowestCeilingOfTheProcesssGroupAndItsParentsHolds) {
  const struct Case {
    const char* what;
    std::string groups;                                      // proc/self/cgroup
    std::vector<std::pair<std::string, std::string>> files;  // under sys/fs/cgroup
    double megabytes;                                        // 0: none
    std::string file;                                        // where it was read, under sys/fs/cgroup
  } cases[] = {
      {"v2, the root of a container's namespace", "0::/\n", {{"memory.max", "1073741824\n"}}, 1024, "memory.max"},
      {"v2, a nested scope below its slice",
       "0::/user.slice/run-1.scope\n",
       {{"user.slice/memory.max", "max\n"}, {"user.slice/run-1.scope/memory.max", "209715200\n"}},
       200,
       "user.slice/run-1.scope/memory.max"},
      {"v2, a parent lower than the group",
       "0::/ci/job/step\n",
       {{"ci/memory.max", "104857600\n"}, {"ci/job/memory.max", "max\n"}, {"ci/job/step/memory.max", "524288000\n"}},
       100,
       "ci/memory.max"},
      {"v2, no ceiling anywhere", "0::/a/b\n", {{"a/memory.max", "max\n"}, {"a/b/memory.max", "max\n"}}, 0, ""},
      {"v1, the memory controller",
       "12:pids:/docker/x\n11:memory:/docker/x\n10:cpu,cpuacct:/docker/x\n",
       {{"memory/docker/x/memory.limit_in_bytes", "314572800\n"},
        {"memory/docker/memory.limit_in_bytes", "9223372036854771712\n"},
        {"memory/memory.limit_in_bytes", "9223372036854771712\n"}},
       300,
       "memory/docker/x/memory.limit_in_bytes"},
      {"v1 without a limit", "4:memory:/\n", {{"memory/memory.limit_in_bytes", "9223372036854771712\n"}}, 0, ""},
      {"a hybrid host: v1 memory and the unified hierarchy",
       "5:memory:/user/1\n0::/user/1\n",
       {{"memory/user/1/memory.limit_in_bytes", "629145600\n"}, {"user/1/memory.max", "419430400\n"}},
       400,
       "user/1/memory.max"},
      {"unreadable figures count as none", "0::/g\n", {{"g/memory.max", "lots\n"}}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRoot root;
    root.write("proc/self/cgroup", c.groups);
    for (const auto& [file, text] : c.files) root.write("sys/fs/cgroup/" + file, text);
    std::string file;
    EXPECT_DOUBLE_EQ(readGroupMemoryCeiling(root.path(), &file), c.megabytes * kMB);
    EXPECT_EQ(file, c.file.empty() ? "" : root.path() + "/sys/fs/cgroup/" + c.file);
    EXPECT_DOUBLE_EQ(readMemoryCeiling(root.path()).groupBytes, c.megabytes * kMB);
  }
}

TEST(MemoryCeiling, WithoutAListOfGroupsTheHierarchysRootTells) {
  FakeRoot root;
  EXPECT_EQ(readGroupMemoryCeiling(root.path()), 0.0);
  root.write("sys/fs/cgroup/memory.max", "314572800\n");
  EXPECT_DOUBLE_EQ(readGroupMemoryCeiling(root.path()), 300 * kMB);
}

TEST(MemoryCeiling, TheAddressSpaceLimitAndTheMachineCount) {
  FakeRoot root;
  root.write("proc/self/cgroup", "0::/\n");
  root.write("sys/fs/cgroup/memory.max", "1073741824\n");
  MemoryCeiling ceiling = readMemoryCeiling(root.path());
  EXPECT_GT(ceiling.physicalBytes, 0.0);
  EXPECT_DOUBLE_EQ(ceiling.bytes(), std::min(ceiling.physicalBytes, 1024 * kMB));

  // The lowest of the three, whichever it is.
  ceiling.physicalBytes = 8192 * kMB;
  ceiling.groupBytes = 0.0;
  ceiling.addressSpaceBytes = 600 * kMB;
  EXPECT_DOUBLE_EQ(ceiling.bytes(), 600 * kMB);
  ceiling.groupBytes = 200 * kMB;
  EXPECT_DOUBLE_EQ(ceiling.bytes(), 200 * kMB);
  EXPECT_EQ(MemoryCeiling{}.bytes(), 0.0);

  // The process's own address-space limit: not under the sanitizers, whose shadow memory takes
  // more address space than any limit set here.
#if defined(ORVALE_SANITIZED)
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit under an address-space limit";
#endif
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
  const rlim_t limit = static_cast<rlim_t>(64) << 30;
  if (before.rlim_max != RLIM_INFINITY && before.rlim_max < limit) GTEST_SKIP() << "a lower hard limit is set";
  struct rlimit lowered = before;
  lowered.rlim_cur = limit;
  ASSERT_EQ(::setrlimit(RLIMIT_AS, &lowered), 0);
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const double inUse = static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGESIZE));
  const double read = readMemoryCeiling(root.path()).addressSpaceBytes;
  ::setrlimit(RLIMIT_AS, &before);
  // The room left: the limit less what the process's address space already takes, and the
  // stacks and heaps of the threads a run starts: a stack for each core and one more, a heap for
  // each core.
  struct rlimit stackLimit {};
  ASSERT_EQ(::getrlimit(RLIMIT_STACK, &stackLimit), 0);
  const double stack =
      stackLimit.rlim_cur == RLIM_INFINITY ? 8 * kMB : static_cast<double>(stackLimit.rlim_cur);
  const double cores = usableCores();
  const double threads = (cores + 1.0) * stack + cores * threadHeapAddressBytes();
  ASSERT_GT(inUse, 0.0);
  EXPECT_LE(read, static_cast<double>(limit) - inUse - threads);
  EXPECT_GT(read, static_cast<double>(limit) - inUse - threads - 64 * kMB);
}

// glibc maps each allocating thread a heap of 64 MB on a 64-bit system, whatever it keeps in it.
TEST(MemoryCeiling, EachThreadsHeapIsTheCLibrarysReservation) {
#if defined(__GLIBC__)
  EXPECT_EQ(threadHeapAddressBytes(), sizeof(void*) >= 8 ? 64 * kMB : 1 * kMB);
#else
  EXPECT_EQ(threadHeapAddressBytes(), 0.0);
#endif
}

TEST(MemoryCeiling, AMemoryFileSystemIsToldFromADisk) {
  if (fs::exists("/dev/shm")) {
    EXPECT_TRUE(isMemoryFileSystem("/dev/shm"));
  }
  EXPECT_FALSE(isMemoryFileSystem("/proc/self/no-such-folder"));
}

}  // namespace
