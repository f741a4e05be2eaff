// Values of the input too large for fixed notation (an unused strand's strength left at 1e308, a
// distance typed wildly) are echoed in their unit with an exponent, not as 309 digits; every value
// of a sensible size keeps the text it always had.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "report/ReportNumbers.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/InputSummaryFixture.h"
#include "sections/PrestressMaterial.h"
#include "support/ReportDump.h"
#include "units/UnitKeys.h"

namespace input_summary_large_value_test {

using Row = std::vector<std::string>;

class InputSummaryLargeValueTest : public InputSummaryTest {
 protected:
  // The first row of the chapter's tables whose first cell holds the label, from that cell on.
  Row rowOf(const ReportChapter& chapter, const std::string& label) {
    for (const ReportElement* element : chapter.getChildren()) {
      const auto* table = dynamic_cast<const ReportTable*>(element);
      if (table == nullptr) continue;
      for (int row = 1; row <= table->getRows(); ++row)
        for (int column = 1; column <= table->getColumns(); ++column) {
          if (table->getCell(row, column).text != label) continue;
          Row cells;
          for (int c = column; c <= table->getColumns(); ++c) cells.push_back(table->getCell(row, c).text);
          return cells;
        }
    }
    ADD_FAILURE() << "no row " << label;
    return {};
  }
};

TEST_F(InputSummaryLargeValueTest, ValuesInTheirUnitWithAnExponentWhereFixedNotationWouldRunOn) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  EXPECT_EQ(report_numbers::valueText(internal(1e300, "kip-ft"), unit_key::kMoment), "1.0E+300 kip·ft");
  EXPECT_EQ(report_numbers::valueText(internal(-2.5e20, "ft"), unit_key::kMajorLength, false, 1), "-2.5E+20");
  EXPECT_EQ(report_numbers::valueText(internal(1e300, "kip-ft"), unit_key::kMoment, true, 0),
            "1E+300 kip·ft");
  // Below the bound the converter's own text, in the unit's decimals.
  EXPECT_EQ(report_numbers::valueText(internal(1234.5, "kip-ft"), unit_key::kMoment),
            unitConverter.formatValue(internal(1234.5, "kip-ft"), unit_key::kMoment));
  EXPECT_EQ(report_numbers::valueText(internal(49.2126, "ft"), unit_key::kMajorLength, true, 1), "49.2 ft");
}

// A strand left at the strength the input uses for "no limit", and a placed load whose end lies
// absurdly far: each in the summary in its unit with an exponent.
TEST_F(InputSummaryLargeValueTest, AStrandStrengthAndALoadDistanceOfEnormousSize) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  auto strand = std::make_unique<PrestressMaterial>();
  strand->setName("Unused strand");
  strand->setFpu(internal(1e300, "ksi"));
  strand->setFpy(internal(243.0, "ksi"));
  strand->compute();
  input().insertMaterial(std::move(strand), -1);

  const std::vector<Span*> spans = addSpans(1);
  UserLoadSet set;
  set.setName("Far loads");
  BasicLoad far;
  far.setName("Far");
  far.setLoadType(BasicLoad::DISTRIBUTED);
  far.setLoadVector(BasicLoad::FORCE);
  far.setLoadSystem(BasicLoad::GLOBAL);
  far.setLoadDirection(BasicLoad::Y);
  far.setMagnitude(BasicLoad::BEGIN, internal(1.0, "kip/ft"));
  far.setMagnitude(BasicLoad::END, internal(1e300, "kip/ft"));
  far.setDistance(BasicLoad::BEGIN, internal(2.0, "ft"));
  far.setDistance(BasicLoad::END, internal(1e20, "ft"));
  set.insertPlacedBasicLoad({spans[0]}, far, -1);
  BasicLoad ratio = far;
  ratio.setName("Ratio");
  ratio.setMagnitude(BasicLoad::END, internal(1.0, "kip/ft"));
  ratio.setDistIsRatio(true);
  ratio.setDistance(BasicLoad::BEGIN, 0.25);
  ratio.setDistance(BasicLoad::END, 1e16);
  set.insertPlacedBasicLoad({spans[0]}, ratio, -1);
  loads().setUserLoadSets({&set});

  const std::unique_ptr<ReportChapter> chapter = generate();
  const Row strength = rowOf(*chapter, "Ultimate Strength (fpu):");
  ASSERT_GE(strength.size(), 2u);
  EXPECT_EQ(strength[1], "1.00E+300 ksi");
  EXPECT_EQ(rowOf(*chapter, "Yield Strength (fpy):").at(1), "243.00 ksi");
  const Row load = rowOf(*chapter, "Far");
  ASSERT_GE(load.size(), 5u);
  EXPECT_EQ(Row(load.begin(), load.begin() + 5),
            (Row{"Far", "1.00 kip/ft", "1.00E+300 kip/ft", "2.00 ft", "1.00E+20 ft"}));
  const Row ratios = rowOf(*chapter, "Ratio");
  ASSERT_GE(ratios.size(), 5u);
  EXPECT_EQ(Row(ratios.begin() + 3, ratios.begin() + 5), (Row{"0.250 ratio", "1.000E+16 ratio"}));
  // Nowhere in the chapter a run of digits longer than any double holds.
  const std::string dump = test_support::reportDump(*chapter);
  EXPECT_EQ(dump.find("0000000000000000000"), std::string::npos);
}

}  // namespace input_summary_large_value_test
