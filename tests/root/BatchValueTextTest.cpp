// The batch program on the example with one value spoilt: texts that stand for no finite number
// (the spellings older Windows runtimes wrote, a number past the range of a double) are refused
// by the reader naming key and line, and the refusals of finite values show the value readably.
// Each run ends with status 1 and no report.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace batch_value_text_test {

using ::testing::HasSubstr;
using ::testing::Not;

using test_support::lineOf;
using test_support::withValue;

class BatchValueTextTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(document_.path(), ignored);
    std::filesystem::remove(report(), ignored);
  }
  std::string report() const { return std::filesystem::path(document_.path()).replace_extension(".ovr").string(); }

  struct Case {
    std::string key;
    std::string value;
    std::string message;  // empty: the reader's refusal naming key, value and line
  };
  void expectRefused(const std::vector<Case>& cases) {
    const std::string text = test_support::exampleText();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key + " " + c.value);
      const std::string spoilt = withValue(text, c.key, c.value);
      ASSERT_NE(spoilt, text);
      const std::string message =
          !c.message.empty()
              ? c.message
              : "Persistence Error: the value of " + c.key + " is not a finite number (" + c.value + ") at line " +
                    std::to_string(lineOf(spoilt, "<" + c.key + " Type='R'> " + c.value + " </" + c.key + ">"));
      test_support::writeText(document_.path(), spoilt);
      const BatchOutput run = runBatchProgram(document_.path());
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_THAT(run.output, HasSubstr(message));
      EXPECT_THAT(run.output, Not(HasSubstr("Analysis finished")));
      EXPECT_FALSE(std::filesystem::exists(report()));
    }
  }

  test_support::TempFile document_{"spoilt-value.orv"};
};

TEST_F(BatchValueTextTest, OldWindowsSpellingsOfInfinityAndNanAreRefusedNamingKeyAndLine) {
  // Read as far as "1." each once passed for a one: a span of 1.00 ft, a strength of 1 psf.
  expectRefused({{"Length", "1.#INF", ""},
                 {"Length", "-1.#INF", ""},
                 {"FprimeC", "1.#QNAN", ""},
                 {"Fci", "-1.#IND", ""},
                 {"EtaImportance", "1.#SNAN", ""},
                 {"FrictionCoef", "1.#INF00", ""},
                 {"Wobble", "-1.#IND00", ""}});
}

TEST_F(BatchValueTextTest, ANumberPastTheRangeOfADoubleIsRefusedAsNotFinite) {
  // Once read as the largest double, it surfaced as a cable's path with 309-digit numbers.
  expectRefused({{"Length", "1e999", ""}, {"Fci", "1e400", ""}, {"EtaDuctility", "-1e400", ""}});
}

TEST_F(BatchValueTextTest, RefusalsShowTheValueReadably) {
  expectRefused({
      // -1 psf is -0.0000069 ksi: two decimals of ksi would show "-0.00".
      {"FprimeC", "-1",
       "The strength f'c (FprimeC) of material \"Concrete 28\" must be positive; it is -6.94444e-06 ksi."},
      // The largest length the numbers hold, not three hundred digits.
      {"Length", "1e308", "The length (Length) of span \"Span 1\" must be at most 1000000.00 ft; it is 1e+308 ft."},
      {"FrictionCoef", "-1",
       "The friction coefficient (FrictionCoef) of prestress cable \"Frame 1 cable\" must not be negative; it is -1."},
  });
}

TEST_F(BatchValueTextTest, ARefusedDesignSettingIsTheOneTheFailureNames) {
  const std::string settings = "<AppSettings Type='O' ClassName='AppSettings'>";
  for (const char* key : {"PSDtolFpc", "PSDtolFci"}) {
    SCOPED_TRACE(key);
    std::string text = test_support::exampleText();
    ASSERT_NE(text.find(settings), std::string::npos);
    text.insert(text.find(settings) + settings.size(),
                "\r\n<" + std::string(key) + " Type='R'> -1 </" + std::string(key) + ">");
    test_support::writeText(document_.path(), text);
    const BatchOutput run = runBatchProgram(document_.path());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("no P-jack was tried; the prestress design setting \"" + std::string(key) +
                                      "\" must be a positive number."));
    EXPECT_THAT(run.output, Not(HasSubstr("(PSDmaxPjack, PSDtolPjack)")));
    EXPECT_FALSE(std::filesystem::exists(report()));
  }
}

}  // namespace batch_value_text_test
#endif
