/*
 * Turns the dialog's choice into a graph. The setters reduce each chosen object to a key,
 * current() looks the keys up in the open document and rebuilds the pointers in the shared
 * selection_, and runGraph() hands that to a generator picked by the item's id. Setters and
 * current() take positions from the same helper lists, so changing a helper's filter or order
 * shifts what stored positions mean. Although const, current() erases keys it cannot resolve, and
 * the reference it returns is to selection_, which the next call rewrites.
 */
#include "graphs/GraphManager.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <unordered_set>

#include "core/AppManager.h"
#include "graphs/GGen6DOF.h"
#include "graphs/GGenDisplacement.h"
#include "graphs/GGenFactResp.h"
#include "graphs/GGenInfluence.h"
#include "graphs/GGenPSpreFE.h"
#include "graphs/GGenUnfactLive.h"
#include "graphs/GraphGenBase.h"
#include "loads/LoadCase.h"
#include "loads/LoadCases.h"
#include "loads/LoadComb.h"
#include "loads/LoadCombs.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadStages.h"
#include "loads/LoadType.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/Span.h"
#include "report/ResultInfo.h"
#include "report/ResultItemId.h"

namespace {

// The lists of the open document the references are looked up in; empty without one.
std::vector<LoadComb*> currentCombinations() {
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr || loads->getLoadCombs() == nullptr) return {};
  return loads->getLoadCombs()->getLoadCombs(LoadComb::kAllTypes);
}

std::vector<LoadStage*> currentStages() {
  std::vector<LoadStage*> stages;
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return stages;
  // An absent stage is skipped, not held as null, so positions close up: without the second stage
  // the third stands at 1 instead of 2, and a key stored with 2 then finds it by name.
  for (int code : {LoadStage::kStage1, LoadStage::kFinalPSStage, LoadStage::kFinalStage})
    if (LoadStage* stage = loads->getLoadStage(code)) stages.push_back(stage);
  return stages;
}

std::vector<LoadType*> currentLoadTypes() {
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return {};
  // Keys index by position, which a std::list cannot do, hence the copy into a vector.
  const std::list<LoadType*> active = loads->getActiveLoadTypes();
  return {active.begin(), active.end()};
}

std::vector<LoadCase*> currentCases(bool column) {
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr || loads->getLoadCases() == nullptr) return {};
  return loads->getLoadCases()->getLoadCases(column ? MemberKind::column : MemberKind::span);
}

std::string combinationName(const LoadComb& combination) {
  return combination.getLoadCombName();
}
std::string stageName(const LoadStage& stage) {
  return stage.getLoadStageName();
}
// The code and index tell the loads apart even where two display names agree.
std::string loadTypeName(const LoadType& load) {
  return std::to_string(load.getLoadTypeID()) + '|' + std::to_string(load.getLoadTypeIX()) + '|' +
         load.getGenericName();
}
// The priority text is part of the key because dofIndex can be a position in the case's priority
// list; once that text changes, the case no longer resolves and the index is not applied to
// another order.
std::string caseText(const LoadCase& loadCase) {
  return loadCase.getName() + '|' + loadCase.getPriorityText();
}

template <class T>
int positionIn(const std::vector<T*>& list, const T* object) {
  // An object outside the list gets -1, which makes lookUp skip its position test and go by name
  // alone.
  const auto found = std::find(list.begin(), list.end(), object);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// The object a key names in the list as it is now: the one at the key's position when its name
// still agrees, else the first of that name; null when none has it.
template <class T, class Key>
T* lookUp(const Key& key, const std::vector<T*>& list, const std::function<std::string(const T&)>& name) {
  // The position settles equal names. With names A, B, B the key {B, 2} gives the third object; if
  // the list shrinks to A, B, position 2 is out of range and the search below gives the object at
  // 1.
  if (key.position >= 0 && key.position < static_cast<int>(list.size()) && list[key.position] != nullptr &&
      name(*list[key.position]) == key.name)
    return list[key.position];
  for (T* object : list)
    if (object != nullptr && name(*object) == key.name) return object;
  return nullptr;
}

const ResultInfo* findItem(const ResultInfo& node, result_item::Id id, int parameter,
                           const std::string& path) {
  // The path is compared last, so it is built only for nodes whose id and parameter agree. A node
  // is tested before its children, and the first match ends the search.
  if (node.getId() == id && node.getParameter() == parameter && node.getPathName(true) == path) return &node;
  for (const ResultInfo* child : node.getChildren())
    if (const ResultInfo* found = findItem(*child, id, parameter, path)) return found;
  return nullptr;
}

// Every span, bent and column of the model, by the address the selection holds them at.
std::vector<BridgeObject*> currentComponents() {
  std::vector<BridgeObject*> components;
  const BridgeModel* model = documentContext().bridgeModel();
  if (model == nullptr || model->getModelInput() == nullptr) return components;
  const BridgeModelInput& input = *model->getModelInput();
  for (int i = 0; i < input.getNumSpans(); ++i) components.push_back(input.getSpan(i));
  for (int i = 0; i < input.getNumBents(); ++i) components.push_back(input.getBent(i));
  for (int i = 0; i < input.getNumColumns(); ++i) components.push_back(input.getColumn(i));
  return components;
}

}  // namespace

