#include "root/ConsoleBatch.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "root/BatchRun.h"
#include "root/BatchSummary.h"
#include "root/ConsolePump.h"
#include "root/RootParts.h"
#include "units/UnitsCfg.h"

namespace console_batch {

// What the console shows of the batch besides its log: each step as it starts, and the numbers
// an engineer checks first once the analysis has run.
class ConsoleObserver : public BatchRun::Observer {
 public:
  ConsoleObserver(AppManager& manager, ConsolePump& console) : manager_(manager), console_(console) {}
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

}  // namespace console_batch

void writeConsoleLine(std::ostream& out, const std::string& text) {
  out << ConsolePump::plainText(text) << '\n' << std::flush;
}

std::string writeFailureOf(const std::ostream& out) {
  if (!out.fail()) return {};
  return errno != 0 ? std::generic_category().message(errno) : std::string("write failed");
}

int runConsoleBatch(const std::string& path, std::string outputError) {
  if (path.empty()) {
    writeConsoleLine(std::cerr, "No file name was given");
    return 2;
  }
  // A document that cannot be read ends the run with status 1, like every other failed run.
  std::error_code error;
  const std::filesystem::file_status kind = std::filesystem::status(path, error);
  if (!std::filesystem::exists(kind)) {
    writeConsoleLine(std::cerr, "File not found: " + path);
    return 1;
  }
  if (std::filesystem::is_directory(kind)) {
    writeConsoleLine(std::cerr, "can't open " + path + ": it is a folder, not a file");
    return 1;
  }
  if (!std::filesystem::is_regular_file(kind)) {
    writeConsoleLine(std::cerr, "can't open " + path + ": it is not a regular file");
    return 1;
  }
  fillProgramContext(programContext());
  // Progress goes to the standard output as it happens, the run's messages to the error stream.
  const int width = console_batch::terminalWidth();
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
    console_batch::ConsoleObserver observer(manager, pump);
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
  if (outputError.empty()) outputError = writeFailureOf(std::cout << std::flush);
  if (!outputError.empty()) {
    if (log.empty()) BatchRun::appendToLog(log, path, {});
    log.push_back("Cannot write to the standard output\r\n" + outputError);
  }
  if (!log.empty()) {
    pump.closeLine();
    std::string text = std::string(BatchRun::kHeading) + ":";
    for (const std::string& line : log) text += "\n" + line;
    writeConsoleLine(std::cerr, text);
  }
  // Only a written report, with all of the run's output delivered, is a success.
  return reports == 1 && outputError.empty() ? 0 : 1;
}
