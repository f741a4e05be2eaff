// A save writes each real in the fewest digits from fifteen that read back to the same double. The
// documents the program ships and tests with hold values that fifteen digits already give back:
// saved again, every one keeps its text, and only a value the program itself works out while
// reading a document needs a sixteenth or seventeenth digit. Whatever a save writes reads back to
// the model it was written from, so a second save is the first one byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/PersistentDataItem.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"
#include "units/UnitsCfg.h"

namespace {

// "Key value" of each real of a saved document written in more than fifteen significant digits.
std::vector<std::string> longReals(const std::string& document) {
  static const std::regex real(R"(<(\w+) Type='R'> (\S+) </)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(document.begin(), document.end(), real); it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[2];
    int digits = 0;
    bool leading = true;
    for (char c : text) {
      if (c == 'e') break;
      if (c < '0' || c > '9') continue;
      if (leading && c == '0') continue;
      leading = false;
      ++digits;
    }
    if (digits > 15) found.push_back(std::string((*it)[1]) + " " + text);
  }
  return found;
}

class SavedRealsTest : public ::testing::Test {
 protected:
  void SetUp() override { fillProgramContext(program.context()); }
  void TearDown() override { resetUserUnitsCfg(); }

  // The document read and saved by the program: the save's text.
  std::string savedAgain(const std::string& source, const std::string& path) {
    auto manager = std::make_unique<AppManager>();
    manager->reset();
    loadDocument(*manager, source);
    saveDocument(*manager, path);
    return test_support::readText(path);
  }

  ProgramGuard program;
};

TEST_F(SavedRealsTest, TheProgramsOwnDocumentsSavedAgainAreTheirOwnBytes) {
  const std::filesystem::path root(ORVALE_SOURCE_DIR);
  const test_support::TempFile saved("saved-reals-own.orv");
  for (const char* document : {"examples/example.orv", "tests/data/reports/one-span-bridge.orv",
                               "tests/data/reports/two-span-bridge.orv",
                               "tests/data/reports/two-span-hinged-bridge.orv"}) {
    SCOPED_TRACE(document);
    // From the application root on: the report fixtures name their writer in the header.
    const auto body = [](const std::string& text) { return text.substr(text.find("<AppManager ")); };
    const std::string source = test_support::readText((root / document).string());
    EXPECT_EQ(body(savedAgain((root / document).string(), saved.path())), body(source));
  }
}

TEST_F(SavedRealsTest, OlderDocumentsKeepEveryRealsTextButTheDefaultsTheirUpgradeWorksOut) {
  const std::filesystem::path root(ORVALE_SOURCE_DIR);
  // General data that older versions did not keep: the defaults, a third of a foot, a right angle
  // and an inch, are no short decimals.
  const std::vector<std::string> generalDefaults = {"DuctDiameter 0.33333333333333337",
                                                    "ShearInclination 1.5707963267948966",
                                                    "MinAggregate 0.08333333333333334"};
  const char* const documents[] = {
      "tests/data/PersistSample.orv",     "tests/data/loads-0.7.7.orv",       "tests/data/loads-0.7.8.orv",
      "tests/data/loads-old-lanes-P.orv", "tests/data/loads-old-lanes-U.orv", "tests/data/upgrade-0.7.7-lfd.orv",
      "tests/data/upgrade-0.7.7-lrfd.orv", "tests/data/upgrade-0.7.9-lrfd.orv",
  };
  const test_support::TempFile first("saved-reals-first.orv");
  const test_support::TempFile second("saved-reals-second.orv");
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    const std::string saved = savedAgain((root / document).string(), first.path());
    EXPECT_EQ(longReals(saved), generalDefaults);
    // What a save writes reads back as itself.
    EXPECT_EQ(savedAgain(first.path(), second.path()), saved);
  }
}

}  // namespace
