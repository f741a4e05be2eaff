// The orvale program: the main window, with the document given on the command line open in it;
// or, with the batch flag, a run without any window that opens a document through the shell's
// core, runs the analysis and writes the report beside it.
#include <QApplication>
#include <QPointer>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "BatchSummary.h"
#include "app/BridgeDoc.h"
#include "app/ConsoleServices.h"
#include "app/DialogRegistry.h"
#include "app/MainFrm.h"
#include "app/SplashScreen.h"
#include "app/ORVCommandLineInfo.h"
#include "app/OrvaleApp.h"
#include "app/WindowServices.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ProgramVersion.h"
#include "dialogs/RegisterDialogs.h"
#include "prestress/PrestressSummary.h"
#include "root/AnalysisDriver.h"
#include "root/ErrorMessage.h"
#include "root/RootParts.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "Usage: orvale                 open the main window with a new document\n"
    "       orvale FILE.orv        open the main window with the document\n"
    "       orvale -c FILE.orv     batch run: load the document and analyze it (also /C)\n"
    "       orvale -r              bridge rating (not implemented)\n"
    "       orvale --version       print the program name and version\n"
    "       orvale --help          print this text\n";

std::string printableText(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// One whole line with one write, flushed at once: when the output is a pipe or a file, a run that
// is killed or hangs still leaves every line it reached in the log.
void writeLine(std::ostream& out, const std::string& text) {
  out << printableText(text) << '\n' << std::flush;
}

// Messages and progress of a batch run go to the console; a batch run is never cancelled.
// Messages go to the error stream, progress to the output.
class ConsolePump : public MessagePump {
 public:
  void addMessage(UserMessage message) override {
    if (message.text.empty()) return;
    lastMessage_ = message.text;
    writeLine(std::cerr, message.text);
  }
  void beginProgress(int stepCount, std::string text) override {
    writeLine(std::cout, text + " (" + std::to_string(stepCount) + " steps)");
  }
  void stepProgress(std::string text) override {
    if (!text.empty()) writeLine(std::cout, "  " + text);
  }
  // An error the program reported has been shown already; it is not repeated at the end.
  bool hasShown(const std::string& text) const { return !text.empty() && text == lastMessage_; }

 private:
  std::string lastMessage_;
};

bool isHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h" || arg == "-?" || arg == "/?";
}

int usageError(const std::string& problem) {
  writeLine(std::cerr, "orvale: " + problem);
  std::cerr << kUsage << std::flush;
  return kUsageError;
}

void printVersion() {
  ProgramVersion version;
  writeLine(std::cout, "Orvale " + version.getVersion() + " (" + version.getVersionDate() + ")");
}

// The report goes next to the document, under its name with the extension ".ovr"; a report
// already generated is written as it stands. The window's batch writes it the same way.
int writeReport(AppManager& manager, const std::string& documentPath) {
  writeLine(std::cout, "Creating Reports...");
  const std::string reportPath = BridgeDoc::reportPathOf(documentPath);
  const std::string failure = BridgeDoc::writeReportFile(manager, reportPath);
  if (!failure.empty()) {
    writeLine(std::cerr, failure);
    return 1;
  }
  writeLine(std::cout, "Report written to " + reportPath);
  return 0;
}

// Where the program file is, for the files that lie beside it.
std::string programPath(const char* argv0) {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::string(argv0 ? argv0 : "") : self.string();
}

