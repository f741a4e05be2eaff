// What every moving-load search is given: the selection of an entry's lane and truck, the part of
// the line a sign filter keeps, the flags of a result point, and the support stations without a
// model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loadanalysis/LiveSearchInputs.h"
#include "model/BridgePoint.h"
#include "spec/Specification.h"
#include "units/UnitTestFixture.h"

namespace {

using live_search::LineMode;
using live_search::PointFlags;
using live_search::Selection;
using live_search::Sense;

TEST(LiveSearchInputsTest, TheSignSoughtChoosesThePartOfTheLineAndAWholeTruckTheWholeLine) {
  const Selection before{LineMode::wholeLine, Sense::least};
  const struct {
    char sign;
    bool truck;
    bool neglectAxles;
    Selection expected;
  } cases[] = {
      {'+', false, false, {LineMode::positivePart, Sense::greatest}},
      {'-', false, false, {LineMode::negativePart, Sense::least}},
      // A lane loads the part of the sign sought whatever the axles.
      {'-', false, true, {LineMode::negativePart, Sense::least}},
      {'+', true, true, {LineMode::positivePart, Sense::greatest}},
      {'+', true, false, {LineMode::wholeLine, Sense::greatest}},
      {'-', true, false, {LineMode::wholeLine, Sense::least}},
      // Another sign keeps what was chosen before.
      {'?', false, false, before},
      {'?', true, true, before},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.sign) + (c.truck ? " truck" : " lane") +
                 (c.neglectAxles ? " neglecting" : ""));
    EXPECT_TRUE(live_search::selectionFor(c.sign, c.truck, c.neglectAxles, before) == c.expected);
  }
  // The engine counts the modes and senses in this order.
  EXPECT_EQ(static_cast<int>(LineMode::negativePart), 1);
  EXPECT_EQ(static_cast<int>(LineMode::wholeLine), 2);
  EXPECT_EQ(static_cast<int>(Sense::least), 1);
}

// A value counts for the part of the line a mode uses: the positive part above zero, the negative
// part below it (a zero of either sign counts for neither), the whole line every value; a value of
// the enumeration that names no part counts nothing.
TEST(LiveSearchInputsTest, AValueCountsForThePartOfTheLineItsModeUses) {
  const LineMode none = static_cast<LineMode>(7);
  const struct {
    double value;
    bool positive, negative, whole, unnamed;
  } cases[] = {{2.5, true, false, true, false},
               {-2.5, false, true, true, false},
               {0.0, false, false, true, false},
               {-0.0, false, false, true, false},
               {1e-300, true, false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value));
    EXPECT_EQ(live_search::hasSign(c.value, LineMode::positivePart), c.positive);
    EXPECT_EQ(live_search::hasSign(c.value, LineMode::negativePart), c.negative);
    EXPECT_EQ(live_search::hasSign(c.value, LineMode::wholeLine), c.whole);
    EXPECT_EQ(live_search::hasSign(c.value, none), c.unnamed);
  }
}

// The moving-truck view's filter keeps the part of its sign whatever the sense it seeks; any
// filter but '+' and '-' (the view's 'A' for both signs) the whole line.
TEST(LiveSearchInputsTest, ASignFilterKeepsThePartOfItsSign) {
  const struct {
    char filter;
    LineMode expected;
  } cases[] = {{'+', LineMode::positivePart},
               {'-', LineMode::negativePart},
               {'A', LineMode::wholeLine},
               {'?', LineMode::wholeLine}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.filter));
    EXPECT_TRUE(live_search::lineModeFor(c.filter) == c.expected);
  }
}

class LiveSearchPointFlagsTest : public UserUnitsTest {};

// Only LRFD reads the flags from the point; without a specification, as under LFD, every limited
// entry that the component and sign allow takes part.
TEST_F(LiveSearchPointFlagsTest, OnlyLRFDReadsThePointsFlagsFromThePoint) {
  BridgePoint nowhere;
  nowhere.setDistance(4.0);
  Specification lrfd;
  Specification lfd;
  lfd.markChangePending(true);
  lfd.applyChange(Specification::kLFD, Specification::kUS);
  lfd.resetChange();
  const struct {
    const char* what;
    const Specification* specification;
    bool negativeMoment;
    bool interiorSupport;
  } cases[] = {{"no specification", nullptr, true, true},
               {"LFD", &lfd, true, true},
               // A point on no member is over no support and has no dead-load moment.
               {"LRFD", &lrfd, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PointFlags flags = live_search::pointFlags(nowhere, c.specification);
    EXPECT_EQ(flags.negativeMoment, c.negativeMoment);
    EXPECT_EQ(flags.interiorSupport, c.interiorSupport);
  }
}

TEST(LiveSearchInputsTest, WithoutAModelTheOnlyStationIsTheStart) {
  EXPECT_EQ(live_search::supportStations(nullptr), (std::vector<double>{0.0}));
}

}  // namespace
