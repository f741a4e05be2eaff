/*
 * Builds and runs the main window around a tabbed or windowed area of document views. Actions come
 * from the command table and are shared by two sets of menus and the toolbars, and triggering one
 * sends its id through OnCommand to the active view, the document, the frame, the application and
 * lastly the registered dialogs. The same handlers take a CommandUpdate pointer: null means carry
 * the command out, non-null means report its state. A timer repeats that state query for the whole
 * action table. Document callbacks open and remove child windows, while layout and recent files
 * live in QSettings.
 */
#include "app/MainFrm.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/BridgeDoc.h"
#include "app/ChildFrm.h"
#include "app/CommandHistoryBox.h"
#include "app/CommandTable.h"
#include "app/CommandUpdate.h"
#include "app/CustomizeSheet.h"
#include "app/DialogRegistry.h"
#include "app/GraphView.h"
#include "app/MFCMessagePump.h"
#include "app/ModelView.h"
#include "app/MovingTruckView.h"
#include "app/PrintedPage.h"
#include "app/ReportView.h"
#include "app/ShellServices.h"
#include "app/ShellView.h"
#include "app/ToolbarArt.h"
#include "app/UnitsCmd.h"
#include "core/AppManager.h"
#include "core/CommandHistory.h"
#include "core/DocumentContext.h"
#include "spec/Specification.h"
#include "ui/MFCGraphicView.h"
#include "ui/MessageBoxService.h"
#include "units/UnitsCfg.h"

namespace {

// Together with the organisation name this selects the QSettings store, so changing either one
// leaves previously saved layouts and recent files unread.
constexpr const char* kAppName = "Orvale";
constexpr const char* kOrganisation = "Halvern";
constexpr const char* kRecentGroup = "Recent File List";
// Five refreshes a second, and each one queries the state of every action, so update handlers have
// to be cheap.
constexpr int kIdleMilliseconds = 200;
// After the document's name in the main title while it has changes not saved.
constexpr const char* kModifiedMark = "*";
constexpr int kProgressAreaWidth = 160;

constexpr const char* kSpecificationQuestion =
    "It is recommended that a specification change be made\r\n"
    "prior to creating a model or modifying loads.\r\n\r\n"
    "If model data or loadings exist, some data is dependent\r\n"
    "on the specification, and other data may no longer be\r\n"
    "applicable.  A careful review of the model and loadings\r\n"
    "is recommended when changing the specification.\r\n\r\n"
    "Do you wish to change the specification?";

// The first command of each top-level menu, in the order of the command table.
struct MenuStart {
  // createMenus compares a table entry only with the next start in this list. The list must
  // therefore follow the command table's order, and a start id the table does not reach would hold
  // back every menu after it.
  int firstId;
  const char* title;
};
constexpr MenuStart kMenuStarts[] = {{57600, "&File"},   {57643, "&Edit"},  {32933, "&View"},
                                     {32882, "&Bridge"}, {32957, "&Loads"}, {32980, "&Analysis"},
                                     {57648, "&Window"}, {57670, "&Help"}};
// A line goes above these items.
constexpr int kSeparatorsBefore[] = {33000, 32995, 57607, 57665, 32781, 32783, 32778, 32791, 32889,
                                     32917, 32973, 32965, 32981, 32966, 32962, 32949, 57664};

// The answer is by command alone; createMenus also checks that the menu already has items, so that
// no menu opens with a line.
bool separatorBefore(int id) {
  return std::find(std::begin(kSeparatorsBefore), std::end(kSeparatorsBefore), id) !=
         std::end(kSeparatorsBefore);
}

// createMenus treats this range as the zoom group, and zoomCommand repeats the same bounds as
// literals. The two have to change together.
constexpr int kFirstZoomId = 32783;
constexpr int kLastZoomId = 32790;
constexpr const char* kZoomMenuTitle = "&Zoom";

// applyUpdate sets a check mark only on a checkable action, so a command whose handler reports
// setCheck needs its id here or the mark never shows.
constexpr int kCheckable[] = {32783, 32786, 32788, 32778, 32782, 32791, 32792};

// Each caller gets its own QSettings object. The class cannot be copied; returning it by value
// works because it is constructed directly in the caller's variable.
QSettings settings() {
  return QSettings(kOrganisation, kAppName);
}

// Takes what follows the last tab: "&Undo\tCtrl+Z" gives "Ctrl+Z", and a text without a tab gives
// an empty string, which createActions reads as no shortcut.
QString shortcutOf(const char* menuText) {
  const QString text = QString::fromUtf8(menuText);
  const int tab = text.lastIndexOf('\t');
  return tab < 0 ? QString() : text.mid(tab + 1);
}

}  // namespace

// In a button list 0 stands for a separator. A neighbour of 0 starts a new line of toolbars, so
// the order of the rows matters. The toolbar id doubles as object name and as settings key, and
// changing one cuts that toolbar off from its saved layout. The static vector is built on the
// first call, so the returned reference stays valid.
const std::vector<MainFrm::ToolbarRow>& MainFrm::toolbarTable() {
  static const std::vector<ToolbarRow> rows{
      {"Standard",
       59396,
       110,
       {57600, 57601, 57603, 0, 57607, 57609, 0, 57635, 57634, 57637, 0, 32774, 32776, 0, 57670},
       0,
       true},
      {"Units", 59397, 113, {32791, 32792, 32793, 32794, 32795, 32796, 32797, 32798, 32799}, 59396, true},
      {"View",
       59398,
       114,
       {32782, 32781, 0, 32788, 32787, 32786, 32784, 32785, 32783, 32789, 32790},
       59397,
       true},
      {"Bridge",
       59399,
       111,
       {32882, 32990, 32991, 0, 32889, 32888, 32970, 0, 32917, 32919, 32918, 32920, 0, 32973, 32982, 32983},
       0,
       true},
      {"Display", 59400, 112, {32933, 32950, 0, 32934, 32935, 0, 32951, 32952, 0, 32954, 32956}, 59399, true},
      {"Control", 59401, 266, {32949, 32971}, 59400, true},
      {"Load",
       59402,
       264,
       {32957, 32958, 0, 32965, 32959, 32996, 0, 32981, 32992, 0, 32966, 32967, 32968, 0, 32962},
       0,
       false},
      {"Window", 59403, 115, {57648, 57650, 57651, 57652, 57653}, 59402, false},
  };
  return rows;
}

MainFrm::MainFrm(OrvaleApp& app) : app_(app) {
  setWindowTitle(kAppName);
  setObjectName("MainFrm");
  setAcceptDrops(true);
  // The true marks this as a default view: documentOpened opens a window for it at once, while the
  // other kinds wait for their command.
  registerViewClass(
      command_ids::viewModel, [](BridgeDoc& document) -> ShellView* { return new ModelView(document); },
      true);
  registerViewClass(command_ids::viewReport,
                    [](BridgeDoc& document) -> ShellView* { return new ReportView(document); });
  registerViewClass(command_ids::viewMovingTruck,
                    [](BridgeDoc& document) -> ShellView* { return new MovingTruckView(document); });
  registerViewClass(command_ids::viewGraph,
                    [](BridgeDoc& document) -> ShellView* { return new GraphView(document); });

  mdi_ = new QMdiArea(this);
  setCentralWidget(mdi_);
  // QMdiArea creates its tab bar on entering this mode, so configureTabBar has a bar to find only
  // after this call.
  mdi_->setViewMode(QMdiArea::TabbedView);
  configureTabBar();
  // The signal also arrives with a null window when no child is active any more, and a child may
  // already have lost its view or document, hence the checks before anything is read.
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    auto* child = dynamic_cast<ChildFrm*>(window);
    if (child == nullptr || child->getView() == nullptr) return;
    BridgeDoc* document = child->getView()->getDocument();
    if (document == nullptr) return;
    if (const UnitsCfg* units = document->getAppManager().getUnitsCfg()) syncUnitCombos(*units);
    updateFrameTitles();
  });

  // The actions have to exist first: the menu and toolbar builders fetch them with actions_.at(),
  // which throws for an id that is not there.
  createActions();
  createMenus();
  setupToolbars();
  createStatusBar();
  pump_ = std::make_unique<MFCMessagePump>(*this);
  programContext().set<MessagePump>(pump_.get());
  showMenu(command_ids::frameMenu);
  // This has to follow setupToolbars and createActions, because it refills existing toolbars,
  // relabels existing recent-file actions and lets Qt match saved toolbar positions by object
  // name.
  restoreSettings();
  app_.setDocumentWindows(this);

  idleTimer_.setInterval(kIdleMilliseconds);
  // The timer catches state that changes without a command passing through this window, such as a
  // document becoming modified.
  connect(&idleTimer_, &QTimer::timeout, this, [this] { updateCommandUI(); });
  idleTimer_.start();
}

