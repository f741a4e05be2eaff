// Two points of a cable path out of order along the span: the cable dialog tells them in its own
// words, and a document's refusal also names the key that places each point (XLT, LLT, LLP, LRT,
// XRT), as its range refusals name theirs. A point no key places (a path that does not start or
// end the cable runs from or to its span's end) is told without one.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/ParabolicPath.h"
#include "model/ParabolicPathCheck.h"
#include "support/ModelEnvironment.h"

namespace parabolic_path_order_test {

class ParabolicPathOrderTest : public ModelTest {
 protected:
  void SetUp() override { use(ModelEnvironment::kUS, SpecKind::LrfdUS); }
};

// A single path over 100 ft: start, inflections at 10 %, 50 % and 90 %, end.
ParabolicPathValues sound() {
  ParabolicPathValues values;
  values.length = 100.0;
  values.spanType = ParabolicPath::SINGLE;
  values.knownSlope = ParabolicPath::YYY;
  values.llt = 10.0;
  values.llp = 50.0;
  values.lrt = 10.0;
  return values;
}

TEST_F(ParabolicPathOrderTest, ADocumentNamesTheKeysOfBothPoints) {
  const struct {
    const char* name;
    std::function<void(ParabolicPathValues&)> spoil;
    std::string dialog;
    std::string document;
  } cases[] = {
      {"the start past the first inflection", [](ParabolicPathValues& v) { v.xlt = 30.0; },
       "Cable starting point (30.00 ft) >= First inflection point (10.00 ft)",
       "Cable starting point (XLT, 30.00 ft) >= First inflection point (LLT, 10.00 ft)"},
      {"the first inflection past the low point", [](ParabolicPathValues& v) { v.llt = 60.0; },
       "First inflection point (60.00 ft) >= Low inflection point (50.00 ft)",
       "First inflection point (LLT, 60.00 ft) >= Low inflection point (LLP, 50.00 ft)"},
      {"the low point past the last inflection", [](ParabolicPathValues& v) { v.llp = 95.0; },
       "Low inflection point (95.00 ft) >= Last inflection point (90.00 ft = 100.00 - 10.00 ft)",
       "Low inflection point (LLP, 95.00 ft) >= Last inflection point (LRT, 90.00 ft = 100.00 - 10.00 ft)"},
      {"the last inflection past the end", [](ParabolicPathValues& v) { v.xrt = 20.0; },
       "Last inflection point (90.00 ft) >= Cable ending point (80.00 ft = 100.00 - 20.00 ft)",
       "Last inflection point (LRT, 90.00 ft) >= Cable ending point (XRT, 80.00 ft = 100.00 - 20.00 ft)"},
      {"the start past the low point",
       [](ParabolicPathValues& v) {
         v.knownSlope = ParabolicPath::NYN;
         v.xlt = 60.0;
       },
       "Cable starting point (60.00 ft) >= Low inflection point (50.00 ft)",
       "Cable starting point (XLT, 60.00 ft) >= Low inflection point (LLP, 50.00 ft)"},
      {"the start past the end",
       [](ParabolicPathValues& v) {
         v.knownSlope = ParabolicPath::NNY;
         v.xlt = 60.0;
         v.xrt = 50.0;
       },
       "Cable starting point (60.00 ft) >= Cable ending point (50.00 ft = 100.00 - 50.00 ft)",
       "Cable starting point (XLT, 60.00 ft) >= Cable ending point (XRT, 50.00 ft = 100.00 - 50.00 ft)"},
      // The path of a later span starts at the span's start: no key places it.
      {"an ending path's low point at its start",
       [](ParabolicPathValues& v) {
         v.spanType = ParabolicPath::END;
         v.knownSlope = ParabolicPath::NYN;
         v.llp = 0.0;
       },
       "Cable starting point (0.00 ft) >= Low inflection point (0.00 ft)",
       "Cable starting point (0.00 ft) >= Low inflection point (LLP, 0.00 ft)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParabolicPathValues values = sound();
    c.spoil(values);
    EXPECT_EQ(parabolicPathProblem(values, "", ""), c.dialog);
    EXPECT_EQ(parabolicPathProblem(values), c.document);
  }
  EXPECT_EQ(parabolicPathProblem(sound()), "");
}

}  // namespace parabolic_path_order_test
