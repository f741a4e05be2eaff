/*
 * Decides which report generator serves a result item and makes it. A static table of rows joins
 * item ids to a generator name, its arguments and the analysis stage its data need, and a separate
 * map joins that name to a function that constructs the class. createGenerator first asks
 * isAvailable, which checks the row, the item's place in the tree and the document's stage, then
 * finds the maker and calls it with the item and the row's arguments. The name string is the sole
 * link between table and map, so both spellings must match exactly.
 */
#include "reportgen/ReportGeneratorTable.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "report/RGenContents.h"
#include "report/ReportGenBase.h"
#include "report/ResultInfo.h"
#include "report/ResultItemId.h"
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

// Items by name (a number typed wrong would be another item's report).
ReportGeneratorRow row(std::initializer_list<result_item::Id> items, std::string generator,
                       AnalysisStage stage, std::string mode = {}, int kind = -1, int girder = -1) {
  // The arguments are filled by position in the struct's own order: generator, kind, girder, mode.
  // This function takes the mode before the two integers, so a row such as the prestress summary
  // can give a mode and leave both at -1. Reordering the struct's fields means changing this line
  // too.
  return ReportGeneratorRow{std::vector<result_item::Id>(items.begin(), items.end()),
                            ReportGeneratorArgs{std::move(generator), kind, girder, std::move(mode)}, stage};
}

}  // namespace

