// Many load cases solved in blocks over several threads, resultants taken for a block of
// cases at all points of an element at once, and a solve stopped between blocks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "fe/FE_Analysis.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_Error.h"
#include "fe/FE_Material.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/FE_ResultScratch.h"
#include "fe/FE_SuperLUSolver.h"
#include "fe/FE_Threads.h"
#include "fe/ME_Frame.h"

namespace {

constexpr double kSpan = 10.0;
// More than two of the solver's blocks, the last one partly filled.
constexpr int kUnitLoads = 150;

// A member of 10 on pinned and roller ends, meshed in four elements, downward unit loads walking
// it in kUnitLoads cases, resultants asked at points on element ends, inside elements and at
// the member's ends. With spans > 1 the members continue over intermediate rollers.
struct WalkingLoads {
  FE_Analysis fe;
  std::vector<ME_Frame*> members;
  std::vector<double> positions;
  std::vector<FE_Vector3D> points{{0, 0, 0}, {1.35, 0, 0}, {2.5, 0, 0}, {3.35, 0, 0},
                                  {5, 0, 0},  {8.95, 0, 0}, {kSpan, 0, 0}};

  // tapered: the first member changes section halfway, so that meshing asks the section
  // callback (which the caller may set) three times.
  WalkingLoads(int spans, int threads, int solver = 1, bool tapered = false) {
    fe.allocateSolver(solver);
    fe.setThreadLimit(threads);
    auto* material = static_cast<FE_LinElasticThermalMaterial*>(fe.createMaterial("0", 1));
    material->setEmodulus(1000);
    material->setGmodulus(400);
    material->setDensity(2.0);
    auto* section = static_cast<FE_CrossSectionBeam*>(fe.createCrossSection("S", 0));
    section->setArea(1);
    section->setIZZ(1);
    section->setIYY(1);
    section->setTorsion(1);
    std::vector<FE_Node*> nodes;
    for (int s = 0; s <= spans; ++s) {
      FE_Node* n = fe.createNode("N" + std::to_string(s));
      n->setCoordinates(kSpan * s, 0, 0);
      nodes.push_back(n);
      auto* c = static_cast<FE_NodalConstraint*>(fe.createConstraint(0));
      c->addNode(n);
      c->addField(0, {s == 0, 1, 1}, {0, 0, 0});
      c->addField(1, {1, 1, 0}, {0, 0, 0});
    }
    auto* other = static_cast<FE_CrossSectionBeam*>(fe.createCrossSection("T", 0));
    other->setArea(1);
    other->setIZZ(1);
    other->setIYY(1);
    other->setTorsion(1);
    for (int s = 0; s < spans; ++s) {
      auto* m = static_cast<ME_Frame*>(fe.createMeta("M" + std::to_string(s), 0));
      m->setNodes({nodes[s], nodes[s + 1]});
      m->setMaterial(material);
      const double web[3] = {0, 1, 0};
      m->setWebVector(web);
      for (int k = 0; k < 4; ++k) m->addCrossSection(tapered && s == 0 && k >= 2 ? other : section);
      m->setSectionPositions({0.0, 2.5, 5.0, 7.5});
      members.push_back(m);
    }
    for (int lc = 0; lc < kUnitLoads; ++lc) {
      const double x = spans * kSpan * (lc + 0.5) / kUnitLoads;
      const int s = std::min(spans - 1, static_cast<int>(x / kSpan));
      FE_ElementLoad* load = fe.createLoadCase("U" + std::to_string(lc))->addElementLoad();
      load->setLoadType(FE_ElementLoad::kConcentrated);
      load->addElement(members[s]);
      load->setStartPoint({x - s * kSpan, 0, 0});
      load->setMagnitudes({0, -1, 0, 0, 0, 0});
      positions.push_back(x);
    }
    // A partial uniform load and self weight, read by the resultants from their own tables.
    FE_LoadCase* dead = fe.createLoadCase("D");
    FE_ElementLoad* partial = dead->addElementLoad();
    partial->setLoadType(FE_ElementLoad::kDistributedForce);
    partial->addElement(members[0]);
    partial->setStartPoint({1.0, 0, 0});
    partial->setEndPoint({6.0, 0, 0});
    partial->setMagnitudes({0, -2, 0, 0, -1, 0});
    FE_BodyForce* weight = dead->addBodyForce();
    weight->setDirection({0, -1, 0});
    weight->setMagnitude(1.0);
    for (ME_Frame* m : members) fe.requestResultant(m->getName(), points);
  }

