// The prestress lines of the batch summary take the summary's number rule: a bridge as soft and
// slender as the document's bounds allow, jacked with the largest P-jack they allow, cambers by
// more than 1e20 ft, and those figures print in feet with an exponent, not as twenty-odd digits
// of which the last are noise; the ordinary figures beside them keep their fixed form.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"

#ifdef ORVALE_PROGRAM
namespace batch_prestress_summary_test {

using test_support::withItemValue;
using test_support::withValue;

class BatchPrestressSummaryTest : public BatchDocumentTest {
 protected:
  BatchPrestressSummaryTest() : BatchDocumentTest("huge-camber.orv") {}

  // The output's lines from the one that starts with the heading up to the next line that does
  // not start with a blank.
  static std::vector<std::string> section(const std::string& output, const std::string& heading) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (inside && (line.empty() || line[0] != ' ')) break;
      if (inside) lines.push_back(line);
      if (line.rfind(heading, 0) == 0) inside = true;
    }
    return lines;
  }
};

TEST_F(BatchPrestressSummaryTest, CambersOfMoreThan1e20FeetPrintWithAnExponentInFeet) {
  std::string text = test_support::exampleText();
  // The concrete at the least modulus a document may give (1 ksi, in psf), the superstructure's
  // inertias at the least factor, Frame 1's cable at the largest P-jack (1e12 lb) and Frame 2's
  // given rather than designed.
  text = withValue(text, "ElasticModulus", "144000");
  text = withItemValue(text, "EcfByUser", 'B', "true");
  text = withValue(text, "FactorIx", "1e-6");
  text = withValue(text, "FactorIy", "1e-6");
  text = withValue(text, "Pjack", "1e12");
  text = withItemValue(text, "DesignForPjack", 'B', "false", 2);
  const BatchOutput run = runOn(text);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(report()));

  const std::vector<std::string> cambers = section(run.output, "Camber at mid-span:");
  ASSERT_EQ(cambers.size(), 3u) << run.output;
  // The camber with two decimals, its parts with three: the prestress part and the sum beyond
  // 1e20 ft, the dead loads' parts below the bound in fixed form.
  const std::regex camber(
      "  Span [123]: -?[1-9]\\.[0-9]{2}E\\+2[0-9] ft \\(DL [0-9]+\\.[0-9]{3} ft, ADL [0-9]+\\.[0-9]{3} ft, "
      "PS -?[1-9]\\.[0-9]{3}E\\+2[0-9] ft\\)");
  for (const std::string& line : cambers) EXPECT_TRUE(std::regex_match(line, camber)) << line;

  const std::vector<std::string> tendons = section(run.output, "Prestress after all losses:");
  ASSERT_EQ(tendons.size(), 2u) << run.output;
  EXPECT_TRUE(std::regex_match(tendons[0], std::regex("  Frame 1 cable: mean stress -[0-9]+\\.[0-9]{2} ksi "
                                                      "\\(jacking stress 202\\.50 ksi\\)")))
      << tendons[0];
  EXPECT_THAT(tendons[1], ::testing::HasSubstr("(jacking stress 202.50 ksi)"));

  // Nowhere in the output more digits in a row than a double holds.
  std::smatch digits;
  EXPECT_FALSE(std::regex_search(run.output, digits, std::regex("[0-9]{16}"))) << digits.str();
}

}  // namespace batch_prestress_summary_test
#endif
