#include "app/BridgeDoc.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/BridgeCmd.h"
#include "app/CommandTable.h"
#include "app/CommandUpdate.h"
#include "app/DocumentView.h"
#include "app/MFCMessagePump.h"
#include "app/ObjectReferences.h"
#include "app/OrvaleApp.h"
#include "app/ShellServices.h"
#include "core/AppManager.h"
#include "core/CommandHistory.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "model/BridgeModel.h"
#include "root/AnalysisDriver.h"
#include "root/BatchRun.h"
#include "root/DocumentFile.h"
#include "root/ErrorMessage.h"
#include "ui/FileDialogService.h"
#include "ui/MessageBoxService.h"

namespace {

constexpr const char* kUntitled = "Untitled";
constexpr const char* kDocumentFilter = "Orvale Files (*.orv)|*.orv|All Files (*.*)|*.*||";
constexpr const char* kDocumentExtension = "orv";

}  // namespace

BridgeDoc::BridgeDoc(OrvaleApp& app, AppManager& manager) : app_(app), manager_(manager) {}

BridgeDoc::~BridgeDoc() {
  manager_.clear();
}

std::uint64_t BridgeDoc::currentMark() const {
  const CommandHistory* history = manager_.getCommandHistory();
  return history ? history->getCurrentMark() : 0;
}

void BridgeDoc::markClean() {
  savedMark_ = currentMark();
  directEdit_ = false;
  SetModifiedFlag(false);
}

bool BridgeDoc::OnNewDocument() {
  // A new document starts in the unit system the previous one left behind.
  const UnitsCfg* preset = manager_.getUserUnitSystem() == 0 ? app_.getSIUnits() : app_.getUSUnits();
  manager_.setUnitsCfg(*preset);
  manager_.reset();
  // A new document has no name of its own; a name an earlier analysis gave the manager is not it.
  manager_.setName(std::string());
  storedName_.clear();
  pathName_.clear();
  markClean();
  return true;
}

bool BridgeDoc::OnOpenDocument(const std::string& path) {
  WaitCursorScope wait;
  if (!persistDocument(path, true)) {
    manager_.clear();
    return false;
  }
  manager_.getCommandHistory()->clear();
  markClean();
  return true;
}

bool BridgeDoc::OnSaveDocument(const std::string& path) {
  WaitCursorScope wait;
  if (!persistDocument(path, false)) return false;
  // The history stays, so undoing past the save point marks the document modified again.
  markClean();
  return true;
}

bool BridgeDoc::persistDocument(const std::string& path, bool loading, std::string* failure) {
  try {
    if (loading) {
      loadDocument(manager_, path);
      storedName_ = manager_.getName();
    } else {
      const DocumentHeader header{OrvaleApp::getVersionString("ProductName"),
                                  OrvaleApp::getVersionString("ProductVersion"),
                                  OrvaleApp::getVersionString("SpecialBuild")};
      // An analysis names the manager after the file for the report; the document keeps the
      // name it was read with.
      struct RestoreName {
        AppManager& manager;
        std::string name;
        ~RestoreName() { manager.setName(name); }
      } restore{manager_, manager_.getName()};
      manager_.setName(storedName_);
      saveDocument(manager_, path, header);
    }
  } catch (const PersistenceException&) {
    if (failure) {
      *failure = userMessageOf();
    } else {
      // The box may come long after the user chose the file (a recent file, a command line), and
      // the reader's message gives only a line: say which file it is in.
      std::string message = userMessageOf();
      if (loading) message += "\r\n\r\nThe document " + path + " could not be opened.";
      showMessage(message);
    }
    return false;
  }
  return true;
}

std::string BridgeDoc::GetTitle() const {
  if (pathName_.empty()) return kUntitled;
  return std::filesystem::path(pathName_).filename().string();
}

bool BridgeDoc::SaveModified() {
  if (!IsModified()) return true;
  switch (askYesNoCancel("Save changes to " + GetTitle() + "?")) {
    case MessageBoxService::answerYes:
      return DoFileSave();
    case MessageBoxService::answerNo:
      return true;
    default:
      return false;
  }
}

