// What every moving-load search is given: the selection of an entry's lane and truck, and the
// support stations without a model.
#include <gtest/gtest.h>

#include <vector>

#include "loadanalysis/LiveSearchInputs.h"

namespace {

using live_search::LineMode;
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
    const Selection got = live_search::selectionFor(c.sign, c.truck, c.neglectAxles, before);
    EXPECT_EQ(got.lineMode(), c.expected.lineMode());
    EXPECT_EQ(got.extremeSense(), c.expected.extremeSense());
  }
  // The loader's codes.
  EXPECT_EQ((Selection{LineMode::negativePart, Sense::least}.lineMode()), 1);
  EXPECT_EQ((Selection{LineMode::wholeLine, Sense::least}.extremeSense()), 1);
}

TEST(LiveSearchInputsTest, WithoutAModelTheOnlyStationIsTheStart) {
  EXPECT_EQ(live_search::supportStations(nullptr), (std::vector<double>{0.0}));
  EXPECT_EQ(live_search::truckStep(nullptr), 0.0);
}

}  // namespace
