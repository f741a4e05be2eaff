// What the analysis would keep, against the limit the machine allows, and a solve the user stops.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LoadModelFixture.h"
#include "core/MessagePump.h"
#include "core/OrderedWorkQueue.h"
#include "core/SystemResources.h"
#include "core/TextUtils.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_Result.h"
#include "fe/FE_ResultScratch.h"

namespace {

using load_test::errorOf;

// A sink on which Esc was pressed before the run.
class CancellingPump : public MessagePump {
 public:
  bool isCancelRequested() override {
    ++asked;
    return true;
  }
  void stepProgress(std::string text) override { steps.push_back(std::move(text)); }
  int asked = 0;
  std::vector<std::string> steps;
};

}  // namespace

class AnalysisSizeTest : public LoadModelTest {
 protected:
  // The test bridge with perSpan result points evenly along every span.
  std::unique_ptr<SplineModel> modelWith(int perSpan) {
    FrameInput in = input(true);
    for (SpanInput& span : in.spans) {
      span.resultPoints.clear();
      for (int k = 0; k < perSpan; ++k) span.resultPoints.push_back({100.0 * k / (perSpan - 1), 0});
    }
    auto model = std::make_unique<SplineModel>(std::make_unique<CountingDriver>());
    model->buildModel(in, sources());
    return model;
  }
};

TEST_F(AnalysisSizeTest, TheSolutionCountsOnceTheLinesOfThePointsSearchedCountAndTheLimitIsTheModelsOwn) {
  setLiveLoad(true);
  auto model = build();
  const SplineModel::AnalysisSize size = model->estimateAnalysisSize();
  // The limit exactly at the estimate is enough.
  model->setAnalysisByteLimit(size.totalBytes());
  EXPECT_EQ(errorOf([&] { model->solve(); }), "");

  const FE_Analysis& fe = model->getAnalysis();
  const double cases = static_cast<double>(fe.getLoadCases().size());
  const double equations = fe.getNumEquations();
  const double influence = static_cast<double>(model->getInfluencePositions().size());
  ASSERT_GT(influence, 10.0);
  EXPECT_EQ(size.resultPoints, 6.0);
  // One block of the solution (the solver hands its block over), not two.
  EXPECT_GE(size.cases, cases);
  EXPECT_EQ(size.equations, equations);
  EXPECT_EQ(size.solutionBytes, size.cases * size.equations * 8.0);
  // Each point's positions and six lines, one value per influence position, for the points
  // searched at once: one per worker thread, one on a single thread.
  const unsigned workers = OrderedWorkQueue::defaultWorkerCount();
  const double held = std::min(6.0, std::max(1.0, static_cast<double>(workers)));
  EXPECT_GE(size.lineCacheBytes, held * influence * 7.0 * 8.0);
  // The later stages: per unit load (a bound on the influence positions) and per result point.
  EXPECT_GE(size.caseBytes, influence * SplineModel::kBytesPerUnitLoad);
  EXPECT_LE(size.caseBytes, size.cases * SplineModel::kBytesPerUnitLoad);
  EXPECT_EQ(size.stageBytes, 6.0 * SplineModel::kBytesPerResultPoint);
  EXPECT_FALSE(size.scratchInMemory);
  // Each search running at once keeps its tables over the whole line.
  const double searches = workers == 0 ? 1.0 : std::min(6.0, static_cast<double>(workers));
  EXPECT_GE(size.searchBytes, searches * influence * SplineModel::kSearchBytesPerUnitLoad);
  EXPECT_LE(size.searchBytes, searches * size.cases * SplineModel::kSearchBytesPerUnitLoad);
  EXPECT_EQ(size.totalBytes(), size.solutionBytes + size.resultantBytes + size.lineCacheBytes + size.searchBytes +
                                   size.factorBytes + size.caseBytes + size.stageBytes);

  // A little less and the same bridge is refused, naming the limit.
  auto refused = build();
  const double limit = 0.99 * size.totalBytes();
  refused->setAnalysisByteLimit(limit);
  const std::string error = errorOf([&] { refused->solve(); });
  // The total is 1 % over the limit: both print with the decimals that tell them apart.
  int decimals = 0;
  while (formatReal(size.totalBytes() / 1048576.0, decimals) == formatReal(limit / 1048576.0, decimals)) ++decimals;
  EXPECT_NE(error.find("would keep " + formatReal(size.totalBytes() / 1048576.0, decimals) + " MB, more than the " +
                       formatReal(limit / 1048576.0, decimals) + " MB it allows"),
            std::string::npos)
      << error;
  EXPECT_TRUE(refused->getAnalysis().getLoadCases().empty());
  // A limit under a megabyte is given in kilobytes, not as "0 MB".
  auto tiny = build();
  tiny->setAnalysisByteLimit(1000.0);
  EXPECT_NE(errorOf([&] { tiny->solve(); }).find(", more than the 1 kB it allows: "), std::string::npos);
}

