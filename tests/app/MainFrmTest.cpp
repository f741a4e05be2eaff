/*
 * Drives a live main window through command ids and direct calls, then compares what it shows and
 * stores: sub-windows, titles, menus, toolbars, drop-downs, recent files and the open document.
 * The fixture supplies the frame, the application and the current document, and most tests begin
 * with a new document or the example. Prompts are scripted: a test puts answers and file choices
 * into services before the command and reads the questions and messages afterwards. Those records
 * add up within a test, so a later count includes the earlier prompts. The small view class at the
 * top stands in for views whose content does not matter, so that view commands can be tried by id
 * alone.
 */
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QWidget>
#include <filesystem>

#include "WindowFixture.h"
#include "app/ChildFrm.h"
#include "app/CommandTable.h"
#include "app/DialogRegistry.h"
#include "app/ModelView.h"
#include "app/ShellView.h"
#include "core/CommandHistory.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "spec/Specification.h"
#include "ui/MessageBoxService.h"

// The main window as a user meets it: the open document in tabbed views, the menus and toolbars
// following it, the view, unit, specification, zoom, tab and help commands, the recent files.

namespace {

// A view of any kind, with the window text it is given.
class PlainView : public QWidget, public ShellView {
 public:
  // The id should be the command the view is registered under, since the window looks for open
  // views by command id.
  PlainView(BridgeDoc& document, int id, const QString& text) : ShellView(document), id_(id) {
    setWindowTitle(text);
  }
  QWidget* widget() override { return this; }
  int getViewCommandId() const override { return id_; }
  void OnUpdate(std::int32_t) override {}
  void invalidateView() override {}

 private:
  int id_;
};

// Makes a factory for registerViewClass. The lambda holds its own copies of id and text, so it may
// outlive this call. Each call creates a new view without a parent, and the caller has to take it
// over.
MainFrm::ViewFactory plainView(int id, const QString& text) {
  return [id, text](BridgeDoc& document) -> ShellView* { return new PlainView(document, id, text); };
}

// Counts pixels whose gray value is below 80 on the 0 to 255 scale. The area must lie inside the
// image, because QImage::pixel is not valid outside it; an empty area gives 0.
int countDarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  // QRect's bottom and right are the last row and column inside it, hence the <=. A 10 by 5
  // rectangle at the origin ends at 9 and 4, which makes 50 pixels.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 80) ++dark;
  return dark;
}

}  // namespace

TEST_F(WindowTest, OpeningTheExampleShowsItsModelInOneTab) {
  openExample();
  ASSERT_EQ(frame->mdiArea()->subWindowList().size(), 1);
  QMdiSubWindow* child = frame->mdiArea()->subWindowList().front();
  EXPECT_EQ(child->windowTitle(), "example.orv: Model");
  EXPECT_TRUE(child->isMaximized());
  // In tabbed mode QMdiArea creates its tab bar itself and has no getter for it, so it is looked
  // up among the children.
  auto* tabs = frame->mdiArea()->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 1);
  // The blank after the colon stays part of the label.
  EXPECT_EQ(tabs->tabText(0), " Model");
  // Menu 102 belongs to an open document, 101 to the window without one.
  EXPECT_EQ(frame->currentMenuId(), 102);

  auto* view = dynamic_cast<ModelView*>(frame->getActiveView());
  ASSERT_NE(view, nullptr);
  // The angles are held by the view and by its drawings. All of them must agree, or the axes would
  // be turned differently from the model.
  EXPECT_EQ(view->getHorizontalAngle(), -30.0);
  EXPECT_EQ(view->getVerticalAngle(), 30.0);
  EXPECT_EQ(view->getModelDrawing().getFirstAngle(), -30.0);
  EXPECT_EQ(view->getAxesDrawing().getSecondAngle(), 30.0);
  // The example's members are drawn, not the message of an empty model.
  EXPECT_GT(view->getModelDrawing().getElements().size(), 10u);

  const QImage picture = frame->grab().toImage();
  ASSERT_TRUE(picture.save(QString::fromStdString((screenshotDir() / "main_window_example.png").string())));
  // The picture starts at the main window's corner, so the view's corner is mapped into the
  // window's coordinates. The viewport's size leaves out what surrounds the drawing surface.
  const QRect drawing(view->mapTo(frame.get(), QPoint(0, 0)), view->viewport()->size());
  // The intersection keeps the pixel reads inside the picture. More than 200 dark pixels means
  // that something was really painted, beyond the element list being filled.
  EXPECT_GT(countDarkPixels(picture, drawing.intersected(picture.rect())), 200);
}

