// A report the size of a 40-span factored-loads chapter: 3 x 10^5 rows of 9 cells, two texts and
// seven numbers each. The report road (numbers formatted, rows added to a table, the chapter
// adopted into a document and written through the text writer) is timed against writing the same
// rows straight with fprintf, which formats and pads in one call. Both write a file in the
// temporary folder and report rows per second; the report should stay within three times the
// fprintf figure and well under a second for the chapter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/TextUtils.h"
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

BENCHMARK(BM_ReportThroughTextWriter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReportChapterBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SameRowsWithFprintf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