  const FE_Matrix& resultsAt(int member, int point) const {
    return fe.getResult().getElementResultants()[member]->getPoints()[point]->getResults();
  }
};

TEST(FE_SolveBlocks, UnitLoadsOnASimpleSpanGiveTheStaticMomentAndShearAtEveryPointAndCase) {
  WalkingLoads w(1, 3);
  w.fe.analyze();
  for (std::size_t k = 0; k < w.points.size(); ++k) {
    const FE_Matrix& r = w.resultsAt(0, static_cast<int>(k));
    ASSERT_EQ(r.getRows(), kUnitLoads + 1);
    // The member's ends, and an element's end (2.5), are read just inside the element.
    double x = w.points[k].x;
    if (k == 0) x = 2e-8;
    if (x == 2.5 || x == kSpan) x -= 2e-8;
    for (int lc = 0; lc < kUnitLoads; ++lc) {
      const double a = w.positions[lc];
      const double moment = x <= a ? x * (kSpan - a) / kSpan : a * (kSpan - x) / kSpan;
      // Shear as the element's left face carries it: the left reaction before the load.
      const double shear = x <= a ? (kSpan - a) / kSpan : -a / kSpan;
      SCOPED_TRACE("x " + std::to_string(x) + ", load at " + std::to_string(a));
      EXPECT_NEAR(r[lc][5], moment, 1e-8);
      // Under the load itself the shear is either side's.
      if (std::fabs(x - a) > 1e-6) {
        EXPECT_NEAR(-r[lc][1], shear, 1e-8);
      }
    }
  }
}

TEST(FE_SolveBlocks, ThreadsAndBlocksAnswerBitForBitAsOneThreadPointByPoint) {
  for (int spans : {1, 3}) {
    WalkingLoads one(spans, 1);
    WalkingLoads four(spans, 4);
    one.fe.analyze();
    four.fe.analyze();
    const FE_Matrix& a = one.fe.getResult().getSolutions();
    const FE_Matrix& b = four.fe.getResult().getSolutions();
    ASSERT_EQ(a.getRows(), b.getRows());
    ASSERT_EQ(a.getCols(), b.getCols());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.byteSize() < b.byteSize() ? a.byteSize() : b.byteSize()), 0);
    const FE_LoadCases cases = [&] {
      FE_LoadCases out;
      for (const auto& lc : four.fe.getLoadCases()) out.push_back(lc.get());
      return out;
    }();
    for (int m = 0; m < spans; ++m)
      for (std::size_t k = 0; k < four.points.size(); ++k) {
        const FE_Matrix& blocked = four.resultsAt(m, static_cast<int>(k));
        // The single-point reading of the same point, case after case.
        const FE_Matrix single = four.members[m]->calcResultantAtX(four.points[k], cases);
        ASSERT_EQ(blocked.getRows(), single.getRows());
        for (int lc = 0; lc < single.getRows(); ++lc)
          for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(blocked[lc][c], single[lc][c]) << "member " << m << " point " << k << " case " << lc;
            EXPECT_EQ(blocked[lc][c], one.resultsAt(m, static_cast<int>(k))[lc][c]);
          }
      }
  }
}

// The solver's own solve, several load cases side by side, against the library's solve of one
// load case after another: the same numbers bit for bit, with a partly filled last block.
TEST(FE_SolveBlocks, SideBySideSolveAnswersAsTheLibrarysSolveBitForBit) {
  for (int spans : {1, 3, 7}) {
    SCOPED_TRACE("spans " + std::to_string(spans));
    WalkingLoads library(spans, 2);
    WalkingLoads own(spans, 2);
    static_cast<FE_SuperLUSolver*>(library.fe.getSolver())->useLibrarySolve(true);
    library.fe.analyze();
    own.fe.analyze();
    const FE_Matrix& a = library.fe.getResult().getSolutions();
    const FE_Matrix& b = own.fe.getResult().getSolutions();
    ASSERT_EQ(a.getRows(), kUnitLoads + 1);
    ASSERT_EQ(a.getRows(), b.getRows());
    ASSERT_EQ(a.getCols(), b.getCols());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.byteSize()), 0);
  }
}