TEST_F(WindowTest, CaptionsAndTitles) {
  openExample();
  // The view command works only for a registered class, so the report gets a plain view here.
  frame->registerViewClass(command_ids::viewReport, plainView(command_ids::viewReport, ""));
  struct Case {
    bool tabs;
    int view;
    const char* caption;
    const char* title;
  } cases[] = {
      {false, command_ids::viewModel, "example.orv: Model", "Orvale - example.orv"},
      {false, command_ids::viewReport, "example.orv", "Orvale - example.orv"},
      {true, command_ids::viewModel, "example.orv: Model", "Orvale - [example.orv: Model]"},
      {true, command_ids::viewReport, "example.orv", "Orvale - [example.orv]"},
  };
  // The example already has its model view, so the first case activates it and the second opens
  // the report. The two cases with tabs find both views open, which is why two windows remain
  // after four commands.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.view) + (c.tabs ? " tabs" : " no tabs"));
    frame->setWorkbookMode(c.tabs);
    ASSERT_TRUE(frame->OnCommand(c.view));
    // The titles are brought up to date by hand before they are read. With tabs the main title
    // carries the whole caption in brackets, without tabs only the document's name.
    frame->updateFrameTitles();
    EXPECT_EQ(frame->mdiArea()->currentSubWindow()->windowTitle(), c.caption);
    EXPECT_EQ(frame->windowTitle(), c.title);
  }
  EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2);
}

TEST_F(WindowTest, TabLabels) {
  // The label is what follows the first colon that has a blank after it. "a: b: c" is cut after
  // "a:" and keeps " b: c", while the colon in "10:30" has no blank and the text stays whole.
  EXPECT_EQ(MainFrm::getWorksheetTabText("br12.orv: Graph"), " Graph");
  EXPECT_EQ(MainFrm::getWorksheetTabText("a: b: c"), " b: c");
  EXPECT_EQ(MainFrm::getWorksheetTabText("br12.orv"), "br12.orv");
  EXPECT_EQ(MainFrm::getWorksheetTabText("time 10:30"), "time 10:30");
}

TEST_F(WindowTest, ViewCommandsFollowTheStage) {
  const int views[] = {command_ids::viewModel, command_ids::viewReport, command_ids::viewGraph,
                       command_ids::viewMovingTruck};
  // The model view is left out because the main window brings its own class for it.
  for (int id : views)
    if (id != command_ids::viewModel) frame->registerViewClass(id, plainView(id, "View"));
  // The classes are registered by now, so only the absence of a document can keep these commands
  // disabled.
  for (int id : views) EXPECT_FALSE(enabled(id)) << id << " without a document";

  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  struct Case {
    AnalysisStage stage;
    bool graph;
    bool truck;
  } cases[] = {{AnalysisStage::pending, false, false}, {AnalysisStage::started, true, false}, {AnalysisStage::unfactor, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(analysisStageText(c.stage)));
    manager().setStage(c.stage);
    EXPECT_TRUE(enabled(command_ids::viewModel));
    EXPECT_TRUE(enabled(command_ids::viewReport));
    EXPECT_EQ(enabled(command_ids::viewGraph), c.graph);
    EXPECT_EQ(enabled(command_ids::viewMovingTruck), c.truck);
  }
}

TEST_F(WindowTest, AViewCommandWithoutItsClassStaysDisabled) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  frame->unregisterViewClass(command_ids::viewMovingTruck);
  // At this stage the command would be enabled if its class were there, so the missing class is
  // the only reason left for the refusal.
  manager().setStage(AnalysisStage::unfactor);
  EXPECT_FALSE(enabled(command_ids::viewMovingTruck));
  // The command is sent although it is disabled, as a shortcut or a direct call might do. It must
  // open nothing: the one window is the new document's first view.
  frame->OnCommand(command_ids::viewMovingTruck);
  EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
}

