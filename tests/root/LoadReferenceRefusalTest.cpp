// The references of the loads read as the document names them: a placed load's member list
// names spans and columns of the bridge, each once, and a vehicle's entry names a truck where it
// names a truck and a lane load where it names a lane, and at least one of them. Anything else is
// refused through the batch program, naming the load or vehicle, the entry or field and its line,
// with no report and the document left as it was. Beside them, the forms the program itself
// writes still analyse.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace load_reference_refusal_test {

using test_support::lineOf;

class LoadReferenceRefusalTest : public BatchDocumentTest {
 protected:
  LoadReferenceRefusalTest() : BatchDocumentTest("references.orv") {}
};

// The text with the first match of the part (after the first match of `after`, when given)
// replaced.
std::string replaced(std::string text, const std::string& from, const std::string& to,
                     const std::string& after = {}) {
  const std::size_t start = after.empty() ? 0 : text.find(after);
  const std::size_t at = start == std::string::npos ? std::string::npos : text.find(from, start);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// One item line at the placed loads' depth of the example.
std::string entry(const std::string& key, const std::string& value) {
  return "                     <" + key + " Type='@'> " + value + " </" + key + ">\r\n";
}

std::string atLine(const std::string& text, const std::string& part, int below = 0) {
  return "at line " + std::to_string(lineOf(text, part) + below);
}

// The example's member lists: the Diaphragm of the dead load on Span 2 (identifier 00000007), the
// Barriers of the added dead load on the three spans (00000002, 00000007, 0000000A).
const std::string kDiaphragmList =
    "<BridgeObjects Type='_' Size='1'>\r\n                     <_1 Type='@'> 00000007 </_1>\r\n";
const std::string kBarriersList = "<BridgeObjects Type='_' Size='3'>";

// The Diaphragm's list with a second entry of the identifier.
std::string diaphragmWithSecond(const std::string& text, const std::string& second) {
  return replaced(text, kDiaphragmList,
                  "<BridgeObjects Type='_' Size='2'>\r\n" + entry("_1", "00000007") + entry("_2", second));
}

// A user load set "Braking" whose one load, a copy of the Diaphragm, stands on the entries given.
std::string withUserLoadSet(const std::string& text, const std::vector<std::string>& members) {
  const std::size_t begin = text.find("<BasicLoad Type='O' ClassName='BasicLoad'>");
  const std::size_t end = text.find("</BasicLoad>", begin) + std::string("</BasicLoad>").size();
  std::string load = text.substr(begin, end - begin);
  load = replaced(load, "\"Diaphragm\"", "\"Brake\"");
  std::string list = "<BridgeObjects Type='_' Size='" + std::to_string(members.size()) + "'>\r\n";
  for (std::size_t i = 0; i < members.size(); ++i) list += entry("_" + std::to_string(i + 1), members[i]);
  const std::string set = "<UserLoadSets Type='_' Size='1'>\r\n<_1 Type='O' ClassName='UserLoadSet'>\r\n"
                          "<Name Type='S'> \"Braking\" </Name>\r\n<PlacedBasicLoads Type='_' Size='1'>\r\n"
                          "<_1 Type='O'>\r\n" +
                          list + "</BridgeObjects>\r\n" + load +
                          "\r\n</_1>\r\n</PlacedBasicLoads>\r\n</_1>\r\n</UserLoadSets>\r\n"
                          "<ActiveUserLoads Type='_' Size='1'>\r\n<_1 Type='I'> 1 </_1>\r\n</ActiveUserLoads>";
  const std::size_t from = text.find("<UserLoadSets Type='_' Size='0'>");
  const std::string last = "</ActiveUserLoads>";
  const std::size_t to = text.find(last, from) + last.size();
  std::string result = text;
  result.replace(from, to - from, set);
  return result;
}

// The example's first design vehicle entry and its permit vehicle's only one.
const std::string kIndent = "                     ";
const std::string kDesignNames = kIndent + "<SpecTruck Type='S'> \"HL-93 Design Truck\" </SpecTruck>\r\n" + kIndent +
                                 "<SpecLane Type='S'> \"HL-93 Design Lane\" </SpecLane>\r\n";
const std::string kPermitNames = kIndent + "<SpecTruck Type='S'> \"DV P15 Long Deck\" </SpecTruck>\r\n" + kIndent +
                                 "<SpecLane/>\r\n" + entry("LaneLoad", "00000000");

const std::string kLoadsOnlyOn = "; a placed load stands on spans and columns only";

TEST_F(LoadReferenceRefusalTest, AMemberListNamesEachSpanOrColumnOnce) {
  const std::string text = test_support::exampleText();
  const std::string dead = "Load 1 \"Diaphragm\" of the load set \"Dead Load\": ";
  const std::string deadOnNothing =
      "Load 1 \"Diaphragm\" of the load set \"Dead Load\" stands on no span or column: its member list "
      "(BridgeObjects) names none. ";
  std::vector<Case> cases;
  {
    // Applied twice (30 kip become 60) while every list shows the span twice.
    const std::string spoilt = diaphragmWithSecond(text, "00000007");
    cases.push_back({"Span 2 twice", spoilt,
                     dead + "entries _1 and _2 of its member list (BridgeObjects) " + atLine(spoilt, "<BridgeObjects") +
                         " both name span \"Span 2\"; a member takes the load once."});
  }
  {
    // The bent was dropped by the analysis and printed under "Applied To".
    const std::string spoilt = diaphragmWithSecond(text, "0000000D");
    cases.push_back({"Span 2 and Bent 2", spoilt,
                     dead + "entry _2 of its member list (BridgeObjects) " + atLine(spoilt, "<BridgeObjects") +
                         " names bent \"Bent 2\"" + kLoadsOnlyOn + "."});
  }
  {
    const std::string spoilt = diaphragmWithSecond(text, "00000000");
    cases.push_back({"Span 2 and a null entry", spoilt,
                     dead + "entry _2 of its member list (BridgeObjects) " + atLine(spoilt, "<BridgeObjects", 2) +
                         " is null: it names no span or column."});
  }
  {
    const std::string spoilt = replaced(text, kDiaphragmList, replaced(kDiaphragmList, "00000007", "00000000"));
    cases.push_back({"a null entry alone", spoilt,
                     deadOnNothing + "Entry _1 of its member list (BridgeObjects) " +
                         atLine(spoilt, "<BridgeObjects", 1) + " is null"});
  }
  const struct {
    const char* name;
    const char* identifier;
    const char* named;
  } others[] = {{"a support", "00000014", "support \"Abutment 1\""},
                {"a section", "00000005", "the Rectangle \"Girder\""},
                {"a span hinge", "00000003", "an object of class \"SpanHinge\""},
                {"the bridge's begin station", "00000001", "an unnamed object of the document"}};
  for (const auto& other : others) {
    const std::string spoilt = replaced(text, kDiaphragmList, replaced(kDiaphragmList, "00000007", other.identifier));
    cases.push_back({std::string("the Diaphragm on ") + other.name, spoilt,
                     deadOnNothing + "Entry _1 of its member list (BridgeObjects) " +
                         atLine(spoilt, "<BridgeObjects") + " names " + other.named + kLoadsOnlyOn});
  }
  {
    // An identifier on an item that is no object: nothing reads it as one.
    std::string spoilt = replaced(text, "<Length Type='R'>", "<Length Type='R' ID='000000FF'>");
    spoilt = replaced(spoilt, kDiaphragmList, replaced(kDiaphragmList, "00000007", "000000FF"));
    cases.push_back({"an item that is no object", spoilt,
                     deadOnNothing + "Entry _1 of its member list (BridgeObjects) " +
                         atLine(spoilt, "<BridgeObjects") + " names no object of the document"});
  }
  {
    // The Barriers on Span 1, Span 2 and Span 1 again.
    const std::string spoilt = replaced(text, "<_3 Type='@'> 0000000A </_3>", "<_3 Type='@'> 00000002 </_3>", kBarriersList);
    cases.push_back({"the Barriers on Span 1 twice", spoilt,
                     "Load 1 \"Barriers\" of the load set \"Added Dead Load\": entries _1 and _3 of its member list "
                     "(BridgeObjects) " +
                         atLine(spoilt, kBarriersList) + " both name span \"Span 1\""});
  }
  {
    // A user load set on Column 1 twice, and one on Column 1 and Bent 3.
    const std::string twice = withUserLoadSet(text, {"0000000E", "0000000E"});
    cases.push_back({"a user load on Column 1 twice", twice,
                     "Load 1 \"Brake\" of the load set \"Braking\": entries _1 and _2 of its member list (BridgeObjects) " +
                         atLine(twice, "<BridgeObjects Type='_' Size='2'>") + " both name column \"Column 1\""});
    const std::string bent = withUserLoadSet(text, {"0000000E", "00000010"});
    cases.push_back({"a user load on Column 1 and Bent 3", bent,
                     "Load 1 \"Brake\" of the load set \"Braking\": entry _2 of its member list (BridgeObjects) " +
                         atLine(bent, "<BridgeObjects Type='_' Size='2'>") + " names bent \"Bent 3\"" + kLoadsOnlyOn});
  }
  expectRefused(cases);
}

TEST_F(LoadReferenceRefusalTest, AVehicleEntryNamesATruckOrALaneOfItsKind) {
  const std::string text = test_support::exampleText();
  const std::string design = "the vehicle \"LRFD Design Vehicle\", entry _1 of its EnvelopeVehicles (line ";
  const std::string permit = "the vehicle \"LRFD Permit Vehicle\", entry _1 of its EnvelopeVehicles (line ";
  const auto designLine = [](const std::string& spoilt) {
    return std::to_string(lineOf(spoilt, "<SpecTruck") - 1) + ")";
  };
  const auto permitLine = [](const std::string& spoilt) {
    return std::to_string(lineOf(spoilt, "<SpecTruck Type='S'> \"DV P15 Long Deck\"") - 1) + ")";
  };
  std::vector<Case> cases;
  {
    const std::string spoilt =
        replaced(text, kDesignNames,
                 kIndent + "<SpecTruck/>\r\n" + kIndent + "<SpecLane Type='S'> \"HL-93 Design Lane\" </SpecLane>\r\n" +
                     entry("LongTruck", "00000007"));
    cases.push_back({"a truck that is a span", spoilt,
                     design + designLine(spoilt) + ": its LongTruck names span \"Span 2\", not a truck"});
  }
  {
    const std::string spoilt =
        replaced(text, kDesignNames,
                 kIndent + "<SpecTruck Type='S'> \"HL-93 Design Truck\" </SpecTruck>\r\n" + kIndent + "<SpecLane/>\r\n" +
                     entry("LaneLoad", "0000000E"));
    cases.push_back({"a lane that is a column", spoilt,
                     design + designLine(spoilt) + ": its LaneLoad names column \"Column 1\", not a lane load"});
  }
  {
    std::string spoilt = replaced(text, "<Length Type='R'>", "<Length Type='R' ID='000000FF'>");
    spoilt = replaced(spoilt, kPermitNames, replaced(kPermitNames, "00000000", "000000FF"));
    cases.push_back({"a lane that is no object", spoilt,
                     permit + permitLine(spoilt) + ": its LaneLoad names no object of the document"});
  }
  {
    // Neither a truck nor a lane: the vehicle dialog never stores such an entry.
    const std::string names = kIndent + "<SpecTruck/>\r\n" + kIndent + "<SpecLane/>\r\n" +
                              entry("LongTruck", "00000000") + entry("LaneLoad", "00000000");
    const std::string spoilt = replaced(text, kPermitNames, names);
    const int entryLine = lineOf(spoilt, "<LongTruck Type='@'> 00000000");
    cases.push_back({"an entry of nothing", spoilt,
                     "the vehicle \"LRFD Permit Vehicle\", entry _1 of its EnvelopeVehicles (line " +
                         std::to_string(entryLine - 3) + ") carries neither a truck nor a lane: its SpecTruck and "
                         "SpecLane are empty and its LongTruck at line " +
                         std::to_string(entryLine) + " and LaneLoad at line " + std::to_string(entryLine + 1) +
                         " are null"});
  }
  expectRefused(cases);
}

// What the dialogs store is read and analysed as before: a load on a span and a column, a vehicle
// entry of a lane alone or a truck alone, a user load set on a column.
TEST_F(LoadReferenceRefusalTest, TheFormsTheProgramWritesStillAnalyse) {
  const std::string text = test_support::exampleText();
  const struct {
    const char* name;
    std::string document;
  } accepted[] = {
      {"the Diaphragm on Span 2 and Column 1", diaphragmWithSecond(text, "0000000E")},
      {"a lane alone", replaced(text, kDesignNames,
                                kIndent + "<SpecTruck/>\r\n" + kIndent +
                                    "<SpecLane Type='S'> \"HL-93 Design Lane\" </SpecLane>\r\n" +
                                    entry("LongTruck", "00000000"))},
      {"a truck alone", replaced(text, kDesignNames,
                                 kIndent + "<SpecTruck Type='S'> \"HL-93 Design Truck\" </SpecTruck>\r\n" + kIndent +
                                     "<SpecLane/>\r\n" + entry("LaneLoad", "00000000"))},
      {"a user load set on Column 1 and Span 3", withUserLoadSet(text, {"0000000E", "0000000A"})},
  };
  for (const auto& document : accepted) {
    SCOPED_TRACE(document.name);
    ASSERT_NE(document.document, text);
    const BatchOutput run = runOn(document.document);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(report()));
    EXPECT_EQ(test_support::readText(document_.path()), document.document);
  }
}

// The program's own documents name only what their lists hold: each reads and analyses.
TEST_F(LoadReferenceRefusalTest, TheProgramsOwnDocumentsStillAnalyse) {
  const std::string source = ORVALE_SOURCE_DIR;
  for (const char* document : {"/examples/example.orv", "/tests/data/reports/one-span-bridge.orv",
                               "/tests/data/reports/two-span-bridge.orv",
                               "/tests/data/reports/two-span-hinged-bridge.orv"}) {
    SCOPED_TRACE(document);
    const std::string text = test_support::readText(source + document);
    const BatchOutput run = runOn(text);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Persistence Error")));
    EXPECT_TRUE(std::filesystem::exists(report()));
  }
}

}  // namespace load_reference_refusal_test
#endif