MainFrm::~MainFrm() {
  // Set before anything is destroyed. Deleting children sets off callbacks, and updateFrameTitles,
  // updateCommandUI, syncToActiveDocument and childDestroyed leave the window alone once this flag
  // is up.
  tearingDown_ = true;
  idleTimer_.stop();
  // The registration is withdrawn only if it still names this window, so another one registered
  // since then is left in place.
  if (app_.getDocumentWindows() == this) app_.setDocumentWindows(nullptr);
  // The children go while the window's tables still exist.
  for (ChildFrm* child : childFrames()) {
    // childFrames returned a separate vector, so deleting the windows here does not disturb the
    // loop over it.
    if (child->getView()) child->getView()->detachDocument();
    delete child;
  }
  // The help window is a child of this one; deleting it early also takes it off the parent's child
  // list, so it is not deleted a second time. A null pointer is fine here.
  delete helpWindow_;
  // Nothing may reach the sink once it is gone.
  if (programContext().find<MessagePump>() == pump_.get()) programContext().set<MessagePump>(nullptr);
  // The pump goes only after the program context has stopped pointing at it.
  pump_.reset();
}

// Actions, menus, toolbars ------------------------------------------------------------------

void MainFrm::createActions() {
  // A prompt holds the status text and the tool tip separated by a line break: "Open this
  // document\nOpen" gives the status tip "Open this document" and the tool tip "Open". Without a
  // line break both get the whole text.
  auto make = [this](int id, const QString& text, const QString& tip) {
    auto* action = new QAction(commandIcon(id), text, this);
    // The stored id is how a menu about to open finds the command behind an item. Separators and
    // the zoom submenu carry no data and are skipped there.
    action->setData(id);
    action->setStatusTip(tip.section('\n', 0, 0));
    action->setToolTip(tip.section('\n', -1));
    if (std::find(std::begin(kCheckable), std::end(kCheckable), id) != std::end(kCheckable))
      action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, id] {
      // A check box button toggles itself; the handler decides the state.
      OnCommand(id);
      updateCommandUI();
    });
    actions_[id] = action;
    // Adding the action to the window itself keeps its shortcut working while no toolbar or
    // current menu shows it.
    addAction(action);
    return action;
  };
  for (const CommandEntry& entry : commandTable()) {
    QAction* action =
        make(entry.id, QString::fromStdString(menuItemText(entry.menuText)), QString::fromUtf8(entry.prompt));
    const QString shortcut = shortcutOf(entry.menuText);
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
  }
  // A fixed number of recent-file items is made once, hidden. refreshRecentActions later changes
  // only their text and visibility, so the menus never need rebuilding when the list changes.
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* action = make(kFirstRecentFileId + i, QString(), "Open this document\nOpen");
    action->setIcon(QIcon());
    action->setVisible(false);
  }
}

void MainFrm::createMenus() {
  // Both sets are built up front from the same QAction objects, so a state or text applied to an
  // action appears in each menu that shows it. showMenu then only swaps which set is on the bar.
  for (int menuId : {command_ids::frameMenu, command_ids::documentMenu}) {
    std::vector<QMenu*>& menus = menus_[menuId];
    QMenu* menu = nullptr;
    std::size_t nextStart = 0;
    for (const CommandEntry& entry : commandTable()) {
      if (nextStart < std::size(kMenuStarts) && entry.id == kMenuStarts[nextStart].firstId) {
        menu = new QMenu(kMenuStarts[nextStart].title, this);
        menus.push_back(menu);
        // The items are refreshed just before the menu opens, so it does not show a state left
        // from the last timer tick.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
          for (QAction* item : menu->actions())
            if (item->data().isValid()) applyUpdate(item, updateCommand(item->data().toInt()));
        });
        ++nextStart;
      }
      // The menu was started above even if its first command is filtered out here, so later
      // commands still land under the right title. Entries ahead of the first start have no menu
      // and are dropped.
      if (menu == nullptr || findMenuCommand(menuId, entry.id) == nullptr) continue;
      // The zoom commands ("&In", "&Out", "&Fit"...) read as a group of their own: they share a
      // submenu, where their mnemonics do not meet the View menu's.
      const bool zoom = entry.id >= kFirstZoomId && entry.id <= kLastZoomId;
      if (zoom && entry.id == kFirstZoomId) {
        if (!menu->isEmpty()) menu->addSeparator();
        QMenu* zoomMenu = menu->addMenu(kZoomMenuTitle);
        connect(zoomMenu, &QMenu::aboutToShow, this, [this, zoomMenu] {
          for (QAction* item : zoomMenu->actions())
            if (item->data().isValid()) applyUpdate(item, updateCommand(item->data().toInt()));
        });
      }
      if (zoom) {
        // The submenu is found as the last item of the menu. This holds only while the first zoom
        // id is present in the menu and comes before the others, with no other command of the same
        // menu between them in the table.
        menu->actions().back()->menu()->addAction(actions_.at(entry.id));
        continue;
      }
      if (separatorBefore(entry.id) && !menu->isEmpty()) menu->addSeparator();
      // The recent files go directly above Exit. QMenu collapses neighbouring separators, so while
      // those items are hidden no double line appears.
      if (entry.id == command_ids::appExit) {
        for (int i = 0; i < kRecentFileCount; ++i) menu->addAction(actions_.at(kFirstRecentFileId + i));
        menu->addSeparator();
      }
      menu->addAction(actions_.at(entry.id));
    }
    // A menu whose commands were all filtered out for this set is deleted as well as dropped from
    // the list, since the window would otherwise keep it as a child.
    std::erase_if(menus, [](QMenu* m) {
      if (!m->isEmpty()) return false;
      delete m;
      return true;
    });
  }
}

void MainFrm::showMenu(int menuId) {
  // updateCommandUI calls this on each tick. Without the early return the bar would be cleared and
  // refilled several times a second, under an open menu too.
  if (currentMenu_ == menuId) return;
  currentMenu_ = menuId;
  // Clearing removes the menus from the bar without deleting them; the window owns them, so they
  // can be added again later.
  menuBar()->clear();
  for (QMenu* menu : menus_[menuId]) menuBar()->addMenu(menu);
}

void MainFrm::setupToolbars() {
  for (const ToolbarRow& row : toolbarTable()) {
    // Standard opens the first line, with Units and View after it. Bridge has neighbour 0 and
    // starts the second line, Load the third. The very first toolbar needs no break.
    if (row.neighbour == 0 && !toolbars_.empty()) addToolBarBreak(Qt::TopToolBarArea);
    auto* bar = new QToolBar(QString::fromUtf8(row.name), this);
    // Qt's saveState and restoreState match toolbars by this name, and eventFilter turns it back
    // into the toolbar id.
    bar->setObjectName(QString::number(row.id));
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    bar->setIconSize(QSize(20, 20));
    addToolBar(Qt::TopToolBarArea, bar);
    toolbars_[row.id] = bar;
    for (int id : row.buttons) {
      if (id == 0) {
        bar->addSeparator();
      } else if (unitCombos_.contains(id)) {
        // Offered on the Units toolbar, shown once the user asks for them.
        bar->addWidget(makeUnitCombo(bar, id))->setVisible(false);
      } else if (id == 32971) {
        // There is a single specification drop-down and specCombo_ points at it for the window's
        // life, which is why removing it from a toolbar hides it and never deletes it. Item i
        // pairs entry i of the two text arrays, and that index is what applySpecificationChoice
        // receives.
        specCombo_ = new QComboBox(bar);
        specCombo_->setObjectName(QString::number(id));
        specCombo_->setToolTip(actions_.at(id)->toolTip());
        for (int i = 0; i < 3; ++i)
          specCombo_->addItem(QString("%1 %2").arg(kSpecificationTexts[i], kUnitSystemTexts[i]));
        // Adding the first item selects it, so the selection is cleared. The sync that follows
        // sets an index only when a specification is known, and otherwise the box stays blank.
        specCombo_->setCurrentIndex(-1);
        syncSpecificationCombo(specCombo_);
        // The activated signal comes from a user's choice and not from setCurrentIndex, so the
        // sync inside the handler cannot set the handler off again.
        connect(specCombo_, &QComboBox::activated, this, [this](int index) {
          applySpecificationChoice(index);
          syncSpecificationCombo(specCombo_);
        });
        bar->addWidget(specCombo_);
      } else {
        bar->addAction(actions_.at(id));
      }
    }
    // Undo and Redo have a second part whose arrow asks for the history.
    for (const auto& [button, list] : {std::pair{32774, 32775}, std::pair{32776, 32777}}) {
      if (std::find(row.buttons.begin(), row.buttons.end(), button) == row.buttons.end()) continue;
      // The toolbar creates its own QToolButton for an action added to it, and the arrow can be
      // attached only to that widget.
      auto* tool = dynamic_cast<QToolButton*>(bar->widgetForAction(actions_.at(button)));
      if (tool == nullptr) continue;
      auto* arrow = new QMenu(tool);
      // The menu is empty and serves only to give the button an arrow. During aboutToShow it is
      // not on screen yet, so closing it has to wait for the event loop; the list command runs
      // straight away.
      connect(arrow, &QMenu::aboutToShow, this, [this, arrow, list] {
        QTimer::singleShot(0, arrow, &QMenu::close);
        OnCommand(list);
      });
      tool->setMenu(arrow);
      // With this mode a click on the main part still triggers Undo or Redo, and only the arrow
      // opens the menu.
      tool->setPopupMode(QToolButton::MenuButtonPopup);
    }
    bar->setVisible(row.visible);
    bar->setAcceptDrops(true);
    // Drops on a toolbar are handled in this window's eventFilter, which needs no toolbar
    // subclass.
    bar->installEventFilter(this);
  }
}