TEST_F(WindowTest, ASecondModelViewCommandActivatesTheFirst) {
  frame->registerViewClass(command_ids::viewReport, plainView(command_ids::viewReport, "Report"));
  openExample();
  ShellView* model = frame->getActiveView();
  ASSERT_TRUE(frame->OnCommand(command_ids::viewReport));
  EXPECT_NE(frame->getActiveView(), model);
  ASSERT_TRUE(frame->OnCommand(command_ids::viewModel));
  // The pointer is compared, not just the kind of view, so a second model view in place of the
  // first would fail here.
  EXPECT_EQ(frame->getActiveView(), model);
  EXPECT_TRUE(frame->isModelViewActive());
  EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2);
  EXPECT_EQ(frame->findOpenView(command_ids::viewModel), model);
}

TEST_F(WindowTest, MenusFollowTheDocument) {
  EXPECT_EQ(frame->currentMenuId(), 101);
  std::vector<QString> titles;
  for (QMenu* menu : frame->menusOf(101)) titles.push_back(menu->title());
  EXPECT_EQ(titles, (std::vector<QString>{"&File", "&View", "&Analysis", "&Help"}));
  EXPECT_EQ(frame->menusOf(102).size(), 8u);
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  // The menu is compared after a command update, both on opening and on closing, so that the set
  // shown has caught up with the document.
  frame->updateCommandUI();
  EXPECT_EQ(frame->currentMenuId(), 102);
  // Commands without a handler; the Window menu works on the open view.
  for (int id : {57635, 57634, 57637}) EXPECT_FALSE(enabled(id)) << id;
  for (int id : {57648, 57650, 57651, 57653, 57649}) EXPECT_TRUE(enabled(id)) << id;
  EXPECT_TRUE(enabled(32904)) << "Customize Toolbars";
  ASSERT_TRUE(frame->OnCommand(command_ids::fileClose));
  frame->updateCommandUI();
  EXPECT_EQ(frame->currentMenuId(), 101);
  EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
}

TEST_F(WindowTest, UndoTextsComeFromTheDocument) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  // The text has the form of a menu entry: the label, a tab, then the shortcut.
  CommandUpdate undo = frame->updateCommand(command_ids::editUndo);
  EXPECT_FALSE(undo.enabled);
  EXPECT_EQ(undo.text, "Nothing to Undo\tCtrl+Z");
  // Command 32791 chooses SI units. It goes through the command history, which gives the undo
  // entry its name.
  frame->OnUserUnits(32791);
  undo = frame->updateCommand(command_ids::editUndo);
  EXPECT_TRUE(undo.enabled);
  EXPECT_EQ(undo.text, "&Undo Unit Settings\tCtrl+Z");
  EXPECT_TRUE(enabled(command_ids::toolbarUndo));
  ASSERT_TRUE(frame->OnCommand(command_ids::toolbarUndo));
  // Unit system 1 is what a new document starts with, and 0 is SI, so the toolbar's undo has to
  // bring back 1. The toolbar has its own command id but acts on the same history.
  EXPECT_EQ(manager().getUserUnitSystem(), 1);
}

TEST_F(WindowTest, ToolbarsAsTheTableSays) {
  for (const MainFrm::ToolbarRow& row : MainFrm::toolbarTable()) {
    SCOPED_TRACE(row.name);
    QToolBar* bar = frame->toolbar(row.id);
    ASSERT_NE(bar, nullptr);
    // QMainWindow saves and restores toolbars by object name, so each name must be unique and stay
    // the same between starts.
    EXPECT_EQ(bar->objectName(), QString::number(row.id));
    EXPECT_EQ(bar->isVisible(), row.visible);
  }
  EXPECT_FALSE(frame->toolbar(59402)->isVisible());
  EXPECT_FALSE(frame->toolbar(59403)->isVisible());
  // The unit drop-downs are on the Units toolbar, filled, but not shown.
  for (int id = 32793; id <= 32799; ++id) {
    const std::vector<QComboBox*> combos = frame->unitCombos().combosOf(id);
    ASSERT_EQ(combos.size(), 1u) << id;
    // Being hidden does not excuse a drop-down from being filled: the unit commands read and set
    // its index all the same.
    EXPECT_GT(combos.front()->count(), 0) << id;
    EXPECT_FALSE(combos.front()->isVisible()) << id;
    EXPECT_EQ(combos.front()->parentWidget(), frame->toolbar(59397));
  }
  ASSERT_NE(frame->specificationCombo(), nullptr);
  EXPECT_EQ(frame->specificationCombo()->parentWidget(), frame->toolbar(59401));
  EXPECT_TRUE(frame->action(32788)->isCheckable());
}

