// Each value of the loads has one rule, which the dialogs, the document's check on reading and the
// check at Analyze apply in the same words: the rows of a user lane layout, the load factors, the
// settlements and distributed loads of a user load set, the truck step, and numbers below the
// least normal one. Through the batch program, an edited copy of the example is refused in the
// dialog's words followed by the field, its owner and its line, with no report and the document
// left as it was; beside it, the forms the program writes, and a value the analysis does not use,
// analyse.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "loads/LoadValueRuleEdits.h"
#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace load_value_rules_test {

using load_value_rule_edits::atLine;
using load_value_rule_edits::kRowOwner;
using load_value_rule_edits::kSecondRow;
using load_value_rule_edits::UserLoad;
using load_value_rule_edits::withLaneLayout;
using load_value_rule_edits::withTruckStep;
using load_value_rule_edits::withUserFactor;
using load_value_rule_edits::withUserLoad;
using test_support::withItemValue;
using test_support::withValue;

class LoadValueRulesTest : public BatchDocumentTest {
 protected:
  LoadValueRulesTest() : BatchDocumentTest("value-rules.orv") {}
};

TEST_F(LoadValueRulesTest, ALaneRowNamesASpanOfTheBridgeWithinItsLengthAndSomeLanes) {
  std::vector<Case> cases;
  const struct {
    const char* what;
    const char* object;
    const char* shown;
  } objects[] = {{"a material", "00000006", "\"Concrete 28\" (a Concrete)"},
                 {"a section", "00000005", "\"Girder\" (a Rectangle)"},
                 {"a bent", "0000000D", "\"Bent 2\" (a Bent)"},
                 {"a column", "0000000E", "\"Column 1\" (a Column)"},
                 {"a support", "00000014", "\"Abutment 1\" (a Support)"},
                 {"a hinge", "00000003", "an unnamed SpanHinge"},
                 {"a column type", "00000013", "\"Round pier\" (a ColumnType)"},
                 {"nothing", "00000000", "nothing"}};
  for (const auto& object : objects) {
    // Analysed as a row naming nothing, its distance counted from the bridge's begin.
    const std::string spoilt = withLaneLayout({object.object, "65", "3"});
    cases.push_back({std::string("a row on ") + object.what, spoilt,
                     "Invalid component: BridgeObject" + kRowOwner +
                         atLine(spoilt, "<BridgeObject", kSecondRow) + " is " + object.shown +
                         ", not a span."});
  }
  const struct {
    const char* distance;
    const char* words;
    const char* shown;
  } distances[] = {
      // 309 digits were printed in the input summary.
      {"1e308", "Distance is beyond the span length", "1e+308 ft"},
      {"1e15", "Distance is beyond the span length", "1e+15 ft"},
      // Interpolated to 2.274 lanes at mid-span.
      {"500", "Distance is beyond the span length", "500.00 ft"},
      {"131.24", "Distance is beyond the span length", "131.24 ft"},
      {"-50", "Distance in span is negative", "-50.00 ft"},
      {"1e-320", "Distance in span is negative", ""},
  };
  for (const auto& distance : distances) {
    const std::string spoilt = withLaneLayout({"00000007", distance.distance, "3"});
    const std::string rule = distance.shown[0] == '\0'
                                 ? "A number other than 0 must be at least 2.2250738585072e-308 in size"
                                 : distance.words;
    cases.push_back({std::string("a distance of ") + distance.distance, spoilt,
                     rule + ": Distance" + kRowOwner + atLine(spoilt, "<Distance", kSecondRow) + " is " +
                         (distance.shown[0] == '\0' ? std::string() : distance.shown)});
  }
  for (const char* lanes : {"0", "5e-324"}) {
    // Analysed with no live load on that stretch.
    const std::string spoilt = withLaneLayout({"00000007", "65", lanes});
    cases.push_back({std::string("lanes of ") + lanes, spoilt,
                     "Number of lanes must be positive: NumLanes" + kRowOwner +
                         atLine(spoilt, "<NumLanes", kSecondRow) + " is "});
  }
  {
    // Words nothing reads: the layout served nothing and one lane was analysed.
    const std::string category = withLaneLayout({}, "alll");
    cases.push_back({"a misspelt category", category,
                     "the value of VehicleCateg._1 is not a known word (\"alll\")" +
                         atLine(category, "<_1 Type='S'> \"alll\"") +
                         "; the words known are \"all\", \"DESIGN\", \"PERMIT\", \"FATIGUE\""});
    const std::string force = withLaneLayout({}, "all", "moment");
    cases.push_back({"a force nothing reads", force,
                     "the value of ForceApplics._1 is not a known word (\"moment\")" +
                         atLine(force, "<_1 Type='S'> \"moment\"") +
                         "; the words known are \"all\", \"V\", \"M+\", \"M-\", \"Mc\""});
  }
  {
    // Written by hand, two words to a line: the one refused is named at its own line.
    const std::string spoilt = load_value_rule_edits::replaced(
        withLaneLayout({}),
        "<VehicleCateg Type='_' Size='1'>\r\n<_1 Type='S'> \"all\" </_1>\r\n</VehicleCateg>",
        "<VehicleCateg Type='_' Size='3'>\r\n<_1 Type='S'> \"DESIGN\" </_1>\r\n"
        "<_2 Type='S'> \"alll\" </_2> <_3 Type='S'> \"PERMIT\" </_3>\r\n</VehicleCateg>");
    cases.push_back({"a misspelt category beside another", spoilt,
                     "the value of VehicleCateg._2 is not a known word (\"alll\")" +
                         atLine(spoilt, "<_2 Type='S'> \"alll\"")});
  }
  expectRefused(cases);
  expectAnalysed({
      {"a row in Span 2", withLaneLayout({})},
      {"a row at the end of Span 2", withLaneLayout({"00000007", "131.2335958", "3"})},
      {"the forms the dialog writes", withLaneLayout({"0000000A", "0", "0.5"}, "DESIGN", "M+")},
      // The bridge begin's object and distance take no part.
      {"a bridge begin on a material far away", withLaneLayout({}, "all", "all", {"00000006", "1e308", "2"})},
  });
}