bool BridgeDoc::DoFileSave() {
  return DoSave(pathName_);
}

bool BridgeDoc::DoSave(const std::string& path) {
  std::string target = path;
  if (target.empty()) {
    FileDialogService::Request request;
    request.save = true;
    request.defaultExtension = kDocumentExtension;
    request.initialName = pathName_.empty() ? GetTitle() : pathName_;
    request.filter = kDocumentFilter;
    const std::vector<std::string> chosen = shellServices().fileDialog().chooseFiles(request);
    if (chosen.empty() || chosen.front().empty()) return false;
    target = chosen.front();
  }
  if (!OnSaveDocument(target)) return false;
  SetPathName(target);
  // Saves asked for by Analyze, New, Open or Close count as much as File > Save.
  if (DocumentWindows* windows = app_.getDocumentWindows()) windows->documentSaved(*this);
  return true;
}

void BridgeDoc::AddView(DocumentView& view) {
  if (std::find(views_.begin(), views_.end(), &view) == views_.end()) views_.push_back(&view);
}

void BridgeDoc::RemoveView(DocumentView& view) {
  views_.erase(std::remove(views_.begin(), views_.end(), &view), views_.end());
}

void BridgeDoc::UpdateAllViews(DocumentView* sender, std::int32_t hint) {
  // A view's update may open or close another view; walk a copy.
  const std::vector<DocumentView*> views = views_;
  for (DocumentView* view : views)
    if (view != sender) view->OnUpdate(hint);
}

DocumentView* BridgeDoc::findView(int viewCommandId) const {
  for (DocumentView* view : views_)
    if (view->getViewCommandId() == viewCommandId) return view;
  return nullptr;
}

void BridgeDoc::executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) {
  if (!command) return;
  command->setBridgeModel(manager_.getBridgeModel());
  manager_.resetStatus();
  if (!record) {
    command->execute();
    return;
  }
  const std::int32_t mask = command->getUpdateMask();
  // The history runs the command; it gives it back only when it does not record it, and then
  // the command goes here.
  (void)manager_.getCommandHistory()->addAndExecute(std::move(command));
  if (!isLast) return;
  updateViewsAfterCommand(mask);
  manager_.rebuildResultInfo();
}

namespace bridge_doc {

// The refusal of an undo or redo that would leave a row naming an object no longer there.
std::string refusedStepText(const std::string& step, const std::string& referrer) {
  return step + " is refused: afterwards " + referrer +
         " would name an object that is no longer in the document.  Change or delete that row first, then " +
         (step == "Undo" ? "undo" : "redo") + " again.";
}

}  // namespace bridge_doc

void BridgeDoc::notifyModelChanged() {
  manager_.resetStatus();
  manager_.rebuildResultInfo();
  directEdit_ = true;
  SetModifiedFlag(true);
  UpdateAllViews(nullptr, 0);
}

namespace {

// Every command in the document's history is a BridgeCmd; anything else adds nothing to the hint.
std::int32_t combinedMask(const std::list<Command*>& commands) {
  std::int32_t mask = 0;
  for (const Command* command : commands)
    if (const auto* edit = dynamic_cast<const BridgeCmd*>(command)) mask |= edit->getUpdateMask();
  return mask;
}

}  // namespace

bool BridgeDoc::undoCommands(int n) {
  return stepThroughHistory(n, true);
}

bool BridgeDoc::redoCommands(int n) {
  return stepThroughHistory(n, false);
}

