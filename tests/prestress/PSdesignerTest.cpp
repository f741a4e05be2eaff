// The jacking-force and concrete-strength designer on frames whose stress checks follow a rule
// the test sets: each frame passes its tension checks inside a window of jacking forces, its
// final compression checks from an f'c on, its initial ones from an f'ci on. The loss manager
// is real; the analysis steps between the trials are counted, the checks made by a stand-in.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "PrestressFixture.h"
#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/MessagePump.h"
#include "formulas/PointStressChecks.h"
#include "model/TransportPSResults.h"
#include "prestress/FramePrestressLoss.h"
#include "prestress/PSStressCheckRunner.h"
#include "prestress/PSdesigner.h"
#include "prestress/PrestressLossManager.h"
#include "support/ProgramGuard.h"

namespace prestress_test {
namespace {

constexpr double kKip = 1000.0;
// The US defaults of the design settings, in pounds and pounds per square foot.
constexpr double kMaxPjack = 40000.0 * kKip;
constexpr double kTolPjack = 10.0 * kKip;
constexpr double kMaxStrength = 8.0 * kKsi;
constexpr double kTolStrength = 0.25 * kKsi;

constexpr const char* kPjackFailure =
    "Design for P-jack failed.\r\n\r\n"
    "This is normally due to a problem with the model. For\r\n"
    "example, the longitudinal movement could be 'locked'\r\n"
    "with pins at the abutments and no expansion joints.\r\n"
    "Or the cable path might run through a compression\r\n"
    "zone thereby unable to resist tension.\r\n\r\n"
    "If the model is correct, the maximum design P-jack\r\n"
    "might have be set too low.";

// What a frame's checks accept.
struct FrameRule {
  double minPjack = 0.0;
  double maxPjack = 1e300;
  double minFc = 0.0;
  double minFci = 0.0;
};

// Four checks per point with the check driver's stages and kinds, each kept only where the
// designer counts it. Answers the stress-check requests with the records of the last run.
class RuleChecks : public PSStressCheckRunner {
 public:
  // On the document's router as it stands once the document is reset.
  void listen() {
    documentContext().results().answer<TransportPSResults>(ProviderKind::codeChecks,
                                                           [this](TransportPSResults& r) {
                                                             for (BridgePoint* point : r.getPoints()) {
                                                               auto found = records_.find(point);
                                                               if (found != records_.end())
                                                                 r.setResult(point, found->second.get());
                                                             }
                                                           });
  }
  ~RuleChecks() override { documentContext().results().withdraw(ProviderKind::codeChecks); }

  void runPSStressChecks(const std::string& responseName) override {
    names.push_back(responseName);
    records_.clear();
    const PrestressLossManager& losses = *documentContext().prestressLossManager();
    for (std::size_t f = 0; f < losses.getFrameLosses().size(); ++f) {
      const FramePrestressLoss& frame = *losses.getFrameLosses()[f];
      const FrameRule rule = f < rules.size() ? rules[f] : FrameRule{};
      double pjack = 0.0;
      for (const TendonPrestressLoss* tendon : frame.getTendons()) pjack += tendon->getPjack();
      for (BridgePoint* point : frame.getBridgePoints(true)) {
        auto record = std::make_unique<PointStressChecks>();
        record->setPoint(point);
        auto add = [&](const char* name, const char* stage, const char* kind, double value, double limit) {
          if (designer != nullptr && !designer->isCheckRelevant(stage, kind, *point)) return;
          ResultCheck check(name);
          check.checkStress(value, limit);
          record->addCheck(check, std::string("case of ") + name);
          ++made[f];
        };
        add("Initial Comp", "initial", "compression", rule.minFci, frame.getFci());
        add("Initial Tens", "initial", "tension", pjack, rule.maxPjack);
        add("Final Comp", "final", "compression", rule.minFc, frame.getFprimeC());
        add("Final Tens", "final", "tension", rule.minPjack, pjack);
        records_[point] = std::move(record);
      }
    }
  }

  std::vector<FrameRule> rules;
  std::vector<std::string> names;
  const PSdesigner* designer = nullptr;
  // Checks made per frame.
  std::map<std::size_t, int> made;

