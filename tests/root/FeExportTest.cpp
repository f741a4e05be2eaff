// The FE engine input of the bundled example, exported after the example has been analysed the
// way the program analyses it: its counts are those of the solved FE model and of the batch run.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "exchange/FE_Driver.h"
#include "fe/FE_Analysis.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "structural/SplineModel.h"
#include "support/ProgramGuard.h"
#include "units/UnitsCfg.h"

#ifdef ORVALE_PROGRAM
namespace fe_export_test {

// A copy of the example in a folder of this test, removed with whatever the test wrote there.
class ExampleFolder {
 public:
  // The process id in the folder name keeps test processes running at the same time apart. Any
  // copy left in a folder of the same name is overwritten. A failed create or copy throws, so a
  // test never starts without its document.
  ExampleFolder()
      : folder_(std::filesystem::path(::testing::TempDir()) /
                ("orvale-fe-export-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv",
                               document(), std::filesystem::copy_options::overwrite_existing);
  }
  ~ExampleFolder() {
    // The overload taking an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string document() const { return file("example.orv"); }
  std::string file(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

std::string readBytes(const std::string& path) {
  // Binary mode keeps CR LF as written on every platform. A file that cannot be opened reads as an
  // empty string, which the line count check in the test then catches.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Splits at CR LF and keeps blank lines as empty strings, so an index is a position in the file:
// "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> crLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", begin)) {
    lines.push_back(bytes.substr(begin, end - begin));
    begin = end + 2;
  }
  // Text after the last CR LF leaves begin short of the size; it is reported here and is not among
  // the returned lines.
  EXPECT_EQ(begin, bytes.size()) << "the file ends with CR LF";
  return lines;
}

// Reads whole numbers up to the first word that is not one: "3 4 x 5" gives 3 and 4.
std::vector<long long> numbers(const std::string& line) {
  std::vector<long long> values;
  std::istringstream words(line);
  long long value = 0;
  while (words >> value) values.push_back(value);
  return values;
}

// The number of FE load cases the batch program reports solving for the document.
int loadCasesOfBatchRun(const std::string& document) {
  const std::string command = std::string(ORVALE_PROGRAM) + " -c '" + document + "' 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  ::pclose(pipe);
  std::smatch match;
  // Without the message the program's output, standard error included, becomes the failure text,
  // and -1 can equal no size of a list.
  if (!std::regex_search(output, match, std::regex("Solved ([0-9]+) FE load cases"))) {
    ADD_FAILURE() << output;
    return -1;
  }
  return std::stoi(match[1]);
}

TEST(FeExport, TheSolvedExampleGivesTheCountsOfItsFEModel) {
  ExampleFolder folder;
  const std::string input = folder.file("example.ofe");
  const std::string results = folder.file("example_FE.out");
  // These outlive the block below because the file is checked after the model they are taken from
  // is gone.
  std::vector<long long> expected;
  std::vector<long long> expectedSizes;
  int records = 0;
  {
    MessagePump pump;
    ProgramGuard program(pump);
    fillProgramContext(program.context());
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    loadDocument(*manager, folder.document());
    manager->runAnalysis();
    ASSERT_NE(manager->getSplineModel(), nullptr);
    SplineModel& structure = *manager->getSplineModel();
    const FE_Analysis& fe = structure.getAnalysis();
    const auto* driver = dynamic_cast<const FE_Driver*>(&structure.getDriver());
    ASSERT_NE(driver, nullptr);
    // The order is that of the numbers on the file's tenth line; entry 3, the load cases, is
    // compared with the batch run too.
    expected = {fe.getNodeCount(), fe.getMetaElementCount(), 1,
                static_cast<long long>(fe.getLoadCases().size()),
                static_cast<long long>(fe.getMesh().getConstraints().size())};
    expectedSizes = {static_cast<long long>(fe.getMaterials().size()), driver->getNotedCrossSectionCount(),
                     static_cast<long long>(fe.getResult().getElementResultants().size())};
    records = static_cast<int>(fe.getMesh().getMetaElements().size());
    manager->saveFEInput(input);
    manager->saveFEResults(results);
    // Destroyed by hand so that the manager is gone before the units are reset and before the
    // guard and the pump go out of scope.
    manager.reset();
    resetUserUnitsCfg();
  }

  const std::string bytes = readBytes(input);
  const std::vector<std::string> lines = crLfLines(bytes);
  // Guards the fixed indices below; a shorter file stops the test here.
  ASSERT_GT(lines.size(), 11u);
  EXPECT_EQ(lines[0], "Orvale Generated Input File for the FE Engine Driver");
  EXPECT_EQ(numbers(lines[9]), expected);
  EXPECT_EQ(numbers(lines[10]), expectedSizes);
  // The example's bridge has members, supports, loads and result points: every section is there.
  for (const char* section : {"// Materials", "// Cross Sections", "// Nodes", "// Elements",
                              "// Constraints", "// Load Cases", "// Element Resultants"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), section), 1) << section;
  int memberRecords = 0;
  // The whole line must match, 41 spaces included, so a line counts at most once and a shifted
  // heading is not counted.
  for (const std::string& line : lines)
    for (const char* kind : {"Frame Element", "Penalty Link", "Spring Element"})
      if (line == "//" + std::string(41, ' ') + kind) ++memberRecords;
  EXPECT_EQ(memberRecords, records);
  EXPECT_EQ(expected[3], loadCasesOfBatchRun(folder.document()));

  const std::string withResults = readBytes(results);
  // The input already ends with CR LF, so the three more make three blank lines before the
  // heading.
  const std::string head = bytes + "\r\n\r\n\r\nResults of Analysis\r\n";
  EXPECT_EQ(withResults.substr(0, head.size()), head);
  // The first LF after the head must belong to a CR LF: with CR at 100, LF is at 101. If neither
  // is found, npos + 1 wraps to 0 and the check fails.
  EXPECT_EQ(withResults.find("\n", head.size()), withResults.find("\r\n", head.size()) + 1);
}

}  // namespace fe_export_test
#endif
