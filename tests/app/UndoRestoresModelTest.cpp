// An edit and its undo leave the model the edit found, to the bit: what an analysis reads after
// them is what it reads on the document freshly opened. A document stores 15 digits, so a value
// an edit recomputes (the columns' elevations under their bent's soffit) is the same elevation
// but not the same number as the one read, and the analysis can tell them apart.

#include <bit>
#include <cstdint>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/ConnectCmds.h"
#include "app/ModelEditCmds.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/Span.h"
#include "support/TempFiles.h"

namespace undo_restores_model_test {

std::string exampleDocument() {
  return std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv";
}

class UndoRestoresModelTest : public ShellTest {
 public:
  void openExample() { ASSERT_NE(app->OpenDocumentFile(exampleDocument()), nullptr); }
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }

  // Every column's elevations as bit patterns, top then bottom.
  std::vector<std::uint64_t> elevationBits() {
    std::vector<std::uint64_t> bits;
    for (int i = 0; i < input().getNumColumns(); ++i) {
      const Column& column = *input().getColumn(i);
      bits.push_back(std::bit_cast<std::uint64_t>(column.getTopElevation()));
      bits.push_back(std::bit_cast<std::uint64_t>(column.getBotElevation()));
    }
    return bits;
  }

  std::string savedBytes() {
    test_support::TempFile file("undone.orv");
    EXPECT_TRUE(doc().persistDocument(file.path(), false));
    return test_support::readText(file.path());
  }

  // The analysis and the report file of the document as it stands; the clock of the title page
  // left out.
  std::string analysedReport() {
    manager().runAnalysis();
    EXPECT_TRUE(manager().stageReached(AnalysisStage::specCheck));
    test_support::TempFile report("undone.ovr");
    EXPECT_EQ(BatchRun::writeReportFile(manager(), report.path()), "");
    std::istringstream lines(test_support::readText(report.path()));
    const std::regex clock(R"(^\s*\d\d/\d\d/\d\d\s+\d\d:\d\d:\d\d\s*$)");
    std::string kept;
    for (std::string line; std::getline(lines, line);)
      if (!std::regex_match(line, clock)) kept += line + "\n";
    return kept;
  }

  std::unique_ptr<BridgeCmd> spanLength(int index, double length) {
    auto edited = std::make_unique<Span>(*input().getSpan(index));
    edited->setLength(length);
    return std::make_unique<SpanCmd>(std::make_unique<Span>(*input().getSpan(index)), std::move(edited),
                                     index);
  }
};

TEST_F(UndoRestoresModelTest, EveryEditThatMovesTheColumnsPutsTheirElevationsBackToTheBit) {
  struct Row {
    const char* what;
    std::function<std::vector<std::unique_ptr<BridgeCmd>>(UndoRestoresModelTest&)> edits;
  };
  const std::vector<Row> rows = {
      {"span 2 shortened",
       [](UndoRestoresModelTest& t) {
         std::vector<std::unique_ptr<BridgeCmd>> edits;
         edits.push_back(t.spanLength(1, 130.0));
         return edits;
       }},
      {"span 1 renamed",
       [](UndoRestoresModelTest& t) {
         auto renamed = std::make_unique<Span>(*t.input().getSpan(0));
         renamed->setName("Renamed");
         std::vector<std::unique_ptr<BridgeCmd>> edits;
         edits.push_back(
             std::make_unique<SpanCmd>(std::make_unique<Span>(*t.input().getSpan(0)), std::move(renamed), 0));
         return edits;
       }},
      {"bent 1 renamed",
       [](UndoRestoresModelTest& t) {
         const Bent& bent = *t.input().getBent(0);
         auto renamed = std::make_unique<Bent>(bent);
         renamed->setName("Renamed");
         std::vector<std::int32_t> columns;
         for (const Column* column : bent.getColumns()) columns.push_back(t.input().getColumnIndex(column));
         std::vector<std::unique_ptr<BridgeCmd>> edits;
         edits.push_back(
             std::make_unique<BentCmd>(std::make_unique<Bent>(bent), std::move(renamed), columns, 0));
         return edits;
       }},
      {"span 3 detached, then span 2 shortened",
       [](UndoRestoresModelTest& t) {
         std::vector<std::unique_ptr<BridgeCmd>> edits;
         edits.push_back(std::make_unique<ConnectSpanCmd>(false, 2, 1, -1));
         edits.push_back(t.spanLength(1, 120.0));
         return edits;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    openExample();
    const std::vector<std::uint64_t> fresh = elevationBits();
    ASSERT_FALSE(fresh.empty());
    const std::string bytes = savedBytes();
    std::vector<std::unique_ptr<BridgeCmd>> edits = row.edits(*this);
    const int count = static_cast<int>(edits.size());
    for (auto& edit : edits) doc().executeCommand(std::move(edit));
    doc().undoCommands(count);
    EXPECT_EQ(elevationBits(), fresh);
    EXPECT_EQ(savedBytes(), bytes);
    EXPECT_FALSE(doc().IsModified());
    // The redo is the edit again: the same columns as its first execute left.
    doc().redoCommands(count);
    const std::vector<std::uint64_t> edited = elevationBits();
    doc().undoCommands(count);
    doc().redoCommands(count);
    EXPECT_EQ(elevationBits(), edited);
    doc().undoCommands(count);
  }
}

// The window's analysis after an edit of span 2 and its undo reads what a fresh open reads: the
// whole report, every value and every zero's sign.
TEST_F(UndoRestoresModelTest, AnEditAndItsUndoAnalyseAsTheFreshDocument) {
  openExample();
  const std::string fresh = analysedReport();
  ASSERT_GT(fresh.size(), 10000u);

  openExample();
  doc().executeCommand(spanLength(1, 130.0));
  doc().undoCommands(1);
  ASSERT_FALSE(doc().IsModified());
  const std::string undone = analysedReport();
  EXPECT_TRUE(undone == fresh) << "the report after the edit and its undo differs from the fresh one";
}

}  // namespace undo_restores_model_test