TEST_F(LoadValueRulesTest, ALoadFactorIsAtMostAHundredEitherWay) {
  std::vector<Case> cases;
  const struct {
    const char* factor;
    const char* shown;
  } factors[] = {{"1e308", "1e+308"}, {"-1e308", "-1e+308"}, {"1e15", "1e+15"}, {"100.5", "100.5"}};
  for (const auto& factor : factors) {
    // "NG at 33 of 33 points" and 96 lines of inf and 309-digit moments.
    const std::string spoilt = withUserFactor(factor.factor);
    cases.push_back({std::string("a factor of ") + factor.factor, spoilt,
                     "A load factor must be between -100 and 100: UserFactors._1 of the load factors" +
                         atLine(spoilt, "<_1 Type='R'> " + std::string(factor.factor)) + " is " +
                         factor.shown + "."});
  }
  {
    const std::string spoilt = withUserFactor("1e-320");
    cases.push_back(
        {"a subnormal factor", spoilt,
         "A load factor must be 0 or at least 2.2250738585072e-308 in size: UserFactors._1 of the load "
         "factors" +
             atLine(spoilt, "<_1 Type='R'> 1e-320")});
  }
  {
    // Written by hand: the factors several to a line, or one over several lines; each refused
    // factor is named at the line where it starts.
    const auto byHand = [](const std::string& factors) {
      using load_value_rule_edits::replacedBlock;
      std::string text =
          replacedBlock(test_support::exampleText(), "UserCombIXs",
                        "<UserCombIXs Type='_' Size='3'>\r\n<_1 Type='I'> 0 </_1> <_2 Type='I'> 0 "
                        "</_2> <_3 Type='I'> 0 </_3>\r\n</UserCombIXs>");
      text = replacedBlock(text, "UserTypeIXs",
                           "<UserTypeIXs Type='_' Size='3'>\r\n<_1 Type='I'> 0 </_1> <_2 Type='I'> 1 </_2> "
                           "<_3 Type='I'> 2 </_3>\r\n</UserTypeIXs>");
      return replacedBlock(text, "UserFactors",
                           "<UserFactors Type='_' Size='3'>\r\n" + factors + "</UserFactors>");
    };
    const std::string beside =
        byHand("<_1 Type='R'> 1.5 </_1>\r\n<_2 Type='R'> 1e308 </_2> <_3 Type='R'> 1.25 </_3>\r\n");
    cases.push_back({"a factor beside another", beside,
                     "A load factor must be between -100 and 100: UserFactors._2 of the load factors" +
                         atLine(beside, "<_2 Type='R'> 1e308") + " is 1e+308."});
    const std::string spread =
        byHand("<_1\r\nType='R'>\r\n-1e308\r\n</_1>\r\n<_2 Type='R'> 1.5 </_2> <_3 Type='R'> 1.25 </_3>\r\n");
    cases.push_back({"a factor over several lines", spread,
                     "A load factor must be between -100 and 100: UserFactors._1 of the load factors" +
                         atLine(spread, "<_1\r\nType='R'>") + " is -1e+308."});
  }
  expectRefused(cases);
  expectAnalysed({{"a factor of 100", withUserFactor("100")},
                  {"a factor of -100", withUserFactor("-100")},
                  {"a factor of 1.75", withUserFactor("1.75")}});
}