// Fills a section as the fixture's own, slowly: meshing stands still meanwhile.
void slowSection(ME_Frame*, double, FE_CrossSectionBeam* section) {
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  section->setArea(1);
  section->setIZZ(1);
  section->setIYY(1);
  section->setTorsion(1);
}

TEST(FE_SolveBlocks, TheMonitorIsAskedOnTheCallingThreadWhileTheWorkRunsAndCanStopTheRun) {
  const std::thread::id caller = std::this_thread::get_id();
  struct Case {
    const char* what;
    int solver;
    int threads;
    bool slowMeshing;  // three section callbacks of 60 ms on the analysis's own thread
    int stopAt;        // the question answered "stop", -1 for none
  };
  for (const Case c :
       {Case{"never stopped", 1, 4, false, -1}, Case{"stopped at the first question", 1, 4, false, 0},
        Case{"band solver, stopped at the first question", 0, 1, false, 0},
        Case{"asked while meshing stands still", 1, 4, true, -1},
        Case{"stopped while meshing stands still", 1, 1, true, 2},
        Case{"band solver, stopped while meshing stands still", 0, 4, true, 2}}) {
    SCOPED_TRACE(c.what);
    WalkingLoads w(3, c.threads, c.solver, c.slowMeshing);
    if (c.slowMeshing) w.fe.setSectionCallback(slowSection);
    int asked = 0;
    bool otherThread = false;
    w.fe.setSolveMonitor([&] {
      if (std::this_thread::get_id() != caller) otherThread = true;
      return asked++ != c.stopAt;
    });
    if (c.stopAt < 0) {
      w.fe.analyze();
      EXPECT_GE(asked, 1);
      // 180 ms of meshing standing still, asked every 20 ms: far more than twice even on a
      // loaded machine.
      if (c.slowMeshing) {
        EXPECT_GE(asked, 3);
      }
      EXPECT_EQ(w.resultsAt(2, 6).getRows(), kUnitLoads + 1);
    } else {
      EXPECT_THROW(w.fe.analyze(), FE_Cancelled);
      // Nothing is asked after the stop.
      EXPECT_EQ(asked, c.stopAt + 1);
      // Nothing half done is left to read.
      EXPECT_EQ(w.fe.getResult().getNumLoadCases(), 0);
      for (int m = 0; m < 3; ++m)
        for (std::size_t k = 0; k < w.points.size(); ++k)
          EXPECT_EQ(w.resultsAt(m, static_cast<int>(k)).getRows(), 0);
    }
    EXPECT_FALSE(otherThread);
  }
}

// An exception out of the monitor while the work runs on its own thread (a window's handler
// failing, memory running out) stops the work and reaches the caller once the work has ended,
// with no half-done results left: never std::terminate with the work's thread still running.
TEST(FE_SolveBlocks, AnExceptionOutOfTheMonitorStopsTheWorkAndIsPassedOn) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    WalkingLoads w(3, threads, 1, true);
    w.fe.setSectionCallback(slowSection);
    int asked = 0;
    w.fe.setSolveMonitor([&]() -> bool {
      if (++asked == 2) throw std::runtime_error("the window's handler failed");
      return true;
    });
    try {
      w.fe.analyze();
      ADD_FAILURE() << "analysed past the monitor's exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "the window's handler failed");
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(w.fe.getResult().getNumLoadCases(), 0);
    EXPECT_EQ(w.resultsAt(1, 2).getRows(), 0);
  }
}

