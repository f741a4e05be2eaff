/*
 * Builds the tree of report and graph items that suits the current model and loads, and carries
 * selections over from an earlier tree. buildTree first collects plain facts from the model and
 * the load manager, then a builder appends nodes according to them; copySelection matches the
 * leaves of two trees by a text key. Nodes own their children and point back to their parent
 * without owning it. Since buildTree sets default selections, it has to run on the new tree before
 * copySelection, with the old tree still alive in another object.
 */
#include "report/ResultInfo.h"

#include <unordered_map>
#include <utility>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loads/BasicLoadSet.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "loads/UserLoadSet.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "report/ResultItemId.h"
#include "spec/LiveLoadVehicle.h"

ResultInfo::~ResultInfo() = default;

// Clears both selections, so a selection has to be set after it. Children are left as they are,
// and the node isn't added to the parent; addChild does that.
void ResultInfo::init(const std::string& name, bool reportItem, bool graphItem, ResultInfo* parent,
                      result_item::Id id, int parameter) {
  name_ = name;
  reportItem_ = reportItem;
  graphItem_ = graphItem;
  parent_ = parent;
  id_ = id;
  parameter_ = parameter;
  reportSelected_ = false;
  graphSelected_ = false;
}

// Doesn't set the child's parent, so init must have been given this node as parent, or path names
// stop short. A null child is dropped.
void ResultInfo::addChild(std::unique_ptr<ResultInfo> child) {
  if (child) children_.push_back(std::move(child));
}

std::vector<ResultInfo*> ResultInfo::getChildren() const {
  std::vector<ResultInfo*> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.push_back(child.get());
  return children;
}

// Climbs to the root and builds the path on the way back. The root counts as an empty name, so the
// first level starts without a separator: "Dead Load - FE Forces - Initial".
std::string ResultInfo::getPathName(bool withParents) const {
  if (id_ == kRootId) return {};
  std::string path;
  if (withParents && parent_ != nullptr) path = parent_->getPathName(true);
  if (!path.empty()) path += " - ";
  return path + name_;
}

namespace {

// What the model and the loads hold, as far as the tree cares.
struct TreeConditions {
  bool spans = false;
  bool columns = false;
  bool abutments = false;
  bool hinges = false;
  // Indexed by load type code, 0 to 6.
  bool active[7] = {};
  bool anyLoad = false;
  bool pjackDesign = false;
  // Position k is the model's cable k. The parameters of the prestress items are computed from it,
  // so no cable may be skipped.
  std::vector<std::string> cables;
  // (shortened name, index in the load manager's list) of the active ones.
  std::vector<std::pair<std::string, int>> vehicles;
  std::vector<std::pair<std::string, int>> userLoadSets;
};

std::string shortName(const std::string& name) {
  return abbreviateText(name, 30, "end");
}

TreeConditions gatherConditions(const BridgeModel& model, const LoadManager& loads) {
  TreeConditions found;
  const BridgeConnectivity& links = *model.getConnectivity();
  found.spans = links.getFirstSpan() != nullptr;
  for (Substructure* sub : links.substructuresInOrder()) {
    const auto* bent = sub->getSubstructureType() == 1 ? dynamic_cast<const Bent*>(sub) : nullptr;
    // Assigned, not or-ed, yet the result is whether some bent has columns, because the loop stops
    // at the first that does.
    found.columns = bent != nullptr && !bent->getColumns().empty();
    if (found.columns) break;
  }
  // Just the two ends are looked at. A bridge with one substructure may have it tested twice, with
  // the same result, and a null end is passed over.
  for (const Substructure* end : {links.getFirstSubstructure(), links.getLastSubstructure()})
    if (end != nullptr && end->getSubstructureType() != 1) found.abutments = true;
  for (const Span* span : links.spansInOrder()) found.hinges = found.hinges || span->getNumHinges() != 0;

  for (int code = 0; code < 7; ++code) {
    found.active[code] = loads.isLoadTypeActive(code, -1);
    found.anyLoad = found.anyLoad || found.active[code];
  }
  // Lists are read just for load types that are active, so an inactive type leaves its list empty.
  if (found.active[LoadType::kPrestress]) {
    const BridgeModelInput& input = *model.getModelInput();
    for (int i = 0; i < input.getNumPrestressCables(); ++i)
      found.cables.push_back(shortName(input.getPrestressCable(i)->getName()));
    found.pjackDesign = model.hasCableDesignForPjack();
  }
  // The flags run parallel to the vehicles, and a vehicle past their end counts as inactive. The
  // index kept is the one in the full list: with flags 1, 0, 1 the parameters are 0 and 2, not 0
  // and 1.
  if (found.active[LoadType::kLiveLoad]) {
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads.getVehicles(vehicles, flags);
    for (std::size_t i = 0; i < vehicles.size(); ++i)
      if (i < flags.size() && flags[i] != 0)
        found.vehicles.emplace_back(shortName(vehicles[i]->getName()), int(i));
  }
  if (found.active[LoadType::kUserLoad]) {
    const std::vector<UserLoadSet*> sets = loads.getUserLoadSets();
    for (std::size_t i = 0; i < sets.size(); ++i)
      if (loads.isUserLoadSetActive(int(i)))
        found.userLoadSets.emplace_back(shortName(sets[i]->getName()), int(i));
  }
  return found;
}

// Appends the nodes of the catalogue under a root, row by row.
class TreeBuilder {
 public:
  TreeBuilder(ResultInfo& root, const TreeConditions& found) : root_(root), found_(found) {}

