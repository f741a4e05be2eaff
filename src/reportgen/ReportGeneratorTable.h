#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AnalysisStage.h"
#include "report/ReportGeneratorFactory.h"
#include "report/ResultItemId.h"

class DocumentContext;

// What a row of the table hands to its generator besides the item.
struct ReportGeneratorArgs {
  // The generator's class name.
  std::string generator;
  // Shear reports: 0 full width, 1 skew; -1 for every other generator.
  int kind = -1;
  // Skew shear reports: 0 obtuse exterior, 1 obtuse first interior girder; -1 otherwise.
  int girder = -1;
  // "Summary" or "Details" for the generators with a mode; empty otherwise.
  std::string mode;
};

// Item ids that share a generator, the arguments and the analysis stage that must have been
// reached before their data exist; `pending` needs none.
struct ReportGeneratorRow {
  std::vector<result_item::Id> ids;
  ReportGeneratorArgs args;
  AnalysisStage stage = AnalysisStage::pending;
};

// The report generator factory of the program: which generator reports on which catalogue item,
// with its arguments and mode, once the open document's analysis has reached the item's stage.
// A generator class is made through its maker, found by class name; a row whose generator has no
// maker makes nothing.
class ReportGeneratorTable : public ReportGeneratorFactory {
 public:
  // Makes the generator and sets its mode where the arguments give one.
  using Maker =
      std::function<std::unique_ptr<ReportGenBase>(ResultInfo& item, const ReportGeneratorArgs& args)>;
  using Makers = std::map<std::string, Maker>;

  // With the makers of the program's generators.
  ReportGeneratorTable();
  explicit ReportGeneratorTable(Makers makers) : makers_(std::move(makers)) {}

  static const std::vector<ReportGeneratorRow>& rows();
  // The row holding the id; null for an id outside the table.
  static const ReportGeneratorRow* findRow(result_item::Id id);
  // Whether the item is a leaf of a built tree, has a row and the open document's analysis has
  // reached the row's stage.
  static bool isAvailable(const ResultInfo& item);
  // The makers of the generators the program has.
  static const Makers& programMakers();

  std::unique_ptr<ReportGenBase> createGenerator(ResultInfo& item) override;

 private:
  Makers makers_;
};

// Fills the context's generator factory with the program's table.
void installReportGenerators(DocumentContext& context);
