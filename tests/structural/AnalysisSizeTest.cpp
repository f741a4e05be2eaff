// What the analysis would keep, against the limit the machine allows, and a solve the user stops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LoadModelFixture.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_Result.h"

namespace {

std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const MsgErrException& error) {
    return error.getText();
  }
  return std::string();
}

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

class AnalysisSizeTest : public LoadModelTest {};

TEST_F(AnalysisSizeTest, TheSolutionCountsOnceTheLinesOfEveryPointCountAndTheLimitIsTheModelsOwn) {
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
  // Each point's positions and six lines, one value per influence position.
  EXPECT_GE(size.lineCacheBytes, 6.0 * influence * 7.0 * 8.0);
  EXPECT_EQ(size.totalBytes(), size.solutionBytes + size.resultantBytes + size.lineCacheBytes + size.factorBytes);

  // A little less and the same bridge is refused, naming the limit.
  auto refused = build();
  const double limit = 0.99 * size.totalBytes();
  refused->setAnalysisByteLimit(limit);
  const std::string error = errorOf([&] { refused->solve(); });
  EXPECT_NE(error.find("more than the " + formatReal(limit / 1048576.0, 0) + " MB it allows"), std::string::npos)
      << error;
  EXPECT_TRUE(refused->getAnalysis().getLoadCases().empty());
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
