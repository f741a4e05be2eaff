#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/OrvaleApp.h"
#include "app/UnitComboMap.h"

class BridgeDoc;
class ChildFrm;
class CustomizeSheet;
class MFCGraphicView;
class MFCMessagePump;
class QProgressBar;
class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPoint;
class QPrinter;
class QTextBrowser;
class QUrl;
class QToolBar;
class ShellView;
class UnitsCfg;
struct CommandUpdate;

// The program's one top-level window. Each view of the open document sits in a child window of
// a tabbed multiple-document area; the menus, the eight toolbars and the status bar follow the
// document. Commands go first to the active view, then to the document, the window itself, the
// application, and last to the dialogs registered for them; a command nobody takes is disabled.
// The window also keeps the unit and specification drop-downs in step with the document.
class MainFrm : public QMainWindow, public DocumentWindows {
 public:
  // Makes a view of the document; the child window takes its widget.
  using ViewFactory = std::function<ShellView*(BridgeDoc&)>;

  struct ToolbarRow {
    const char* name;
    int id;
    int resource;
    std::vector<int> buttons;
    // The toolbar this one follows on the same row; 0 starts a new row.
    int neighbour;
    bool visible;
  };
  // The eight toolbars in the order they are set up.
  static const std::vector<ToolbarRow>& toolbarTable();

  // The unit-system and specification texts of the drop-down's three entries.
  static constexpr const char* kSpecificationTexts[3] = {"LRFD", "LRFD", "LFD"};
  static constexpr const char* kUnitSystemTexts[3] = {"(SI)", "(US)", "(US)"};
  static constexpr int kRecentFileCount = 4;
  static constexpr int kFirstRecentFileId = 57616;
  static constexpr int kTabWidth = 150;
  // The Window menu.
  static constexpr int kNewWindowId = 57648;
  static constexpr int kArrangeIconsId = 57649;
  static constexpr int kCascadeId = 57650;
  static constexpr int kTileId = 57651;
  static constexpr int kTileVerticallyId = 57652;
  static constexpr int kSplitId = 57653;

  explicit MainFrm(OrvaleApp& app);
  ~MainFrm() override;

  // Commands --------------------------------------------------------------------------------
  // True when someone handled it.
  bool OnCommand(int commandId);
  // What the command's menu item or button shows now.
  CommandUpdate updateCommand(int commandId);
  // Enabling, checks and texts of every action, and the drop-downs kept in step; what the idle
  // timer runs.
  void updateCommandUI();
  QAction* action(int commandId) const;
  // The top-level menus of menu 101 (no document) or 102 (a document).
  const std::vector<QMenu*>& menusOf(int menuId) const;
  // 101 or 102, as the menu bar shows now.
  int currentMenuId() const { return currentMenu_; }
  QToolBar* toolbar(int toolbarId) const;
  // The bottom-left of the button's widget on the Standard toolbar, in this window's coordinates.
  QPoint toolbarButtonDropPoint(int commandId) const;
  // The drop-down of the command on the toolbar of that resource; null when the row, the toolbar,
  // the button or its drop-down is missing (a button the user took off counts as missing).
  QComboBox* findToolbarCombo(int resource, int commandId) const;
  // The list of commands to undo (or redo) several at once, dropped under its button.
  void OnHistoryList(bool undoMode);
  // Customisation. The buttons the toolbar shows, in order (0 for a separator).
  std::vector<int> toolbarButtons(int toolbarId) const;
  // Appends the command; a unit command becomes its drop-down. False when the toolbar or the
  // command is unknown, or for a second specification drop-down.
  bool addToolbarButton(int toolbarId, int commandId);
  // Takes the command's first button off the toolbar; false when it has none.
  bool removeToolbarButton(int toolbarId, int commandId);
  void setToolbarButtons(int toolbarId, const std::vector<int>& buttons);
  // The command whose button or drop-down is that widget of the toolbar; 0 for any other widget.
  int toolbarCommandOf(const QToolBar& bar, const QWidget* widget) const;
  // The id of the shown toolbar under the point (global coordinates); 0 for none.
  int toolbarAt(const QPoint& globalPoint) const;
  // Opens the "Customize" sheet, or brings the open one forward. It stays open beside the window,
  // so that buttons can be dragged onto and off the toolbars.
  void OnCustomizeToolbars();
  // The open sheet, or null.
  CustomizeSheet* customizeSheet() const;

  // Views -------------------------------------------------------------------------------------
  // A view command whose class is not registered stays disabled.
  void registerViewClass(int commandId, ViewFactory factory, bool isDefault = false);
  bool hasViewClass(int commandId) const { return viewTable_.contains(commandId); }
  // Takes a view kind out of the table again (tests of a kind nobody offers).
  void unregisterViewClass(int commandId) { viewTable_.erase(commandId); }
  void activateOrOpenView(int commandId);
  void showReportView() override;
  void showGraphView() override;
  bool isModelViewActive() const override;
  ShellView* findOpenView(int commandId) const;
  BridgeDoc* getActiveBridgeDoc() const;
  ShellView* getActiveView() const;
  MFCGraphicView* getActiveGraphicView() const;
  std::vector<ChildFrm*> childFrames() const;
  QMdiArea* mdiArea() const { return mdi_; }
  // The tab label of a child titled so: from the blank after the first ": " on, or the whole.
  static QString getWorksheetTabText(const QString& title);
  // Captions of the children, their tab labels and the main title.
  void updateFrameTitles();

