// Values of the input summary between 1e12 and 1e15 in size: below the old bound of an exponent,
// yet with the report's decimals their fixed text ran past the fifteen digits a double holds. A
// placed load's distances take an exponent from where the digits before the point and the
// decimals shown together pass fifteen; the ordinary ones beside them keep their text.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "loads/BasicLoad.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "reportgen/InputSummaryFixture.h"
#include "support/ReportDump.h"

namespace input_summary_noise_digits_test {

TEST_F(InputSummaryTest, LoadDistancesPastFifteenDigitsTakeAnExponent) {
  use(ModelEnvironment::kSI, SpecKind::LrfdSI);
  const std::vector<Span*> spans = addSpans(1);
  UserLoadSet set;
  set.setName("Noise");
  BasicLoad metres;
  metres.setName("Metres");
  metres.setLoadType(BasicLoad::DISTRIBUTED);
  metres.setLoadVector(BasicLoad::FORCE);
  metres.setLoadSystem(BasicLoad::GLOBAL);
  metres.setLoadDirection(BasicLoad::Y);
  metres.setMagnitude(BasicLoad::BEGIN, internal(1.0, "kN/m"));
  metres.setMagnitude(BasicLoad::END, internal(1.0, "kN/m"));
  // Three decimals of metres: from 1e12 on. 1.234e14 m printed as "123400000000000.000 m",
  // eighteen digits where a double holds fifteen.
  metres.setDistance(BasicLoad::BEGIN, internal(999999999999.0, "m"));
  metres.setDistance(BasicLoad::END, internal(1.234e14, "m"));
  set.insertPlacedBasicLoad({spans[0]}, metres, -1);
  BasicLoad ratio = metres;
  ratio.setName("Ratio");
  ratio.setDistIsRatio(true);
  // Three decimals of a ratio: from 1e12 on.
  ratio.setDistance(BasicLoad::BEGIN, 999999999999.0);
  ratio.setDistance(BasicLoad::END, 5e12);
  set.insertPlacedBasicLoad({spans[0]}, ratio, -1);
  loads().setUserLoadSets({&set});

  const std::string dump = test_support::reportDump(*generate());
  for (const char* text :
       {"999999999999.000 m", "1.234E+14 m", "999999999999.000 ratio", "5.000E+12 ratio", "1.00 kN/m"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(dump.find(text), std::string::npos);
  }
  std::smatch digits;
  EXPECT_FALSE(std::regex_search(dump, digits, std::regex("[0-9]{16}"))) << digits.str();
}

}  // namespace input_summary_noise_digits_test