 private:
  std::map<const BridgePoint*, std::unique_ptr<PointStressChecks>> records_;
};

// The real designer with the analysis steps between trials counted instead of run.
class CountingDesigner : public PSdesigner {
 public:
  explicit CountingDesigner(PSStressCheckRunner* checks) : PSdesigner(checks) {}
  int setUps = 0;
  int recomputes = 0;

 protected:
  void setUpResponses() override { ++setUps; }
  void recomputePrestress() override { ++recomputes; }
};

class ProgressPump : public MessagePump {
 public:
  void addMessage(UserMessage message) override { messages.push_back(message.text); }
  void stepProgress(std::string text) override { steps.push_back(std::move(text)); }
  bool isCancelRequested() override { return cancelAfter >= 0 && ++cancelQuestions > cancelAfter; }
  std::vector<std::string> messages;
  std::vector<std::string> steps;
  int cancelAfter = -1;
  int cancelQuestions = 0;
};

// Trials of a bisection from the maximum that runs while the interval is not below the
// tolerance: the interval after trial k is maximum / 2^(k-1).
std::size_t halvings(double maximum, double tolerance) {
  std::size_t trials = 1;
  for (double width = maximum; width >= tolerance; width /= 2.0) ++trials;
  return trials;
}

class PSdesignerTest : public PrestressTest {
 protected:
  void SetUp() override {
    PrestressTest::SetUp();
    checks.listen();
    guard_.pump(pump);
    settings().applyDesignDefaults();
  }

  AppSettings& settings() { return *environment().manager().getAppSettings(); }

  // Frames of one 100 ft span each, split by expansion joints, one cable per frame; the
  // designed flags say which cables ask for design.
  void buildFrames(const std::vector<bool>& designed) {
    std::vector<double> lengths(designed.size(), 100.0);
    addSpans(lengths);
    addSupports();
    for (std::size_t i = 0; i < designed.size(); ++i) {
      CableInput in;
      in.firstSpan = in.lastSpan = static_cast<int>(i) + 1;
      in.design = designed[i];
      addCable(in);
    }
    for (int i = 1; i < static_cast<int>(designed.size()); ++i)
      model_->getConnectivity()->getSubAhedOfSpan(spans_[static_cast<std::size_t>(i - 1)])->setJointed(true);
    layOut();
    losses_ = &environment().manager().makePrestressLossManager();
    losses_->computeInitialLosses();
  }

  CountingDesigner& run() {
    designer_ = std::make_unique<CountingDesigner>(&checks);
    checks.designer = designer_.get();
    designer_->design();
    return *designer_;
  }

  // The history's trials of one run and frame.
  std::vector<double> trials(const std::string& kind, std::size_t frame = 0) const {
    std::vector<double> out;
    const FramePrestressLoss* item = losses_->getFrameLosses()[frame];
    for (const PSdesignInfo* info : designer_->getDesignHistory()) {
      if (info->getDesignType() != kind || info->getFrameLoss() != item) continue;
      out.push_back(kind == "pjack" ? info->getPjack() : kind == "fpc" ? info->getFc() : info->getFci());
    }
    return out;
  }

  ProgressPump pump;
  RuleChecks checks;
  PrestressLossManager* losses_ = nullptr;

