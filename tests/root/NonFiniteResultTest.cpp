// An analysis whose results hold a number that is not finite fails naming the first such result,
// in the batch and in the window alike, whatever input rule let the cause through: no report and
// no batch summary ever reads "inf" or "nan" as if the analysis had succeeded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checks/FlexureFaceResults.h"
#include "checks/ShearCheckResults.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "root/BatchRun.h"
#include "root/BatchSummary.h"
#include "root/DocumentFile.h"
#include "root/ResultFiniteness.h"
#include "root/RootLoadAnalysisFactory.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"
#include "units/UnitsCfg.h"

namespace non_finite_result_test {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr const char* kHead =
    "A result of the analysis is not a finite number, so the analysis has failed:\r\n";
constexpr const char* kTail =
    ".\r\nAn input value far outside its range (a load factor, a load, a temperature) can cause this.";

std::string example() {
  return std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv";
}

// The dead load's result at one point, spoilt in its moment: what a fault of the structural model
// would hand on.
class SpoiltResult : public UnfactoredLoad {
 public:
  SpoiltResult(BridgePoint* point, LoadType* load, double moment)
      : UnfactoredLoad(point, load), moment_(moment) {}
  void getValues(std::vector<double>& values) const override { values = {0.0, 0.0, 0.0, 0.0, 0.0, moment_}; }

 private:
  double moment_;
};

// The real unfactored results, except the dead load's at the chosen point of the chosen span.
class SpoilingResults : public UnfactoredLoads {
 public:
  SpoilingResults(std::unique_ptr<UnfactoredLoads> real, std::string span, int pointIndex, double moment)
      : real_(std::move(real)), span_(std::move(span)), pointIndex_(pointIndex), moment_(moment) {}
  void compute() override { real_->compute(); }
  void recomputeLoadType(int code) override { real_->recomputeLoadType(code); }
  int countProgressSteps() const override { return real_->countProgressSteps(); }
  UnfactoredLoad* findLoadResult(const BridgePoint* point, const LoadType* load) const override {
    UnfactoredLoad* result = real_->findLoadResult(point, load);
    if (result == nullptr || load->getGenericName() != "Dead Load" || point->getMember() == nullptr ||
        point->getMember()->getName() != span_)
      return result;
    const BridgeModel* model = documentContext().bridgeModel();
    const std::vector<BridgePoint*> points = model->getBridgePoints(point->getMember(), 1);
    if (points.size() <= static_cast<std::size_t>(pointIndex_) || points[pointIndex_] != point) return result;
    if (!spoilt_)
      spoilt_ =
          std::make_unique<SpoiltResult>(const_cast<BridgePoint*>(point), result->getLoadType(), moment_);
    return spoilt_.get();
  }
  UnfactoredReac* findReacResult(const BridgeObject* substructure, const LoadType* load) const override {
    return real_->findReacResult(substructure, load);
  }

 private:
  std::unique_ptr<UnfactoredLoads> real_;
  std::string span_;
  int pointIndex_;
  double moment_;
  mutable std::unique_ptr<SpoiltResult> spoilt_;
};

// The document's real analysis objects, the unfactored results spoilt at the fourth point of span 1
// (three fifths along its 49.21 ft).
class SpoilingFactory : public RootLoadAnalysisFactory {
 public:
  explicit SpoilingFactory(double moment) : moment_(moment) {}
  std::unique_ptr<UnfactoredLoads> createUnfactoredLoads() override {
    return std::make_unique<SpoilingResults>(RootLoadAnalysisFactory::createUnfactoredLoads(), "Span 1", 3,
                                             moment_);
  }

 private:
  double moment_;
};

// A new document in batch mode, as the command line makes it.
class NonFiniteResultTest : public ::testing::Test {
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
  // The example read into the manager, ready to be analysed.
  void loadExample() {
    manager_->reset();
    loadDocument(*manager_, example());
    manager_->resetStatus();
  }
  // The analysis' failure text; empty when it did not fail.
  std::string analysisFailure() {
    try {
      manager_->runAnalysis();
    } catch (const MsgErrException& error) {
      return error.getText();
    }
    return {};
  }

