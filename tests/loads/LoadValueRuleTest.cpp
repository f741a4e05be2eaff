// The rules the loads' dialogs and the document's checks share, at their edges: a load factor at
// and past a hundred either way and below the least normal number, a lane row's distance at the
// span's length as a document keeps it, the objects a row may name, and a placed load's
// settlement and order of ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "loads/BasicLoad.h"
#include "loads/LoadFactors.h"
#include "loads/LoadValueChecks.h"
#include "model/Bent.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "support/ModelEnvironment.h"

namespace {

using namespace load_value_checks;

TEST(LoadValueRuleTest, ALoadFactorIsAtMostAHundredEitherWayAndOfNormalSize) {
  const double least = std::numeric_limits<double>::min();
  const struct {
    double factor;
    const char* words;
  } cases[] = {
      {0.0, ""},
      {1.75, ""},
      {-1.75, ""},  // switched off
      {100.0, ""},
      {-100.0, ""},
      {least, ""},
      {std::nextafter(100.0, 200.0), "A load factor must be between -100 and 100"},
      {-1e308, "A load factor must be between -100 and 100"},
      {std::nan(""), "A load factor must be between -100 and 100"},
      {least / 2.0, "A load factor must be 0 or at least 2.2250738585072e-308 in size"},
      {-5e-324, "A load factor must be 0 or at least 2.2250738585072e-308 in size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    EXPECT_EQ(loadFactorProblem(c.factor), c.words);
  }
}

// At Analyze, a factor of the table that the document set is named by its stored entry and that
// entry's line; one the table came by otherwise, by its place.
class LoadFactorTableRuleTest : public ModelTest {};

TEST_F(LoadFactorTableRuleTest, AFactorOfTheTableIsNamedByTheEntryThatSetItAndItsLine) {
  LoadFactors table;
  std::vector<std::vector<double>> factors = table.getFactors();
  ASSERT_GE(factors.size(), 2u);
  ASSERT_GE(factors[1].size(), 3u);
  factors[1][2] = 1e308;
  table.setFactors(factors);
  std::vector<std::string> names, descriptions, kinds;
  table.getCombinations(names, descriptions, kinds);
  const std::string where = " of load combination \"" + names[1] + "\" for \"";
  const std::string words = "A load factor must be between -100 and 100: ";
  using ::testing::EndsWith;
  using ::testing::StartsWith;
  EXPECT_THAT(loadFactorTableProblem(table), StartsWith(words + "the factor" + where));
  EXPECT_THAT(loadFactorTableProblem(table), EndsWith("\" (LoadFactors) is 1e+308."));

  table.collectUserEntries();
  ASSERT_EQ(table.storedEntryOf(1, 2), 0);
  EXPECT_EQ(table.storedEntryOf(1, 1), -1);
  const FieldLineOf lines = [](const std::string& key) { return key == "UserFactors._1" ? 40 : 0; };
  EXPECT_THAT(loadFactorTableProblem(table, lines), StartsWith(words + "UserFactors._1" + where));
  EXPECT_THAT(loadFactorTableProblem(table, lines), EndsWith("\" (LoadFactors) at line 40 is 1e+308."));
  // Without its line, the entry alone.
  EXPECT_THAT(loadFactorTableProblem(table), StartsWith(words + "UserFactors._1" + where));
  EXPECT_THAT(loadFactorTableProblem(table), EndsWith("\" (LoadFactors) is 1e+308."));
}

TEST(LoadValueRuleTest, ALaneRowLiesWithinItsSpanAsTheDocumentKeepsItsLength) {
  Span span;
  span.setLength(40.0 / 0.3048);  // 131.2335958005249 ft
  // Fifteen digits of the length, as a save writes it, lie a hair past the length itself.
  const double stored = 131.233595800525;
  ASSERT_GT(stored, span.getLength());
  EXPECT_EQ(laneDistanceProblem(stored, &span), "");
  EXPECT_EQ(laneDistanceProblem(0.0, &span), "");
  EXPECT_EQ(laneDistanceProblem(131.24, &span), "Distance is beyond the span length");
  EXPECT_EQ(laneDistanceProblem(1e308, &span), "Distance is beyond the span length");
  EXPECT_EQ(laneDistanceProblem(-1e-9, &span), "Distance in span is negative");
  EXPECT_EQ(laneDistanceProblem(std::nan(""), &span), "Distance in span is negative");
  EXPECT_EQ(laneDistanceProblem(1e-320, &span), subnormalWords());

  EXPECT_EQ(laneNumberProblem(0.5), "");
  for (const double lanes : {0.0, -1.0, 5e-324, std::nan("")})
    EXPECT_EQ(laneNumberProblem(lanes), "Number of lanes must be positive") << lanes;

  Bent bent;
  SpanHinge hinge;
  EXPECT_EQ(laneObjectProblem(&span, true), "");
  EXPECT_EQ(laneObjectProblem(&bent, false), "");
  EXPECT_EQ(laneObjectProblem(&bent, true), "Invalid component");
  EXPECT_EQ(laneObjectProblem(&span, false), "Invalid component");
  EXPECT_EQ(laneObjectProblem(&hinge, true), "Invalid component");
  EXPECT_EQ(laneObjectProblem(nullptr, true), "Invalid component");
}

TEST(LoadValueRuleTest, ASettlementStandsAtAnEndOfItsMemberAndADistributedLoadEndsAfterItStarts) {
  const auto load = [](int type, int vector, int system, double begin, double end, bool ratio) {
    BasicLoad made;
    made.setName("L");
    made.setLoadType(type);
    made.setLoadVector(vector);
    made.setLoadSystem(system);
    made.setDistance(BasicLoad::BEGIN, begin);
    made.setDistance(BasicLoad::END, end);
    made.setDistIsRatio(ratio);
    return made;
  };
  // The lines of the load's fields as the document's reader keeps them, by key.
  const FieldLineOf lines = [](const std::string& key) {
    return key == "LoadType"      ? 11
           : key == "LoadSystem"  ? 12
           : key == "DistanceBeg" ? 13
           : key == "DistanceEnd" ? 14
                                  : 0;
  };
  const struct {
    const char* what;
    BasicLoad load;
    std::string refusal;
  } cases[] = {
      {"a settlement at the start",
       load(BasicLoad::POINT, BasicLoad::DISPLACEMENT, BasicLoad::GLOBAL, 0, 0, true), ""},
      {"a rotation at the end", load(BasicLoad::POINT, BasicLoad::ROTATION, BasicLoad::GLOBAL, 1, 0, true),
       ""},
      {"a settlement at the start in feet",
       load(BasicLoad::POINT, BasicLoad::DISPLACEMENT, BasicLoad::GLOBAL, 0, 0, false), ""},
      {"a settlement mid-span",
       load(BasicLoad::POINT, BasicLoad::DISPLACEMENT, BasicLoad::GLOBAL, 0.5, 0, true),
       settlementMessage() + ": DistanceBeg of L at line 13 is 0.5, of a displacement."},
      {"a settlement a hair before the end",
       load(BasicLoad::POINT, BasicLoad::DISPLACEMENT, BasicLoad::GLOBAL, 0.999, 0, true),
       settlementMessage() + ": DistanceBeg of L at line 13 is 0.999, of a displacement."},
      {"a local settlement", load(BasicLoad::POINT, BasicLoad::DISPLACEMENT, BasicLoad::LOCAL, 0, 0, true),
       settlementMessage() + ": LoadSystem of L at line 12 is LOCAL, of a displacement."},
      {"a distributed rotation",
       load(BasicLoad::DISTRIBUTED, BasicLoad::ROTATION, BasicLoad::GLOBAL, 0, 1, true),
       "Distributed settlement is not permitted: LoadType of L at line 11 is DISTRIBUTED, of a rotation."},
      {"a force from 0.5 back to 0.2",
       load(BasicLoad::DISTRIBUTED, BasicLoad::FORCE, BasicLoad::LOCAL, 0.5, 0.2, true),
       "End load distance must be greater than start distance: DistanceEnd of L at line 14 is 0.2, before "
       "its DistanceBeg 0.5."},
      // Equal ends are the check of the magnitudes': a load of no length carries nothing.
      {"a force of no length",
       load(BasicLoad::DISTRIBUTED, BasicLoad::FORCE, BasicLoad::LOCAL, 0.5, 0.5, true), ""},
      // A point load's end distance takes no part.
      {"a point force with its end before it",
       load(BasicLoad::POINT, BasicLoad::FORCE, BasicLoad::LOCAL, 0.5, 0, true), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(placedLoadRuleProblem(c.load, "L", lines), c.refusal);
  }
  EXPECT_EQ(placedLoadRuleProblem(cases[3].load, "L", {}),
            settlementMessage() + ": DistanceBeg of L is 0.5, of a displacement.");
}

}  // namespace
