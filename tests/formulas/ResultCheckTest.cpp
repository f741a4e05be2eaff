/*
 * Checks the records that hold the outcome of a design check. A ResultCheck starts as not checked,
 * a ratio or stress test fills in value, limit and status, and reset returns it to the start. The
 * tests fix the pass rule at its boundaries and what survives a reset, a copy or an assignment
 * through the base class. StrengthCheck adds fields to the same record, ServiceCheck is built from
 * one, and PointStressChecks gathers several for a point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formulas/PointStressChecks.h"
#include "formulas/ResultCheck.h"
#include "formulas/ServiceCheck.h"
#include "formulas/StrengthCheck.h"
#include "model/BridgePoint.h"

namespace {

TEST(ResultCheckTest, StartsNotCheckedWithItsNameAndTolerance) {
  const ResultCheck check("Flexure");
  EXPECT_TRUE(check.isNotChecked());
  EXPECT_FALSE(check.isChecked());
  EXPECT_EQ(check.getName(), "Flexure");
  EXPECT_EQ(check.getRemark(), "");
  EXPECT_EQ(check.getTolerance(), 1e-5);
}

// One row of the ratio table: inputs, the expected verdict and the expected value / limit.
struct RatioCase {
  const char* what;
  bool capacity;  // the capacity test, else the demand test
  double value, limit;
  bool passes;
  double ratio;
};

// A capacity passes from 1 - 1e-5 upwards and a demand up to 1 + 1e-5, both ends included. Zero
// against zero has ratio 0 in both tests, so it fails as a capacity but passes as a demand.
TEST(ResultCheckTest, RatioTestsPassWithinTheRelativeTolerance) {
  const RatioCase cases[] = {
      {"capacity of nothing", true, 0.0, 5.0, false, 0.0},
      {"capacity exactly 1 - 1e-5 short", true, 1.0 - 1e-5, 1.0, true, 1.0 - 1e-5},
      {"capacity just below the tolerance", true, 1.0 - 1.1e-5, 1.0, false, 1.0 - 1.1e-5},
      {"capacity of a negative pair", true, -12.0, -10.0, true, 1.2},
      {"demand exactly 1 + 1e-5 over", false, 1.0 + 1e-5, 1.0, true, 1.0 + 1e-5},
      {"demand just above the tolerance", false, 1.0 + 1.1e-5, 1.0, false, 1.0 + 1.1e-5},
      {"demand below the limit", false, 3.0, 4.0, true, 0.75},
      {"zero capacity against zero demand", true, 0.0, 0.0, false, 0.0},
      {"zero demand against zero allowed", false, 0.0, 0.0, true, 0.0},
  };
  for (const RatioCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new record for each row keeps the status of one case out of the next.
    ResultCheck check("c");
    const bool passed =
        c.capacity ? check.checkMinRatio(c.value, c.limit) : check.checkMaxRatio(c.value, c.limit);
    EXPECT_EQ(passed, c.passes);
    EXPECT_EQ(check.isOK(), c.passes);
    // After a test exactly one of OK and NG holds.
    EXPECT_EQ(check.isNG(), !c.passes);
    EXPECT_NEAR(check.getRatio(), c.ratio, 1e-15);
    EXPECT_EQ(check.getValue(), c.value);
    EXPECT_EQ(check.getLimit(), c.limit);
  }
}

// Division by a zero limit would give infinity, so only finiteness is asked for, not a particular
// ratio. The verdicts still differ: any demand over nothing fails, any capacity over nothing
// passes.
TEST(ResultCheckTest, AnAmountAgainstANothingLimitHasAFiniteRatio) {
  ResultCheck demand("d");
  EXPECT_FALSE(demand.checkMaxRatio(2.0, 0.0));
  EXPECT_TRUE(std::isfinite(demand.getRatio()));
  ResultCheck capacity("c");
  EXPECT_TRUE(capacity.checkMinRatio(2.0, 0.0));
  EXPECT_TRUE(std::isfinite(capacity.getRatio()));
}

struct StressCase {
  double limit, stress;
  bool passes;
};

// A positive limit is an upper bound and a negative one a lower bound, so 3.0 passes against -2.0.
// A zero limit acts as a lower bound: 7.0 passes and -0.1 fails.
TEST(ResultCheckTest, StressTestReadsTheDirectionFromTheSignOfTheLimit) {
  const StressCase cases[] = {
      {1.0, 1.0, true},    {1.0, -50.0, true}, {1.0, 1.5, false}, {-2.0, -2.0, true}, {-2.0, 3.0, true},
      {-2.0, -2.1, false}, {0.0, 0.0, true},   {0.0, 7.0, true},  {0.0, -0.1, false},
  };
  for (const StressCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << " stress " << c.stress);
    ResultCheck check("s");
    EXPECT_EQ(check.checkStress(c.stress, c.limit), c.passes);
    EXPECT_EQ(check.isOK(), c.passes);
    // The stress test sets no ratio; it reports the unsigned distance to the limit, 0.5 for 1.5
    // against 1.0.
    EXPECT_EQ(check.getRatio(), 0.0);
    EXPECT_DOUBLE_EQ(check.getDifference(), std::fabs(c.stress - c.limit));
  }
}

// Only the status is replaced by a test. The remark of an earlier setNG stays until another call
// sets it, so it can stand beside a passing status.
TEST(ResultCheckTest, ATestKeepsTheRemarkButReplacesItsStatus) {
  ResultCheck check("c");
  check.setNG("too short");
  EXPECT_TRUE(check.isNG());
  EXPECT_TRUE(check.checkMinRatio(2.0, 1.0));
  EXPECT_TRUE(check.isOK());
  EXPECT_EQ(check.getRemark(), "too short");

  check.setNotApplicable("no tendons");
  EXPECT_TRUE(check.isNotApplicable());
  // Not applicable counts as checked: the question has been answered.
  EXPECT_TRUE(check.isChecked());
  check.setOK("fine");
  EXPECT_TRUE(check.isOK());
  EXPECT_EQ(check.getRemark(), "fine");
}

TEST(ResultCheckTest, ResetForgetsTheOutcomeButKeepsTheName) {
  ResultCheck check("Shear");
  check.setRemark("r");
  // This leaves value 5, limit 1 and difference 4, so the zeros after reset are real clearing.
  check.checkStress(5.0, 1.0);
  check.reset();
  EXPECT_TRUE(check.isNotChecked());
  EXPECT_EQ(check.getName(), "Shear");
  EXPECT_EQ(check.getRemark(), "");
  EXPECT_EQ(check.getValue(), 0.0);
  EXPECT_EQ(check.getLimit(), 0.0);
  EXPECT_EQ(check.getRatio(), 0.0);
  EXPECT_EQ(check.getDifference(), 0.0);
  EXPECT_EQ(check.getTolerance(), 1e-5);
}

// The name and the extreme event flag come from the constructor and identify the record, so reset
// leaves them.
TEST(StrengthCheckTest, ResetKeepsNameAndExtremeEventAndClearsTheRest) {
  StrengthCheck check("EXT-I", true);
  check.setFactoredMoment(120.0);
  check.setResistanceFactor(0.9);
  check.setControlText("1.2 Mcr");
  check.checkMinRatio(100.0, 120.0);
  check.reset();
  EXPECT_EQ(check.getName(), "EXT-I");
  EXPECT_TRUE(check.isExtremeEvent());
  EXPECT_TRUE(check.isNotChecked());
  EXPECT_EQ(check.getFactoredMoment(), 0.0);
  EXPECT_EQ(check.getResistanceFactor(), 0.0);
  EXPECT_EQ(check.getControlText(), "");

  // Reset through the base class reaches the strength fields too.
  check.setControlText("4/3 Mu");
  // This works only if reset is dispatched virtually; otherwise the control text would survive.
  ResultCheck& base = check;
  base.reset();
  EXPECT_EQ(check.getControlText(), "");
}

// Assignment through the base reference copies the base part alone. That part includes the name,
// so STR-I becomes other while the factor of 0.9 stays.
TEST(StrengthCheckTest, AssigningABaseRecordKeepsTheStrengthFields) {
  StrengthCheck check("STR-I", false);
  check.setResistanceFactor(0.9);
  ResultCheck other("other");
  other.checkMinRatio(2.0, 1.0);
  static_cast<ResultCheck&>(check) = other;
  EXPECT_EQ(check.getName(), "other");
  EXPECT_TRUE(check.isOK());
  EXPECT_EQ(check.getResistanceFactor(), 0.9);
}

TEST(ServiceCheckTest, CopiesEveryFieldOfTheCheck) {
  ResultCheck check("Final Comp");
  check.setRemark("r");
  // -3.0 is beyond the lower bound of -2.0, which gives NG and a difference of 1.
  check.checkStress(-3.0, -2.0);
  const ServiceCheck service(check);
  EXPECT_EQ(service.getName(), "Final Comp");
  EXPECT_EQ(service.getRemark(), "r");
  EXPECT_TRUE(service.isNG());
  EXPECT_EQ(service.getValue(), -3.0);
  EXPECT_EQ(service.getLimit(), -2.0);
  EXPECT_EQ(service.getDifference(), 1.0);
}

// Checks and labels are parallel lists: entry i of one belongs to entry i of the other.
TEST(PointStressChecksTest, KeepsChecksAndLabelsInOrderAndClearsThemTogether) {
  PointStressChecks checks;
  const BridgePoint at;
  const BridgePoint* point = &at;
  checks.setPoint(point);
  for (const char* name : {"a", "b", "c"}) checks.addCheck(ResultCheck(name), std::string("label ") + name);
  // The size is asserted, not just expected, because the lines below index into the lists.
  ASSERT_EQ(checks.getChecks().size(), 3u);
  EXPECT_EQ(checks.getChecks()[0].getName(), "a");
  EXPECT_EQ(checks.getChecks()[2].getName(), "c");
  EXPECT_EQ(checks.getLabels()[1], "label b");
  EXPECT_EQ(checks.getPoint(), point);
  checks.clear();
  EXPECT_TRUE(checks.getChecks().empty());
  EXPECT_TRUE(checks.getLabels().empty());
  // clear drops the point as well, and the object holds only its address, so the point must
  // outlive its use there.
  EXPECT_EQ(checks.getPoint(), nullptr);
}

}  // namespace