bool BridgeDoc::stepThroughHistory(int n, bool back) {
  CommandHistory& history = *manager_.getCommandHistory();
  const std::int32_t mask = combinedMask(back ? history.undoList(n) : history.redoList(n));
  manager_.resetStatus();
  manager_.rebuildResultInfo();
  const int steps = n <= 0 ? history.getCount() : n;
  const int taken = static_cast<int>((back ? history.undoList(steps) : history.redoList(steps)).size());
  const auto step = [&history, taken](bool undo) { undo ? history.undo(taken) : history.redo(taken); };
  step(back);
  std::string lost = taken > 0 ? findLostReference() : std::string();
  if (!lost.empty()) {
    step(!back);
    // A document that had lost the reference before is not held to it.
    if (!findLostReference().empty()) {
      step(back);
      lost.clear();
    }
  }
  updateViewsAfterCommand(mask);
  if (lost.empty()) return true;
  shellServices().messageBox().showMessage(bridge_doc::refusedStepText(back ? "Undo" : "Redo", lost));
  return false;
}

std::string BridgeDoc::findLostReference() {
  const BridgeModel* model = manager_.getBridgeModel();
  if (model == nullptr || model->getModelInput() == nullptr) return {};
  return object_references::findLostReference(*model->getModelInput(), manager_.getLoadManager());
}

void BridgeDoc::updateViewsAfterCommand(std::int32_t mask) {
  SetModifiedFlag(directEdit_ || currentMark() != savedMark_);
  UpdateAllViews(nullptr, mask);
}

void BridgeDoc::refreshView(int viewCommandId) {
  WaitCursorScope wait;
  const std::string previousStatus = currentStatusText();
  reportStatus("Updating View...");
  // The status text comes back however the update ends.
  struct RestoreStatus {
    const std::string& text;
    ~RestoreStatus() { reportStatus(text); }
  } restore{previousStatus};
  if (viewCommandId < 0) {
    UpdateAllViews(nullptr, 0);
    return;
  }
  DocumentView* view = findView(viewCommandId);
  if (view == nullptr) return;
  switch (viewCommandId) {
    case command_ids::viewModel:
    case command_ids::viewReport:
    case command_ids::viewGraph:
      view->OnUpdate(0);
      break;
    default:
      // The moving-truck view keeps its placement: it is only painted again.
      view->invalidateView();
      break;
  }
}

std::string BridgeDoc::getMenuShortcutText(int menuId, int commandId) {
  const CommandEntry* entry = findMenuCommand(menuId, commandId);
  if (entry == nullptr) return {};
  const std::string text = entry->menuText;
  const std::size_t tab = text.rfind('\t');
  return tab == std::string::npos ? text : text.substr(tab);
}

void BridgeDoc::OnUpdateEditUndo(CommandUpdate& update) const {
  const CommandHistory* history = manager_.getCommandHistory();
  const bool can = history != nullptr && history->canUndo();
  update.enable(can);
  update.setText((can ? "&Undo " + history->undoDescription() : std::string("Nothing to Undo")) +
                 getMenuShortcutText(command_ids::documentMenu, command_ids::editUndo));
}

void BridgeDoc::OnUpdateEditRedo(CommandUpdate& update) const {
  const CommandHistory* history = manager_.getCommandHistory();
  const bool can = history != nullptr && history->canRedo();
  update.enable(can);
  update.setText((can ? "&Redo " + history->redoDescription() : std::string("Nothing to Redo")) +
                 getMenuShortcutText(command_ids::documentMenu, command_ids::editRedo));
}

// Analysis ----------------------------------------------------------------------------------

namespace {

constexpr const char* kAnalyzing = "Analyzing Model...";

// Hears what the engine reports during an analysis on its way to the window's sink, which shows
// it as ever: the end of the run then knows what the user has seen, and the report gets the
// words. Everything else goes to the sink unchanged.
class RunListener : public MessagePump {
 public:
  explicit RunListener(MessagePump& sink) : sink_(sink) { statusText_ = sink.getStatusText(); }

  void addMessage(UserMessage message) override {
    if (!message.text.empty()) heard_.push_back(message.text);
    if (message.flush) shown_.push_back(message.text);
    sink_.addMessage(std::move(message));
    follow();
  }
  void setStatusText(std::string text) override {
    sink_.setStatusText(std::move(text));
    follow();
  }
  void beginProgress(int stepCount, std::string text) override {
    sink_.beginProgress(stepCount, std::move(text));
    follow();
  }
  void stepProgress(std::string text) override {
    sink_.stepProgress(std::move(text));
    follow();
  }
  void endProgress() override {
    sink_.endProgress();
    follow();
  }
  void resetCancel() override { sink_.resetCancel(); }
  bool isCancelRequested() override { return sink_.isCancelRequested(); }
  void setWaitCursor(WaitCursor& cursor) override { sink_.setWaitCursor(cursor); }

