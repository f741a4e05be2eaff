// A vehicle entry whose key is misspelt lacks the truck or lane reference the spelling would have
// made unneeded (a misspelt SpecTruck leaves no name, so a LongTruck is looked for), or, in an older
// document that stores references only, the reference itself. The refusal names the entry with its
// line, as before, and the key the program does not read with its line, with no report and the
// document left as it was. Keys an older version wrote and this one no longer reads are not taken
// for the misspelling.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace vehicle_entry_refusal_test {

using test_support::lineOf;

class VehicleEntryRefusalTest : public BatchDocumentTest {
 protected:
  VehicleEntryRefusalTest() : BatchDocumentTest("vehicle-entry.orv") {}
};

// The text with the first element of the key renamed, opening and closing tag.
std::string renamed(std::string text, const std::string& key, const std::string& to) {
  const std::size_t open = text.find("<" + key + " ");
  if (open == std::string::npos) return text;
  text.replace(open + 1, key.size(), to);
  const std::size_t close = text.find("</" + key + ">", open);
  if (close != std::string::npos) text.replace(close + 2, key.size(), to);
  return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The example's design vehicle on a user truck "Mine" (identifier 000000F0), its reference stored
// under the key given.
std::string withUserTruckUnder(const std::string& text, const std::string& key) {
  const std::string truck =
      "<UserTrucks Type='_' Size='1'>\r\n<_1 Type='O' ID='000000F0' ClassName='LongTruck'>\r\n"
      "<Name Type='S'> \"Mine\" </Name>\r\n<AxleSets Type='_' Size='1'>\r\n<_1 Type='O' ClassName='AxleSet'>\r\n"
      "<Name/>\r\n<AxleWeights Type='_' Size='1'>\r\n<_1 Type='R'> 8000 </_1>\r\n</AxleWeights>\r\n"
      "<AxleSpacings Type='_' Size='0'>\r\n</AxleSpacings>\r\n</_1>\r\n</AxleSets>\r\n"
      "<MinSpacings Type='_' Size='0'>\r\n</MinSpacings>\r\n<MaxSpacings Type='_' Size='0'>\r\n</MaxSpacings>\r\n"
      "<Forward Type='B'> true </Forward>\r\n<ExclusiveSpan Type='B'> false </ExclusiveSpan>\r\n</_1>\r\n";
  const std::string result = replaced(text, "<UserTrucks Type='_' Size='0'>\r\n", truck);
  return replaced(result, "<SpecTruck Type='S'> \"HL-93 Design Truck\" </SpecTruck>",
                  "<SpecTruck/>\r\n<" + key + " Type='@'> 000000F0 </" + key + ">");
}

std::string dataFile(const std::string& name) {
  return test_support::readText(
      (std::filesystem::path(ORVALE_SOURCE_DIR) / "tests" / "data" / name).string());
}

const std::string kEntry = "AppManager.LoadManager.Vehicles._1.EnvelopeVehicles._1 at line ";

// The refusal of the spoilt text: the reference missing from the entry, and the key nothing read.
std::string refusal(const std::string& spoilt, const std::string& reference, const std::string& key) {
  const int entry = lineOf(spoilt, "<_1 Type='O' ClassName='EnvelopeVehicle'>");
  return "'" + reference + "' not found in " + kEntry + std::to_string(entry) + ", which holds the key " +
         key + " at line " + std::to_string(lineOf(spoilt, "<" + key + " ")) +
         " that the program does not read (misspelt, or in the wrong place)";
}

TEST_F(VehicleEntryRefusalTest, AMisspeltKeyIsNamedWithItsLine) {
  const std::string text = test_support::exampleText();
  std::vector<Case> cases;
  for (const char* key : {"SpecTruckx", "Spectruck", "Spec_Truck"}) {
    const std::string spoilt = renamed(text, "SpecTruck", key);
    cases.push_back({std::string("SpecTruck spelt ") + key, spoilt, refusal(spoilt, "LongTruck", key)});
  }
  {
    const std::string spoilt = renamed(text, "SpecLane", "SpecLanes");
    cases.push_back({"SpecLane spelt SpecLanes", spoilt, refusal(spoilt, "LaneLoad", "SpecLanes")});
  }
  {
    // Version 0.7.7 wrote references only: a misspelt one is named too.
    const std::string spoilt = renamed(dataFile("loads-0.7.7.orv"), "LongTruck", "Longtruck");
    cases.push_back(
        {"an older document's LongTruck spelt Longtruck", spoilt, refusal(spoilt, "LongTruck", "Longtruck")});
  }
  expectRefused(cases);
}

// A key the older version wrote and this one no longer reads is no misspelling: the refusal of the
// missing reference stays as it was.
TEST_F(VehicleEntryRefusalTest, AnOlderDocumentsRetiredKeyIsNotTakenForIt) {
  const std::string text = dataFile("loads-0.7.7.orv");
  const std::string spoilt = replaced(text, "<LongTruck Type='@'> 00000001 </LongTruck>",
                                      "<SpecTruck Type='S'> \"Crane\" </SpecTruck>");
  const int entry = lineOf(spoilt, "<_1 Type='O' ClassName='EnvelopeVehicle'>");
  const BatchOutput run = runOn(spoilt);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, ::testing::HasSubstr("'LongTruck' not found in " + kEntry + std::to_string(entry) +
                                               "\n(while linking the objects the document refers to)"));
}

// The spellings the program writes, a standard truck and a user truck, analyse.
TEST_F(VehicleEntryRefusalTest, TheSpellingsTheProgramWritesStillAnalyse) {
  const std::string text = test_support::exampleText();
  expectAnalysed({{"a user truck", withUserTruckUnder(text, "LongTruck")},
                  {"the standard tandem",
                   test_support::withItemValue(text, "SpecTruck", 'S', "\"HL-93 Design Tandem\"")}});
}

}  // namespace vehicle_entry_refusal_test
#endif