int runBatch(const std::string& path, const std::string& program) {
  if (path.empty()) {
    writeLine(std::cerr, "No file name was given");
    return 2;
  }
  std::error_code status;
  if (std::filesystem::is_directory(path, status)) {
    writeLine(std::cerr, "can't open " + path + ": it is a folder, not a file");
    return 2;
  }
  if (!std::filesystem::is_regular_file(path, status)) {
    writeLine(std::cerr, "File not found: " + path);
    return 2;
  }
  fillProgramContext(programContext());
  ConsolePump pump;
  // Only for this run: the pump goes before the context would outlive it.
  ScopedDocumentContext console(ScopedDocumentContext::Overlay::program);
  console.set<MessagePump>(&pump);
  // Nobody is there to answer a box: texts go to the error stream, questions are cancelled.
  ConsoleServices consoleServices;
  ScopedShellServices services(consoleServices);

  OrvaleApp app;
  app.setProgramPath(program);
  AppManager& manager = app.createAppManager();
  manager.setBatchMode();
  try {
    if (!app.OnFileNew()) return 1;
    // A document that cannot be read has been reported with its check point.
    if (!app.getActiveDocument()->persistDocument(path, true)) return 1;
    // The report's title page and page footers name the document by its full path.
    manager.setName(std::filesystem::absolute(path).string());
    const std::string refusal = nothingToAnalyse(manager);
    if (!refusal.empty()) {
      writeLine(std::cerr, refusal);
      return 1;
    }
    writeLine(std::cout, "Analyzing " + path);
    manager.runAnalysis();
  } catch (...) {
    // Whatever failed, the batch run ends in order with the user's message.
    const std::string message = userMessageOf();
    if (!pump.hasShown(message)) writeLine(std::cerr, message);
    return 1;
  }
  // An analysis that did not run (no active loads) has told why; the run did not do its job.
  if (!analysisWasPerformed(manager)) return 1;
  for (const std::string& line : describeAnalysisProducts(manager)) writeLine(std::cout, line);
  for (const std::string& line : describeUnfactoredResults(manager)) writeLine(std::cout, line);
  for (const std::string& line : describeLiveLoadResults(manager)) writeLine(std::cout, line);
  for (const std::string& line : describeFactoredResults(manager)) writeLine(std::cout, line);
  for (const std::string& line : describePrestressResults(manager)) writeLine(std::cout, line);
  for (const std::string& line : describeCheckResults(manager)) writeLine(std::cout, line);
  // Only a complete analysis has a report to write, and only a written report is a success.
  if (manager.stageReached("spec_check")) return writeReport(manager, path);
  writeLine(std::cerr, "The analysis did not complete: no report was written");
  return 1;
}

// The window program. Without a display Qt itself ends the program with its own message and a
// failing status.
int runWindow(int argc, char** argv, const std::string& path, const std::string& program) {
  QApplication qt(argc, argv);
  QApplication::setOrganizationName("Halvern");
  QApplication::setApplicationName("Orvale");
  fillProgramContext(programContext());
  DialogRegistry registry;
  installDialogRegistry(&registry);
  OrvaleApp app;
  registerDialogs(registry, app);
  app.setProgramPath(program);
  app.createAppManager();
  int status = 0;
  {
    MainFrm frame(app);
    WindowServices services(&frame);
    ScopedShellServices installed(services);
    frame.show();
    QPointer<SplashScreen> splash = new SplashScreen(&frame);
    splash->showSplash();
    if (path.empty())
      app.OnFileNew();
    else if (frame.openFromWindow(path) == nullptr)
      app.OnFileNew();
    status = qt.exec();
    delete splash.data();
    app.ExitInstance();
  }
  installDialogRegistry(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& arg : args) {
    if (isHelp(arg)) {
      printVersion();
      std::cout << kUsage << std::flush;
      return 0;
    }
  }
  ORVCommandLineInfo commandLine;
  commandLine.parse(args);
  if (commandLine.version) {
    printVersion();
    return 0;
  }
  if (!commandLine.unknownFlags.empty())
    return usageError("unknown option '" + commandLine.unknownFlags.front() + "'");
  // The parser takes the first document; a second one is a mistake worth saying, not ignoring.
  if (!commandLine.extraFiles.empty()) return usageError("more than one document was given");
  const std::string program = programPath(argc > 0 ? argv[0] : nullptr);
  // Batch wins when both flags are given.
  if (commandLine.batch) {
    printVersion();
    return runBatch(commandLine.fileName, program);
  }
  if (commandLine.rating) {
    printVersion();
    writeLine(std::cerr, "Bridge Rating not implemented");
    return 2;
  }
  return runWindow(argc, argv, commandLine.fileName, program);
}