 private:
  ProgramGuard guard_;
  std::unique_ptr<CountingDesigner> designer_;
};

}  // namespace

TEST_F(PSdesignerTest, DefaultsAreTheDocumentsUSDesignSettings) {
  EXPECT_EQ(settings().getPSDIterations("even"), 4);
  EXPECT_EQ(settings().getPSDIterations("fail"), 8);
  EXPECT_NEAR(settings().getPSDPjack("max"), kMaxPjack, 1e-6 * kMaxPjack);
  EXPECT_NEAR(settings().getPSDPjack("tol"), kTolPjack, 1e-6 * kTolPjack);
  EXPECT_NEAR(settings().getPSDFpc("max"), kMaxStrength, 1e-6 * kMaxStrength);
  EXPECT_NEAR(settings().getPSDFci("tol"), kTolStrength, 1e-6 * kTolStrength);
}

TEST_F(PSdesignerTest, WithoutADesignedCableNothingIsTriedAndTheDesignSucceeds) {
  buildFrames({false});
  const CountingDesigner& designer = run();
  EXPECT_TRUE(designer.getDesignItems().empty());
  EXPECT_TRUE(designer.getDesignHistory().empty());
  EXPECT_TRUE(designer.isDesignSuccessful());
  EXPECT_TRUE(designer.isFcDesignSuccessful());
  EXPECT_TRUE(designer.isFciDesignSuccessful());
  EXPECT_EQ(designer.setUps, 0);
  EXPECT_TRUE(checks.names.empty());
  EXPECT_TRUE(pump.steps.empty());
  EXPECT_TRUE(pump.messages.empty());
}

TEST_F(PSdesignerTest, AMaximumThatPassesStartsTheBisectionAtOnceAndEndsWithinTheTolerance) {
  buildFrames({true});
  const double need = 4528.0 * kKip;
  checks.rules = {{need, 1e300, 5.0 * kKsi, 4.0 * kKsi}};
  const CountingDesigner& designer = run();
  ASSERT_TRUE(designer.isDesignSuccessful());
  const std::vector<double> pjack = trials("pjack");
  ASSERT_GE(pjack.size(), 3u);
  EXPECT_DOUBLE_EQ(pjack[0], kMaxPjack);
  EXPECT_DOUBLE_EQ(pjack[1], kMaxPjack / 2.0);
  EXPECT_DOUBLE_EQ(pjack[2], kMaxPjack / 4.0);
  // 40000 kip halved until the interval is below 10 kip: 13 trials.
  EXPECT_EQ(pjack.size(), 13u);
  ASSERT_EQ(designer.getDesignedPjack().size(), 1u);
  EXPECT_GE(designer.getDesignedPjack()[0], need);
  EXPECT_LE(designer.getDesignedPjack()[0], need + kTolPjack);
  // The designed force stays on the tendon, and the responses are recomputed for it.
  EXPECT_DOUBLE_EQ(losses_->getFrameLosses()[0]->getTendons()[0]->getPjack(), designer.getDesignedPjack()[0]);
  EXPECT_EQ(designer.setUps, 1);
  EXPECT_EQ(designer.recomputes, 14);

  // The strengths end just above the need.
  for (const auto& [kind, need, designed] :
       {std::tuple<std::string, double, std::vector<double>>{"fpc", 5.0 * kKsi, designer.getDesignedFc()},
        {"fci", 4.0 * kKsi, designer.getDesignedFci()}}) {
    SCOPED_TRACE(kind);
    // The interval halves from 8 ksi until it is below 0.25 ksi; where the last halving lands
    // on the tolerance itself, rounding decides.
    const std::size_t most = kind == "fpc"
                                 ? halvings(settings().getPSDFpc("max"), settings().getPSDFpc("tol"))
                                 : halvings(settings().getPSDFci("max"), settings().getPSDFci("tol"));
    EXPECT_EQ(most, 7u);
    EXPECT_LE(trials(kind).size(), most);
    EXPECT_GE(trials(kind).size(), most - 1);
    ASSERT_EQ(designed.size(), 1u);
    EXPECT_GE(designed[0], need);
    EXPECT_LE(designed[0], need + kTolStrength);
  }
  const std::size_t strengthTrials = trials("fpc").size() + trials("fci").size();
  EXPECT_EQ(static_cast<std::size_t>(designer.getTrialCount()), 13 + 1 + strengthTrials);
  for (const std::string& name : checks.names) EXPECT_EQ(name, "respPjack");
  EXPECT_EQ(checks.names.size(), 13 + strengthTrials);
}

TEST_F(PSdesignerTest, AFrameThatFailsAtTheMaximumStepsDownEvenlyBeforeBisecting) {
  buildFrames({true});
  checks.rules = {{0.2 * kMaxPjack, 0.3 * kMaxPjack}};
  const CountingDesigner& designer = run();
  ASSERT_TRUE(designer.isDesignSuccessful());
  const std::vector<double> pjack = trials("pjack");
  ASSERT_GE(pjack.size(), 6u);
  const double expected[] = {1.0, 0.75, 0.5, 0.25, 0.125, 0.1875};
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_DOUBLE_EQ(pjack[i], expected[i] * kMaxPjack) << "trial " << i + 1;
  EXPECT_GE(designer.getDesignedPjack()[0], 0.2 * kMaxPjack);
  EXPECT_LE(designer.getDesignedPjack()[0], 0.2 * kMaxPjack + kTolPjack);
}

TEST_F(PSdesignerTest, TheHistoryKeepsTheWorstFailingCheckElseTheClosestPassingOne) {
  buildFrames({true});
  checks.rules = {{0.6 * kMaxPjack, 2.0 * kMaxPjack}};
  const CountingDesigner& designer = run();
  const std::vector<const PSdesignInfo*> history = designer.getDesignHistory();
  ASSERT_GE(history.size(), 2u);
  // At the maximum both tension checks pass; the final one lies closer to its limit.
  const PSdesignInfo& first = *history[0];
  EXPECT_EQ(first.getStatus(), "pass");
  EXPECT_EQ(first.getStressCheck(), "Final Tens");
  EXPECT_EQ(first.getLoadCase(), "case of Final Tens");
  EXPECT_NEAR(first.getStressDifference(), 0.4 * kMaxPjack, 1e-6 * kMaxPjack);
  EXPECT_EQ(first.getLocation(), losses_->getFrameLosses()[0]->getBridgePoints(true).front());
  EXPECT_EQ(first.getFrameLoss(), losses_->getFrameLosses()[0]);
  EXPECT_EQ(first.getDesignType(), "pjack");
  const PSdesignInfo& second = *history[1];
  EXPECT_EQ(second.getStatus(), "fail");
  EXPECT_NEAR(second.getStressDifference(), 0.1 * kMaxPjack, 1e-6 * kMaxPjack);
  // The strengths are judged with the designed force and the other input strength.
  for (const PSdesignInfo* info : history) {
    if (info->getDesignType() == "pjack") continue;
    EXPECT_DOUBLE_EQ(info->getPjack(), designer.getDesignedPjack()[0]);
    const std::string expected = info->getDesignType() == "fpc" ? "Final Comp" : "Initial Comp";
    EXPECT_EQ(info->getStressCheck(), expected);
  }
}

TEST_F(PSdesignerTest, AFrameThatNeverPassesStopsAfterTheFailIterationsWithTheFailureText) {
  buildFrames({true});
  checks.rules = {{2.0 * kMaxPjack}};
  const CountingDesigner& designer = run();
  EXPECT_FALSE(designer.isDesignSuccessful());
  EXPECT_TRUE(designer.getDesignedPjack().empty());
  const std::vector<const PSdesignInfo*> history = designer.getDesignHistory();
  ASSERT_EQ(history.size(), 8u);
  for (const PSdesignInfo* info : history) EXPECT_EQ(info->getStatus(), "fail");
  EXPECT_TRUE(trials("fpc").empty());
  ASSERT_EQ(pump.messages.size(), 1u);
  EXPECT_EQ(pump.messages[0], kPjackFailure);

  // A batch run refuses the analysis with its own text, which names the frame and gives this
  // advice: the designer adds nothing to it.
  pump.messages.clear();
  environment().manager().setBatchMode();
  EXPECT_FALSE(run().isDesignSuccessful());
  EXPECT_TRUE(pump.messages.empty());
}

TEST_F(PSdesignerTest, ProgressShowsAtMostThirtyStepsFilledUpWithEmptyTexts) {
  buildFrames({true});
  checks.rules = {{4528.0 * kKip, 1e300, 5.0 * kKsi, 4.0 * kKsi}};
  // Fewer trials than the budget: the steps left are empty.
  const int trialCount = run().getTrialCount();
  ASSERT_LT(trialCount, 30);
  ASSERT_EQ(pump.steps.size(), 30u);
  EXPECT_EQ(pump.steps[0], "Designing P-jack  (40000.0 kip)...");
  EXPECT_EQ(pump.steps[13], "Updating for designed P-jack...");
  EXPECT_EQ(pump.steps[14], "Designing f'c  (8.00 ksi)...");
  EXPECT_EQ(pump.steps[21], "Designing f'ci  (8.00 ksi)...");
  for (std::size_t i = static_cast<std::size_t>(trialCount); i < 30; ++i) EXPECT_EQ(pump.steps[i], "");
  EXPECT_EQ(run().getStepCount(), 30);

  // A finer tolerance takes more trials than the budget; the later ones show nothing.
  pump.steps.clear();
  settings().setPSDPjack("tol", 1e-3);
  const CountingDesigner& fine = run();
  EXPECT_GT(fine.getTrialCount(), 30);
  ASSERT_EQ(pump.steps.size(), 30u);
  for (const std::string& step : pump.steps) EXPECT_EQ(step.rfind("Designing P-jack  (", 0), 0u) << step;
}

TEST_F(PSdesignerTest, StrengthMessagesComeOnceAndInBatchModeToo) {
  buildFrames({true, true});
  for (FramePrestressLoss* frame : losses_->getFrameLosses()) {
    frame->setFprimeC(9.0 * kKsi);
    frame->setFci(5.0 * kKsi);
  }
  checks.rules = {{1000.0 * kKip, 1e300, 6.0 * kKsi, 3.0 * kKsi},
                  {1000.0 * kKip, 1e300, 6.0 * kKsi, 3.0 * kKsi}};
  const CountingDesigner& designer = run();
  ASSERT_TRUE(designer.isDesignSuccessful());
  ASSERT_TRUE(designer.isFcDesignSuccessful());
  // The design gave 6.x ksi against the input 9 ksi, and the input f'ci back.
  ASSERT_EQ(pump.messages.size(), 1u);
  EXPECT_EQ(pump.messages[0], "User supplied f'c is greater than the design maximum.");
  for (FramePrestressLoss* frame : losses_->getFrameLosses())
    EXPECT_DOUBLE_EQ(frame->getFprimeC(), 9.0 * kKsi);

  // The batch log gets them as the window does.
  pump.messages.clear();
  environment().manager().setBatchMode();
  run();
  EXPECT_EQ(pump.messages, std::vector<std::string>{"User supplied f'c is greater than the design maximum."});
}

TEST_F(PSdesignerTest, FailureMessagesNameTheRunsThatFailedAndTheStrengthsThatGrew) {
  const std::string tooLow = "This situation might arise from the maximum design\r\nvalue being set too low.";
  const std::string adjust =
      "Check the prestress report to find the required\r\n"
      "values, adjust the model accordingly, and re-analyze\r\n"
      "in order to pass the stress checks.";
  const struct {
    const char* name;
    double minFc, minFci;
    std::string message;
  } cases[] = {
      {"both below the inputs", 1.0 * kKsi, 1.0 * kKsi, ""},
      {"f'c failed", 9.0 * kKsi, 1.0 * kKsi, "Design for f'c failed.\r\n\r\n" + tooLow},
      {"both failed", 9.0 * kKsi, 9.0 * kKsi,
       "Design for f'c failed.\r\n\r\nDesign for f'ci failed.\r\n\r\n" + tooLow},
      {"f'c larger", 7.0 * kKsi, 1.0 * kKsi,
       "The designed f'c is larger than the input f'c.\r\n\r\n" + adjust},
      {"f'ci failed, f'c larger", 7.0 * kKsi, 9.0 * kKsi,
       "Design for f'ci failed.\r\n\r\n" + tooLow + "\r\n\r\n\r\n" +
           "The designed f'c is larger than the input f'c.\r\n\r\n" + adjust},
  };
  buildFrames({true});
  FramePrestressLoss& frame = *losses_->getFrameLosses()[0];
  frame.setFprimeC(5.0 * kKsi);
  frame.setFci(4.0 * kKsi);
  frame.setEci(3000.0 * kKsi);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pump.messages.clear();
    checks.rules = {{1000.0 * kKip, 1e300, c.minFc, c.minFci}};
    const CountingDesigner& designer = run();
    EXPECT_EQ(designer.isFcDesignSuccessful(), c.minFc < kMaxStrength);
    EXPECT_EQ(designer.getDesignedFc().empty(), c.minFc > kMaxStrength);
    if (c.message.empty())
      EXPECT_TRUE(pump.messages.empty());
    else
      EXPECT_EQ(pump.messages, std::vector<std::string>{c.message});
    // The model keeps its own strengths whatever the design found.
    EXPECT_DOUBLE_EQ(frame.getFprimeC(), 5.0 * kKsi);
    EXPECT_DOUBLE_EQ(frame.getFci(), 4.0 * kKsi);
    EXPECT_DOUBLE_EQ(frame.getEci(), 3000.0 * kKsi);
  }
}

