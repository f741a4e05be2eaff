// The orvale program: the main window, with the document given on the command line open in it;
// or, with the batch flag, a run without any window: the engine's batch run loads the document,
// analyses it and writes the report beside it.
#include <QApplication>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QPointer>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "root/BatchSummary.h"
#include "app/ConsoleServices.h"
#include "app/DialogRegistry.h"
#include "app/MainFrm.h"
#include "app/ORVCommandLineInfo.h"
#include "app/OrvaleApp.h"
#include "app/SplashScreen.h"
#include "app/WindowServices.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ProgramVersion.h"
#include "dialogs/RegisterDialogs.h"
#include "root/BatchRun.h"
#include "root/RootParts.h"
#include "units/UnitsCfg.h"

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

// What the console shows of the batch besides its log: each step as it starts, and the numbers
// an engineer checks first once the analysis has run.
class ConsoleBatch : public BatchRun::Observer {
 public:
  ConsoleBatch(AppManager& manager, ConsolePump& console) : manager_(manager), console_(console) {}
  void analysisStarting(const std::string& file) override { console_.writeLine("Analyzing " + file); }
  void analysisEnded(const std::string&) override {
    for (const std::string& line : describeBatchResults(manager_)) console_.writeLine(line);
  }
  void reportStarting(const std::string&) override { console_.writeLine("Creating Reports..."); }
  void reportWritten(const std::string& reportPath) override { console_.writeLine("Report written to " + reportPath); }

 private:
  AppManager& manager_;
  ConsolePump& console_;
};

// The width of the terminal the standard output is, or 0 when it is none.
int terminalWidth() {
  if (isatty(STDOUT_FILENO) == 0) return 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

bool isHelp(const std::string& arg) {
  return ORVCommandLineInfo::isHelpFlag(arg);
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

// Where the program file is, for the files that lie beside it.
std::string programPath(const char* argv0) {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::string(argv0 ? argv0 : "") : self.string();
}

// Why the stream could not be written, taken right after the write that failed; empty while it
// can be.
std::string writeFailure(const std::ostream& out) {
  if (!out.fail()) return {};
  return errno != 0 ? std::generic_category().message(errno) : std::string("write failed");
}

int runBatch(const std::string& path, std::string outputError) {
  if (path.empty()) {
    writeLine(std::cerr, "No file name was given");
    return 2;
  }
  // A document that cannot be read ends the run with status 1, like every other failed run.
  std::error_code error;
  const std::filesystem::file_status kind = std::filesystem::status(path, error);
  if (!std::filesystem::exists(kind)) {
    writeLine(std::cerr, "File not found: " + path);
    return 1;
  }
  if (std::filesystem::is_directory(kind)) {
    writeLine(std::cerr, "can't open " + path + ": it is a folder, not a file");
    return 1;
  }
  if (!std::filesystem::is_regular_file(kind)) {
    writeLine(std::cerr, "can't open " + path + ": it is not a regular file");
    return 1;
  }
  fillProgramContext(programContext());
  // Progress goes to the standard output as it happens, the run's messages to the error stream.
  const int width = terminalWidth();
  ConsolePump pump(std::cout, std::cerr, width > 0, width);
  // Only for this run: the pump goes before the context would outlive it.
  ScopedDocumentContext console(ScopedDocumentContext::Overlay::program);
  console.set<MessagePump>(&pump);

  std::vector<std::string> log;
  int reports = 0;
  try {
    // A new document in batch mode, as the window's File New makes it, for the run to load into.
    AppManager manager;
    manager.setBatchMode();
    const UnitsCfg preset(manager.getUserUnitSystem() == 0 ? 0 : 1);
    manager.setUnitsCfg(preset);
    manager.reset();
    ConsoleBatch observer(manager, pump);
    BatchRun batch(manager);
    batch.run({path}, &observer);
    log = batch.getLog();
    reports = batch.getReportCount();
  } catch (...) {
    // Whatever failed outside a document's run (out of memory too) is that document's failure.
    log.clear();
    BatchRun::appendToLog(log, path, {BatchRun::messageOf()});
    reports = 0;
  }
  // Output nobody reads any more (a pipe whose reader ended, a file at its size limit) is a failed
  // write like a report's: the run went on, the report is there, the log says what was lost.
  if (outputError.empty()) outputError = pump.writeError();
  if (outputError.empty()) outputError = writeFailure(std::cout << std::flush);
  if (!outputError.empty()) {
    if (log.empty()) BatchRun::appendToLog(log, path, {});
    log.push_back("Cannot write to the standard output\r\n" + outputError);
  }
  if (!log.empty()) {
    pump.closeLine();
    std::string text = std::string(BatchRun::kHeading) + ":";
    for (const std::string& line : log) text += "\n" + line;
    writeLine(std::cerr, text);
  }
  // Only a written report, with all of the run's output delivered, is a success.
  return reports == 1 && outputError.empty() ? 0 : 1;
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

// Whether Qt will find a screen to open the window on: without one it aborts the program with a
// core dump, so the window program says so first. A platform the user names (offscreen, say) is
// Qt's to judge; else Qt takes X11 where DISPLAY is set and Wayland where WAYLAND_DISPLAY is, or
// where the session says it is one. A display named but out of reach is still Qt's to report.
bool hasDisplay() {
  const auto given = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  const char* session = std::getenv("XDG_SESSION_TYPE");
  return given("QT_QPA_PLATFORM") || given("DISPLAY") || given("WAYLAND_DISPLAY") ||
         (session != nullptr && std::string(session) == "wayland");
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
    // A reader that goes early (a pipe into head or less) or a file-size limit makes a write fail
    // instead of ending the run: the analysis and its report go on, and the failure is told.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    errno = 0;
    printVersion();
    return runBatch(commandLine.fileName, writeFailure(std::cout));
  }
  if (commandLine.rating) {
    printVersion();
    writeLine(std::cerr, "Bridge Rating not implemented");
    return 2;
  }
  if (!hasDisplay()) {
    writeLine(std::cerr, "no display; for a batch run use orvale -c FILE");
    return 1;
  }
  return runWindow(argc, argv, commandLine.fileName, program);
}
