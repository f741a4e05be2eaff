// Every model change through the document: commands recorded or run once, batches that update
// once, the modified mark as history and direct edits move it, Undo and Redo with their menu
// texts, and the explicit view refreshes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/CommandTable.h"
#include "app/CommandUpdate.h"
#include "core/CommandHistory.h"
#include "support/TempFiles.h"

namespace {

using ::testing::ElementsAre;

class BridgeDocEditTest : public ShellTest {};

TEST_F(BridgeDocEditTest, ABatchOfCommandsMakesResultsVoidAtOnceAndUpdatesTheViewsOnceWithTheLastMask) {
  RecordingView view(32933, services);
  doc().AddView(view);
  // Puts results in place, so that the first command has something to make void.
  manager().setStage(AnalysisStage::fe);
  const int cataloguesBefore = parts.catalogues;

  // The second argument is true only for the last command of a batch, the one after which the
  // views are told; the third asks for the command to be recorded in the history.
  doc().executeCommand(command("first", 1), false, true);
  EXPECT_EQ(manager().getStage(), AnalysisStage::pending);
  manager().setStage(AnalysisStage::fe);  // the next command must make the results void again
  doc().executeCommand(command("second", 2), false, true);
  doc().executeCommand(command("third", 64), true, true);

  // One entry for each command. The second reads pending although the stage was set back to fe
  // just before it, so making results void is not left to the first or last command of a batch.
  EXPECT_THAT(log.stages, ElementsAre("pending", "pending", "pending"));
  // The view hears the last command's mask alone, not the three combined, which would be 1 + 2 +
  // 64 = 67.
  EXPECT_THAT(view.hints, ElementsAre(64));
  EXPECT_EQ(parts.catalogues - cataloguesBefore, 1);
  EXPECT_EQ(manager().getCommandHistory()->getCount(), 3);
  EXPECT_TRUE(doc().IsModified());
  doc().RemoveView(view);
}

TEST_F(BridgeDocEditTest, AnUnrecordedCommandRunsOnceAndIsDeletedWithoutAnythingElse) {
  RecordingView view(32933, services);
  doc().AddView(view);
  const int cataloguesBefore = parts.catalogues;

  doc().executeCommand(command("once"), true, false);

  // The deletion is in the log as soon as the call returns: the history has not kept the command.
  EXPECT_THAT(log.events, ElementsAre("execute once", "delete once"));
  EXPECT_TRUE(view.hints.empty());
  EXPECT_EQ(parts.catalogues, cataloguesBefore);
  EXPECT_FALSE(manager().getCommandHistory()->canUndo());
  EXPECT_FALSE(doc().IsModified());
  doc().RemoveView(view);
}

TEST_F(BridgeDocEditTest, UndoingAndRedoingSeveralCommandsUpdatesOnceWithTheirMasksCombined) {
  doc().executeCommand(command("a", 1));
  doc().executeCommand(command("b", 4));
  doc().executeCommand(command("c", 16));
  // Added after the three commands, so the hints start with the undo.
  RecordingView view(32933, services);
  doc().AddView(view);
  manager().setStage(AnalysisStage::fe);

  doc().undoCommands(3);
  // 1, 4 and 16 combined: one update for three commands undone.
  EXPECT_THAT(view.hints, ElementsAre(21));
  EXPECT_EQ(manager().getStage(), AnalysisStage::pending);
  doc().redoCommands(2);
  // Redo starts with the oldest undone command, so "a" and "b" come back and give 1 + 4 = 5, while
  // "c" stays undone.
  EXPECT_THAT(view.hints, ElementsAre(21, 5));
  // Zero or less: everything there is.
  doc().undoCommands(0);
  // Only "a" and "b" were in effect, so the mask is 5 again and not 21.
  EXPECT_THAT(view.hints, ElementsAre(21, 5, 5));
  EXPECT_FALSE(manager().getCommandHistory()->canUndo());
  doc().RemoveView(view);
}

// One script per row: C a command, S save, U undo, R redo, D a direct edit. After every step the
// mark must read as given (1 modified, 0 clean).
TEST_F(BridgeDocEditTest, TheModifiedMarkFollowsTheHistoryAndKeepsDirectEditsUntilSaved) {
  const test_support::TempFile file("mark.orv");
  // Steps and marks are read with the same index, so both strings of a row need the same length.
  const struct {
    const char* what;
    const char* steps;
    const char* marks;
  } cases[] = {
      {"command, save, undo, redo", "CSUR", "1010"},
      {"the saved command dropped by a new one", "CSUCUURR", "10111111"},
      {"direct edit, command, undo, save", "DCUS", "1110"},
      {"direct edit after a save survives undo back to it", "CSDUR", "10111"},
      {"redo back to the save point", "CCSUUR", "110111"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts on a new document with an empty history, so no save point or direct edit
    // carries over from the row before.
    ASSERT_TRUE(app->OnFileNew());
    EXPECT_FALSE(doc().IsModified());
    int made = 0;
    for (std::size_t i = 0; c.steps[i] != '\0'; ++i) {
      switch (c.steps[i]) {
        case 'C':
          doc().executeCommand(command("edit " + std::to_string(++made)));
          break;
        case 'S':
          ASSERT_TRUE(doc().DoSave(file.path()));
          break;
        case 'U':
          doc().OnEditUndo();
          break;
        case 'R':
          doc().OnEditRedo();
          break;
        case 'D':
          // A direct edit does not go through the history, so no undo takes it back. In "DCUS" the
          // mark stays 1 after U, though the history is back at its start, and only S clears it.
          doc().notifyModelChanged();
          break;
      }
      // Take "CSUCUURR": the save is made with the first command in effect, U leaves that state,
      // and the new C drops the saved command from the redo side. No later undo or redo can reach
      // the saved state again, so the mark stays 1 to the end. In "CSUR" the redo does reach it
      // and the mark returns to 0.
      EXPECT_EQ(doc().IsModified(), c.marks[i] == '1') << "after step " << i + 1 << " (" << c.steps[i] << ")";
    }
    // A new document: whatever the old one left, no question is asked here.
    doc().SetModifiedFlag(false);
  }
  EXPECT_TRUE(services.questions.empty());
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(BridgeDocEditTest, ADirectEditMakesResultsVoidRebuildsTheCatalogueAndUpdatesWithHintZero) {
  RecordingView view(32934, services);
  doc().AddView(view);
  manager().setStage(AnalysisStage::unfactor);
  const int cataloguesBefore = parts.catalogues;
  doc().notifyModelChanged();
  EXPECT_EQ(manager().getStage(), AnalysisStage::pending);
  EXPECT_EQ(parts.catalogues - cataloguesBefore, 1);
  // A direct edit has no command and so no mask to pass on; the views get 0.
  EXPECT_THAT(view.hints, ElementsAre(0));
  EXPECT_TRUE(doc().IsModified());
  doc().RemoveView(view);
}

TEST_F(BridgeDocEditTest, UndoAndRedoItemsNameTheCommandOrSayThereIsNothing) {
  // The items are asked for under two pairs of ids, these and the pair further down; the text ends
  // with the same shortcut for both.
  CommandUpdate undo(57643);
  CommandUpdate redo(57644);
  doc().OnUpdateEditUndo(undo);
  doc().OnUpdateEditRedo(redo);
  EXPECT_EQ(undo.text, "Nothing to Undo\tCtrl+Z");
  EXPECT_FALSE(undo.enabled);
  EXPECT_EQ(redo.text, "Nothing to Redo\tCtrl+Y");
  EXPECT_FALSE(redo.enabled);

  doc().executeCommand(command("Span Edit"));
  doc().executeCommand(command("Material Edit"));
  // Moves the newer command to the redo side, so that both items have a command to name.
  doc().OnEditUndo();
  CommandUpdate undoNow(32774);
  CommandUpdate redoNow(32776);
  doc().OnUpdateEditUndo(undoNow);
  doc().OnUpdateEditRedo(redoNow);
  EXPECT_EQ(undoNow.text, "&Undo Span Edit\tCtrl+Z");
  EXPECT_TRUE(undoNow.enabled);
  EXPECT_EQ(redoNow.text, "&Redo Material Edit\tCtrl+Y");
  EXPECT_TRUE(redoNow.enabled);
}

TEST_F(BridgeDocEditTest, RefreshingUpdatesAllViewsOrOnlyTheOneAskedForUnderTheUpdatingStatus) {
  RecordingView model(32933, services);
  RecordingView report(32934, services);
  RecordingView truck(32954, services);
  for (RecordingView* view : {&model, &report, &truck}) doc().AddView(*view);
  // A text of its own to start from, so the check at the end can tell that each refresh puts the
  // earlier status back.
  reportStatus("Analysis finished");

  // -1 stands for all views; the moving-truck view gets an update here too, not just a repaint.
  doc().refreshView(-1);
  EXPECT_THAT(model.hints, ElementsAre(0));
  EXPECT_THAT(report.hints, ElementsAre(0));
  EXPECT_THAT(truck.hints, ElementsAre(0));

  // The moving-truck view is only painted again; the others keep what they had.
  doc().refreshView(32954);
  EXPECT_EQ(truck.repaints, 1);
  EXPECT_EQ(truck.hints.size(), 1u);
  EXPECT_EQ(model.hints.size(), 1u);

  doc().refreshView(32934);
  EXPECT_THAT(report.hints, ElementsAre(0, 0));
  EXPECT_EQ(model.hints.size(), 1u);

  // The graph view is not open: nothing happens.
  doc().refreshView(32951);
  // One hint each for model and truck and two for report, as before the call.
  EXPECT_EQ(model.hints.size() + report.hints.size() + truck.hints.size(), 4u);

  for (const RecordingView* view : {&model, &report, &truck}) {
    for (const std::string& status : view->statusMeanwhile) EXPECT_EQ(status, "Updating View...");
    for (bool busy : view->busyMeanwhile) EXPECT_TRUE(busy);
  }
  EXPECT_EQ(currentStatusText(), "Analysis finished");
  EXPECT_FALSE(services.waitCursor);
  for (RecordingView* view : {&model, &report, &truck}) doc().RemoveView(*view);
}

TEST_F(BridgeDocEditTest, RefreshCommandReDerivesTheMarkAndUpdatesEveryViewWithHintZero) {
  RecordingView view(32951, services);
  doc().AddView(view);
  doc().executeCommand(command("a", 8));
  doc().OnEditUndo();
  doc().OnRefresh();
  // The command and its undo each pass the mask 8; the refresh adds the 0.
  EXPECT_THAT(view.hints, ElementsAre(8, 8, 0));
  // The undo brought the history back to its start and there was no direct edit, so the mark
  // worked out again is clean.
  EXPECT_FALSE(doc().IsModified());
  doc().RemoveView(view);
}

TEST(CommandTable, TheShortcutIsTheTextFromTheLastTabOfTheMenusItem) {
  const struct {
    int menu, command;
    std::string shortcut;
  } cases[] = {
      {102, 57643, "\tCtrl+Z"},
      {102, 57644, "\tCtrl+Y"},
      {101, 57600, "\tCtrl+N"},
      // Without a tab the whole text.
      {102, 32781, "Re&fresh"},
      // The menu without a document has no Undo; an unknown menu holds nothing.
      {101, 57643, ""},
      {999, 57643, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.menu) + "/" + std::to_string(c.command));
    // The tab belongs to the result, so it can be put straight after another item text.
    EXPECT_EQ(BridgeDoc::getMenuShortcutText(c.menu, c.command), c.shortcut);
  }
}

TEST(CommandTable, EachCommandHasOneEntryWithAMenuTextAndAPromptWithItsTip) {
  std::vector<int> seen;
  for (const CommandEntry& entry : commandTable()) {
    SCOPED_TRACE(entry.id);
    // Counted before the id is added, so an entry does not match itself.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), entry.id), 0);
    seen.push_back(entry.id);
    EXPECT_NE(std::string(entry.menuText), "");
    const std::string prompt = entry.prompt;
    const std::size_t lineBreak = prompt.find('\n');
    // Has to stop the test here: with npos the two checks below would both pass, since npos is
    // above 0 and npos + 1 wraps round to 0.
    ASSERT_NE(lineBreak, std::string::npos) << prompt;
    // Text is needed on both sides of the line break: the prompt before it and the tip after it.
    EXPECT_GT(lineBreak, 0u);
    EXPECT_LT(lineBreak + 1, prompt.size());
  }
  EXPECT_STREQ(findCommand(57664)->menuText, "&About Orvale...");
  EXPECT_STREQ(findCommand(32956)->prompt, "Display moving truck settings\nMoving Truck Settings");
}

}  // namespace