// Constructor and destructor are defined here because the header only declares GraphGenBase, and
// destroying the unique_ptr member needs the complete class.
GraphManager::GraphManager() = default;

GraphManager::~GraphManager() = default;

void GraphManager::setSelectedItem(ResultInfo* item) {
  item_.clear();
  if (item != nullptr) item_.push_back({item->getId(), item->getParameter(), item->getPathName(true)});
}

// Addresses are stored from BridgeObject pointers, the same static type current() compares them
// with; one taken through a derived pointer could differ under multiple inheritance.
void GraphManager::setComponents(const std::vector<BridgeObject*>& components) {
  components_.clear();
  for (BridgeObject* component : components)
    if (component != nullptr) components_.push_back(component);
}

void GraphManager::setDofFlags(const std::vector<int>& flags) {
  selection_.dofFlags = flags;
}

void GraphManager::setBridgePoints(const std::vector<BridgePoint*>& points) {
  points_.clear();
  for (BridgePoint* point : points)
    if (point != nullptr) points_.push_back(point);
}

void GraphManager::setLoadCombinations(const std::vector<LoadComb*>& combinations) {
  combinations_.clear();
  const std::vector<LoadComb*> list = currentCombinations();
  for (LoadComb* combination : combinations)
    if (combination != nullptr)
      combinations_.push_back({combinationName(*combination), positionIn(list, combination)});
}

void GraphManager::setLoadStages(const std::vector<LoadStage*>& stages) {
  stages_.clear();
  const std::vector<LoadStage*> list = currentStages();
  for (LoadStage* stage : stages)
    if (stage != nullptr) stages_.push_back({stageName(*stage), positionIn(list, stage)});
}

void GraphManager::setLoadCase(LoadCase* loadCase) {
  loadCase_.clear();
  if (loadCase == nullptr) return;
  // The column list is searched first. A case in neither list is stored with position -1, which
  // the next current() drops, since load cases have no search by text.
  const int column = positionIn(currentCases(true), loadCase);
  loadCase_.push_back(
      {column >= 0, column >= 0 ? column : positionIn(currentCases(false), loadCase), caseText(*loadCase)});
}

void GraphManager::setDofIndex(int index) {
  selection_.dofIndex = index;
}

void GraphManager::setPlotCapacity(bool plot) {
  selection_.plotCapacity = plot;
}

void GraphManager::setLoadTypes(const std::vector<LoadType*>& loadTypes) {
  loadTypes_.clear();
  const std::vector<LoadType*> list = currentLoadTypes();
  // The total gets kTotal (-2), distinct from the -1 of a load that was not in the list, so
  // current() can tell "no object meant" from "position unknown".
  for (LoadType* load : loadTypes)
    loadTypes_.push_back(load != nullptr ? ListedKey{loadTypeName(*load), positionIn(list, load)}
                                         : ListedKey{std::string(), kTotal});
}

void GraphManager::setVehicleTypes(const std::string& letters) {
  selection_.vehicleTypes = letters;
}