  // The order of these calls is the order of the root's children.
  void build() {
    using namespace result_item;
    add(root_, kTableOfContents, "Table of Contents", -1, false, true);
    add(root_, kInputSummary, "Input Summary", -1, false, true);
    if (found_.active[LoadType::kDeadLoad]) deadLoad();
    if (found_.active[LoadType::kAddedDeadLoad]) plainLoad(kAddedDeadLoad, "Additional Dead Load");
    if (found_.active[LoadType::kTemperature]) plainLoad(kTemperatureLoad, "Temperature Load");
    if (found_.active[LoadType::kCreep]) plainLoad(kCreepLoad, "Creep and Shrinkage Load");
    if (found_.active[LoadType::kLiveLoad]) liveLoad();
    if (found_.active[LoadType::kPrestress]) prestress();
    if (found_.active[LoadType::kUserLoad]) userLoads();
    if (found_.anyLoad) combinationsAndChecks();
  }

 private:
  using Instances = std::vector<std::pair<std::string, int>>;
  using Id = result_item::Id;

  // Items are named, never numbered here: a number typed wrong would be another item.
  ResultInfo& add(ResultInfo& parent, Id id, const std::string& name, int parameter, bool graph,
                  bool selected) {
    auto node = std::make_unique<ResultInfo>();
    node->init(name, true, graph, &parent, id, parameter);
    // Has to follow init, which clears the selection. The graph selection stays off for new nodes.
    node->setReportSelected(selected);
    // Taken before the pointer is given away. The node itself stays put on the heap, so the
    // reference outlives the move and later growth of the parent's list.
    ResultInfo& made = *node;
    parent.addChild(std::move(node));
    return made;
  }

  // Instances share the id passed in and differ by parameter, the index in the load manager's
  // list. An empty list leaves the group without children, which makes it a leaf for
  // copySelection.
  void perInstance(ResultInfo& parent, Id id, const Instances& instances, bool graph, bool selected) {
    for (const auto& [name, index] : instances) add(parent, id, name, index, graph, selected);
  }

  // With prestress the dead load has an initial and a final state, each its own item; without,
  // the node stands for the final state.
  void deadLoadItem(ResultInfo& group, Id id, const std::string& name, bool graph, bool selected) {
    // Unfactored Span Forces without prestress is one leaf with parameter 1, selected. With
    // prestress it becomes a group with parameter -1, unselected, over Initial (0, unselected) and
    // Final (1, selected), so the default choice is the final state either way.
    const bool prestress = found_.active[LoadType::kPrestress];
    ResultInfo& node = add(group, id, name, prestress ? -1 : 1, graph, selected && !prestress);
    if (!prestress) return;
    add(node, id, "Initial", 0, true, false);
    add(node, id, "Final", 1, true, selected);
  }

