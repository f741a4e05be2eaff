// The engine's batch run without any window: each document loaded, analysed and reported beside
// itself; a document that fails is logged under its path and the run goes on with the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <regex>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "root/BatchRun.h"
#include "root/BatchSummary.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"
#include "units/UnitsCfg.h"

namespace batch_step_test {

// A folder of the test, removed with everything in it.
class Folder {
 public:
  Folder() : path_(test_support::tempPath("batch-step")) { std::filesystem::create_directories(path_); }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // A copy of the source under the name.
  std::string copy(const std::string& source, const std::string& name) const {
    std::filesystem::copy_file(source, file(name));
    return file(name);
  }

 private:
  std::filesystem::path path_;
};

std::string example() {
  return std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv";
}

// Every hook as it is heard; out of memory when the named file's analysis is about to start.
class Recorder : public BatchRun::Observer {
 public:
  void fileStarting(const std::string& file) override { heard.push_back("file " + file); }
  void analysisStarting(const std::string& file) override {
    heard.push_back("analysis " + file);
    if (file == outOfMemoryAt) throw std::bad_alloc();
  }
  void analysisEnded(const std::string& file) override { heard.push_back("analysed " + file); }
  void reportStarting(const std::string& report) override { heard.push_back("report " + report); }
  void reportWritten(const std::string& report) override { heard.push_back("written " + report); }

  std::vector<std::string> heard;
  std::string outOfMemoryAt;
};

// The progress texts as the engine sends them, for the status bar and a terminal's line.
class RecordingPump : public MessagePump {
 public:
  void stepProgress(std::string text) override { steps.push_back(std::move(text)); }
  std::vector<std::string> steps;
};

// A sink that asks to stop from the start of the run.
class CancelingPump : public MessagePump {
 public:
  bool isCancelRequested() override { return true; }
};

// A new document in batch mode, as the command line makes it, for the run to load into.
class BatchStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fillProgramContext(program_.context());
    program_.pump(pump_);
    manager_ = std::make_unique<AppManager>();
    manager_->setBatchMode();
    manager_->reset();
  }
  void TearDown() override {
    manager_.reset();
    resetUserUnitsCfg();
  }
  std::vector<std::string> heading(const std::string& file) { return {"", "", "", std::string(66, '-'), file, ""}; }

  ProgramGuard program_;
  batch_step_test::RecordingPump pump_;
  std::unique_ptr<AppManager> manager_;
  const Folder folder_;
};

}  // namespace batch_step_test

using batch_step_test::BatchStepTest;

TEST_F(BatchStepTest, FailuresAreLoggedUnderTheirDocumentAndTheRunGoesOn) {
  const std::string outOfMemory = folder_.copy(batch_step_test::example(), "out-of-memory.orv");
  const std::string truncated =
      folder_.copy(std::string(ORVALE_TEST_DATA_DIR) + "/truncated-document.orv", "truncated.orv");
  // After a whole bridge: nothing of it may be analysed in the name of this one.
  const std::string empty = folder_.file("empty.orv");
  test_support::writeText(empty, "<Orvale/>\r\n");
  const std::string good = folder_.copy(batch_step_test::example(), "bridge.orv");
  const std::string goodReport = folder_.file("bridge.ovr");

  batch_step_test::Recorder recorder;
  recorder.outOfMemoryAt = outOfMemory;
  BatchRun batch(*manager_);
  ASSERT_TRUE(batch.run({outOfMemory, "", truncated, empty, good}, &recorder));

  // The one document that could be analysed has its report beside it.
  EXPECT_EQ(batch.getReportCount(), 1);
  EXPECT_FALSE(batch.wasCanceled());
  EXPECT_EQ(test_support::readText(goodReport).rfind("ORVALE REPORT\r\n", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder_.file("out-of-memory.ovr")));
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"file " + outOfMemory, "analysis " + outOfMemory,
                                                      "file " + truncated, "file " + empty, "file " + good,
                                                      "analysis " + good, "analysed " + good,
                                                      "report " + goodReport, "written " + goodReport}));

  // A block per failed document, in order, each under its path.
  const std::vector<std::string>& log = batch.getLog();
  std::vector<std::string> expected = heading(outOfMemory);
  expected.push_back(
      "Out of memory: the run needed more memory than the system allows it (std::bad_alloc); no report was "
      "written");
  for (const std::string& line : heading(truncated)) expected.push_back(line);
  ASSERT_GT(log.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(log[expected.size()].rfind("Persistence Error: XMLParser error", 0), 0u) << log[expected.size()];
  std::vector<std::string> rest(log.begin() + static_cast<long>(expected.size()) + 1, log.end());
  ASSERT_GE(rest.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(rest.begin(), rest.begin() + 6), heading(empty));
  EXPECT_EQ(rest[6].rfind("The model is currently undefined.", 0), 0u) << rest[6];
  // The text shown at the end is the log, line by line.
  EXPECT_EQ(batch.getLogText().rfind("\r\n\r\n\r\n" + std::string(66, '-') + "\r\n" + outOfMemory + "\r\n\r\n", 0),
            0u);
}