TEST_F(PSdesignerTest, SettingsThatCannotEndTheDesignRefuseItBeforeTheFirstTrial) {
  const struct {
    const char* key;
    void (*spoil)(AppSettings&);
  } cases[] = {
      {"PSDmaxPjack", [](AppSettings& s) { s.setPSDPjack("max", 0.0); }},
      {"PSDtolPjack", [](AppSettings& s) { s.setPSDPjack("tol", 0.0); }},
      {"PSDmaxFpc", [](AppSettings& s) { s.setPSDFpc("max", -1.0); }},
      {"PSDtolFpc", [](AppSettings& s) { s.setPSDFpc("tol", std::nan("")); }},
      {"PSDmaxFci", [](AppSettings& s) { s.setPSDFci("max", HUGE_VAL); }},
      {"PSDtolFci", [](AppSettings& s) { s.setPSDFci("tol", 0.0); }},
      {"PSDevenSteps", [](AppSettings& s) { s.setPSDIterations("even", 0); }},
      {"PSDfailIters", [](AppSettings& s) { s.setPSDIterations("fail", -3); }},
  };
  buildFrames({true});
  checks.rules = {{1000.0 * kKip}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    settings().applyDesignDefaults();
    c.spoil(settings());
    pump.messages.clear();
    pump.steps.clear();
    checks.names.clear();
    const CountingDesigner& designer = run();
    EXPECT_FALSE(designer.isDesignSuccessful());
    EXPECT_TRUE(designer.getDesignHistory().empty());
    EXPECT_TRUE(checks.names.empty());
    EXPECT_EQ(designer.setUps, 0);
    ASSERT_EQ(pump.messages.size(), 1u);
    EXPECT_NE(pump.messages[0].find(std::string("\"") + c.key + "\""), std::string::npos) << pump.messages[0];
  }
}