TEST_F(WindowTest, SpecificationDropDown) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  QComboBox* combo = frame->specificationCombo();
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(0), "LRFD (SI)");
  EXPECT_EQ(combo->itemText(1), "LRFD (US)");
  EXPECT_EQ(combo->itemText(2), "LFD (US)");
  Specification& specification = *manager().getSpecification();

  // To LRFD (SI) first, then LRFD (SI) to LFD (US): kind and units after one Yes each.
  services.answers = {MessageBoxService::answerYes};
  frame->applySpecificationChoice(0);
  ASSERT_EQ(frame->currentSpecificationIndex(), 0);
  // The flag is cleared so that the check below shows that the second change by itself marks the
  // document as modified.
  doc()->SetModifiedFlag(false);
  services.answers = {MessageBoxService::answerYes};
  frame->applySpecificationChoice(2);
  EXPECT_EQ(specification.getSpecType(), Specification::kLFD);
  EXPECT_EQ(specification.getSpecUnit(), Specification::kUS);
  // Both marks must be down again after the change, or the specification would still look as if it
  // were in the middle of one.
  EXPECT_FALSE(specification.isChangePending());
  EXPECT_FALSE(specification.isChangeApplied());
  EXPECT_TRUE(doc()->IsModified());
  EXPECT_EQ(services.questions.size(), 2u);
  // rfind with position 0 matches only at the start of the text, so this tests how the question
  // begins and not its full wording.
  EXPECT_EQ(services.questions.back().rfind("It is recommended that a specification change be made\r\n", 0),
            0u);

  // No puts the drop-down back.
  combo->setCurrentIndex(1);
  // Setting the index stands for the user's pick; the choice is then applied by hand. After No the
  // entry must go from 1 back to 2, the specification still in force.
  services.answers = {MessageBoxService::answerNo};
  frame->applySpecificationChoice(1);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(specification.getSpecType(), Specification::kLFD);

  // The current entry asks nothing.
  frame->applySpecificationChoice(2);
  EXPECT_EQ(services.questions.size(), 3u);

  // LFD in SI matches no entry, and the drop-down keeps what it shows.
  specification.markChangePending(false);
  // The specification is taken through its steps directly, marked, applied and reset, because the
  // drop-down has no entry that leads to this pair.
  specification.applyChange(Specification::kLFD, Specification::kSI);
  specification.resetChange();
  EXPECT_EQ(frame->currentSpecificationIndex(), -1);
  // An index of -1 must not reach the combo box during the update, since QComboBox would then show
  // no entry at all.
  frame->updateCommandUI();
  EXPECT_EQ(combo->currentText(), "LFD (US)");
}

