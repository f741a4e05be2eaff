// The memory guard against a real ceiling: the batch program under an address-space limit either
// refuses the analysis with the guard's message or runs it to its report. Near the guard's limit,
// on either side, the run never runs out of memory halfway.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/SystemResources.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace {

namespace fs = std::filesystem;

struct CeilingRun {
  int status = -1;
  std::string output;  // standard output and error together
};

// `orvale -c document` in a child whose address space is limited to `bytes`.
CeilingRun runUnder(double bytes, const std::string& document) {
  const std::string outputPath = test_support::tempPath("guard-output.txt");
  CeilingRun run;
  const pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    const int fd = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) ::_exit(120);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(121);
    ::execl(ORVALE_PROGRAM, ORVALE_PROGRAM, "-c", document.c_str(), static_cast<char*>(nullptr));
    ::_exit(122);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) == child)
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.output = test_support::readText(outputPath);
  fs::remove(outputPath);
  return run;
}

// The guard's figures in its refusal: what the analysis would keep and what the ceiling allows.
bool refusalFigures(const std::string& output, double& keeps, double& allows) {
  static const std::regex refusal("The analysis would keep ([0-9]+) MB, more than the ([0-9]+) MB it allows");
  std::smatch match;
  if (!std::regex_search(output, match, refusal)) return false;
  keeps = std::stod(match[1]);
  allows = std::stod(match[2]);
  return true;
}

TEST(MemoryGuardRun, NearTheGuardsLimitUnderAnAddressSpaceCeilingTheRunIsRefusedOrEndsWithItsReport) {
  // The example with 100 even result points on each span: a run of about a second whose
  // estimate is above 100 MB.
  const test_support::TempFile document("guard-example.orv");
  const test_support::TempFile report("guard-example.ovr");
  std::string text = test_support::readText(std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv");
  const std::string even = "<EvenResults Type='I'> 10 </EvenResults>";
  for (std::size_t at = text.find(even); at != std::string::npos; at = text.find(even, at))
    text.replace(at, even.size(), "<EvenResults Type='I'> 100 </EvenResults>");
  test_support::writeText(document.path(), text);
  constexpr double kMB = 1048576.0;

  // A ceiling far too low for the analysis: refused, naming its figures. It leaves room beside
  // the heaps the run's threads reserve, a heap per core.
  const double lowMB = 300.0 + usableCores() * threadHeapAddressBytes() / kMB;
  const CeilingRun low = runUnder(lowMB * kMB, document.path());
  double keeps = 0.0;
  double allows = 0.0;
  ASSERT_TRUE(refusalFigures(low.output, keeps, allows)) << low.output;
  EXPECT_EQ(low.status, 1);
  EXPECT_GT(keeps, 100.0);
  EXPECT_FALSE(fs::exists(report.path()));
  // The guard allows half the room the ceiling leaves beside what the process already takes:
  // what it takes follows from the figures.
  const double taken = lowMB - 2.0 * allows;
  ASSERT_GT(taken, 0.0);

  // A ceiling below what the program itself takes leaves the guard less than a megabyte: the
  // refusal names the limit that left so little instead of "0 MB".
  const double tight = std::floor(taken) - 1.0;
  const CeilingRun starved = runUnder(tight * kMB, document.path());
  EXPECT_EQ(starved.status, 1) << starved.output;
  EXPECT_NE(starved.output.find("The analysis would keep " + std::to_string(static_cast<int>(keeps)) +
                                " MB, more than the memory left under the process's address-space limit of " +
                                std::to_string(static_cast<int>(tight)) +
                                " MB, which the program itself already takes with its libraries and threads: "),
            std::string::npos)
      << starved.output;
  EXPECT_EQ(starved.output.find(" 0 MB it allows"), std::string::npos) << starved.output;

  // Just below and just above the guard's limit (2 % either side, and the megabyte the refusal
  // rounds away): refused, or run to the end. Never a run that runs out of memory halfway.
  for (const double share : {0.98, 1.02}) {
    SCOPED_TRACE(share);
    const double ceiling = taken + 2.0 * (keeps + (share < 1.0 ? -1.0 : 1.0)) * share;
    const CeilingRun run = runUnder(ceiling * kMB, document.path());
    EXPECT_EQ(run.output.find("bad_alloc"), std::string::npos) << run.output;
    double k = 0.0;
    double a = 0.0;
    if (share < 1.0) {
      EXPECT_TRUE(refusalFigures(run.output, k, a)) << run.output;
      EXPECT_EQ(run.status, 1);
    } else {
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_NE(run.output.find("Report written to"), std::string::npos) << run.output;
      EXPECT_TRUE(fs::is_regular_file(report.path()));
    }
    fs::remove(report.path());
  }
}

}  // namespace
#endif
