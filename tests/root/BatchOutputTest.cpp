// What the batch program tells the engineer besides its report, read against that report: the
// summary's camber, checks and warnings say what the report says; output nobody can take any more
// (a reader that went, a file-size limit) is a failed write, told as one, never a silent kill.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace batch_output_test {

// A folder of the test with a copy of the example; removed with everything in it.
class ExampleFolder {
 public:
  ExampleFolder() : folder_(test_support::tempPath("batch-output")) {
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv", document());
  }
  ~ExampleFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string document() const { return (folder_ / "example.orv").string(); }
  std::string report() const { return (folder_ / "example.ovr").string(); }
  std::string file(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

struct Run {
  // The exit status, or 128 + the signal that ended the program.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `orvale -c document` with its standard output and error in files, under a file-size limit
// and an address-space limit when given (bytes).
Run runWithFiles(const std::string& document, const std::string& outPath, const std::string& errPath,
                 rlim_t fileSizeLimit = RLIM_INFINITY, rlim_t memoryLimit = RLIM_INFINITY) {
  Run run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(120);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
    const rlimit memory{memoryLimit, memoryLimit};
    if (::setrlimit(RLIMIT_AS, &memory) != 0) ::_exit(121);
    ::execl(ORVALE_PROGRAM, ORVALE_PROGRAM, "-c", document.c_str(), static_cast<char*>(nullptr));
    ::_exit(122);
  }
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid)
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = test_support::readText(outPath);
  run.err = test_support::readText(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

// Runs `orvale -c document` with its standard output a pipe that is read up to its first line and
// then closed, as `orvale -c document | head -1` does.
Run runIntoHead(const std::string& document, const std::string& errPath) {
  Run run;
  int fds[2];
  if (::pipe(fds) != 0) return run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || ::dup2(fds[1], 1) < 0 || ::dup2(err, 2) < 0) ::_exit(120);
    ::close(fds[0]);
    ::close(fds[1]);
    // As a shell starts it: with the signal's default action, which ends the program.
    ::signal(SIGPIPE, SIG_DFL);
    ::execl(ORVALE_PROGRAM, ORVALE_PROGRAM, "-c", document.c_str(), static_cast<char*>(nullptr));
    ::_exit(122);
  }
  ::close(fds[1]);
  char c = 0;
  while (::read(fds[0], &c, 1) == 1) {
    run.out += c;
    if (c == '\n') break;
  }
  ::close(fds[0]);
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid)
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.err = test_support::readText(errPath);
  std::filesystem::remove(errPath);
  return run;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The rows of the report's section that starts at the heading, up to the next line starting with
// the end text.
std::vector<std::string> sectionLines(const std::string& report, const std::string& heading, const std::string& end) {
  std::vector<std::string> lines;
  const std::size_t begin = report.find("\r\n" + heading + "\r\n");
  if (begin == std::string::npos) return lines;
  std::istringstream in(report.substr(begin + 2 + heading.size() + 2));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with(end)) break;
    lines.push_back(line);
  }
  return lines;
}

int countNG(const std::vector<std::string>& lines) {
  int count = 0;
  for (const std::string& line : lines)
    if (std::regex_search(line, std::regex(R"( NG( |$))"))) ++count;
  return count;
}

}  // namespace batch_output_test