QComboBox* MainFrm::makeUnitCombo(QToolBar* bar, int id) {
  auto* combo = new QComboBox(bar);
  // A widget on a toolbar has an action of its own that is not in actions_. The object name
  // carries the command id instead, and commandOfEntry, findToolbarCombo, addToolbarButton and
  // removeToolbarButton all read it back.
  combo->setObjectName(QString::number(id));
  combo->setToolTip(actions_.at(id)->toolTip());
  combo->setMinimumWidth(70);
  unitCombos_.fillCombo(id, combo);
  unitCombos_.addCombo(id, combo);
  // After a selection the drop-downs are matched to the document again, so they show what it holds
  // now and not merely what was picked. Without a document the second call changes nothing.
  connect(combo, &QComboBox::activated, this, [this, id, combo](int) {
    unitCombos_.onSelection(id, combo, getActiveBridgeDoc());
    syncToActiveDocument();
  });
  return combo;
}

// Produces the format of the toolbar table, with 0 for a separator. Hidden entries are left out,
// so giving the result to setToolbarButtons rebuilds what the user sees.
std::vector<int> MainFrm::toolbarButtons(int toolbarId) const {
  std::vector<int> buttons;
  const QToolBar* bar = toolbar(toolbarId);
  if (bar == nullptr) return buttons;
  for (QAction* entry : bar->actions()) {
    if (!entry->isVisible()) continue;
    if (entry->isSeparator()) {
      buttons.push_back(0);
    } else if (const int id = commandOfEntry(*bar, entry); id != 0) {
      buttons.push_back(id);
    }
  }
  return buttons;
}

// Widgets are identified by object name and plain buttons by searching the action table for the
// same pointer. A result of 0 means no command; toolbarButtons also uses 0 for a separator, so
// callers sort separators out first.
int MainFrm::commandOfEntry(const QToolBar& bar, QAction* entry) const {
  if (qobject_cast<QWidgetAction*>(entry)) {
    const QWidget* widget = bar.widgetForAction(entry);
    return widget ? widget->objectName().toInt() : 0;
  }
  for (const auto& [id, known] : actions_)
    if (known == entry) return id;
  return 0;
}

// Goes from a widget back to its command and matches only the widget the toolbar itself holds; a
// part inside a drop-down gives 0.
int MainFrm::toolbarCommandOf(const QToolBar& bar, const QWidget* widget) const {
  if (widget == nullptr) return 0;
  for (QAction* entry : bar.actions())
    if (entry->isVisible() && !entry->isSeparator() && bar.widgetForAction(entry) == widget)
      return commandOfEntry(bar, entry);
  return 0;
}

// Takes a point in screen coordinates and skips hidden toolbars. It returns 0 when the point is
// over none of them.
int MainFrm::toolbarAt(const QPoint& globalPoint) const {
  for (const auto& [id, bar] : toolbars_) {
    if (!bar->isVisible()) continue;
    if (bar->rect().contains(bar->mapFromGlobal(globalPoint))) return id;
  }
  return 0;
}

// Appends to the end of the toolbar and returns false for an unknown toolbar or a command that
// cannot be placed. setToolbarButtons relies on the appending to rebuild a list in order.
bool MainFrm::addToolbarButton(int toolbarId, int commandId) {
  QToolBar* bar = toolbar(toolbarId);
  if (bar == nullptr) return false;
  if (commandId == 0) {
    bar->addSeparator();
    return true;
  }
  // A drop-down offered hidden on this toolbar comes back where it was.
  for (QAction* entry : bar->actions()) {
    QWidget* widget = qobject_cast<QWidgetAction*>(entry) ? bar->widgetForAction(entry) : nullptr;
    if (widget && !entry->isVisible() && widget->objectName() == QString::number(commandId)) {
      // To the end, like every added button; the action keeps its drop-down meanwhile.
      bar->removeAction(entry);
      bar->addAction(entry);
      entry->setVisible(true);
      if (unitCombos_.contains(commandId)) syncToActiveDocument();
      return true;
    }
  }
  // Reached when this toolbar holds no hidden drop-down for the command, so a new one is made.
  // Several drop-downs for one command can exist, and unitCombos_ is told of each.
  if (unitCombos_.contains(commandId)) {
    bar->addWidget(makeUnitCombo(bar, commandId));
    syncToActiveDocument();
    return true;
  }
  // The specification drop-down is one of a kind.
  if (commandId == 32971 || !actions_.contains(commandId)) return false;
  // Qt moves an action the toolbar already holds instead of adding it twice, so repeating a
  // command puts its button at the end.
  bar->addAction(actions_.at(commandId));
  return true;
}

// Takes off the first visible entry for the command and returns false if there is none. Separators
// are passed over, so they cannot be removed through this method.
bool MainFrm::removeToolbarButton(int toolbarId, int commandId) {
  QToolBar* bar = toolbar(toolbarId);
  if (bar == nullptr) return false;
  for (QAction* entry : bar->actions()) {
    if (!entry->isVisible() || entry->isSeparator()) continue;
    if (qobject_cast<QWidgetAction*>(entry)) {
      const QWidget* widget = bar->widgetForAction(entry);
      if (widget == nullptr || widget->objectName() != QString::number(commandId)) continue;
      // The drop-down stays, hidden, so whoever holds it keeps a valid window.
      entry->setVisible(false);
      return true;
    }
    // The contains test comes first because at() throws for an id outside the table.
    if (actions_.contains(commandId) && entry == actions_.at(commandId)) {
      bar->removeAction(entry);
      return true;
    }
  }
  return false;
}

// Empties the toolbar and then fills it in the given order. Separators belong to the toolbar and
// are deleted; command actions are shared with the menus and are only taken off; drop-downs are
// hidden so that addToolbarButton can find and show them again.
void MainFrm::setToolbarButtons(int toolbarId, const std::vector<int>& buttons) {
  QToolBar* bar = toolbar(toolbarId);
  if (bar == nullptr) return;
  for (QAction* entry : bar->actions()) {
    if (qobject_cast<QWidgetAction*>(entry))
      entry->setVisible(false);
    else if (entry->isSeparator())
      delete entry;
    else
      bar->removeAction(entry);
  }
  // Ids that addToolbarButton turns down, such as one left in the settings that is no longer a
  // command, are passed over without stopping the rest.
  for (int id : buttons) addToolbarButton(toolbarId, id);
}

void MainFrm::OnCustomizeToolbars() {
  // At most one sheet is open. It deletes itself on closing, and the code depends on
  // customizeSheet_ being null again afterwards; a second request while it is open brings the same
  // sheet forward.
  if (customizeSheet_ == nullptr) {
    customizeSheet_ = new CustomizeSheet(*this);
    customizeSheet_->setAttribute(Qt::WA_DeleteOnClose);
  }
  customizeSheet_->show();
  customizeSheet_->raise();
  customizeSheet_->activateWindow();
}

CustomizeSheet* MainFrm::customizeSheet() const {
  return customizeSheet_.data();
}

// Accepting the enter and move events is what makes Qt deliver the drop, so all three types are
// treated alike and only the drop adds a button. Drags in another format, such as files, go on to
// the base class.
bool MainFrm::eventFilter(QObject* watched, QEvent* event) {
  auto* bar = qobject_cast<QToolBar*>(watched);
  if (bar && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
              event->type() == QEvent::Drop)) {
    // The enter and move event classes derive from QDropEvent, which makes this cast valid for the
    // three types let through above.
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData()->hasFormat(CustomizeSheet::kCommandMime))
      return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::Drop)
      addToolbarButton(bar->objectName().toInt(),
                       drop->mimeData()->data(CustomizeSheet::kCommandMime).toInt());
    drop->acceptProposedAction();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Stores one comma-separated list per toolbar under its id. The Standard toolbar as first built is
// written as "57600,57601,57603,0,57607" and so on, zeros marking the separators.
void MainFrm::saveToolbarLayout() const {
  QSettings store = settings();
  store.beginGroup("Toolbar Buttons");
  for (const ToolbarRow& row : toolbarTable()) {
    QStringList ids;
    for (int id : toolbarButtons(row.id)) ids << QString::number(id);
    // An empty list is kept as an empty text: a toolbar the user emptied stays empty.
    store.setValue(QString::number(row.id), ids.join(','));
  }
  store.endGroup();
}

void MainFrm::restoreToolbarLayout() {
  QSettings store = settings();
  store.beginGroup("Toolbar Buttons");
  for (const ToolbarRow& row : toolbarTable()) {
    const QString key = QString::number(row.id);
    // No key means the toolbar was never saved, and it keeps the buttons from the table. That
    // differs from a key with an empty text, which yields an empty list and clears the toolbar.
    if (!store.contains(key)) continue;
    std::vector<int> buttons;
    for (const QString& id : store.value(key).toString().split(',', Qt::SkipEmptyParts)) {
      // Parts that are not numbers are dropped. Without this check toInt would return 0 for them
      // and each would come back as a separator.
      bool number = false;
      const int value = id.toInt(&number);
      if (number) buttons.push_back(value);
    }
    setToolbarButtons(row.id, buttons);
  }
  store.endGroup();
}

