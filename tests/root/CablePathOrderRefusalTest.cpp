// A document's cable path whose points are out of order along its span (its start past its end or
// past the low point, an inflection past the next) or whose start or end lies off its span is
// refused at Analyze naming the keys that place the points (XLT, LLT, LLP, LRT, XRT) and their
// distances, as the refusals of a single value out of its range do. The cable dialog keeps its own
// words (tests/dialogs). The example's first cable runs over three spans (its first path starts,
// its last ends it); its second lies in Span 1 alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"

#ifdef ORVALE_PROGRAM
namespace cable_path_order_refusal_test {

using test_support::withValue;

class CablePathOrderRefusalTest : public BatchDocumentTest {
 protected:
  CablePathOrderRefusalTest() : BatchDocumentTest("cable-order.orv") {}
};

TEST_F(CablePathOrderRefusalTest, NamesTheKeysOfThePointsCompared) {
  const std::string text = test_support::exampleText();
  const std::string first = "Cable \"Frame 1 cable\", path ";
  const std::string second = "Cable \"Frame 2 cable\", path 1: ";
  // The XRT of the second cable's only path is the example's third.
  const std::string shortSecond = withValue(withValue(text, "XLT", "60", 4), "XRT", "50", 4);
  expectRefused({
      {"the start past the low point", withValue(text, "XLT", "60"),
       first + "1: Cable starting point (XLT, 60.00 ft) >= Low inflection point (LLP, 49.21 ft) - Span 1"},
      // The middle path starts with its span: no key places its start.
      {"a low point at the start of a middle path", withValue(text, "LLP", "0", 2),
       first + "2: Cable starting point (0.00 ft) >= Low inflection point (LLP, 0.00 ft) - Span 2"},
      {"the start past the end", shortSecond,
       second +
           "its begin (XLT, 60.00 ft) does not lie before its end (XRT, 48.43 ft = 98.43 ft - 50.00 ft)"},
      // Said in few digits, not in three hundred.
      {"a start 1e308 ft along", withValue(text, "XLT", "1e308"),
       first + "1: its begin (XLT, 1e+308 ft) does not lie before its end (98.43 ft)"},
      {"a start before the span", withValue(text, "XLT", "-5"),
       first + "1: its begin lies before its span: its distance to start of cable (XLT) is -5.00 ft"},
      {"an end past the span", withValue(text, "XRT", "-1", 3),
       first + "3: its end lies beyond its span: its distance to end of cable (XRT) is -1.00 ft"},
  });
}

}  // namespace cable_path_order_refusal_test
#endif
