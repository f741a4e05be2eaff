// What the analysis keeps after the solve: the unit loads walking the bridge are read at the
// result points only, so their rows at the nodes are not kept, and the memory guard counts what is.
#include <gtest/gtest.h>

#include <algorithm>

#include "LoadModelFixture.h"
#include "core/SystemResources.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_Node.h"
#include "fe/FE_Result.h"
#include "fe/FE_SuperLUSolver.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "structural/SplineSpan.h"

class KeptSolutionTest : public LoadModelTest {};

TEST_F(KeptSolutionTest, TheUnitLoadsKeepNoRowsAtTheNodesAndTheGuardCountsWhatIsKept) {
  setLiveLoad(true);
  auto model = build(true);
  const SplineModel::AnalysisSize size = model->estimateAnalysisSize();
  model->solve();

  const FE_Analysis& fe = model->getAnalysis();
  const FE_Result& result = fe.getResult();
  const int first = model->findLoadCase(SplineModel::FIRST_INFLUENCE);
  const int last = model->findLoadCase(SplineModel::LAST_INFLUENCE);
  ASSERT_GE(first, 0);
  ASSERT_GT(last, first + 10);
  const int cases = static_cast<int>(fe.getLoadCases().size());
  const int influence = last - first + 1;
  ASSERT_EQ(result.getNumLoadCases(), cases);
  EXPECT_FALSE(result.keepsEveryCase());
  EXPECT_EQ(result.getSolutions().getRows(), cases - influence);
  const FE_Node* node = model->getSpans().front()->getNodes().front();
  for (int lc = 0; lc < cases; ++lc)
    EXPECT_EQ(node->hasSolution(lc), lc < first || lc > last) << "case " << lc;

  // The guard: the kept rows, one block of scratch rows per thread for the unit loads, the
  // resultants and the factors, at least what the analysis holds afterwards.
  const double blocks = std::min<double>(influence, 1.0 * FE_SuperLUSolver::kSolveBlock * usableCores());
  EXPECT_EQ(size.solutionBytes, (size.cases - influence + blocks) * size.equations * 8.0);
  EXPECT_LE(static_cast<double>(fe.keptBytes()), size.solutionBytes + size.resultantBytes + size.factorBytes);

  // The uniform unit load over every span is read at the nodes as before.
  TransportDisplacement unit;
  unit.setLoadType(RequestLoad::unit);
  model->provideData(unit);
  EXPECT_FALSE(unit.getDistances().empty());
  EXPECT_EQ(unit.getComponent(1).size(), unit.getDistances().size());
}
