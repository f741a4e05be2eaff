// First: a report the size of a 40-span factored-loads chapter: 3 x 10^5 rows of 9 cells, two texts and
// seven numbers each. The report road (numbers formatted, rows added to a table, the chapter
// adopted into a document and written through the text writer) is timed against writing the same
// rows straight with fprintf, which formats and pads in one call. Both write a file in the
// temporary folder and report rows per second; the report should stay within three times the
// fprintf figure and well under a second for the chapter.
//
// Second: the factored-loads and the combined-loads chapters of a 40-span bridge, made by their
// generators from stand-in combined responses (the standard span cases under every LRFD span
// combination, factored at every span point) and written through the text writer, against the
// same rows formatted and written with fprintf. The stand-ins have no unfactored results behind
// them, so every value is zero on both roads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchBridge.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "loadanalysis/FactoredLoad.h"
#include "loadanalysis/FactoredResponse.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/TransportResponse.h"
#include "report/ResultInfo.h"
#include "reportgen/RGenFactCombLoads.h"
#include "reportgen/RGenFactoredLoads.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/TextWriter.h"

namespace {

constexpr int kRows = 300000;
constexpr int kNumbers = 7;
constexpr int kColumnWidth = 10;
constexpr int kDecimals = 2;

struct Row {
  std::string location;
  std::string loadCase;
  double values[kNumbers];
};

const std::vector<Row>& rows() {
  static const std::vector<Row> made = [] {
    std::vector<Row> list;
    list.reserve(kRows);
    unsigned state = 12345;
    auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < kRows; ++i) {
      Row row;
      row.location =
          "Span " + std::to_string(i / 7500 + 1) + " - " + std::to_string(i % 11 / 10.0).substr(0, 3);
      row.loadCase = "Strength " + std::to_string(i % 5 + 1);
      for (double& value : row.values) value = (next() - 0.5) * 2.0e4;
      list.push_back(std::move(row));
    }
    return list;
  }();
  return made;
}

std::string outputPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          ("orvale-report-bench-" + std::to_string(::getpid()) + "-" + name + ".txt"))
      .string();
}

std::unique_ptr<ReportChapter> buildChapter() {
  auto chapter = std::make_unique<ReportChapter>();
  chapter->add(ReportLineFeed(4, defaultReportStyle()));
  chapter->add(ReportText("Factored Loads", TextStyle(4, 14, 6, 0)));
  auto table = std::make_unique<ReportTable>(2, 2 + kNumbers, 2, 2, kColumnWidth, 1.25, 4, 10, 10);
  table->reserveRows(2 + kRows);
  table->setRow(std::vector<std::string>{"Location", "Load", "AX", "VY", "VZ", "TX", "MY", "MZ", "Stress"},
                1);
  table->setRow(std::vector<std::string>{"", "", "kip", "kip", "kip", "kip·ft", "kip·ft", "kip·ft", "ksi"},
                2);
  std::vector<std::string> numbers(kNumbers);
  for (const Row& row : rows()) {
    for (int k = 0; k < kNumbers; ++k) numbers[k] = formatReal(row.values[k], kDecimals);
    const int added =
        table->addRow(std::make_move_iterator(numbers.begin()), std::make_move_iterator(numbers.end()));
    table->setCellText(added, 1, row.location);
    table->setCellText(added, 2, row.loadCase);
  }
  chapter->add(std::move(table));
  return chapter;
}

