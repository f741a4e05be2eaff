#include "reportgen/ReportGeneratorTable.h"

#include <algorithm>
#include <utility>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "report/RGenContents.h"
#include "report/ReportGenBase.h"
#include "report/ResultInfo.h"
#include "reportgen/RGen6DOFabutReac.h"
#include "reportgen/RGen6DOFbentReac.h"
#include "reportgen/RGen6DOFdisp.h"
#include "reportgen/RGen6DOFforce.h"
#include "reportgen/RGenCamber.h"
#include "reportgen/RGenFactCombLoads.h"
#include "reportgen/RGenFactoredLoads.h"
#include "reportgen/RGenHingeReaction.h"
#include "reportgen/RGenInfluence.h"
#include "reportgen/RGenInputSummary.h"
#include "reportgen/RGenKeff.h"
#include "reportgen/RGenLLabutReac.h"
#include "reportgen/RGenLLbentReac.h"
#include "reportgen/RGenPSeccentric.h"
#include "reportgen/RGenPSforceCoef.h"
#include "reportgen/RGenPShistory.h"
#include "reportgen/RGenPSstress.h"
#include "reportgen/RGenPntNoMove.h"
#include "reportgen/RGenPrestress.h"
#include "reportgen/RGenQCon.h"
#include "reportgen/RGenSpecFlexure.h"
#include "reportgen/RGenSpecShear.h"
#include "reportgen/RGenUnderConstruction.h"
#include "reportgen/RGenUnfLiveLoad.h"
#include "reportgen/RGenUnfLiveLoadCtrl.h"

namespace {

ReportGeneratorRow row(std::vector<int> ids, std::string generator, AnalysisStage stage, std::string mode = {},
                       int kind = -1, int girder = -1) {
  return ReportGeneratorRow{std::move(ids),
                            ReportGeneratorArgs{std::move(generator), kind, girder, std::move(mode)},
                            stage};
}

}  // namespace

const std::vector<ReportGeneratorRow>& ReportGeneratorTable::rows() {
  static const std::vector<ReportGeneratorRow> table{
      row({0}, "RGenContents", AnalysisStage::pending),
      row({1}, "RGenInputSummary", AnalysisStage::pending),
      row({3, 10, 17, 24, 44, 53}, "RGen6DOFdisp", AnalysisStage::fe),
      row({4, 11, 18, 25, 45, 54}, "RGen6DOFforce", AnalysisStage::fe),
      row({5, 12, 19, 26, 55}, "RGen6DOFforce", AnalysisStage::unfactor),
      row({6, 13, 20, 27, 56}, "RGen6DOFforce", AnalysisStage::unfactor),
      row({7, 14, 21, 28, 57}, "RGen6DOFbentReac", AnalysisStage::unfactor),
      row({8, 15, 22, 29, 58}, "RGen6DOFabutReac", AnalysisStage::unfactor),
      row({31}, "RGenInfluence", AnalysisStage::unfactor),
      row({32, 33}, "RGenUnfLiveLoadCtrl", AnalysisStage::unfactor),
      row({34, 38}, "RGenLLbentReac", AnalysisStage::unfactor),
      row({35, 39}, "RGenLLabutReac", AnalysisStage::unfactor),
      row({36, 37}, "RGenUnfLiveLoad", AnalysisStage::unfactor),
      row({41}, "RGenPrestress", AnalysisStage::prestress, "Summary"),
      row({42}, "RGenPSeccentric", AnalysisStage::fe),
      row({43}, "RGenPSforceCoef", AnalysisStage::fe),
      row({46}, "RGenUnderConstruction", AnalysisStage::pjack),
      row({47}, "RGen6DOFbentReac", AnalysisStage::pjack),
      row({48}, "RGen6DOFabutReac", AnalysisStage::pjack),
      row({49}, "RGenPSstress", AnalysisStage::prestress),
      row({50}, "RGenPrestress", AnalysisStage::prestress, "Details"),
      row({51}, "RGenPShistory", AnalysisStage::pjack),
      row({60}, "RGenCamber", AnalysisStage::factor),
      // Hinge curl is computed just before factoring and survives from the previous analysis, so
      // a run stopped earlier would report the old hinge forces.
      row({61}, "RGenHingeReaction", AnalysisStage::factor),
      row({63}, "RGenFactoredLoads", AnalysisStage::factor),
      row({64}, "RGenFactCombLoads", AnalysisStage::factor),
      row({66}, "RGenKeff", AnalysisStage::fe),
      row({67}, "RGenPntNoMove", AnalysisStage::fe),
      row({69}, "RGenSpecFlexure", AnalysisStage::specCheck, "Summary"),
      row({70}, "RGenSpecShear", AnalysisStage::specCheck, "Summary", 0, 0),
      row({72}, "RGenSpecShear", AnalysisStage::specCheck, "Summary", 1, 0),
      row({75}, "RGenSpecFlexure", AnalysisStage::specCheck, "Details"),
      row({76}, "RGenSpecShear", AnalysisStage::specCheck, "Details", 0, 0),
      row({77}, "RGenSpecShear", AnalysisStage::specCheck, "Details", 1, 0),
      row({78}, "RGenSpecShear", AnalysisStage::specCheck, "Details", 1, 1),
      row({80}, "RGenQCon", AnalysisStage::specCheck),
  };
  return table;
}

