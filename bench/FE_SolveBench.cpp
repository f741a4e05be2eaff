// The FE solve of a bridge-sized frame with many unit-load cases, beside the bare SuperLU call
// on the same matrix and right-hand sides; ends with the full solve's time over the bare call's.
#include <benchmark/benchmark.h>
#include <slu_ddefs.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fe/FE_Analysis.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_Material.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/FE_SuperLUSolver.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Spring.h"

namespace {

constexpr int kSpans = 20;
constexpr double kSpanLength = 30.0;
// The deck is 20 x 30 = 600 m long, so 2,000 positions put the loads 0.3 m apart.
constexpr int kLoadCases = 2000;

// 20 spans of 30 m on abutments and 19 two-column bents; each bent: a link from the girder
// down to a bearing node, a bearing spring onto the cap, a cap beam and two fixed columns.
// Unit loads walk the girder in 2,000 positions; resultants are asked at tenth points.
std::unique_ptr<FE_Analysis> buildBridge(bool resultants) {
  auto fe = std::make_unique<FE_Analysis>();
  fe->allocateSolver(1);
  auto* concrete = static_cast<FE_LinElasticThermalMaterial*>(fe->createMaterial("0", 1));
  concrete->setEmodulus(3.0e7);
  concrete->setGmodulus(1.25e7);
  concrete->setDensity(24.0);
  concrete->setTempCoeff(1e-5);
  auto* girder = static_cast<FE_CrossSectionBeam*>(fe->createCrossSection("girder", 0));
  girder->setArea(6.0);
  girder->setIZZ(4.0);
  girder->setIYY(40.0);
  girder->setTorsion(8.0);
  auto* column = static_cast<FE_CrossSectionBeam*>(fe->createCrossSection("column", 0));
  column->setArea(1.2);
  column->setIZZ(0.3);
  column->setIYY(0.3);
  column->setTorsion(0.5);
  int counter = 0;
  // One counter names nodes, members and load cases alike, so no name occurs twice in the model.
  auto name = [&counter] { return std::to_string(counter++); };
  auto node = [&](double x, double y, double z) {
    FE_Node* n = fe->createNode(name());
    n->setCoordinates(x, y, z);
    return n;
  };
  auto frame = [&](FE_Node* a, FE_Node* b, FE_CrossSectionBeam* s, std::vector<double> web, int pieces) {
    auto* m = static_cast<ME_Frame*>(fe->createMeta(name(), 0));
    // The nodes are set first because the section positions below are worked out from the member's
    // length.
    m->setNodes({a, b});
    m->setMaterial(concrete);
    m->setWebVector(web.data());
    std::vector<double> positions;
    for (int k = 0; k < pieces; ++k) {
      m->addCrossSection(s);
      // Where the piece starts, not where it ends: a 30 m girder in 10 pieces gets 0, 3, ... 27.
      positions.push_back(m->getLength() * k / pieces);
    }
    m->setSectionPositions(positions);
    return m;
  };
  // Takes six flags, the first three for field 0 and the last three for field 1, all with
  // prescribed values of zero.
  auto fix = [&](FE_Node* n, std::vector<int> flags) {
    auto* c = static_cast<FE_NodalConstraint*>(fe->createConstraint(0));
    c->addNode(n);
    c->addField(0, {flags[0], flags[1], flags[2]}, {0, 0, 0});
    c->addField(1, {flags[3], flags[4], flags[5]}, {0, 0, 0});
  };
  std::vector<FE_Node*> deck;
  // One node more than there are spans, so span s runs from deck[s] to deck[s + 1].
  for (int s = 0; s <= kSpans; ++s) deck.push_back(node(s * kSpanLength, 0, 0));
  std::vector<ME_Frame*> spans;
  for (int s = 0; s < kSpans; ++s) spans.push_back(frame(deck[s], deck[s + 1], girder, {0, 1, 0}, 10));
  fix(deck.front(), {1, 1, 1, 1, 0, 0});
  // The first flag is 0 here and 1 at the other abutment, so the girder is held lengthwise at one
  // end and can change length at this one.
  fix(deck.back(), {0, 1, 1, 1, 0, 0});
  FE_Matrix bearing(6, 6);
  for (int k = 0; k < 6; ++k) bearing[k][k] = k < 3 ? 1e12 : 1e6;
  for (int b = 1; b < kSpans; ++b) {
    const double x = b * kSpanLength;
    FE_Node* seat = node(x, -1.0, 0);
    FE_Node* capMid = node(x, -1.5, 0);
    FE_Node* capLeft = node(x, -1.5, -4);
    FE_Node* capRight = node(x, -1.5, 4);
    FE_Node* baseLeft = node(x, -10, -4);
    FE_Node* baseRight = node(x, -10, 4);
    fe->createMeta(name(), 2)->setNodes({deck[b], seat});
    auto* spring = static_cast<ME_Spring*>(fe->createMeta(name(), 3));
    spring->setNodes({seat, capMid});
    spring->setAxis1({1, 0, 0});
    spring->setAxis2({0, 1, 0});
    spring->setStiffness(bearing);
    frame(capLeft, capMid, column, {0, 1, 0}, 2);
    frame(capMid, capRight, column, {0, 1, 0}, 2);
    // Columns run along y, so their web vector points along x; the {0, 1, 0} used for girder and
    // cap would be parallel to the member.
    frame(baseLeft, capLeft, column, {1, 0, 0}, 4);
    frame(baseRight, capRight, column, {1, 0, 0}, 4);
    fix(baseLeft, {1, 1, 1, 1, 1, 1});
    fix(baseRight, {1, 1, 1, 1, 1, 1});
  }
  const double step = kSpans * kSpanLength / kLoadCases;
  for (int lc = 0; lc < kLoadCases; ++lc) {
    // Loads sit at the middle of their steps, from 0.15 to 599.85 m, so none falls on a support
    // line.
    const double x = (lc + 0.5) * step;
    // Case 100 is at x = 30.15, which gives span 1 and a start point 0.15 m into it. The minimum
    // keeps the index within the last span.
    const int s = std::min(kSpans - 1, static_cast<int>(x / kSpanLength));
    FE_ElementLoad* load = fe->createLoadCase(name())->addElementLoad();
    load->setLoadType(FE_ElementLoad::kConcentrated);
    load->addElement(spans[s]);
    load->setStartPoint({x - s * kSpanLength, 0, 0});
    load->setMagnitudes({0, -1, 0, 0, 0, 0});
  }
  for (ME_Frame* s : spans) {
    if (!resultants) break;
    std::vector<FE_Vector3D> points;
    // Eleven points with both ends included, which over 20 spans makes the 220 points.
    for (int k = 0; k <= 10; ++k) points.push_back({kSpanLength * k / 10, 0, 0});
    fe->requestResultant(s->getName(), points);
  }
  return fe;
}

void fullSolve(benchmark::State& state) {
  std::size_t resultBytes = 0, storeBytes = 0;
  int equations = 0;
  for (auto _ : state) {
    // Building and freeing the model are kept out of the time, so analyze() alone is measured. The
    // sizes are read before the analysis is released.
    state.PauseTiming();
    std::unique_ptr<FE_Analysis> fe = buildBridge(state.range(0) != 0);
    state.ResumeTiming();
    fe->analyze();
    state.PauseTiming();
    resultBytes = fe->getResult().byteSize();
    storeBytes = fe->getResult().getSolutions().byteSize();
    equations = fe->getNumEquations();
    fe.reset();
    state.ResumeTiming();
  }
  state.counters["equations"] = equations;
  state.counters["load_cases"] = kLoadCases;
  // Megabytes of 1024 x 1024 bytes; the sizes come from the last iteration.
  state.counters["results_MB"] = resultBytes / 1048576.0;
  state.counters["store_MB"] = storeBytes / 1048576.0;
}
// Argument 1: with resultant requests at the tenth points of every span (220 points).
BENCHMARK(fullSolve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void bareSuperLU(benchmark::State& state) {
  std::unique_ptr<FE_Analysis> fe = buildBridge(false);
  // The copy has to be asked for before analyze(), which is when the system is assembled and
  // solved. It is then held by value, so the analysis can go before the timing starts.
  static_cast<FE_SuperLUSolver*>(fe->getSolver())->keepSystemCopy(true);
  fe->analyze();
  const FE_SuperLUSolver::SystemCopy copy = static_cast<FE_SuperLUSolver*>(fe->getSolver())->getSystemCopy();
  fe.reset();
  // Compressed row storage has one row start more than there are rows.
  const int n = static_cast<int>(copy.rowStarts.size()) - 1;
  const int nnz = static_cast<int>(copy.values.size());
  const int cases = copy.loads.getRows();
  for (auto _ : state) {
    state.PauseTiming();
    // Fresh arrays for each iteration, from SuperLU's own allocators because
    // Destroy_CompRow_Matrix frees them with the matrix. The right-hand sides are copied too,
    // since dgssv overwrites them with the solution.
    double* nzval = doubleMalloc(nnz);
    int* colind = intMalloc(nnz);
    int* rowptr = intMalloc(n + 1);
    std::copy(copy.values.begin(), copy.values.end(), nzval);
    std::copy(copy.columns.begin(), copy.columns.end(), colind);
    std::copy(copy.rowStarts.begin(), copy.rowStarts.end(), rowptr);
    FE_Matrix rhs = copy.loads;
    state.ResumeTiming();
    SuperMatrix A, B, L, U;
    dCreate_CompRow_Matrix(&A, n, n, nnz, nzval, colind, rowptr, SLU_NR, SLU_D, SLU_GE);
    // SuperLU reads dense matrices by column. Passing n as the leading dimension makes each row of
    // the load matrix, one load case, a column of B.
    dCreate_Dense_Matrix(&B, n, cases, rhs.data(), n, SLU_DN, SLU_D, SLU_GE);
    int* permR = intMalloc(n);
    int* permC = intMalloc(n);
    superlu_options_t options;
    set_default_options(&options);
    // Settings for a matrix of nearly symmetric pattern: the ordering works on A' + A, and the low
    // threshold keeps pivots on the diagonal unless they are very small beside the rest of their
    // column. They follow set_default_options, which would overwrite them.
    options.ColPerm = MMD_AT_PLUS_A;
    options.SymmetricMode = YES;
    options.DiagPivotThresh = 0.001;
    options.PrintStat = NO;
    SuperLUStat_t stat;
    StatInit(&stat);
    int info = 0;
    dgssv(&options, &A, permC, permR, &L, &U, &B, &stat, &info);
    benchmark::DoNotOptimize(rhs.data());
    StatFree(&stat);
    SUPERLU_FREE(permR);
    SUPERLU_FREE(permC);
    Destroy_CompRow_Matrix(&A);
    // Frees the wrapper alone, because the values belong to rhs.
    Destroy_SuperMatrix_Store(&B);
    Destroy_SuperNode_Matrix(&L);
    Destroy_CompCol_Matrix(&U);
    // A nonzero info means a singular factor or failed memory allocation, so the time would not be
    // that of a full solve.
    if (info != 0) state.SkipWithError("dgssv failed");
  }
  state.counters["equations"] = n;
  state.counters["nonzeros"] = nnz;
}
// Registered without an argument, so its key in the reporter is the bare function name that
// ratio() looks up.
BENCHMARK(bareSuperLU)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints the runs as usual and keeps each one's time per iteration for the ratios; with
// --benchmark_repetitions the ratios are of the medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    // Aggregate rows such as means and medians are left out, or they would count as further runs.
    // The accumulated time covers all iterations and is divided by their number. Keys look like
    // fullSolve/0.
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration && r.iterations > 0)
        seconds_[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)].push_back(
            r.real_accumulated_time / static_cast<double>(r.iterations));
    ConsoleReporter::ReportRuns(runs);
  }
  // The named run's median time over the bare call's, or a negative number when either is missing.
  double ratio(const std::string& name) const {
    const double run = median(name), bare = median("bareSuperLU");
    return run > 0.0 && bare > 0.0 ? run / bare : -1.0;
  }

 private:
  // Sorts a copy, so the stored runs keep their order. For an even count the two middle values are
  // averaged: 2, 4, 6, 9 gives 5.
  double median(const std::string& name) const {
    auto found = seconds_.find(name);
    if (found == seconds_.end() || found->second.empty()) return -1.0;
    std::vector<double> t = found->second;
    std::sort(t.begin(), t.end());
    const std::size_t m = t.size() / 2;
    return t.size() % 2 ? t[m] : (t[m - 1] + t[m]) / 2;
  }

  std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    // Must match the reporter's keys, function name and argument; a name that matches nothing
    // gives no ratio.
    const char* run;
    const char* text;
  } ratios[] = {{"fullSolve/0", "full solve / bare dgssv"},
                {"fullSolve/1", "full solve with the 220 resultant points / bare dgssv"}};
  for (const auto& r : ratios) {
    const double value = reporter.ratio(r.run);
    // A negative ratio means one of the two runs is missing, for example through
    // --benchmark_filter, and its line is left out.
    if (value >= 0.0) std::printf("%-55s %.2f\n", r.text, value);
  }
  benchmark::Shutdown();
  return 0;
}