  void deadLoad() {
    using namespace result_item;
    // Span forces need a span, bent reactions and column forces a bent with columns, and abutment
    // reactions an end substructure that isn't of the bent type; otherwise the item is not made.
    ResultInfo& group = add(root_, kDeadLoad, "Dead Load", -1, true, false);
    deadLoadItem(group, kDeadLoadFeDisplacements, "FE Displacements", true, false);
    deadLoadItem(group, kDeadLoadFeForces, "FE Forces", true, false);
    if (found_.spans) deadLoadItem(group, kDeadLoadSpanForces, "Unfactored Span Forces", true, true);
    if (found_.columns) deadLoadItem(group, kDeadLoadBentReactions, "Unfactored Bent Reactions", false, true);
    if (found_.abutments)
      deadLoadItem(group, kDeadLoadAbutmentReactions, "Unfactored Abutment Reactions", false, true);
    if (found_.columns) deadLoadItem(group, kDeadLoadColumnForces, "Unfactored Column Forces", true, true);
  }

  // Added dead load, temperature and creep share one layout; their ids follow the group's.
  void plainLoad(Id groupId, const std::string& name) {
    using namespace result_item;
    ResultInfo& group = add(root_, groupId, name, -1, true, false);
    add(group, plainLoadItem(groupId, kFeDisplacements), "FE Displacements", -1, true, false);
    add(group, plainLoadItem(groupId, kFeForces), "FE Forces", -1, true, false);
    if (found_.spans)
      add(group, plainLoadItem(groupId, kSpanForces), "Unfactored Span Forces", -1, true, true);
    if (found_.columns)
      add(group, plainLoadItem(groupId, kBentReactions), "Unfactored Bent Reactions", -1, false, true);
    if (found_.abutments)
      add(group, plainLoadItem(groupId, kAbutmentReactions), "Unfactored Abutment Reactions", -1, false,
          true);
    if (found_.columns)
      add(group, plainLoadItem(groupId, kColumnForces), "Unfactored Column Forces", -1, true, true);
  }

  void liveLoad() {
    using namespace result_item;
    // The controlling items are single leaves, selected at first. The details have one leaf per
    // active vehicle and start unselected, so the default selection doesn't grow with the number
    // of vehicles.
    ResultInfo& group = add(root_, kLiveLoad, "Live Load", -1, true, false);
    add(group, kInfluenceLines, "Influence Lines", -1, true, false);
    if (found_.spans) add(group, kLiveLoadSpanForces, "Controlling Unfactored Span Forces", -1, false, true);
    if (found_.columns)
      add(group, kLiveLoadBentReactions, "Controlling Unfactored Bent Reactions", -1, false, true);
    if (found_.abutments)
      add(group, kLiveLoadAbutmentReactions, "Controlling Unfactored Abutment Reactions", -1, false, true);
    if (found_.spans)
      perInstance(add(group, kLiveLoadSpanForceDetails, "Details - Unfactored Span Forces", -1, true, false),
                  kLiveLoadSpanForceDetails, found_.vehicles, true, false);
    if (found_.columns)
      perInstance(
          add(group, kLiveLoadBentReactionDetails, "Details - Unfactored Bent Reactions", -1, false, false),
          kLiveLoadBentReactionDetails, found_.vehicles, false, false);
    if (found_.abutments)
      perInstance(add(group, kLiveLoadAbutmentReactionDetails, "Details - Unfactored Abutment Reactions", -1,
                      false, false),
                  kLiveLoadAbutmentReactionDetails, found_.vehicles, false, false);
    if (found_.columns)
      perInstance(
          add(group, kLiveLoadColumnForceDetails, "Details - Unfactored Column Forces", -1, true, false),
          kLiveLoadColumnForceDetails, found_.vehicles, true, false);
  }