  std::vector<std::string> takeHeard() { return std::exchange(heard_, {}); }
  // Whether a box has shown the text: the sink shows every flushing message at once.
  bool wasShown(const std::string& text) const {
    return !text.empty() && std::find(shown_.begin(), shown_.end(), text) != shown_.end();
  }

 private:
  // The status text asked of the engine is the sink's, which its progress also sets.
  void follow() { statusText_ = sink_.getStatusText(); }

  MessagePump& sink_;
  std::vector<std::string> heard_;
  std::vector<std::string> shown_;
};

// The busy cursor of a long run, shown again after the message sink let the window system work.
class RunWaitCursor : public WaitCursor {
 public:
  void restore() override { shellServices().restoreWaitCursor(); }
};

// Everything a long run sets up and takes down: the notice that Esc stops it, the busy cursor, the
// status text as it was, and the cancel state, reset and asked once so that an Esc pressed before
// the run counts from the start.
class LongRun {
 public:
  LongRun() : previousStatus_(currentStatusText()) {
    shellServices().showProgressNotice(true);
    attachWaitCursor(cursor_);
    resetCancelRequest();
    (void)cancelRequested();
  }
  ~LongRun() {
    reportStatus(previousStatus_);
    shellServices().showProgressNotice(false);
    // The window's sink keeps input away from the windows until the run says it is over.
    if (auto* sink = dynamic_cast<MFCMessagePump*>(documentContext().find<MessagePump>())) sink->endRun();
  }
  LongRun(const LongRun&) = delete;
  LongRun& operator=(const LongRun&) = delete;

 private:
  WaitCursorScope wait_;
  RunWaitCursor cursor_;
  std::string previousStatus_;
};

}  // namespace

std::string BridgeDoc::modelProblem() const {
  return modelAnalysisProblem(manager_);
}

bool BridgeDoc::checkModel() {
  const std::string problem = modelProblem();
  if (problem.empty()) return true;
  showMessage(problem);
  return false;
}

void BridgeDoc::OnAnalyze() {
  // The batch refuses the same models in the same words; without spans the driver would solve an
  // empty frame and pass every stage, which reads as success.
  std::string refusal = modelProblem();
  if (refusal.empty()) refusal = nothingToAnalyse(manager_);
  if (!refusal.empty()) {
    showMessage(refusal);
    endWithoutResults(refusal);
    return;
  }
  if (!SaveModified()) return;
  // The user declined to save command edits: the analysis would not match the file.
  if (currentMark() != savedMark_) {
    showMessage("Data must be saved before analyzing");
    return;
  }
  std::string question;
  if (manager_.stageReached(AnalysisStage::specCheck))
    question = "The model has already been analyzed.\r\n\r\nDo you want to re-analyze the model?";
  else if (manager_.stageReached(AnalysisStage::started))
    question = "An analysis has already been attempted.\r\n\r\nDo you want to re-analyze the model?";
  if (!question.empty() && askYesNoCancel(question) != MessageBoxService::answerYes) return;

  std::string error;
  bool canceled = false;
  bool errorShown = false;
  std::vector<std::string> heard;
  {
    LongRun run;
    reportStatus(kAnalyzing);
    manager_.resetStatus();
    UpdateAllViews(nullptr, kAnalysisStartingHint);
    manager_.setName(pathName_);
    RunListener listener(documentContext().get<MessagePump>());
    ScopedDocumentContext listening(ScopedDocumentContext::Overlay::program);
    listening.set<MessagePump>(&listener);
    try {
      manager_.runAnalysis();
      canceled = cancelRequested();
    } catch (const MsgErrException&) {
      error = userMessageOf();
    } catch (const std::runtime_error&) {
      error = userMessageOf();
    } catch (...) {
      // Out of memory or a fault of the program: the results are incomplete, as the batch says.
      error = BatchRun::messageOf();
      manager_.resetStatus();
    }
    heard = listener.takeHeard();
    errorShown = listener.wasShown(error);
  }
  // The box comes once the run is over, its notice gone and the status bar as it was; an error
  // raised through reportError has been shown already, one the engine only threw has not.
  if (canceled)
    showMessage(kAnalysisCanceled);
  else if (!error.empty() && !errorShown)
    reportMessage(error, true);
  if (!canceled && error.empty() && manager_.stageReached(AnalysisStage::specCheck)) {
    UpdateAllViews(nullptr, 0);
  } else {
    manager_.setStopReason(stopReasonText(analysisStopReasons(std::move(heard), error, canceled)));
    // A run stopped short (a failed design, no active loads) shows what it made, as a complete one
    // does; a failed or cancelled one leaves the views and only tells the report why.
    if (canceled || !error.empty()) {
      if (DocumentView* report = findView(command_ids::viewReport)) report->OnUpdate(0);
      return;
    }
    UpdateAllViews(nullptr, 0);
  }
  if (DocumentWindows* windows = app_.getDocumentWindows(); windows && windows->isModelViewActive())
    windows->showReportView();
}