TEST(BatchOutput, TheSummaryReadsAsTheReportDoes) {
  const batch_output_test::ExampleFolder folder;
  const batch_output_test::Run run =
      batch_output_test::runWithFiles(folder.document(), folder.file("out.txt"), folder.file("err.txt"));
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string report = test_support::readText(folder.report());
  ASSERT_FALSE(report.empty());

  // Camber: the report's mid-span row of each span, the same numbers with the same sign, unit and
  // decimals, under the report's equation and sign convention.
  EXPECT_TRUE(batch_output_test::contains(report, "\r\nand this equation:  (DL + ADL + PS) * 3\r\n"));
  EXPECT_TRUE(batch_output_test::contains(report, "\r\nPositive camber indicates net downward deflection\r\n"));
  EXPECT_TRUE(batch_output_test::contains(run.out,
                       "\nCamber at mid-span: (DL + ADL + PS) * 3 of the unfactored displacements; positive "
                       "camber indicates net downward deflection:\n"))
      << run.out;
  const std::size_t chapter = report.find("\r\nLoad Combinations - Camber\r\n");
  ASSERT_NE(chapter, std::string::npos);
  for (const char* span : {"Span 1", "Span 2", "Span 3"}) {
    SCOPED_TRACE(span);
    const std::size_t table = report.find("\r\n" + std::string(span) + "\r\n", chapter);
    ASSERT_NE(table, std::string::npos);
    std::smatch row;
    const std::string rest = report.substr(table);
    ASSERT_TRUE(std::regex_search(rest, row,
                                  std::regex(R"(\r\n[0-9.]+ \(0\.50L\) +(-?[0-9.]+) +(-?[0-9.]+) +(-?[0-9.]+) +)"
                                             R"((-?[0-9.]+) *\r\n)")));
    EXPECT_TRUE(batch_output_test::contains(run.out, "\n  " + std::string(span) + ": " + row[1].str() + " ft (DL " + row[2].str() +
                                      " ft, ADL " + row[3].str() + " ft, PS " + row[4].str() + " ft)\n"))
        << row[0] << run.out;
  }
  // Span 2 sags: its camber is positive in both.
  EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\n  Span 2: 0\.[0-9]{2} ft \(DL 0\.)"))) << run.out;

  // Every check the report marks NG is named, with as many points as the report has NG rows.
  const struct {
    std::string heading, end;
  } tables[] = {
      {"Full Width Longitudinal Check", "Full Width Detail Longitudinal Check"},
      {"Full Width Torsion Check", "Full Width Longitudinal Check"},
  };
  for (const auto& table : tables) {
    SCOPED_TRACE(table.heading);
    const std::vector<std::string> rows = batch_output_test::sectionLines(report, table.heading, table.end);
    ASSERT_FALSE(rows.empty());
    const int failed = batch_output_test::countNG(rows);
    std::smatch line;
    const bool named =
        std::regex_search(run.out, line, std::regex("\n    " + table.heading + ": NG at ([0-9]+) of ([0-9]+) points"));
    EXPECT_EQ(named, failed > 0) << run.out;
    if (named) {
      EXPECT_EQ(std::stoi(line[1]), failed);
    }
  }

  // Bars and stirrups the checks designed: what the flexure ratio of 1.00 means, and the stirrups
  // as area per length.
  EXPECT_TRUE(std::regex_search(
      run.out, std::regex(R"(\n  Span 2: flexure 1\.00 at [0-9.]+ ft, shear [0-9]+\.[0-9]{2} at [0-9.]+ ft\n)")))
      << run.out;
  EXPECT_TRUE(batch_output_test::contains(run.out, "\n    bars: none in the input where the checks designed them to the demand "
                                "(flexure 1.00 there), up to "))
      << run.out;
  EXPECT_TRUE(std::regex_search(
      run.out, std::regex(R"(\n    stirrups: none in the input where the checks designed them, up to [0-9]+\.[0-9]{2} in²/ft\n)")))
      << run.out;

  // The warning the window shows on every analysis of the example reaches the log, under the
  // document, and explains the single lane of the summary.
  EXPECT_TRUE(batch_output_test::contains(run.out, " on 1.000 lanes (LRFD Design Vehicle)\n")) << run.out;
  EXPECT_TRUE(batch_output_test::contains(run.err, "Batch Mode Warnings and Errors:\n\n\n\n" + std::string(66, '-') + "\n" +
                                    folder.document() + "\n\nSuperstructure has non-BoxGirder section.\n"
                                                        "# of lanes is 1 for non-BoxGirder bridge\n"))
      << run.err;
}

// The prestress design's messages, which the window shows, reach the log under the document: an
// f'c design maximum of 0.5 ksi, below the example's 4 ksi, that no trial can meet.
TEST(BatchOutput, ThePrestressDesignsMessagesReachTheLogAsTheWindowShowsThem) {
  const batch_output_test::ExampleFolder folder;
  std::string text = test_support::readText(folder.document());
  const std::string settings = "<AppSettings Type='O' ClassName='AppSettings'>";
  ASSERT_NE(text.find(settings), std::string::npos);
  text.insert(text.find(settings) + settings.size(), "\r\n<PSDmaxFpc Type='R'> 72000 </PSDmaxFpc>");
  test_support::writeText(folder.document(), text);
  const batch_output_test::Run run =
      batch_output_test::runWithFiles(folder.document(), folder.file("out.txt"), folder.file("err.txt"));
  // The design of f'c failing is no failure of the analysis: the report is written.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.report()));
  EXPECT_TRUE(batch_output_test::contains(run.err, "\n" + folder.document() +
                                                       "\n\nSuperstructure has non-BoxGirder section.\n"
                                                       "# of lanes is 1 for non-BoxGirder bridge\n\n\n"
                                                       "User supplied f'c is greater than the design maximum.\n"
                                                       "Design for f'c failed.\n\n"
                                                       "This situation might arise from the maximum design\n"
                                                       "value being set too low.\n"))
      << run.err;
}

