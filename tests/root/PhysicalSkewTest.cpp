// Skew enters the analysis only where the document asks for the supports' physical skew: the
// example with every bent, abutment and hinge at 30 degrees but the switch left off is analysed
// as the straight example, but for its columns, which stand at their spacing square to the bridge
// (their distances along the skewed bent line times the cosine of the skew).

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace physical_skew_test {

constexpr const char* kThirtyDegrees = "0.523598775598299";

std::string withEverySkew(std::string text, const std::string& angle) {
  const std::string open = "<SkewAngle Type='R'>";
  int count = 0;
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const std::size_t begin = at + open.size();
    const std::size_t end = text.find("</SkewAngle>", begin);
    text.replace(begin, end - begin, " " + angle + " ");
    ++count;
  }
  EXPECT_GT(count, 0);
  return text;
}

struct SkewRun {
  BatchOutput batch;
  std::string report;
};

SkewRun runSkew(const std::string& text, const std::string& name) {
  const test_support::TempFolder folder(name);
  std::filesystem::create_directories(folder.path());
  const std::string document = folder.path() + "/bridge.orv";
  test_support::writeText(document, text);
  SkewRun made;
  made.batch = runBatchProgram(document);
  made.report = test_support::readText(folder.path() + "/bridge.ovr");
  return made;
}

// The report from the first chapter of results on (the title page and the input summary, which
// print the skew angles and the date, left out), then what the batch run printed after the
// analysis up to the report's path.
std::string results(const SkewRun& run) {
  const std::size_t first = run.report.find("\nDead Load - Unfactored Span Forces - Final\r\n");
  const std::size_t finished = run.batch.output.find("Analysis finished:");
  const std::size_t written = run.batch.output.find("Report written to");
  if (first == std::string::npos || finished == std::string::npos) return {};
  return run.report.substr(first) + run.batch.output.substr(finished, written - finished);
}

struct Apart {
  bool sameWords = true;   // the texts differ in their numbers only
  double mostUnits = 0.0;  // the largest difference of two numbers, in units of the last printed digit
  std::string where;
};

// Two texts compared number by number.
Apart compare(const std::string& a, const std::string& b) {
  static const std::regex number(R"(-?\d+\.\d+)");
  static const std::regex blanks(R"( +)");
  // A number one character wider moves the blanks of its column.
  auto words = [](const std::string& text) {
    return std::regex_replace(std::regex_replace(text, number, "#"), blanks, " ");
  };
  Apart apart;
  if (words(a) != words(b)) {
    apart.sameWords = false;
    return apart;
  }
  std::sregex_iterator x(a.begin(), a.end(), number);
  std::sregex_iterator y(b.begin(), b.end(), number);
  for (; x != std::sregex_iterator() && y != std::sregex_iterator(); ++x, ++y) {
    const std::string p = x->str();
    const std::string q = y->str();
    if (p == q) continue;
    const auto decimals = static_cast<double>(p.size() - p.find('.') - 1);
    const double units = std::fabs(std::stod(p) - std::stod(q)) * std::pow(10.0, decimals);
    if (units > apart.mostUnits) {
      apart.mostUnits = units;
      apart.where = p + " and " + q;
    }
  }
  return apart;
}

TEST(PhysicalSkewTest, WithoutTheSwitchASkewedBridgeIsAnalysedAsTheStraightOne) {
  const std::string straight = test_support::exampleText();
  ASSERT_NE(straight.find("<SpecStraight Type='I'> 0 </SpecStraight>"), std::string::npos);
  const std::string skewed = withEverySkew(straight, kThirtyDegrees);
  const SkewRun plain = runSkew(straight, "straight");
  const SkewRun square = runSkew(skewed, "skewed");
  const SkewRun physical = runSkew(test_support::withItemValue(skewed, "SpecStraight", 'I', "1"), "physical");
  for (const SkewRun* r : {&plain, &square, &physical}) ASSERT_EQ(r->batch.status, 0) << r->batch.output;
  ASSERT_FALSE(results(plain).empty());

  // The columns closer together change the figures by at most a unit or two of their last digit
  // (a column's small transverse moment MY): the manual says so.
  const Apart unticked = compare(results(plain), results(square));
  EXPECT_TRUE(unticked.sameWords);
  EXPECT_LE(unticked.mostUnits, 2.0 + 1e-6) << unticked.where;
  const std::string manual =
      std::regex_replace(test_support::readText(std::string(ORVALE_SOURCE_DIR) + "/docs/analysis.md"),
                         std::regex(R"(\s+)"), " ");
  EXPECT_NE(manual.find("times the cosine of the skew"), std::string::npos);
  EXPECT_NE(
      manual.find("within one unit of its last digit, the columns' small transverse moments MY within two"),
      std::string::npos);

  // With the switch the skew is in the model and the results move.
  const Apart ticked = compare(results(plain), results(physical));
  EXPECT_TRUE(!ticked.sameWords || ticked.mostUnits > 100.0) << ticked.where;
}

}  // namespace physical_skew_test
#endif
