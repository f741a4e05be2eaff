// The orvale program without its window shell: prints its name and version, its usage, or, with
// the batch flag, loads a document, runs the analysis and reports what the run produced.
#include <cmath>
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
#include "loadanalysis/UnfactoredLoad.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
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
#include "report/ReportException.h"
#include "report/ReportManager.h"
#include "report/TextWriter.h"
#include "root/AnalysisDriver.h"
#include "root/DocumentFile.h"
#include "root/ErrorMessage.h"
#include "root/RootParts.h"
#include "spec/LiveLoadVehicle.h"
#include "units/UnitConverter.h"

namespace {

constexpr int kUsageError = 2;
// Characters per line of the batch report file.
constexpr double kReportWidth = 90.0;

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

// ---- Live-load summary: what the envelopes give where an engineer checks them first.

std::string momentText(double value) {
  return unitConverter.formatValue(value, "moment", true, 3);
}

// Truck and lane together, as the envelope pairs them.
double envelopeTotal(const std::vector<TruckResponse>& trucks, const std::vector<LaneResponse>& lanes) {
  return (trucks.empty() ? 0.0 : trucks[0].value) + (lanes.empty() ? 0.0 : lanes[0].value);
}

// The result point nearest the middle of the span.
BridgePoint* midSpanPoint(const BridgeModel& model, const Span& span) {
  BridgePoint* nearest = nullptr;
  for (BridgePoint* point : model.getBridgePoints(&span, 1))
    if (nearest == nullptr || std::abs(point->getDistance() - span.getLength() / 2.0) <
                                  std::abs(nearest->getDistance() - span.getLength() / 2.0))
      nearest = point;
  return nearest;
}

// The first span case that seeks the component with the sign.
const LoadCase* caseSeeking(const std::vector<LoadCase*>& cases, int component, char sign) {
  for (const LoadCase* loadCase : cases) {
    const std::vector<int> priority = loadCase->getDOFpriority();
    const std::vector<char> signs = loadCase->getDOFmaximize();
    if (!priority.empty() && !signs.empty() && priority[0] == component && signs[0] == sign) return loadCase;
  }
  return nullptr;
}

// Per active vehicle: the moment envelope (with the dynamic load allowance) at the middle of the
// second span, or of the only one, and the column-bottom axial envelope of every bent.
std::vector<std::string> describeLiveLoadResults(const AppManager& manager) {
  std::vector<std::string> lines;
  const BridgeModel* model = manager.getBridgeModel();
  const LoadManager* loads = manager.getLoadManager();
  if (model == nullptr || loads == nullptr || !manager.stageReached("unfactor")) return lines;
  const UnfactoredLoads* results = loads->getUnfactoredLoads();
  if (results == nullptr) return lines;
  const BridgeConnectivity* links = model->getConnectivity();
  const Span* span = links->getSpanAhedOfSpan(nullptr);
  if (span != nullptr && links->getSpanAhedOfSpan(span) != nullptr) span = links->getSpanAhedOfSpan(span);
  BridgePoint* middle = span != nullptr ? midSpanPoint(*model, *span) : nullptr;
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads->getVehicles(vehicles, flags);

  for (LoadType* load : loads->getActiveLoadTypes()) {
    if (load->getLoadTypeID() != LoadType::kLiveLoad) continue;
    const int index = load->getLoadTypeIX();
    const std::string name = index >= 0 && index < static_cast<int>(vehicles.size())
                                 ? vehicles[static_cast<std::size_t>(index)]->getName()
                                 : "Vehicle " + std::to_string(index + 1);
    if (middle != nullptr) {
      const auto* live = dynamic_cast<const UnfactLoadLive*>(results->findLoadResult(middle, load));
      const std::vector<LoadCase*> cases = loads->getLoadCasesAtPoint(*middle);
      const LoadCase* positive = caseSeeking(cases, LoadCase::kMZ, '+');
      const LoadCase* negative = caseSeeking(cases, LoadCase::kMZ, '-');
      if (live != nullptr && positive != nullptr && negative != nullptr) {
        std::vector<TruckResponse> trucks;
        std::vector<LaneResponse> lanes;
        live->getEnvelope(*positive, true, trucks, lanes);
        const double greatest = envelopeTotal(trucks, lanes);
        trucks.clear();
        lanes.clear();
        live->getEnvelope(*negative, true, trucks, lanes);
        lines.push_back("  Live load " + name + ", moment at mid-span of " + span->getName() + " (" +
                        unitConverter.formatValue(span->getLength(), "major_length", true, 1) + "): MZ+ " +
                        momentText(greatest) + ", MZ- " + momentText(envelopeTotal(trucks, lanes)));
      }
    }
    const std::vector<LoadCase*> columnCases = loads->getLoadCases("Column");
    const LoadCase* compression = caseSeeking(columnCases, LoadCase::kAX, '-');
    const LoadCase* tension = caseSeeking(columnCases, LoadCase::kAX, '+');
    std::string bents;
    for (Substructure* sub = links->getSubAhedOfSub(nullptr); sub != nullptr;
         sub = links->getSubAhedOfSub(sub)) {
      auto* bent = dynamic_cast<Bent*>(sub);
      if (bent == nullptr || compression == nullptr || tension == nullptr) continue;
      const auto* live = dynamic_cast<const UnfactReacLive*>(results->findReacResult(bent, load));
      if (live == nullptr) continue;
      std::vector<TruckResponse> trucks;
      std::vector<LaneResponse> lanes;
      live->getColumnReactions("bot", -1, *compression, trucks, lanes);
      const double least = envelopeTotal(trucks, lanes);
      trucks.clear();
      lanes.clear();
      live->getColumnReactions("bot", -1, *tension, trucks, lanes);
      bents += (bents.empty() ? " " : ", ") + bent->getName() + " " + forceText(least) + " to " +
               forceText(envelopeTotal(trucks, lanes));
    }
    if (!bents.empty())
      lines.push_back("  Live load " + name + ", axial force summed over the column bottoms:" + bents);
  }
  if (!lines.empty())
    lines.insert(lines.begin(), "Live-load envelopes (one lane, unfactored, the allowance on moments):");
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

// The report goes next to the document, under its name with the extension ".ovr"; a report
// already generated is written as it stands.
int writeReport(AppManager& manager, const std::string& documentPath) {
  writeLine(std::cout, "Creating Reports...");
  const std::string reportPath = std::filesystem::path(documentPath).replace_extension(".ovr").string();
  try {
    ReportManager& reports = *manager.getReportManager();
    TextWriter writer;
    writer.open(reportPath);
    writer.setPageWidth(kReportWidth);
    writer.reset();
    if (!reports.hasReport()) reports.generate();
    reports.write(writer);
    writer.close();
  } catch (const ReportException& error) {
    writeLine(std::cerr, error.what());
    return 1;
  }
  writeLine(std::cout, "Report written to " + reportPath);
  return 0;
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
  for (const std::string& line : describePrestressResults(manager)) writeLine(std::cout, line);
  // Only a complete analysis has a report to write.
  if (manager.stageReached("spec_check")) return writeReport(manager, path);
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