// The table is built on the first call and lives until the program ends. findRow hands out
// pointers into it, which stay valid because the vector is const and never grows.
const std::vector<ReportGeneratorRow>& ReportGeneratorTable::rows() {
  using namespace result_item;
  // A generator may appear in several rows when its items need different stages or arguments:
  // RGen6DOFforce serves FE forces from stage fe, but span and column forces only from unfactor.
  // An id belongs in one row, since the search stops at the first match. A new generator name also
  // needs an entry in programMakers, otherwise its items count as available yet nothing is made
  // for them.
  static const std::vector<ReportGeneratorRow> table{
      row({kTableOfContents}, "RGenContents", AnalysisStage::pending),
      row({kInputSummary}, "RGenInputSummary", AnalysisStage::pending),
      row({kDeadLoadFeDisplacements, plainLoadItem(kAddedDeadLoad, kFeDisplacements),
           plainLoadItem(kTemperatureLoad, kFeDisplacements), plainLoadItem(kCreepLoad, kFeDisplacements),
           kPrestressFeDisplacements, kUserLoadFeDisplacements},
          "RGen6DOFdisp", AnalysisStage::fe),
      row({kDeadLoadFeForces, plainLoadItem(kAddedDeadLoad, kFeForces),
           plainLoadItem(kTemperatureLoad, kFeForces), plainLoadItem(kCreepLoad, kFeForces),
           kPrestressFeForces, kUserLoadFeForces},
          "RGen6DOFforce", AnalysisStage::fe),
      row({kDeadLoadSpanForces, plainLoadItem(kAddedDeadLoad, kSpanForces),
           plainLoadItem(kTemperatureLoad, kSpanForces), plainLoadItem(kCreepLoad, kSpanForces),
           kUserLoadSpanForces},
          "RGen6DOFforce", AnalysisStage::unfactor),
      row({kDeadLoadColumnForces, plainLoadItem(kAddedDeadLoad, kColumnForces),
           plainLoadItem(kTemperatureLoad, kColumnForces), plainLoadItem(kCreepLoad, kColumnForces),
           kUserLoadColumnForces},
          "RGen6DOFforce", AnalysisStage::unfactor),
      row({kDeadLoadBentReactions, plainLoadItem(kAddedDeadLoad, kBentReactions),
           plainLoadItem(kTemperatureLoad, kBentReactions), plainLoadItem(kCreepLoad, kBentReactions),
           kUserLoadBentReactions},
          "RGen6DOFbentReac", AnalysisStage::unfactor),
      row({kDeadLoadAbutmentReactions, plainLoadItem(kAddedDeadLoad, kAbutmentReactions),
           plainLoadItem(kTemperatureLoad, kAbutmentReactions), plainLoadItem(kCreepLoad, kAbutmentReactions),
           kUserLoadAbutmentReactions},
          "RGen6DOFabutReac", AnalysisStage::unfactor),
      row({kInfluenceLines}, "RGenInfluence", AnalysisStage::unfactor),
      row({kLiveLoadSpanForces, kLiveLoadColumnForces}, "RGenUnfLiveLoadCtrl", AnalysisStage::unfactor),
      row({kLiveLoadBentReactions, kLiveLoadBentReactionDetails}, "RGenLLbentReac", AnalysisStage::unfactor),
      row({kLiveLoadAbutmentReactions, kLiveLoadAbutmentReactionDetails}, "RGenLLabutReac",
          AnalysisStage::unfactor),
      row({kLiveLoadSpanForceDetails, kLiveLoadColumnForceDetails}, "RGenUnfLiveLoad",
          AnalysisStage::unfactor),
      row({kPrestressSummary}, "RGenPrestress", AnalysisStage::prestress, "Summary"),
      row({kPrestressEccentricities}, "RGenPSeccentric", AnalysisStage::fe),
      row({kPrestressForceCoefficients}, "RGenPSforceCoef", AnalysisStage::fe),
      row({kPrestressForces}, "RGenUnderConstruction", AnalysisStage::pjack),
      row({kPrestressBentReactions}, "RGen6DOFbentReac", AnalysisStage::pjack),
      row({kPrestressAbutmentReactions}, "RGen6DOFabutReac", AnalysisStage::pjack),
      row({kPrestressStressChecks}, "RGenPSstress", AnalysisStage::prestress),
      row({kPrestressDetails}, "RGenPrestress", AnalysisStage::prestress, "Details"),
      row({kPrestressDesignHistory}, "RGenPShistory", AnalysisStage::pjack),
      row({kCamber}, "RGenCamber", AnalysisStage::factor),
      // Hinge curl is computed just before factoring and survives from the previous analysis, so
      // a run stopped earlier would report the old hinge forces.
      row({kHingeReactions}, "RGenHingeReaction", AnalysisStage::factor),
      row({kIndividualFactoredLoads}, "RGenFactoredLoads", AnalysisStage::factor),
      row({kFactoredCombinedLoads}, "RGenFactCombLoads", AnalysisStage::factor),
      row({kEffectiveLengthFactors}, "RGenKeff", AnalysisStage::fe),
      row({kPointOfNoMovement}, "RGenPntNoMove", AnalysisStage::fe),
      row({kFlexureAnalysis}, "RGenSpecFlexure", AnalysisStage::specCheck, "Summary"),
      row({kShearAnalysis}, "RGenSpecShear", AnalysisStage::specCheck, "Summary", 0, 0),
      row({kSkewShearDesign}, "RGenSpecShear", AnalysisStage::specCheck, "Summary", 1, 0),
      row({kFlexureDetails}, "RGenSpecFlexure", AnalysisStage::specCheck, "Details"),
      row({kShearDetails}, "RGenSpecShear", AnalysisStage::specCheck, "Details", 0, 0),
      row({kSkewShearExteriorDetails}, "RGenSpecShear", AnalysisStage::specCheck, "Details", 1, 0),
      row({kSkewShearInteriorDetails}, "RGenSpecShear", AnalysisStage::specCheck, "Details", 1, 1),
      row({kComparisonSummary}, "RGenQCon", AnalysisStage::specCheck),
  };
  return table;
}

// Searches the rows in order and the ids within each, and returns the address of the table's own
// entry rather than a copy.
const ReportGeneratorRow* ReportGeneratorTable::findRow(result_item::Id id) {
  for (const ReportGeneratorRow& entry : rows())
    if (std::find(entry.ids.begin(), entry.ids.end(), id) != entry.ids.end()) return &entry;
  // Null is an ordinary answer, so callers test it before reading the row.
  return nullptr;
}

namespace {

// Only the leaves of a built tree stand for reports: a group's parameter names no instance, and a
// node outside a tree has none that a generator could rely on.
bool isTreeLeaf(const ResultInfo& item) {
  // A group is turned away even if its id has a row.
  if (item.hasChildren()) return false;
  // Climbs the parent links to the topmost node. A leaf two levels below the root passes when that
  // node carries kRootId; one in a detached branch ends at some other id and fails.
  const ResultInfo* top = &item;
  while (top->getParent() != nullptr) top = top->getParent();
  // The first test excludes a node without a parent, so a childless root does not count as a leaf
  // of its own tree.
  return top != &item && top->getId() == ResultInfo::kRootId;
}

}  // namespace

