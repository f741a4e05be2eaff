// A container whose Size claims an entry more than it holds: read as written, the program would
// make up the missing entry (a user node at 0 ft, an offset at 0, a vehicle "No Truck / No Lane",
// a lane layout) and print and save it, or find a reference to nothing. The document is refused
// through the batch program, naming the container and its line, with no report and the document
// left as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"

#ifdef ORVALE_PROGRAM
namespace container_size_refusal_test {

using test_support::lineOf;

class ContainerSizeRefusalTest : public BatchDocumentTest {
 protected:
  ContainerSizeRefusalTest() : BatchDocumentTest("size.orv") {}
};

// The text with the Size of the container's opening tag (its occurrence, counted from 1) one
// above what it holds, with the tag's line and the entries it holds; the text as it was when there
// is no such tag.
std::string withSizeOneAbove(const std::string& text, const std::string& key, int occurrence, int& line,
                             int& held) {
  std::size_t at = std::string::npos;
  for (int n = 0; n < occurrence; ++n)
    at = text.find("<" + key + " Type='_' Size='", at == std::string::npos ? 0 : at + 1);
  line = 0;
  if (at == std::string::npos) return text;
  line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  const std::size_t begin = text.find("Size='", at) + 6;
  const std::size_t end = text.find('\'', begin);
  std::string result = text;
  held = std::stoi(text.substr(begin, end - begin));
  result.replace(begin, end - begin, std::to_string(held + 1));
  return result;
}

TEST_F(ContainerSizeRefusalTest, ASizeAboveTheEntriesIsRefusedNamingTheContainer) {
  const std::string text = test_support::exampleText();
  const struct {
    const char* key;
    int occurrence;
    const char* path;
  } containers[] = {
      {"UserNodeDistances", 2, "AppManager.BridgeModel.Spans._2.UserNodeDistances"},
      {"UserResultDistances", 1, "AppManager.BridgeModel.Spans._1.UserResultDistances"},
      {"Offsets", 1, "AppManager.BridgeModel.ColumnTypes._1.Offsets"},
      {"NodeDistances", 1, "AppManager.BridgeModel.ColumnTypes._1.NodeDistances"},
      {"ResultDistances", 1, "AppManager.BridgeModel.ColumnTypes._1.ResultDistances"},
      {"EnvelopeVehicles", 1, "AppManager.LoadManager.Vehicles._1.EnvelopeVehicles"},
      {"SuperLayout", 1, "AppManager.LoadManager.LaneLayout.SuperLayout"},
      {"SubstLayout", 1, "AppManager.LoadManager.LaneLayout.SubstLayout"},
      // Owned objects a factory makes, and references: a missing reference was "'_4' not found".
      {"Spans", 1, "AppManager.BridgeModel.Spans"},
      {"Materials", 1, "AppManager.BridgeModel.Spans._1.Materials"},
      {"BridgeObjects", 1, "AppManager.LoadManager.DeadLoadSet.PlacedBasicLoads._1.BridgeObjects"},
  };
  std::vector<Case> cases;
  for (const auto& c : containers) {
    int line = 0;
    int held = 0;
    const std::string spoilt = withSizeOneAbove(text, c.key, c.occurrence, line, held);
    const std::string entries = std::to_string(held) + (held == 1 ? " entry" : " entries");
    cases.push_back({c.path, spoilt,
                     "the container " + std::string(c.path) + " at line " + std::to_string(line) + " holds " +
                         entries + " but its Size is " + std::to_string(held + 1)});
  }
  expectRefused(cases);
}

// Where the Size is right but an entry is named otherwise, the reference looked for is named with
// the container it is missing from.
TEST_F(ContainerSizeRefusalTest, AnEntryMissingUnderItsNameNamesTheContainer) {
  const std::string text = test_support::exampleText();
  const std::string list = "<BridgeObjects Type='_' Size='1'>";
  const std::size_t at = text.find(list);
  ASSERT_NE(at, std::string::npos);
  std::string spoilt = text;
  const std::size_t entry = spoilt.find("<_1 Type='@'>", at);
  spoilt.replace(entry, 13, "<_7 Type='@'>");
  spoilt.replace(spoilt.find("</_1>", entry), 5, "</_7>");
  expectRefused(
      {{"an entry _7 in place of _1", spoilt,
        "'_1' not found in AppManager.LoadManager.DeadLoadSet.PlacedBasicLoads._1.BridgeObjects at line " +
            std::to_string(lineOf(text, list))}});
}

// An entry numbered out of turn (the Size right, _2 missing): the place read would stay empty, or
// take a default entry the document never held, and the entry standing under the other number
// would never be read. An owned object's place is refused as a missing reference is; a stored
// value's entry as a key nothing reads.
TEST_F(ContainerSizeRefusalTest, AnEntryNumberedOutOfTurnIsRefusedNamingTheContainer) {
  const std::string text = test_support::exampleText();
  const struct {
    const char* what;
    const char* list;    // the container's opening tag
    const char* entry;   // the opening of its second entry
    const char* message;  // then the line of the container, or of the entry
    bool atEntry;
  } containers[] = {
      {"a span", "<Spans Type='_' Size='3'>", "<_2 Type='O' ID='00000007' ClassName='Span'>",
       "'_2' not found in AppManager.BridgeModel.Spans at line ", false},
      {"a vehicle entry", "<EnvelopeVehicles Type='_' Size='4'>", "<_2 Type='O' ClassName='EnvelopeVehicle'>",
       "the key AppManager.LoadManager.Vehicles._1.EnvelopeVehicles._5 at line ", true},
  };
  std::vector<Case> cases;
  for (const auto& c : containers) {
    const std::size_t at = text.find(c.list);
    ASSERT_NE(at, std::string::npos) << c.what;
    const std::size_t entry = text.find(c.entry, at);
    ASSERT_NE(entry, std::string::npos) << c.what;
    // Its opening and its closing tag renumbered _5.
    std::string spoilt = text;
    spoilt.replace(entry, 3, "<_5");
    const std::string indent = spoilt.substr(spoilt.rfind('\n', entry) + 1, entry - spoilt.rfind('\n', entry) - 1);
    const std::size_t close = spoilt.find("\n" + indent + "</_2>", entry);
    ASSERT_NE(close, std::string::npos) << c.what;
    spoilt.replace(close + 1 + indent.size(), 5, "</_5>");
    const std::size_t lineAt = c.atEntry ? entry : at;
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lineAt), '\n'));
    cases.push_back({c.what, spoilt, c.message + std::to_string(line)});
  }
  expectRefused(cases);
}

}  // namespace container_size_refusal_test
#endif