TEST_F(PSdesignerTest, ToleranceFinerThanTheNumbersResolveIsRefusedByName) {
  // Neighbouring doubles near 40000 kip lie 7.5e-9 lb apart and near 8 ksi 2.3e-10 psf: a
  // bisection held to 1e-12 could never get there.
  const struct {
    const char* key;
    const char* maximum;
    void (*spoil)(AppSettings&);
  } cases[] = {
      {"PSDtolPjack", "PSDmaxPjack", [](AppSettings& s) { s.setPSDPjack("tol", 1e-12); }},
      {"PSDtolFpc", "PSDmaxFpc", [](AppSettings& s) { s.setPSDFpc("tol", 1e-12); }},
      {"PSDtolFci", "PSDmaxFci", [](AppSettings& s) { s.setPSDFci("tol", 1e-12); }},
      // Just below a millionth of a millionth of a thousandth of the maximum.
      {"PSDtolPjack", "PSDmaxPjack", [](AppSettings& s) { s.setPSDPjack("tol", 0.99e-15 * kMaxPjack); }},
  };
  buildFrames({true});
  checks.rules = {{1000.0 * kKip, 1e300, 5.0 * kKsi, 4.0 * kKsi}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    settings().applyDesignDefaults();
    c.spoil(settings());
    pump.messages.clear();
    checks.names.clear();
    const CountingDesigner& designer = run();
    EXPECT_FALSE(designer.isDesignSuccessful());
    EXPECT_EQ(designer.getTrialCount(), 0);
    EXPECT_TRUE(checks.names.empty());
    ASSERT_EQ(pump.messages.size(), 1u);
    EXPECT_EQ(pump.messages[0], std::string("The prestress design setting \"") + c.key +
                                    "\" is finer than the design can resolve: it must be at least 1e-15 "
                                    "times \"" +
                                    c.maximum + "\".\r\nThe design was not run.");
  }
}

