#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DialogRegistry.h"
#include "core/AnalysisStage.h"
#include "root/BatchRun.h"

class AppManager;
class BaseMaterial;
class BridgeCmd;
class BridgeModelInput;
class BridgeObject;
class DocumentView;
class OrvaleApp;
struct CommandUpdate;

// The document of the one open bridge. It owns no model data: the model, the loads, the settings
// and the results live in the AppManager, which the document fills afresh on New, reads on Open
// and writes on Save, and clears when it goes. Every change of the model comes through it, as an
// undoable command (executeCommand) or as a direct edit reported afterwards
// (notifyModelChanged), so that the results are dropped, the modified mark follows and the views
// are told.
//
// The modified mark: the document remembers the history's position mark at the last New, Open or
// Save (a number, never a pointer to a command that may be gone by now) and whether a direct edit
// happened since; after every command, undo and redo it is modified exactly when the position
// differs from the remembered one or such an edit is pending. A direct edit is not in the
// history, so no undo or redo may clear it; only a save does.
//
// It talks to the user only through the installed ShellServices, never through a window.
class BridgeDoc {
 public:
  BridgeDoc(OrvaleApp& app, AppManager& manager);
  // Clears the AppManager: the model belongs to this document and goes with it.
  ~BridgeDoc();
  BridgeDoc(const BridgeDoc&) = delete;
  BridgeDoc& operator=(const BridgeDoc&) = delete;

  // Life cycle, as the application drives it. Each answers whether it worked.
  bool OnNewDocument();
  // A failed open clears the AppManager: no partly read model stays behind.
  bool OnOpenDocument(const std::string& path);
  // A failed save changes nothing: not the model, the mark, the flag nor the file on disk.
  bool OnSaveDocument(const std::string& path);
  // Loads or saves the whole document; a failure is shown as "Persistence Error: ..." with its
  // check point and answers false. Also the batch run's way of reading a document.
  // With failure given, the message goes there instead of to the user.
  bool persistDocument(const std::string& path, bool loading, std::string* failure = nullptr);

  // The save prompt before the document goes: true when the caller may go on (nothing to save,
  // No, or Yes and the save worked), false for Cancel or a save that did not happen.
  bool SaveModified();
  // Saves under the document's path, or asks for one first when it has none.
  bool DoFileSave();
  // Saves under the path; an empty path asks for one, and an empty answer (Cancel) does nothing.
  bool DoSave(const std::string& path);
  void OnFileSave() { DoFileSave(); }
  void OnFileSaveAs() { DoSave({}); }

  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  const std::string& GetPathName() const { return pathName_; }
  void SetPathName(const std::string& path) { pathName_ = path; }
  // The file name of the path, or "Untitled" before the document has one.
  std::string GetTitle() const;

  // Views. Not owned: a view detaches itself before it goes.
  void AddView(DocumentView& view);
  void RemoveView(DocumentView& view);
  // Every view but the sender gets OnUpdate with the hint.
  void UpdateAllViews(DocumentView* sender, std::int32_t hint);
  // The hint of the update as an analysis starts: the results are being made again, and the
  // choices made over the last ones (the graph shown) wait for the new ones.
  static constexpr std::int32_t kAnalysisStartingHint = 0x40000000;
  // The first attached view of that command id, or null.
  DocumentView* findView(int viewCommandId) const;