TEST_F(BatchStepTest, ACancelEndsTheWholeRunAfterTheDocumentAnalysed) {
  batch_step_test::CancelingPump canceling;
  program_.pump(canceling);
  const std::string first = folder_.copy(batch_step_test::example(), "first.orv");
  const std::string second = folder_.copy(batch_step_test::example(), "second.orv");
  batch_step_test::Recorder recorder;
  BatchRun batch(*manager_);
  ASSERT_TRUE(batch.run({first, second}, &recorder));
  EXPECT_TRUE(batch.wasCanceled());
  EXPECT_EQ(batch.getReportCount(), 0);
  std::vector<std::string> expected = heading(first);
  expected.push_back("The analysis has been canceled");
  EXPECT_EQ(batch.getLog(), expected);
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"file " + first, "analysis " + first}));
  EXPECT_FALSE(std::filesystem::exists(folder_.file("first.ovr")));
}

TEST_F(BatchStepTest, TheProgressTextsNameEachPointInTheDocumentsLengthUnit) {
  const std::string text = test_support::readText(batch_step_test::example());
  const std::string usSystem = "<UserUnitSystem Type='S'> \"US\" </UserUnitSystem>";
  ASSERT_NE(text.find(usSystem), std::string::npos);
  std::string metric = text;
  metric.replace(metric.find(usSystem), usSystem.size(), "<UserUnitSystem Type='S'> \"SI\" </UserUnitSystem>");
  const std::string metricPath = folder_.file("metric.orv");
  test_support::writeText(metricPath, metric);
  const struct {
    std::string name, path;
    std::regex station, checked;
  } cases[] = {
      {"US", folder_.copy(batch_step_test::example(), "us.orv"),
       std::regex(R"(^Factoring Loads  \(Span 2  \(0\.00 ft\)\)\.\.\.$)"),
       std::regex(R"(^Performing Specification Checks  \(Span 1  \(49\.21 ft\)\)\.\.\.$)")},
      {"SI", metricPath, std::regex(R"(^Factoring Loads  \(Span 2  \(0\.0+ m\)\)\.\.\.$)"),
       std::regex(R"(^Performing Specification Checks  \(Span 1  \(15\.0+ m\)\)\.\.\.$)")},
  };
  // A place given by its bare number, without a unit.
  const std::regex bare(R"(\([0-9.]+\)\)\.\.\.$)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pump_.steps.clear();
    BatchRun batch(*manager_);
    ASSERT_TRUE(batch.run({c.path}));
    EXPECT_EQ(batch.getReportCount(), 1);
    for (const std::regex* wanted : {&c.station, &c.checked})
      EXPECT_TRUE(std::any_of(pump_.steps.begin(), pump_.steps.end(),
                              [&](const std::string& step) { return std::regex_search(step, *wanted); }));
    for (const std::string& step : pump_.steps) EXPECT_FALSE(std::regex_search(step, bare)) << step;
  }
}