  ProgramGuard program_;
  MessagePump pump_;
  std::unique_ptr<AppManager> manager_;
};

}  // namespace non_finite_result_test

using namespace non_finite_result_test;

TEST_F(NonFiniteResultTest, TheExampleHasNoResultThatIsNotFinite) {
  loadExample();
  EXPECT_EQ(analysisFailure(), "");
  EXPECT_TRUE(manager_->stageReached(AnalysisStage::specCheck));
  const std::optional<NonFiniteResult> found = findNonFiniteResult(*manager_);
  EXPECT_FALSE(found.has_value()) << found->what;
}

// A dead-load moment at the largest size a double holds passes the unfactored results and
// overflows in the factoring: the analysis fails at the first factored value, and only the results
// before the factoring remain to be shown.
TEST_F(NonFiniteResultTest, AnOverflowOfTheFactoringFailsNamingCombinationStageLoadCaseAndPoint) {
  SpoilingFactory spoiling(std::numeric_limits<double>::max());
  ScopedDocumentContext overlay;
  overlay.set<LoadAnalysisFactory>(&spoiling);
  loadExample();
  const std::string failure = analysisFailure();
  // The service combinations, factored by 1.0, come first and stay finite; Strength I does not.
  EXPECT_EQ(failure,
            std::string(kHead) +
                "The factored MZ of \"Dead Load\" in STR-I at the Final Stage (load case MZ+  VY) at "
                "Span 1  (29.53 ft) is inf" +
                kTail);
  // The window shows what it shows after any failure: the results up to the sound stage.
  EXPECT_EQ(manager_->getStage(), AnalysisStage::pjack);
  EXPECT_FALSE(manager_->stageReached(AnalysisStage::factor));
}

// The batch run of a document whose structural model hands on a NaN at one point: the log names
// the result, its load and its point, and no report is written.
TEST_F(NonFiniteResultTest, TheBatchLogsTheFirstResultAndWritesNoReport) {
  const test_support::TempFile document("spoilt-result.orv");
  std::filesystem::copy_file(example(), document.path(), std::filesystem::copy_options::overwrite_existing);
  const std::string report = BatchRun::reportPathOf(document.path());
  SpoilingFactory spoiling(kNaN);
  ScopedDocumentContext overlay;
  overlay.set<LoadAnalysisFactory>(&spoiling);

  BatchRun batch(*manager_);
  ASSERT_TRUE(batch.run({document.path()}));
  EXPECT_EQ(batch.getReportCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(report));
  std::filesystem::remove(report);
  // The example's own notes first, then the failure, last and once.
  const std::vector<std::string>& log = batch.getLog();
  ASSERT_GE(log.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6),
            (std::vector<std::string>{"", "", "", std::string(66, '-'), document.path(), ""}));
  EXPECT_EQ(log.back(),
            std::string(kHead) + "The unfactored MZ of \"Dead Load\" at Span 1  (29.53 ft) is nan" + kTail);
  EXPECT_EQ(std::count(log.begin(), log.end(), log.back()), 1);
  // Nothing of the analysis is shown any more.
  EXPECT_EQ(manager_->getStage(), AnalysisStage::started);
  EXPECT_TRUE(describeBatchResults(*manager_).empty());
}