// Gives the lower left corner of the button on the Standard toolbar, in this window's coordinates.
// If the user has taken the button off, the lower left corner of the toolbar serves instead.
QPoint MainFrm::toolbarButtonDropPoint(int commandId) const {
  const QToolBar* bar = toolbar(59396);
  QAction* button = action(commandId);
  const QWidget* widget = bar && button ? bar->widgetForAction(button) : nullptr;
  if (widget == nullptr) return bar ? bar->mapTo(this, QPoint(0, bar->height())) : QPoint();
  return widget->mapTo(this, QPoint(0, widget->height()));
}

// Takes the resource number from the table and not the toolbar id: 266 finds the Control row and
// through it toolbar 59401. A drop-down hidden by the user counts as absent and gives null.
QComboBox* MainFrm::findToolbarCombo(int resource, int commandId) const {
  const auto& rows = toolbarTable();
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [resource](const ToolbarRow& r) { return r.resource == resource; });
  if (row == rows.end()) return nullptr;
  const QToolBar* bar = toolbar(row->id);
  if (bar == nullptr) return nullptr;
  for (QAction* entry : bar->actions()) {
    auto* holder = qobject_cast<QWidgetAction*>(entry);
    if (holder == nullptr || !holder->isVisible()) continue;
    QWidget* widget = bar->widgetForAction(holder);
    if (widget && widget->objectName() == QString::number(commandId)) return qobject_cast<QComboBox*>(widget);
  }
  return nullptr;
}

void MainFrm::OnHistoryList(bool undoMode) {
  BridgeDoc* document = getActiveBridgeDoc();
  // The list is opened only for a document that has a history; without either one the command does
  // nothing.
  const CommandHistory* history = document ? document->getAppManager().getCommandHistory() : nullptr;
  if (history == nullptr) return;
  auto* box = new CommandHistoryBox(app_, this);
  box->show(*history, undoMode,
            toolbarButtonDropPoint(undoMode ? command_ids::toolbarUndo : command_ids::toolbarRedo));
}

void MainFrm::createStatusBar() {
  messagePane_ = new QLabel("Ready", this);
  messagePane_->setObjectName("messagePane");
  progressArea_ = new QWidget(this);
  progressArea_->setObjectName("progressArea");
  progressArea_->setFixedWidth(kProgressAreaWidth);
  // The message label takes the spare width. The progress area goes in as a permanent widget,
  // since QStatusBar covers ordinary ones while it shows a temporary message such as a status tip.
  statusBar()->addWidget(messagePane_, 1);
  statusBar()->addPermanentWidget(progressArea_);
}

void MainFrm::setStatusPaneText(int pane, const QString& text) {
  // Only pane 0 is kept here; text for another pane is ignored.
  if (pane != 0) return;
  messagePane_->setText(text);
  // Painting at once lets the text appear even if the caller goes on working without returning to
  // the event loop.
  messagePane_->repaint();
}

void MainFrm::beginProgressBar(int steps) {
  // A bar still open from an earlier task is removed first, so at most one exists.
  endProgressBar();
  progressBar_ = new QProgressBar(progressArea_);
  progressBar_->setObjectName("progressBar");
  // A negative count becomes 0. With a range of 0 to 0 QProgressBar shows a busy indicator, and
  // stepProgressBar leaves it alone because its value is not below the maximum.
  progressBar_->setRange(0, std::max(steps, 0));
  progressBar_->setValue(0);
  progressBar_->setTextVisible(false);
  progressBar_->setGeometry(progressArea_->rect());
  progressBar_->show();
}

// May be called with no bar open or more often than announced; the value stops at the maximum.
void MainFrm::stepProgressBar() {
  if (progressBar_ && progressBar_->value() < progressBar_->maximum())
    progressBar_->setValue(progressBar_->value() + 1);
}

void MainFrm::endProgressBar() {
  // Deleting null is harmless, so ending twice or without a beginning is allowed. The pointer must
  // be cleared because the other two methods test it.
  delete progressBar_;
  progressBar_ = nullptr;
}

// Returns null for an unknown id, unlike the at() lookups used while building menus and toolbars.
QAction* MainFrm::action(int commandId) const {
  const auto found = actions_.find(commandId);
  return found == actions_.end() ? nullptr : found->second;
}

const std::vector<QMenu*>& MainFrm::menusOf(int menuId) const {
  // The result is a reference, so an unknown menu id needs an empty list that outlives the call.
  static const std::vector<QMenu*> none;
  const auto found = menus_.find(menuId);
  return found == menus_.end() ? none : found->second;
}

QToolBar* MainFrm::toolbar(int toolbarId) const {
  const auto found = toolbars_.find(toolbarId);
  return found == toolbars_.end() ? nullptr : found->second;
}

// Command routing ---------------------------------------------------------------------------

bool MainFrm::OnCommand(int commandId) {
  // Callers learn whether anything took the command. The document may be gone by the time this
  // returns, so the sync looks the active one up afresh.
  const bool handled = routeCommand(commandId);
  // A command may have changed the units (or closed the document); the drop-downs follow.
  syncToActiveDocument();
  return handled;
}

void MainFrm::syncToActiveDocument() {
  // Also called after commands that close the document; without an active one the drop-downs keep
  // what they show.
  if (tearingDown_) return;
  if (BridgeDoc* document = getActiveBridgeDoc())
    if (const UnitsCfg* units = document->getAppManager().getUnitsCfg()) syncUnitCombos(*units);
}

// The first handler that returns true ends the search, so a view can take over a command such as
// printing before the frame's general version is reached. The order must stay the same as in
// updateCommand; otherwise one handler would report the state and another would do the work.
bool MainFrm::routeCommand(int commandId) {
  if (needsDocument(commandId) && app_.getActiveDocument() == nullptr) return false;
  if (ShellView* view = getActiveView(); view && view->onCommand(commandId)) return true;
  if (BridgeDoc* document = getActiveBridgeDoc(); document && documentCommand(*document, commandId, nullptr))
    return true;
  if (frameCommand(commandId, nullptr) || applicationCommand(commandId, nullptr)) return true;
  // Registered dialogs come last, so a dialog registered under an id that is handled above would
  // not open from here.
  if (dialogRegistry().isRegistered(commandId)) {
    dialogRegistry().open(commandId);
    return true;
  }
  return false;
}

// True for a command that is in the table but not marked for the frame menu. An id missing from
// the table, such as one outside its menus, counts as not needing a document.
bool MainFrm::needsDocument(int commandId) {
  // The unit drop-downs set each other without a document.
  if (commandId >= 32793 && commandId <= 32799) return false;
  const CommandEntry* entry = findCommand(commandId);
  return entry != nullptr && (entry->menus & CommandEntry::frame) == 0;
}

CommandUpdate MainFrm::updateCommand(int commandId) {
  // The object starts with its default state, and a handler that has nothing to say returns true
  // and leaves it so. The search runs in the same order as routeCommand.
  CommandUpdate update(commandId);
  // A command of the document's menu or toolbars has nothing to work on without one, whoever
  // would otherwise take it (a registered dialog would open on no document).
  if (needsDocument(commandId) && app_.getActiveDocument() == nullptr) {
    update.enable(false);
    return update;
  }
  if (ShellView* view = getActiveView(); view && view->onUpdateCommand(update)) return update;
  if (BridgeDoc* document = getActiveBridgeDoc(); document && documentCommand(*document, commandId, &update))
    return update;
  if (frameCommand(commandId, &update) || applicationCommand(commandId, &update)) return update;
  // The registry's result is not tested: if it does not know the command either, the update goes
  // back as it stands.
  dialogRegistry().updateCommand(update);
  return update;
}

void MainFrm::applyUpdate(QAction* action, const CommandUpdate& update) {
  action->setEnabled(update.enabled);
  // Clicking a checkable action flips its mark before the command runs, and this puts the mark
  // back to what the handler reports.
  if (action->isCheckable()) action->setChecked(update.checked);
  // The text is replaced only when a handler set one, as with the Undo and Redo menu items, so the
  // other actions keep the name from the command table.
  if (update.textSet) action->setText(QString::fromStdString(menuItemText(update.text)));
}

void MainFrm::updateCommandUI() {
  if (tearingDown_) return;
  // The menus follow the application's active document, so the swap also happens when a document
  // came or went without a callback to this window.
  showMenu(app_.getActiveDocument() ? command_ids::documentMenu : command_ids::frameMenu);
  for (const auto& [id, action] : actions_) applyUpdate(action, updateCommand(id));
  OnUpdateSpecification();
  updateFrameTitles();
}