// ---- Temperatures, the creep strain and the truck step.

TEST_F(LoadValueRulesTest, ASubnormalTemperatureOrStrainAndATruckStepThatIsNotPositiveAreRefused) {
  const std::string text = test_support::exampleText();
  const std::string on = withItemValue(text, "Temperature", 'B', "true");
  std::vector<Case> cases;
  const struct {
    const char* key;
    const char* value;
    const std::string& document;
    const char* owner;
  } subnormals[] = {
      // 201 infinities in the report and "MZ+ inf kip-ft" in the summary.
      {"TemperatureLoad", "1e-320", on, "the temperature load"},
      // "... by nan ksi".
      {"TemperatureLoad", "1e-308", on, "the temperature load"},
      {"TemperatureLoad2", "-1e-320", on, "the temperature load"},
      {"TemperatureLoad1", "4e-310", text, "the temperature load"},
      {"CreepLoad", "-1e-315", text, "the creep and shrinkage load"},
      {"EtaDuctility", "1e-310", text, "the load modifiers"},
      // Printed as 0 psf or 0.00 ft and analysed as a surface of no weight.
      {"WearingLoad", "2e-320", text, "the added dead load"},
      {"WearingWidth", "-1e-320", text, "the added dead load"},
  };
  for (const auto& value : subnormals) {
    const std::string spoilt = withValue(value.document, value.key, value.value);
    cases.push_back(
        {std::string(value.key) + " " + value.value, spoilt,
         "A number other than 0 must be at least 2.2250738585072e-308 in size: " + std::string(value.key) +
             " of " + value.owner + atLine(spoilt, "<" + std::string(value.key) + " Type='R'>")});
  }
  for (const char* step : {"0", "-5", "1e-320"}) {
    // A step of 0 was analysed: the exact placement of the trucks needs none.
    const std::string spoilt = withTruckStep(step);
    cases.push_back({std::string("a truck step of ") + step, spoilt,
                     "Truck step size must be positive: TruckStep of the analysis settings" +
                         atLine(spoilt, "<TruckStep") + " is "});
  }
  // The fall's results are the rise's scaled by their ratio. Refused at Analyze, the rise is named
  // by its line as well.
  const std::string tiny = withValue(on, "TemperatureLoad", "1e-300");
  cases.push_back({"a rise of 1e-300 degrees", tiny,
                   "Temperature Rise must be at least a thousandth of a degree: TemperatureLoad of the "
                   "temperature load" +
                       atLine(tiny, "<TemperatureLoad Type='R'>") + " is 1e-300."});
  expectRefused(cases);
  expectAnalysed({{"a rise of a hundredth of a degree", withValue(on, "TemperatureLoad", "0.01")},
                  {"no rise: the fall alone", withValue(on, "TemperatureLoad", "0")}});
}

// ---- Settlements and distributed loads of a user load set: "Settle", one load on the member
// given.

