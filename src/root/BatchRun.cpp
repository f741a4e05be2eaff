#include "root/BatchRun.h"

#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "core/TextUtils.h"
#include "graphs/ReportDrawing.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "report/ReportException.h"
#include "report/ReportManager.h"
#include "report/TextWriter.h"
#include "root/AnalysisDriver.h"
#include "root/DocumentFile.h"
#include "root/ErrorMessage.h"

namespace batch_run {

constexpr const char* kModelUndefined =
    "The model is currently undefined.\r\n\r\n"
    "The model must be defined before an analysis may\r\n"
    "be performed.  Define the model by creating and\r\n"
    "attaching spans, bents or columns.";
constexpr const char* kCablePathsInvalid =
    "The model has been changed such that some prestress\r\n"
    "cable paths are no longer valid.  Invoke the prestress\r\n"
    "cable dialog to update the cables paths.";
constexpr const char* kAnalyzing = "Analyzing Model...";
constexpr const char* kCreatingReports = "Creating Reports...";
// The window says the same of a cancel.
constexpr const char* kCanceled = kAnalysisCanceled;
constexpr const char* kNoReport = "The analysis did not complete: no report was written";
constexpr const char* kOutOfMemory =
    "Out of memory: the run needed more memory than the system allows it (std::bad_alloc); "
    "no report was written";
constexpr double kReportWidth = 90.0;

// During a batch the engine's messages go to the log instead of a box nobody may be there to
// close; status, progress and the cancel query still reach the program's sink.
class BatchSink : public MessagePump {
 public:
  explicit BatchSink(MessagePump& sink) : sink_(sink) { statusText_ = sink.getStatusText(); }

  void addMessage(UserMessage message) override {
    if (!message.text.empty()) messages_.push_back(std::move(message.text));
  }
  void setStatusText(std::string text) override {
    statusText_ = text;
    sink_.setStatusText(std::move(text));
  }
  void beginProgress(int stepCount, std::string text) override {
    sink_.beginProgress(stepCount, std::move(text));
  }
  void stepProgress(std::string text) override { sink_.stepProgress(std::move(text)); }
  void endProgress() override { sink_.endProgress(); }
  void resetCancel() override { sink_.resetCancel(); }
  bool isCancelRequested() override { return sink_.isCancelRequested(); }
  void setWaitCursor(WaitCursor& cursor) override { sink_.setWaitCursor(cursor); }

  // The messages of the file so far, and none after.
  std::vector<std::string> take() { return std::exchange(messages_, {}); }

 private:
  MessagePump& sink_;
};

// What one document of the batch came to.
struct Outcome {
  std::vector<std::string> problems;
  std::string reportError;
  bool canceled = false;
  bool reportWritten = false;
};

// Load, check, analyse and report one document. Errors of the analysis are the document's
// problems; anything else thrown leaves to the caller, which logs it.
void runDocument(AppManager& manager, const std::string& file, BatchRun::Observer& tell, BatchSink& sink,
                 Outcome& outcome) {
  // Nothing of the document before may stay: a file that holds less than a whole bridge would
  // otherwise be analysed with the rest of the one before.
  manager.reset();
  try {
    loadDocument(manager, file);
  } catch (const PersistenceException&) {
    outcome.problems.push_back(userMessageOf());
    return;
  }
  manager.resetStatus();
  // The report's title page and page footers name the document by its full path.
  std::error_code noPath;
  const std::filesystem::path absolute = std::filesystem::absolute(file, noPath);
  manager.setName(noPath ? file : absolute.string());
  std::string refusal = modelAnalysisProblem(manager);
  // Without spans the driver would solve an empty frame and pass every stage.
  if (refusal.empty()) refusal = nothingToAnalyse(manager);
  if (!refusal.empty()) {
    outcome.problems.push_back(refusal);
    return;
  }
  tell.analysisStarting(file);
  reportStatus(kAnalyzing);
  std::string error;
  try {
    manager.runAnalysis();
    outcome.canceled = cancelRequested();
  } catch (const MsgErrException& failure) {
    error = failure.getText();
    finishProgress();
  } catch (const std::runtime_error& failure) {
    error = failure.what();
    finishProgress();
  }
  // The engine's messages of this file, the error that ended it last and only once.
  for (std::string& message : analysisStopReasons(sink.take(), error, false))
    outcome.problems.push_back(std::move(message));
  if (!outcome.canceled && error.empty()) tell.analysisEnded(file);
  if (!outcome.canceled && manager.stageReached(AnalysisStage::specCheck)) {
    const std::string reportPath = BatchRun::reportPathOf(file);
    reportStatus(kCreatingReports);
    tell.reportStarting(reportPath);
    outcome.reportError = BatchRun::writeReportFile(manager, reportPath, file);
    if (outcome.reportError.empty()) {
      outcome.reportWritten = true;
      tell.reportWritten(reportPath);
    }
  } else if (!outcome.canceled && error.empty()) {
    // Whatever stopped it short has said why; the log says what it cost.
    outcome.problems.push_back(kNoReport);
  }
}

}  // namespace batch_run