TEST_F(WindowTest, UnitSystemAndUnitDropDowns) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  CommandHistory& history = *manager().getCommandHistory();
  frame->OnCommand(32791);
  ASSERT_EQ(manager().getUserUnitSystem(), 0);
  EXPECT_TRUE(checked(32791));
  EXPECT_FALSE(checked(32792));
  // A new document is on US units, so the switch to SI is a real change and makes the first
  // command.
  ASSERT_EQ(history.getCount(), 1);

  // The force drop-down: the configured unit makes no command, another one an undoable change.
  QComboBox* force = frame->unitCombos().combosOf(32796).front();
  const UnitOfMeasure* configured = manager().getUnitsCfg()->getUnit(UnitQuantity::force);
  const std::vector<const UnitOfMeasure*> choices = UnitsCfg::getQuantityUnits(UnitQuantity::force);
  ASSERT_GE(choices.size(), 2u);
  // The position is found by comparing pointers, so the configured unit must be one of the objects
  // in the list of choices. If it were missing, the result would be the list's size, which matches
  // no entry.
  const int configuredIndex =
      static_cast<int>(std::find(choices.begin(), choices.end(), configured) - choices.begin());
  EXPECT_EQ(force->currentIndex(), configuredIndex);
  force->setCurrentIndex(configuredIndex);
  frame->unitCombos().onSelection(32796, force, doc());
  EXPECT_EQ(history.getCount(), 1);
  // Picks an entry that is not the configured one: 1 if that is 0, otherwise 0. The check for two
  // choices above makes both valid.
  const int other = configuredIndex == 0 ? 1 : 0;
  force->setCurrentIndex(other);
  frame->unitCombos().onSelection(32796, force, doc());
  ASSERT_EQ(history.getCount(), 2);
  EXPECT_EQ(history.undoDescription(), "Unit Settings");
  EXPECT_EQ(manager().getUnitsCfg()->getUnit(UnitQuantity::force), choices[other]);

  // SI again on an SI document does nothing, although one unit differs from the preset.
  frame->OnCommand(32791);
  EXPECT_EQ(history.getCount(), 2);
  frame->OnCommand(32792);
  EXPECT_EQ(history.getCount(), 3);
  EXPECT_EQ(manager().getUserUnitSystem(), 1);
  ASSERT_TRUE(frame->OnCommand(command_ids::editUndo));
  // Undoing the change to US must restore the units as they were, with the force unit picked by
  // hand, and not the plain SI preset.
  EXPECT_EQ(manager().getUnitsCfg()->getUnit(UnitQuantity::force), choices[other]);
}

TEST_F(WindowTest, UnitDropDownsWithoutADocumentOnlyFollowEachOther) {
  // With no document there is nothing to change or undo; the command only moves the drop-downs to
  // the application's US units.
  frame->OnCommand(32792);
  QComboBox* length = frame->unitCombos().combosOf(32793).front();
  const std::vector<const UnitOfMeasure*> choices = UnitsCfg::getQuantityUnits(UnitQuantity::majorLength);
  const auto us =
      std::find(choices.begin(), choices.end(), app->getUSUnits()->getUnit(UnitQuantity::majorLength));
  EXPECT_EQ(length->currentIndex(), static_cast<int>(us - choices.begin()));
}

TEST_F(WindowTest, ZoomCommands) {
  for (int id = 32783; id <= 32790; ++id) EXPECT_FALSE(enabled(id)) << id << " without a graphic view";
  openExample();
  MFCGraphicView* view = frame->getActiveGraphicView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(enabled(32784));
  EXPECT_FALSE(enabled(32789));
  EXPECT_TRUE(checked(32788));
  // Auto fit is on at first and is switched off before the starting scale is read, so the zoom
  // steps are measured from a fixed view.
  frame->OnCommand(32788);
  EXPECT_FALSE(view->isAutoFit());
  EXPECT_FALSE(checked(32788));
  const double start = view->getCoordinateSystem().getXScale();
  // The scale runs from s to 1.25 s, back to s by zooming out, then to 1.25 s by stepping back
  // through the zooms and to s by stepping forward. The tolerance is relative to s, so it holds at
  // any drawing scale.
  ASSERT_TRUE(frame->OnCommand(32784));
  EXPECT_NEAR(view->getCoordinateSystem().getXScale(), start * 1.25, start * 1e-9);
  ASSERT_TRUE(frame->OnCommand(32785));
  EXPECT_NEAR(view->getCoordinateSystem().getXScale(), start, start * 1e-9);
  EXPECT_TRUE(enabled(32789));
  // Stepping back was disabled until a zoom had been made; stepping forward is checked only after
  // a step back.
  ASSERT_TRUE(frame->OnCommand(32789));
  EXPECT_NEAR(view->getCoordinateSystem().getXScale(), start * 1.25, start * 1e-9);
  EXPECT_TRUE(enabled(32790));
  ASSERT_TRUE(frame->OnCommand(32790));
  EXPECT_NEAR(view->getCoordinateSystem().getXScale(), start, start * 1e-9);

  frame->OnCommand(32783);
  EXPECT_TRUE(checked(32783));
  EXPECT_TRUE(view->isPanMode());
}

