// The placeholder chapter of the prestress items whose report is still to come.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AnalysisReportSupport.h"
#include "report/ReportBaseContainer.h"
#include "reportgen/RGenUnderConstruction.h"
#include "support/ReportFixtures.h"

namespace {

// Makes a new item and generator for each call and returns the finished chapter as one string, so
// that two leaves can be compared as plain text. The item is declared first because the generator
// is built on its leaf and must not outlive it.
std::string chapterOf(const std::string& leafName, int parameter) {
  report_reading::HandMadeItem item("Prestress - Unfactored Forces", 40, leafName, 46, parameter);
  RGenUnderConstruction generator(item.leaf);
  return report_fixtures::elementText(*generator.generate());
}

TEST(RGenUnderConstruction, TwoLeavesOfOneFrameDifferOnlyInTheirTitleLine) {
  const std::string before = chapterOf("Cable 1 - Before Losses", 0);
  const std::string secondary = chapterOf("Cable 1 - Secondary Effects", 2);
  EXPECT_EQ(before,
            "\r\n\r\n\r\n\r\n"
            "Prestress - Unfactored Forces - Cable 1 - Before Losses\r\n"
            "\r\n"
            "Currently Under Construction");
  std::string expected = before;
  // "Before Losses" is 13 characters long, so exactly the leaf's ending is exchanged and "Cable 1
  // - " stays. A difference anywhere else in the two chapters fails the comparison.
  expected.replace(expected.find("Before Losses"), 13, "Secondary Effects");
  EXPECT_EQ(secondary, expected);
}

}  // namespace
