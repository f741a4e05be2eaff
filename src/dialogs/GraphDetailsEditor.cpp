/*
 * Drives the choice of one graph kind and the attributes drawn with it. fillTree turns the
 * catalogue's graph items into tree rows and shows the current kind's page. A click stores the
 * checks, finds the checked leaf and, when its page differs, reads the old page into the shared
 * record and hands that record to the new page. commit reads the page on show, checks the record
 * by kind and only then writes it to the store. fillTree has to run first, because items_ pairs
 * tree rows with catalogue items by position.
 */
#include "dialogs/GraphDetailsEditor.h"

#include <algorithm>

#include "report/ResultInfo.h"
#include "report/ResultItemId.h"
#include "ui/CheckTreeRules.h"

namespace {

bool isIn(result_item::Id id, std::initializer_list<result_item::Id> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The rows of the kinds: the six-component graphs of every load, by filter.
bool isSpanForces(result_item::Id id) {
  return isIn(id, {result_item::kDeadLoadSpanForces, result_item::kAddedDeadLoadSpanForces,
                   result_item::kTemperatureLoadSpanForces, result_item::kCreepLoadSpanForces,
                   result_item::kUserLoadSpanForces});
}

bool isColumnForces(result_item::Id id) {
  return isIn(id, {result_item::kDeadLoadColumnForces, result_item::kAddedDeadLoadColumnForces,
                   result_item::kTemperatureLoadColumnForces, result_item::kCreepLoadColumnForces,
                   result_item::kUserLoadColumnForces});
}

bool isAllComponents(result_item::Id id) {
  return isIn(id, {result_item::kDeadLoadFeDisplacements, result_item::kAddedDeadLoadFeDisplacements,
                   result_item::kTemperatureLoadFeDisplacements, result_item::kCreepLoadFeDisplacements,
                   result_item::kPrestressFeDisplacements, result_item::kUserLoadFeDisplacements,
                   result_item::kDeadLoadFeForces, result_item::kAddedDeadLoadFeForces,
                   result_item::kTemperatureLoadFeForces, result_item::kCreepLoadFeForces,
                   result_item::kPrestressFeForces, result_item::kUserLoadFeForces,
                   result_item::kPrestressForces, result_item::kCamber, result_item::kHingeReactions});
}

}  // namespace

// A new graph kind has to be entered here, and in filterOf too if it is limited to spans or
// columns; an id that matches nothing here gets -1.
int GraphDetailsEditor::pageOf(result_item::Id id) {
  if (isAllComponents(id) || isSpanForces(id) || isColumnForces(id)) return 1;
  if (id == result_item::kLiveLoadSpanForceDetails || id == result_item::kLiveLoadColumnForceDetails)
    return 2;
  if (id == result_item::kFactoredCombinedLoads) return 3;
  if (id == result_item::kIndividualFactoredLoads) return 4;
  if (id == result_item::kInfluenceLines) return 5;
  return -1;
}

MemberKind GraphDetailsEditor::filterOf(result_item::Id id) {
  if (isAllComponents(id)) return MemberKind::any;
  if (isSpanForces(id) || id == result_item::kLiveLoadSpanForceDetails) return MemberKind::span;
  if (isColumnForces(id) || id == result_item::kLiveLoadColumnForceDetails) return MemberKind::column;
  return MemberKind::any;
}

GraphDetailsEditor::GraphDetailsEditor(ResultInfo* root, GraphSelectionStore& store, GraphDetailsPages& pages)
    : root_(root), store_(store), pages_(pages) {
  current_ = store.getSelectedItem();
  // The selection is read once. Later edits stay in shared_ until commit, so a change made to the
  // store meanwhile is not seen.
  shared_ = store.getSelection();
  // Every page starts with the owner's values.
  for (int page = 0; page <= 5; ++page) pages_.setPageRecord(page, shared_);
}

int GraphDetailsEditor::currentPage() const {
  // Page 1 is also what fillTree shows without a current item, so the first click reads back the
  // page that is on show.
  return current_ ? pageOf(current_->getId()) : 1;
}

bool GraphDetailsEditor::fillTree(CheckTreeRules& rules) {
  rules.clear();
  items_.clear();
  rules.setMode(0);
  if (root_ != nullptr) addItems(rules, CheckTreeRules::kNone, *root_);
  rules.updateParents();
  const bool filled = rules.count() > 0;
  // The placeholder row gets no entry in items_, so storeChecks, which walks items_, does not
  // touch it.
  if (!filled) rules.addItem(CheckTreeRules::kNone, kNoGraphs);
  // A current item already known wins over the checks; the checked leaf is looked up only when
  // there is none.
  if (current_ == nullptr && root_ != nullptr) current_ = findCheckedGraph(*root_);
  if (current_ == nullptr) {
    pages_.setComponentFilter(1, MemberKind::any);
    pages_.showPage(1);
    return filled;
  }
  const int page = pageOf(current_->getId());
  if (page == 1 || page == 2) pages_.setComponentFilter(page, filterOf(current_->getId()));
  pages_.showPage(page);
  // The column filter comes only from kinds of pages 1 and 2, the two pages whose component list
  // can be refreshed.
  if (filterOf(current_->getId()) == MemberKind::column) pages_.refreshComponents(page);
  return filled;
}

void GraphDetailsEditor::addItems(CheckTreeRules& rules, int parent, const ResultInfo& item) {
  for (ResultInfo* child : item.getChildren()) {
    // Skipping an item skips its whole subtree; findCheckedGraph does the same, so it cannot
    // return a leaf that has no row.
    if (!child->isGraphItem()) continue;
    const int added = rules.addItem(parent, child->getPathName(false));
    // Row and entry are added together, before the recursion, so both follow the same depth-first
    // order: a group with two leaves gives rows 0, 1 and 2 and the same positions in items_.
    // Pushing after the recursion would shift the positions storeChecks relies on.
    items_.push_back(child);
    if (child->hasChildren()) {
      addItems(rules, added, *child);
    } else {
      rules.setLeafChecked(added, child->isGraphSelected());
      // A checked leaf is shown: its branch opens.
      if (child->isGraphSelected())
        for (int at = parent; at != CheckTreeRules::kNone; at = rules.parent(at)) rules.setExpanded(at, true);
    }
  }
}

void GraphDetailsEditor::storeChecks(const CheckTreeRules& rules) {
  // Groups hold positions in items_ too, but only leaves carry a graph flag. The rules must be the
  // ones fillTree last filled, or the positions do not match.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (!items_[i]->hasChildren()) items_[i]->setGraphSelected(rules.isChecked(static_cast<int>(i)));
}

ResultInfo* GraphDetailsEditor::findCheckedGraph(const ResultInfo& item) const {
  for (ResultInfo* child : item.getChildren()) {
    if (!child->isGraphItem()) continue;
    if (!child->hasChildren()) {
      if (child->isGraphSelected()) return child;
    } else if (ResultInfo* found = findCheckedGraph(*child)) {
      return found;
    }
  }
  return nullptr;
}

// Copies only the fields the page shows. The rest of its record holds defaults, so taking it whole
// from page 1, for example, would clear the load case and points chosen on other pages.
void GraphDetailsEditor::readPage(int page) {
  const GraphSelectionRecord shown = pages_.getPageRecord(page);
  switch (page) {
    case 1:
      shared_.components = shown.components;
      shared_.dofFlags = shown.dofFlags;
      break;
    case 2:
      shared_.components = shown.components;
      shared_.loadCase = shown.loadCase;
      shared_.dofIndex = shown.dofIndex;
      shared_.vehicleTypes = shown.vehicleTypes;
      break;
    case 3:
    case 4:
      shared_.components = shown.components;
      shared_.loadCombinations = shown.loadCombinations;
      shared_.loadStages = shown.loadStages;
      shared_.loadCase = shown.loadCase;
      shared_.dofIndex = shown.dofIndex;
      shared_.loadTypes = shown.loadTypes;
      shared_.plotCapacity = shown.plotCapacity;
      break;
    case 5:
      shared_.points = shown.points;
      shared_.dofFlags = shown.dofFlags;
      break;
    default:
      break;
  }
}

void GraphDetailsEditor::onCheckBoxClick(const CheckTreeRules& rules) {
  // Has to come first: findCheckedGraph reads the flags of the catalogue items, not the tree.
  storeChecks(rules);
  ResultInfo* checked = root_ ? findCheckedGraph(*root_) : nullptr;
  // Taken before current_ changes, since it names the page whose entries are still to be read.
  const int oldPage = currentPage();
  // With no leaf checked the previous kind stays current, and its page stays on show.
  if (checked != nullptr) current_ = checked;
  if (current_ == nullptr) return;
  const result_item::Id id = current_->getId();
  const int newPage = pageOf(id);
  if (newPage == 1 || newPage == 2) pages_.setComponentFilter(newPage, filterOf(id));
  if (oldPage == newPage) {
    // The page keeps its entries and only its list follows the new filter, as from dead load span
    // forces to column forces; shared_ catches up at the next readPage.
    if (newPage == 1 || newPage == 2) pages_.refreshComponents(newPage);
    return;
  }
  readPage(oldPage);
  pages_.setPageRecord(newPage, shared_);
  pages_.showPage(newPage);
}

// Needs a current item. Each failing test overwrites the message, so the last one wins: a live
// load kind with nothing chosen reports the bridge component, while a page 1 kind with neither
// components nor flags reports the degree of freedom.
std::string GraphDetailsEditor::check() const {
  std::string message = "OK";
  const result_item::Id id = current_->getId();
  const int page = pageOf(id);
  if (page == 1 && shared_.components.empty()) message = "A bridge component must be selected";
  if (id == result_item::kInfluenceLines && shared_.points.empty())
    message = "A bridge point must be selected";
  if (id == result_item::kLiveLoadSpanForceDetails || id == result_item::kLiveLoadColumnForceDetails ||
      id == result_item::kIndividualFactoredLoads || id == result_item::kFactoredCombinedLoads) {
    if (id == result_item::kLiveLoadSpanForceDetails || id == result_item::kLiveLoadColumnForceDetails) {
      if (shared_.vehicleTypes.empty()) message = "A vehicle type must be selected";
    } else if (shared_.loadTypes.empty()) {
      message = "A load type must be selected";
    }
    if (shared_.dofIndex < 0) message = "A response degree of freedom must be selected";
    if (shared_.loadCase == nullptr) message = "A load case must be selected";
    if ((id == result_item::kIndividualFactoredLoads || id == result_item::kFactoredCombinedLoads) &&
        shared_.loadCombinations.empty())
      message = "A load combination must be selected";
    if (shared_.components.empty()) message = "A bridge component must be selected";
  }
  if ((page == 1 || id == result_item::kInfluenceLines) &&
      std::none_of(shared_.dofFlags.begin(), shared_.dofFlags.end(), [](int flag) { return flag != 0; }))
    message = "A degree of freedom must be selected";
  return message;
}

std::string GraphDetailsEditor::commit(const CheckTreeRules& rules) {
  if (current_ != nullptr) {
    // Entries made since the last page change exist only on the page, so they are read before the
    // check. A failed check returns with the store and the graph flags not yet written by this
    // call.
    readPage(currentPage());
    if (const std::string problem = check(); problem != "OK") return problem;
  }
  storeChecks(rules);
  store_.setSelectedItem(current_);
  store_.setComponents(shared_.components);
  store_.setDofFlags(shared_.dofFlags);
  store_.setBridgePoints(shared_.points);
  store_.setLoadCombinations(shared_.loadCombinations);
  store_.setLoadStages(shared_.loadStages);
  store_.setLoadCase(shared_.loadCase);
  store_.setDofIndex(shared_.dofIndex);
  store_.setPlotCapacity(shared_.plotCapacity);
  store_.setLoadTypes(shared_.loadTypes);
  store_.setVehicleTypes(shared_.vehicleTypes);
  return "OK";
}
