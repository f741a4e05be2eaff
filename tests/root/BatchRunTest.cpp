// The main job as a new user runs it: the batch program on the bundled example, on the example
// made unstable, on documents with nothing to analyse, and the command line's usage.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "root/BatchProgram.h"
#include "checks/FlexureFaceResults.h"
#include "checks/ShearCheckResults.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/ProgramVersion.h"
#include "core/ResultRouter.h"
#include "formulas/PointStressChecks.h"
#include "loads/LoadManager.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/Span.h"
#include "model/TransportBeamSpecCheck.h"
#include "model/TransportPSResults.h"
#include "prestress/PSdesigner.h"
#include "report/ReportGenBase.h"
#include "report/ReportManager.h"
#include "report/ResultInfo.h"
#include "report/TextWriter.h"
#include "reportgen/TableRowsOnLines.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/SectionProperties.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"
#include "units/UnitsCfg.h"

extern char** environ;

#ifdef ORVALE_PROGRAM
namespace {

// The batch program writes its report next to the document it analysed; a test that does not
// read the report removes it with the run.
void removeReportOf(const std::string& document) {
  const std::filesystem::path path(document);
  if (path.extension() == ".orv")
    std::filesystem::remove(std::filesystem::path(path).replace_extension(".ovr"));
}

BatchOutput runBatch(const std::string& path) {
  BatchOutput run = runBatchProgram(path);
  removeReportOf(path);
  return run;
}

std::filesystem::path bundledExample() {
  return std::filesystem::path(ORVALE_SOURCE_DIR) / "examples" / "example.orv";
}

// A copy of the bundled example in a folder of this process, removed when the process ends, so
// the reports of the runs never land in the source tree.
class ExampleCopy {
 public:
  ExampleCopy()
      : folder_(std::filesystem::path(::testing::TempDir()) /
                ("orvale-example-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(bundledExample(), path(), std::filesystem::copy_options::overwrite_existing);
  }
  ~ExampleCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string path() const { return (folder_ / "example.orv").string(); }

 private:
  std::filesystem::path folder_;
};

std::string examplePath() {
  static const ExampleCopy copy;
  return copy.path();
}

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
  // The standard output as the program wrote it, one entry per write.
  std::vector<std::string> outWrites;
};

// Runs the program with the arguments, no shell between. Its standard output is a pipe in packet
// mode, where every write stays one packet and every read takes one packet, so the reads show
// how the program cut its output; a pipe makes the C library buffer fully, as in a log.
// Without a display the program has no window system to show anything on: a run that makes a
// window (a splash screen too) ends at once with a failing status.
ProgramRun runProgram(const std::vector<std::string>& arguments, bool keepReports = false,
                      bool withoutDisplay = false) {
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const bool display = variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=") ||
                         variable.starts_with("QT_QPA_PLATFORM=") || variable.starts_with("XDG_SESSION_TYPE=");
    if (!(withoutDisplay && display)) environment.push_back(*entry);
  }
  environment.push_back(nullptr);
  ProgramRun run;
  const std::string errPath = test_support::tempPath("stderr.txt");
  int fds[2];
  if (::pipe2(fds, O_DIRECT | O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  ::posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words{ORVALE_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, ORVALE_PROGRAM, &actions, nullptr, argv.data(), environment.data());
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned == 0) {
    std::vector<char> buffer(1 << 16);
    ssize_t count = 0;
    while ((count = ::read(fds[0], buffer.data(), buffer.size())) > 0) {
      run.outWrites.emplace_back(buffer.data(), static_cast<std::size_t>(count));
      run.out += run.outWrites.back();
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  ::close(fds[0]);
  run.err = test_support::readText(errPath);
  std::filesystem::remove(errPath);
  if (!keepReports)
    for (const std::string& argument : arguments) removeReportOf(argument);
  return run;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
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
  // The end names what was produced, never a stage whose work is missing: the load-side steps ran
  // once per superstructure point (11 on each of three spans and the two sides of the hinge in
  // span 3). The report file is not said to be missing: the run says where it wrote it.
  EXPECT_TRUE(contains(
      run.output, "FE model solved: " + match[1].str() + " load cases of " + match[2].str() + " equations"))
      << run.output;
  EXPECT_TRUE(contains(run.output, "load-side steps run at 35 result points")) << run.output;
  EXPECT_FALSE(contains(run.output, "not produced")) << run.output;
  EXPECT_FALSE(contains(run.output, "not built yet")) << run.output;
  EXPECT_TRUE(contains(run.output, "\nReport written to " + std::filesystem::path(examplePath()).replace_extension(".ovr").string() + "\n"))
      << run.output;
  EXPECT_FALSE(contains(run.output, "Analysis stage reached")) << run.output;
}

namespace {

// What the example's dead load weighs, worked from its document: the self-weight of its prismatic
// spans and columns (section area times unit weight times length) and the point load of its
// dead-load set. Also the number of loads that take part in its analysis.
struct ExampleDeadLoad {
  double weight = 0.0;
  int activeLoads = 0;
};

ExampleDeadLoad workOutExampleDeadLoad() {
  // The one point load of the example's dead-load set: 30 kip at the middle of span 2.
  constexpr double kPointLoad = 30000.0;
  ExampleDeadLoad dead;
  ProgramGuard program;
  fillProgramContext(program.context());
  auto manager = std::make_unique<AppManager>();
  manager->reset();
  loadDocument(*manager, examplePath());
  const BridgeModel& model = *manager->getBridgeModel();
  const BridgeConnectivity& links = *model.getConnectivity();
  for (const Span* span = links.getSpanAhedOfSpan(nullptr); span != nullptr;
       span = links.getSpanAhedOfSpan(span)) {
    const double area = span->getSectionShapes().front()->getSectionProperties(false).Area;
    dead.weight += area * span->getMaterials().front()->getUnitWeight() * span->getLength();
  }
  const BridgeModelInput& input = *model.getModelInput();
  for (int i = 0; i < input.getNumColumns(); ++i) {
    const Column& column = *input.getColumn(i);
    const double area = column.getSectionShapes(false).front()->getSectionProperties(false).Area;
    dead.weight += area * column.getMaterials(false).front()->getUnitWeight() * column.getHeight();
  }
  dead.weight += kPointLoad;
  manager->getLoadManager()->buildActiveLoadTypes();
  dead.activeLoads = static_cast<int>(manager->getLoadManager()->getActiveLoadTypes().size());
  manager.reset();
  resetUserUnitsCfg();
  return dead;
}

int countLines(const std::string& text, const std::string& line) {
  int count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(BatchRun, TheExamplesSupportsCarryTheDeadLoadItsUnfactoredResultsGive) {
  const ExampleDeadLoad dead = workOutExampleDeadLoad();
  ASSERT_GT(dead.activeLoads, 1);
  const ProgramRun run = runProgram({"-c", examplePath()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // A step heads each load's block; heads that follow one another make one line: before the
  // first of the three vehicles, between them and after the last.
  EXPECT_EQ(countLines(run.out, "\n  Computing Unfactored Loads...\n"), 4) << run.out;
  EXPECT_EQ(countLines(run.out, "\n  Computing Unfactored Reactions...\n"), 1) << run.out;
  EXPECT_TRUE(
      contains(run.out, "Unfactored results: " + std::to_string(dead.activeLoads) + " active loads at "))
      << run.out;

  // The bents carry the axial forces at their column bottoms (compression negative), the
  // abutments the end shears of the end spans (upward reactions: positive at the start).
  std::smatch bents;
  ASSERT_TRUE(std::regex_search(run.out, bents,
                                std::regex("Dead load, axial force summed over the column bottoms: Bent 2 "
                                           "(-?[0-9.]+) kip, Bent 3 (-?[0-9.]+) kip\n")))
      << run.out;
  std::smatch ends;
  ASSERT_TRUE(std::regex_search(
      run.out, ends,
      std::regex("Dead load, shear at the bridge's ends: Span 1 start (-?[0-9.]+) kip, Span 3 end "
                 "(-?[0-9.]+) kip\n")))
      << run.out;
  constexpr double kKip = 1000.0;
  const double bent2 = std::stod(bents[1]) * kKip;
  const double bent3 = std::stod(bents[2]) * kKip;
  const double start = std::stod(ends[1]) * kKip;
  const double end = std::stod(ends[2]) * kKip;
  EXPECT_LT(bent2, 0.0);
  EXPECT_LT(bent3, 0.0);
  EXPECT_GT(start, 0.0);
  EXPECT_LT(end, 0.0);
  EXPECT_NEAR(-bent2 - bent3 + start - end, dead.weight, 1e-3 * dead.weight);
}

TEST(BatchRun, TheLiveLoadsAreEnvelopedAtEveryPointAndSummarised) {
  const ProgramRun run = runProgram({"-c", examplePath()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // A progress step per load case, point and vehicle, naming the point and the vehicle.
  EXPECT_TRUE(contains(run.out, "\n  Computing Live Load  (")) << run.out;
  EXPECT_TRUE(contains(run.out, "LRFD Design Vehicle)...\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "Live-load envelopes (one lane, unfactored, the allowance on moments):\n"))
      << run.out;

  // The design vehicle's greatest moment at mid-span of the example's span 2 lies between nothing
  // and what the same vehicle gives on a simple span of that length: 1.33 (18 L - 280) for the
  // design truck (72 kip, its axles 14 ft apart) plus 0.08 L^2 for the lane of 0.64 kip/ft.
  std::smatch moment;
  ASSERT_TRUE(std::regex_search(
      run.out, moment,
      std::regex("Live load LRFD Design Vehicle, moment at mid-span of Span 2 "
                 "\\(([0-9.]+) ft\\): MZ\\+ (-?[0-9.]+) kip[^ ]*ft, MZ- (-?[0-9.]+) kip[^ ]*ft\n")))
      << run.out;
  const double L = std::stod(moment[1]);
  EXPECT_NEAR(L, 131.2, 0.05);
  const double simpleSpan = 1.33 * (18.0 * L - 280.0) + 0.08 * L * L;
  EXPECT_NEAR(simpleSpan, 4146.0, 1.0);
  const double greatest = std::stod(moment[2]);
  EXPECT_GT(greatest, 0.0);
  EXPECT_LT(greatest, simpleSpan);
  EXPECT_LE(std::stod(moment[3]), 0.0);

  // Both bents' live-load axial envelopes at the column bottoms: compression at most.
  std::smatch axial;
  ASSERT_TRUE(
      std::regex_search(run.out, axial,
                        std::regex("Live load LRFD Design Vehicle, axial force summed over the column "
                                   "bottoms: Bent 2 (-?[0-9.]+) kip to (-?[0-9.]+) kip, Bent 3 "
                                   "(-?[0-9.]+) kip to (-?[0-9.]+) kip\n")))
      << run.out;
  EXPECT_LT(std::stod(axial[1]), 0.0);
  EXPECT_LE(std::stod(axial[1]), std::stod(axial[2]));
  EXPECT_LE(std::stod(axial[3]), std::stod(axial[4]));
}

TEST(BatchRun, TheFactoredMomentsAreTheFactoredSumsOfTheirUnfactoredParts) {
  const ProgramRun run = runProgram({"-c", examplePath()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(contains(run.out, "\nFactored moments, final stage (eta 1.00), every load case's extreme:\n"))
      << run.out;
  // With the report's decimals: one for the moments in kip·ft, three for the lanes.
  const std::string moment = "(-?[0-9]+\\.[0-9]) kip[^ ,]*ft";
  std::smatch parts;
  ASSERT_TRUE(std::regex_search(
      run.out, parts,
      std::regex("Unfactored at mid-span of Span 2: DC " + moment + ", DW " + moment + ", PS " + moment +
                 ", LL\\+IM " + moment + " on ([0-9]+\\.[0-9]{3}) lanes \\(LRFD Design Vehicle\\)\n")))
      << run.out;
  const double dc = std::stod(parts[1]);
  const double dw = std::stod(parts[2]);
  const double ps = std::stod(parts[3]);
  const double live = std::stod(parts[4]);
  const double lanes = std::stod(parts[5]);
  // The mid-span moments of the example's span 2 all add to the greatest moment there.
  EXPECT_GT(dc, 0.0);
  EXPECT_GT(dw, 0.0);
  EXPECT_GT(live, 0.0);
  EXPECT_GT(lanes, 0.0);

  // AASHTO LRFD Table 3.4.1-1 with eta 1.0: Strength I DC 1.25, DW 1.50, PS 1.0, LL + IM 1.75 per
  // lane; Service I 1.0 throughout.
  const struct {
    const char* combination;
    double expected;
  } rows[] = {
      {"STR-I", 1.25 * dc + 1.50 * dw + 1.0 * ps + 1.75 * live * lanes},
      {"SER-I", dc + dw + ps + live * lanes},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.combination);
    std::smatch factored;
    ASSERT_TRUE(
        std::regex_search(run.out, factored,
                          std::regex(std::string("  ") + row.combination + " at mid-span of Span 2: MZ\\+ " +
                                     moment + ", MZ- " + moment + "\n")))
        << run.out;
    // Each printed part is off by at most half its last decimal (0.05 kip·ft, 0.0005 lanes), and
    // so is the printed sum.
    const double rounding = 0.05 * (1.0 + 1.25 + 1.50 + 1.0 + 1.75 * lanes) + 0.0005 * 1.75 * live;
    EXPECT_NEAR(std::stod(factored[1]), row.expected, rounding);
    EXPECT_LE(std::stod(factored[2]), std::stod(factored[1]));
    // Both bents have their extremes too, each on the side of the span that ends there: Bent 2 is
    // fixed to the superstructure, so the two sides of it differ by the moment the bent takes.
    for (const char* place : {"the end of Span 1 over Bent 2", "the end of Span 2 over Bent 3"})
      EXPECT_TRUE(
          std::regex_search(run.out, std::regex(std::string("  ") + row.combination + " at " + place +
                                                ": MZ\\+ " + moment + ", MZ- " + moment + "\n")))
          << place;
  }
}

TEST(BatchRun, TheExamplesTendonsCamberAndHingeRowsAreSummarised) {
  const ProgramRun run = runProgram({"-c", examplePath()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  // Each frame's cable keeps a stress after all its losses, below the stress it was jacked to.
  const std::regex tendon(
      "\n  (Frame [12] cable): mean stress (-?[0-9.]+) ksi \\(jacking stress ([0-9.]+) ksi\\)(?=\n)");
  int tendons = 0;
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), tendon); it != std::sregex_iterator();
       ++it) {
    SCOPED_TRACE((*it)[1].str());
    ++tendons;
    const double stress = std::stod((*it)[2]);
    const double fpj = std::stod((*it)[3]);
    EXPECT_GT(stress, 0.0);
    EXPECT_LT(stress, fpj);
  }
  EXPECT_EQ(tendons, 2) << run.out;

  // A camber at the middle of every span, as the report's camber table gives it: its equation and
  // sign, the length unit of the stations, the camber with 2 decimals and its parts with 3.
  EXPECT_TRUE(contains(run.out,
                       "\nCamber at mid-span: (DL + ADL + PS) * 3 of the unfactored displacements; positive "
                       "camber indicates net downward deflection:\n"))
      << run.out;
  for (const char* span : {"Span 1", "Span 2", "Span 3"}) {
    SCOPED_TRACE(span);
    std::smatch camber;
    ASSERT_TRUE(std::regex_search(
        run.out, camber,
        std::regex(std::string("\n  ") + span +
                   ": (-?[0-9]+\\.[0-9]{2}) ft \\(DL (-?[0-9]+\\.[0-9]{3}) ft, ADL (-?[0-9]+\\.[0-9]{3}) ft, "
                   "PS (-?[0-9]+\\.[0-9]{3}) ft\\)\n")))
        << run.out;
    const double sum = std::stod(camber[2]) + std::stod(camber[3]) + std::stod(camber[4]);
    EXPECT_NEAR(std::stod(camber[1]), 3.0 * sum, 0.005 + 3.0 * 3.0 * 0.0005);
  }

  // The pinned hinge of span 3 passes no moment about the vertical axis: under every permanent
  // load its MZ stays below a millionth of the span's own dead-load moment.
  std::smatch span3;
  ASSERT_TRUE(std::regex_search(
      run.out, span3, std::regex("\n  Span 3 \\(dead-load moment up to ([0-9.]+) kip[^,\n]*ft\\):\n")))
      << run.out;
  const double deadMoment = std::stod(span3[1]);
  ASSERT_GT(deadMoment, 1000.0);
  const std::string number = "(-?[0-9.]+) ";
  const std::regex row("\n    (dead load|added dead load|prestress): " + number + "kip, " + number + "kip, " +
                       number + "kip, " + number + "kip[^,\n]*ft, " + number + "kip[^,\n]*ft, " + number +
                       "kip[^,\n]*ft(?=\n)");
  std::vector<std::string> loads;
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), row); it != std::sregex_iterator();
       ++it) {
    SCOPED_TRACE((*it)[1].str());
    loads.push_back((*it)[1]);
    EXPECT_LT(std::fabs(std::stod((*it)[7])), 1e-6 * deadMoment);
  }
  EXPECT_EQ(loads, (std::vector<std::string>{"dead load", "added dead load", "prestress"})) << run.out;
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

TEST(BatchRun, EachLineIsWrittenAsItHappensWhenTheOutputIsAPipe) {
  // A killed run leaves in its log what it wrote; with whole lines written one by one, the log
  // holds every stage and place reached: one line per span (or column) and stage, never the same
  // text twice in a row.
  const ProgramRun run = runProgram({"-c", examplePath()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  int factoring = 0;
  int liveLoadSpan1 = 0;
  std::string previous;
  for (const std::string& write : run.outWrites) {
    SCOPED_TRACE(write);
    ASSERT_FALSE(write.empty());
    EXPECT_EQ(write.find('\n'), write.size() - 1) << "one whole line per write";
    EXPECT_NE(write, previous);
    previous = write;
    if (write.rfind("  Factoring Loads", 0) == 0) ++factoring;
    if (write.rfind("  Computing Live Load  (Span 1  ", 0) == 0) ++liveLoadSpan1;
  }
  // The example's three spans; its design, permit and fatigue vehicles.
  EXPECT_EQ(factoring, 3);
  EXPECT_EQ(liveLoadSpan1, 3);
  EXPECT_LT(run.outWrites.size(), 200u);
  EXPECT_TRUE(contains(run.out, "  Solving FE model...\n")) << run.out;
}

TEST(BatchRun, ProgressLinesNameTheSpanNotTheStationOfItsFirstPoint) {
  // A line of the log stands for every point of its span: a station there ("0.00 ft") would read
  // as the place of them all. Whatever the document's units.
  const std::string text = test_support::readText(examplePath());
  const std::string usSystem = "<UserUnitSystem Type='S'> \"US\" </UserUnitSystem>";
  ASSERT_TRUE(contains(text, usSystem));
  std::string metric = text;
  metric.replace(metric.find(usSystem), usSystem.size(),
                 "<UserUnitSystem Type='S'> \"SI\" </UserUnitSystem>");
  const std::string metricPath = test_support::tempPath("metric.orv");
  test_support::writeText(metricPath, metric);

  const struct {
    std::string name, path;
    std::regex station;
  } cases[] = {
      {"US", examplePath(), std::regex(R"(\(-?[0-9]+\.[0-9]+ ft( [LR])?\))")},
      {"SI", metricPath, std::regex(R"(\(-?[0-9]+\.[0-9]+ m( [LR])?\))")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = runProgram({"-c", c.path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "\n  Factoring Loads  (Span 2)...\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "\n  Performing Specification Checks  (Span 3)...\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "\n  Computing Live Load  (Span 1  LRFD Design Vehicle)...\n")) << run.out;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
      if (line.ends_with("...")) {
        EXPECT_FALSE(std::regex_search(line, c.station)) << line;
      }
  }
  std::filesystem::remove(metricPath);
}

TEST(BatchRun, ADocumentWithNothingToAnalyseIsRefusedWithStatusOne) {
  // A new document: its bridge has no spans.
  const std::string newPath = test_support::tempPath("new.orv");
  {
    ProgramGuard program;
    fillProgramContext(program.context());
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    saveDocument(*manager, newPath);
    manager.reset();
    resetUserUnitsCfg();
  }
  const std::string emptyRootPath = test_support::tempPath("empty-root.orv");
  test_support::writeText(emptyRootPath, "<Orvale/>\r\n");

  // The example with its dead loads and its vehicles switched off and its cables taken out.
  std::string unloaded = test_support::readText(examplePath());
  const std::size_t cablesBegin = unloaded.find("<PrestressCables Type='_'");
  const std::size_t cablesEnd = unloaded.find("</PrestressCables>");
  ASSERT_LT(cablesBegin, cablesEnd);
  unloaded.replace(cablesBegin, cablesEnd - cablesBegin, "<PrestressCables Type='_' Size='0'>\r\n");
  for (const std::string key : {"ActiveDL", "ActiveADL"}) {
    const std::string on = "<" + key + " Type='B'> true </" + key + ">";
    ASSERT_TRUE(contains(unloaded, on)) << key;
    unloaded.replace(unloaded.find(on), on.size(), "<" + key + " Type='B'> false </" + key + ">");
  }
  const std::size_t vehiclesBegin = unloaded.find("<ActiveVehicles");
  const std::size_t vehiclesEnd = unloaded.find("</ActiveVehicles>");
  ASSERT_LT(vehiclesBegin, vehiclesEnd);
  const std::string vehicles = unloaded.substr(vehiclesBegin, vehiclesEnd - vehiclesBegin);
  const std::string vehiclesOff = std::regex_replace(vehicles, std::regex("> 1 <"), "> 0 <");
  ASSERT_NE(vehiclesOff, vehicles);
  unloaded.replace(vehiclesBegin, vehicles.size(), vehiclesOff);
  const std::string unloadedPath = test_support::tempPath("unloaded.orv");
  test_support::writeText(unloadedPath, unloaded);

  // The window's model check comes first, with its own words.
  const std::string noSpans = "The model is currently undefined.";
  const struct {
    std::string path, message;
  } cases[] = {
      {newPath, noSpans},
      {emptyRootPath, noSpans},
      {unloadedPath, "There are no active loads.\nAnalysis will not be performed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const ProgramRun run = runProgram({"-c", c.path});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    EXPECT_FALSE(contains(run.out, "Analyzing Model")) << run.out;
    EXPECT_FALSE(contains(run.out, "Analysis finished")) << run.out;
  }
  for (const std::string& path : {newPath, emptyRootPath, unloadedPath}) std::filesystem::remove(path);
}

TEST(BatchRun, TheCommandLineAnswersWithUsageAndItsStatus) {
  const std::string usage = "Usage: orvale";
  // Reading a pipe would wait for a writer that never comes.
  const test_support::TempFile fifo("document.orv");
  ASSERT_EQ(::mkfifo(fifo.path().c_str(), 0600), 0);
  const struct {
    std::vector<std::string> arguments;
    int status;
    // Expected in the standard output and in the error stream; empty: that stream stays empty.
    std::string out, err;
  } cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, usage, ""},
      {{"/?"}, 0, usage, ""},
      {{"--version"}, 0, "Orvale " + ProgramVersion().getVersion(), ""},
      // Beside a batch run the version would end with 0 and no report: a usage error.
      {{"-c", examplePath(), "--version"}, 2, "", "--version takes no document and no other option"},
      {{"--version", "-r"}, 2, "", "--version takes no document and no other option"},
      {{"--frobnicate"}, 2, "", "unknown option '--frobnicate'"},
      {{"-x", examplePath()}, 2, "", "unknown option '-x'"},
      // Without a flag the program opens its window; an absolute path is a document, never a flag.
      {{"/data/x.orv", "/data/y.orv"}, 2, "", "more than one document"},
      {{"-c", examplePath(), examplePath()}, 2, "", "more than one document"},
      {{"-c"}, 2, "Orvale ", "No file name was given"},
      // The user is told which path failed and why; a document that cannot be read is a failed
      // run, not a usage error.
      {{"-c", ORVALE_TEST_DATA_DIR},
       1,
       "Orvale ",
       std::string(ORVALE_TEST_DATA_DIR) + ": it is a folder, not a file"},
      {{"-c", std::string(ORVALE_TEST_DATA_DIR) + "/no-such.orv"},
       1,
       "Orvale ",
       "File not found: " + std::string(ORVALE_TEST_DATA_DIR) + "/no-such.orv"},
      {{"-c", fifo.path()}, 1, "Orvale ", "can't open " + fifo.path() + ": it is not a regular file"},
      {{"-c", "/dev/null"}, 1, "Orvale ", "can't open /dev/null: it is not a regular file"},
      {{"-c", "/dev/zero"}, 1, "Orvale ", "can't open /dev/zero: it is not a regular file"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    const ProgramRun run = runProgram(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    if (c.out.empty())
      EXPECT_EQ(run.out, "");
    else
      EXPECT_TRUE(contains(run.out, c.out)) << run.out;
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_TRUE(contains(run.err, c.err)) << run.err;
      // A usage error shows the usage with it.
      if (c.status == 2 && c.out.empty()) {
        EXPECT_TRUE(contains(run.err, usage)) << run.err;
      }
    }
  }
}

#if ORVALE_PROGRAM_HAS_WINDOWS
TEST(BatchRun, TheWindowProgramWithoutADisplaySaysSoAndEndsWithStatusOne) {
  // Left to Qt, it would abort with a core dump (no status at all); a batch run needs no display.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {examplePath()}}) {
    SCOPED_TRACE(arguments.empty() ? "no document" : "a document");
    const ProgramRun run = runProgram(arguments, false, true);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "no display; for a batch run use orvale -c FILE\n");
  }
  const ProgramRun batch = runProgram({"-c", examplePath()}, false, true);
  EXPECT_EQ(batch.status, 0) << batch.out << batch.err;
}
#endif
#endif

#ifdef ORVALE_PROGRAM
namespace {

bool isValidUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int follow = 0;
    if (byte < 0x80)
      follow = 0;
    else if ((byte & 0xE0) == 0xC0 && byte >= 0xC2)
      follow = 1;
    else if ((byte & 0xF0) == 0xE0)
      follow = 2;
    else if ((byte & 0xF8) == 0xF0 && byte <= 0xF4)
      follow = 3;
    else
      return false;
    if (i + follow >= text.size() && follow > 0) return false;
    for (int k = 1; k <= follow; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += follow + 1;
  }
  return true;
}

// The clock's texts of a report made at another moment.
std::string withoutClock(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(\d\d/\d\d/\d\d    \d\d:\d\d:\d\d)"), "MM/DD/YY    HH:MM:SS");
}

// A folder of the test with a copy of the example; removed with everything in it.
class ExampleFolder {
 public:
  ExampleFolder() : folder_(test_support::tempPath("report")) {
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(examplePath(), document());
  }
  ~ExampleFolder() {
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string document() const { return (folder_ / "example.orv").string(); }
  std::string report() const { return (folder_ / "example.ovr").string(); }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The example analysed in this process, named as the batch program names it.
struct AnalysedExample {
  explicit AnalysedExample(const std::string& path) {
    fillProgramContext(program.context());
    manager = std::make_unique<AppManager>();
    manager->setBatchMode();
    manager->reset();
    loadDocument(*manager, path);
    manager->setName(std::filesystem::absolute(path).string());
    manager->runAnalysis();
  }
  ~AnalysedExample() {
    manager.reset();
    resetUserUnitsCfg();
  }
  std::string reportText() {
    std::stringbuf text;
    TextWriter writer;
    writer.attach(std::make_unique<std::ostream>(&text));
    writer.setPageWidth(90.0);
    writer.reset();
    manager->getReportManager()->write(writer);
    writer.close();
    return text.str();
  }

  ProgramGuard program;
  std::unique_ptr<AppManager> manager;
};

}  // namespace

TEST(BatchRun, TheCompleteAnalysisWritesItsReportNextToTheDocument) {
  const ExampleFolder folder;
  // No display: the batch run shows no window, not even the splash screen.
  const ProgramRun run = runProgram({"-c", folder.document()}, true, true);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_FALSE(contains(run.err, "qt.qpa")) << run.err;
  EXPECT_TRUE(contains(run.out, "\nCreating Reports...\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "\nReport written to " + folder.report() + "\n")) << run.out;
  const std::string report = test_support::readText(folder.report());
  ASSERT_FALSE(report.empty());
  EXPECT_TRUE(isValidUtf8(report));
  ASSERT_EQ(report.substr(report.size() - 2), "\r\n");
  for (std::size_t at = report.find('\n'); at != std::string::npos; at = report.find('\n', at + 1))
    ASSERT_EQ(report[at - 1], '\r') << "line ending at byte " << at;

  const std::regex opening(
      "^ORVALE REPORT\r\n\r\nVersion [0-9]+\\.[0-9]+\\.[0-9]+\r\n\r\n"
      "[01][0-9]/[0-3][0-9]/[0-9][0-9]    [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\r\n\r\n\r\n"
      "((?:[^\r]+\r\n)+)\r\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(report, match, opening)) << report.substr(0, 300);
  // A long document path wraps at the page width; its lines joined give the path back.
  std::string path = match[1].str();
  for (std::size_t at = path.find("\r\n"); at != std::string::npos; at = path.find("\r\n")) path.erase(at, 2);
  EXPECT_EQ(path, std::filesystem::absolute(folder.document()).string());
  for (const char* title : {"AASHTO LRFD Bridge Design Specifications", "8th Edition with 2017 Edition",
                            "Drevania Amendments (Blue Sheets) 8th Jan. 2019"})
    EXPECT_TRUE(contains(report, "\r\n" + std::string(title) + "\r\n")) << title;

  // The same report made here from the default selection, the clock aside: the contents list
  // every chapter that selection and the reached stage give, in order.
  AnalysedExample example(folder.document());
  ReportManager& reports = *example.manager->getReportManager();
  reports.generate();
  EXPECT_EQ(withoutClock(report), withoutClock(example.reportText()));

  // Every row of every table on one line, each label beside its own value, however wide the
  // table; only table rows run past the page width of 90, counted in characters: paragraphs and
  // notes wrap there.
  EXPECT_EQ(test_support::firstRowOffItsLine(*reports.getDoc(), report), "");
  std::set<std::string, std::less<>> rowStarts;
  for (const ReportTable* table : test_support::tablesOf(*reports.getDoc()))
    for (int row = 1; row <= table->getRows(); ++row)
      for (int column = 1; column <= table->getColumns(); ++column)
        if (const std::string& text = table->getCell(row, column).text; !text.empty()) {
          rowStarts.insert(text);
          break;
        }
  int longLines = 0;
  std::string notARow;
  std::size_t lineStart = 0;
  for (std::size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", lineStart)) {
    const std::string line = report.substr(lineStart, at - lineStart);
    lineStart = at + 2;
    const auto characters =
        std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    if (characters <= 90) continue;
    ++longLines;
    const std::string_view text = std::string_view(line).substr(std::min(line.find_first_not_of(' '), line.size()));
    // A row of empty cells, between groups of rows.
    if (text.empty()) continue;
    const bool row = std::any_of(rowStarts.begin(), rowStarts.end(),
                                 [&](const std::string& start) { return text.starts_with(start); });
    if (!row && notARow.empty()) notARow = line;
  }
  EXPECT_GT(longLines, 0);
  EXPECT_EQ(notARow, "");
  // The rows an engineer reads first, as the example gives them.
  for (const char* line : {"Concrete Strength \\(f'c\\): +[0-9.]+ ksi +Shear Modulus: +[0-9.]+ ksi",
                           "Unit Weight: +[0-9.]+ kip/ft³ +Poisson's Ratio: +0\\.[0-9]{3}",
                           "Ultimate Strength \\(fpu\\): +270\\.00 ksi +Elastic Modulus \\(Ep\\): +28500\\.00 ksi",
                           "Beginning Anchor Length: +[0-9.]+ ft +Point of No Movement: +[0-9.]+ ft"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(std::regex_search(report, std::regex(std::string("\\n") + line + "[^\\r]*\\r\\n")));
  }
  const std::size_t contents = report.find("TABLE OF CONTENTS");
  ASSERT_NE(contents, std::string::npos);
  std::size_t at = contents;
  int entries = 0;
  for (const auto& generator : reports.getGenerators()) {
    if (generator->getClassName() == "RGenContents") continue;
    at = report.find("\r\n" + generator->getTitle(), at);
    EXPECT_NE(at, std::string::npos) << generator->getTitle();
    ++entries;
  }
  EXPECT_EQ(contains(report, "A report has not been selected or is unavailable"), entries == 0);
}

TEST(BatchRun, EveryRegisteredGeneratorWritesItsChapter) {
  AnalysedExample example(examplePath());
  std::vector<ResultInfo*> pending{example.manager->getResultInfo()};
  int items = 0;
  while (!pending.empty()) {
    ResultInfo* node = pending.back();
    pending.pop_back();
    for (ResultInfo* child : node->getChildren()) pending.push_back(child);
    if (node->isReportItem()) {
      node->setReportSelected(true);
      ++items;
    }
  }
  ASSERT_GT(items, 1);
  ReportManager& reports = *example.manager->getReportManager();
  ASSERT_NO_THROW(reports.generate());
  ASSERT_TRUE(reports.hasReport());
  // With a contents generator its chapter opens the report; otherwise the title page does.
  const bool contents =
      !reports.getGenerators().empty() && reports.getGenerators().front()->getClassName() == "RGenContents";
  EXPECT_EQ(reports.getDoc()->getChildCount(), reports.getGenerators().size() + (contents ? 0 : 1));
  std::string text;
  ASSERT_NO_THROW(text = example.reportText());
  EXPECT_TRUE(contains(text, "ORVALE REPORT"));
}

TEST(BatchRun, AReportThatCannotBeCreatedEndsWithStatusOne) {
  enum class Obstacle { readOnlyFolder, folderInItsPlace };
  for (const Obstacle obstacle : {Obstacle::readOnlyFolder, Obstacle::folderInItsPlace}) {
    const bool readOnly = obstacle == Obstacle::readOnlyFolder;
    SCOPED_TRACE(readOnly ? "read-only folder" : "a folder named as the report");
    // The superuser writes into any folder.
    if (readOnly && ::geteuid() == 0) continue;
    const ExampleFolder folder;
    const std::string before = test_support::readText(folder.document());
    if (readOnly) {
      std::filesystem::permissions(folder.folder(),
                                   std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    } else {
      std::filesystem::create_directory(folder.report());
    }
    const ProgramRun run = runProgram({"-c", folder.document()}, true);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_TRUE(contains(run.err, "Cannot Open the File " + folder.report())) << run.err;
    EXPECT_FALSE(contains(run.out, "Report written to")) << run.out;
    EXPECT_EQ(std::filesystem::is_regular_file(folder.report()), false);
    EXPECT_EQ(test_support::readText(folder.document()), before);
  }
}

// The report's name is the document's own when the document was saved with the report's
// extension: the run refuses to write it, keeps the document and fails.
TEST(BatchRun, ADocumentNamedAsItsReportIsKeptAndTheRunFails) {
  const ExampleFolder folder;
  const std::string document = (folder.folder() / "bridge.ovr").string();
  std::filesystem::copy_file(folder.document(), document);
  const std::string before = test_support::readText(document);
  const ProgramRun run = runProgram({"-c", document}, true);
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_TRUE(contains(run.err, "No report was written: " + document +
                                    " is the document itself, which the report would replace"))
      << run.err;
  EXPECT_FALSE(contains(run.out, "Report written to")) << run.out;
  EXPECT_EQ(test_support::readText(document), before);
}

namespace {

// Runs the batch program on the document and sends it the signal the given time after it prints
// the text; the program's status, or -1 when a signal ended it.
int interruptWhenPrinted(const std::string& document, const std::string& text, int signal,
                         std::chrono::milliseconds delay) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -2;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words{ORVALE_PROGRAM, "-c", document};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, ORVALE_PROGRAM, &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  int result = -2;
  if (spawned == 0) {
    std::string out;
    bool sent = false;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(fds[0], buffer, sizeof buffer)) > 0) {
      out.append(buffer, static_cast<std::size_t>(count));
      if (!sent && out.find(text) != std::string::npos) {
        std::this_thread::sleep_for(delay);
        ::kill(pid, signal);
        sent = true;
      }
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid) result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ::close(fds[0]);
  return result;
}

}  // namespace

// A run killed while it writes the report leaves the previous report whole, or the complete new
// one when it came too late; never an empty or a cut-off file. The example's report takes some
// tens of milliseconds to write: the signals come before, while and after it is written.
TEST(BatchRun, ARunKilledWhileCreatingReportsLeavesAWholeReport) {
  const ExampleFolder folder;
  const ProgramRun complete = runProgram({"-c", folder.document()}, true);
  ASSERT_EQ(complete.status, 0) << complete.out << complete.err;
  const std::string whole = withoutClock(test_support::readText(folder.report()));
  const std::string previous = "the previous report, as its engineer filed it\r\n";
  const struct {
    int signal;
    int milliseconds;
  } cases[] = {{SIGKILL, 0},  {SIGKILL, 5},  {SIGKILL, 10}, {SIGKILL, 15}, {SIGKILL, 20},
               {SIGKILL, 30}, {SIGKILL, 40}, {SIGKILL, 50}, {SIGINT, 10},  {SIGINT, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.signal) + " after " + std::to_string(c.milliseconds) + " ms");
    test_support::writeText(folder.report(), previous);
    (void)interruptWhenPrinted(folder.document(), "Creating Reports...", c.signal,
                               std::chrono::milliseconds(c.milliseconds));
    const std::string left = test_support::readText(folder.report());
    EXPECT_TRUE(left == previous || withoutClock(left) == whole) << left.size() << " bytes left";
    // Besides the document and its report, at most the file of the killed run: a report written
    // whole takes a name of its own ("example.ovr.saving-" and a random suffix) just before it
    // replaces the old one, and a kill between the two leaves it there.
    int unfinished = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.folder())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("example.ovr.saving")) {
        ++unfinished;
        EXPECT_EQ(withoutClock(test_support::readText(entry.path().string())), whole) << name;
        std::filesystem::remove(entry.path());
        continue;
      }
      EXPECT_TRUE(name == "example.orv" || name == "example.ovr") << name;
    }
    EXPECT_LE(unfinished, 1);
  }
}

// ---- The code checks of the analysis.

namespace {

// The superstructure points of the analysed document and, among them, those on spans.
std::vector<BridgePoint*> superstructurePoints(const AppManager& manager) {
  return manager.getBridgeModel()->getBridgePoints(nullptr, 0);
}

bool onSpan(const BridgePoint* point) {
  return point->getMember() != nullptr && point->getMember()->getClassName() == "Span";
}

// Every span point has its top and bottom flexure results and its shear results, each with a
// judged strength check of finite ratio; the design records cover every span point.
void expectSpanChecks(const AppManager& manager) {
  TransportBeamSpecCheck request;
  request.setProvider(ProviderKind::codeChecks);
  request.setRequest("all");
  ASSERT_TRUE(documentContext().results().ask(request));
  const std::vector<FlexureFaceResults*> top = request.getTopFlexure();
  const std::vector<FlexureFaceResults*> bottom = request.getBottomFlexure();
  const std::vector<ShearCheckResults*> shear = request.getShearData();
  std::vector<BridgePoint*> spanPoints;
  for (BridgePoint* point : superstructurePoints(manager))
    if (onSpan(point)) spanPoints.push_back(point);
  ASSERT_FALSE(spanPoints.empty());
  ASSERT_EQ(top.size(), spanPoints.size());
  ASSERT_EQ(bottom.size(), spanPoints.size());
  ASSERT_EQ(shear.size(), spanPoints.size());
  for (std::size_t i = 0; i < spanPoints.size(); ++i) {
    SCOPED_TRACE(spanPoints[i]->getDescription(true, false, true, 30));
    EXPECT_EQ(top[i]->getPoint(), spanPoints[i]);
    EXPECT_EQ(bottom[i]->getPoint(), spanPoints[i]);
    EXPECT_EQ(shear[i]->point, spanPoints[i]);
    int judged = 0;
    for (const FlexureFaceResults* face : {top[i], bottom[i]})
      for (const StrengthCheck& check : face->getStrengthChecks()) {
        EXPECT_TRUE(std::isfinite(check.getRatio()));
        if (check.isOK() || check.isNG()) ++judged;
      }
    EXPECT_GT(judged, 0);
    ASSERT_FALSE(shear[i]->lrfdChecks.empty());
    for (const ShearCheckLRFD& check : shear[i]->lrfdChecks) {
      EXPECT_TRUE(check.nominalShear.isOK() || check.nominalShear.isNG());
      EXPECT_TRUE(std::isfinite(check.nominalShear.getRatio()));
    }
  }
  EXPECT_GE(request.getFlexureDesign().size(), spanPoints.size());
  EXPECT_GE(request.getShearDesign().size(), spanPoints.size());
}

// The stress records of the points of the prestressed frames (null elsewhere).
std::vector<const PointStressChecks*> stressRecords(const AppManager& manager) {
  std::vector<const PointStressChecks*> records;
  for (BridgePoint* point : superstructurePoints(manager)) {
    TransportPSResults request;
    request.setProvider(ProviderKind::codeChecks);
    request.setPoint(point);
    documentContext().results().ask(request);
    records.push_back(request.getResult());
  }
  return records;
}

}  // namespace

TEST(BatchRun, TheBatchOutputStepsThroughTheStressChecksOnceAndEveryPointsChecks) {
  const ProgramRun run = runProgram({"-c", examplePath()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  AnalysedExample example(examplePath());
  const std::size_t points = superstructurePoints(*example.manager).size();
  auto count = [&run](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = run.out.find(text); at != std::string::npos; at = run.out.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Performing PS Stress Checks..."), 1u) << run.out;
  // The checks of every point run (the record above); the log has a line per span.
  EXPECT_EQ(points, 35u);
  EXPECT_EQ(count("Performing Specification Checks  ("), 3u) << run.out;
  EXPECT_FALSE(contains(run.out, "flexure spec checks will not be performed")) << run.out;
}

TEST(BatchRun, ThePostTensionedExampleHasEveryCheckAtEveryPoint) {
  AnalysedExample example(examplePath());
  ASSERT_TRUE(example.manager->stageReached(AnalysisStage::specCheck));
  expectSpanChecks(*example.manager);
  // Every point of the prestressed frames carries its six stress checks, each judged or marked
  // as not applicable, with finite values.
  const std::vector<const PointStressChecks*> records = stressRecords(*example.manager);
  const std::vector<BridgePoint*> points = superstructurePoints(*example.manager);
  int withRecords = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i] == nullptr) continue;
    SCOPED_TRACE(points[i]->getDescription(true, false, true, 30));
    ++withRecords;
    const std::vector<ResultCheck> checks = records[i]->getChecks();
    EXPECT_EQ(checks.size(), 6u);
    for (const ResultCheck& check : checks) {
      EXPECT_TRUE(check.isChecked());
      EXPECT_TRUE(std::isfinite(check.getValue()));
      EXPECT_TRUE(std::isfinite(check.getLimit()));
    }
  }
  // Both of the example's frames carry a cable, over the whole bridge.
  EXPECT_EQ(withRecords, static_cast<int>(points.size()));
}

TEST(BatchRun, TheExampleWithoutItsCablesIsCheckedAsReinforcedConcrete) {
  ProgramGuard program;
  fillProgramContext(program.context());
  auto manager = std::make_unique<AppManager>();
  manager->setBatchMode();
  manager->reset();
  loadDocument(*manager, examplePath());
  BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  while (input.getNumPrestressCables() > 0) input.removePrestressCable(0);
  manager->runAnalysis();
  ASSERT_TRUE(manager->stageReached(AnalysisStage::specCheck));
  EXPECT_EQ(manager->getPrestressLossManager(), nullptr);
  expectSpanChecks(*manager);
  for (const PointStressChecks* record : stressRecords(*manager)) EXPECT_EQ(record, nullptr);
  manager.reset();
  resetUserUnitsCfg();
}

TEST(BatchRun, TheExamplesDesignedFrameGetsItsForceAndStrengthsWithTheTrialsShown) {
  const ExampleFolder folder;
  const ProgramRun run = runProgram({"-c", folder.document()}, true);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  std::smatch design;
  ASSERT_TRUE(
      std::regex_search(run.out, design,
                        std::regex("\nPrestress design, ([0-9]+) trials:\n  (Frame 2): P-jack ([0-9.]+) kip, "
                                   "f'c ([0-9.]+) ksi, f'ci ([0-9.]+) ksi\n")))
      << run.out;
  const int trials = std::stoi(design[1]);
  EXPECT_GT(trials, 0);
  EXPECT_GT(std::stod(design[3]), 0.0);
  EXPECT_LT(std::stod(design[3]), 40000.0);
  // A progress line per trial up to the designer's 30 steps (the steps it leaves unused are
  // empty and print nothing), after the set-up of its responses.
  const std::regex step(
      R"re(\n  (Designing P-jack  \(|Designing f'c  \(|Designing f'ci  \(|Updating for designed P-jack))re");
  const auto steps =
      std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), step), std::sregex_iterator());
  EXPECT_EQ(steps, std::min(trials, 30)) << run.out;
  EXPECT_EQ(countLines(run.out, "\n  Setting up Pjack design...\n"), 1);
  EXPECT_TRUE(contains(run.out, "\n  Designing P-jack  (40000.0 kip)...\n")) << run.out;

  // The same analysis here: the trial at the designed force passed, below the maximum.
  AnalysedExample example(examplePath());
  const PSdesigner* designer = example.manager->getPSdesigner();
  ASSERT_NE(designer, nullptr);
  ASSERT_TRUE(designer->isDesignSuccessful());
  ASSERT_EQ(designer->getDesignedPjack().size(), 1u);
  const double designed = designer->getDesignedPjack()[0];
  EXPECT_LT(designed, example.manager->getAppSettings()->getPSDPjack("max"));
  EXPECT_NEAR(designed / 1000.0, std::stod(design[3]), 0.05);
  int atDesigned = 0;
  for (const PSdesignInfo* info : designer->getDesignHistory()) {
    if (info->getDesignType() != "pjack" || info->getPjack() != designed) continue;
    ++atDesigned;
    EXPECT_EQ(info->getStatus(), "pass");
  }
  EXPECT_EQ(atDesigned, 1);
  EXPECT_EQ(designer->getTrialCount(), trials);

  // The report's prestress summary opens with the design summary of the same values.
  const std::string report = test_support::readText(folder.report());
  const std::size_t summary = report.find("\r\nPrestress Design Summary\r\n");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_NE(report.find("\r\nFrame 2              " + design[3].str() + " ", summary), std::string::npos)
      << report.substr(summary, 600);
}
#endif