const ReportGeneratorRow* ReportGeneratorTable::findRow(int id) {
  for (const ReportGeneratorRow& entry : rows())
    if (std::find(entry.ids.begin(), entry.ids.end(), id) != entry.ids.end()) return &entry;
  return nullptr;
}

namespace {

// Only the leaves of a built tree stand for reports: a group's parameter names no instance, and a
// node outside a tree has none that a generator could rely on.
bool isTreeLeaf(const ResultInfo& item) {
  if (item.hasChildren()) return false;
  const ResultInfo* top = &item;
  while (top->getParent() != nullptr) top = top->getParent();
  return top != &item && top->getId() == ResultInfo::kRootId;
}

}  // namespace

bool ReportGeneratorTable::isAvailable(const ResultInfo& item) {
  const ReportGeneratorRow* entry = findRow(item.getId());
  if (entry == nullptr || !isTreeLeaf(item)) return false;
  if (entry->stage == AnalysisStage::pending) return true;
  // Without an open document there is no analysis.
  const AppManager* document = documentContext().document();
  return document != nullptr && document->stageReached(entry->stage);
}

const ReportGeneratorTable::Makers& ReportGeneratorTable::programMakers() {
  // Each generator class joins with its maker, which also sets the mode the arguments give.
  static const Makers makers{
      {"RGenContents",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenContents>(&item);
       }},
      {"RGen6DOFabutReac",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGen6DOFabutReac>(&item);
       }},
      {"RGen6DOFbentReac",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGen6DOFbentReac>(&item);
       }},
      {"RGen6DOFdisp",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGen6DOFdisp>(&item);
       }},
      {"RGen6DOFforce",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGen6DOFforce>(&item);
       }},
      {"RGenCamber",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenCamber>(&item);
       }},
      {"RGenFactCombLoads",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenFactCombLoads>(&item);
       }},
      {"RGenFactoredLoads",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenFactoredLoads>(&item);
       }},
      {"RGenHingeReaction",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenHingeReaction>(&item);
       }},
      {"RGenInfluence",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenInfluence>(&item);
       }},
      {"RGenInputSummary",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenInputSummary>(&item);
       }},
      {"RGenKeff",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenKeff>(&item);
       }},
      {"RGenLLabutReac",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenLLabutReac>(&item);
       }},
      {"RGenLLbentReac",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenLLbentReac>(&item);
       }},
      {"RGenPntNoMove",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenPntNoMove>(&item);
       }},
      {"RGenPSeccentric",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenPSeccentric>(&item);
       }},
      {"RGenPSforceCoef",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenPSforceCoef>(&item);
       }},
      {"RGenPShistory",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenPShistory>(&item);
       }},
      {"RGenPSstress",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenPSstress>(&item);
       }},
      {"RGenPrestress",
       [](ResultInfo& item, const ReportGeneratorArgs& args) -> std::unique_ptr<ReportGenBase> {
         auto generator = std::make_unique<RGenPrestress>(&item);
         generator->setMode(args.mode);
         return generator;
       }},
      {"RGenQCon",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenQCon>(&item);
       }},
      {"RGenSpecFlexure",
       [](ResultInfo& item, const ReportGeneratorArgs& args) -> std::unique_ptr<ReportGenBase> {
         auto generator = std::make_unique<RGenSpecFlexure>(&item);
         generator->setMode(args.mode);
         return generator;
       }},
      {"RGenSpecShear",
       [](ResultInfo& item, const ReportGeneratorArgs& args) -> std::unique_ptr<ReportGenBase> {
         auto generator = std::make_unique<RGenSpecShear>(args.kind, &item, args.girder);
         generator->setMode(args.mode);
         return generator;
       }},
      {"RGenUnderConstruction",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenUnderConstruction>(&item);
       }},
      {"RGenUnfLiveLoad",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenUnfLiveLoad>(&item);
       }},
      {"RGenUnfLiveLoadCtrl",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenUnfLiveLoadCtrl>(&item);
       }},
  };
  return makers;
}

ReportGeneratorTable::ReportGeneratorTable() : makers_(programMakers()) {}

std::unique_ptr<ReportGenBase> ReportGeneratorTable::createGenerator(ResultInfo& item) {
  if (!isAvailable(item)) return nullptr;
  const ReportGeneratorRow& entry = *findRow(item.getId());
  const auto maker = makers_.find(entry.args.generator);
  if (maker == makers_.end() || !maker->second) return nullptr;
  return maker->second(item, entry.args);
}

void installReportGenerators(DocumentContext& context) {
  static ReportGeneratorTable table;
  context.set<ReportGeneratorFactory>(&table);
}