// Returns whether the id belongs to the document. For most cases a state query returns true
// without touching the update, which leaves the command in its default state.
bool MainFrm::documentCommand(BridgeDoc& document, int commandId, CommandUpdate* update) {
  switch (commandId) {
    case command_ids::fileSave:
    case command_ids::fileSaveAs:
      if (!update) {
        if (commandId == command_ids::fileSave)
          document.OnFileSave();
        else
          document.OnFileSaveAs();
        // Saving can change the name and clear the modified mark, so the titles are brought up to
        // date without waiting for the timer.
        updateFrameTitles();
      }
      return true;
    case command_ids::fileClose:
      // Closing may destroy the document, so nothing after this call may use the reference.
      if (!update) app_.closeActiveDocument();
      return true;
    case command_ids::editUndo:
    case command_ids::toolbarUndo:
      if (update) {
        document.OnUpdateEditUndo(*update);
        // The toolbar button keeps its name.
        if (commandId == command_ids::toolbarUndo) update->textSet = false;
      } else {
        document.OnEditUndo();
      }
      return true;
    case command_ids::editRedo:
    case command_ids::toolbarRedo:
      if (update) {
        document.OnUpdateEditRedo(*update);
        if (commandId == command_ids::toolbarRedo) update->textSet = false;
      } else {
        document.OnEditRedo();
      }
      return true;
    case command_ids::undoList:
    case command_ids::redoList:
      if (!update) OnHistoryList(commandId == command_ids::undoList);
      return true;
    case command_ids::refresh:
      if (!update) document.OnRefresh();
      return true;
    case command_ids::analyze:
      if (!update) document.OnAnalyze();
      return true;
    case command_ids::exportCavorel:
      if (!update) document.OnFileExportCavorel();
      return true;
    case command_ids::exportQuorvin:
      if (!update) document.OnFileExportQuorvin();
      return true;
    case command_ids::exportSAP:
      if (!update) document.OnFileExportSAP();
      return true;
    case command_ids::saveFEResults:
      if (!update) document.OnFileSaveFEResults();
      return true;
    case command_ids::saveFEInput:
      if (!update) document.OnFileSaveFEInput();
      return true;
    default:
      // Ids not listed here are passed to the document's own menu handler, and its answer decides
      // whether the search goes on to the frame.
      return document.documentMenuCommand(commandId, update);
  }
}

bool MainFrm::frameCommand(int commandId, CommandUpdate* update) {
  switch (commandId) {
    case 32904:
      if (!update) OnCustomizeToolbars();
      return true;
    case command_ids::viewModel:
    case command_ids::viewReport:
    case command_ids::viewGraph:
    case command_ids::viewMovingTruck:
      if (update)
        OnViewCommandUpdate(*update);
      else
        activateOrOpenView(commandId);
      return true;
    case 32791:
    case 32792:
      if (update) {
        // Unit system 0 belongs to command 32791 and system 1 to 32792, the same pairing
        // OnUserUnits uses. One of the two items is checked when the stored system is 0 or 1.
        if (const AppManager* manager = app_.getAppManager())
          update->setCheck(manager->getUserUnitSystem() == (commandId == 32791 ? 0 : 1));
      } else {
        OnUserUnits(commandId);
      }
      return true;
    case 32778:
      if (update)
        update->setCheck(isWorkbookMode());
      else
        OnWorkbookTabs();
      return true;
    case 32782:
      if (update)
        update->setCheck(isFullScreen());
      else
        OnFullScreen();
      return true;
    case command_ids::help:
      if (!update) OnHelp();
      return true;
    case kNewWindowId:
    case kSplitId:
      if (update) {
        // New Window and Split build a second view through the factory table, so they need an
        // active view that has a document and whose kind is registered.
        const ShellView* view = getActiveView();
        update->enable(view != nullptr && view->getDocument() != nullptr &&
                       hasViewClass(view->getViewCommandId()));
      } else if (commandId == kNewWindowId) {
        OnWindowNew();
      } else {
        OnWindowSplit();
      }
      return true;
    case kCascadeId:
    case kTileId:
    case kTileVerticallyId:
    case kArrangeIconsId:
      // Arranging the windows makes sense only while child windows exist; the three layouts and
      // the row of minimised windows share one method.
      if (update)
        update->enable(!childFrames().empty());
      else
        arrangeWindows(commandId);
      return true;
    case command_ids::filePrint:
    case command_ids::filePrintPreview:
      // Only a view that does not print itself gets here: it prints as it is shown.
      if (update)
        update->enable(getActiveView() != nullptr);
      else
        printActiveViewAsShown(commandId == command_ids::filePrintPreview);
      return true;
    default:
      return zoomCommand(commandId, update);
  }
}

// Outside the zoom range it returns false and the search continues. Inside the range it returns
// true even without a graphic view, so the command is shown disabled and no later handler picks it
// up.
bool MainFrm::zoomCommand(int commandId, CommandUpdate* update) {
  if (commandId < 32783 || commandId > 32790) return false;
  MFCGraphicView* view = getActiveGraphicView();
  if (view == nullptr) {
    if (update) update->enable(false);
    return true;
  }
  // This history belongs to the view and records zoom steps, apart from the document's own undo
  // history.
  CommandHistory& history = view->getZoomHistory();
  switch (commandId) {
    case 32783:
      if (update) {
        update->enable(view->enablePan != 0);
        update->setCheck(view->isPanMode());
      } else {
        view->setPanMode(!view->isPanMode());
      }
      break;
    case 32784:
      // The two factors are reciprocal, 1.25 times 0.8 being 1, so one step in followed by one
      // step out returns to the same scale.
      if (update)
        update->enable(view->enableZoomIn != 0);
      else
        view->zoomBy(1.25);
      break;
    case 32785:
      if (update)
        update->enable(view->enableZoomOut != 0);
      else
        view->zoomBy(0.8);
      break;
    case 32786:
      if (update) {
        update->enable(view->enableWindow != 0);
        update->setCheck(view->isZoomWindowMode());
      } else {
        view->setZoomWindowMode(!view->isZoomWindowMode());
      }
      break;
    case 32787:
      if (update)
        update->enable(view->enableFit != 0);
      else
        view->fitToExtents(true);
      break;
    case 32788:
      if (update) {
        update->enable(view->enableAutoFit != 0);
        update->setCheck(view->isAutoFit());
      } else {
        view->setAutoFit(!view->isAutoFit());
      }
      break;
    case 32789:
      // OnCommand does not consult the update state, so the history is tested again before the
      // step is taken.
      if (update)
        update->enable(history.canUndo());
      else if (history.canUndo())
        history.undo(1);
      break;
    // Only 32790 can arrive here: the range check admits 32783 to 32790 and the others have cases
    // of their own.
    default:
      if (update)
        update->enable(history.canRedo());
      else if (history.canRedo())
        history.redo(1);
      break;
  }
  return true;
}

bool MainFrm::applicationCommand(int commandId, CommandUpdate* update) {
  if (commandId >= kFirstRecentFileId && commandId < kFirstRecentFileId + kRecentFileCount) {
    // The offset from the first id is the index into the list: the first id plus 2 opens
    // recentFiles_[2], the item labelled 3.
    const int index = commandId - kFirstRecentFileId;
    if (update)
      update->enable(index < recentFiles_.size());
    else
      openRecentFile(index);
    return true;
  }
  switch (commandId) {
    case command_ids::fileNew:
      if (!update) app_.OnFileNew();
      return true;
    case command_ids::fileOpen:
      if (!update) app_.OnFileOpen();
      return true;
    case command_ids::fileBatch:
      if (!update) app_.OnFileBatch();
      return true;
    case command_ids::fileImportHXW:
      if (!update) app_.OnFileImportHXW();
      return true;
    case command_ids::appAbout:
      if (update)
        update->enable(static_cast<bool>(dialogRegistry().about));
      else
        app_.OnAppAbout();
      return true;
    case command_ids::filePrintSetup:
      if (!update) OnFilePrintSetup();
      return true;
    case command_ids::appExit:
      // Going through close() brings up closeEvent, so leaving by the menu gives the same chance
      // to keep the document and saves the same layout as the window's close box.
      if (!update) close();
      return true;
    default:
      return false;
  }
}

// Views -------------------------------------------------------------------------------------

void MainFrm::registerViewClass(int commandId, ViewFactory factory, bool isDefault) {
  // Registering a command id a second time replaces the earlier factory and its default flag.
  viewTable_[commandId] = ViewTemplateEntry{std::move(factory), isDefault};
}

void MainFrm::OnViewCommandUpdate(CommandUpdate& update) const {
  const AppManager* manager = app_.getAppManager();
  // Every kind of view needs a model, a registered factory and a document. Beyond that the graph
  // waits for the analysis stage "started" and the moving truck view for "unfactor".
  if (manager == nullptr || manager->getBridgeModel() == nullptr || !hasViewClass(update.id) ||
      getActiveBridgeDoc() == nullptr) {
    update.enable(false);
    return;
  }
  if (update.id == command_ids::viewGraph)
    update.enable(manager->stageReached(AnalysisStage::started));
  else if (update.id == command_ids::viewMovingTruck)
    update.enable(manager->stageReached(AnalysisStage::unfactor));
  else
    update.enable(true);
}

// Reuses a window of this kind already open on the active document and creates one only if there
// is none. OnWindowNew calls openView directly to get a further copy.
void MainFrm::activateOrOpenView(int commandId) {
  BridgeDoc* document = getActiveBridgeDoc();
  if (document == nullptr || !hasViewClass(commandId)) return;
  if (ShellView* view = findOpenView(commandId)) {
    if (ChildFrm* child = childOf(view)) {
      mdi_->setActiveSubWindow(child);
      return;
    }
  }
  openView(*document, commandId);
}