TEST_F(WindowTest, TabsAndFullScreen) {
  openExample();
  QMdiSubWindow* child = frame->mdiArea()->currentSubWindow();
  EXPECT_TRUE(checked(32778));
  // The same command leaves the tabs and returns to them. The child window must follow: restored
  // without tabs, maximized with them.
  ASSERT_TRUE(frame->OnCommand(32778));
  EXPECT_FALSE(frame->isWorkbookMode());
  EXPECT_FALSE(child->isMaximized());
  EXPECT_TRUE(enabled(57650));
  ASSERT_TRUE(frame->OnCommand(32778));
  EXPECT_TRUE(child->isMaximized());
  // Cascade leaves the tabs for windows.
  EXPECT_TRUE(enabled(57650));

  EXPECT_FALSE(checked(32782));
  frame->OnCommand(32782);
  // Full screen is one bit among the window state flags, so it is tested with a mask and not by
  // comparing the whole state.
  EXPECT_TRUE(frame->windowState() & Qt::WindowFullScreen);
  frame->OnCommand(32782);
  EXPECT_FALSE(frame->windowState() & Qt::WindowFullScreen);
}

TEST_F(WindowTest, HelpShowsItsPageOrSaysItIsMissing) {
  // The folder is one without help pages, so the command must report this and create no window.
  frame->setHelpFolder(QString::fromStdString(test_support::tempPath("no-help")));
  ASSERT_TRUE(frame->OnCommand(command_ids::help));
  EXPECT_EQ(services.messages, (std::vector<std::string>{"Unable to find help file"}));
  EXPECT_EQ(frame->helpWindow(), nullptr);

  frame->setHelpFolder(QString(ORVALE_SOURCE_DIR) + "/src/main/help");
  // A main window off the screen's middle, with room around it for the help window.
  const QRect room = frame->screen()->availableGeometry();
  frame->setGeometry(room.left() + room.width() / 10, room.top() + room.height() / 20, room.width() * 4 / 5,
                     room.height() * 9 / 10);
  ASSERT_TRUE(frame->OnCommand(command_ids::help));
  ASSERT_NE(frame->helpWindow(), nullptr);
  EXPECT_TRUE(frame->helpWindow()->isVisible());
  // Over the middle of the main window, not in a corner of the screen.
  const QPoint offset = frame->helpWindow()->frameGeometry().center() - frame->frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
  EXPECT_TRUE(frame->helpWindow()->source().toLocalFile().endsWith("/index.html"));
  EXPECT_TRUE(frame->helpWindow()->toPlainText().contains("File menu"));
  // The one message is still that of the first attempt; showing the page adds none.
  EXPECT_EQ(services.messages.size(), 1u);
}

TEST_F(WindowTest, RecentFilesKeepTheLastFourNewestFirst) {
  for (const char* name : {"/p/a.orv", "/p/b.orv", "/p/c.orv", "/p/d.orv", "/p/e.orv", "/p/c.orv"})
    frame->addRecentFile(name);
  // After the fifth name the list is e, d, c, b, and a has dropped out. Adding c again moves it to
  // the front without a second entry, which gives c, e, d, b.
  EXPECT_EQ(frame->recentFiles(), (QStringList{"/p/c.orv", "/p/e.orv", "/p/d.orv", "/p/b.orv"}));
  EXPECT_EQ(frame->action(MainFrm::kFirstRecentFileId)->text(), "&1 /p/c.orv");
  // Kept in the settings for the next start.
  MainFrm again(*app);
  // The first window is still open here, so the list has to be stored when a file is added, not
  // when the window closes.
  EXPECT_EQ(again.recentFiles(), frame->recentFiles());
}

