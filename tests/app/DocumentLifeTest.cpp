// The document's file and the one-document rule: what a failed open or save leaves, the exact
// messages, the save prompt before New and Open, and cancelled dialogs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShellFixture.h"
#include "core/CommandHistory.h"
#include "root/DocumentFile.h"
#include "support/TempFiles.h"

namespace {

using test_support::readText;
using test_support::tempPath;

// Ends the message of each failed save below, after the error and the step in parentheses; a
// failed open ends with the document's path instead.
constexpr const char* kWorkAround = "\r\nAs a work-around, try saving the file under a different name.";

class DocumentLifeTest : public ShellTest {
 protected:
  // A saved document with no questions asked.
  void saveAs(const std::string& path) { ASSERT_TRUE(doc().DoSave(path)); }

  const test_support::TempFile first{"first.orv"};
  const test_support::TempFile second{"second.orv"};
};

// Command "a" is in the saved file and "b" is not, yet neither may be undone after opening: the
// history belongs to the session, not to the file.
TEST_F(DocumentLifeTest, AnOpenedDocumentIsCleanWithAnEmptyHistory) {
  doc().executeCommand(command("a"));
  saveAs(first.path());
  doc().executeCommand(command("b"));
  // Clearing the flag lets the open go ahead without the save prompt, although "b" was never
  // saved.
  doc().SetModifiedFlag(false);  // no question

  BridgeDoc* opened = app->OpenDocumentFile(first.path());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened, app->getActiveDocument());
  EXPECT_FALSE(opened->IsModified());
  EXPECT_FALSE(manager().getCommandHistory()->canUndo());
  EXPECT_FALSE(manager().getCommandHistory()->canRedo());
  EXPECT_EQ(opened->GetPathName(), first.path());
  EXPECT_EQ(opened->GetTitle(), std::filesystem::path(first.path()).filename().string());
}

// The file is read before the open document goes: a file that does not read leaves the open
// document and its model as they were.
TEST_F(DocumentLifeTest, AMalformedDocumentIsReportedWhileReadingTheFileAndLeavesTheOpenDocument) {
  const std::string damaged = std::string(ORVALE_TEST_DATA_DIR) + "/truncated-document.orv";
  // These pointers are kept so that the checks after the failed open can tell the same objects
  // from equal copies rebuilt in their place.
  BridgeDoc* open = app->getActiveDocument();
  BridgeModel* model = manager().getBridgeModel();
  LoadManager* loads = manager().getLoadManager();
  bool refused = false;
  EXPECT_EQ(app->OpenDocumentFile(damaged, &refused), nullptr);
  EXPECT_TRUE(refused);
  EXPECT_THAT(services.messages,
              ::testing::ElementsAre("Persistence Error: XMLParser error, unclosed token (line 3)"
                                     "\r\n(while reading the file)\r\n\r\nThe document " +
                                     damaged + " could not be opened."));
  EXPECT_EQ(app->getActiveDocument(), open);
  EXPECT_EQ(manager().getBridgeModel(), model);
  EXPECT_EQ(manager().getLoadManager(), loads);
  // The document context and the user units are reached from outside the document, so they are
  // checked separately: both must still lead to the open document's manager.
  EXPECT_EQ(documentContext().document(), &manager());
  EXPECT_EQ(getUserUnitsCfg(), manager().getUnitsCfg());
  // The application goes on: a new document starts as ever.
  EXPECT_TRUE(app->OnFileNew());
  EXPECT_NE(manager().getBridgeModel(), nullptr);
}

TEST_F(DocumentLifeTest, ADocumentTheAfterLoadRepairRefusesIsReportedAsTheUpdateOfOlderData) {
  saveAs(first.path());
  BridgeDoc* open = app->getActiveDocument();
  BridgeModel* model = manager().getBridgeModel();
  // The file itself is well formed here; the failure comes from the step after reading, so the
  // message names another step than the one for a damaged file.
  parts.refuseAfterLoad = true;
  EXPECT_EQ(app->OpenDocumentFile(first.path()), nullptr);
  EXPECT_THAT(services.messages,
              ::testing::ElementsAre("Persistence Error: the loads of this document cannot be upgraded\r\n"
                                     "(while updating the data of an older version)\r\n\r\nThe document " +
                                     first.path() + " could not be opened."));
  EXPECT_EQ(app->getActiveDocument(), open);
  EXPECT_EQ(manager().getBridgeModel(), model);
}

