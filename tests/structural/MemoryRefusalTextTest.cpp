// The refusal of an analysis larger than the memory it may take: an amount just over the allowance
// prints with the decimals that tell the two apart (never "would keep 25 MB, more than the 25 MB it
// allows"), one well over it in whole megabytes. The expected texts are formatted here with the C
// library, apart from the program's own number formatting.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LoadModelFixture.h"
#include "fe/FE_Analysis.h"

namespace memory_refusal_text_test {

using load_test::errorOf;

constexpr double kMegabyte = 1048576.0;

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

class MemoryRefusalTextTest : public LoadModelTest {};

TEST_F(MemoryRefusalTextTest, TotalAndAllowanceThatPrintAlikeGetTheDecimalsThatTellThemApart) {
  setLiveLoad(true);
  const double total = build()->estimateAnalysisSize().totalBytes();
  // The allowance under the total: the refusal speaks of megabytes from 1 MB on. The estimate
  // counts the workers' buffers, so it is smaller on a machine of fewer cores (about 1.96 MB on one
  // core): the largest shortfall leaves the allowance above 1 MB from 1.43 MB on.
  constexpr double kLargestShortfall = 0.3;
  ASSERT_GT(total * (1.0 - kLargestShortfall), kMegabyte);
  const struct {
    double shortBy;  // the allowance's shortfall, as a share of the total
    int leastDecimals;
  } cases[] = {{kLargestShortfall, 0}, {1.0e-4, 1}, {1.0e-6, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shortBy);
    const double limit = total * (1.0 - c.shortBy);
    ASSERT_GT(limit, kMegabyte);
    // The fewest decimals at which the two differ: with the shortfall small, more than the usual
    // whole megabytes.
    int decimals = 0;
    while (fixed(total / kMegabyte, decimals) == fixed(limit / kMegabyte, decimals)) ++decimals;
    ASSERT_GE(decimals, c.leastDecimals);
    ASSERT_LE(decimals, 6);
    auto model = build();
    model->setAnalysisByteLimit(limit);
    const std::string error = errorOf([&] { model->solve(); });
    const std::string stated = "would keep " + fixed(total / kMegabyte, decimals) + " MB, more than the " +
                               fixed(limit / kMegabyte, decimals) + " MB it allows: ";
    EXPECT_NE(error.find(stated), std::string::npos) << error;
    EXPECT_TRUE(model->getAnalysis().getLoadCases().empty());
  }
}

}  // namespace memory_refusal_text_test
