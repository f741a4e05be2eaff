#pragma once

#include <exception>
#include <string>
#include <vector>

class AppManager;

// The batch run of the engine: each document of a list loaded into the manager, checked,
// analysed, and its report written beside it; what went wrong collected in a log, one block per
// document. It needs no window: the window's batch command and the command line's batch both run
// through it, each adding only its own part (the window its views and the log's box, the command
// line its progress lines and summary).
//
// The engine's messages of a document go to the log instead of to the open message sink, which
// keeps the status, the progress and the cancel query. An Esc (a cancel request) ends the whole
// batch after the document being analysed.
class BatchRun {
 public:
  // What the run tells its caller as it goes, besides the log. Every hook does nothing unless
  // overridden.
  class Observer {
   public:
    virtual ~Observer() = default;
    // The document is about to be loaded.
    virtual void fileStarting(const std::string& /*file*/) {}
    // The file loaded and passed the checks; its analysis starts now.
    virtual void analysisStarting(const std::string& /*file*/) {}
    // The analysis ended without an error and without a cancel; the results are in the manager.
    virtual void analysisEnded(const std::string& /*file*/) {}
    virtual void reportStarting(const std::string& /*reportPath*/) {}
    virtual void reportWritten(const std::string& /*reportPath*/) {}
  };

  // The heading the log is shown under.
  static constexpr const char* kHeading = "Batch Mode Warnings and Errors";

  // The run works on the manager's document, which it replaces document by document.
  explicit BatchRun(AppManager& manager) : manager_(manager) {}

  // Loads and analyses each file in turn and writes its report beside it. Empty names are
  // skipped; false for a list without a name. A failure of one document (it cannot be read, its
  // model is refused, its analysis fails or runs out of memory, its report cannot be written) is
  // logged under its path and the run goes on with the next.
  bool run(std::vector<std::string> files, Observer* observer = nullptr);

  // The log of the last run: per document with something to say, three empty lines, a line of
  // 66 "-", the path, an empty line, then the messages.
  const std::vector<std::string>& getLog() const { return log_; }
  // The log as one text, the lines joined by "\r\n".
  std::string getLogText() const;
  // Report files the last run wrote.
  int getReportCount() const { return reports_; }
  bool wasCanceled() const { return canceled_; }

  // The log's message for an exception that ended a document's run: the user's message of it
  // (userMessageOf), and for an out-of-memory one that says so. Call it inside the handler.
  static std::string messageOf(std::exception_ptr error = std::current_exception());
  // The log's block of one document: its heading (three empty lines, 66 "-", the path, an empty
  // line), then the messages.
  static void appendToLog(std::vector<std::string>& log, const std::string& file,
                          const std::vector<std::string>& messages);

  // The report file of a document: its path without the extension, then ".ovr".
  static std::string reportPathOf(const std::string& documentPath);
  // Why the report may not be written at its path: the message when the path names the document
  // itself (by device and inode, through any link); else empty.
  static std::string reportReplacesDocument(const std::string& documentPath, const std::string& reportPath);
  // Writes the manager's report, generated first when there is none, with paragraphs wrapped at
  // 90 characters; the error text, or empty when the file was written. A path that names the
  // document is refused (reportReplacesDocument); anything else there is replaced only by a
  // complete report.
  static std::string writeReportFile(AppManager& manager, const std::string& reportPath,
                                     const std::string& documentPath = {});

 private:
  AppManager& manager_;
  std::vector<std::string> log_;
  int reports_ = 0;
  bool canceled_ = false;
};

// Why the manager's model may not be analysed (or exported), or empty: no spans or bents, a value
// of no meaning, cable paths the model no longer fits.
std::string modelAnalysisProblem(const AppManager& manager);