// The running user may write anywhere, so the save is blocked by leaving it no file descriptor
// to create the new document with.
TEST_F(DocumentLifeTest, AFailedSaveReportsTheWorkAroundAndChangesNothing) {
  saveAs(first.path());
  const std::string before = readText(first.path());
  doc().executeCommand(command("a"));
  const std::uint64_t mark = doc().getSavedMark();
  struct rlimit files {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  // dup returns the lowest free descriptor number, which is closed again at once. If 0 to 4 are
  // open it gives 5, and a limit of 5 then allows only 0 to 4, all taken, so the next file cannot
  // be opened.
  const int lowestFree = ::dup(0);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  // Puts the limit back on every way out of the test, including an early return from a failed
  // ASSERT. The explicit call after the save is still needed, because the checks below read files;
  // setting the same limit twice does no harm.
  struct Restore {
    struct rlimit files;
    ~Restore() { ::setrlimit(RLIMIT_NOFILE, &files); }
  } restore{files};
  struct rlimit none = files;
  // Only the soft limit is lowered; with the hard limit unchanged, the process may raise the soft
  // one again without special rights.
  none.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);

  // The result is kept and checked only once the limit is restored, so that the checks do not run
  // short of descriptors themselves.
  const bool saved = doc().DoFileSave();
  ::setrlimit(RLIMIT_NOFILE, &files);
  EXPECT_FALSE(saved);
  EXPECT_THAT(
      services.messages,
      ::testing::ElementsAre(
          std::string("Persistence Error: can't create file\r\n(while creating the file)") + kWorkAround));
  EXPECT_EQ(readText(first.path()), before);
  // A save that fails this early may not leave a backup behind either, and the modified flag,
  // saved mark, path and history must all stay as they were before it.
  EXPECT_FALSE(std::filesystem::exists(first.path() + ".bak"));
  EXPECT_TRUE(doc().IsModified());
  EXPECT_EQ(doc().getSavedMark(), mark);
  EXPECT_EQ(doc().GetPathName(), first.path());
  EXPECT_TRUE(manager().getCommandHistory()->canUndo());
}

// Half of the document has been formatted when the save fails: none of it may reach the file.
TEST_F(DocumentLifeTest, ASaveThatFailsInsideTheApplicationRootLeavesTheFileAsItWas) {
  saveAs(first.path());
  const std::string before = readText(first.path());
  doc().executeCommand(command("a"));
  // Makes the writing of the loads fail, a later step than creating the file, which is why the
  // message names another step than in the test above.
  parts.refuseLoads = true;
  EXPECT_FALSE(doc().DoFileSave());
  parts.refuseLoads = false;
  EXPECT_THAT(
      services.messages,
      ::testing::ElementsAre(
          std::string(
              "Persistence Error: the loads cannot be written\r\n(while writing the bridge and its loads)") +
          kWorkAround));
  EXPECT_EQ(readText(first.path()), before);
  // No partly written file may remain under the ".saving" name beside the document.
  EXPECT_FALSE(std::filesystem::exists(first.path() + ".saving"));
  EXPECT_TRUE(doc().IsModified());
}

TEST_F(DocumentLifeTest, SavingIntoAFolderThatDoesNotExistFailsWhileCreatingTheFile) {
  // The folder is only named, never created, so creating the file in it fails.
  const std::string path = tempPath("no-such-folder") + "/bridge.orv";
  EXPECT_FALSE(doc().DoSave(path));
  EXPECT_THAT(
      services.messages,
      ::testing::ElementsAre(
          std::string("Persistence Error: can't create file\r\n(while creating the file)") + kWorkAround));
  // A failed first save must not adopt the name it was given: the document stays untitled.
  EXPECT_EQ(doc().GetPathName(), "");
  EXPECT_EQ(doc().GetTitle(), "Untitled");
}

TEST_F(DocumentLifeTest, CancelInTheSavePromptKeepsTheModifiedDocumentAndOpensNothing) {
  // Saving only provides a file to open later; New then gives an untitled document, which the
  // command makes modified.
  saveAs(second.path());
  ASSERT_TRUE(app->OnFileNew());
  BridgeDoc* current = app->getActiveDocument();
  doc().executeCommand(command("a"));
  services.answers = {MessageBoxService::answerCancel};

  EXPECT_EQ(app->OpenDocumentFile(second.path()), nullptr);
  EXPECT_THAT(services.questions, ::testing::ElementsAre("Save changes to Untitled?"));
  EXPECT_EQ(app->getActiveDocument(), current);
  EXPECT_TRUE(doc().IsModified());
  EXPECT_TRUE(manager().getCommandHistory()->canUndo());
  // New asks the same way.
  services.answers = {MessageBoxService::answerCancel};
  EXPECT_FALSE(app->OnFileNew());
  // The questions add up over the test: one from the open and one from New.
  EXPECT_EQ(services.questions.size(), 2u);
  EXPECT_EQ(app->getActiveDocument(), current);
}