TEST_F(LoadValueRulesTest, ASettlementStandsAtASupportAndADistributedLoadEndsAfterItStarts) {
  const std::string settlement =
      "Support Settlement may only be applied:   (1) in Global Coordinates System and(2) At the "
      "beginning of the span 1 for Abutment at beginning of the Bridge or (3) At the end of last span "
      "for Abutment at the end of the Bridge or (4) At the beginning of a Column.Please note that "
      "settlements can only be applied at a support that is declared as fixed in the direction of "
      "imposed settlement.: ";
  const std::string owner = " of load 1 \"Settle\" of the load set \"Settlements\"";
  std::vector<Case> cases;
  {
    // A shear of -1,160,417.6 kip.
    UserLoad load;
    load.member = "00000007";
    load.begin = "0.5";
    const std::string spoilt = withUserLoad(load);
    cases.push_back({"a settlement at mid-span", spoilt,
                     settlement + "DistanceBeg" + owner + atLine(spoilt, "<DistanceBeg", "\"Settle\"") +
                         " is 0.5, of a displacement."});
  }
  {
    UserLoad load;
    load.vector = "ROTATION";
    load.begin = "30";
    load.ratio = "false";
    load.magnitude = "0.001";
    const std::string spoilt = withUserLoad(load);
    cases.push_back({"a rotation 30 ft along", spoilt,
                     settlement + "DistanceBeg" + owner + atLine(spoilt, "<DistanceBeg", "\"Settle\"") +
                         " is 30.00 ft, of a rotation."});
  }
  {
    UserLoad load;
    load.system = "LOCAL";
    const std::string spoilt = withUserLoad(load);
    cases.push_back({"a settlement in local coordinates", spoilt,
                     settlement + "LoadSystem" + owner + atLine(spoilt, "<LoadSystem", "\"Settle\"") +
                         " is LOCAL, of a displacement."});
  }
  {
    // Printed "?" and dropped.
    UserLoad load;
    load.type = "DISTRIBUTED";
    load.end = "1";
    const std::string spoilt = withUserLoad(load);
    cases.push_back({"a distributed settlement", spoilt,
                     "Distributed settlement is not permitted: LoadType" + owner +
                         atLine(spoilt, "<LoadType", "\"Settle\"") + " is DISTRIBUTED, of a displacement."});
  }
  {
    // Printed as typed and analysed as 20 to 50 ft.
    UserLoad load;
    load.type = "DISTRIBUTED";
    load.vector = "FORCE";
    load.begin = "50";
    load.end = "20";
    load.ratio = "false";
    load.magnitude = "-100";
    const std::string spoilt = withUserLoad(load);
    cases.push_back({"a distributed load from 50 to 20 ft", spoilt,
                     "End load distance must be greater than start distance: DistanceEnd" + owner +
                         atLine(spoilt, "<DistanceEnd", "\"Settle\"") +
                         " is 20.00 ft, before its DistanceBeg 50.00 ft."});
  }
  {
    UserLoad load;
    load.magnitude = "1e-320";
    const std::string spoilt = withUserLoad(load);
    cases.push_back({"a subnormal settlement", spoilt,
                     "A number other than 0 must be at least 2.2250738585072e-308 in size: MagnitudeBeg" +
                         owner + atLine(spoilt, "<MagnitudeBeg", "\"Settle\"") + " is "});
  }
  expectRefused(cases);
  UserLoad begin;
  UserLoad end;
  end.member = "0000000A";
  end.begin = "1";
  UserLoad distributed;
  distributed.type = "DISTRIBUTED";
  distributed.vector = "FORCE";
  distributed.begin = "20";
  distributed.end = "50";
  distributed.ratio = "false";
  distributed.magnitude = "-100";
  expectAnalysed({{"a settlement at the bridge's begin", withUserLoad(begin)},
                  {"a settlement at the bridge's end", withUserLoad(end)},
                  {"a distributed load from 20 to 50 ft", withUserLoad(distributed)}});
}

// ---- The count of the design specification's vehicles, which lead the list.

TEST_F(LoadValueRulesTest, TheSpecificationsVehiclesAreCountedAndAMisspeltCountIsNamed) {
  const std::string text = test_support::exampleText();
  std::vector<Case> cases;
  for (const char* count : {"0", "2"}) {
    // The three standard vehicles were printed as "User" rows.
    const std::string spoilt = withItemValue(text, "NumSpecVehicles", 'I', count);
    cases.push_back(
        {std::string("a count of ") + count, spoilt,
         "The number of the design specification's vehicles must count the vehicles of the specification "
         "that lead the list: NumSpecVehicles of the load manager" +
             atLine(spoilt, "<NumSpecVehicles") + " is " + count +
             ", while its first 3 vehicles, from \"LRFD Design Vehicle\", are the specification's."});
  }
  {
    // The count was refused for the value the manager held before it read the document.
    const std::string old =
        test_support::readText(std::string(ORVALE_SOURCE_DIR) + "/tests/data/loads-0.7.8.orv");
    const std::string spoilt =
        load_value_rule_edits::replaced(old, "<NumSpecVehicles Type='I'> 0 </NumSpecVehicles>",
                                        "<NumSpecVehicle Type='I'> 0 </NumSpecVehicle>");
    ASSERT_NE(spoilt, old);
    const BatchOutput run = runOn(spoilt);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output,
                ::testing::HasSubstr("the key AppManager.LoadManager.NumSpecVehicle" +
                                     atLine(spoilt, "<NumSpecVehicle ") + " is not one the program reads"));
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("NumSpecVehicles")));
  }
  expectRefused(cases);
}

}  // namespace load_value_rules_test
#endif
