// The orvale program: the main window, with the document given on the command line open in it;
// or, with the batch flag, a run without any window: the engine's batch run loads the document,
// analyses it and writes the report beside it. A build without Qt has the batch run alone.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "core/ProgramVersion.h"
#include "root/ConsoleBatch.h"
#include "root/ORVCommandLineInfo.h"

#if ORVALE_WITH_WINDOWS
#include <QApplication>
#include <QPointer>

#include "app/DialogRegistry.h"
#include "app/MainFrm.h"
#include "app/OrvaleApp.h"
#include "app/SplashScreen.h"
#include "app/WindowServices.h"
#include "core/DocumentContext.h"
#include "dialogs/RegisterDialogs.h"
#include "root/RootParts.h"
#endif

namespace {

constexpr int kUsageError = 2;

// The command line and what the exit status says, as `--help` prints them; a build without Qt
// has no window to offer.
constexpr const char* kUsage =
#if ORVALE_WITH_WINDOWS
    "Usage: orvale                 open the main window with a new document\n"
    "       orvale FILE.orv        open the main window with the document\n"
    "       orvale -c FILE.orv     batch run: analyze the document and write its report\n"
#else
    "Usage: orvale -c FILE.orv     batch run: analyze the document and write its report\n"
#endif
    "                              FILE.ovr beside it (also /C)\n"
    "       orvale -r              bridge rating (not implemented)\n"
    "       orvale --version       print the program name and version\n"
    "       orvale --help          print this text\n"
#if !ORVALE_WITH_WINDOWS
    "This build has no windows: it runs in batch only.\n"
#endif
    "Exit status:\n"
    "  0  the report was written (also --version and --help)\n"
    "  1  no report: the document cannot be read, the analysis refuses the model or cannot\n"
    "     solve it, or the report cannot be written (the reason is on standard error); or\n"
    "     output that could not be written, the report written all the same"
#if ORVALE_WITH_WINDOWS
    ";\n     or no display to open the window on\n"
#else
    "\n"
#endif
    "  2  a wrong command line (an unknown option, a second document, -c without a\n"
    "     document), or -r"
#if !ORVALE_WITH_WINDOWS
    ", or no -c"
#endif
    "\n";

bool isHelp(const std::string& arg) {
  return ORVCommandLineInfo::isHelpFlag(arg);
}

int usageError(const std::string& problem) {
  writeConsoleLine(std::cerr, "orvale: " + problem);
  std::cerr << kUsage << std::flush;
  return kUsageError;
}

void printVersion() {
  ProgramVersion version;
  writeConsoleLine(std::cout, "Orvale " + version.getVersion() + " (" + version.getVersionDate() + ")");
}

// Where the program file is, for the files that lie beside it.
std::string programPath(const char* argv0) {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::string(argv0 ? argv0 : "") : self.string();
}

#if ORVALE_WITH_WINDOWS
// The display the environment names, for the words of a display that cannot be reached.
std::string namedDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return std::string(name) + "=" + value;
  }
  return "the display";
}

// While Qt starts: a display that is named but cannot be reached (no server behind DISPLAY, a
// platform that does not start) ends the program in Qt's fatal message and an abort with a core
// dump. The program says so in its own words instead and ends with status 1, as with no display.
// Everything else goes on to Qt's own handler.
QtMessageHandler qtHandler = nullptr;

void startingMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    writeConsoleLine(std::cerr, "no display: " + namedDisplay() +
                                    " cannot be reached; for a batch run use orvale -c FILE");
    std::cerr.flush();
    std::_Exit(1);
  }
  if (qtHandler != nullptr) qtHandler(type, context, message);
}

// The window program.
int runWindow(int argc, char** argv, const std::string& path, const std::string& program) {
  qtHandler = qInstallMessageHandler(startingMessage);
  QApplication qt(argc, argv);
  qInstallMessageHandler(qtHandler);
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
#else
// A build without Qt has the batch run only.
int runWindow(int, char**, const std::string&, const std::string&) {
  writeConsoleLine(std::cerr, "orvale: this build has no windows; for a batch run use orvale -c FILE");
  return kUsageError;
}
#endif

#if ORVALE_WITH_WINDOWS
// Whether Qt will find a screen to open the window on: without one it aborts the program with a
// core dump, so the window program says so first. A platform the user names (offscreen, say) is
// Qt's to judge; else Qt takes X11 where DISPLAY is set and Wayland where WAYLAND_DISPLAY is, or
// where the session says it is one and the compositor's default socket is there (a session type
// left over in an environment without a compositor, as over ssh or in a container, is none). A
// display named but out of reach is found as Qt starts (startingMessage).
bool hasDisplay() {
  const auto given = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  if (given("QT_QPA_PLATFORM") || given("DISPLAY") || given("WAYLAND_DISPLAY")) return true;
  const char* session = std::getenv("XDG_SESSION_TYPE");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (session == nullptr || std::string(session) != "wayland" || runtime == nullptr || *runtime == '\0')
    return false;
  std::error_code failed;
  return std::filesystem::is_socket(std::filesystem::path(runtime) / "wayland-0", failed);
}
#endif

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
  // Status 0 says the asked work was done: a version asked for beside a document or another flag
  // (`-c FILE --version`) would end with 0 and no report, so it is refused as a mistake.
  if (commandLine.version) {
    if (args.size() != 1) return usageError("--version takes no document and no other option");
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
    return runConsoleBatch(commandLine.fileName, writeFailureOf(std::cout));
  }
  if (commandLine.rating) {
    printVersion();
    writeConsoleLine(std::cerr, "Bridge Rating not implemented");
    return 2;
  }
#if ORVALE_WITH_WINDOWS
  if (!hasDisplay()) {
    writeConsoleLine(std::cerr, "no display; for a batch run use orvale -c FILE");
    return 1;
  }
#endif
  return runWindow(argc, argv, commandLine.fileName, program);
}
