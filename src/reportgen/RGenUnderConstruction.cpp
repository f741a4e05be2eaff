/*
 * Starts a centred chapter, leaves two blank lines and adds one centred notice, reading nothing
 * from the loads or the model.
 */
#include "reportgen/RGenUnderConstruction.h"

#include "report/ReportBaseContainer.h"
#include "report/ReportText.h"

std::unique_ptr<ReportChapter> RGenUnderConstruction::generate() {
  auto chapter = startChapter(ReportText::centre);
  addBlankLines(*chapter, 2);
  ReportText notice("Currently Under Construction", tableHeaderStyle);
  notice.setAlignment(ReportText::centre);
  chapter->add(notice);
  return chapter;
}