// The same for the jobs on several cores: the caller's monitor throws while it waits for a
// helper's long job; the helper is joined and the exception raised, once.
TEST(FE_Threads, AnExceptionOutOfTheMonitorWhileHelpersRunIsRaisedAfterThem) {
  std::atomic<bool> helperStarted{false};
  std::atomic<bool> helperEnded{false};
  int asked = 0;
  auto job = [&](int, int slot) {
    if (slot != 0) {
      helperStarted = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      helperEnded = true;
      return;
    }
    // The caller's job ends only once the helper has its own, so the caller then waits.
    for (int i = 0; i < 2500 && !helperStarted; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  try {
    feRunOnCores(2, 2, job, [&]() -> bool {
      if (++asked == 2) throw std::bad_alloc();
      return true;
    });
    ADD_FAILURE() << "ran past the monitor's exception";
  } catch (const std::bad_alloc&) {
  }
  EXPECT_TRUE(helperEnded);
  EXPECT_EQ(asked, 2);
}

// The unit loads read at the resultants only: the same resultants and printout bit for bit as
// when every row is kept, without the unit loads' rows at the nodes.
TEST(FE_SolveBlocks, CasesReadAtTheResultantsOnlyKeepNoRowsAndAnswerTheSame) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    WalkingLoads every(3, threads);
    WalkingLoads some(3, threads);
    some.fe.setCasesReadAtResultants(0, kUnitLoads);
    every.fe.analyze();
    some.fe.analyze();
    const FE_Result& all = every.fe.getResult();
    const FE_Result& kept = some.fe.getResult();
    ASSERT_EQ(kept.getNumLoadCases(), kUnitLoads + 1);
    EXPECT_FALSE(kept.keepsEveryCase());
    EXPECT_EQ(kept.getSolutions().getRows(), 1);
    const int n = all.getNumEquations();
    ASSERT_EQ(kept.getNumEquations(), n);
    for (int lc = 0; lc <= kUnitLoads; ++lc) {
      const bool unit = lc < kUnitLoads;
      ASSERT_EQ(kept.getSolution(lc) == nullptr, unit) << "case " << lc;
      if (!unit) {
        EXPECT_EQ(std::memcmp(kept.getSolution(lc), all.getSolution(lc), sizeof(double) * n), 0);
      }
      for (const auto& node : some.fe.getMesh().getNodes()) EXPECT_EQ(node->hasSolution(lc), !unit);
    }
    for (int m = 0; m < 3; ++m)
      for (std::size_t k = 0; k < some.points.size(); ++k) {
        const FE_Matrix& a = every.resultsAt(m, static_cast<int>(k));
        const FE_Matrix& b = some.resultsAt(m, static_cast<int>(k));
        ASSERT_EQ(a.getRows(), b.getRows());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.byteSize()), 0) << "member " << m << " point " << k;
      }
    std::ostringstream printedAll, printedSome;
    every.fe.printResults(printedAll);
    some.fe.printResults(printedSome);
    EXPECT_EQ(printedSome.str(), printedAll.str());
    // The printout lends its rows only while it prints.
    EXPECT_EQ(kept.getSolution(0), nullptr);
    EXPECT_LT(some.fe.keptBytes(), every.fe.keptBytes());
  }
}

}  // namespace