void BridgeDoc::endWithoutResults(const std::string& reason) {
  manager_.setStopReason(reason);
  if (DocumentView* report = findView(command_ids::viewReport)) report->OnUpdate(0);
}

namespace batch_window {

// Whether the log says the file could not be read: its entry (a rule, the file, a blank line)
// opens with the reader's error.
bool lastFileUnread(const std::vector<std::string>& log, const std::string& file) {
  if (file.empty()) return false;
  for (std::size_t i = log.size(); i-- > 0;) {
    if (log[i] != file || i == 0 || log[i - 1] != std::string(66, '-')) continue;
    return i + 2 < log.size() && log[i + 2].rfind("Persistence Error", 0) == 0;
  }
  return false;
}

}  // namespace batch_window

namespace {

// The window's part of each document of a batch: its title names the file under analysis. The
// caller's observer hears everything else.
class WindowBatch : public BatchRun::Observer {
 public:
  WindowBatch(BridgeDoc& document, BatchRun::Observer& caller) : document_(document), caller_(caller) {}
  void fileStarting(const std::string& file) override {
    document_.SetPathName(file);
    caller_.fileStarting(file);
  }
  void analysisStarting(const std::string& file) override { caller_.analysisStarting(file); }
  void analysisEnded(const std::string& file) override { caller_.analysisEnded(file); }
  void reportStarting(const std::string& reportPath) override { caller_.reportStarting(reportPath); }
  void reportWritten(const std::string& reportPath) override { caller_.reportWritten(reportPath); }

 private:
  BridgeDoc& document_;
  BatchRun::Observer& caller_;
};

}  // namespace

bool BridgeDoc::runBatch(std::vector<std::string> files, BatchObserver* observer) {
  BatchObserver silent;
  batchLog_.clear();
  batchReports_ = 0;
  std::erase(files, std::string());
  if (files.empty()) return false;
  manager_.getCommandHistory()->clear();
  std::string logText;
  {
    LongRun run;
    UpdateAllViews(nullptr, 0);
    WindowBatch window(*this, observer ? *observer : silent);
    BatchRun batch(manager_);
    batch.run(std::move(files), &window);
    batchLog_ = batch.getLog();
    batchReports_ = batch.getReportCount();
    logText = batch.getLogText();
  }
  // The title named each file as it was read; a last file that could not be read left nothing of
  // itself in the document, which must not go on under its name (nor be saved over it).
  if (batch_window::lastFileUnread(batchLog_, pathName_)) SetPathName({});
  // The run is over before its log shows: the Esc notice has gone and the status bar no longer
  // says the reports are being made.
  if (!batchLog_.empty()) shellServices().showInformation(BatchRun::kHeading, logText);
  return true;
}
