// The main job as a new user runs it: the batch program on the bundled example, and on the
// example made unstable.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace {

struct BatchOutput {
  int status = -1;
  std::string output;
};

BatchOutput runBatch(const std::string& path) {
  const std::string command = std::string(ORVALE_PROGRAM) + " -c '" + path + "' 2>&1";
  BatchOutput run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string examplePath() {
  return (std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv").string();
}

}  // namespace

TEST(BatchRun, TheExampleIsSolvedForEveryLoadCaseAndRunsToTheEnd) {
  const BatchOutput run = runBatch(examplePath());
  EXPECT_EQ(run.status, 0) << run.output;
  // The unit load, the dead and added dead loads and one influence case per unit-load position.
  const std::regex solved("Solved ([0-9]+) FE load cases of ([0-9]+) equations");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.output, match, solved)) << run.output;
  EXPECT_GT(std::stoi(match[1]), 3) << run.output;
  EXPECT_NE(run.output.find("Analysis stage reached: spec_check"), std::string::npos) << run.output;
}

TEST(BatchRun, AnUnstableStructureStopsWithTheErrorAndStatusOne) {
  // Every connection of the example set free: the superstructure floats.
  const std::string text = test_support::readText(examplePath());
  ASSERT_FALSE(text.empty());
  const std::regex connection("<ConnectionType Type='S'> \"[A-Z_]+\" </ConnectionType>");
  const std::string freed =
      std::regex_replace(text, connection, "<ConnectionType Type='S'> \"FREE\" </ConnectionType>");
  ASSERT_NE(freed, text);
  const std::string path = test_support::tempPath("unstable.orv");
  test_support::writeText(path, freed);

  const BatchOutput run = runBatch(path);
  EXPECT_EQ(run.status, 1) << run.output;
  // The member of the bridge where it gives way, then the FE terms.
  const std::regex named(
      "The structure is unstable or insufficiently supported at (span|bent|column|support) \"[^\"]+\"[^\n]*, "
      "direction [UR][xyz] [^\n]*\\(FE node [0-9]+, equation [0-9]+\\)");
  EXPECT_TRUE(std::regex_search(run.output, named)) << run.output;
  EXPECT_EQ(run.output.find("Analysis stage reached"), std::string::npos) << run.output;
  std::filesystem::remove(path);
}
#endif