  // Edits. The command is the document's from now on. record: kept in the history for undo;
  // otherwise it runs once and is deleted, and nothing else happens. isLast: the last of a batch
  // handed over together, after which the views are updated once and the catalogue rebuilt.
  void executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast = true, bool record = true);
  // After a direct change of the model, the loads or the settings.
  void notifyModelChanged();
  // n commands; n <= 0 means all of them. A step whose undo or redo would take out an object that
  // something edited outside the history still names (a lane layout row naming the span a create
  // brought) is refused: the steps go back as they were and the message names what refers to it.
  // Answers whether the steps were taken.
  bool undoCommands(int n);
  bool redoCommands(int n);
  // The first reference kept outside the history (a lane layout row) to an object the model no
  // longer holds, in the words of its dialog; empty when there is none.
  std::string findLostReference();
  // Undo (back) or redo of n steps, refused as undoCommands says.
  bool stepThroughHistory(int n, bool back);
  void updateViewsAfterCommand(std::int32_t mask);
  // A negative id updates every view; otherwise only the open view of that kind, if any.
  void refreshView(int viewCommandId);
  // The shortcut part of a menu item's text: from its last tab to the end, the tab included (the
  // whole text when it has no tab); empty when the menu does not hold the command.
  static std::string getMenuShortcutText(int menuId, int commandId);

  void OnEditUndo() { undoCommands(1); }
  void OnEditRedo() { redoCommands(1); }
  void OnUpdateEditUndo(CommandUpdate& update) const;
  void OnUpdateEditRedo(CommandUpdate& update) const;
  void OnRefresh() { updateViewsAfterCommand(0); }

  // Analysis. Whether the model may be analysed or exported; shows why not.
  bool checkModel();
  // Why the model may not be analysed, or empty.
  std::string modelProblem() const;
  // Checks, asks to save, asks again before a second analysis, then runs it with the progress
  // notice and Esc to cancel; a complete run updates the views. A run without results (refused,
  // failed, cancelled or stopped short) says why in a box, in the batch's words, and leaves the
  // reason with the document for the report's title page.
  void OnAnalyze();
  // What a batch run tells its caller as it goes, besides the log: the console batch prints its
  // progress and summaries from it.
  using BatchObserver = BatchRun::Observer;
  // Loads and analyses each file in turn and writes its report beside it; what went wrong is
  // collected in the log and shown once at the end. False for an empty list. The engine's batch
  // run (BatchRun) does the work; the document adds the window's part: the history cleared, the
  // busy notice, the title naming each file, the views and the log's box.
  bool runBatch(std::vector<std::string> files, BatchObserver* observer = nullptr);
  const std::vector<std::string>& getBatchLog() const { return batchLog_; }
  // Report files the last batch wrote.
  int getBatchReportCount() const { return batchReports_; }

  // Exports and import. The file dialog of the kind ("Save" opens a save dialog, anything else an
  // open dialog); the path chosen, or empty for Cancel.
  std::string chooseFileName(const std::string& defaultName, const std::string& mode,
                             const std::string& kind);
  // Whether the analysis reached the stage; says why not.
  bool requireStage(AnalysisStage stage);
  // Each answers whether the file was written; a refusal or a failure of the writer has been shown
  // and leaves the chosen file as it was.
  bool OnFileExportCavorel();
  bool OnFileExportQuorvin();
  bool OnFileExportSAP();
  bool OnFileSaveFEResults();
  bool OnFileSaveFEInput();
  // Builds the model of this new document from a card file, in LFD and US units; what the cards
  // got wrong is shown at the end. False for an empty path or a file that cannot be read.
  bool importHXW(std::string path);
  // Makes "Concrete 1", "Steel 1" or "Prestress 1" as an undoable new material when the model
  // has no material of the class ("Concrete", "Steel", "Prestress").
  void ensureDefaultMaterial(const std::string& className);
  // That default material, not yet in the model, and the place it goes; null when the model has
  // a material of the class already or the class is none of the three.
  static std::unique_ptr<BaseMaterial> makeDefaultMaterial(const BridgeModelInput& input,
                                                           const std::string& className, int& index);

  // The document menu's model and load dialogs: each makes sure of the default materials its
  // dialog needs, then opens it on the object to show first.
  void OnInternalSettings();
  void OnGeneralInformation();
  void OnHorizontalAlignment();
  void OnVerticalAlignment();
  void OnCrossSections();
  void OnMaterials();
  void OnStiffnessCoefficients();
  void OnSpans();
  void OnColumnTypes();
  void OnBents();
  void OnSupports();
  void OnPrestressCablePaths();
  void OnFlexuralReinforcement();
  void OnShearReinforcement();
  void OnLoadControl();
  void OnLoadFactors();
  void OnDeadLoad();
  void OnAdditionalDeadLoad();
  void OnTemperatureLoad();
  void OnCreepShrinkageLoad();
  void OnDynamicLoadAllowance();
  void OnNumberOfLanes();
  void OnLiveLoadTrucks();
  void OnLiveLoadLanes();
  void OnLiveLoadVehicles();
  void OnUserLoads();
  // OK refreshes the report view (graph view), even when nothing changed.
  void OnReportDetails();
  void OnGraphDetails();
  // Spans, bents and column types: always on while the document is open.
  void OnUpdateMemberCommands(CommandUpdate& update) const;
  // On once the analysis has started and the dialog is there.
  void OnUpdateGraphDetails(CommandUpdate& update) const;
  // Runs or updates a command of the document menu; false for any other command.
  bool documentMenuCommand(int commandId, CommandUpdate* update);

  // What the menu commands open first: the first span of the connectivity (0 without one), the
  // first bent in bridge order (0 without one), the first support in bridge order that was not
  // generated at a free span end (-1 without one).
  int firstSpanIndex() const;
  int firstBentIndex() const;
  int firstSupportIndex() const;

  // Open a dialog on one object, by its index in the model input's list of its kind; the result
  // is not looked at. A column opens the bents dialog on its bent and its place in that bent.
  void editSpan(int spanIndex);
  void editBent(int bentIndex);
  void editColumn(int columnIndex);
  void editColumnType(int index);
  // -1: the dialog's default support.
  void editSupport(int supportIndex);
  void editPrestressCable(int index);
  void editFlexuralReinforcement(int index);
  void editShearReinforcement(int index);
  // The dialog of a model object that was double-clicked or chosen from its menu; an object of
  // another class opens nothing. The default materials are not made on this road.
  void editObjectProperties(BridgeObject& object);
  // The object's context menu at a screen point, and what the user chose from it.
  void showObjectMenu(BridgeObject& object, int x, int y);

  AppManager& getAppManager() const { return manager_; }
  // The history's position mark at the last New, Open or Save.
  std::uint64_t getSavedMark() const { return savedMark_; }

 private:
  std::uint64_t currentMark() const;
  // A document just made, read or written is clean.
  void markClean();
  bool exportBentFile(DialogRegistry::BentProgram program);
  bool saveFEFile(bool withResults);
  // An analysis refused before it ran: the reason is the report's, and an open report view says it.
  void endWithoutResults(const std::string& reason);

  OrvaleApp& app_;
  AppManager& manager_;
  std::string pathName_;
  // The name the document holds (its file's "Name"), whatever name an analysis gives the manager.
  std::string storedName_;
  bool modified_ = false;
  std::uint64_t savedMark_ = 0;
  // A direct edit since the last New, Open or Save.
  bool directEdit_ = false;
  std::vector<DocumentView*> views_;
  std::vector<std::string> batchLog_;
  int batchReports_ = 0;
};
