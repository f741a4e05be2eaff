/*
 * Tests the record of one fatigue check, which holds three sections and a stress range.
 * setStressRange() takes the larger stress, the smaller stress and the allowed range, and judges
 * their difference at once.
 */
#include <gtest/gtest.h>

#include "checks/FatigueCheck.h"

namespace {

TEST(FatigueCheckTest, StartsWithDefaultSectionsAndNoStresses) {
  const FatigueCheck check("FAT");
  EXPECT_EQ(check.getName(), "FAT");
  EXPECT_TRUE(check.isNotChecked());
  for (int i = 0; i < 3; ++i) {
    // Before reset() the three sections share kind 2; only reset() gives each the kind of its own
    // index.
    EXPECT_EQ(check.getSection(i).getKind(), 2);
    EXPECT_EQ(check.getSection(i).getI(), 0.0);
    EXPECT_EQ(check.getSection(i).getS(), 0.0);
  }
  EXPECT_EQ(check.getStressRange(), 0.0);
}

TEST(FatigueCheckTest, ResetGivesTheSectionsTheirKindsAndZeroesTheStresses) {
  FatigueCheck check("FAT");
  check.setStressRange(10.0, 3.0, 6.0);
  check.reset();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(check.getSection(i).getKind(), i);
  EXPECT_TRUE(check.getSection(0).isCracked());
  EXPECT_TRUE(check.isNotChecked());
  EXPECT_EQ(check.getName(), "FAT");
  EXPECT_EQ(check.getMaxStress(), 0.0);
  EXPECT_EQ(check.getMinStress(), 0.0);
  EXPECT_EQ(check.getStressRange(), 0.0);
  EXPECT_EQ(check.getAllowedRange(), 0.0);
}

TEST(FatigueCheckTest, TheRangeIsADemandAgainstTheAllowedRange) {
  FatigueCheck check("FAT");
  // The range 10 - 4 = 6 just equals the allowed 6, and equality passes.
  EXPECT_TRUE(check.setStressRange(10.0, 4.0, 6.0));
  EXPECT_EQ(check.getStressRange(), 6.0);
  EXPECT_EQ(check.getRatio(), 1.0);
  EXPECT_TRUE(check.isOK());

  // Now 10 - 3 = 7 exceeds 6; the ratio is demand over limit, 7/6.
  EXPECT_FALSE(check.setStressRange(10.0, 3.0, 6.0));
  EXPECT_DOUBLE_EQ(check.getRatio(), 7.0 / 6.0);
  EXPECT_TRUE(check.isNG());
  EXPECT_EQ(check.getMaxStress(), 10.0);
  EXPECT_EQ(check.getMinStress(), 3.0);
  EXPECT_EQ(check.getAllowedRange(), 6.0);
  EXPECT_EQ(check.getValue(), 7.0);
  EXPECT_EQ(check.getLimit(), 6.0);
}

TEST(FatigueCheckTest, ARecordCopiesWithItsSections) {
  FatigueCheck check("FAT");
  check.reset();
  check.setStressRange(5.0, 1.0, 6.0);
  const FatigueCheck copy = check;
  // Kind 1 shows that the copy took the state after reset(), not the default of 2.
  EXPECT_EQ(copy.getSection(1).getKind(), 1);
  EXPECT_EQ(copy.getStressRange(), 4.0);
  EXPECT_TRUE(copy.isOK());
}

}  // namespace