TEST_F(DocumentLifeTest, NoInTheSavePromptOpensTheOtherFile) {
  saveAs(second.path());
  ASSERT_TRUE(app->OnFileNew());
  doc().executeCommand(command("a"));
  // No drops the change, so the open goes on without a file dialog and without saving the untitled
  // document.
  services.answers = {MessageBoxService::answerNo};

  BridgeDoc* opened = app->OpenDocumentFile(second.path());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(services.questions.size(), 1u);
  EXPECT_EQ(opened->GetPathName(), second.path());
  EXPECT_FALSE(opened->IsModified());
  EXPECT_TRUE(services.fileRequests.empty());
}

TEST_F(DocumentLifeTest, YesOnAnUntitledDocumentAsksForANameThenSavesBeforeOpening) {
  saveAs(second.path());
  ASSERT_TRUE(app->OnFileNew());
  doc().executeCommand(command("a"));
  services.answers = {MessageBoxService::answerYes};
  // Each entry answers one file dialog in turn; this one gives the untitled document its name.
  services.fileChoices = {{first.path()}};

  ASSERT_NE(app->OpenDocumentFile(second.path()), nullptr);
  ASSERT_EQ(services.fileRequests.size(), 1u);
  EXPECT_TRUE(services.fileRequests[0].save);
  EXPECT_EQ(services.fileRequests[0].defaultExtension, "orv");
  EXPECT_THAT(services.fileRequests[0].filter, ::testing::StartsWith("Orvale Files (*.orv)|*.orv|"));
  EXPECT_TRUE(std::filesystem::exists(first.path()));
  // The document saved on the way was written to the first path, but the active one is the file
  // that was asked for.
  EXPECT_EQ(app->getActiveDocument()->GetPathName(), second.path());
}

TEST_F(DocumentLifeTest, YesWhoseNameIsCancelledKeepsTheDocument) {
  doc().executeCommand(command("a"));
  BridgeDoc* current = app->getActiveDocument();
  services.answers = {MessageBoxService::answerYes};
  // The one file dialog is answered with no path. Yes without a name has saved nothing, so New
  // must stop as it does on Cancel.
  services.fileChoices = {{}};
  EXPECT_FALSE(app->OnFileNew());
  EXPECT_EQ(app->getActiveDocument(), current);
  EXPECT_TRUE(doc().IsModified());
}

TEST_F(DocumentLifeTest, TheSavePromptNamesTheDocumentsFile) {
  saveAs(first.path());
  doc().executeCommand(command("a"));
  services.answers = {MessageBoxService::answerYes};
  ASSERT_TRUE(app->OnFileNew());
  EXPECT_THAT(services.questions,
              ::testing::ElementsAre("Save changes to " +
                                     std::filesystem::path(first.path()).filename().string() + "?"));
  // Yes saved under the document's own name without asking for one.
  EXPECT_TRUE(services.fileRequests.empty());
  // By now doc() is the new document that replaced the saved one.
  EXPECT_FALSE(doc().IsModified());
}

TEST_F(DocumentLifeTest, AnEmptyPathFromACancelledDialogDoesNothing) {
  doc().executeCommand(command("a"));
  BridgeDoc* current = app->getActiveDocument();
  // Two cancelled dialogs, one for Save As and one for Open, in that order.
  services.fileChoices = {{}, {}};

  doc().OnFileSaveAs();
  app->OnFileOpen();
  // An empty path passed directly is turned down as well, without a dialog of its own: the count
  // below stays at two.
  EXPECT_EQ(app->OpenDocumentFile(""), nullptr);

  EXPECT_EQ(services.fileRequests.size(), 2u);
  EXPECT_FALSE(services.fileRequests[1].save);
  // The document is modified, yet no save prompt appears, because without a path there is nothing
  // to replace it with.
  EXPECT_TRUE(services.questions.empty());
  EXPECT_TRUE(services.messages.empty());
  EXPECT_EQ(app->getActiveDocument(), current);
  EXPECT_TRUE(doc().IsModified());
  EXPECT_EQ(doc().GetPathName(), "");
}

TEST_F(DocumentLifeTest, ANewDocumentStartsInTheUnitSystemThePreviousOneUsed) {
  manager().setUserUnitSystem(0);
  manager().setUnitsCfg(UnitsCfg(0));
  UnitsCfg changed(0);
  // Gives the configuration of system 0 a single unit from system 1, so it no longer equals the
  // plain SI units.
  changed.setUnit(0, UnitsCfg(1).getUnit(0));
  manager().setUnitsCfg(changed);
  ASSERT_TRUE(app->OnFileNew());
  // Only the system number carries over to the new document: it starts with the plain SI units,
  // without the changed one. The comparison is by value, as the two are separate objects.
  EXPECT_TRUE(*manager().getUnitsCfg() == *app->getSIUnits());
  // Changing the number alone, with no configuration set, is enough for the next document to start
  // in US units.
  manager().setUserUnitSystem(1);
  ASSERT_TRUE(app->OnFileNew());
  EXPECT_TRUE(*manager().getUnitsCfg() == *app->getUSUnits());
}

}  // namespace