  void prestress() {
    using namespace result_item;
    ResultInfo& group = add(root_, kPrestress, "Prestress", -1, true, false);
    add(group, kPrestressSummary, "Summary", -1, false, true);
    // Two parameters per cable: cable index 2 gets 4 before losses and 5 after, so dividing by 2
    // gives the cable back and the remainder gives the state. Both items reuse this numbering
    // under their own id.
    for (Id id : {kPrestressFeDisplacements, kPrestressFeForces}) {
      ResultInfo& node =
          add(group, id, id == kPrestressFeDisplacements ? "FE Displacements" : "FE Forces", -1, true, false);
      for (std::size_t k = 0; k < found_.cables.size(); ++k) {
        const int cable = static_cast<int>(k);
        add(node, id, found_.cables[k] + " - Before Losses", 2 * cable, true, false);
        add(node, id, found_.cables[k] + " - After Losses", 2 * cable + 1, true, false);
      }
    }
    // Three states per cable here, so cable index 2 gets 6, 7 and 8. A parameter has a meaning
    // just together with its id: 4 is cable index 2 before losses for displacements, but cable
    // index 1 after losses here.
    ResultInfo& forces = add(group, kPrestressForces, "Unfactored Forces", -1, true, false);
    for (std::size_t k = 0; k < found_.cables.size(); ++k) {
      const int cable = static_cast<int>(k);
      add(forces, kPrestressForces, found_.cables[k] + " - Before Losses", 3 * cable, true, false);
      add(forces, kPrestressForces, found_.cables[k] + " - After Losses", 3 * cable + 1, true, false);
      add(forces, kPrestressForces, found_.cables[k] + " - Secondary Effects", 3 * cable + 2, false, false);
    }
    if (found_.columns) add(group, kPrestressBentReactions, "Unfactored Bent Reactions", -1, false, true);
    if (found_.abutments)
      add(group, kPrestressAbutmentReactions, "Unfactored Abutment Reactions", -1, false, true);
    add(group, kPrestressStressChecks, "Stress Checks", -1, false, true);
    add(group, kPrestressDetails, "Details", -1, false, false);
    if (found_.pjackDesign) add(group, kPrestressDesignHistory, "Design History", -1, false, false);
  }

  void userLoads() {
    using namespace result_item;
    const Instances& sets = found_.userLoadSets;
    // Group nodes start unselected, while the leaves for span, bent, abutment and column results
    // start selected, so these results of an active load set are chosen by default. The
    // displacement and FE force leaves start unselected.
    ResultInfo& group = add(root_, kUserLoads, "User Loads", -1, true, false);
    perInstance(add(group, kUserLoadFeDisplacements, "FE Displacements", -1, true, false),
                kUserLoadFeDisplacements, sets, true, false);
    perInstance(add(group, kUserLoadFeForces, "FE Forces", -1, true, false), kUserLoadFeForces, sets, true,
                false);
    if (found_.spans)
      perInstance(add(group, kUserLoadSpanForces, "Unfactored Span Forces", -1, true, false),
                  kUserLoadSpanForces, sets, true, true);
    if (found_.columns)
      perInstance(add(group, kUserLoadBentReactions, "Unfactored Bent Reactions", -1, false, false),
                  kUserLoadBentReactions, sets, false, true);
    if (found_.abutments)
      perInstance(add(group, kUserLoadAbutmentReactions, "Unfactored Abutment Reactions", -1, false, false),
                  kUserLoadAbutmentReactions, sets, false, true);
    if (found_.columns)
      perInstance(add(group, kUserLoadColumnForces, "Unfactored Column Forces", -1, true, false),
                  kUserLoadColumnForces, sets, true, true);
  }

  void combinationsAndChecks() {
    using namespace result_item;
    ResultInfo& combinations = add(root_, kLoadCombinations, "Load Combinations", -1, true, false);
    add(combinations, kCamber, "Camber", -1, true, true);
    // A bridge without hinges would get the chapter's title alone, on a page of its own.
    if (found_.hinges) add(combinations, kHingeReactions, "Unfactored Hinge Reactions", -1, true, true);
    add(combinations, kIndividualFactoredLoads, "Individual Factored Loads", -1, true, false);
    add(combinations, kFactoredCombinedLoads, "Factored and Combined Loads", -1, true, false);

    // Neither the checks nor the special results are graph items, and the detail items and special
    // results start unselected.
    ResultInfo& checks = add(root_, kSpecificationChecks, "Specification Checks", -1, false, false);
    if (found_.columns) add(checks, kEffectiveLengthFactors, "Effective Length Factors", -1, false, true);
    if (found_.spans) add(checks, kPointOfNoMovement, "Point of No Movement", -1, false, true);
    add(checks, kFlexureAnalysis, "Flexure Analysis", -1, false, true);
    add(checks, kShearAnalysis, "Shear Analysis", -1, false, true);
    add(checks, kSkewShearDesign, "Skew Shear Design", -1, false, true);
    ResultInfo& details = add(checks, kCheckDetails, "Details", -1, false, false);
    add(details, kFlexureDetails, "Flexure", -1, false, false);
    add(details, kShearDetails, "Shear", -1, false, false);
    add(details, kSkewShearExteriorDetails, "Skew Shear - Obtuse Exterior Girder", -1, false, false);
    add(details, kSkewShearInteriorDetails, "Skew Shear - Obtuse First Interior Girder", -1, false, false);

    ResultInfo& special = add(root_, kSpecialResults, "Special Results", -1, false, false);
    add(special, kComparisonSummary, "QConBridge Style Report", -1, false, false);
  }