TEST_F(WindowTest, OpeningARecentFileAsksTheSavePromptFirst) {
  openExample();
  ASSERT_EQ(frame->recentFiles().size(), 1);
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  // This marks the document as changed; without it there would be nothing to save and no prompt.
  doc()->notifyModelChanged();
  BridgeDoc* untitled = doc();
  services.answers = {MessageBoxService::answerCancel};
  frame->openRecentFile(0);
  EXPECT_EQ(services.questions, (std::vector<std::string>{"Save changes to Untitled?"}));
  // The same object must still be open after Cancel, not another document that happens to be
  // untitled as well.
  EXPECT_EQ(doc(), untitled);
  EXPECT_EQ(frame->recentFiles().size(), 1);

  services.answers = {MessageBoxService::answerNo};
  ASSERT_NE(frame->openRecentFile(0), nullptr);
  EXPECT_EQ(doc()->GetTitle(), "example.orv");
}

// A save the prompt of New or Close asks for (Open and Analyze save through the same prompt) puts
// the file on the list as File > Save does.
TEST_F(WindowTest, SavesAskedForByAnotherCommandEnterTheRecentFiles) {
  const struct {
    const char* name;
    int command;
  } cases[] = {{"new", command_ids::fileNew}, {"close", command_ids::fileClose}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFile saved(std::string("prompted-") + c.name + ".orv");
    ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
    doc()->notifyModelChanged();
    // Yes answers the save prompt, and the file choice below supplies the path, because a new
    // document has none. Cancel stands ready for a further question.
    services.answers = {MessageBoxService::answerYes, MessageBoxService::answerCancel};
    services.fileChoices = {{saved.path()}};
    frame->OnCommand(c.command);
    ASSERT_TRUE(std::filesystem::exists(saved.path()));
    ASSERT_FALSE(frame->recentFiles().isEmpty());
    EXPECT_EQ(frame->recentFiles().front(),
              QFileInfo(QString::fromStdString(saved.path())).absoluteFilePath());
    // Leftover answers or choices would otherwise be taken by the prompts of the next round.
    services.answers.clear();
    services.fileChoices.clear();
  }
}

TEST_F(WindowTest, ARecentFileThatNoLongerOpensLeavesTheList) {
  test_support::TempFile gone("gone.orv");
  test_support::writeText(gone.path(), "<not a document");
  frame->addRecentFile(gone.path());
  frame->addRecentFile(exampleDocument());
  // The example was added last and is entry 0, so entry 1 is the file that cannot be read.
  frame->openRecentFile(1);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages.front().rfind("Persistence Error", 0), 0u);
  EXPECT_EQ(frame->recentFiles(), (QStringList{QString::fromStdString(exampleDocument())}));
  EXPECT_EQ(doc(), nullptr);
}

// A damaged document is read before the open one goes: the open document stays with its views
// and its unsaved changes, and no save prompt comes for a file that will not open.
TEST_F(WindowTest, FileOpenOfADamagedDocumentKeepsTheOpenOne) {
  openExample();
  BridgeDoc* open = doc();
  doc()->notifyModelChanged();
  const auto views = frame->mdiArea()->subWindowList().size();
  test_support::TempFile damaged("damaged.orv");
  std::string text = test_support::readText(exampleDocument());
  // Half of a real document begins correctly and breaks off later, so the reading fails partway
  // and not at the first character.
  text.resize(text.size() / 2);
  test_support::writeText(damaged.path(), text);
  services.fileChoices.push_back({damaged.path()});
  ASSERT_TRUE(frame->OnCommand(57601));
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_NE(services.messages.front().find("The document " + damaged.path() + " could not be opened."),
            std::string::npos);
  EXPECT_TRUE(services.questions.empty());
  EXPECT_EQ(doc(), open);
  EXPECT_EQ(doc()->GetPathName(), exampleDocument());
  EXPECT_TRUE(doc()->IsModified());
  EXPECT_EQ(frame->mdiArea()->subWindowList().size(), views);
  // The document is whole: it saves as it did, and a good file still opens in its place.
  EXPECT_GT(manager().getBridgeModel()->getModelInput()->getNumSpans(), 0);
  // The open document still has its changes, so a file that does open brings the prompt the
  // damaged one did not. That is the single question counted at the end.
  services.answers = {MessageBoxService::answerNo};
  services.fileChoices.push_back({exampleDocument()});
  ASSERT_TRUE(frame->OnCommand(57601));
  EXPECT_NE(doc(), nullptr);
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_EQ(services.questions.size(), 1u);
}