// The live searches let a point's lines go when its searches end: what is held at once is a point
// per worker thread (one on a single thread), or the column ends while the bents' reactions are
// searched, however many points the spans have.
TEST_F(AnalysisSizeTest, TheLinesCountOnlyThePointsSearchedAtOnce) {
  const unsigned workers = std::max(1u, OrderedWorkQueue::defaultWorkerCount());
  setLiveLoad(true);
  auto sizeWith = [&](int perSpan) { return modelWith(perSpan)->estimateAnalysisSize(); };
  const SplineModel::AnalysisSize few = sizeWith(2);
  const SplineModel::AnalysisSize many = sizeWith(2 * static_cast<int>(workers) + 3);
  const SplineModel::AnalysisSize more = sizeWith(4 * static_cast<int>(workers) + 3);
  ASSERT_EQ(few.resultPoints, 4.0);
  ASSERT_GT(many.resultPoints, static_cast<double>(workers));
  ASSERT_GT(more.resultPoints, many.resultPoints);
  // Each point held keeps its positions and six lines, one value per influence case; the models
  // share every case but those of the influence positions, which follow the spans' nodes.
  const double w = static_cast<double>(workers);
  const double heldByFew = std::min(4.0, w);
  const double otherCases = few.cases - few.lineCacheBytes / (heldByFew * 7.0 * 8.0);
  auto pointsHeld = [&](const SplineModel::AnalysisSize& size) {
    return size.lineCacheBytes / ((size.cases - otherCases) * 7.0 * 8.0);
  };
  EXPECT_GE(otherCases, 0.0);
  EXPECT_DOUBLE_EQ(pointsHeld(many), w);
  EXPECT_DOUBLE_EQ(pointsHeld(more), w);
}

// The bents' reactions are searched bent by bent: a worker holds the lines of both ends of the
// bent's columns, and the set the engine sums an end's columns into, and lets them go with the
// bent. What is counted follows the columns of one bent, not every column end of the bridge.
TEST_F(AnalysisSizeTest, ABentsLinesCountBothEndsOfItsColumnsAndTheirSum) {
  setLiveLoad(true);
  const unsigned workers = std::max(1u, OrderedWorkQueue::defaultWorkerCount());
  const double w = static_cast<double>(workers);
  // More bents than workers, so that not every bent is held at once.
  const int most = static_cast<int>(workers) + 2;
  std::vector<Bent> moreBents(static_cast<std::size_t>(most));
  std::vector<Column> moreColumns(static_cast<std::size_t>(5 * most));
  // The test bridge with two result points per span and `bents` bents of `columns` columns each,
  // every column with a result point at either end when `withPoints`.
  auto sizeWith = [&](int columns, bool withPoints, int bents = 1) {
    FrameInput in = input(true);
    for (SpanInput& span : in.spans) span.resultPoints = {{0.0, 0}, {100.0, 0}};
    const SubstructureInput first = in.substructures.back();
    in.substructures.pop_back();
    for (int b = 0; b < bents; ++b) {
      SubstructureInput bent = first;
      bent.columns.clear();
      if (b > 0) {
        bent.member = &moreBents[static_cast<std::size_t>(b)];
        bent.name = "Bent " + std::to_string(b + 1);
        bent.location = Point3D(150.0 + 5.0 * b, 0.0, 0.0);
      }
      for (int k = 0; k < columns; ++k) {
        ColumnInput column = first.columns.front();
        if (b > 0 || k > 0) {
          column.name = "Column " + std::to_string(b + 1) + "." + std::to_string(k + 1);
          column.member = &moreColumns[static_cast<std::size_t>(5 * b + k)];
        }
        column.resultPoints = withPoints ? std::vector<ResultStation>{{0.0, 0}, {19.0, 0}} : std::vector<ResultStation>{};
        bent.columns.push_back(column);
      }
      in.substructures.push_back(bent);
    }
    SplineModel model(std::make_unique<CountingDriver>());
    model.buildModel(in, sources());
    return model.estimateAnalysisSize();
  };
  // Lines of the span points only: one set per point held.
  const SplineModel::AnalysisSize spansOnly = sizeWith(1, false);
  ASSERT_EQ(spansOnly.resultPoints, 4.0);
  const double spanSets = std::min(4.0, w);
  const double perSet = spansOnly.lineCacheBytes / spanSets;
  const auto setsHeld = [&](const SplineModel::AnalysisSize& size) { return size.lineCacheBytes / perSet; };

  // One column: its two ends, nothing summed.
  const SplineModel::AnalysisSize one = sizeWith(1, true);
  ASSERT_EQ(one.resultPoints, 6.0);
  EXPECT_DOUBLE_EQ(setsHeld(one), std::max(std::min(6.0, w), 2.0));
  // Five columns: ten ends and the sum of one end, held by the one worker on the bent.
  const SplineModel::AnalysisSize five = sizeWith(5, true);
  ASSERT_EQ(five.resultPoints, 14.0);
  EXPECT_DOUBLE_EQ(setsHeld(five), std::max(std::min(14.0, w), 11.0));
  // Columns without result points have no ends to search.
  EXPECT_DOUBLE_EQ(setsHeld(sizeWith(5, false)), spanSets);
  // More bents than workers: a bent per worker, not every column end of the bridge.
  const SplineModel::AnalysisSize many = sizeWith(5, true, most);
  ASSERT_EQ(many.resultPoints, 4.0 + 10.0 * most);
  EXPECT_DOUBLE_EQ(setsHeld(many), 11.0 * w);
}