  ResultInfo& root_;
  const TreeConditions& found_;
};

// What makes two leaves of successive trees the same item: id, parameter, both item flags and
// the path name, which goes last so no name can run into the numbers.
std::string leafKey(const ResultInfo& leaf, const std::string& path) {
  // Example with 7 as the id's number: "7|0|RG|Dead Load - FE Forces - Initial". Label text is
  // part of the key, so a reworded label or a renamed cable loses its earlier selection.
  return std::to_string(result_item::number(leaf.getId())) + '|' + std::to_string(leaf.getParameter()) + '|' +
         (leaf.isReportItem() ? 'R' : '-') + (leaf.isGraphItem() ? 'G' : '-') + '|' + path;
}

using LeafIndex = std::unordered_map<std::string, const ResultInfo*>;

// Paths grow on the way down, with the separator getPathName uses, so leaves need no climb to the
// root. Groups aren't indexed: their own selection isn't carried over.
void indexLeaves(const ResultInfo& node, const std::string& path, LeafIndex& index) {
  for (const ResultInfo* child : node.getChildren()) {
    const std::string childPath = path.empty() ? child->getName() : path + " - " + child->getName();
    if (child->hasChildren())
      indexLeaves(*child, childPath, index);
    else
      index.try_emplace(leafKey(*child, childPath), child);
  }
}

void takeSelections(ResultInfo& node, const std::string& path, const LeafIndex& index) {
  for (ResultInfo* child : node.getChildren()) {
    const std::string childPath = path.empty() ? child->getName() : path + " - " + child->getName();
    if (child->hasChildren()) {
      takeSelections(*child, childPath, index);
      continue;
    }
    const auto found = index.find(leafKey(*child, childPath));
    // An item without a match keeps its default from buildTree. Once prestress is added, for
    // example, the old leaf Unfactored Span Forces has become a group, so its Initial and Final
    // find no match and keep their defaults.
    if (found == index.end()) continue;
    if (child->isReportItem()) child->setReportSelected(found->second->isReportSelected());
    if (child->isGraphItem()) child->setGraphSelected(found->second->isGraphSelected());
  }
}

}  // namespace

// Works on a fresh node, which becomes the root, and again on one already built. Earlier nodes are
// destroyed, so pointers from getChildren must not be kept across the call.
void ResultInfo::buildTree() {
  if (id_ == kUnsetId) init("Root", false, false, nullptr, kRootId, -1);
  // Building twice gives the same tree, never two copies of every item.
  children_.clear();
  const DocumentContext& context = documentContext();
  const BridgeModel* model = context.bridgeModel();
  const LoadManager* loads = context.loadManager();
  // Without a model or a load manager the conditions stay false and empty, and the tree gets just
  // the table of contents and the input summary.
  TreeConditions found;
  if (model != nullptr && loads != nullptr) found = gatherConditions(*model, *loads);
  TreeBuilder(*this, found).build();
}

void ResultInfo::copySelection(const ResultInfo& old) {
  // One index of the old leaves keeps a rebuild after every edit linear in the tree's size; the
  // first leaf of a key in depth-first order wins, as a walk of the old tree would find it.
  LeafIndex index;
  // The index holds pointers into the old tree, which must not change until the selections are
  // taken. Both walks start from their own node's path, empty for a root, so that keys from the
  // two trees agree.
  indexLeaves(old, old.getPathName(true), index);
  takeSelections(*this, getPathName(true), index);
}