// Resolves the whole choice, so a getter for one list may also drop keys of another. Without a
// load manager the combination, stage and load case keys all go, while a load-type total stays.
const GraphSelection& GraphManager::current() const {
  const ResultInfo* tree =
      documentContext().document() != nullptr ? documentContext().document()->getResultInfo() : nullptr;
  selection_.selectedItem = nullptr;
  if (!item_.empty()) {
    const ResultInfo* found =
        tree != nullptr ? findItem(*tree, item_.front().id, item_.front().parameter, item_.front().path)
                        : nullptr;
    if (found != nullptr)
      selection_.selectedItem = const_cast<ResultInfo*>(found);
    else
      item_.clear();
  }

  // Addresses are only compared with the model's lists; an object that left them is gone.
  const std::vector<BridgeObject*> components = currentComponents();
  selection_.components.clear();
  // One pass collects the live pointers and drops the dead addresses, so both lists keep the same
  // length and order. The pointer handed out comes from the model's list, not from the stored
  // address.
  std::erase_if(components_, [&](const void* address) {
    for (BridgeObject* component : components)
      if (static_cast<const void*>(component) == address) {
        selection_.components.push_back(component);
        return false;
      }
    return true;
  });

  selection_.bridgePoints.clear();
  // With no points chosen the model is not asked for its list. Without a model the set below stays
  // empty, so every stored point is dropped.
  if (!points_.empty()) {
    const BridgeModel* model = documentContext().bridgeModel();
    std::vector<BridgePoint*> listed;
    if (model != nullptr) listed = model->getBridgePoints(nullptr, 1);
    std::unordered_set<const void*> alive(listed.begin(), listed.end());
    std::erase_if(points_, [&](const void* address) {
      if (!alive.contains(address)) return true;
      // The cast back from void is valid because setBridgePoints stored the address of a
      // BridgePoint, and the set has just shown that the model still lists it.
      selection_.bridgePoints.push_back(static_cast<BridgePoint*>(const_cast<void*>(address)));
      return false;
    });
  }

  // Combinations and stages go in pairs: when one of a pair is gone, so is the other.
  const std::vector<LoadComb*> combinationList = currentCombinations();
  const std::vector<LoadStage*> stageList = currentStages();
  // Failed lookups stay in these two lists as null for now, so that index i still means the same
  // pair and the same key.
  std::vector<LoadComb*> combinations;
  std::vector<LoadStage*> stages;
  for (const ListedKey& key : combinations_)
    combinations.push_back(lookUp<LoadComb>(key, combinationList, combinationName));
  for (const ListedKey& key : stages_) stages.push_back(lookUp<LoadStage>(key, stageList, stageName));
  // Combinations A, null, C with stages S, T, null leave only A with S. Lists of different lengths
  // form no pairs and are filtered each on its own.
  if (combinations.size() == stages.size()) {
    for (std::size_t i = 0; i < combinations.size(); ++i)
      if (combinations[i] == nullptr || stages[i] == nullptr) combinations[i] = nullptr, stages[i] = nullptr;
  }
  // Moves the surviving keys to the front and collects their objects. For A, null, C the third key
  // goes to slot 1 and the keys shrink to two; kept never passes i, so no unread key is
  // overwritten. Keys keep the position they were stored with, even when found by name elsewhere.
  auto keep = [](auto& keys, auto& objects, auto& into) {
    into.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (objects[i] == nullptr) continue;
      keys[kept++] = keys[i];
      into.push_back(objects[i]);
    }
    keys.resize(kept);
  };
  keep(combinations_, combinations, selection_.loadCombinations);
  keep(stages_, stages, selection_.loadStages);

  // A null load stands for the total of the combination and is always there.
  const std::vector<LoadType*> loadList = currentLoadTypes();
  selection_.loadTypes.clear();
  std::erase_if(loadTypes_, [&](const ListedKey& key) {
    if (key.position == kTotal) {
      selection_.loadTypes.push_back(nullptr);
      return false;
    }
    LoadType* found = lookUp<LoadType>(key, loadList, loadTypeName);
    if (found != nullptr) selection_.loadTypes.push_back(found);
    return found == nullptr;
  });

  selection_.loadCase = nullptr;
  if (!loadCase_.empty()) {
    const CaseKey& key = loadCase_.front();
    const std::vector<LoadCase*> cases = currentCases(key.column);
    // Unlike the other lists there is no fallback: a case that moved to another position is
    // dropped even if its text is unchanged.
    if (key.position >= 0 && key.position < static_cast<int>(cases.size()) &&
        cases[key.position] != nullptr && caseText(*cases[key.position]) == key.text)
      selection_.loadCase = cases[key.position];
    else
      loadCase_.clear();
  }
  return selection_;
}

// Leaves components_ and the plain fields alone. Pointers already in selection_ also remain until
// current() rebuilds them, so they must not be read before that.
void GraphManager::clearObjectReferences() {
  item_.clear();
  points_.clear();
  combinations_.clear();
  stages_.clear();
  loadCase_.clear();
  loadTypes_.clear();
}