// The checks run from the item to the document: a row for the id, the place in the tree, then the
// stage. The result is worked out afresh on each call, so it follows the analysis as the stage
// changes.
bool ReportGeneratorTable::isAvailable(const ResultInfo& item) {
  const ReportGeneratorRow* entry = findRow(item.getId());
  if (entry == nullptr || !isTreeLeaf(item)) return false;
  // Rows marked pending, the contents and the input summary, are answered before the document is
  // looked up, so they are available even with none open.
  if (entry->stage == AnalysisStage::pending) return true;
  // Without an open document there is no analysis.
  const AppManager* document = documentContext().document();
  // A run whose jacking-force design fails stops at stage pjack. The prestress reactions can then
  // be reported, while camber and the factored loads, which need stage factor, cannot.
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
         // Both the load reactions at stage unfactor and the prestress reactions at stage pjack
         // come through here. The arguments are ignored, so the item is all the maker passes on to
         // tell them apart.
         return std::make_unique<RGen6DOFbentReac>(&item);
       }},
      {"RGen6DOFdisp",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGen6DOFdisp>(&item);
       }},
      {"RGen6DOFforce",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         // Three rows share this maker, for FE, span and column forces, and again only the item is
         // handed over.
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
         // The generator is held by its own type first, because the mode is set on it before it is
         // returned as a base pointer.
         auto generator = std::make_unique<RGenPrestress>(&item);
         // The mode is what separates the two prestress rows: kPrestressSummary brings "Summary"
         // and kPrestressDetails "Details".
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
         // kFlexureAnalysis arrives with "Summary" and kFlexureDetails with "Details"; the rest of
         // their arguments are equal.
         generator->setMode(args.mode);
         return generator;
       }},
      {"RGenSpecShear",
       [](ResultInfo& item, const ReportGeneratorArgs& args) -> std::unique_ptr<ReportGenBase> {
         // Kind and girder are both plain integers placed either side of the item, so the compiler
         // would not notice them swapped. For kSkewShearInteriorDetails the row gives kind 1,
         // girder 1 and mode "Details"; the exterior item differs only in girder 0.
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
         // Serves the two live load detail items. The key is the beginning of the next one,
         // RGenUnfLiveLoadCtrl, but the map compares whole names, so the two do not mix.
         return std::make_unique<RGenUnfLiveLoad>(&item);
       }},
      {"RGenUnfLiveLoadCtrl",
       [](ResultInfo& item, const ReportGeneratorArgs&) -> std::unique_ptr<ReportGenBase> {
         return std::make_unique<RGenUnfLiveLoadCtrl>(&item);
       }},
  };
  return makers;
}

// Copies the program's map into the instance. The other constructor takes a map of the caller's
// choosing, while the rows stay the same for both.
ReportGeneratorTable::ReportGeneratorTable() : makers_(programMakers()) {}

// Returns a new generator owned by the caller, or null when the item is not available or its
// generator has no maker. Callers must expect null for ordinary items too, such as one whose
// analysis stage is not yet reached.
std::unique_ptr<ReportGenBase> ReportGeneratorTable::createGenerator(ResultInfo& item) {
  if (!isAvailable(item)) return nullptr;
  // isAvailable has just found a row for this id, so the pointer is not null here. This lookup
  // must stay after that check.
  const ReportGeneratorRow& entry = *findRow(item.getId());
  const auto maker = makers_.find(entry.args.generator);
  // A map passed to the other constructor may hold an empty function under a known name; calling
  // it would throw std::bad_function_call, so it counts as no maker.
  if (maker == makers_.end() || !maker->second) return nullptr;
  return maker->second(item, entry.args);
}

void installReportGenerators(DocumentContext& context) {
  // The context is given this object's address, so it is static and outlives the call. Installing
  // into a second context shares the same table.
  static ReportGeneratorTable table;
  // The interface is named explicitly, so the table is registered as a ReportGeneratorFactory and
  // not under its own class.
  context.set<ReportGeneratorFactory>(&table);
}
