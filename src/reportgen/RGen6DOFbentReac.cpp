/*
 * Builds reaction tables with two rows for each bent, one for the bottoms of its columns and one
 * for the tops. generate() calls writeTable() once, and for temperature a second time with the
 * flag set. The flag chooses between sums the load manager already holds and sums added up here
 * column by column. Both ways return an EndSums, whose lists are empty where there is no answer,
 * and the values are printed with a scale of 1.0, so any factor must be in them before.
 */
#include "reportgen/RGen6DOFbentReac.h"

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/Substructure.h"
#include "model/Transport6DOF.h"
#include "model/TransportReac.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ResultInfo.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/ReactionTable.h"

using load_case_report::LoadBranch;

namespace {

// Translates the report's load branch into the load code a TransportReac request takes. A value
// without a case of its own ends as ReactionLoad::none, so a new branch has to be added here as
// well.
int reactionLoadOf(LoadBranch branch) {
  switch (branch) {
    case LoadBranch::dead:
      return ReactionLoad::dead;
    case LoadBranch::addedDead:
      return ReactionLoad::addedDead;
    case LoadBranch::temperature:
      return ReactionLoad::temperature;
    case LoadBranch::creep:
      return ReactionLoad::creep;
    case LoadBranch::prestress:
      return ReactionLoad::prestress;
    case LoadBranch::userLoad:
      return ReactionLoad::user;
    case LoadBranch::none:
      break;
  }
  return ReactionLoad::none;
}

// Keeps the order of the connectivity, which becomes the order of the table. A type 1 substructure
// that is not a Bent is dropped by the cast, so the list holds no null pointers.
std::vector<Bent*> bentsOf(const BridgeModel* model) {
  std::vector<Bent*> bents;
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr) return bents;
  for (Substructure* sub : links->substructuresInOrder())
    if (sub->getSubstructureType() == 1)
      if (auto* bent = dynamic_cast<Bent*>(sub)) bents.push_back(bent);
  return bents;
}

}  // namespace

RGen6DOFbentReac::RGen6DOFbentReac(ResultInfo* item) : ReportGenBase(item) {
  setReportWidth(70);
}

std::unique_ptr<ReportChapter> RGen6DOFbentReac::generate() {
  auto chapter = startChapter(ReportText::centre);
  const bool temperature =
      load_case_report::branchOf(getItem() != nullptr ? getItem()->getId() : result_item::kUnset) ==
      LoadBranch::temperature;
  if (temperature) addSectionHeading(*chapter, "Temperature Rise (or T1)");
  writeTable(*chapter, false);
  if (temperature) {
    addSectionHeading(*chapter, "Temperature Drop (or T2)");
    writeTable(*chapter, true);
  }
  return chapter;
}

// What marks a missing answer is the null reactions pointer, not the result of ask(); both lists
// then stay empty.
RGen6DOFbentReac::EndSums RGen6DOFbentReac::storedReactions(Bent& bent) const {
  const ResultInfo* item = getItem();
  TransportReac request;
  request.setProvider(ProviderKind::loadManager);
  request.setBridgeObject(&bent);
  request.setLoad(
      reactionLoadOf(load_case_report::branchOf(item != nullptr ? item->getId() : result_item::kUnset)),
      item != nullptr ? item->getParameter() : -1);
  documentContext().results().ask(request);
  EndSums sums;
  // The stored reactions are printed as they are: creep's already carry the creep factor.
  if (const UnfactoredReac* reactions = request.getReactions()) {
    reactions->getReactions(ColumnEnd::Bottom, sums.bottoms);
    reactions->getReactions(ColumnEnd::Top, sums.tops);
  }
  return sums;
}

// Adds up, over the columns, the end forces of the unit change times the drop. With a drop of 40
// and two columns whose first bottom components are 1.5 and 2.0, bottoms[0] becomes 60 + 80 = 140.
RGen6DOFbentReac::EndSums RGen6DOFbentReac::temperatureDropReactions(const Bent& bent) const {
  const LoadManager* loads = documentContext().loadManager();
  const double drop = loads != nullptr ? loads->getTemperatureLoad2() : 0.0;
  // The loop adds into these lists by index, so they need their six zeros beforehand.
  EndSums sums{std::vector<double>(6, 0.0), std::vector<double>(6, 0.0)};
  bool answered = false;
  for (Column* column : bent.getColumns()) {
    if (column == nullptr) continue;
    Transport6DOF request;
    request.setProvider(ProviderKind::structuralModel);
    request.setMember(column, 1);
    request.setLoadType(RequestLoad::temperature);
    if (!documentContext().results().ask(request)) continue;
    const std::vector<BridgePoint*> points = request.getPoints();
    if (points.empty()) continue;
    SixValues bottom{};
    SixValues top{};
    // Both ends must be readable before either is added, so a column counts in both sums or in
    // neither. The code relies on the points running from the bottom of the column to its top.
    if (!request.getValues(points.front(), bottom) || !request.getValues(points.back(), top)) continue;
    answered = true;
    for (std::size_t k = 0; k < 6; ++k) {
      sums.bottoms[k] += bottom[k] * drop;
      sums.tops[k] += top[k] * drop;
    }
  }
  // If no column answered, the six zeros would read like real reactions of zero; empty lists keep
  // the two cases apart.
  if (!answered) return EndSums{};
  return sums;
}

void RGen6DOFbentReac::writeTable(ReportChapter& chapter, bool temperatureDrop) const {
  auto [table, units] = load_case_report::startReactionTable({"Bent", "Location"});

  const std::vector<Bent*> bents = bentsOf(documentContext().bridgeModel());
  for (std::size_t j = 0; j < bents.size(); ++j) {
    const EndSums sums = temperatureDrop ? temperatureDropReactions(*bents[j]) : storedReactions(*bents[j]);
    // An empty row of eight cells (name, location and six components) separates the bents; the
    // test on j keeps it from opening the table.
    if (j > 0) table->addRow(std::vector<std::string>(8, ""));
    const std::string name = abbreviateText(bents[j]->getName(), 20, "beg");
    // The pairs carry pointers, so the lists are not copied; sums lives until the end of this
    // pass.
    for (const auto& [label, values] :
         {std::pair{"Col Bots", &sums.bottoms}, std::pair{"Col Tops", &sums.tops}}) {
      std::vector<std::string> cells{name, label};
      for (std::size_t k = 0; k < 6; ++k)
        cells.push_back(load_case_report::valueCell(*values, k, units[k], 1.0, false));
      const int row = table->addRow(cells);
      table->setRowAlignment(row, ReportText::right);
    }
  }
  table->setColumnWidth(1, 20.0);
  table->setColumnWidth(2, 6.0);
  table->setColumnAlignment(1, ReportText::left);
  table->setColumnAlignment(2, ReportText::centre);
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