// Returns null for an unregistered command or a factory that yields no view. The view is wrapped
// in a child window, added to the area and given its initial update and title before it is shown.
ChildFrm* MainFrm::openView(BridgeDoc& document, int commandId) {
  const auto entry = viewTable_.find(commandId);
  if (entry == viewTable_.end()) return nullptr;
  ShellView* view = entry->second.factory(document);
  if (view == nullptr) return nullptr;
  auto* child = new ChildFrm(*this, *view);
  mdi_->addSubWindow(child);
  view->OnInitialUpdate();
  child->OnUpdateFrameTitle();
  if (isWorkbookMode()) {
    child->showMaximized();
  } else {
    // Without tabs (after Tile, Cascade or Split) a new window takes the whole work area, as a
    // tab would: left to itself it would take its view's small preferred size in the corner.
    child->setGeometry(mdi_->viewport()->rect());
    child->show();
  }
  // Making the window current also sends subWindowActivated, which matches the unit drop-downs to
  // its document.
  mdi_->setActiveSubWindow(child);
  updateFrameTitles();
  return child;
}

void MainFrm::showReportView() {
  activateOrOpenView(command_ids::viewReport);
}

void MainFrm::showGraphView() {
  activateOrOpenView(command_ids::viewGraph);
}

// Looks through the windows in creation order, so with several copies of a view the oldest one is
// returned.
ShellView* MainFrm::findOpenView(int commandId) const {
  BridgeDoc* document = getActiveBridgeDoc();
  if (document == nullptr || !hasViewClass(commandId)) return nullptr;
  for (ChildFrm* child : childFrames()) {
    ShellView* view = child->getView();
    if (view && view->getDocument() == document && view->getViewCommandId() == commandId) return view;
  }
  return nullptr;
}

bool MainFrm::isModelViewActive() const {
  const ShellView* view = getActiveView();
  return view != nullptr && view->getViewCommandId() == command_ids::viewModel;
}

ShellView* MainFrm::getActiveView() const {
  // currentSubWindow still answers while another application or dialog has the focus, when
  // activeSubWindow may be null. Commands and timer updates at such moments therefore keep their
  // target.
  auto* child = dynamic_cast<ChildFrm*>(mdi_->currentSubWindow());
  return child ? child->getView() : nullptr;
}

// The document is reached through the active view, so with no view current this is null even if
// the application still holds a document.
BridgeDoc* MainFrm::getActiveBridgeDoc() const {
  const ShellView* view = getActiveView();
  return view ? view->getDocument() : nullptr;
}

MFCGraphicView* MainFrm::getActiveGraphicView() const {
  ShellView* view = getActiveView();
  // The cast yields null for views that are not graphic, and zoomCommand then disables its group.
  return view ? dynamic_cast<MFCGraphicView*>(view->widget()) : nullptr;
}

std::vector<ChildFrm*> MainFrm::childFrames() const {
  // The result is a snapshot in creation order, so callers can delete windows while looping over
  // it.
  std::vector<ChildFrm*> children;
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (auto* child = dynamic_cast<ChildFrm*>(window)) children.push_back(child);
  return children;
}

ChildFrm* MainFrm::childOf(const ShellView* view) const {
  for (ChildFrm* child : childFrames())
    if (child->getView() == view) return child;
  return nullptr;
}

QString MainFrm::getWorksheetTabText(const QString& title) {
  // Cuts at the first ": " and keeps what follows its colon; a caption without one is used whole.
  const int pair = title.indexOf(": ");
  return pair < 0 ? title : title.mid(pair + 1);
}

void MainFrm::updateFrameTitles() {
  if (tearingDown_) return;
  const std::vector<ChildFrm*> children = childFrames();
  for (ChildFrm* child : children) child->OnUpdateFrameTitle();
  if (isWorkbookMode()) {
    // The tab bar takes the child's caption whenever it changes; the label is set after it.
    if (auto* tabs = mdi_->findChild<QTabBar*>()) {
      // Tab i is taken to be the i-th window in order of creation. That pairing holds because
      // configureTabBar forbids moving tabs.
      const QList<QMdiSubWindow*> order = mdi_->subWindowList(QMdiArea::CreationOrder);
      for (int i = 0; i < order.size() && i < tabs->count(); ++i) {
        const QString label = getWorksheetTabText(order[i]->windowTitle());
        // This runs on every tick, so a label is written only when it differs, which avoids
        // needless repainting.
        if (tabs->tabText(i) != label) tabs->setTabText(i, label);
      }
    }
    auto* active = dynamic_cast<ChildFrm*>(mdi_->currentSubWindow());
    QString caption = active ? active->windowTitle() : QString();
    // With the title "Deck" and the caption "Deck: Model", a modified document gives "Deck*:
    // Model" and the window reads "Orvale - [Deck*: Model]". A caption that does not begin with
    // the document's title gets no mark.
    if (BridgeDoc* document = getActiveBridgeDoc(); document && document->IsModified()) {
      const QString name = QString::fromStdString(document->GetTitle());
      if (caption.startsWith(name)) caption.insert(name.size(), kModifiedMark);
    }
    const QString title = caption.isEmpty() ? QString(kAppName) : QString("%1 - [%2]").arg(kAppName, caption);
    if (windowTitle() != title) setWindowTitle(title);
    return;
  }
  BridgeDoc* document = getActiveBridgeDoc();
  // In window mode the children show their own captions, so the frame names just the document, as
  // in "Orvale - Deck*". The multi-argument arg fills all places in one pass, so a percent sign in
  // the title is not taken for a place marker.
  const QString title = document ? QString("%1 - %2%3")
                                       .arg(kAppName, QString::fromStdString(document->GetTitle()),
                                            document->IsModified() ? QString(kModifiedMark) : QString())
                                 : QString(kAppName);
  if (windowTitle() != title) setWindowTitle(title);
}

void MainFrm::documentOpened(BridgeDoc& document) {
  for (const auto& [id, entry] : viewTable_)
    if (entry.isDefault) openView(document, id);
  // An empty path is ignored by addRecentFile, so a document not yet on disk does not enter the
  // list.
  addRecentFile(document.GetPathName());
  showMenu(command_ids::documentMenu);
  if (const UnitsCfg* units = document.getAppManager().getUnitsCfg()) syncUnitCombos(*units);
  syncSpecificationCombo(specCombo_);
}

void MainFrm::documentSaved(BridgeDoc& document) {
  // Saving under another name puts the new path at the top of the list.
  addRecentFile(document.GetPathName());
  updateFrameTitles();
}

void MainFrm::documentClosing(BridgeDoc& document) {
  // While this is set childClosing agrees at once, so removing the windows does not ask about the
  // document again.
  closingDocument_ = true;
  for (ChildFrm* child : childFrames()) {
    ShellView* view = child->getView();
    if (view == nullptr || view->getDocument() != &document) continue;
    view->detachDocument();
    // The child that is closing itself goes by its own close.
    if (child != childInClose_) delete child;
  }
  closingDocument_ = false;
  if (!tearingDown_) {
    // During teardown the menus and titles are left alone, since the window's parts are already
    // going.
    showMenu(command_ids::frameMenu);
    updateFrameTitles();
  }
}

bool MainFrm::childClosing(ChildFrm& child) {
  // Returns whether the child may close. When the whole document or window is going, that was
  // decided elsewhere and nothing is asked here.
  if (closingDocument_ || tearingDown_) return true;
  ShellView* view = child.getView();
  BridgeDoc* document = view ? view->getDocument() : nullptr;
  if (document == nullptr) return true;
  for (ChildFrm* other : childFrames())
    if (other != &child && other->getView() && other->getView()->getDocument() == document) return true;
  // The last view: the document goes with it, or both stay.
  childInClose_ = &child;
  // documentClosing reads childInClose_ to spare the window that is still running its own close.
  // The result is false when the document stays open, and then the child has to stay too.
  const bool closed = app_.closeActiveDocument();
  childInClose_ = nullptr;
  return closed;
}

void MainFrm::childDestroyed(ChildFrm& child) {
  // The pointer must not outlive the window it names, because documentClosing compares against it.
  if (childInClose_ == &child) childInClose_ = nullptr;
  // The windows left of a view number themselves again once this one is out of the list.
  if (!tearingDown_)
    QMetaObject::invokeMethod(
        this, [this] { updateFrameTitles(); }, Qt::QueuedConnection);
}

// Tabs, full screen -------------------------------------------------------------------------

void MainFrm::configureTabBar() {
  // A tab closes its window as the window's own close box would: the last view of the document
  // asks to save first.
  mdi_->setTabsClosable(true);
  // updateFrameTitles labels tabs by position, so letting the user move them would put names on
  // the wrong windows.
  mdi_->setTabsMovable(false);
  // The bar exists only in tabbed mode, and QMdiArea makes a new one on each switch to it, so
  // setWorkbookMode calls this again to restore these settings.
  if (auto* tabs = mdi_->findChild<QTabBar*>()) {
    tabs->setIconSize(QSize(0, 0));
    tabs->setElideMode(Qt::ElideRight);
    tabs->setExpanding(false);
    tabs->setStyleSheet(QString("QTabBar::tab { max-width: %1px; }").arg(kTabWidth));
  }
}

