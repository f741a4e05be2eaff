// The orvale program without its window shell: prints its name and version, its usage, or, with
// the batch flag, loads a document, runs the analysis and reports what the run produced.
#include <filesystem>
#include <system_error>
#include <iostream>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ProgramVersion.h"
#include "core/TextUtils.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "model/TransportReac.h"
#include "prestress/PrestressSummary.h"
#include "root/AnalysisDriver.h"
#include "root/DocumentFile.h"
#include "root/ErrorMessage.h"
#include "root/RootParts.h"
#include "units/UnitConverter.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "Usage: orvale                 print the program name and version\n"
    "       orvale -c FILE.orv     batch run: load the document and analyze it (also /C)\n"
    "       orvale -r              bridge rating (not implemented)\n"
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

std::string forceText(double value) {
  return unitConverter.formatValue(value, "force", true, 3);
}

// The dead load's forces at one end point of a span, as the structural model answers them.
bool deadLoadForces(BridgePoint* point, SixValues& values) {
  Transport6DOF request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(point);
  request.setLoadType(RequestLoad::dead);
  request.setLoadKey(LoadType::kFinalDeadLoad, -1);
  if (!documentContext().results().ask(request)) return false;
  values = request.getPointValues();
  return true;
}

// The unfactored results as a report reads them: how many there are, and how the supports carry
// the dead load -- the bents through the axial forces summed over their column bottoms, the
// abutments through the end shears of the bridge's end spans.
std::vector<std::string> describeUnfactoredResults(const AppManager& manager) {
  std::vector<std::string> lines;
  const BridgeModel* model = manager.getBridgeModel();
  const LoadManager* loads = manager.getLoadManager();
  if (model == nullptr || loads == nullptr || !manager.stageReached("unfactor")) return lines;
  lines.push_back("Unfactored results: " + std::to_string(loads->getActiveLoadTypes().size()) +
                  " active loads at " + std::to_string(model->getNumBridgePoints(nullptr, 1)) +
                  " result points of the spans and columns");

  // Without a dead load the structural model has no case to answer from.
  if (!loads->isLoadTypeActive(LoadType::kDeadLoad, -1)) return lines;
  std::string bents;
  const BridgeConnectivity* links = model->getConnectivity();
  for (Substructure* sub = links->getSubAhedOfSub(nullptr); sub != nullptr;
       sub = links->getSubAhedOfSub(sub)) {
    auto* bent = dynamic_cast<Bent*>(sub);
    if (bent == nullptr) continue;
    TransportReac request;
    request.setProvider(ProviderKind::loadManager);
    request.setBridgeObject(bent);
    request.setLoad(ReactionLoad::dead, LoadType::kFinalDeadLoad);
    documentContext().results().ask(request);
    std::vector<double> bottom;
    if (request.getReactions() != nullptr) request.getReactions()->getReactions("bot", bottom);
    bents += (bents.empty() ? " " : ", ") + bent->getName() + " " +
             (bottom.empty() ? std::string("none") : forceText(bottom[0]));
  }
  if (!bents.empty()) lines.push_back("  Dead load, axial force summed over the column bottoms:" + bents);

  Span* first = links->getSpanAhedOfSpan(nullptr);
  Span* last = links->getSpanBackOfSpan(nullptr);
  if (first == nullptr || last == nullptr) return lines;
  const std::vector<BridgePoint*> firstPoints = model->getBridgePoints(first, 1);
  const std::vector<BridgePoint*> lastPoints = model->getBridgePoints(last, 1);
  SixValues start{};
  SixValues end{};
  if (!firstPoints.empty() && !lastPoints.empty() && deadLoadForces(firstPoints.front(), start) &&
      deadLoadForces(lastPoints.back(), end))
    lines.push_back("  Dead load, shear at the bridge's ends: " + first->getName() + " start " +
                    forceText(start[1]) + ", " + last->getName() + " end " + forceText(end[1]));
  return lines;
}

// A flag is written after a slash or a hyphen, in either case.
bool isFlag(const std::string& arg, char letter) {
  return arg.size() == 2 && (arg[0] == '/' || arg[0] == '-') && toLowerCase(arg[1]) == letter;
}

bool isHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h" || arg == "-?" || arg == "/?";
}

// Anything else after a hyphen is a flag the program does not know. A slash starts a path too, so
// only the two known slash flags count as flags.
bool isUnknownFlag(const std::string& arg) {
  return !arg.empty() && arg[0] == '-';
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

int runBatch(const std::string& path) {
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

  AppManager manager;
  manager.setBatchMode();
  manager.reset();
  try {
    loadDocument(manager, path);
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
  for (const std::string& line : describePrestressResults(manager)) writeLine(std::cout, line);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  bool batch = false;
  bool rating = false;
  std::vector<std::string> files;
  for (const auto& arg : args) {
    if (isHelp(arg)) {
      printVersion();
      std::cout << kUsage << std::flush;
      return 0;
    }
    if (isFlag(arg, 'c'))
      batch = true;
    else if (isFlag(arg, 'r'))
      rating = true;
    else if (isUnknownFlag(arg))
      return usageError("unknown option '" + arg + "'");
    else
      files.push_back(arg);
  }
  if (files.size() > 1) return usageError("more than one document was given");
  if (!batch && !rating && !files.empty())
    return usageError(
        "the window shell is not built yet, so a document given alone cannot be opened; "
        "analyze it in a batch run: orvale -c " +
        files.front());

  printVersion();
  if (batch) return runBatch(files.empty() ? std::string() : files.front());
  if (rating) {
    writeLine(std::cerr, "Bridge Rating not implemented");
    return 2;
  }
  return 0;
}