// The code-check records, each spoilt in one value: the scan names the first value that is not
// finite, in the order of the faces and the shear records, and passes over checks not made.
TEST(NonFiniteCheckTest, TheFirstSpoiltValueOfTheCheckRecordsIsNamed) {
  const auto judged = [](double value, double limit) {
    StrengthCheck check("STR-I");
    check.checkMinRatio(value, limit);
    return check;
  };
  struct Case {
    const char* name;
    std::function<void(FlexureFaceResults& top, FlexureFaceResults& bottom, ShearCheckResults& shear)> spoil;
    std::string what;  // empty: nothing found
  };
  const std::vector<Case> cases{
      {"sound records", [](auto&, auto&, auto&) {}, ""},
      {"a check not made holds no number of meaning",
       [](FlexureFaceResults& top, auto&, auto&) {
         StrengthCheck unmade("STR-I");
         unmade.setFactoredMoment(kNaN);
         top.getStrengthChecks().push_back(unmade);
       },
       ""},
      {"the demand of a strength check",
       [&](auto&, FlexureFaceResults& bottom, auto&) {
         bottom.getStrengthChecks().push_back(judged(kNaN, 2.0));
       },
       "the value of the flexure check \"STR-I\" (bottom face) at a result point"},
      {"a capacity against a demand of infinity",
       [&](FlexureFaceResults& top, auto&, auto&) {
         top.getMoreStrengthChecks().push_back(judged(3.0, kInf));
       },
       "the limit of the flexure check \"STR-I\" (top face) at a result point"},
      {"the factored moment",
       [&](FlexureFaceResults& top, auto&, auto&) {
         StrengthCheck check = judged(3.0, 2.0);
         check.setFactoredMoment(-kInf);
         top.getStrengthChecks().push_back(check);
       },
       "the factored moment of the flexure check \"STR-I\" (top face) at a result point"},
      {"the nominal strength",
       [](auto&, FlexureFaceResults& bottom, auto&) { bottom.getCapacity().Mn = kNaN; },
       "the nominal flexural strength Mn (bottom face) at a result point"},
      {"the top face before the bottom one",
       [&](FlexureFaceResults& top, FlexureFaceResults& bottom, auto&) {
         bottom.getStrengthChecks().push_back(judged(kNaN, 2.0));
         top.getCapacity().Mcr = kInf;
       },
       "the cracking moment Mcr (top face) at a result point"},
      {"an LRFD shear capacity",
       [](auto&, auto&, ShearCheckResults& shear) {
         ShearCheckLRFD record;
         record.name = "STR-I V+";
         record.nominalShear.checkMinRatio(kInf, kInf);
         shear.lrfdChecks.push_back(record);
       },
       "the value of the shear check \"STR-I V+\" (shear capacity) at a result point"},
      {"the flexure before the shear",
       [](FlexureFaceResults& top, auto&, ShearCheckResults& shear) {
         ShearCheckLFD record;
         record.name = "GROUP I";
         record.minimumStirrups.checkMaxRatio(kNaN, 1.0);
         shear.lfdChecks.push_back(record);
         top.getCapacity().Mn = -kInf;
       },
       "the nominal flexural strength Mn (top face) at a result point"},
      {"an LFD minimum of stirrups",
       [](auto&, auto&, ShearCheckResults& shear) {
         ShearCheckLFD record;
         record.name = "GROUP I";
         record.minimumStirrups.checkMaxRatio(kNaN, 1.0);
         shear.lfdChecks.push_back(record);
       },
       "the value of the shear check \"GROUP I\" (minimum stirrups) at a result point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlexureFaceResults top(1);
    FlexureFaceResults bottom(-1);
    top.getStrengthChecks().push_back(judged(5.0, 4.0));
    bottom.getStrengthChecks().push_back(judged(1.0, 4.0));
    ShearCheckResults shear;
    c.spoil(top, bottom, shear);
    const std::optional<NonFiniteResult> found = findNonFiniteCheck({&top, &bottom}, {&shear});
    if (c.what.empty()) {
      EXPECT_FALSE(found.has_value()) << found->what;
      continue;
    }
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->what, c.what);
    EXPECT_FALSE(std::isfinite(found->value));
    EXPECT_EQ(found->lastSoundStage, AnalysisStage::prestress);
  }
}

TEST(NonFiniteCheckTest, TheMessageNamesTheResultAndItsValue) {
  EXPECT_EQ(nonFiniteResultMessage({"the unfactored AX of \"Creep Load\" at Span 2  (0.00 ft)", -kInf}),
            std::string(kHead) + "The unfactored AX of \"Creep Load\" at Span 2  (0.00 ft) is -inf" + kTail);
}
