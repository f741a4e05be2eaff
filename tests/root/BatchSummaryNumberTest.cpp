// The batch summary's numbers as the report gives them, and a value of enormous size (a load
// modifier the input uses as "no limit") with an exponent instead of 309 digits.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "loads/LoadManager.h"
#include "prestress/PrestressSummary.h"
#include "root/BatchSummary.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "units/UnitsCfg.h"

namespace batch_summary_number_test {

class BatchSummaryNumberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fillProgramContext(program_.context());
    program_.pump(pump_);
    manager_ = std::make_unique<AppManager>();
    manager_->setBatchMode();
    manager_->reset();
    loadDocument(*manager_, std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv");
    manager_->resetStatus();
    manager_->runAnalysis();
  }
  void TearDown() override {
    manager_.reset();
    resetUserUnitsCfg();
  }

  ProgramGuard program_;
  MessagePump pump_;
  std::unique_ptr<AppManager> manager_;
};

}  // namespace batch_summary_number_test

using batch_summary_number_test::BatchSummaryNumberTest;

// The load modifier is read when the summary is written, so a value no analysis would take can be
// set after it: an LFD document carries its eta unused, whatever its size.
TEST_F(BatchSummaryNumberTest, TheLoadModifierOfEnormousSizeTakesAnExponent) {
  ASSERT_TRUE(manager_->stageReached(AnalysisStage::specCheck));
  const std::vector<std::string> sound = describeFactoredResults(*manager_);
  ASSERT_FALSE(sound.empty());
  EXPECT_EQ(sound[0], "Factored moments, final stage (eta 1.00), every load case's extreme:");

  // With two decimals, thirteen digits before the point are the most a double's fifteen allow.
  for (const auto& [eta, text] :
       {std::pair{1e308, "1.00E+308"}, std::pair{-2.5e15, "-2.50E+15"}, std::pair{1.234e14, "1.23E+14"},
        std::pair{9999999999999.99, "9999999999999.99"}}) {
    SCOPED_TRACE(text);
    manager_->getLoadManager()->setEtaFactors(1.0, 1.0, eta);
    const std::vector<std::string> lines = describeFactoredResults(*manager_);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0],
              std::string("Factored moments, final stage (eta ") + text + "), every load case's extreme:");
    // The rest is unchanged: the moments were factored before.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              std::vector<std::string>(sound.begin() + 1, sound.end()));
  }
  // No line of the whole summary holds more digits in a row than a double has.
  manager_->getLoadManager()->setEtaFactors(1.0, 1.0, 1e308);
  const std::regex longRun("[0-9]{17}");
  for (const std::string& line : describeBatchResults(*manager_))
    EXPECT_FALSE(std::regex_search(line, longRun)) << line;
}

// Every figure of the prestress lines goes through the number rule it is handed, in its quantity
// and with the report's decimals: a rule that marks them leaves no digit of a figure behind.
TEST_F(BatchSummaryNumberTest, EveryFigureOfThePrestressLinesGoesThroughTheRuleItIsHanded) {
  ASSERT_TRUE(manager_->stageReached(AnalysisStage::specCheck));
  const std::vector<std::string> lines =
      describePrestressResults(*manager_, [](double, UnitKey quantity, int decimals) {
        return "<" + std::string(quantity.text()) + " " + std::to_string(decimals) + ">";
      });
  const std::string stress = "<stress 2>";
  const std::string force = "<force 2>";
  const std::string moment = "<moment 2>";
  const std::string forces =
      force + ", " + force + ", " + force + ", " + moment + ", " + moment + ", " + moment;
  auto camber = [](const std::string& span) {
    return "  " + span +
           ": <major_length 2> (DL <major_length 3>, ADL <major_length 3>, PS <major_length 3>)";
  };
  const std::vector<std::string> expected = {
      "Prestress after all losses:",
      "  Frame 1 cable: mean stress " + stress + " (jacking stress " + stress + ")",
      "  Frame 2 cable: mean stress " + stress + " (jacking stress " + stress + ")",
      "Prestress design, 29 trials:",
      "  Frame 2: P-jack <force 1>, f'c " + stress + ", f'ci " + stress,
      "Camber at mid-span: (DL + ADL + PS) * 3 of the unfactored displacements; positive camber indicates net "
      "downward deflection:",
      camber("Span 1"),
      camber("Span 2"),
      camber("Span 3"),
      "Hinge curl (AX, VY, VZ, TX, MY, MZ):",
      "  Span 3 (dead-load moment up to " + moment + "):",
      "    dead load: " + forces,
      "    added dead load: " + forces,
      "    prestress: " + forces,
  };
  EXPECT_EQ(lines, expected);
}
