// What the cards give goes into the document only where the load dialogs and the analysis would
// take it: a trial load off its span and a truck of negative weights are said and skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/HXWTestSupport.h"
#include "loads/LoadFactors.h"
#include "loads/UserLoadSet.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"

namespace {

using Lines = std::vector<std::string>;
using hxw_test::ImportDocument;

Lines bridgeCards() {
  std::ifstream in(std::string(ORVALE_TEST_DATA_DIR) + "/bridge-cards.hxw", std::ios::binary);
  Lines lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

Lines punched(int line, int column, const std::string& text) {
  Lines lines = bridgeCards();
  lines[static_cast<std::size_t>(line - 1)].replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return lines;
}

// The active vehicles' names, in the load model's order.
std::vector<std::string> activeVehicles(LoadManager& loads) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads.getVehicles(vehicles, active);
  std::vector<std::string> names;
  for (std::size_t v = 0; v < vehicles.size(); ++v)
    if (active[v] != 0) names.push_back(vehicles[v]->getName());
  return names;
}

TEST(HXWcardRulesTest, APointLoadPastItsSpansEndIsSkipped) {
  ImportDocument document;
  // The equipment load of trial 2 at 150 ft on span 2 of 120 ft.
  const Lines messages = document.read(punched(17, 21, "1500"));
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(
      messages.back(),
      "Line 17, card 300: the begin distance (DistanceBeg) of load 1 \"EQUIPMENT\" of the load set "
      "\"Trial 2\" must lie within span \"Span 2\", between 0.00 ft and 120.00 ft from its start; it is "
      "150.00 ft; the load is skipped.");
  EXPECT_TRUE(document.loads().getUserLoadSets().empty());
}

// The card's trucks and lane go with it; the specification's design vehicle stays in use when the
// design card of live load 1 is skipped.
TEST(HXWcardRulesTest, ATruckOfNegativeWeightIsSkippedWithItsCard) {
  ImportDocument design;
  const Lines designMessages = design.read(punched(18, 10, "-080"));
  ASSERT_EQ(designMessages.size(), 3u);
  EXPECT_EQ(
      designMessages.back(),
      "Line 18, card 401: the weight of axle 1 (AxleWeights) of the user truck \"User Designed Truck - LL "
      "1\" must not be negative; it is -8.0 kip; the card is skipped.");
  EXPECT_EQ(
      activeVehicles(design.loads()),
      (std::vector<std::string>{"LFD Design Vehicle", "LFD Permit Vehicle", "USER Designed Permit Vehicle"}));
  EXPECT_EQ(design.loads().getUserTrucks().size(), 1u);
  EXPECT_TRUE(design.loads().getUserLanes().empty());

  ImportDocument permit;
  const Lines permitMessages = permit.read(punched(19, 14, "-20"));
  ASSERT_EQ(permitMessages.size(), 3u);
  EXPECT_EQ(
      permitMessages.back(),
      "Line 19, card 501: the spacing after axle 1 (AxleSpacings) of the user truck \"User Designed Permit "
      "Truck - LL 1\" must not be negative; it is -2.00 ft; the card is skipped.");
  EXPECT_EQ(activeVehicles(permit.loads()),
            (std::vector<std::string>{"LFD Permit Vehicle", "LFD Design Vehicle"}));
  EXPECT_EQ(permit.loads().getUserTrucks().size(), 4u);
}

// A material or section a card makes that the model's rules refuse is said, naming the card's
// line, the field and its columns, in the words the analysis refuses it with; it is kept as the
// card gives it, so that the imported document still opens.
TEST(HXWcardRulesTest, AMaterialOrSectionTheRulesRefuseIsSaidByItsColumns) {
  const std::string kept =
      "is kept as the card gives it, and the analysis refuses it while the bridge uses it.";
  const struct {
    const char* name;
    int line;
    int column;
    const char* text;
    std::string message;
  } cases[] = {
      {"a negative modulus", 2, 32, "-0100",
       "Line 2, card 100: the elastic modulus (ElasticModulus) of material \"Mat 2\" must be positive; it is "
       "-100.00 ksi, from the elastic modulus in columns 32-36; the material " +
           kept},
      {"a negative unit weight", 1, 42, "-50",
       "Line 1, card 100: the unit weight (UnitWeight) of material \"Mat 1\" must not be negative; it is "
       "-0.0500 kip/ft\u00b3, from the unit weight in columns 42-44; the material " +
           kept},
      {"a circle of negative diameter", 9, 20, "-0300-0300",
       "Line 9, card 201: the diameter (Diameter) of section \"(Store)2\" must be positive; it is "
       "-72.00 in, from the depth in columns 20-24; the section " +
           kept},
      {"a box of slabs deeper than itself", 6, 31, "7000",
       "Line 6, card 200: top + bottom slab too great for box depth: section \"Box(Store) 1\" has "
       "TopSlabThick 70.00 in, BottomSlabThick 6.00 in and Depth 72.00 in, from the top slab thickness in "
       "columns 31-34; the section " +
           kept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImportDocument document;
    const Lines messages = document.read(punched(c.line, c.column, c.text));
    EXPECT_NE(std::find(messages.begin(), messages.end(), c.message), messages.end())
        << ::testing::PrintToString(messages);
  }
}

// The cards give no factor: the imported document holds the specification's LFD table, in which
// no group loads a part by more than gamma times beta, 1.3 x 1.67.
TEST(HXWcardRulesTest, TheFactorsOfTheCardsLoadsArePlausible) {
  ImportDocument document;
  document.read(bridgeCards());
  const LoadFactors& factors = *document.loads().getLoadFactors();
  ASSERT_GT(factors.getNumRows(), 0);
  for (const std::vector<double>& row : factors.getFactors())
    for (const double factor : row) {
      EXPECT_GE(factor, 0.0);
      EXPECT_LE(factor, 1.3 * 1.67);
    }
}

}  // namespace
