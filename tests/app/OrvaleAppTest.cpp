// The application object without windows: the command line, the version texts and the version
// history.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ConsoleServices.h"
#include "root/ORVCommandLineInfo.h"
#include "app/OrvaleApp.h"
#include "core/ProgramVersion.h"
#include "support/TempFiles.h"

namespace {

using test_support::TempFile;
using test_support::writeText;

// Checks the application object and its helpers without opening a window. Command-line tests hand
// token lists to a fresh parser and compare the flags, the file name and the two lists of
// leftovers. The application tests cover version texts, the history file and the state before a
// document exists. The last test installs a console in place of the shell's dialogs and compares
// everything written to its stream.
TEST(ORVCommandLineInfo, FlagsAreCOrRAfterAHyphenOrExactlyAfterASlash) {
  const struct {
    std::vector<std::string> tokens;
    bool batch, rating, version;
    std::string file;
  } cases[] = {
      {{"/C", "f"}, true, false, false, "f"},
      {{"-c", "f"}, true, false, false, "f"},
      {{"-c"}, true, false, false, ""},
      {{"-r"}, false, true, false, ""},
      {{"/R"}, false, true, false, ""},
      // Batch wins over rating; the program decides that, the parser keeps both.
      {{"-c", "-r", "f"}, true, true, false, "f"},
      // An absolute path is a file, never a flag, also one that starts with "/c" or "/r".
      {{"/data/x.orv"}, false, false, false, "/data/x.orv"},
      {{"/c/x.orv"}, false, false, false, "/c/x.orv"},
      {{"/r"}, false, true, false, ""},
      {{"--version"}, false, false, true, ""},
      {{}, false, false, false, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& token : c.tokens) shown += token + " ";
    SCOPED_TRACE(shown);
    // A new parser for each row, so a flag set by one row cannot satisfy the next.
    ORVCommandLineInfo info;
    info.parse(c.tokens);
    EXPECT_EQ(info.batch, c.batch);
    EXPECT_EQ(info.rating, c.rating);
    EXPECT_EQ(info.version, c.version);
    EXPECT_EQ(info.fileName, c.file);
    // Holds for every row: a token such as "/c/x.orv" must end up as the file, not as an unknown
    // flag or a second file.
    EXPECT_TRUE(info.unknownFlags.empty());
    EXPECT_TRUE(info.extraFiles.empty());
  }
}

TEST(ORVCommandLineInfo, FlagsMayBeWrittenInEitherCase) {
  for (const char* token : {"--version", "--VERSION", "--Version"}) {
    SCOPED_TRACE(token);
    ORVCommandLineInfo info;
    info.parse({token});
    EXPECT_TRUE(info.version);
    EXPECT_TRUE(info.unknownFlags.empty());
  }
  for (const char* token : {"--help", "--HELP", "-h", "-H", "-?", "/?"}) {
    SCOPED_TRACE(token);
    EXPECT_TRUE(ORVCommandLineInfo::isHelpFlag(token));
    ORVCommandLineInfo info;
    // The file after the help flag must still be taken, so help does not stop the parsing.
    info.parse({token, "f.orv"});
    EXPECT_TRUE(info.help);
    EXPECT_EQ(info.fileName, "f.orv");
    EXPECT_TRUE(info.unknownFlags.empty());
  }
  // A word that only begins like a flag is still unknown, and a path is never help.
  for (const char* token : {"--helpme", "-hh", "--versions", "/h", "/help"})
    EXPECT_FALSE(ORVCommandLineInfo::isHelpFlag(token)) << token;
  // Near misses go into unknownFlags with their case as typed, so "-HH" is not folded to "-hh".
  ORVCommandLineInfo info;
  info.parse({"--VERSIONS", "-HH"});
  EXPECT_FALSE(info.version);
  EXPECT_FALSE(info.help);
  EXPECT_EQ(info.unknownFlags, (std::vector<std::string>{"--VERSIONS", "-HH"}));
}

// Tokens are sorted by their first character, and order is kept within each list. "a.orv" becomes
// the file, "-x" and "--frobnicate" are unknown flags, and "b.orv" and "/x" are extra files,
// because a slash word that is no flag counts as a path.
TEST(ORVCommandLineInfo, TheFirstFileCountsAndTheRestAreKeptForTheProgramToRefuse) {
  ORVCommandLineInfo info;
  info.parse({"a.orv", "-x", "b.orv", "--frobnicate", "/x"});
  EXPECT_EQ(info.fileName, "a.orv");
  EXPECT_EQ(info.extraFiles, (std::vector<std::string>{"b.orv", "/x"}));
  EXPECT_EQ(info.unknownFlags, (std::vector<std::string>{"-x", "--frobnicate"}));
}

TEST(OrvaleApp, VersionTextsAreTheBuildsOwn) {
  EXPECT_EQ(OrvaleApp::getVersionString("ProductName"), "Orvale");
  // Compared with ProgramVersion rather than a literal, so a new version number needs no change
  // here.
  EXPECT_EQ(OrvaleApp::getVersionString("ProductVersion"), ProgramVersion().getVersion());
  EXPECT_EQ(OrvaleApp::getVersionString("SpecialBuild"), "");
  EXPECT_NE(OrvaleApp::getVersionString("LegalCopyright"), "");
  EXPECT_NE(OrvaleApp::getVersionString("Comments"), "");
  EXPECT_EQ(OrvaleApp::getVersionString("FileDescription"), "");
}

TEST(OrvaleApp, TheVersionHistoryIsReadLineByLineEveryLineWhole) {
  const std::string longLine(300, 'v');
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"last line without a break", "1.8.3\nfirst\nlast", {"1.8.3", "first", "last"}},
      {"a 300-character line", "head\r\n" + longLine + "\r\ntail\r\n", {"head", longLine, "tail"}},
      {"empty lines kept", "a\n\nb\n", {"a", "", "b"}},
      {"empty file", "", {}},
  };
  // One path serves all rows, so writeText has to replace the previous content; the empty row
  // would otherwise still read "a", "", "b".
  const TempFile file("VersionHistoryOrvale.txt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeText(file.path(), c.text);
    // Both "\n" and "\r\n" end a line and are dropped. A final break adds no empty line:
    // "a\n\nb\n" gives three lines, not four.
    EXPECT_EQ(OrvaleApp::readVersionHistory(file.path()), c.lines);
  }
}

