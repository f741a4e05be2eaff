/*
 * Fills a new document's history with named edits, opens the drop-down list through the frame's
 * commands and sends Qt events straight to it. What the list marks is read from its rows; what it
 * did is read from a log that the edits write when they are undone or redone. A choice or a way
 * out only hides the list, and deleteClosedWindows then deletes it, so a test that opens several
 * calls that in between. The last test works on the frame's toolbars alone.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>
#include <QWidgetAction>

#include "WindowFixture.h"
#include "app/BridgeCmd.h"
#include "app/CommandHistoryBox.h"
#include "app/CommandTable.h"
#include "app/DocumentView.h"
#include "core/CommandHistory.h"

// The history box under Undo and Redo, driven by scripted mouse and key input, and the two
// toolbar look-ups it and the specification drop-down rely on.

namespace {

// Names in the order the history called the edits. First runs are not entered, so a test need not
// clear the log after making its edits.
struct EditLog {
  std::vector<std::string> undone;
  std::vector<std::string> redone;
};

class NamedEdit : public BridgeCmd {
 public:
  NamedEdit(EditLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  std::string getDescription() const override { return name_; }
  void execute() override {
    // The first call is the edit itself and later ones are redos: an edit made, undone and redone
    // leaves one name in each list.
    if (executed_) log_.redone.push_back(name_);
    executed_ = true;
  }
  void undo() override { log_.undone.push_back(name_); }

 private:
  EditLog& log_;
  std::string name_;
  bool executed_ = false;
};

// Counts how often the document tells its views.
class CountingDocView : public DocumentView {
 public:
  int getViewCommandId() const override { return -7; }
  void OnUpdate(std::int32_t) override { ++updates; }
  void invalidateView() override {}
  int updates = 0;
};

// Opens each test with a new document, whose history the edits go into.
class HistoryBoxTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  }
  void TearDown() override {
    // The counter belongs to the fixture, so the document must let go of it before the fixture is
    // destroyed. This also runs after tests that never added it.
    if (doc()) doc()->RemoveView(counter);
    WindowTest::TearDown();
  }
  // Edit 1 is the oldest and Edit n the newest, the first one to be undone.
  void edits(int n) {
    for (int i = 1; i <= n; ++i)
      doc()->executeCommand(std::make_unique<NamedEdit>(log, "Edit " + std::to_string(i)));
  }
  // The command creates the list as a child of the frame, so it is found by its type. A list left
  // over from an earlier opening could be found instead, hence the deletion between openings. On
  // failure this returns null, which the callers check before going on.
  CommandHistoryBox* open(bool undo) {
    frame->OnCommand(undo ? command_ids::undoList : command_ids::redoList);
    auto* box = frame->findChild<CommandHistoryBox*>();
    if (box == nullptr) ADD_FAILURE() << "no history box";
    return box;
  }
  // Includes the status line, which is the last row when there are entries.
  static QStringList texts(const CommandHistoryBox& box) {
    QStringList all;
    for (int i = 0; i < box.count(); ++i) all << box.item(i)->text();
    return all;
  }
  static std::vector<int> marked(const CommandHistoryBox& box) {
    std::vector<int> rows;
    for (int i = 0; i < box.count(); ++i)
      if (box.item(i)->isSelected()) rows.push_back(i);
    return rows;
  }
  // Goes to the viewport, where a Qt item view takes its mouse input, with the position in
  // viewport coordinates. A move is sent with no button held, so it counts as hovering. sendEvent
  // returns after the event is handled, so the effect can be checked at once.
  static void mouse(CommandHistoryBox& box, QEvent::Type type, QPoint local) {
    QWidget* viewport = box.viewport();
    QMouseEvent event(type, QPointF(local), QPointF(viewport->mapToGlobal(local)), Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
  }
  static QPoint centreOf(CommandHistoryBox& box, int row) {
    return box.visualItemRect(box.item(row)).center();
  }
  // Keys go to the box itself and not to its viewport.
  static void key(CommandHistoryBox& box, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &event);
  }

  EditLog log;
  CountingDocView counter;
};

TEST_F(HistoryBoxTest, ListsTheTenNewestAndUndoesTheMarkedOnesAtOnce) {
  edits(14);
  // Turns null when the box is deleted, which the last line of the test relies on.
  QPointer<CommandHistoryBox> box = open(true);
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisible());
  QStringList expected;
  // Fourteen down to five makes ten entries; the four oldest are left out.
  for (int i = 14; i >= 5; --i) expected << QString("Edit %1").arg(i);
  expected << "--- Cancel ---";
  EXPECT_EQ(texts(*box), expected);
  EXPECT_EQ(box->getCount(), 10);
  // Rows 0 to 9 are the entries, so row 10 is the status line: with nothing chosen yet, it is the
  // marked row.
  EXPECT_EQ(marked(*box), std::vector<int>{10});
  // Dropped under the Undo button.
  EXPECT_EQ(box->pos(), frame->mapToGlobal(frame->toolbarButtonDropPoint(command_ids::toolbarUndo)));

  // Row 2 is the third newest edit. Undo cannot skip newer edits, so the rows above it are marked
  // with it.
  mouse(*box, QEvent::MouseMove, centreOf(*box, 2));
  EXPECT_EQ(box->item(10)->text(), "--- Undo 3 ---");
  EXPECT_EQ(marked(*box), (std::vector<int>{0, 1, 2}));

  // Added only now, so the fourteen edits are not counted.
  doc()->AddView(counter);
  mouse(*box, QEvent::MouseButtonPress, centreOf(*box, 2));
  EXPECT_EQ(log.undone, (std::vector<std::string>{"Edit 14", "Edit 13", "Edit 12"}));
  // One batch of three: the views hear of it once.
  EXPECT_EQ(counter.updates, 1);
  // 14 - 3 = 11. The history still holds more than ten: the limit applies to the list shown, not
  // to the history.
  EXPECT_EQ(manager().getCommandHistory()->undoList().size(), 11u);
  EXPECT_FALSE(box->isVisible());
  deleteClosedWindows();
  EXPECT_FALSE(box);
}

TEST_F(HistoryBoxTest, ScriptedInput) {
  // Four edits fill rows 0 to 3, which makes row 4 the status line in the steps below.
  edits(4);
  struct Step {
    const char* what;
    std::function<void(CommandHistoryBox&)> input;
    const char* status;
    std::vector<int> marked;
  };
  // Each step starts from the marks the one before it left, so the order matters and a new step
  // changes what the later ones must expect.
  const std::vector<Step> steps = {
      {"hover the second",
       [](CommandHistoryBox& b) { mouse(b, QEvent::MouseMove, centreOf(b, 1)); },
       "--- Undo 2 ---",
       {0, 1}},
      {"onto the status line",
       [](CommandHistoryBox& b) { mouse(b, QEvent::MouseMove, centreOf(b, 4)); },
       "--- Cancel ---",
       {4}},
      {"hover the fourth",
       [](CommandHistoryBox& b) { mouse(b, QEvent::MouseMove, centreOf(b, 3)); },
       "--- Undo 4 ---",
       {0, 1, 2, 3}},
      {"out of the box",
       [](CommandHistoryBox& b) { mouse(b, QEvent::MouseMove, QPoint(-30, b.height() + 40)); },
       "--- Cancel ---",
       {4}},
      {"Down on the status line", [](CommandHistoryBox& b) { key(b, Qt::Key_Down); }, "--- Cancel ---", {4}},
      {"Up", [](CommandHistoryBox& b) { key(b, Qt::Key_Up); }, "--- Undo 4 ---", {0, 1, 2, 3}},
      {"Up to the first",
       [](CommandHistoryBox& b) {
         // Three times from the fourth entry, row 3, leads to row 0.
         for (int i = 0; i < 3; ++i) key(b, Qt::Key_Up);
       },
       "--- Undo 1 ---",
       {0}},
      {"Up on the first", [](CommandHistoryBox& b) { key(b, Qt::Key_Up); }, "--- Undo 1 ---", {0}},
      {"Down", [](CommandHistoryBox& b) { key(b, Qt::Key_Down); }, "--- Undo 2 ---", {0, 1}},
  };
  CommandHistoryBox* box = open(true);
  ASSERT_NE(box, nullptr);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.input(*box);
    EXPECT_EQ(box->item(box->getCount())->text().toStdString(), step.status);
    EXPECT_EQ(marked(*box), step.marked);
  }
  // Hovering and moving by keys only mark; nothing is undone before the choice.
  EXPECT_TRUE(log.undone.empty());
  // The last step left rows 0 and 1 marked, so Enter undoes the two newest edits, newest first.
  key(*box, Qt::Key_Return);
  EXPECT_EQ(log.undone, (std::vector<std::string>{"Edit 4", "Edit 3"}));
  EXPECT_FALSE(box->isVisible());
  deleteClosedWindows();
}

TEST_F(HistoryBoxTest, EveryWayOutWithoutAChoiceUndoesNothing) {
  // Three edits, so row 3 is the status line that one of the rows clicks on.
  edits(3);
  struct Row {
    const char* what;
    std::function<void(CommandHistoryBox&)> input;
  };
  const std::vector<Row> rows = {
      {"Esc", [](CommandHistoryBox& b) { key(b, Qt::Key_Escape); }},
      {"Enter on the status line", [](CommandHistoryBox& b) { key(b, Qt::Key_Return); }},
      {"a click outside", [](CommandHistoryBox& b) { mouse(b, QEvent::MouseButtonPress, QPoint(-20, -20)); }},
      {"a click on the status line",
       [](CommandHistoryBox& b) { mouse(b, QEvent::MouseButtonPress, centreOf(b, 3)); }},
      {"the loss of the focus",
       [](CommandHistoryBox& b) {
         QFocusEvent event(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
         QCoreApplication::sendEvent(&b, &event);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Every way out gets a list of its own. It opens with the status line marked, which is why
    // Enter alone chooses nothing.
    QPointer<CommandHistoryBox> box = open(true);
    ASSERT_TRUE(box);
    row.input(*box);
    EXPECT_FALSE(box->isVisible());
    deleteClosedWindows();
    EXPECT_FALSE(box);
  }
  EXPECT_TRUE(log.undone.empty());
}

TEST_F(HistoryBoxTest, AnEmptyHistoryShowsNoEntry) {
  struct Row {
    const char* what;
    std::function<void(CommandHistoryBox&)> input;
  };
  const std::vector<Row> rows = {
      {"a click", [](CommandHistoryBox& b) { mouse(b, QEvent::MouseButtonPress, QPoint(2, 2)); }},
      {"Enter", [](CommandHistoryBox& b) { key(b, Qt::Key_Return); }},
      {"Esc", [](CommandHistoryBox& b) { key(b, Qt::Key_Escape); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QPointer<CommandHistoryBox> box = open(true);
    ASSERT_TRUE(box);
    // Not even the status line is there, so the input below has no row to act on and must still
    // close the list.
    EXPECT_EQ(box->count(), 0);
    row.input(*box);
    EXPECT_FALSE(box->isVisible());
    deleteClosedWindows();
  }
  EXPECT_TRUE(log.undone.empty());
}

TEST_F(HistoryBoxTest, RedoModeRedoesFromTheNextOneOn) {
  edits(5);
  // Leaves Edit 1 in effect and Edit 2 as the next to redo.
  doc()->undoCommands(4);
  // Drops the four undos just made, so that the check at the end speaks of the list alone.
  log.undone.clear();
  CommandHistoryBox* box = open(false);
  ASSERT_NE(box, nullptr);
  // The next to redo comes first, so here the names run from older to newer, the reverse of the
  // undo list.
  EXPECT_EQ(texts(*box), (QStringList{"Edit 2", "Edit 3", "Edit 4", "Edit 5", "--- Cancel ---"}));
  EXPECT_EQ(box->pos(), frame->mapToGlobal(frame->toolbarButtonDropPoint(command_ids::toolbarRedo)));
  mouse(*box, QEvent::MouseMove, centreOf(*box, 1));
  EXPECT_EQ(box->item(4)->text(), "--- Redo 2 ---");
  mouse(*box, QEvent::MouseButtonPress, centreOf(*box, 1));
  // A click on row 1 takes rows 0 and 1, in the order in which they were first made.
  EXPECT_EQ(log.redone, (std::vector<std::string>{"Edit 2", "Edit 3"}));
  EXPECT_TRUE(log.undone.empty());
  deleteClosedWindows();
}

TEST_F(HistoryBoxTest, Screenshot) {
  edits(6);
  CommandHistoryBox* box = open(true);
  ASSERT_NE(box, nullptr);
  // Marks three rows, so the picture shows a selection and its count on the status line.
  mouse(*box, QEvent::MouseMove, centreOf(*box, 2));
  const QPixmap picture = box->grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "history_box.png").string())));
  // Closes the list without undoing what is marked.
  key(*box, Qt::Key_Escape);
  deleteClosedWindows();
}

TEST_F(WindowTest, ToolbarLookUps) {
  // Under the Undo button of the Standard toolbar, in the window's own coordinates.
  QToolBar* standard = frame->toolbar(59396);
  QWidget* undo = standard->widgetForAction(frame->action(command_ids::toolbarUndo));
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(frame->toolbarButtonDropPoint(command_ids::toolbarUndo),
            undo->mapTo(frame.get(), QPoint(0, undo->height())));
  // The Redo button lies to the right of Undo, so the two lists drop at different places.
  EXPECT_GT(frame->toolbarButtonDropPoint(command_ids::toolbarRedo).x(),
            frame->toolbarButtonDropPoint(command_ids::toolbarUndo).x());

  // The first number picks the toolbar and the second the entry on it; the null results below vary
  // one of them at a time.
  QComboBox* specification = frame->findToolbarCombo(266, 32971);
  ASSERT_NE(specification, nullptr);
  EXPECT_EQ(specification, frame->specificationCombo());
  EXPECT_EQ(frame->findToolbarCombo(999, 32971), nullptr) << "no such row";
  EXPECT_EQ(frame->findToolbarCombo(110, 32971), nullptr) << "not on that toolbar";
  EXPECT_EQ(frame->findToolbarCombo(266, 32949), nullptr) << "a button without a drop-down";
  // The unit drop-downs wait on the Units toolbar until the user puts them there.
  EXPECT_EQ(frame->findToolbarCombo(113, 32793), nullptr);

  // Taken off the Control toolbar: the look-up answers null and the idle sync leaves it alone.
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  QToolBar* control = frame->toolbar(59401);
  // Hidden through its action, because a QToolBar shows or hides an added widget by the action
  // that stands for it.
  for (QAction* entry : control->actions())
    if (control->widgetForAction(entry) == specification) entry->setVisible(false);
  EXPECT_EQ(frame->findToolbarCombo(266, 32971), nullptr);
  // No entry chosen: if the sync still wrote to the drop-down, the index would not stay at -1.
  specification->setCurrentIndex(-1);
  frame->updateCommandUI();
  EXPECT_EQ(specification->currentIndex(), -1);
}

}  // namespace