// The file is read twice (once to see that it opens): what the reading says is said once.
TEST_F(WindowTest, FileOpenSaysWhatTheReadingRepairedOnce) {
  services.fileChoices.push_back({std::string(ORVALE_TEST_DATA_DIR) + "/upgrade-0.7.9-lrfd.orv"});
  ASSERT_TRUE(frame->OnCommand(57601));
  ASSERT_NE(doc(), nullptr);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages.front().rfind("A vehicle was found with no trucks and no lanes.", 0), 0u);
}

TEST_F(WindowTest, ClosingTheLastViewClosesTheDocumentAfterThePrompt) {
  openExample();
  doc()->notifyModelChanged();
  QMdiSubWindow* child = frame->mdiArea()->currentSubWindow();
  services.answers = {MessageBoxService::answerCancel};
  // QWidget::close returns false when the close is refused, which is how Cancel shows up here.
  EXPECT_FALSE(child->close());
  EXPECT_NE(doc(), nullptr);
  EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);

  services.answers = {MessageBoxService::answerNo};
  EXPECT_TRUE(child->close());
  // A closed sub-window may be deleted only later by the event loop, so the pending deletions are
  // carried out before the document and the window list are checked.
  deleteClosedWindows();
  EXPECT_EQ(doc(), nullptr);
  EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(services.questions.size(), 2u);
}

TEST_F(WindowTest, ClosingTheMainWindowAsksTheSamePrompt) {
  openExample();
  doc()->notifyModelChanged();
  services.answers = {MessageBoxService::answerCancel};
  EXPECT_FALSE(frame->close());
  EXPECT_NE(doc(), nullptr);
  services.answers = {MessageBoxService::answerNo};
  EXPECT_TRUE(frame->close());
  EXPECT_EQ(doc(), nullptr);
}

TEST_F(WindowTest, ADroppedDocumentOpensUnderTheOneDocumentRule) {
  ASSERT_TRUE(frame->OnCommand(command_ids::fileNew));
  doc()->notifyModelChanged();
  // The remote address comes first on purpose: it must be passed over, and the local file after it
  // opened.
  const QList<QUrl> files{QUrl("https://example.org/remote.orv"),
                          QUrl::fromLocalFile(QString::fromStdString(exampleDocument()))};
  // The drop counts as handled in both rounds, even when Cancel at the prompt keeps the old
  // document.
  auto drop = [&] { EXPECT_TRUE(frame->openDroppedFiles(files)); };
  services.answers = {MessageBoxService::answerCancel};
  drop();
  EXPECT_EQ(doc()->GetTitle(), "Untitled");
  services.answers = {MessageBoxService::answerNo};
  drop();
  EXPECT_EQ(doc()->GetTitle(), "example.orv");
  EXPECT_EQ(services.questions.size(), 2u);
  EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
}

TEST_F(WindowTest, TheToolbarLayoutIsKeptForTheNextStart) {
  frame->toolbar(59402)->setVisible(true);
  frame->toolbar(59398)->setVisible(false);
  // The window is closed before the second one is built, so the layout has been stored by the time
  // it is read.
  ASSERT_TRUE(frame->close());
  MainFrm again(*app);
  // A toolbar counts as visible only while its window is shown, so without this call the check for
  // the first toolbar would fail.
  again.show();
  EXPECT_TRUE(again.toolbar(59402)->isVisible());
  EXPECT_FALSE(again.toolbar(59398)->isVisible());
}

TEST_F(WindowTest, AboutGoesThroughTheDialogRegistry) {
  EXPECT_FALSE(enabled(command_ids::appAbout));
  DialogRegistry registry;
  std::vector<std::string> shown;
  // The callback stands in for the dialog. It adds a mark of its own after the history it
  // receives, so the last entry shows that it ran, whatever the history holds.
  registry.about = [&shown](const std::vector<std::string>& history) {
    shown = history;
    shown.push_back("shown");
  };
  installDialogRegistry(&registry);
  EXPECT_TRUE(enabled(command_ids::appAbout));
  frame->OnCommand(command_ids::appAbout);
  // The registry is a local object installed by pointer, so it must be taken out before the test
  // ends and the pointer is left dangling.
  installDialogRegistry(nullptr);
  EXPECT_EQ(shown.back(), "shown");
}
