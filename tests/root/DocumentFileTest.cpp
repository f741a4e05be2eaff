/*
 * Saves bridge documents, damages or alters them, loads them again, and checks both the file's
 * text and the message the user would get. The tests on the fixture share its manager and
 * temporary path: typically a good document is saved first, its text read back as the base for a
 * spoilt copy, and that copy loaded into the same manager. A failure arrives as an exception that
 * carries its step, and userMessageOf called without an argument words the exception being
 * handled, so those calls have to stand inside the catch block. The tests at the end need no
 * document and hand userMessageOf exceptions directly.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "core/ProgramVersion.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/LoadManager.h"
#include "model/Span.h"
#include "root/DocumentFile.h"
#include "root/ErrorMessage.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"
#include "units/UnitsCfg.h"

namespace {

using test_support::keyPosition;
using test_support::readText;
using test_support::tempPath;
using test_support::writeText;

class DocumentFileTest : public ::testing::Test {
 protected:
  // The context is filled before the manager is constructed, and the reset leaves a new bridge
  // without members, which is what a plain save in these tests writes.
  void SetUp() override {
    fillProgramContext(program.context());
    manager = std::make_unique<AppManager>();
    manager->reset();
  }
  // Destroying the manager here, not with the other members, means it is gone before the user's
  // units are reset; a test that changes them thus leaves nothing for the next.
  void TearDown() override {
    manager.reset();
    resetUserUnitsCfg();
  }

  // Declared first and so destroyed last: the guard outlasts the manager.
  ProgramGuard program;
  std::unique_ptr<AppManager> manager;
  const test_support::TempFile file{"document.orv"};
  // Must stay below file, since members are initialised in the order they are declared.
  const std::string& path = file.path();
};

TEST_F(DocumentFileTest, TheRootContentIsTheThreeVersionStringsThenTheApplicationRoot) {
  saveDocument(*manager, path);
  const std::string document = readText(path);

  // Starting from 0 also demands that something stands before the root element, since its position
  // must be greater than 0. The first key keeps its trailing space, which tells it from
  // OrvaleVersion.
  std::size_t previous = 0;
  for (const char* key :
       {"Orvale ", "ProductName", "ProductVersion", "SpecialBuild", "AppManager", "OrvaleVersion"}) {
    const std::size_t at = keyPosition(document, key);
    // A missing key gives npos, the largest value there is, which would pass the order comparison;
    // hence the check for it comes first and stops the test.
    ASSERT_NE(at, std::string::npos) << key << "\n" << document;
    EXPECT_GT(at, previous) << key;
    previous = at;
  }
  EXPECT_NE(document.find("<ProductName Type='S'> \"Orvale\" </ProductName>"), std::string::npos) << document;
  // The text searched for begins at the end of the opening tag, so the attributes of
  // ProductVersion are left open here.
  EXPECT_NE(document.find("> \"" + ProgramVersion().getVersion() + "\" </ProductVersion>"),
            std::string::npos);
  // An empty string is an empty element.
  EXPECT_NE(document.find("<SpecialBuild/>"), std::string::npos) << document;
}

TEST_F(DocumentFileTest, TheVersionStringsAreInformational) {
  saveDocument(*manager, path, DocumentHeader{"Other Product", "0.1.0", "nightly"});
  const std::string document = readText(path);
  EXPECT_NE(document.find("> \"Other Product\" </ProductName>"), std::string::npos) << document;
  EXPECT_NE(document.find("> \"nightly\" </SpecialBuild>"), std::string::npos) << document;

  // A document of another product version loads normally, and the load ends with the upgrade
  // of its data (the file version is consumed).
  manager->getAppSettings()->setTruckStep(1.0);
  // The truck step became 1.0 after the save, so the 5.0 expected below shows that the load
  // replaced the manager's value.
  loadDocument(*manager, path);
  EXPECT_EQ(manager->getProgramVersion()->getFileVersion(), "");
  EXPECT_EQ(manager->getAppSettings()->getTruckStep(), 5.0);
}

TEST_F(DocumentFileTest, AMalformedDocumentIsRefusedWithAPersistenceError) {
  writeText(path, "<?xml version='1.0'?>\r\n<Orvale><ProductName>");
  try {
    loadDocument(*manager, path);
    FAIL() << "loaded a malformed document";
  } catch (const DocumentFileException& error) {
    EXPECT_EQ(error.getCheckPoint(), 1);
    EXPECT_FALSE(error.isSaving());
    // Searching backwards from position 0 can match at the start alone, which makes this a test of
    // the prefix.
    EXPECT_EQ(userMessageOf().rfind("Persistence Error: ", 0), 0u);
  }
}

// The step a failure is reported at: the file, the version strings, the application root.
TEST_F(DocumentFileTest, ALoadFailureNamesTheStepItFailedAt) {
  saveDocument(*manager, path);
  const std::string whole = readText(path);
  // Keeps what precedes the key, so the elements opened by then are never closed.
  const auto cut = [&](const char* key) { return whole.substr(0, keyPosition(whole, key)); };
  // Swaps the rest of the key's line for the replacement, which suits an element written on one
  // line. A key that is not found makes replace throw out_of_range. The lambda returns a copy, not
  // a reference to its local text.
  const auto breakInside = [&](const char* key, const char* replacement) {
    std::string text = whole;
    const std::size_t at = keyPosition(text, key);
    const std::size_t end = text.find('\n', at);
    return text.replace(at, end - at, replacement);
  };
  // Each later case gets further into the load: the cut text fails at 1, the version string at 2,
  // the application root at 4.
  const struct {
    const char* what;
    std::string text;
    int checkPoint;
    const char* step;
  } cases[] = {
      {"not XML to its end", cut("AppManager"), 1, "while reading the file"},
      {"a version string of the wrong kind",
       breakInside("ProductVersion", "<ProductVersion Type='@'> 0x7F </ProductVersion>"), 2,
       "while reading the program version"},
      {"an application root of the wrong kind",
       breakInside("UserUnitSystem", "<UserUnitSystem Type='S'> \"Metric\" </UserUnitSystem>"), 4,
       "while reading the bridge and its loads"},
  };
  // The cases load into the same manager one after another, each following the failure of the one
  // before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeText(path, c.text);
    try {
      loadDocument(*manager, path);
      ADD_FAILURE() << "loaded";
    } catch (const DocumentFileException& error) {
      EXPECT_EQ(error.getCheckPoint(), c.checkPoint) << error.what();
      // The step in words: a number tells the user nothing.
      EXPECT_EQ(userMessageOf(), "Persistence Error: " + std::string(error.what()) + "\r\n(" + c.step + ")");
      EXPECT_EQ(userMessageOf().find("check point"), std::string::npos);
    }
  }
}

TEST_F(DocumentFileTest, AFolderGivenAsTheDocumentIsRefusedAsAFolder) {
  const std::string folder = tempPath("folder.orv");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  // Removes the folder however the test is left, including the early return of FAIL. It refers to
  // the name above and is destroyed before it.
  struct Remove {
    const std::string& folder;
    ~Remove() { std::filesystem::remove(folder); }
  } remove{folder};
  try {
    loadDocument(*manager, folder);
    FAIL() << "loaded a folder";
  } catch (const PersistenceException&) {
    EXPECT_EQ(userMessageOf(), "Persistence Error: can't open " + folder +
                                   ": it is a folder, not a file\r\n(while reading the file)");
  }
}

#ifdef ORVALE_PROGRAM
// The batch program reads what the document file writes.
TEST_F(DocumentFileTest, TheBatchProgramReadsADocumentThatWasSaved) {
  manager->setUnitsCfg(UnitsCfg(0));
  manager->setUserUnitSystem(0);
  manager->reset();
  saveDocument(*manager, path);

  // The pipe carries standard output alone, so the error stream is joined to it; the quotes keep a
  // path with spaces in one piece.
  const std::string command = std::string(ORVALE_PROGRAM) + " -c '" + path + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // Waits for the program to end and gives a wait status, not an exit code, hence the macros
  // below.
  const int status = ::pclose(pipe);
  // The document is read; a new bridge has no members, so the run stops at the model check with
  // its reason rather than a reading error.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
  // Status 1 alone would not tell a refused file from an undefined model; the texts do.
  EXPECT_EQ(output.find("Persistence Error"), std::string::npos) << output;
  EXPECT_NE(output.find("The model is currently undefined."), std::string::npos) << output;
}
#endif

// A load naming a span the model no longer holds (a delete that left it in the load): the save
// writes nothing and names the field and the load, never a memory address, and offers no other
// file name, which could not help.
TEST_F(DocumentFileTest, ASaveMeetingALostReferenceNamesTheLoadAndKeepsThePreviousFile) {
  saveDocument(*manager, path);
  const std::string before = readText(path);
  // A local span that is not put into the model, so the load refers to an object the document does
  // not hold. It has to live until the save is over.
  Span gone;
  gone.setName("Span 2");
  BasicLoad barriers;
  barriers.setName("Barriers");
  manager->getLoadManager()->getAddedDeadLoad()->insertPlacedBasicLoad({&gone}, barriers, -1);
  try {
    saveDocument(*manager, path);
    FAIL() << "saved";
  } catch (const DocumentFileException&) {
    EXPECT_EQ(
        userMessageOf(),
        "Persistence Error: the object that BridgeObjects of PlacedBasicLoads[1] \"Barriers\" in AddedDeadLoad "
        "refers to is no longer in the document; nothing was written\r\n(while writing the file)");
  }
  EXPECT_EQ(readText(path), before);
}

TEST(ErrorMessage, EveryExceptionBecomesTheUsersMessage) {
  struct Case {
    const char* what;
    std::exception_ptr error;
    std::string message;
  };
  // The two save rows have the same check point and direction and differ in their text, yet just
  // the first ends with the work-around. A thrown literal arrives as a const char*, which a
  // handler for std::string would not catch. The null pointer must be recognised before any
  // rethrow, as rethrowing it is undefined.
  const Case cases[] = {
      {"persistence", std::make_exception_ptr(PersistenceException("XMLParser error")),
       "Persistence Error: XMLParser error"},
      {"document load",
       std::make_exception_ptr(DocumentFileException("XMLParser error", DocumentCheckPoint::open, false)),
       "Persistence Error: XMLParser error\r\n(while reading the file)"},
      {"document save",
       std::make_exception_ptr(DocumentFileException("can't close file", DocumentCheckPoint::close, true)),
       "Persistence Error: can't close file\r\n(while writing the file)\r\n"
       "As a work-around, try saving the file under a different name."},
      // No other name can help a document that names an object it no longer holds.
      {"document save with a lost reference",
       std::make_exception_ptr(DocumentFileException(
           "the object that BridgeObjects of PlacedBasicLoads[1] \"Barriers\" in AddedDeadLoad refers to is no longer "
           "in the document; nothing was written",
           DocumentCheckPoint::close, true)),
       "Persistence Error: the object that BridgeObjects of PlacedBasicLoads[1] \"Barriers\" in AddedDeadLoad refers "
       "to is no longer in the document; nothing was written\r\n(while writing the file)"},
      {"reported", std::make_exception_ptr(MsgErrException(UserMessage{"Bad span length", true})),
       "Bad span length"},
      {"standard", std::make_exception_ptr(std::runtime_error("service failed")), "service failed"},
      {"thrown text", std::make_exception_ptr(std::string("Performed extrapolation in Math::interpolate")),
       "Performed extrapolation in Math::interpolate"},
      {"thrown literal", std::make_exception_ptr("Unable to compare"), "Unable to compare"},
      {"empty text", std::make_exception_ptr(std::string()), "Unknown Error"},
      {"anything else", std::make_exception_ptr(42), "Unknown Error"},
      {"none", nullptr, "Unknown Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(userMessageOf(c.error), c.message);
  }
}

TEST(ErrorMessage, InsideAHandlerTheCurrentExceptionIsTheOneDescribed) {
  try {
    // A std::string has no what(), and catch (...) gives no object to pass on, so userMessageOf
    // has to fetch the current exception itself.
    throw std::string("Unknown comparison type in Math::compare");
  } catch (...) {
    EXPECT_EQ(userMessageOf(), "Unknown comparison type in Math::compare");
  }
}

}  // namespace