namespace {

// A directory of the test's own as TMPDIR for as long as it lives, removed with what it holds.
struct OwnTempDir {
  std::string path;
  std::string previous;
  bool hadPrevious = false;
  OwnTempDir() {
    char name[] = "/tmp/fe-scratch-test-XXXXXX";
    path = mkdtemp(name) ? name : "";
    if (const char* p = std::getenv("TMPDIR")) {
      previous = p;
      hadPrevious = true;
    }
    setenv("TMPDIR", path.c_str(), 1);
  }
  ~OwnTempDir() {
    if (hadPrevious)
      setenv("TMPDIR", previous.c_str(), 1);
    else
      unsetenv("TMPDIR");
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  bool empty() const { return std::filesystem::is_empty(path); }
};

}  // namespace

// The unit loads' resultants in a scratch file rather than memory: every reading of them (a
// case, a range across the file's edges, every case, the printout) the same bit for bit, for
// ranges of cases with kept cases on neither, one or both sides; the memory kept is only the
// other cases'; the file has no name in the directory.
TEST(FE_SolveBlocks, ResultantsInAScratchFileReadTheSameAsInMemory) {
  struct Range {
    int first;
    int count;
  };
  OwnTempDir dir;
  ASSERT_FALSE(dir.path.empty());
  for (const int threads : {1, 4})
    for (const Range range : {Range{0, kUnitLoads}, Range{1, kUnitLoads - 1}, Range{10, 50}}) {
      SCOPED_TRACE("threads " + std::to_string(threads) + ", cases " + std::to_string(range.first) + " to " +
                   std::to_string(range.first + range.count - 1));
      WalkingLoads every(3, threads);
      WalkingLoads memory(3, threads);
      WalkingLoads scratch(3, threads);
      memory.fe.setCasesReadAtResultants(range.first, range.count);
      scratch.fe.setCasesReadAtResultants(range.first, range.count);
      scratch.fe.setResultantMemoryBytes(0);
      every.fe.analyze();
      memory.fe.analyze();
      scratch.fe.analyze();
      EXPECT_TRUE(dir.empty());
      const int cases = kUnitLoads + 1;
      std::size_t points = 0;
      for (int m = 0; m < 3; ++m)
        for (std::size_t k = 0; k < scratch.points.size(); ++k, ++points) {
          SCOPED_TRACE("member " + std::to_string(m) + " point " + std::to_string(k));
          const FE_Matrix& expected = every.resultsAt(m, static_cast<int>(k));
          ASSERT_EQ(expected.getRows(), cases);
          // Without a limit of its own the small model keeps them in memory.
          EXPECT_EQ(memory.resultsAt(m, static_cast<int>(k)).getRows(), cases);
          const FE_ElementResultant& request = *scratch.fe.getResult().getElementResultants()[m];
          const FE_ResultPoint* point = request.getPoints()[k].get();
          EXPECT_EQ(point->getResults().getRows(), cases - range.count);
          EXPECT_EQ(point->getNumLoadCases(), cases);
          const FE_Matrix all = point->allResults();
          ASSERT_EQ(all.getRows(), cases);
          EXPECT_EQ(std::memcmp(all.data(), expected.data(), expected.byteSize()), 0);
          // A range from before the file's cases to past them, and one past the last case.
          const int from = std::max(0, range.first - 2);
          std::vector<double> read(6 * (cases + 3 - from), -7.0);
          request.getResultants(point, from, cases + 3 - from, read.data());
          EXPECT_EQ(std::memcmp(read.data(), expected[from], sizeof(double) * 6 * (cases - from)), 0);
          EXPECT_EQ(read.back(), -7.0);
          for (const int lc : {0, range.first, range.first + range.count - 1, range.first + range.count, cases - 1}) {
            double six[6] = {};
            request.getResultant(point, lc, six);
            EXPECT_EQ(std::memcmp(six, expected[lc], sizeof six), 0) << "case " << lc;
          }
          // Rows read in place: a range wholly before the file's cases or wholly after them, in
          // memory and in the point's load cases; none across the file's, past the last case or
          // empty.
          const int past = range.first + range.count;
          const FE_ElementResultant& kept = *memory.fe.getResult().getElementResultants()[m];
          for (const Range r : {Range{0, range.first}, Range{past, cases - past}, Range{range.first - 1, 2},
                                Range{past - 1, 2}, Range{cases - 1, 2}, Range{1, 0}, Range{0, cases}}) {
            SCOPED_TRACE("rows " + std::to_string(r.first) + " to " + std::to_string(r.first + r.count - 1));
            const bool inMemory = r.first >= 0 && r.count > 0 && r.first + r.count <= cases &&
                                  (r.first + r.count <= range.first || r.first >= past);
            const double* held = request.heldResultants(point, r.first, r.count);
            ASSERT_EQ(held != nullptr, inMemory);
            if (held) {
              EXPECT_EQ(std::memcmp(held, expected[r.first], sizeof(double) * 6 * r.count), 0);
            }
            // Without a scratch file every range within the load cases is in memory.
            const double* all = kept.heldResultants(kept.getPoints()[k].get(), r.first, r.count);
            ASSERT_EQ(all != nullptr, r.first >= 0 && r.count > 0 && r.first + r.count <= cases);
            if (all) {
              EXPECT_EQ(std::memcmp(all, expected[r.first], sizeof(double) * 6 * r.count), 0);
            }
          }
          // Not one of the request's points.
          EXPECT_EQ(request.heldResultants(kept.getPoints()[k].get(), 0, 1), nullptr);
        }
      std::ostringstream printedEvery, printedScratch;
      every.fe.printResults(printedEvery);
      scratch.fe.printResults(printedScratch);
      EXPECT_EQ(printedScratch.str(), printedEvery.str());
      // What memory no longer holds: each point's rows of the file's cases.
      EXPECT_EQ(memory.fe.keptBytes() - scratch.fe.keptBytes(), points * range.count * 6 * sizeof(double));
    }
  EXPECT_TRUE(dir.empty());
}

// Nowhere to put the scratch file: the analysis says so and leaves no results to read; a run
// stopped halfway leaves none either.
TEST(FE_SolveBlocks, AScratchFileThatCannotBeMadeOrARunStoppedLeavesNoResults) {
  {
    OwnTempDir dir;
    const std::string missing = dir.path + "/not-there";
    setenv("TMPDIR", missing.c_str(), 1);
    WalkingLoads w(3, 2);
    w.fe.setCasesReadAtResultants(0, kUnitLoads);
    w.fe.setResultantMemoryBytes(0);
    try {
      w.fe.analyze();
      ADD_FAILURE() << "analysed without its scratch file";
    } catch (const FE_Error& e) {
      EXPECT_NE(std::string(e.what()).find("scratch file in " + missing), std::string::npos) << e.what();
    }
    EXPECT_EQ(w.fe.getResult().getNumLoadCases(), 0);
    EXPECT_EQ(w.resultsAt(1, 2).getRows(), 0);
    EXPECT_EQ(w.fe.getResult().getElementResultants()[1]->getPoints()[2]->getNumLoadCases(), 0);
  }
  OwnTempDir dir;
  WalkingLoads w(3, 2);
  w.fe.setCasesReadAtResultants(0, kUnitLoads);
  w.fe.setResultantMemoryBytes(0);
  w.fe.setSolveMonitor([] { return false; });
  EXPECT_THROW(w.fe.analyze(), FE_Cancelled);
  for (int m = 0; m < 3; ++m)
    for (const auto& point : w.fe.getResult().getElementResultants()[m]->getPoints())
      EXPECT_EQ(point->getNumLoadCases(), 0);
  EXPECT_TRUE(dir.empty());
}

// The file on its own: a point's rows where they were written, next to its neighbours', and
// rows outside its cases or points refused.
TEST(FE_ResultScratch, KeepsEachPointsRowsApartAndRefusesRowsOutsideIt) {
  OwnTempDir dir;
  FE_ResultScratch scratch(3, 5, 4);
  for (int p = 0; p < 3; ++p)
    for (int lc = 5; lc < 9; ++lc) {
      double six[6];
      for (int c = 0; c < 6; ++c) six[c] = 100.0 * p + 10.0 * lc + c + 0.25;
      scratch.write(p, lc, 1, six);
    }
  std::vector<double> rows(6 * 3);
  scratch.read(1, 6, 3, rows.data());
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(rows[6 * r + c], 100.0 + 10.0 * (6 + r) + c + 0.25);
  EXPECT_TRUE(scratch.holds(5));
  EXPECT_FALSE(scratch.holds(9));
  EXPECT_THROW(scratch.read(3, 5, 1, rows.data()), FE_Error);
  EXPECT_THROW(scratch.read(0, 4, 1, rows.data()), FE_Error);
  EXPECT_THROW(scratch.write(0, 8, 2, rows.data()), FE_Error);
  // A batch with one point outside the file writes none of its points, nor does one whose
  // cases run past the file's.
  const std::vector<double> other(6 * 2, -1.0);
  for (const std::vector<FE_ResultScratch::PointRows>& batch :
       {std::vector<FE_ResultScratch::PointRows>{{0, other.data()}, {2, other.data()}, {3, other.data()}},
        std::vector<FE_ResultScratch::PointRows>{{0, other.data()}, {-1, other.data()}}}) {
    EXPECT_THROW(scratch.write(6, 2, batch), FE_Error);
  }
  EXPECT_THROW(scratch.write(8, 2, std::vector<FE_ResultScratch::PointRows>{{0, other.data()}}), FE_Error);
  for (const int p : {0, 2}) {
    scratch.read(p, 5, 3, rows.data());
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 6; ++c) EXPECT_EQ(rows[6 * r + c], 100.0 * p + 10.0 * (5 + r) + c + 0.25);
  }
  EXPECT_TRUE(dir.empty());
}

