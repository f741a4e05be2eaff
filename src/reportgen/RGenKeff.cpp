/*
 * Builds a chapter holding one table with a row for each column of each bent, giving its K factor
 * unbraced and braced. The generate method starts the chapter and its heading, then hands it to
 * writeKFactorTable, which walks the substructures in connectivity order and appends the finished
 * table. The factors are read from the column objects, not calculated here. Without a model or
 * connectivity the table is still added, with its header row alone.
 */
#include "reportgen/RGenKeff.h"

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Column.h"
#include "model/Substructure.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"

RGenKeff::RGenKeff(ResultInfo* item) : ReportGenBase(item) {
  setReportWidth(70);
}

std::unique_ptr<ReportChapter> RGenKeff::generate() {
  auto chapter = startChapter(ReportText::left);
  addBlankLines(*chapter, 2);
  ReportText subheading("Longitudinal Direction", tableTitleStyle);
  subheading.setAlignment(ReportText::centre);
  chapter->add(subheading);
  writeKFactorTable(*chapter);
  return chapter;
}

void RGenKeff::writeKFactorTable(ReportChapter& chapter) const {
  auto table = std::make_unique<ReportTable>(1, 3, 0, 1, 15.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  table->setRow({"Location", "Unbraced K", "Braced K"}, 1);
  table->setColumnWidth(1, 50.0);

  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  bool rowsWritten = false;
  if (links != nullptr) {
    for (Substructure* sub : links->substructuresInOrder()) {
      // Both tests have to pass: a substructure of type 1 that is not a Bent object is left out
      // instead of being used through a null pointer.
      if (sub->getSubstructureType() != 1) continue;
      const auto* bent = dynamic_cast<const Bent*>(sub);
      if (bent == nullptr) continue;
      const std::vector<Column*> columns = bent->getColumns();
      // An empty row sets a bent's rows apart from the rows above; a bent without columns has
      // none to set apart, and one whose bents above had none has nothing above.
      if (rowsWritten && !columns.empty()) table->addRow({"", "", ""});
      // The bent name is limited to 10 and the column name below to the report width less 10,
      // which is 60 with the constructor's 70.
      const std::string bentName = abbreviateText(bent->getName(), 10, "end");
      for (const Column* column : columns) {
        if (column == nullptr) continue;
        rowsWritten = true;
        table->addRow({bentName + ", " + abbreviateText(column->getName(), getReportWidth() - 10, "end"),
                       formatReal(column->getKeff("unbraced"), 4), formatReal(column->getKeff("braced"), 4)});
      }
    }
  }
  table->setColumnAlignment(1, ReportText::left);
  table->setColumnAlignment(2, ReportText::right);
  table->setColumnAlignment(3, ReportText::right);
  addBlankLines(chapter, 1);
  chapter.add(std::move(table));
}