  // DocumentWindows
  void documentOpened(BridgeDoc& document) override;
  // The saved document's path goes to the top of the recent files.
  void documentSaved(BridgeDoc& document) override;
  void documentClosing(BridgeDoc& document) override;
  // From the child windows.
  bool childClosing(ChildFrm& child);
  void childDestroyed(ChildFrm& child);

  // Tabs and full screen ----------------------------------------------------------------------
  bool isWorkbookMode() const;
  void setWorkbookMode(bool on);
  void OnWorkbookTabs() { setWorkbookMode(!isWorkbookMode()); }
  void OnFullScreen();

  // Window menu -------------------------------------------------------------------------------
  // Another window of the active view's kind on the same document; null when there is no view.
  ChildFrm* OnWindowNew();
  // The active window and a new one of its kind side by side, as windows.
  void OnWindowSplit();
  // Cascade, Tile (one above another), Tile Vertically (side by side) or Arrange Icons (the
  // minimised windows along the bottom); the tabs give way to windows first.
  void arrangeWindows(int commandId);

  // Printing ----------------------------------------------------------------------------------
  // A view that does not print itself prints what it shows, scaled to fit the page.
  static bool printWidgetPage(QWidget& widget, QPrinter& printer);

  // Units and specification -------------------------------------------------------------------
  UnitComboMap& unitCombos() { return unitCombos_; }
  void syncUnitCombos(const UnitsCfg& units) override;
  void OnUserUnits(int commandId);
  // The entry the document's specification matches, or -1.
  int currentSpecificationIndex() const;
  void syncSpecificationCombo(QComboBox* combo) const;
  void OnUpdateSpecification();
  void applySpecificationChoice(int index);
  QComboBox* specificationCombo() const { return specCombo_; }

  // Files -------------------------------------------------------------------------------------
  QStringList recentFiles() const { return recentFiles_; }
  void addRecentFile(const std::string& path);
  // Asks to save and close the open document first; a file that does not open leaves the list.
  BridgeDoc* openFromWindow(const std::string& path);
  BridgeDoc* openRecentFile(int index);
  // The first local file of a drop, through openFromWindow; false when there is none.
  bool openDroppedFiles(const QList<QUrl>& urls);

  // Help --------------------------------------------------------------------------------------
  // The folder of the help pages; beside the program unless set.
  void setHelpFolder(const QString& folder) { helpFolder_ = folder; }
  QString helpIndexPath() const;
  void OnHelp();
  QTextBrowser* helpWindow() const { return helpWindow_; }

  // Status bar --------------------------------------------------------------------------------
  void setStatusPaneText(int pane, const QString& text);
  QLabel* messagePane() const { return messagePane_; }
  QWidget* progressArea() const { return progressArea_; }
  // A bar of steps in the progress area; the range is not limited to 16 bits.
  void beginProgressBar(int steps);
  void stepProgressBar();
  void endProgressBar();
  QProgressBar* progressBar() const { return progressBar_; }
  // The program's message sink, installed while the window exists.
  MFCMessagePump& messagePump() { return *pump_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Commands dropped on a toolbar from the customisation sheet.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct ViewTemplateEntry {
    ViewFactory factory;
    bool isDefault = false;
  };

  void createActions();
  void createMenus();
  void setupToolbars();
  QComboBox* makeUnitCombo(QToolBar* bar, int commandId);
  // The command of a toolbar entry; 0 for a separator or an entry of no command.
  int commandOfEntry(const QToolBar& bar, QAction* entry) const;
  void saveToolbarLayout() const;
  void restoreToolbarLayout();
  void createStatusBar();
  void showMenu(int menuId);
  void refreshRecentActions();
  void saveSettings() const;
  void restoreSettings();
  void configureTabBar();
  ChildFrm* openView(BridgeDoc& document, int commandId);
  ChildFrm* childOf(const ShellView* view) const;
  void applyUpdate(QAction* action, const CommandUpdate& update);
  bool routeCommand(int commandId);
  // The unit drop-downs show the active document's units.
  void syncToActiveDocument();

  // Handlers by level; each answers whether it knew the command.
  bool frameCommand(int commandId, CommandUpdate* update);
  bool documentCommand(BridgeDoc& document, int commandId, CommandUpdate* update);
  bool applicationCommand(int commandId, CommandUpdate* update);
  bool zoomCommand(int commandId, CommandUpdate* update);
  void OnViewCommandUpdate(CommandUpdate& update) const;
  void OnFilePrintSetup();
  void printActiveViewAsShown(bool preview);
  // A command of the document's menu or toolbars only: it needs an open document.
  static bool needsDocument(int commandId);

  OrvaleApp& app_;
  QMdiArea* mdi_ = nullptr;
  std::map<int, ViewTemplateEntry> viewTable_;
  UnitComboMap unitCombos_;
  std::map<int, QAction*> actions_;
  std::map<int, std::vector<QMenu*>> menus_;
  int currentMenu_ = 0;
  std::map<int, QToolBar*> toolbars_;
  QComboBox* specCombo_ = nullptr;
  QLabel* messagePane_ = nullptr;
  QWidget* progressArea_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  std::unique_ptr<MFCMessagePump> pump_;
  QTimer idleTimer_;
  QStringList recentFiles_;
  QString helpFolder_;
  QTextBrowser* helpWindow_ = nullptr;
  bool closingDocument_ = false;
  ChildFrm* childInClose_ = nullptr;
  bool tearingDown_ = false;
  QPointer<CustomizeSheet> customizeSheet_;
};
