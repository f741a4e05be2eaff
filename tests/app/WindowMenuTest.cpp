/*
 * Drives the main window offscreen with synthetic mouse and key events and checks what its menus,
 * tabs, toolbars, title and printing then show. The free functions deliver the events and read
 * mnemonics out of menu texts; the fixture builds on them to open a menu by a click on the menu
 * bar and to choose an item by its letter. Windows that close are deleted later, so
 * deleteClosedWindows() runs before the remaining ones are counted. Toolbar buttons and the title
 * follow updateCommandUI(), which the tests call themselves since no event loop runs here. Some
 * tests also save pictures to screenshotDir() for a person to look at.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTabBar>
#include <QToolBar>
#include <filesystem>
#include <map>
#include <set>

#include "WindowFixture.h"
#include "app/ChildFrm.h"
#include "app/CommandTable.h"
#include "app/DialogRegistry.h"
#include "app/ModelView.h"
#include "app/ShellView.h"
#include "app/SplashScreen.h"
#include "app/ToolbarArt.h"

// The window as keys and clicks drive it: menu texts and their mnemonics, the Window menu, the
// tabs' close buttons, the toolbars without a document, the title's unsaved mark, printing from
// every view, the toolbar drawings and the splash's room for its text.

namespace window_menu_test {

// Press and release, as the window system delivers them.
void click(QWidget* widget, QPoint at) {
  // The point is in the widget's own coordinates; the event also carries its screen position,
  // mapped from the same point so that the two agree.
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  // The last button argument is the state after the event, so a release of the only pressed button
  // carries NoButton, where the press carried LeftButton.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
  // Runs what the click has posted. Deferred deletions are not among it, which is why callers that
  // close windows also call deleteClosedWindows().
  QCoreApplication::processEvents();
}

// The text matters as much as the key code: an open QMenu finds the item for a letter by the
// event's text. The release goes to the same widget, so the widget must outlive whatever its key
// press sets off.
void press(QWidget* widget, int key, const QString& text) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &up);
  QCoreApplication::processEvents();
}

// Every item of the menu and of its submenus, each list one menu's items.
void collectMenus(QMenu* menu, std::vector<std::pair<QString, std::vector<QAction*>>>& menus) {
  std::vector<QAction*> items;
  for (QAction* item : menu->actions()) {
    if (item->isSeparator()) continue;
    items.push_back(item);
    // An item that opens a submenu stays in its parent's list as well, since it needs a mnemonic
    // there like its neighbours.
    if (item->menu()) collectMenus(item->menu(), menus);
  }
  // Appended after the recursion, so submenus come before the menu that holds them. Mnemonics need
  // to differ only within one such list.
  menus.emplace_back(menu->title(), items);
}

// The mnemonic of a Qt menu text, or 0; a lone '&' (not before a letter, a digit or another '&')
// sets error.
QChar mnemonicOf(const QString& text, bool& error) {
  // Only the part before the tab is a label; "&Analyze\tF5" is read as "&Analyze", and an '&' in
  // the shortcut text would not count.
  const QString label = text.section('\t', 0, 0);
  QChar found;
  for (int i = 0; i < label.size(); ++i) {
    if (label[i] != '&') continue;
    // A doubled '&' is a shown ampersand, and both characters are stepped over. In "Creep &&
    // &Shrinkage Load..." the pair is passed and the next '&' gives 's'.
    if (i + 1 < label.size() && label[i + 1] == '&') {
      ++i;
      continue;
    }
    if (i + 1 >= label.size() || !label[i + 1].isLetterOrNumber()) {
      error = true;
      continue;
    }
    // A second mnemonic in one label is an error too. The later one is then returned, but error
    // stays set, as nothing here clears it.
    if (!found.isNull()) error = true;
    // Lower case, so that "&S" and "&s" in one menu count as the same key.
    found = label[i + 1].toLower();
  }
  return found;
}

// A view that adds no printing of its own and paints a fixed picture, a blue block on white. It
// stands in for any view that has to be printed from what its widget shows.
class PlainView : public QWidget, public ShellView {
 public:
  PlainView(BridgeDoc& document, int id) : ShellView(document), id_(id) { setWindowTitle("Plain"); }
  QWidget* widget() override { return this; }
  int getViewCommandId() const override { return id_; }
  void OnUpdate(std::int32_t) override {}
  void invalidateView() override {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(10, 10, 50, 30), Qt::darkBlue);
  }

 private:
  int id_;
};

// Adds to the window fixture the ways a user reaches a menu, and the list and area of the document
// windows that the layout checks measure against.
class WindowMenuTest : public WindowTest {
 protected:
  // The title is compared with its '&', as in "&Window". The result is null when the bar has no
  // such entry or when the click opened no menu, so callers check it before use.
  QMenu* openMenu(const QString& title) {
    QMenuBar* bar = frame->menuBar();
    for (QAction* entry : bar->actions()) {
      if (entry->text() != title) continue;
      // actionGeometry() is in the menu bar's coordinates, which is what click() expects for that
      // widget.
      click(bar, bar->actionGeometry(entry).center());
      return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    return nullptr;
  }
  // The Window menu opened with the mouse, the item chosen with its mnemonic key.
  void chooseFromWindowMenu(int key, const QString& letter) {
    QMenu* menu = openMenu("&Window");
    // A fatal assertion leaves only this helper, not the test that called it; the test goes on and
    // its next checks run on an unchanged window.
    ASSERT_NE(menu, nullptr);
    press(menu, key, letter);
    deleteClosedWindows();
  }
  std::vector<QMdiSubWindow*> windows() const {
    // Creation order keeps an index tied to one window, whichever is active or on top; the layout
    // checks rely on it when they compare before and after.
    const QList<QMdiSubWindow*> list = frame->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    return {list.begin(), list.end()};
  }
  // Subwindow positions are relative to the viewport, so this rectangle starts at 0, 0 and can be
  // compared with their geometry directly.
  QRect area() const { return frame->mdiArea()->viewport()->rect(); }
};

TEST_F(WindowMenuTest, EveryMenuShowsItsAmpersandsAndHasOneMnemonicPerItemNoneTwice) {
  // A recent file in a folder with an '&' in its name, as users have them.
  frame->addRecentFile("/projects/R&D/bridge.orv");
  // Both menu sets are checked although no document is open; 101 is the set in use without one.
  for (int menuId : {101, 102}) {
    std::vector<std::pair<QString, std::vector<QAction*>>> menus;
    std::vector<QAction*> titles;
    for (QMenu* menu : frame->menusOf(menuId)) {
      titles.push_back(menu->menuAction());
      collectMenus(menu, menus);
    }
    // The titles on the bar form one more list, since they compete for keys among themselves just
    // as the items of a menu do.
    menus.emplace_back("menu bar", titles);
    for (const auto& [title, items] : menus) {
      std::map<QChar, QString> seen;
      for (QAction* item : items) {
        if (!item->isVisible()) continue;
        SCOPED_TRACE(std::to_string(menuId) + " " + title.toStdString() + ": " + item->text().toStdString());
        bool error = false;
        const QChar mnemonic = mnemonicOf(item->text(), error);
        EXPECT_FALSE(error) << "a lone '&' or a second mnemonic";
        // Stops the test here, because a null key put into the map would make the next item
        // without a mnemonic look like a duplicate.
        ASSERT_FALSE(mnemonic.isNull()) << "no mnemonic";
        // emplace() leaves an existing entry alone, so on a clash other still points to the item
        // that had the key first, and the message can name it.
        const auto [other, inserted] = seen.emplace(mnemonic, item->text());
        EXPECT_TRUE(inserted) << "the mnemonic of " << other->second.toStdString();
      }
    }
  }
  const struct {
    int id;
    const char* text;
  } shown[] = {
      {32997, "Creep && &Shrinkage Load..."},
      {32996, "T&emperature Load..."},
      {32949, "&Analyze\tF5"},
      {57616, "&1 /projects/R&&D/bridge.orv"},
  };
  // The recent file shows two uses of '&' in one text: its number gets the mnemonic, and the one
  // in the folder's name is doubled so that it is drawn, not taken for a key.
  for (const auto& c : shown) EXPECT_EQ(frame->action(c.id)->text(), c.text) << c.id;
  // The text after the tab is only display; this checks that the action really answers to the key.
  EXPECT_EQ(frame->action(32949)->shortcut(), QKeySequence(Qt::Key_F5));
  // The table keeps one '&' for the character; what a menu shows doubles it.
  EXPECT_EQ(menuItemText("Creep & &Shrinkage Load..."), "Creep && &Shrinkage Load...");
  // The '&' before the space is passed over as a character, so the mnemonic is the 's' of
  // Shrinkage. In the next line the only '&' stands after the tab and gives 0.
  EXPECT_EQ(menuMnemonic("Creep & &Shrinkage Load..."), 's');
  EXPECT_EQ(menuMnemonic("Analyze\tCtrl+&A"), 0);
}

// The status text is the long prompt and the tip the short name. No document is needed, as the
// window has the actions from the start.
TEST_F(WindowMenuTest, PromptsAndTipsOfTheModelAndLoadCommands) {
  const struct {
    int id;
    const char* status;
    const char* tip;
  } cases[] = {
      {32919, "Create and modify column types", "Column Types"},
      {32920, "Create and modify supports", "Supports"},
      {32973, "Create and modify prestress cable paths", "Prestress Cable Paths"},
      {32982, "Create and modify the flexural steel layout", "Flexural Reinforcement"},
      {32983, "Create and modify the shear steel layout", "Shear Reinforcement"},
      {32957, "Control which loads to apply", "Load Control"},
      {32958, "View and modify the load factors", "Load Factors"},
      {32965, "Apply other loads to be included with dead load", "Dead Load"},
      {32959, "View and modify the additional dead load", "Added DL"},
      {32996, "Apply uniform temperature loads", "Temperature Load"},
      {32981, "Dynamic load allowance control", "Impact Control"},
      {32992, "Modify the number of live load lanes", "# of LL Lanes"},
      {32966, "View and modify live load trucks", "LL Trucks"},
      {32967, "View and modify live load lanes", "LL Lanes"},
      {32968, "Live load vehicles (truck and lane combinations)", "LL Vehicles"},
      {32962, "View and modify user loads", "User Loads"},
      {32980, "Change internal settings to alter Orvale solution characteristics", "Internal Settings"},
      {32971, "Modify the design specification settings", "Specification"},
      {32935, "Modify bridge report details", "Report Details"},
      {32952, "Modify graph view details", "Graph Details"},
      {33000, "Create a Cavorel input file using data from Orvale", "Create Cavorel"},
      {32994, "Create a Quorvin input file using data from Orvale", "Create Quorvin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(frame->action(c.id)->statusTip(), c.status);
    EXPECT_EQ(frame->action(c.id)->toolTip(), c.tip);
  }
}

// One long sequence: each arrangement starts from the windows the step before left behind, so
// steps cannot be reordered or dropped alone. Index 0 is the example's first window, 1 the one
// from New Window, 2 the one from Split.
TEST_F(WindowMenuTest, TheWindowMenuOpensArrangesAndSplitsTheWindowsByMouseAndKeys) {
  openExample();
  ASSERT_EQ(windows().size(), 1u);
  ASSERT_TRUE(frame->isWorkbookMode());
  ModelView* first = dynamic_cast<ModelView*>(frame->getActiveView());
  ASSERT_NE(first, nullptr);

  // New Window: a second model view of the same document, active, still as a tab.
  chooseFromWindowMenu(Qt::Key_N, "n");
  ASSERT_EQ(windows().size(), 2u);
  auto* second = dynamic_cast<ModelView*>(frame->getActiveView());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->getDocument(), doc());
  EXPECT_TRUE(frame->isWorkbookMode());
  // The two windows of one view are told apart by number, on their tabs and in their captions.
  QTabBar* tabs = frame->mdiArea()->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0).trimmed(), "Model 1");
  EXPECT_EQ(tabs->tabText(1).trimmed(), "Model 2");
  EXPECT_EQ(windows()[1]->windowTitle(), "example.orv: Model 2");
  ASSERT_TRUE(frame->grab().save(QString::fromStdString((screenshotDir() / "windows_numbered_tabs.png").string())));
  // Each window turns on its own: the second one is drawn again, not only the first.
  const int before = second->getUpdateCount();
  second->OnHorizontalAngleUp();
  EXPECT_GT(second->getUpdateCount(), before);

  // Tile: windows instead of tabs, one above another over the whole width.
  chooseFromWindowMenu(Qt::Key_T, "t");
  EXPECT_FALSE(frame->isWorkbookMode());
  std::vector<QMdiSubWindow*> open = windows();
  ASSERT_EQ(open.size(), 2u);
  // A set, because which window gets the upper half is not fixed. Two windows at the same top
  // would leave one element and fail the comparison.
  std::set<int> tops;
  int heights = 0;
  for (QMdiSubWindow* window : open) {
    tops.insert(window->geometry().top());
    heights += window->geometry().height();
    EXPECT_EQ(window->geometry().left(), 0);
    EXPECT_EQ(window->geometry().width(), area().width());
  }
  EXPECT_EQ(tops, (std::set<int>{0, area().height() / 2}));
  // Together with the tops this rules out a gap or overlap when the height is odd: 601 splits at
  // 300, and the two heights must be 300 and 301.
  EXPECT_EQ(heights, area().height());

  // Cascade: each window a step down and right of the one before.
  chooseFromWindowMenu(Qt::Key_C, "c");
  open = windows();
  const QPoint step = open[1]->pos() - open[0]->pos();
  EXPECT_NE(step.x(), 0);
  EXPECT_NE(step.y(), 0);
  EXPECT_TRUE(open[0]->geometry().intersects(open[1]->geometry()));
  // Each as large as the steps leave room for, never a window of the views' own small size.
  for (QMdiSubWindow* window : open) {
    EXPECT_GE(window->width(), area().width() * 2 / 3);
    EXPECT_GE(window->height(), area().height() * 2 / 3);
    EXPECT_TRUE(area().contains(window->geometry()));
  }
  ASSERT_TRUE(frame->grab().save(QString::fromStdString((screenshotDir() / "windows_cascaded.png").string())));

  // Split: the active window and a new one of its kind, side by side over the whole area.
  QMdiSubWindow* active = frame->mdiArea()->currentSubWindow();
  chooseFromWindowMenu(Qt::Key_P, "p");
  open = windows();
  ASSERT_EQ(open.size(), 3u);
  // The left half is rounded down and the right one takes the rest, so a width of 995 gives 497
  // and 498 with no column left over.
  EXPECT_EQ(active->geometry(), QRect(0, 0, area().width() / 2, area().height()));
  EXPECT_EQ(frame->mdiArea()->currentSubWindow()->geometry(),
            QRect(area().width() / 2, 0, area().width() - area().width() / 2, area().height()));

  // Arrange Icons: a minimised window goes to the bottom left corner.
  open[0]->showMinimized();
  // Moved away from the corner first, so that finding it there afterwards is the work of Arrange
  // Icons.
  open[0]->move(200, 40);
  chooseFromWindowMenu(Qt::Key_A, "a");
  EXPECT_EQ(open[0]->geometry().bottom(), area().bottom());
  EXPECT_EQ(open[0]->geometry().left(), 0);

  // Tile Vertically from the Window toolbar's button: side by side.
  QToolBar* bar = frame->toolbar(59403);
  ASSERT_NE(bar, nullptr);
  bar->show();
  // Restored from its minimised state, so that all three windows take part in the tiling.
  open[0]->showNormal();
  QWidget* button = bar->widgetForAction(frame->action(57652));
  ASSERT_NE(button, nullptr);
  // Brings the button's enabled state up to date before the click, because a disabled button
  // ignores the mouse.
  frame->updateCommandUI();
  click(button, button->rect().center());
  open = windows();
  const int third = area().width() / 3;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(open[i]->geometry().top(), 0);
    EXPECT_EQ(open[i]->geometry().height(), area().height());
  }
  std::set<int> lefts;
  for (QMdiSubWindow* window : open) lefts.insert(window->geometry().left());
  // The third edge is two thirds of the width, not twice the rounded third: for 998 the edges are
  // 0, 332 and 665, where doubling would give 664.
  EXPECT_EQ(lefts, (std::set<int>{0, third, area().width() * 2 / 3}));
}

TEST_F(WindowMenuTest, ATabClosesWithItsCloseButtonAndTheLastTabClosesTheDocument) {
  openExample();
  ASSERT_TRUE(frame->OnCommand(MainFrm::kNewWindowId));
  ASSERT_EQ(windows().size(), 2u);
  auto* tabs = frame->mdiArea()->findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_TRUE(tabs->tabsClosable());

  // The style decides on which side a tab carries its close button, so the right side is tried
  // first and then the left.
  auto closeButton = [&](int index) -> QWidget* {
    QWidget* button = tabs->tabButton(index, QTabBar::RightSide);
    return button ? button : tabs->tabButton(index, QTabBar::LeftSide);
  };
  QWidget* button = closeButton(1);
  ASSERT_NE(button, nullptr);
  click(button, button->rect().center());
  deleteClosedWindows();
  EXPECT_EQ(windows().size(), 1u);
  EXPECT_NE(doc(), nullptr) << "the document stays while a view of it is open";

  // The last view's tab: the unchanged document closes with it, without a question.
  button = closeButton(0);
  ASSERT_NE(button, nullptr);
  click(button, button->rect().center());
  deleteClosedWindows();
  EXPECT_TRUE(windows().empty());
  EXPECT_EQ(doc(), nullptr);
  // The scripted services keep the questions the program asks, so an empty list shows that closing
  // did not prompt for a save.
  EXPECT_TRUE(services.questions.empty());
  frame->updateCommandUI();
  EXPECT_EQ(frame->currentMenuId(), 101);
}

TEST_F(WindowMenuTest, WithoutADocumentTheDocumentsButtonsAreDisabledEvenWithTheirDialogsRegistered) {
  DialogRegistry registry;
  DialogRegistry* previous = installDialogRegistry(&registry);
  int opened = 0;
  // Each command only counts its calls, so opened tells whether a dialog would have come up.
  for (int id : {32917, 32957, 32882})
    registry.registerCommand(id, [&opened](int, int) { return ++opened, 1; });

  frame->updateCommandUI();
  // The commands whose buttons stay enabled with no document open. A button outside this set must
  // be disabled, even when its dialog is registered.
  const std::set<int> withoutDocument{57600, 57601, 57670, 32791, 32792, 32782, 32778, 32904};
  int checkedButtons = 0;
  for (const MainFrm::ToolbarRow& row : MainFrm::toolbarTable()) {
    QToolBar* bar = frame->toolbar(row.id);
    ASSERT_NE(bar, nullptr);
    for (int id : row.buttons) {
      QAction* action = id != 0 ? frame->action(id) : nullptr;
      QWidget* button = action ? bar->widgetForAction(action) : nullptr;
      // Skips separators, which have id 0, commands without a widget on this bar, and 32971, a
      // drop-down and not a button.
      if (button == nullptr || id == 32971) continue;
      SCOPED_TRACE(id);
      EXPECT_EQ(button->isEnabled(), withoutDocument.contains(id));
      ++checkedButtons;
    }
  }
  // Guards the loop itself: if the lookups found no buttons, it would pass without checking
  // anything.
  EXPECT_GT(checkedButtons, 40);
  // Nor does the command reach the dialog some other way.
  EXPECT_FALSE(frame->OnCommand(32917));
  EXPECT_EQ(opened, 0);

  openExample();
  frame->updateCommandUI();
  QWidget* spans = frame->toolbar(59399)->widgetForAction(frame->action(32917));
  EXPECT_TRUE(spans->isEnabled());
  // The same command that was refused above now reaches the registered dialog, exactly once, so it
  // was the missing document that held it back.
  ASSERT_TRUE(frame->OnCommand(32917));
  EXPECT_EQ(opened, 1);
  installDialogRegistry(previous);
}

TEST_F(WindowMenuTest, TheTitleMarksUnsavedChangesUntilTheSave) {
  test_support::TempFile copy("marked.orv");
  // The test saves the document, so it works on a copy and leaves the example as it is.
  std::filesystem::copy_file(exampleDocument(), copy.path());
  services.fileChoices.push_back({copy.path()});
  ASSERT_TRUE(frame->OnCommand(57601));
  ASSERT_NE(doc(), nullptr);
  const QString name = QString::fromStdString(std::filesystem::path(copy.path()).filename().string());
  // With tabs the title holds the child's caption in brackets and the star follows the file name
  // inside it; with windows only the name is shown, with the star at its end. The second round
  // needs the first one's save to start clean.
  for (bool tabs : {true, false}) {
    SCOPED_TRACE(tabs ? "tabs" : "windows");
    frame->setWorkbookMode(tabs);
    frame->updateCommandUI();
    const QString clean = tabs ? "Orvale - [" + name + ": Model]" : "Orvale - " + name;
    const QString marked = tabs ? "Orvale - [" + name + "*: Model]" : "Orvale - " + name + "*";
    EXPECT_EQ(frame->windowTitle(), clean);
    doc()->notifyModelChanged();
    frame->updateCommandUI();
    EXPECT_EQ(frame->windowTitle(), marked);
    ASSERT_TRUE(frame->OnCommand(command_ids::fileSave));
    EXPECT_FALSE(doc()->IsModified());
    // updateCommandUI() is not called after the save, so the save command has to refresh the title
    // by itself.
    EXPECT_EQ(frame->windowTitle(), clean);
    // The child's caption, and so the tab's label, carry no mark.
    EXPECT_EQ(frame->mdiArea()->currentSubWindow()->windowTitle(), name + ": Model");
  }
}

TEST_F(WindowMenuTest, EveryViewPrintsTheModelViewItselfAnyOtherAsItIsShown) {
  openExample();
  EXPECT_TRUE(enabled(command_ids::filePrint));
  EXPECT_TRUE(enabled(command_ids::filePrintPreview));
  auto* model = dynamic_cast<ModelView*>(frame->getActiveView());
  ASSERT_NE(model, nullptr);

  test_support::TempFile modelPdf("model.pdf");
  {
    // The braces end the printer's life before the file size is read, so the PDF is finished by
    // then.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(modelPdf.path()));
    EXPECT_TRUE(model->print(printer));
  }
  EXPECT_GT(std::filesystem::file_size(modelPdf.path()), 1000u);

  // A view that does not print itself (the moving-truck view is one) prints what it shows.
  frame->registerViewClass(command_ids::viewReport, [](BridgeDoc& document) -> ShellView* {
    return new PlainView(document, command_ids::viewReport);
  });
  // The view command now goes through the factory registered above and makes a PlainView the
  // active view.
  ASSERT_TRUE(frame->OnCommand(command_ids::viewReport));
  EXPECT_TRUE(enabled(command_ids::filePrint));
  EXPECT_TRUE(enabled(command_ids::filePrintPreview));
  test_support::TempFile plainPdf("plain.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(plainPdf.path()));
    EXPECT_TRUE(MainFrm::printWidgetPage(*frame->getActiveView()->widget(), printer));
  }
  EXPECT_GT(std::filesystem::file_size(plainPdf.path()), 500u);
}

TEST(ToolbarArt, TheSvgPainterDrawsShapesStrokesAndTextOfTheDrawingUnits) {
  const QByteArray svg =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
      "<rect x='0' y='0' width='5' height='10' fill='#ff0000'/>"
      "<g fill='none' stroke='#0000ff' stroke-width='2'><path d='M6 1 h3 v8 H6 z'/></g>"
      "<circle cx='7.5' cy='5' r='1' fill='#00ff00'/>"
      "</svg>";
  // Ten drawing units become 100 pixels, so a unit is 10 pixels and the red rectangle covers x
  // from 0 to 50.
  const QImage image = renderSvgText(svg, 100);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixelColor(20, 50), QColor(255, 0, 0));
  // The path's top edge lies at y = 1 and its stroke is 2 wide, so it covers pixels 0 to 20; row
  // 10 is its middle.
  EXPECT_EQ(image.pixelColor(75, 10), QColor(0, 0, 255)) << "the top of the stroked square";
  EXPECT_EQ(image.pixelColor(75, 50), QColor(0, 255, 0));
  // Pixel (75, 30) is the point (7.5, 3): inside the stroked outline, above the circle whose top
  // is at 4. It stays transparent only if the path is not filled.
  EXPECT_EQ(image.pixelColor(75, 30).alpha(), 0) << "a group's fill=none reaches its path";
  // Text that is no SVG, and an SVG without a shape in it, both give a null image instead of a
  // blank one.
  EXPECT_TRUE(renderSvgText("<html/>", 24).isNull());
  EXPECT_TRUE(renderSvgText("<svg viewBox='0 0 24 24'></svg>", 24).isNull());
}

TEST_F(WindowMenuTest, EveryToolbarButtonHasADrawingOfItsOwnAndTheyAreShownInOnePicture) {
  std::map<QString, int> drawingOf;
  std::vector<int> drawn;
  for (const MainFrm::ToolbarRow& row : MainFrm::toolbarTable())
    for (int id : row.buttons) {
      // Separators, and the drop-downs that are no buttons.
      if (id == 0 || id == 32971 || (id >= 32793 && id <= 32799)) continue;
      SCOPED_TRACE(id);
      EXPECT_FALSE(frame->action(id)->icon().isNull());
      const QString name = commandArtName(id);
      // An empty name means the command has no drawing in the program's own set; its icon was
      // checked above, and it gets no cell on the sheet.
      if (name.isEmpty()) continue;
      const auto [other, inserted] = drawingOf.emplace(name, id);
      EXPECT_TRUE(inserted) << name.toStdString() << " is also the drawing of " << other->second;
      EXPECT_FALSE(renderSvgArt(":/orvale/icons/" + name + ".svg", 32).isNull()) << name.toStdString();
      drawn.push_back(id);
    }
  // The file and edit commands have the platform's images.
  for (int id : {57600, 57601, 57603, 57670}) EXPECT_TRUE(commandArtName(id).isEmpty()) << id;

  // Every drawing with its command's tip, for a person to look at.
  const int columns = 5;
  const QSize cell(200, 44);
  // Rounds up so that a part-filled last row has room: 41 drawings in 5 columns need 9 rows.
  const int rows = (static_cast<int>(drawn.size()) + columns - 1) / columns;
  QImage sheet(cell.width() * columns, cell.height() * rows, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  QFont font("DejaVu Sans");
  font.setPixelSize(11);
  painter.setFont(font);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // Cells fill row by row; drawing 7 goes to column 2 of row 1, at (400, 44).
    const QPoint corner(static_cast<int>(i % columns) * cell.width(),
                        static_cast<int>(i / columns) * cell.height());
    painter.drawImage(corner + QPoint(6, 6),
                      renderSvgArt(":/orvale/icons/" + commandArtName(drawn[i]) + ".svg", 32));
    // The text starts right of the 32 pixel picture, at 44, and its width ends 2 pixels before the
    // next cell.
    painter.drawText(QRect(corner + QPoint(44, 0), QSize(cell.width() - 46, cell.height())),
                     Qt::AlignVCenter | Qt::TextWordWrap, frame->action(drawn[i])->toolTip());
  }
  // The painter has to let go of the image before it is saved.
  painter.end();
  EXPECT_TRUE(sheet.save(QString::fromStdString((screenshotDir() / "toolbar_icons.png").string())));
  frame->toolbar(59402)->show();
  frame->toolbar(59403)->show();
  openExample();
  frame->updateCommandUI();
  EXPECT_TRUE(
      frame->grab().save(QString::fromStdString((screenshotDir() / "main_window_toolbars.png").string())));
}

TEST_F(WindowMenuTest, ScreenshotsOfTheLoadsAndViewMenus) {
  openExample();
  for (const char* title : {"&Loads", "&View"}) {
    SCOPED_TRACE(title);
    QMenu* menu = openMenu(title);
    ASSERT_NE(menu, nullptr);
    // The file is named after the title without its '&', so "&Loads" becomes loads_menu.png.
    const QString file = QString(title).remove('&').toLower() + "_menu.png";
    EXPECT_TRUE(menu->grab().save(QString::fromStdString((screenshotDir() / file.toStdString()).string())));
    // Closed before the next round, so that the next title is clicked with no menu open and
    // openMenu() does not pick up this one.
    menu->close();
  }
}

TEST_F(WindowMenuTest, TheSplashPictureLeavesItsLowerTwoThirdsPlainForTheText) {
  const QImage picture(":/orvale/splash.png");
  // A picture that failed to load has size 0 by 0 and stops here. Below, column 0 sets the colour
  // of each row, so the background may change from row to row but not along one.
  ASSERT_EQ(picture.size(), QSize(SplashScreen::kWidth, SplashScreen::kHeight));
  // The text is written from a third of the height down; nothing of the picture may be there
  // but its plain background, one colour along each row.
  for (int y = picture.height() / 3; y < picture.height(); ++y)
    for (int x = 1; x < picture.width(); ++x)
      ASSERT_EQ(picture.pixel(x, y), picture.pixel(0, y)) << x << ", " << y;
}

}  // namespace window_menu_test