bool MainFrm::isWorkbookMode() const {
  return mdi_->viewMode() == QMdiArea::TabbedView;
}

void MainFrm::setWorkbookMode(bool on) {
  mdi_->setViewMode(on ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
  if (on) configureTabBar();
  // The active window is brought into line with the mode: maximised under tabs, normal otherwise.
  // It is left alone if it already matches.
  if (QMdiSubWindow* active = mdi_->currentSubWindow(); active && active->isMaximized() != on) {
    if (on)
      active->showMaximized();
    else
      active->showNormal();
  }
  updateFrameTitles();
}

void MainFrm::OnFullScreen() {
  // Flipping just this one bit keeps the others, so a maximised window is maximised again after
  // leaving full screen.
  setWindowState(windowState() ^ Qt::WindowFullScreen);
}

// Window menu -------------------------------------------------------------------------------

ChildFrm* MainFrm::OnWindowNew() {
  // Opens another window of the active view's kind on the same document, without looking for one
  // that is already open.
  ShellView* view = getActiveView();
  BridgeDoc* document = view ? view->getDocument() : nullptr;
  if (document == nullptr) return nullptr;
  return openView(*document, view->getViewCommandId());
}

void MainFrm::OnWindowSplit() {
  // The first pane is noted before OnWindowNew, which makes the new window the current one.
  auto* first = dynamic_cast<ChildFrm*>(mdi_->currentSubWindow());
  if (first == nullptr) return;
  ChildFrm* second = OnWindowNew();
  if (second == nullptr) return;
  // Panes are windows side by side, so the tabs give way to windows.
  setWorkbookMode(false);
  // The area is measured after the tabs are gone, because the tab bar takes room from the
  // viewport. The second pane gets the width left over: 1001 pixels split into 500 and 501,
  // leaving no gap.
  const QRect area = mdi_->viewport()->rect();
  const int half = area.width() / 2;
  for (ChildFrm* pane : {first, second}) pane->showNormal();
  first->setGeometry(area.left(), area.top(), half, area.height());
  second->setGeometry(area.left() + half, area.top(), area.width() - half, area.height());
  mdi_->setActiveSubWindow(second);
}

void MainFrm::arrangeWindows(int commandId) {
  if (childFrames().empty()) return;
  // Arranging means windows: the tabs give way to them.
  if (isWorkbookMode()) setWorkbookMode(false);
  // The current window is remembered because the steps below raise and resize others; it is made
  // current again at the end.
  QMdiSubWindow* active = mdi_->currentSubWindow();
  if (active && active->isMaximized()) active->showNormal();
  std::vector<QMdiSubWindow*> open;
  std::vector<QMdiSubWindow*> minimized;
  // Stacking order runs from back to front. Cascade and the tiles place only the open windows, and
  // the default case places only the minimised ones.
  for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::StackingOrder)) {
    if (window->isMaximized()) window->showNormal();
    (window->isMinimized() ? minimized : open).push_back(window);
  }
  const QRect area = mdi_->viewport()->rect();
  switch (commandId) {
    case kCascadeId: {
      // Each window one title bar below and right of the one behind it, all of one size that
      // leaves the others' title bars in view: the area less the steps, but never smaller than
      // two thirds of it (the area's own cascade sizes windows by their contents, which leaves
      // the views tiny).
      const int step = std::max(16, mdi_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                               open.empty() ? nullptr : open.front()));
      // With an area of 1200 by 900, a step of 30 and 4 windows, the size is 1110 by 810 and rows
      // is 4, giving offsets 0, 30, 60 and 90. With 20 windows the two-thirds limit holds at 800
      // by 600, rows is min(13, 10) + 1 = 11, and the twelfth window starts again at the corner.
      // The minimum step of 16 keeps the divisor above zero.
      const int count = static_cast<int>(open.size());
      const int width = std::max(area.width() * 2 / 3, area.width() - step * (count - 1));
      const int height = std::max(area.height() * 2 / 3, area.height() - step * (count - 1));
      // Steps that would push a window out of the area start again at the corner.
      const int rows =
          std::max(1, std::min((area.width() - width) / step, (area.height() - height) / step) + 1);
      // Back to front: the active window comes last, on top.
      for (int i = 0; i < count; ++i) {
        const int at = (i % rows) * step;
        open[static_cast<std::size_t>(i)]->setGeometry(at, at, width, height);
        open[static_cast<std::size_t>(i)]->raise();
      }
      break;
    }
    case kTileId:
    case kTileVerticallyId: {
      // Tile puts the windows one above another, full width; Tile Vertically side by side.
      const bool sideBySide = commandId == kTileVerticallyId;
      // Each edge is computed from the whole area, so rounding leaves no gap: 1000 pixels for 3
      // windows gives starts at 0, 333 and 666 and widths of 333, 333 and 334. With no open
      // windows the loop does not run and nothing is divided by zero.
      const int count = static_cast<int>(open.size());
      for (int i = 0; i < count; ++i) {
        if (sideBySide) {
          const int left = area.width() * i / count;
          open[i]->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
        } else {
          const int top = area.height() * i / count;
          open[i]->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
        }
      }
      break;
    }
    // frameCommand sends four ids here, so this case stands for Arrange Icons.
    default: {
      // The minimised windows in a row along the bottom, left to right.
      int left = 0;
      for (QMdiSubWindow* window : minimized) {
        const QSize size = window->size();
        window->move(left, area.height() - size.height());
        left += size.width();
      }
      break;
    }
  }
  if (active) mdi_->setActiveSubWindow(active);
  // Every view is drawn again at its new size: a view that was a hidden tab until now (the
  // moving-truck view, say) is otherwise left blank until something else asks it to paint.
  for (ChildFrm* child : childFrames())
    if (ShellView* view = child->getView()) view->invalidateView();
}

// Printing ----------------------------------------------------------------------------------

bool MainFrm::printWidgetPage(QWidget& widget, QPrinter& printer) {
  // What a scrolling view shows is its viewport.
  QWidget* shown = &widget;
  if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(&widget)) shown = scrolling->viewport();
  const QSize size = shown->size();
  // An empty widget has nothing to print and would make the scale below divide by zero.
  if (size.isEmpty()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // One factor for both directions keeps the proportions. A widget of 800 by 600 on a printable
  // area of 4800 by 6800 gives min(6, 11.3) = 6, so it fills the width and the rest of the page
  // stays blank below it. Small widgets are enlarged in the same way.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const double scale = std::min(static_cast<double>(page.width()) / size.width(),
                                static_cast<double>(page.height()) / size.height());
  painter.scale(scale, scale);
  // Only the children flag is passed, without DrawWindowBackground, so the window background is
  // not laid over the page.
  shown->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  return painter.end();
}

void MainFrm::printActiveViewAsShown(bool preview) {
  ShellView* view = getActiveView();
  QWidget* widget = view ? view->widget() : nullptr;
  if (widget == nullptr) return;
  if (preview) {
    QPrintPreviewDialog dialog(this);
    // The preview asks for painting again whenever its page settings change, so the widget has to
    // stay alive until the modal dialog returns.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [widget](QPrinter* printer) { printWidgetPage(*widget, *printer); });
    dialog.exec();
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  // Earlier choices are loaded before the dialog opens so that it shows them, and new ones are
  // kept only if the user accepts.
  printed_page::recallPrinterChoices(printer);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  printed_page::keepPrinterChoices(printer);
  printWidgetPage(*widget, printer);
}

// Units and specification -------------------------------------------------------------------

void MainFrm::syncUnitCombos(const UnitsCfg& units) {
  unitCombos_.syncToUnits(units);
}

void MainFrm::OnUserUnits(int commandId) {
  const bool si = commandId == 32791;
  const UnitsCfg* preset = si ? app_.getSIUnits() : app_.getUSUnits();
  const int system = si ? 0 : 1;
  BridgeDoc* document = getActiveBridgeDoc();
  if (document == nullptr) {
    // Without a document there are no units to change; the drop-downs merely show the chosen
    // preset.
    syncUnitCombos(*preset);
    return;
  }
  const AppManager& manager = document->getAppManager();
  const UnitsCfg* current = manager.getUnitsCfg();
  // Nothing is done if the units already equal the preset or the stored system is already the one
  // asked for, so no needless command is run on the document.
  if (current == nullptr || *current == *preset || manager.getUserUnitSystem() == system) return;
  document->executeCommand(std::make_unique<UnitsCmd>(*preset, system), true, true);
}

// Turns the specification's type and unit numbers into the text pair and searches the drop-down's
// entries for it: type 0 with unit 1 looks for "LRFD" and "(US)". It gives -1 without a
// specification or for a pair that is not offered.
int MainFrm::currentSpecificationIndex() const {
  const AppManager* manager = app_.getAppManager();
  const Specification* specification = manager ? manager->getSpecification() : nullptr;
  if (specification == nullptr) return -1;
  const std::string kind = specification->getSpecType() == 0   ? "LRFD"
                           : specification->getSpecType() == 1 ? "LFD"
                                                               : "";
  const std::string units = specification->getSpecUnit() == 0   ? "(SI)"
                            : specification->getSpecUnit() == 1 ? "(US)"
                                                                : "";
  for (int i = 0; i < 3; ++i)
    if (kind == kSpecificationTexts[i] && units == kUnitSystemTexts[i]) return i;
  return -1;
}

void MainFrm::syncSpecificationCombo(QComboBox* combo) const {
  if (combo == nullptr) return;
  const int index = currentSpecificationIndex();
  // With no known specification the box keeps its present entry. Setting the index only on a
  // difference keeps the timer's calls from doing any work in the usual case.
  if (index >= 0 && index != combo->currentIndex()) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
  }
}

