// A key that no part of the program reads: misspelt, moved out of its object, or an object block
// of another class than the one read there. Read as written it would change nothing, the default
// would be analysed in its place and the next save would drop it; the document is refused
// through the batch program, naming the key's path and line, with no report and the document
// left as it was. Keys that older versions wrote and this one no longer reads are accepted in
// those versions' documents only. Every document the program ships or tests, every card import
// and the program's own saves in both unit systems read with no key left over.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "exchange/HXWimport.h"
#include "root/BatchProgram.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "support/ExampleEdits.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"
#include "units/UnitsCfg.h"

#ifdef ORVALE_PROGRAM
namespace unread_key_refusal_test {

using test_support::lineOf;
using ::testing::HasSubstr;

class UnreadKeyRefusalTest : public BatchDocumentTest {
 protected:
  UnreadKeyRefusalTest() : BatchDocumentTest("unread.orv") {}
};

// The text with the element of the key (its occurrence, counted from 1) renamed, opening and
// closing tag alike; the text as it was when there is no such element.
std::string withKeyRenamed(const std::string& text, const std::string& key, const std::string& name,
                           int occurrence = 1) {
  std::size_t at = 0;
  for (int n = 0; n < occurrence; ++at) {
    at = text.find("<" + key, at);
    if (at == std::string::npos) return text;
    const char next = text[at + 1 + key.size()];
    if (next == ' ' || next == '/' || next == '>') ++n;
    if (n == occurrence) break;
  }
  std::string result = text;
  result.replace(at + 1, key.size(), name);
  // An empty element closes itself; a leaf closes on its own line, a block at the first closing
  // tag of its name after it.
  const std::size_t tagEnd = result.find('>', at);
  if (result[tagEnd - 1] == '/') return result;
  const std::size_t end = result.find("</" + key + ">", at);
  if (end != std::string::npos) result.replace(end + 2, key.size(), name);
  return result;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string refusalOf(const std::string& path, int line) {
  return "the key " + path + " at line " + std::to_string(line) + " is not one the program reads";
}

TEST_F(UnreadKeyRefusalTest, AKeyNoPartReadsIsRefusedNamingItsPathAndLine) {
  const std::string text = test_support::exampleText();
  const struct {
    const char* key;
    int occurrence;
    const char* path;  // of the renamed key
  } misspelt[] = {
      {"Length", 1, "AppManager.BridgeModel.Spans._1.Lengthx"},
      {"Length", 2, "AppManager.BridgeModel.Spans._2.Lengthx"},
      {"BentDistance", 1, "AppManager.BridgeModel.Columns._1.BentDistancex"},
      {"Pjack", 1, "AppManager.BridgeModel.PrestressCables._1.Pjackx"},
      {"YLT", 1, "AppManager.BridgeModel.PrestressCables._1.CablePaths._1.YLTx"},
      {"MagnitudeBeg", 1, "AppManager.LoadManager.DeadLoadSet.PlacedBasicLoads._1.BasicLoad.MagnitudeBegx"},
      {"LoadDirection", 1, "AppManager.LoadManager.DeadLoadSet.PlacedBasicLoads._1.BasicLoad.LoadDirectionx"},
      {"ApplyToShear", 1, "AppManager.LoadManager.Vehicles._1.EnvelopeVehicles._1.ApplyToShearx"},
      // A whole object: the block is named, not each key in it.
      {"BridgeLocation", 1, "AppManager.BridgeModel.GeneralData.BridgeLocationx"},
      // An empty element, as a value the program writes empty.
      {"SpecialBuild", 1, "SpecialBuildx"},
  };
  std::vector<Case> cases;
  for (const auto& c : misspelt) {
    const std::string spoilt = withKeyRenamed(text, c.key, std::string(c.key) + "x", c.occurrence);
    const std::string opening = "<" + std::string(c.key) + "x";
    cases.push_back({std::string(c.key) + " misspelt", spoilt, refusalOf(c.path, lineOf(spoilt, opening))});
  }
  {
    // A key of the span written in the model around it: read by no one there.
    const std::string anchor = "<Spans Type='_'";
    std::string spoilt = text;
    spoilt.insert(spoilt.find(anchor), "<Length Type='R'> 20 </Length>\r\n         ");
    cases.push_back({"a span's key outside its span", spoilt,
                     refusalOf("AppManager.BridgeModel.Length", lineOf(text, anchor))});
  }
  {
    const std::string anchor = "<Pjack Type='R'>";
    std::string spoilt = text;
    spoilt.insert(spoilt.find(anchor), "<Pjack2 Type='R'> 1 </Pjack2>\r\n               ");
    cases.push_back({"a key added beside one that is read", spoilt,
                     refusalOf("AppManager.BridgeModel.PrestressCables._1.Pjack2", lineOf(text, anchor))});
  }
  expectRefused(cases);
}

// The class an object block names is the class read there. Through a factory the block is read
// as the class it names, whose keys are not those the block holds; read into the one object its
// owner keeps, it is refused naming the class.
TEST_F(UnreadKeyRefusalTest, AnObjectBlockOfAnotherClassIsRefused) {
  const std::string text = test_support::exampleText();
  const std::string concrete = "<_1 Type='O' ID='00000006' ClassName='Concrete'>";
  const std::string steel = "<_1 Type='O' ID='00000006' ClassName='Steel'>";
  const std::string settings = "<AppSettings Type='O' ClassName='AppSettings'>";
  expectRefused({
      {"a concrete material named steel", replaced(text, concrete, steel),
       refusalOf("AppManager.BridgeModel.Materials._1.FprimeC", lineOf(text, "<FprimeC")) +
           " in the object of class \"Steel\" at line " + std::to_string(lineOf(text, concrete))},
      {"the settings named otherwise",
       replaced(text, settings, "<AppSettings Type='O' ClassName='Specification'>"),
       "the ClassName of AppManager.AppSettings (\"Specification\") at line " +
           std::to_string(lineOf(text, settings)) + " is not the class read there (\"AppSettings\")"},
  });
}

// Keys that a version before this one wrote and that it no longer reads: accepted in documents of
// those versions, refused in one of this version, where they are misplaced.
TEST(RetiredDocumentKeys, AreAcceptedInTheVersionsThatWroteThemOnly) {
  ProgramGuard program;
  fillProgramContext(program.context());
  const std::string old =
      test_support::readText(std::string(ORVALE_SOURCE_DIR) + "/tests/data/loads-0.7.8.orv");
  const test_support::TempFile file{"retired.orv"};
  const struct {
    const char* version;
    bool read;
  } cases[] = {{"0.7.8", true}, {"0.7.9", false}, {"1.8.3", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string version = "<OrvaleVersion Type='S'> \"0.7.8\" </OrvaleVersion>";
    ASSERT_THAT(old, HasSubstr(version));
    const std::string document = replaced(
        old, version, "<OrvaleVersion Type='S'> \"" + std::string(c.version) + "\" </OrvaleVersion>");
    test_support::writeText(file.path(), document);
    auto manager = std::make_unique<AppManager>();
    if (c.read) {
      EXPECT_NO_THROW(loadDocument(*manager, file.path()));
      continue;
    }
    try {
      loadDocument(*manager, file.path());
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_THAT(e.what(), HasSubstr(refusalOf("AppManager.LoadManager.LaneSizeApplication",
                                                lineOf(document, "<LaneSizeApplication"))));
    }
  }
}

// Every document read leaves no key unread: the bundled example, the test bridges, the documents
// of older versions, a card import saved, and the program's own saves in SI and US units.
TEST(EveryDocumentKey, IsReadByTheProgram) {
  MessagePump pump;
  ProgramGuard program(pump);
  fillProgramContext(program.context());
  const std::filesystem::path source(ORVALE_SOURCE_DIR);
  std::vector<std::filesystem::path> documents{source / "examples" / "example.orv"};
  for (const auto& folder : {source / "tests" / "data", source / "tests" / "data" / "reports"})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".orv" && entry.path().filename() != "truncated-document.orv")
        documents.push_back(entry.path());
  ASSERT_GE(documents.size(), 5u);
  const auto read = [](const std::string& path) {
    auto manager = std::make_unique<AppManager>();
    try {
      loadDocument(*manager, path);
    } catch (const std::exception& e) {
      ADD_FAILURE() << path << ": " << e.what();
    }
    return manager;
  };
  const test_support::TempFile saved{"saved.orv"};
  for (const auto& path : documents) {
    SCOPED_TRACE(path.string());
    auto manager = read(path.string());
    // Saved in either unit system and read back, nothing is left over either.
    for (const int system : {0, 1}) {
      manager->setUnitsCfg(UnitsCfg(system));
      manager->setUserUnitSystem(system);
      saveDocument(*manager, saved.path());
      read(saved.path());
    }
  }
  {
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    importHXWFile(*manager, (source / "tests" / "data" / "bridge-cards.hxw").string());
    saveDocument(*manager, saved.path());
    read(saved.path());
  }
}

}  // namespace unread_key_refusal_test
#endif