TEST(OrvaleApp, TheVersionHistoryLiesBesideTheProgramAndMayBeMissing) {
  OrvaleApp app;
  app.setProgramPath("/opt/orvale/bin/orvale");
  EXPECT_EQ(app.getVersionHistoryPath(), "/opt/orvale/bin/VersionHistoryOrvale.txt");
  // A missing file gives the same empty list as an empty one, so the caller cannot tell them
  // apart.
  EXPECT_TRUE(OrvaleApp::readVersionHistory(test_support::tempPath("missing.txt")).empty());
}

TEST(OrvaleApp, WithoutADocumentThereIsNothingToCloseAndThePresetsAreSIThenUS) {
  OrvaleApp app;
  EXPECT_EQ(app.getActiveDocument(), nullptr);
  // Having nothing to close counts as success, so a caller that closes before going on is not held
  // up.
  EXPECT_TRUE(app.closeActiveDocument());
  EXPECT_TRUE(*app.getSIUnits() == UnitsCfg(0));
  EXPECT_TRUE(*app.getUSUnits() == UnitsCfg(1));
  // Guards the two checks above, which would also pass if the comparison treated all units as
  // equal.
  EXPECT_FALSE(*app.getSIUnits() == *app.getUSUnits());
}

// Nobody answers in a batch run: texts are written out, questions and file dialogs are cancelled.
TEST(ConsoleServices, TextsGoToTheStreamLineByLineAndEveryQuestionIsCancelled) {
  std::ostringstream out;
  ConsoleServices console(out);
  // Declared last and so destroyed first, while the console and its stream still exist.
  ScopedShellServices installed(console);
  showMessage("Persistence Error: can't open\r\n(check point 1)");
  EXPECT_EQ(askYesNoCancel("Save changes to Untitled?"), MessageBoxService::answerCancel);
  shellServices().showInformation("More Info", "help text");
  EXPECT_TRUE(shellServices().fileDialog().chooseFiles(FileDialogService::Request{}).empty());
  // The message's "\r\n" comes out as "\n", each text ends with a line break, a title gets a colon
  // and its own line, and the file dialog writes nothing.
  EXPECT_EQ(out.str(),
            "Persistence Error: can't open\n(check point 1)\n"
            "Save changes to Untitled?\n"
            "More Info:\nhelp text\n");
}

}  // namespace