TEST(BatchOutput, AReaderThatGoesEarlyIsAFailedWriteAndTheReportIsStillWritten) {
  const batch_output_test::ExampleFolder folder;
  const batch_output_test::Run run = batch_output_test::runIntoHead(folder.document(), folder.file("err.txt"));
  EXPECT_EQ(run.out.rfind("Orvale ", 0), 0u) << run.out;
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(batch_output_test::contains(run.err, "\n" + folder.document() + "\n")) << run.err;
  EXPECT_TRUE(batch_output_test::contains(run.err, "\nCannot write to the standard output\nBroken pipe\n")) << run.err;
  EXPECT_EQ(test_support::readText(folder.report()).rfind("ORVALE REPORT\r\n", 0), 0u);
}

TEST(BatchOutput, AFileSizeLimitIsAFailedWriteThatKeepsThePreviousReport) {
  const batch_output_test::ExampleFolder folder;
  const std::string previous = "the previous report, as its engineer filed it\r\n";
  const struct {
    std::string name;
    rlim_t limit;
    // The standard output goes to a file, which the limit stops too.
    bool outputStopped;
  } cases[] = {
      {"report past the limit", 100 * 1024, false},
      {"report and output past the limit", 4 * 1024, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::writeText(folder.report(), previous);
    const batch_output_test::Run run = batch_output_test::runWithFiles(
        folder.document(), folder.file("out.txt"), folder.file("err.txt"), c.limit);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(batch_output_test::contains(run.err, "\nCannot write to the output file " + folder.report() + "\nFile too large\n"))
        << run.err;
    EXPECT_EQ(batch_output_test::contains(run.err, "\nCannot write to the standard output\nFile too large\n"), c.outputStopped)
        << run.err;
    EXPECT_EQ(test_support::readText(folder.report()), previous);
  }
}

// Under a memory ceiling set as a container or a CI runner sets it, the run ends in order at every
// height: the program's libraries cannot load (127), or it is refused or runs out of memory and
// says so under the document's path (1), or it runs to its report (0); never killed by a signal or
// an abort.
TEST(BatchOutput, UnderAMemoryCeilingTheRunEndsWithItsMessageAndNeverAborts) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
#else
  const batch_output_test::ExampleFolder folder;
  constexpr rlim_t kMB = 1024 * 1024;
  int outOfMemory = 0;
  bool reported = false;
  for (rlim_t ceiling = 64 * kMB; ceiling <= 1024 * kMB && !reported; ceiling += 24 * kMB) {
    SCOPED_TRACE(std::to_string(ceiling / kMB) + " MB");
    const batch_output_test::Run run = batch_output_test::runWithFiles(
        folder.document(), folder.file("out.txt"), folder.file("err.txt"), RLIM_INFINITY, ceiling);
    if (run.status == 127) continue;
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.status << "\n" << run.err;
    if (run.status == 0) {
      reported = true;
    } else {
      ++outOfMemory;
      EXPECT_TRUE(batch_output_test::contains(run.err, "Batch Mode Warnings and Errors:\n")) << run.err;
      EXPECT_TRUE(batch_output_test::contains(run.err, "\n" + folder.document() + "\n")) << run.err;
      // The memory guard refuses the run beforehand, or an allocation is refused during it (the
      // sparse solver's own says so in its words).
      EXPECT_TRUE(batch_output_test::contains(run.err, "\nThe analysis would keep ") ||
                  batch_output_test::contains(run.err, "\nOut of memory: the run needed more memory than the system allows it") ||
                  batch_output_test::contains(run.err, "\nThe sparse solver ran out of memory"))
          << run.err;
    }
  }
  EXPECT_TRUE(reported);
  EXPECT_GT(outOfMemory, 0);
#endif
}
#endif