void GraphManager::revalidateAfterInputChange() {
  // After an input change nothing of the last analysis counts: only components still in the model
  // and the plain switches stay.
  const GraphSelection& resolved = current();
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeModelInput* input = model != nullptr ? model->getModelInput() : nullptr;
  std::vector<const void*> kept;
  for (BridgeObject* component : resolved.components) {
    // Stays -1 without a model input or for a component of none of the three types, and the
    // component is then dropped.
    int index = -1;
    if (input != nullptr) {
      if (auto* span = dynamic_cast<Span*>(component))
        index = input->getSpanIndex(span);
      else if (auto* bent = dynamic_cast<Bent*>(component))
        index = input->getBentIndex(bent);
      else if (auto* column = dynamic_cast<Column*>(component))
        index = input->getColumnIndex(column);
    }
    if (index >= 0) kept.push_back(component);
  }
  components_ = std::move(kept);
  clearObjectReferences();
}

GraphGenBase* GraphManager::runGraph() {
  const AppManager* document = documentContext().document();
  // Must come before current(): it clears the item key, so before an analysis has started the run
  // ends in the base class and its message lines.
  if (document == nullptr || !document->stageReached(AnalysisStage::started)) revalidateAfterInputChange();
  const GraphSelection& selection = current();
  std::unique_ptr<GraphGenBase> made = createGenerator(selection.selectedItem, generator_.get());
  // The new one first, then the old one goes.
  if (made != nullptr) generator_ = std::move(made);
  // The generator takes a copy, so its pointers are those of this moment and are not refreshed
  // until the next run.
  generator_->setSelection(selection);
  generator_->generate();
  return generator_.get();
}

std::unique_ptr<GraphGenBase> GraphManager::createGenerator(const ResultInfo* item,
                                                            const GraphGenBase* current) {
  const result_item::Id id = item != nullptr ? item->getId() : result_item::kUnset;
  // Exactly the class: every generator is also a GraphGenBase, which stands for "no graph".
  auto make = [&]<class Generator>() -> std::unique_ptr<GraphGenBase> {
    if (current != nullptr && typeid(*current) == typeid(Generator)) return nullptr;
    return std::make_unique<Generator>();
  };
  // An id without a case here gets the base class, so a new kind of graph needs its entry in this
  // switch.
  switch (id) {
    case result_item::kDeadLoadFeDisplacements:
    case result_item::kAddedDeadLoadFeDisplacements:
    case result_item::kTemperatureLoadFeDisplacements:
    case result_item::kCreepLoadFeDisplacements:
    case result_item::kPrestressFeDisplacements:
    case result_item::kUserLoadFeDisplacements:
    case result_item::kCamber:
      // The class cannot be deduced from an argument, so the lambda's call operator is named with
      // it explicitly.
      return make.operator()<GGenDisplacement>();
    case result_item::kDeadLoadFeForces:
    case result_item::kAddedDeadLoadFeForces:
    case result_item::kTemperatureLoadFeForces:
    case result_item::kCreepLoadFeForces:
    case result_item::kPrestressFeForces:
    case result_item::kUserLoadFeForces:
    case result_item::kDeadLoadSpanForces:
    case result_item::kDeadLoadColumnForces:
    case result_item::kAddedDeadLoadSpanForces:
    case result_item::kAddedDeadLoadColumnForces:
    case result_item::kTemperatureLoadSpanForces:
    case result_item::kTemperatureLoadColumnForces:
    case result_item::kCreepLoadSpanForces:
    case result_item::kCreepLoadColumnForces:
    case result_item::kPrestressForces:
    case result_item::kUserLoadSpanForces:
    case result_item::kUserLoadColumnForces:
      return make.operator()<GGen6DOF>();
    case result_item::kInfluenceLines:
      return make.operator()<GGenInfluence>();
    case result_item::kLiveLoadSpanForceDetails:
    case result_item::kLiveLoadColumnForceDetails:
      return make.operator()<GGenUnfactLive>();
    case result_item::kPrestressEccentricities:
    case result_item::kPrestressForceCoefficients:
      return make.operator()<GGenPSpreFE>();
    case result_item::kIndividualFactoredLoads:
    case result_item::kFactoredCombinedLoads:
      return make.operator()<GGenFactResp>();
    default:
      return make.operator()<GraphGenBase>();
  }
}