// Without cables the camber is four times the dead and added dead loads' displacements, as the
// report's camber chapter says; with them three times the three, which the program's own test of
// the example reads against its report.
TEST_F(BatchStepTest, TheSummarysCamberFollowsTheReportsEquationWithoutCables) {
  loadDocument(*manager_, batch_step_test::example());
  BridgeModelInput& input = *manager_->getBridgeModel()->getModelInput();
  while (input.getNumPrestressCables() > 0) input.removePrestressCable(0);
  manager_->runAnalysis();
  ASSERT_TRUE(manager_->stageReached(AnalysisStage::specCheck));
  const std::vector<std::string> lines = describeBatchResults(*manager_);
  const auto header = std::find(lines.begin(), lines.end(),
                                "Camber at mid-span: (DL + ADL) * 4 of the unfactored displacements; positive "
                                "camber indicates net downward deflection:");
  ASSERT_NE(header, lines.end());
  int spans = 0;
  const std::regex row(R"(^  Span [0-9]+: (-?[0-9]+\.[0-9]{2}) ft \(DL (-?[0-9]+\.[0-9]{3}) ft, ADL )"
                       R"((-?[0-9]+\.[0-9]{3}) ft, PS 0\.000 ft\)$)");
  for (auto line = header + 1; line != lines.end(); ++line) {
    std::smatch camber;
    if (!std::regex_match(*line, camber, row)) break;
    SCOPED_TRACE(*line);
    ++spans;
    // Each printed part is off by at most half its last decimal.
    EXPECT_NEAR(std::stod(camber[1]), 4.0 * (std::stod(camber[2]) + std::stod(camber[3])), 0.005 + 4.0 * 0.001);
  }
  EXPECT_EQ(spans, 3);
}

// A sign reads as a direction: the example's hinge carries no axial force, torsion or lateral
// moment, and its curl rows printed those zeros as "-0.00". No value of the summary that prints as
// zero has a sign.
TEST_F(BatchStepTest, TheSummarysZerosHaveNoSign) {
  loadDocument(*manager_, batch_step_test::example());
  manager_->runAnalysis();
  ASSERT_TRUE(manager_->stageReached(AnalysisStage::specCheck));
  const std::vector<std::string> lines = describeBatchResults(*manager_);
  const auto header = std::find(lines.begin(), lines.end(), "Hinge curl (AX, VY, VZ, TX, MY, MZ):");
  ASSERT_NE(header, lines.end());
  ASSERT_TRUE(header + 1 != lines.end() && header[1].starts_with("  Span 3 (dead-load moment up to "));
  const std::regex value(R"((-?[0-9]+\.[0-9]+) kip(·ft)?)");
  int rows = 0;
  int zeros = 0;
  for (auto line = header + 2; line != lines.end() && line->starts_with("    "); ++line) {
    SCOPED_TRACE(*line);
    ++rows;
    int values = 0;
    for (std::sregex_iterator it(line->begin(), line->end(), value), end; it != end; ++it) {
      ++values;
      const std::string number = (*it)[1];
      if (std::stod(number) != 0.0) continue;
      ++zeros;
      EXPECT_EQ(number.front(), '0');
    }
    EXPECT_EQ(values, 6);
  }
  EXPECT_EQ(rows, 3);  // dead load, added dead load, prestress
  EXPECT_GT(zeros, 0);
  const std::regex signedZero(R"((^|[^0-9.])-0(\.0*)?([^0-9.]|$))");
  for (const std::string& line : lines) EXPECT_FALSE(std::regex_search(line, signedZero)) << line;
}

TEST_F(BatchStepTest, AnEmptyListRunsNothing) {
  BatchRun batch(*manager_);
  EXPECT_FALSE(batch.run({}));
  EXPECT_FALSE(batch.run({"", ""}));
  EXPECT_TRUE(batch.getLog().empty());
  EXPECT_EQ(batch.getReportCount(), 0);
}

TEST(BatchStep, TheReportPathIsTheDocumentsWithItsOwnExtensionAndNeverTheDocument) {
  const struct {
    std::string document, report;
  } cases[] = {
      {"/data/a.orv", "/data/a.ovr"},
      {"/data/b", "/data/b.ovr"},
      {"rel/dir.x/c.orv", "rel/dir.x/c.ovr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(BatchRun::reportPathOf(c.document), c.report);
  }
  const test_support::TempFile document("named-as-report.ovr");
  test_support::writeText(document.path(), "<Orvale/>\r\n");
  EXPECT_EQ(BatchRun::reportReplacesDocument(document.path(), BatchRun::reportPathOf(document.path())),
            "No report was written: " + document.path() +
                " is the document itself, which the report would replace");
  EXPECT_EQ(BatchRun::reportReplacesDocument(document.path(), document.path() + ".other"), "");
}