// Blocks of cases written from several threads at once, each block's rows of every point by
// one thread, some a batch of all points, some point by point: each point's rows of every case
// read back exactly, in one read, also from several threads. More points than files, so a
// file holds several points' rows; blocks of uneven length, the last one short.
TEST(FE_ResultScratch, RowsWrittenFromSeveralThreadsReadBackExactly) {
  OwnTempDir dir;
  constexpr int kPoints = FE_ResultScratch::kMaxFiles * 2 + 5;
  constexpr int kFirst = 3;
  constexpr int kCases = 203;
  constexpr int kBlock = 16;
  constexpr int kThreads = 6;
  auto value = [](int point, int lc, int c) { return 1000.0 * point + lc + c / 8.0; };
  FE_ResultScratch scratch(kPoints, kFirst, kCases);
  std::atomic<int> nextBlock{0};
  std::atomic<bool> failed{false};
  auto writer = [&] {
    try {
      for (int b = nextBlock++; b * kBlock < kCases; b = nextBlock++) {
        const int from = kFirst + b * kBlock;
        const int cases = std::min(kBlock, kCases - b * kBlock);
        std::vector<std::vector<double>> rows(kPoints, std::vector<double>(6 * cases));
        for (int p = 0; p < kPoints; ++p)
          for (int r = 0; r < cases; ++r)
            for (int c = 0; c < 6; ++c) rows[p][6 * r + c] = value(p, from + r, c);
        if (b % 3 == 2) {
          for (int p = kPoints - 1; p >= 0; --p) scratch.write(p, from, cases, rows[p].data());
        } else {
          std::vector<FE_ResultScratch::PointRows> batch;
          for (int p = 0; p < kPoints; ++p) batch.push_back({p, rows[p].data()});
          scratch.write(from, cases, batch);
        }
      }
    } catch (const FE_Error&) {
      failed = true;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(writer);
  for (std::thread& t : threads) t.join();
  ASSERT_FALSE(failed);
  std::atomic<int> nextPoint{0};
  std::atomic<int> wrong{0};
  auto reader = [&] {
    std::vector<double> all(6 * kCases);
    for (int p = nextPoint++; p < kPoints; p = nextPoint++) {
      scratch.read(p, kFirst, kCases, all.data());
      for (int lc = kFirst; lc < kFirst + kCases; ++lc)
        for (int c = 0; c < 6; ++c)
          if (all[6 * (lc - kFirst) + c] != value(p, lc, c)) ++wrong;
    }
  };
  threads.clear();
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(reader);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
  // A range across two blocks of the last point.
  std::vector<double> some(6 * 5);
  scratch.read(kPoints - 1, kFirst + kBlock - 2, 5, some.data());
  for (int r = 0; r < 5; ++r) EXPECT_EQ(some[6 * r + 5], value(kPoints - 1, kFirst + kBlock - 2 + r, 5));
  EXPECT_TRUE(dir.empty());
}

// Files that cannot all be opened: the same message as when none can, and the ones opened
// before are closed again.
TEST(FE_ResultScratch, AFileThatCannotBeOpenedClosesTheOnesOpenedBefore) {
  OwnTempDir dir;
  auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{});
  };
  const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowest, 0);
  ::close(lowest);
  const auto before = openFiles();
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  // Room for three more files at most.
  rlimit tight = limit;
  tight.rlim_cur = static_cast<rlim_t>(lowest) + 3;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  std::string error;
  try {
    FE_ResultScratch scratch(FE_ResultScratch::kMaxFiles, 0, 10);
  } catch (const FE_Error& e) {
    error = e.what();
  }
  ::setrlimit(RLIMIT_NOFILE, &limit);
  EXPECT_EQ(error, "The results at the result points could not be kept in their scratch file in " + dir.path +
                       ": " + std::strerror(EMFILE));
  EXPECT_EQ(openFiles(), before);
  const int again = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  EXPECT_EQ(again, lowest);
  if (again >= 0) ::close(again);
  EXPECT_TRUE(dir.empty());
}