TEST_F(AnalysisSizeTest, WithoutALimitOfItsOwnTheModelTakesAShareOfTheMachinesMemory) {
  auto model = build();
  const double machine = SplineModel::machineAnalysisBytes();
  EXPECT_EQ(model->getAnalysisByteLimit(), machine);
  EXPECT_GT(machine, 0.0);
  model->setAnalysisByteLimit(1.0e6);
  EXPECT_EQ(model->getAnalysisByteLimit(), 1.0e6);
  model->setAnalysisByteLimit(0.0);
  EXPECT_EQ(model->getAnalysisByteLimit(), machine);
}

TEST_F(AnalysisSizeTest, AStoppedSolveReturnsWithNothingSolvedAndNoResultsToRead) {
  setLiveLoad(true);
  auto model = build();
  CancellingPump pump;
  {
    ScopedThreadPump scope(pump);
    EXPECT_EQ(errorOf([&] { model->solve(); }), "");
  }
  EXPECT_GE(pump.asked, 1);
  const FE_Result& result = model->getAnalysis().getResult();
  EXPECT_EQ(result.getNumLoadCases(), 0);
  for (const auto& request : result.getElementResultants())
    for (const auto& point : request->getPoints()) EXPECT_EQ(point->getResults().getRows(), 0);
  // The batch's count of solved cases is not reported for a stopped solve.
  EXPECT_FALSE(pump.steps.empty());
  for (const std::string& line : pump.steps) EXPECT_EQ(line.find("Solved "), std::string::npos) << line;
}

// Many points and unit loads: the unit loads' resultants are counted where they are kept, in the
// scratch file, and in memory the other cases' and, since the count of unit loads is a bound and
// the solve may keep fewer in memory, at most what the solve keeps in memory before it takes the
// file; a scratch file beyond what is allowed there is refused before anything is solved, as
// memory is; a file on a file system held in memory counts as memory.
TEST_F(AnalysisSizeTest, TheUnitLoadsResultantsOfALargeAnalysisCountInTheScratchFile) {
  setLiveLoad(true);
  manager_->getAppSettings()->setInfluenceStep(0.01);
  constexpr double kSix = 6.0 * sizeof(double);
  const SplineModel::AnalysisSize small = modelWith(2)->estimateAnalysisSize();
  EXPECT_EQ(small.scratchBytes, 0.0);
  EXPECT_DOUBLE_EQ(small.resultantBytes, small.resultPoints * small.cases * kSix);

  auto model = modelWith(200);
  const SplineModel::AnalysisSize large = model->estimateAnalysisSize();
  ASSERT_GT(large.scratchBytes, static_cast<double>(FE_Analysis::kResultantMemoryBytes));
  const double unitLoads = large.scratchBytes / (large.resultPoints * kSix);
  EXPECT_GT(unitLoads, 10000.0);
  EXPECT_LT(unitLoads, large.cases);
  EXPECT_DOUBLE_EQ(large.resultantBytes, large.resultPoints * (large.cases - unitLoads) * kSix +
                                             static_cast<double>(FE_Analysis::kResultantMemoryBytes));
  EXPECT_EQ(large.totalBytes(), large.solutionBytes + large.resultantBytes + large.lineCacheBytes +
                                    large.searchBytes + large.factorBytes + large.caseBytes + large.stageBytes);

  // A file in memory counts as memory.
  if (isMemoryFileSystem("/dev/shm")) {
    const char* before = std::getenv("TMPDIR");
    const std::string kept = before ? before : "";
    setenv("TMPDIR", "/dev/shm", 1);
    const SplineModel::AnalysisSize inMemory = model->estimateAnalysisSize();
    if (before)
      setenv("TMPDIR", kept.c_str(), 1);
    else
      unsetenv("TMPDIR");
    EXPECT_TRUE(inMemory.scratchInMemory);
    EXPECT_DOUBLE_EQ(inMemory.totalBytes(), large.totalBytes() + large.scratchBytes);
  }

  // A file more than four times the memory allowed (the file is weighed first).
  model->setAnalysisByteLimit(large.scratchBytes / 5.0);
  const std::string error = errorOf([&] { model->solve(); });
  EXPECT_NE(error.find("in a scratch file in " + FE_ResultScratch::directory()), std::string::npos) << error;
  EXPECT_NE(error.find("\"EvenResults\""), std::string::npos) << error;
  EXPECT_NE(error.find(formatReal(large.resultPoints, 0) + " result points"), std::string::npos) << error;
  EXPECT_TRUE(model->getAnalysis().getLoadCases().empty());
  // Under a megabyte the file's allowance is given in kilobytes, not as "0 MB".
  model->setAnalysisByteLimit(1000.0);
  const std::string tiny = errorOf([&] { model->solve(); });
  EXPECT_NE(tiny.find(", more than the 4 kB it allows there. "), std::string::npos) << tiny;
}