TEST_F(PSdesignerTest, TheFinestToleranceAllowedEndsEveryRunWithinItsHalvings) {
  // At 1e-15 of the maximum each run halves its range about 50 times, and no more: its trials
  // are bounded by the even steps and the halvings down to the tolerance.
  buildFrames({true});
  const double need = 4528.0 * kKip;
  checks.rules = {{need, 1e300, 5.0 * kKsi, 4.0 * kKsi}};
  settings().setPSDPjack("tol", 1e-15 * kMaxPjack);
  settings().setPSDFpc("tol", 1e-15 * kMaxStrength);
  settings().setPSDFci("tol", 1e-15 * kMaxStrength);
  const CountingDesigner& designer = run();
  ASSERT_TRUE(designer.isDesignSuccessful());
  ASSERT_TRUE(designer.isFcDesignSuccessful());
  ASSERT_TRUE(designer.isFciDesignSuccessful());
  const double halvings = std::ceil(std::log2(1e15));  // 50
  EXPECT_LE(trials("pjack").size(), 4 + halvings + 2);
  EXPECT_GE(trials("pjack").size(), halvings);
  for (const char* kind : {"fpc", "fci"}) {
    SCOPED_TRACE(kind);
    EXPECT_LE(trials(kind).size(), halvings + 2);
    EXPECT_GE(trials(kind).size(), halvings);
  }
  // The answers lie where the checks change, as closely as the checks' own rounding tells.
  EXPECT_NEAR(designer.getDesignedPjack()[0], need, 1e-9 * need);
  EXPECT_NEAR(designer.getDesignedFc()[0], 5.0 * kKsi, 1e-9 * kKsi);
  EXPECT_NEAR(designer.getDesignedFci()[0], 4.0 * kKsi, 1e-9 * kKsi);
}

