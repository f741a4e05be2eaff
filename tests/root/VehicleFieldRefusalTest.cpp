// The fields of the vehicles and loads a document holds mean what the program analyses: a truck
// carries an axle in each of its groups and a span that is the sum of its spacings, a vehicle
// entry names a standard truck or lane the design specification has, and names it alone, a
// placed load is its one magnitude, and the temperature and creep loads stay within what a
// bridge can meet while they are switched on. Anything else is refused through the batch
// program, naming the truck, vehicle or load, the field and (where it is read) its line, with no
// report and the document left as it was. Beside them, the spellings the program writes analyse.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace vehicle_field_refusal_test {

using test_support::lineOf;
using test_support::withItemValue;
using test_support::withValue;

class VehicleFieldRefusalTest : public BatchDocumentTest {
 protected:
  VehicleFieldRefusalTest() : BatchDocumentTest("vehicle-fields.orv") {}
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string atLine(const std::string& text, const std::string& part, int below = 0) {
  return "at line " + std::to_string(lineOf(text, part) + below);
}

std::string reals(const std::string& key, const std::vector<std::string>& values) {
  std::string list = "<" + key + " Type='_' Size='" + std::to_string(values.size()) + "'>\r\n";
  for (std::size_t i = 0; i < values.size(); ++i)
    list += "<_" + std::to_string(i + 1) + " Type='R'> " + values[i] + " </_" + std::to_string(i + 1) + ">\r\n";
  return list + "</" + key + ">\r\n";
}

// One axle group as the program writes it; an empty span text leaves AxleSpan out.
std::string group(const std::vector<std::string>& weights, const std::vector<std::string>& spacings,
                  const std::string& span) {
  return "<_1 Type='O' ClassName='AxleSet'>\r\n<Name/>\r\n" + reals("AxleWeights", weights) +
         reals("AxleSpacings", spacings) +
         (span.empty() ? std::string() : "<AxleSpan Type='R'> " + span + " </AxleSpan>\r\n") + "</_1>\r\n";
}

// The example with one user truck "Mine" (identifier 000000F0) of the axle groups given, which the
// design vehicle's first entry carries with the standard design lane.
std::string withUserTruck(const std::string& text, const std::string& groups, int groupCount = 1) {
  const std::string truck = "<UserTrucks Type='_' Size='1'>\r\n<_1 Type='O' ID='000000F0' ClassName='LongTruck'>\r\n"
                            "<Name Type='S'> \"Mine\" </Name>\r\n<AxleSets Type='_' Size='" +
                            std::to_string(groupCount) + "'>\r\n" + groups +
                            "</AxleSets>\r\n<MinSpacings Type='_' Size='0'>\r\n</MinSpacings>\r\n"
                            "<MaxSpacings Type='_' Size='0'>\r\n</MaxSpacings>\r\n<Forward Type='B'> true </Forward>\r\n"
                            "<ExclusiveSpan Type='B'> false </ExclusiveSpan>\r\n</_1>\r\n";
  std::string result = replaced(text, "<UserTrucks Type='_' Size='0'>\r\n", truck);
  return replaced(result, "<SpecTruck Type='S'> \"HL-93 Design Truck\" </SpecTruck>",
                  "<SpecTruck/>\r\n<LongTruck Type='@'> 000000F0 </LongTruck>");
}

// The HS20 truck of 8, 32 and 32 kip at 14 ft and 14 ft: its span is 28 ft.
std::string designGroup(const std::string& span) {
  return group({"8000", "32000", "32000"}, {"14", "14"}, span);
}

const std::string kDesignVehicle = "the vehicle \"LRFD Design Vehicle\", entry _1 of its EnvelopeVehicles (line ";

TEST_F(VehicleFieldRefusalTest, ATruckCarriesAxlesAndTheSpanOfItsSpacings) {
  const std::string text = test_support::exampleText();
  std::vector<Case> cases;
  {
    // Analysed as the design lane alone.
    const std::string spoilt = withUserTruck(text, group({}, {}, "0"));
    cases.push_back({"a group of no axle", spoilt,
                     "The axle weights (AxleWeights) of axle group 1 of the truck \"Mine\", which the vehicle "
                     "\"LRFD Design Vehicle\" carries, must hold at least one axle; they hold none."});
  }
  {
    const std::string spoilt = withUserTruck(text, "", 0);
    cases.push_back({"no axle group", spoilt,
                     "The axle groups (AxleSets) of the truck \"Mine\", which the vehicle \"LRFD Design Vehicle\" "
                     "carries, must hold at least one axle; they hold no group."});
  }
  for (const char* span : {"1e+308", "-5", "0", "28.01"}) {
    const std::string spoilt = withUserTruck(text, designGroup(span));
    cases.push_back({std::string("a span of ") + span, spoilt,
                     "The span (AxleSpan) of axle group _1 of the truck \"Mine\" " + atLine(spoilt, "<AxleSpan") +
                         " must be the sum of its spacings (AxleSpacings), 28; it is " + span + "."});
  }
  expectRefused(cases);
}

TEST_F(VehicleFieldRefusalTest, AVehicleEntryNamesAStandardTruckOrLaneAlone) {
  const std::string text = test_support::exampleText();
  const auto entryLine = [](const std::string& spoilt) {
    return std::to_string(lineOf(spoilt, "<SpecTruck") - 1) + "): ";
  };
  std::vector<Case> cases;
  {
    // Analysed as "No Truck" with a warning on standard error only.
    const std::string spoilt = withItemValue(text, "SpecTruck", 'S', "\"HL-93 Design Truckx\"");
    cases.push_back({"a misspelt standard truck", spoilt,
                     kDesignVehicle + entryLine(spoilt) + "its SpecTruck " + atLine(spoilt, "<SpecTruck") +
                         " names no standard truck of the design specification (\"HL-93 Design Truckx\"); the "
                         "standard trucks are \"HL-93 Design Truck\", \"HL-93 Design Tandem\""});
  }
  {
    const std::string spoilt = withItemValue(text, "SpecLane", 'S', "\"HL-93 Design lane\"");
    cases.push_back({"a misspelt standard lane", spoilt,
                     kDesignVehicle + entryLine(spoilt) + "its SpecLane " + atLine(spoilt, "<SpecLane") +
                         " names no standard lane load of the design specification (\"HL-93 Design lane\"); the "
                         "standard lane loads are \"HL-93 Design Lane\""});
  }
  {
    // The standard truck was analysed and a save dropped the user's.
    const std::string withMine = withUserTruck(text, designGroup("28"));
    const std::string spoilt =
        replaced(withMine, "<SpecTruck/>", "<SpecTruck Type='S'> \"HL-93 Design Truck\" </SpecTruck>");
    cases.push_back({"a standard truck beside a user truck", spoilt,
                     kDesignVehicle + entryLine(spoilt) + "its SpecTruck " + atLine(spoilt, "<SpecTruck") +
                         " names the standard truck \"HL-93 Design Truck\" and its LongTruck is stored beside it; "
                         "an entry carries one truck"});
  }
  {
    const std::string spoilt =
        replaced(text, "<SpecLane Type='S'> \"HL-93 Design Lane\" </SpecLane>",
                 "<SpecLane Type='S'> \"HL-93 Design Lane\" </SpecLane>\r\n<LaneLoad Type='@'> 00000000 </LaneLoad>");
    cases.push_back({"a standard lane beside a null lane", spoilt,
                     kDesignVehicle + entryLine(spoilt) + "its SpecLane " + atLine(spoilt, "<SpecLane") +
                         " names the standard lane load \"HL-93 Design Lane\" and its LaneLoad is stored beside it"});
  }
  expectRefused(cases);
}

TEST_F(VehicleFieldRefusalTest, APlacedLoadIsItsOneMagnitude) {
  const std::string text = test_support::exampleText();
  // The input summary printed 30 kip while the six components, all zero, were applied.
  std::string spoilt = withItemValue(text, "SingleDOF", 'B', "false");
  expectRefused({{"the Diaphragm by its components", spoilt,
                  "The load \"Diaphragm\" stores SingleDOF false " + atLine(spoilt, "<SingleDOF") +
                      ": its six components (MagBegArray, MagEndArray) would be analysed while its magnitude "
                      "(MagnitudeBeg) is shown"},
                 {"the Barriers by their components", withItemValue(text, "SingleDOF", 'B', "false", 2),
                  "The load \"Barriers\" stores SingleDOF false"}});
}

TEST_F(VehicleFieldRefusalTest, SwitchedOnTemperatureAndCreepLoadsAreBounded) {
  const std::string text = test_support::exampleText();
  const std::string temperature = withItemValue(text, "Temperature", 'B', "true");
  const std::string creep = withItemValue(text, "Creep", 'B', "true");
  const std::string bounds = " of the temperature load must be between -200.00 \xC2\xB0" "F and 300.00 \xC2\xB0" "F; it is ";
  // Each refusal names the line of the key behind the value.
  const auto key = [](const std::string& document, const std::string& name) {
    return name + " " + atLine(document, "<" + name + " Type='R'>");
  };
  const auto creepBounds = [&key](const std::string& document) {
    return "The creep and shrinkage strain (" + key(document, "CreepLoad") +
           ") of the creep and shrinkage load must be between -0.01 and 0.01 in/in; it is ";
  };
  const std::string highMedian = withValue(temperature, "TemperatureLoad1", "1e308");
  const std::string lowMedian = withValue(temperature, "TemperatureLoad1", "-300");
  const std::string highRise = withValue(temperature, "TemperatureLoad", "1e308");
  const std::string lowFall = withValue(temperature, "TemperatureLoad2", "-1e308");
  const std::string highStrain = withValue(creep, "CreepLoad", "1e308");
  const std::string lowStrain = withValue(creep, "CreepLoad", "-1e308");
  const std::string wholeStrain = withValue(creep, "CreepLoad", "1");
  expectRefused({
      // A 309-digit upper temperature was printed.
      {"a median of 1e308", highMedian,
       "The median temperature (" + key(highMedian, "TemperatureLoad1") + ")" + bounds +
           "1e+308 \xC2\xB0"
           "F."},
      {"a median of -300", lowMedian,
       "The median temperature (" + key(lowMedian, "TemperatureLoad1") + ")" + bounds +
           "-300.00 \xC2\xB0"
           "F."},
      {"a rise of 1e308", highRise,
       "The upper temperature (the median TemperatureLoad1 raised by " + key(highRise, "TemperatureLoad") +
           ")" + bounds},
      {"a fall of -1e308", lowFall,
       "The lower temperature (the median TemperatureLoad1 lowered by " + key(lowFall, "TemperatureLoad2") +
           ")" + bounds},
      // Results of inf and nan were printed.
      {"a creep strain of 1e308", highStrain, creepBounds(highStrain) + "1e+308 in/in."},
      {"a creep strain of -1e308", lowStrain, creepBounds(lowStrain) + "-1e+308 in/in."},
      {"a creep strain of 100 %", wholeStrain, creepBounds(wholeStrain) + "1 in/in."},
  });
}

// The forms the program writes, and the switched-off fields as the dialogs leave them, analyse.
TEST_F(VehicleFieldRefusalTest, TheSpellingsTheProgramWritesStillAnalyse) {
  const std::string text = test_support::exampleText();
  const std::string temperature = withItemValue(text, "Temperature", 'B', "true");
  const std::string creep = withItemValue(text, "Creep", 'B', "true");
  expectAnalysed({
      {"a user truck of span 28", withUserTruck(text, designGroup("28"))},
      {"a user truck without its span", withUserTruck(text, designGroup(""))},
      {"the standard tandem", withItemValue(text, "SpecTruck", 'S', "\"HL-93 Design Tandem\"")},
      {"the temperature load", temperature},
      {"temperatures at their bounds", withValue(withValue(withValue(temperature, "TemperatureLoad1", "50"),
                                                           "TemperatureLoad", "250"),
                                                 "TemperatureLoad2", "-250")},
      {"the creep load", creep},
      {"a creep strain of a hundredth", withValue(creep, "CreepLoad", "-0.01")},
      {"switched-off loads out of bounds",
       withValue(withValue(text, "TemperatureLoad1", "1e308"), "CreepLoad", "1e308")},
  });
}

}  // namespace vehicle_field_refusal_test
#endif
