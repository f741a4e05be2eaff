#include "reportgen/RGenFactoredLoads.h"

#include <iterator>
#include <vector>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "loadanalysis/FactoredLoad.h"
#include "loadanalysis/FactoredResponse.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportResponse.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/FactoredReport.h"

RGenFactoredLoads::RGenFactoredLoads(ResultInfo* item)
    : ReportGenBase(item),
      force_(load_case_report::userUnitColumn("force")),
      moment_(load_case_report::userUnitColumn("moment")) {}

std::unique_ptr<ReportChapter> RGenFactoredLoads::generate() {
  auto chapter = startChapter(ReportText::centre);
  force_ = load_case_report::userUnitColumn("force");
  moment_ = load_case_report::userUnitColumn("moment");
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr) return chapter;
  for (Span* span = links->getSpanAhedOfSpan(nullptr); span != nullptr; span = links->getSpanAhedOfSpan(span))
    writeSpan(*chapter, *span);
  return chapter;
}

void RGenFactoredLoads::writeSpan(ReportChapter& chapter, Span& span) const {
  const LoadManager* loads = documentContext().loadManager();
  TransportResponse request;
  request.setProvider(ProviderKind::loadManager);
  request.setMember(&span, 1);
  documentContext().results().ask(request);
  const std::vector<CombinedResponse*> responses = request.getResponses();

  // Every point of a span applies the same combinations and cases: read them once.
  std::vector<LoadComb*> combinations;
  std::vector<LoadCase*> cases;
  for (const CombinedResponse* response : responses) {
    if (response == nullptr || response->getPoint() == nullptr || loads == nullptr) continue;
    combinations = loads->getLoadCombsAtPoint(response->getPoint(), 4);
    cases = loads->getLoadCasesAtPoint(*response->getPoint());
    break;
  }

  for (const CombinedResponse* response : responses) {
    // The step belongs to the point whether or not it holds anything, as the count announced.
    advanceProgress("Writing Factored Load Data...");
    if (response == nullptr) continue;
    for (const LoadComb* combination : combinations) {
      if (combination == nullptr) continue;
      const int finalOnly = combination->getLoadCombTypeID() != LoadComb::kService ? 1 : 0;
      for (const LoadStage* stage : response->getLoadStages(finalOnly)) {
        for (const LoadCase* loadCase : cases) {
          const FactoredResponse* factored = response->findResponse(combination, loadCase, stage);
          if (factored == nullptr) continue;
          addSectionHeading(chapter, combination->getLoadCombName() + ", " +
                                         factored->getLoadStage().getLoadStageName());
          writeResponseTable(chapter, *factored);
        }
      }
    }
  }
}

void RGenFactoredLoads::writeResponseTable(ReportChapter& chapter, const FactoredResponse& response) const {
  const LoadCase& loadCase = response.getLoadCase();
  const std::vector<factored_report::CaseColumn> columns = factored_report::caseColumns(loadCase, force_, moment_);
  const int n = static_cast<int>(columns.size());
  const int last = n + 3;

  auto table = std::make_unique<ReportTable>(2, last, 0, 2, 11.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);

  std::vector<std::string> labels{"Load Type"};
  std::vector<std::string> units{""};
  for (const factored_report::CaseColumn& column : columns) {
    labels.push_back(column.label);
    units.push_back(column.unit.symbol);
  }
  labels.insert(labels.end(), {"", "Control Info"});
  units.insert(units.end(), {"", ""});
  table->setTitle(ReportText(response.getPoint().getDescription(false, true, true, 30) + "     " +
                                 loadCase.getPriorityText(),
                             tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);
  table->setRow(labels, 1);
  table->setRow(units, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);

  const auto valueCells = [&columns](const std::vector<double>& values) {
    std::vector<std::string> cells;
    cells.reserve(columns.size() + 3);
    for (std::size_t i = 0; i < columns.size(); ++i)
      cells.push_back(load_case_report::valueCell(values, i, columns[i].unit, 1.0, false));
    return cells;
  };

  const std::vector<FactoredLoad*> factoredLoads = response.getFactoredLoads(FactoredResponse::kAllLoads);
  table->reserveRows(2 + static_cast<int>(factoredLoads.size()) + 2);
  for (const FactoredLoad* load : factoredLoads) {
    std::vector<std::string> cells{load->getLoadType().getGenericName()};
    const std::vector<std::string> values = valueCells(load->values());
    cells.insert(cells.end(), values.begin(), values.end());
    cells.insert(cells.end(), {"", load->getLabel()});
    table->setRowAlignment(
        table->addRow(std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end())),
        ReportText::right);
  }
  table->addRow(std::vector<std::string>(static_cast<std::size_t>(last)));
  // The total is the factoring's own: the report adds nothing up itself.
  std::vector<std::string> combined{"Combined"};
  const std::vector<std::string> values = valueCells(response.getGroupValues(FactoredResponse::kAllLoads));
  combined.insert(combined.end(), values.begin(), values.end());
  table->setRowAlignment(
      table->addRow(std::make_move_iterator(combined.begin()), std::make_move_iterator(combined.end())),
      ReportText::right);
  table->setColumnAlignment(1, ReportText::left);
  table->setColumnAlignment(last, ReportText::left);

  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