std::string modelAnalysisProblem(const AppManager& manager) {
  BridgeModel* model = manager.getBridgeModel();
  BridgeConnectivity* connectivity = model ? model->getConnectivity() : nullptr;
  if (connectivity == nullptr ||
      (connectivity->getFirstSpan() == nullptr && connectivity->getFirstSubstructure() == nullptr))
    return batch_run::kModelUndefined;
  // A value of no meaning (a span length that is not positive) would otherwise surface as a
  // fault of whatever reads it first, such as the cable paths.
  if (std::string problem = model->findValueProblem(); !problem.empty()) return problem;
  if (model->hasPrestressCables()) {
    model->buildFrames();
    model->assignCablesToFrames();
    std::string problem;
    if (!model->areCablePathsValid(&problem))
      return problem.empty() ? std::string(batch_run::kCablePathsInvalid)
                             : std::string(batch_run::kCablePathsInvalid) + "\r\n\r\n" + problem;
  }
  return {};
}

std::string BatchRun::reportPathOf(const std::string& documentPath) {
  return removeFileExtension(documentPath) + ".ovr";
}

std::string BatchRun::reportReplacesDocument(const std::string& documentPath, const std::string& reportPath) {
  // The same file by device and inode: a document saved with the report's extension, a link to
  // it or a second hard link of it would all be overwritten by the report.
  std::error_code unknown;
  if (documentPath.empty() || !std::filesystem::equivalent(documentPath, reportPath, unknown)) return {};
  return "No report was written: " + reportPath + " is the document itself, which the report would replace";
}

std::string BatchRun::writeReportFile(AppManager& manager, const std::string& reportPath,
                                      const std::string& documentPath) {
  ReportManager* reports = manager.getReportManager();
  if (reports == nullptr) return "Cannot Open the File " + reportPath;
  if (std::string refusal = reportReplacesDocument(documentPath, reportPath); !refusal.empty()) return refusal;
  TextWriter writer;
  ReportDrawing drawing(nullptr, reports);
  try {
    writer.open(reportPath);
    writer.setPageWidth(batch_run::kReportWidth);
    drawing.writeReport(writer);
    writer.close();
  } catch (const ReportException& error) {
    return error.what();
  }
  return {};
}

std::string BatchRun::messageOf(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return batch_run::kOutOfMemory;
  } catch (...) {
  }
  return userMessageOf(error);
}

void BatchRun::appendToLog(std::vector<std::string>& log, const std::string& file,
                           const std::vector<std::string>& messages) {
  log.insert(log.end(), {"", "", "", std::string(66, '-'), file, ""});
  log.insert(log.end(), messages.begin(), messages.end());
}

std::string BatchRun::getLogText() const {
  std::string text;
  for (std::size_t i = 0; i < log_.size(); ++i) text += (i ? "\r\n" : "") + log_[i];
  return text;
}

bool BatchRun::run(std::vector<std::string> files, Observer* observer) {
  Observer silent;
  Observer& tell = observer ? *observer : silent;
  log_.clear();
  reports_ = 0;
  canceled_ = false;
  std::erase(files, std::string());
  if (files.empty()) return false;
  // An Esc pressed before the run counts from its start.
  resetCancelRequest();
  (void)cancelRequested();
  batch_run::BatchSink sink(documentContext().get<MessagePump>());
  ScopedDocumentContext batch(ScopedDocumentContext::Overlay::program);
  batch.set<MessagePump>(&sink);

  for (const std::string& file : files) {
    tell.fileStarting(file);
    batch_run::Outcome outcome;
    try {
      batch_run::runDocument(manager_, file, tell, sink, outcome);
    } catch (...) {
      // Out of memory or a fault of the program: the document's results are incomplete, so the
      // manager no longer counts them as made. The next document is read afresh.
      finishProgress();
      for (std::string& message : sink.take()) outcome.problems.push_back(std::move(message));
      outcome.problems.push_back(messageOf());
      manager_.resetStatus();
    }
    if (outcome.reportWritten) ++reports_;
    for (std::string& message : sink.take()) outcome.problems.push_back(std::move(message));
    if (outcome.canceled) {
      canceled_ = true;
      appendToLog(log_, file, {batch_run::kCanceled});
      break;
    }
    if (!outcome.reportError.empty()) outcome.problems.push_back(outcome.reportError);
    if (!outcome.problems.empty()) appendToLog(log_, file, outcome.problems);
  }
  return true;
}