// Under an address-space ceiling the run's threads take address space beyond what they keep
// resident: a stack each and, with glibc, a heap of 64 MB each that they fill as they allocate.
// The room the ceiling leaves is what is left beside them; the estimate stays what the analysis
// keeps resident, as it is under the machine's memory or a group's ceiling. A ceiling that would
// hold the analysis twice over beside the stacks alone is refused; one that also holds the heaps
// runs the analysis to its end under it.
TEST_F(AnalysisSizeTest, UnderAnAddressSpaceCeilingTheThreadsHeapsAreLeftOutOfTheRoomNotCountedAsKept) {
#if defined(ORVALE_SANITIZED)
  GTEST_SKIP() << "the sanitizers' shadow memory does not fit under an address-space limit";
#endif
  if (threadHeapAddressBytes() == 0.0) GTEST_SKIP() << "the C library keeps no heap per thread";
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
  if (before.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "an address-space limit is set already";
  setLiveLoad(true);
  const SplineModel::AnalysisSize unlimited = build()->estimateAnalysisSize();
  ASSERT_GT(unlimited.searchBytes, 0.0);

  struct rlimit stackLimit {};
  ASSERT_EQ(::getrlimit(RLIMIT_STACK, &stackLimit), 0);
  constexpr double kMB = 1048576.0;
  const double stack =
      stackLimit.rlim_cur == RLIM_INFINITY ? 8 * kMB : static_cast<double>(stackLimit.rlim_cur);
  const double cores = usableCores();
  const double stacks = (cores + 1.0) * stack;
  const double heaps = cores * threadHeapAddressBytes();
  // The model built, the ceiling is set `room` above the address space the process takes, and
  // the model solved under it.
  struct Outcome {
    SplineModel::AnalysisSize size;
    double allowed = 0.0;
    std::string error;
  };
  auto solveUnder = [&](double room) {
    auto model = build();
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    struct rlimit lowered = before;
    lowered.rlim_cur = static_cast<rlim_t>(static_cast<double>(pages) * ::sysconf(_SC_PAGESIZE) + room);
    Outcome outcome;
    if (::setrlimit(RLIMIT_AS, &lowered) != 0) return outcome;
    outcome.size = model->estimateAnalysisSize();
    outcome.allowed = model->getAnalysisByteLimit();
    outcome.error = errorOf([&] { model->solve(); });
    ::setrlimit(RLIMIT_AS, &before);
    return outcome;
  };
  // Twice the analysis and a margin beside the stacks, not the heaps: refused before solving.
  constexpr double kMargin = 32 * kMB;
  const Outcome stacksOnly = solveUnder(stacks + 2.0 * unlimited.totalBytes() + kMargin);
  EXPECT_DOUBLE_EQ(stacksOnly.size.totalBytes(), unlimited.totalBytes());
  EXPECT_DOUBLE_EQ(stacksOnly.size.searchBytes, unlimited.searchBytes);
  EXPECT_LT(stacksOnly.allowed, unlimited.totalBytes());
  EXPECT_NE(stacksOnly.error.find("The analysis would keep "), std::string::npos) << stacksOnly.error;
  // Room for the heaps as well: allowed, and solved under the ceiling.
  const Outcome withHeaps = solveUnder(stacks + heaps + 2.0 * unlimited.totalBytes() + kMargin);
  EXPECT_DOUBLE_EQ(withHeaps.size.totalBytes(), unlimited.totalBytes());
  EXPECT_GE(withHeaps.allowed, unlimited.totalBytes());
  EXPECT_EQ(withHeaps.error, "");
}