void BM_ReportThroughTextWriter(benchmark::State& state) {
  const std::string path = outputPath("report");
  rows();
  for (auto _ : state) {
    ReportDoc doc;
    doc.addChapter(buildChapter());
    TextWriter writer;
    writer.open(path);
    writer.setPageWidth(90);
    writer.reset();
    doc.accept(writer);
    writer.close();
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Only the building of the chapter: where the report's time goes.
void BM_ReportChapterBuild(benchmark::State& state) {
  rows();
  for (auto _ : state) {
    auto chapter = buildChapter();
    benchmark::DoNotOptimize(chapter.get());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SameRowsWithFprintf(benchmark::State& state) {
  const std::string path = outputPath("fprintf");
  rows();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      state.SkipWithError("cannot open the output file");
      break;
    }
    for (const Row& row : rows()) {
      std::fprintf(file, "%-10s %-10s %-10.2f %-10.2f %-10.2f %-10.2f %-10.2f %-10.2f %-10.2f \r\n",
                   row.location.c_str(), row.loadCase.c_str(), row.values[0], row.values[1], row.values[2],
                   row.values[3], row.values[4], row.values[5], row.values[6]);
    }
    std::fclose(file);
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * kRows);
}

// ---- The factored-loads chapters of a 40-span bridge.

// Holds every factored response of the bridge's span points and answers the chapters' requests.
class StandInResponse : public CombinedResponse {
 public:
  explicit StandInResponse(const BridgePoint& point) : CombinedResponse(point) {}
  void compute() override {}
  void recomputeLoadType(int) override {}
  std::vector<LoadStage*> getLoadStages(int) const override { return {stage}; }
  FactoredResponse* findResponse(const LoadComb* combination, const LoadCase* loadCase,
                                 const LoadStage* wanted) const override {
    if (wanted != stage) return nullptr;
    for (const auto& response : responses)
      if (&response->getLoadComb() == combination && &response->getLoadCase() == loadCase) return response.get();
    return nullptr;
  }
  LoadStage* stage = nullptr;
  std::vector<std::unique_ptr<FactoredResponse>> responses;
};

struct FactoredBridge {
  std::vector<std::unique_ptr<StandInResponse>> points;
  std::vector<LoadComb*> combinations;
  std::vector<LoadCase*> cases;
};

FactoredBridge& factoredBridge() {
  static FactoredBridge made = [] {
    FactoredBridge bridge;
    BridgeModel& model = bench::buildBridge(40);
    model.buildFrames();
    model.prepareForAnalysis();
    LoadManager& loads = *bench::manager().getLoadManager();
    loads.buildActiveLoadTypes();
    loads.buildLoadCombinations();
    loads.buildLoadStages();
    bridge.combinations = loads.getLoadCombs(MemberKind::span, LoadComb::kAllTypes);
    bridge.cases = loads.getLoadCases(MemberKind::span);
    LoadStage* finalStage = loads.getLoadStage(LoadStage::kFinalStage);
    for (BridgePoint* point : bench::spanPoints(model)) {
      auto response = std::make_unique<StandInResponse>(*point);
      response->stage = finalStage;
      for (LoadComb* combination : bridge.combinations)
        for (LoadCase* loadCase : bridge.cases) {
          auto factored = std::make_unique<FactoredResponse>(*point, *combination, *loadCase, *finalStage);
          factored->compute();
          response->responses.push_back(std::move(factored));
        }
      bridge.points.push_back(std::move(response));
    }
    bench::manager().context().results().answer<TransportResponse>(
        ProviderKind::loadManager, [&points = bridge.points](TransportResponse& request) {
          // The points of one span follow each other: start where the span's first one is.
          const std::vector<BridgePoint*> asked = request.getPoints();
          for (const auto& response : points)
            if (!asked.empty() && response->getPoint() == asked.front()) {
              std::size_t k = static_cast<std::size_t>(&response - points.data());
              for (BridgePoint* point : asked)
                if (k < points.size() && points[k]->getPoint() == point) request.setResponse(point, points[k++].get());
              break;
            }
        });
    return bridge;
  }();
  return made;
}

// A leaf under "Load Combinations", as the catalogue makes it.
struct CombinationItem {
  explicit CombinationItem(const std::string& name, int id) {
    root.init("Root", false, false, nullptr, ResultInfo::kRootId, -1);
    auto group = std::make_unique<ResultInfo>();
    group->init("Load Combinations", true, false, &root, result_item::kLoadCombinations, -1);
    auto made = std::make_unique<ResultInfo>();
    made->init(name, true, false, group.get(), static_cast<result_item::Id>(id), -1);
    leaf = made.get();
    group->addChild(std::move(made));
    root.addChild(std::move(group));
  }
  ResultInfo root;
  ResultInfo* leaf = nullptr;
};

int tableRows(const ReportChapter& chapter) {
  int rows = 0;
  for (const ReportElement* element : chapter.getChildren())
    if (const auto* table = dynamic_cast<const ReportTable*>(element)) rows += table->getRows();
  return rows;
}

void BM_FactoredChaptersThroughTextWriter(benchmark::State& state) {
  factoredBridge();
  const std::string path = outputPath("factored");
  CombinationItem individual("Individual Factored Loads", 63);
  CombinationItem combined("Factored and Combined Loads", 64);
  long rows = 0;
  for (auto _ : state) {
    ReportDoc doc;
    auto first = RGenFactoredLoads(individual.leaf).generate();
    auto second = RGenFactCombLoads(combined.leaf).generate();
    rows = tableRows(*first) + tableRows(*second);
    doc.addChapter(std::move(first));
    doc.addChapter(std::move(second));
    TextWriter writer;
    writer.open(path);
    writer.setPageWidth(90);
    writer.reset();
    doc.accept(writer);
    writer.close();
  }
  std::remove(path.c_str());
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * rows);
}

// Only the generators: where the chapters' time goes.
void BM_FactoredChaptersBuild(benchmark::State& state) {
  factoredBridge();
  CombinationItem individual("Individual Factored Loads", 63);
  CombinationItem combined("Factored and Combined Loads", 64);
  long rows = 0;
  for (auto _ : state) {
    auto first = RGenFactoredLoads(individual.leaf).generate();
    auto second = RGenFactCombLoads(combined.leaf).generate();
    rows = tableRows(*first) + tableRows(*second);
    benchmark::DoNotOptimize(first.get());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// The same tables, cell by cell, padded to the column width and written with fprintf.
void BM_FactoredRowsWithFprintf(benchmark::State& state) {
  const FactoredBridge& bridge = factoredBridge();
  const std::string path = outputPath("factored-fprintf");
  long rows = 0;
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      state.SkipWithError("cannot open the output file");
      break;
    }
    rows = 0;
    for (const auto& point : bridge.points)
      for (const auto& response : point->responses) {
        const std::string heading = response->getLoadComb().getLoadCombName() + ", Final Stage";
        std::fprintf(file, "\r\n\r\n%s\r\n\r\n\r\n%s     %s\r\n", heading.c_str(),
                     point->getPoint()->getDescription(false, true, true, 30).c_str(),
                     response->getLoadCase().getPriorityText().c_str());
        std::fprintf(file, "%-11s %-11s %-11s %-11s %-11s\r\n%-11s %-11s %-11s %-11s %-11s\r\n", "Load Type", "MZ+",
                     "VY", "", "Control Info", "", "kip·ft", "kip", "", "");
        rows += 2;
        for (const FactoredLoad* load : response->getFactoredLoads(FactoredResponse::kAllLoads)) {
          std::fprintf(file, "%-11s", load->getLoadType().getGenericName().c_str());
          for (double value : load->values()) std::fprintf(file, " %-11.1f", value / 1000.0);
          std::fprintf(file, " %-11s %s\r\n", "", load->getLabel().c_str());
          ++rows;
        }
        std::fprintf(file, "\r\n%-11s", "Combined");
        for (double value : response->getTotal()) std::fprintf(file, " %-11.1f", value / 1000.0);
        std::fprintf(file, "\r\n");
        rows += 2;
      }
    // The combined chapter: a row of the point's cases per point, combination and group.
    for (const LoadComb* combination : bridge.combinations)
      for (int group = 0; group < 3; ++group)
        for (const auto& point : bridge.points) {
          std::fprintf(file, "%-11s", point->getPoint()->getDescription(true, false, false, -1).c_str());
          for (const auto& response : point->responses)
            if (&response->getLoadComb() == combination)
              for (double value : response->getTotal()) std::fprintf(file, " %-11.2f", value / 1000.0);
          std::fprintf(file, "\r\n");
          ++rows;
        }
    std::fclose(file);
  }
  std::remove(path.c_str());
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_ReportThroughTextWriter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportChapterBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SameRowsWithFprintf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FactoredChaptersThroughTextWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FactoredChaptersBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FactoredRowsWithFprintf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
