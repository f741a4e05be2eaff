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

constexpr const char* kUsage =
    "Usage: orvale                 open the main window with a new document\n"
    "       orvale FILE.orv        open the main window with the document\n"
    "       orvale -c FILE.orv     batch run: load the document and analyze it (also /C)\n"
    "       orvale -r              bridge rating (not implemented)\n"
    "       orvale --version       print the program name and version\n"
    "       orvale --help          print this text\n";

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
// The window program.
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
// display named but out of reach is still Qt's to report.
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