TEST_F(PSdesignerTest, ACancelStoresNoResultAndEndsTheDesign) {
  buildFrames({true});
  checks.rules = {{1000.0 * kKip}};
  // The first trial passes; the cancel comes with the third.
  pump.cancelAfter = 2;
  const CountingDesigner& designer = run();
  EXPECT_FALSE(designer.isDesignSuccessful());
  EXPECT_TRUE(designer.getDesignedPjack().empty());
  EXPECT_EQ(trials("pjack").size(), 2u);
  EXPECT_TRUE(trials("fpc").empty());
  EXPECT_TRUE(pump.messages.empty());
  EXPECT_EQ(pump.steps.size(), 30u);
}

TEST_F(PSdesignerTest, EachRunCountsOnlyItsOwnChecksAndOnlyInTheDesignedFrames) {
  buildFrames({true, false});
  const BridgePoint& designed = *losses_->getFrameLosses()[0]->getBridgePoints(true).front();
  const BridgePoint& plain = *losses_->getFrameLosses()[1]->getBridgePoints(true).front();
  ASSERT_EQ(losses_->getDesignedFrameLosses().size(), 1u);
  CountingDesigner designer(nullptr);
  // Outside a run every check counts, the plain frame's too.
  EXPECT_TRUE(designer.isCheckRelevant("initial", "compression", plain));
  EXPECT_TRUE(designer.isCheckRelevant("final", "tension", designed));

  // Each run is seen from inside its checks.
  checks.rules = {{1000.0 * kKip}, {}};
  std::map<std::string, std::set<std::string>> seen;
  for (const PSdesignInfo* info : run().getDesignHistory())
    seen[info->getDesignType()].insert(info->getStressCheck());
  EXPECT_EQ(seen["pjack"], (std::set<std::string>{"Final Tens"}));
  EXPECT_EQ(seen["fpc"], (std::set<std::string>{"Final Comp"}));
  EXPECT_EQ(seen["fci"], (std::set<std::string>{"Initial Comp"}));
  EXPECT_GT(checks.made[0], 0);
  EXPECT_EQ(checks.made[1], 0);
}

}  // namespace prestress_test