void MainFrm::OnUpdateSpecification() {
  // Only the drop-down on the Control toolbar, where the user may have taken it off; an open list
  // is not disturbed.
  QComboBox* combo = findToolbarCombo(266, 32971);
  if (combo && !combo->view()->isVisible()) syncSpecificationCombo(combo);
}

void MainFrm::applySpecificationChoice(int index) {
  // Picking the entry already in force ends here, so the user is not asked about a change that is
  // none.
  if (index < 0 || index >= 3 || index == currentSpecificationIndex()) return;
  AppManager* manager = app_.getAppManager();
  Specification* specification = manager ? manager->getSpecification() : nullptr;
  if (specification == nullptr) return;
  // Any answer but Yes counts as a refusal, Cancel and No alike.
  if (askYesNoCancel(kSpecificationQuestion) != MessageBoxService::answerYes) {
    // The drop-down goes back to what the document has.
    const QSignalBlocker quiet(specCombo_);
    specCombo_->setCurrentIndex(currentSpecificationIndex());
    return;
  }
  // These numbers are the reverse of the mapping in currentSpecificationIndex, and the two must
  // stay in step.
  const int kind = std::string(kSpecificationTexts[index]) == "LRFD" ? 0 : 1;
  const int system = std::string(kUnitSystemTexts[index]) == "(SI)" ? 0 : 1;
  // The order matters. The pending flag is true only if the kind changes, so a choice that differs
  // in units alone passes false. The manager's step runs once before applyChange and once after
  // it, and the change is reset only when both are done.
  specification->markChangePending(kind != specification->getSpecType());
  manager->applySpecificationChange();
  specification->applyChange(kind, system);
  manager->applySpecificationChange();
  specification->resetChange();
  if (BridgeDoc* document = getActiveBridgeDoc()) document->notifyModelChanged();
}

// Files -------------------------------------------------------------------------------------

void MainFrm::addRecentFile(const std::string& path) {
  if (path.empty()) return;
  // The absolute path makes one file opened in different ways a single entry. Removing before
  // prepending moves a known file to the top instead of listing it twice.
  const QString file = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
  recentFiles_.removeAll(file);
  recentFiles_.prepend(file);
  while (recentFiles_.size() > kRecentFileCount) recentFiles_.removeLast();
  refreshRecentActions();
  // The list is written at once and not kept for closeEvent, which handles only geometry and
  // toolbars.
  saveSettings();
}

void MainFrm::refreshRecentActions() {
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* item = actions_.at(kFirstRecentFileId + i);
    const bool used = i < recentFiles_.size();
    item->setVisible(used);
    // A folder named with an '&' must not lend the item a second mnemonic.
    QString path = used ? recentFiles_[i] : QString();
    path.replace('&', "&&");
    // The path is filled in by the second arg call, so a percent sign in it is not replaced. A
    // first file in "/R&D/a" is labelled "&1 /R&&D/a", and only the digit is a mnemonic.
    item->setText(used ? QString("&%1 %2").arg(i + 1).arg(path) : QString());
  }
}

BridgeDoc* MainFrm::openFromWindow(const std::string& path) {
  // The file is read before the open document goes; Cancel of the save prompt keeps the open
  // document and the list as they are, a file that does not read leaves the list.
  bool refused = false;
  BridgeDoc* document = app_.OpenDocumentFile(path, &refused);
  if (document == nullptr && refused) {
    // The path is made absolute as in addRecentFile; in another form it would not match the stored
    // entry.
    recentFiles_.removeAll(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    refreshRecentActions();
    saveSettings();
  }
  return document;
}

BridgeDoc* MainFrm::openRecentFile(int index) {
  if (index < 0 || index >= recentFiles_.size()) return nullptr;
  // The conversion makes a copy of the path, which matters because opening the file reorders or
  // shortens recentFiles_ while the path is still in use.
  return openFromWindow(recentFiles_[index].toStdString());
}

void MainFrm::OnFilePrintSetup() {
  QPrinter printer;
  QSettings store = settings();
  // Without a stored value the page starts in portrait. The settings are written only after the
  // dialog is accepted.
  printer.setPageOrientation(static_cast<QPageLayout::Orientation>(
      store.value("Print Setup/Orientation", QPageLayout::Portrait).toInt()));
  QPageSetupDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  store.setValue("Print Setup/Orientation", static_cast<int>(printer.pageLayout().orientation()));
  store.setValue("Print Setup/Page Size", printer.pageLayout().pageSize().key());
}

void MainFrm::saveSettings() const {
  QSettings store = settings();
  store.beginGroup(kRecentGroup);
  // The group is cleared first, so a list that has become shorter leaves no old File entries
  // behind.
  store.remove("");
  for (int i = 0; i < recentFiles_.size(); ++i) store.setValue(QString("File%1").arg(i + 1), recentFiles_[i]);
  store.endGroup();
}

void MainFrm::restoreSettings() {
  QSettings store = settings();
  store.beginGroup(kRecentGroup);
  for (int i = 0; i < kRecentFileCount; ++i) {
    const QString file = store.value(QString("File%1").arg(i + 1)).toString();
    // Missing numbers are skipped, and the entries found close up in order.
    if (!file.isEmpty()) recentFiles_.append(file);
  }
  // The group has to be ended here, since the window keys below are full paths and would otherwise
  // be looked up inside it.
  store.endGroup();
  refreshRecentActions();
  // The buttons go back before the toolbar positions. On a first start the geometry and state
  // values are empty, Qt turns them down and the built-in layout stays.
  restoreToolbarLayout();
  restoreGeometry(store.value("Main Window/Geometry").toByteArray());
  restoreState(store.value("Main Window/Toolbars").toByteArray());
}

// Help --------------------------------------------------------------------------------------

QString MainFrm::helpIndexPath() const {
  // A folder set in helpFolder_ takes precedence over the help directory beside the program.
  const QString folder = helpFolder_.isEmpty() ? QApplication::applicationDirPath() + "/help" : helpFolder_;
  return folder + "/index.html";
}

void MainFrm::OnHelp() {
  const QString index = helpIndexPath();
  QFileInfo page(index);
  // The page is checked on each request, so a missing file gives a message and not an empty
  // window.
  if (!page.isFile() || !page.isReadable()) {
    showMessage("Unable to find help file");
    return;
  }
  // The window is made once and reused; closing it only hides it. The Window flag makes it a
  // top-level window although this one is its parent and owner.
  if (helpWindow_ == nullptr) {
    helpWindow_ = new QTextBrowser(this);
    helpWindow_->setWindowFlag(Qt::Window);
    helpWindow_->setWindowTitle("Orvale Help");
    helpWindow_->resize(640, 520);
    // A window of its own is placed by the window system, which may put it in a corner of the
    // screen: it opens over the middle of the main window instead, within the screen.
    QRect placed(QPoint(0, 0), helpWindow_->size());
    placed.moveCenter(frameGeometry().center());
    if (const QScreen* shown = screen()) {
      // The inner max keeps the upper bound from falling below the lower one, which std::clamp
      // does not allow. For a room from 0 to 599 and a width of 640 the bound becomes max(0, -41)
      // = 0, and the window starts at the left edge.
      const QRect room = shown->availableGeometry();
      placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width())));
      placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height())));
    }
    helpWindow_->move(placed.topLeft());
  }
  // Set on every call, so Help returns to the index page wherever the reader had got to.
  helpWindow_->setSource(QUrl::fromLocalFile(index));
  helpWindow_->show();
  helpWindow_->raise();
}

// Window events -----------------------------------------------------------------------------

void MainFrm::closeEvent(QCloseEvent* event) {
  // The document has to close first. If it stays open, the event is ignored and the window
  // remains, with nothing written to the settings.
  if (!app_.closeActiveDocument()) {
    event->ignore();
    return;
  }
  QSettings store = settings();
  store.setValue("Main Window/Geometry", saveGeometry());
  store.setValue("Main Window/Toolbars", saveState());
  saveToolbarLayout();
  event->accept();
}

void MainFrm::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry URLs are welcome on the window; toolbar commands from the customising
  // sheet are taken by eventFilter on the toolbars.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainFrm::dropEvent(QDropEvent* event) {
  if (openDroppedFiles(event->mimeData()->urls())) event->acceptProposedAction();
}

// Skips URLs that are not local files. True means that a local file was found and tried, even if
// it did not open, and dropEvent accepts the drop on that basis.
bool MainFrm::openDroppedFiles(const QList<QUrl>& urls) {
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    // One document at a time: the first file dropped is the one that opens.
    openFromWindow(url.toLocalFile().toStdString());
    return true;
  }
  return false;
}
