/*
 * Fills the load choices of the graph pages as a chain. The first chosen member gives a reference
 * point, the point gives the load cases and the combination pairs, the load case gives the
 * components, and the chosen pair gives the load types. After a change the dependent lists have to
 * be refilled in that order. Choices are kept in members as pointers or positions, while a checked
 * case or combination line is only a position in a vector fetched again on each use. The getters
 * read the checks while the page is attached and otherwise answer the members.
 */
#include "sheets/DlpGraphLoads.h"

#include <algorithm>

#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/Span.h"
#include "sheets/DlpGraphAttributes.h"

namespace {

using Page = GraphAttributePage;

ControlTemplate checkBox(int id, const char* text, int x, int y) {
  return controlAt(id, ControlKind::checkBox, text, x, y, 80, 10);
}

// Compares addresses, not contents. Null is a valid item to look for: the load types use it for
// "Total".
template <class T>
bool contains(const std::vector<T*>& items, const T* item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

// ---------------------------------------------------------------------------------------------

GraphLoadPage::GraphLoadPage(DialogTemplate pageTemplate, const BridgeModel* model, const LoadManager* loads,
                             bool columns)
    : GraphMemberPage(std::move(pageTemplate), model, columns, true), model_(model), loads_(loads) {}

GraphLoadPage::~GraphLoadPage() = default;

void GraphLoadPage::bindCaseLists() {
  onCheckChange(IDC_LOAD_CASES, [this] {
    // The case is settled first, then the list is redrawn with that case checked, and last the
    // components are taken from it.
    onLoadCaseCheck();
    fillLoadCases();
    fillResponseDOFs();
  });
  onCheckChange(IDC_DOFS, [this] { onResponseDOFCheck(); });
}

// Only the first chosen member counts, even when several are chosen. A span answers its own first
// point, a column the first one the model gives for it. A null member, another kind or one without
// points answers null, and the dependent lists are emptied.
const BridgePoint* GraphLoadPage::getReferencePoint() const {
  if (chosenMembers.empty() || chosenMembers.front() == nullptr) return nullptr;
  const BridgeObject* member = chosenMembers.front();
  std::vector<BridgePoint*> points;
  if (const auto* span = dynamic_cast<const Span*>(member))
    points = span->getBridgePoints();
  else if (dynamic_cast<const Column*>(member) != nullptr && model_ != nullptr)
    points = model_->getBridgePoints(member, 1);
  return points.empty() ? nullptr : points.front();
}

std::vector<LoadCase*> GraphLoadPage::loadCasesAtPoint(const BridgePoint& point) const {
  return loads_ != nullptr ? loads_->getLoadCasesAtPoint(point) : std::vector<LoadCase*>{};
}

void GraphLoadPage::fillLoadCases() {
  const BridgePoint* point = getReferencePoint();
  if (point == nullptr) {
    emptyList(IDC_LOAD_CASES, false);
    return;
  }
  const std::vector<LoadCase*> cases = loadCasesAtPoint(*point);
  // A point without cases drops the stored case and component; with no point at all, above, both
  // are kept for when a member is chosen again.
  if (cases.empty()) {
    emptyList(IDC_LOAD_CASES, false);
    loadCase = nullptr;
    dofIndex = -1;
    return;
  }
  // The old case stays when the new point has it too; otherwise the first one takes over.
  if (!contains(cases, static_cast<const LoadCase*>(loadCase))) loadCase = cases.front();
  emptyList(IDC_LOAD_CASES);
  for (LoadCase* entry : cases) addItem(IDC_LOAD_CASES, entry->getPriorityText(), entry == loadCase);
}

void GraphLoadPage::onLoadCaseCheck() {
  const BridgePoint* point = getReferencePoint();
  if (point == nullptr) return;
  const std::vector<LoadCase*> cases = loadCasesAtPoint(*point);
  const auto at = std::find(cases.begin(), cases.end(), loadCase);
  const int current = at == cases.end() ? -1 : static_cast<int>(at - cases.begin());
  const int line = firstCheckedExcept(IDC_LOAD_CASES, current);
  if (line >= 0 && line < static_cast<int>(cases.size())) loadCase = cases[static_cast<std::size_t>(line)];
}

LoadCase* GraphLoadPage::getLoadCase() {
  const BridgePoint* point = isAttached() ? getReferencePoint() : nullptr;
  if (point == nullptr) return loadCase;
  const std::vector<LoadCase*> cases = loadCasesAtPoint(*point);
  if (cases.empty()) return loadCase = nullptr;
  // With several checks the last line counts; with none the stored case stays.
  const std::vector<int> lines = checkedLines(IDC_LOAD_CASES);
  if (!lines.empty() && lines.back() < static_cast<int>(cases.size()))
    loadCase = cases[static_cast<std::size_t>(lines.back())];
  return loadCase;
}

int GraphLoadPage::getDOFindex() {
  // getLoadCase has to run first, because it may replace the load case whose component count
  // bounds the line below.
  if (!isAttached() || getLoadCase() == nullptr) return dofIndex;
  const std::vector<int> lines = checkedLines(IDC_DOFS);
  if (!lines.empty() && lines.back() < static_cast<int>(loadCase->getDOFpriority().size()))
    dofIndex = lines.back();
  return dofIndex;
}

// dofIndex is a position in the load case's own order, not a response code. With the codes 5, 2, 1
// position 2 means code 1. Without a case or a valid position the answer is -1.
int GraphLoadPage::chosenCode() const {
  if (loadCase == nullptr) return -1;
  const std::vector<int> codes = loadCase->getDOFpriority();
  return dofIndex >= 0 && dofIndex < static_cast<int>(codes.size())
             ? codes[static_cast<std::size_t>(dofIndex)]
             : -1;
}

void GraphLoadPage::fillResponseDOFs() {
  if (getReferencePoint() == nullptr || loadCase == nullptr) {
    emptyList(IDC_DOFS, false);
    settlePlotCapacity();
    return;
  }
  const std::vector<int> codes = loadCase->getDOFpriority();
  const std::vector<char> signs = loadCase->getDOFmaximize();
  // A position the new case does not have falls back to the first: 4 in a case with three
  // components becomes 0.
  if (dofIndex < 0 || dofIndex >= static_cast<int>(codes.size())) dofIndex = 0;
  emptyList(IDC_DOFS);
  const std::vector<std::string>& texts = forceComponentTexts();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // A code outside 0 to 5 shows as "?" but keeps its line, so that lines and positions still
    // agree. A sign other than a blank is appended: code 5 with '+' reads "Moment Z  (+)".
    std::string text = codes[i] >= 0 && codes[i] < 6 ? texts[static_cast<std::size_t>(codes[i])] : "?";
    if (i < signs.size() && signs[i] != ' ') text += std::string("  (") + signs[i] + ")";
    addItem(IDC_DOFS, text, static_cast<int>(i) == dofIndex);
  }
  // Comes last because chosenCode depends on dofIndex, which may have been reset above.
  settlePlotCapacity();
}

void GraphLoadPage::onResponseDOFCheck() {
  const int line = firstCheckedExcept(IDC_DOFS, dofIndex);
  if (line >= 0) dofIndex = line;
  // Exactly the chosen position shows its check.
  fillResponseDOFs();
}

// ---------------------------------------------------------------------------------------------

DlpGraphUnfLive::DlpGraphUnfLive(const BridgeModel* model, const LoadManager* loads)
    : GraphLoadPage(
          graphPageTemplate(
              268,
              {graphLabel("Bridge Components:", 7, 4), graphCheckList(Page::IDC_COMPONENTS, 7, 14, 110, 120),
               checkBox(Page::IDC_LINK, "Link Spans", 7, 138), graphLabel("Load Case:", 123, 4),
               graphCheckList(Page::IDC_LOAD_CASES, 123, 14, 110, 60), graphLabel("Vehicle Types:", 123, 78),
               graphCheckList(Page::IDC_VEHICLES, 123, 88, 110, 36),
               graphLabel("Degree of Freedom:", 123, 128),
               graphCheckList(Page::IDC_DOFS, 123, 138, 110, 46)}),
          model, loads, true) {
  // Another member can mean another reference point, so the cases and then the components are
  // rebuilt. The vehicle list does not depend on the member and is left alone.
  onCheckChange(IDC_COMPONENTS, [this] {
    onComponentsCheck();
    fillLoadCases();
    fillResponseDOFs();
  });
  bind(IDC_LINK, Notification::BN_CLICKED, [this] {
    onLinkSpans();
    fillLoadCases();
    fillResponseDOFs();
  });
  bindCaseLists();
  // Called for its effect on vehicleTypes; the returned text is not needed.
  onCheckChange(IDC_VEHICLES, [this] { getVehicleTypes(); });
}

DlpGraphUnfLive::~DlpGraphUnfLive() = default;

void DlpGraphUnfLive::refresh() {
  refreshComponents();
  fillLoadCases();
  fillVehicleTypes();
  fillResponseDOFs();
}

void DlpGraphUnfLive::refreshComponents() {
  refreshLinkButton();
  fillComponents();
}

void DlpGraphUnfLive::fillVehicleTypes() {
  emptyList(IDC_VEHICLES);
  for (char code : offeredVehicleTypes) {
    const char* text = code == 'T' ? "Plot Trucks" : code == 'L' ? "Plot Lanes" : "Plot Truck + Lane";
    addItem(IDC_VEHICLES, text, vehicleTypes.find(code) != std::string::npos);
  }
}

std::string DlpGraphUnfLive::getVehicleTypes() {
  if (!isAttached()) return vehicleTypes;
  std::string codes;
  for (int line : checkedLines(IDC_VEHICLES))
    if (line < static_cast<int>(offeredVehicleTypes.size()))
      codes += offeredVehicleTypes[static_cast<std::size_t>(line)];
  vehicleTypes = codes;
  return codes;
}

// ---------------------------------------------------------------------------------------------

GraphCombinationPage::GraphCombinationPage(DialogTemplate pageTemplate, const BridgeModel* model,
                                           const LoadManager* loads, int plotId, bool single)
    : GraphLoadPage(std::move(pageTemplate), model, loads, false), plotId_(plotId), single_(single) {
  onCheckChange(IDC_COMPONENTS, [this] {
    onComponentsCheck();
    fillCombs();
    fillLoadCases();
    fillLoadTypes();
    fillResponseDOFs();
  });
  bind(IDC_LINK, Notification::BN_CLICKED, [this] {
    onLinkSpans();
    refreshAll();
  });
  bindCaseLists();
  onCheckChange(IDC_COMBS, [this] { onCombsCheck(); });
  bind(plotId_, Notification::BN_CLICKED, [this] { plotCapacity = getCheck(plotId_) != 0; });
}

GraphCombinationPage::~GraphCombinationPage() = default;

// Sets the boxes from the members, then walks the chain from the spans to the components. The
// combinations have to precede the load types, which are derived from the chosen pair.
void GraphCombinationPage::refreshAll() {
  setCheck(IDC_LINK, linkFlag ? 1 : 0);
  setCheck(plotId_, plotCapacity ? 1 : 0);
  fillSpans("No components available", !linkFlag);
  fillCombs();
  fillLoadCases();
  fillLoadTypes();
  fillResponseDOFs();
}

void GraphCombinationPage::setSelectedCombs(const std::vector<LoadComb*>& combs) {
  chosenCombs = combs;
  // A single-choice page keeps the first entry. chosenCombs and chosenStages run in parallel, one
  // index naming one pair, so a caller has to set both; fillCombs ignores an entry without a
  // partner.
  if (single_ && chosenCombs.size() > 1) chosenCombs.resize(1);
}

void GraphCombinationPage::setSelectedStages(const std::vector<LoadStage*>& stages) {
  chosenStages = stages;
  if (single_ && chosenStages.size() > 1) chosenStages.resize(1);
}

std::vector<GraphCombinationPage::Pair> GraphCombinationPage::getAvailableCombs() const {
  std::vector<Pair> pairs;
  const BridgePoint* point = getReferencePoint();
  if (point == nullptr || loads_ == nullptr) return pairs;
  // The place in this vector is the line in the list. Stages form the outer loop: stages S1, S2
  // with combinations A, B give A/S1, B/S1, A/S2, B/S2. A type without stages or combinations adds
  // nothing.
  for (int type : loads_->getLimitStateTypesAtPoint(*point)) {
    const std::vector<LoadComb*> combs = loads_->getLoadCombsAtPoint(point, type);
    for (LoadStage* stage : loads_->getLoadStagesAtPoint(*point, type))
      for (LoadComb* comb : combs) pairs.push_back({comb, stage});
  }
  return pairs;
}

std::vector<GraphCombinationPage::Pair> GraphCombinationPage::checkedPairs() const {
  // Built anew, so the lines match only while the reference point is the one fillCombs last used.
  const std::vector<Pair> available = getAvailableCombs();
  std::vector<Pair> pairs;
  for (int line : checkedLines(IDC_COMBS))
    if (line < static_cast<int>(available.size())) pairs.push_back(available[static_cast<std::size_t>(line)]);
  return pairs;
}

void GraphCombinationPage::fillCombs() {
  if (getReferencePoint() == nullptr) {
    emptyList(IDC_COMBS, false);
    return;
  }
  const std::vector<Pair> available = getAvailableCombs();
  if (available.empty()) {
    emptyList(IDC_COMBS, false);
    chosenCombs.clear();
    chosenStages.clear();
    return;
  }
  // Both halves must match at the same index: with A/S1 and B/S2 chosen, A/S2 stays unchecked. The
  // members are read at each call, so the lists assigned below are the ones that count.
  const auto chosen = [this](const Pair& pair) {
    for (std::size_t i = 0; i < chosenCombs.size() && i < chosenStages.size(); ++i)
      if (chosenCombs[i] == pair.comb && chosenStages[i] == pair.stage) return true;
    return false;
  };
  std::vector<LoadComb*> combs;
  std::vector<LoadStage*> stages;
  // Keeps the chosen pairs that the current point still offers, in their chosen order. The break
  // stops a pair offered twice from being taken twice.
  for (std::size_t i = 0; i < chosenCombs.size() && i < chosenStages.size(); ++i)
    for (const Pair& pair : available)
      if (pair.comb == chosenCombs[i] && pair.stage == chosenStages[i]) {
        combs.push_back(pair.comb);
        stages.push_back(pair.stage);
        break;
      }
  // When none of the old pairs is left the first available one is chosen, so a filled list starts
  // with a check.
  if (combs.empty()) {
    combs = {available.front().comb};
    stages = {available.front().stage};
  }
  chosenCombs = combs;
  chosenStages = stages;
  emptyList(IDC_COMBS);
  for (const Pair& pair : available)
    addItem(IDC_COMBS, pair.comb->getLoadCombName() + ", " + pair.stage->getLoadStageName(), chosen(pair));
}

void GraphCombinationPage::onCombsCheck() {
  if (!single_) {
    // Any number may be checked here, so the lists are replaced by the checks and stay empty when
    // there are none.
    chosenCombs.clear();
    chosenStages.clear();
    for (const Pair& pair : checkedPairs()) {
      chosenCombs.push_back(pair.comb);
      chosenStages.push_back(pair.stage);
    }
    return;
  }
  const std::vector<Pair> available = getAvailableCombs();
  int current = -1;
  // The emptiness tests guard front(), which is undefined on an empty vector.
  for (std::size_t i = 0; i < available.size() && !chosenCombs.empty() && !chosenStages.empty(); ++i)
    if (available[i].comb == chosenCombs.front() && available[i].stage == chosenStages.front()) {
      current = static_cast<int>(i);
      break;
    }
  const int line = firstCheckedExcept(IDC_COMBS, current);
  if (line >= 0 && line < static_cast<int>(available.size())) {
    chosenCombs = {available[static_cast<std::size_t>(line)].comb};
    chosenStages = {available[static_cast<std::size_t>(line)].stage};
  }
  // Redraws the list with the chosen pair checked. It must precede fillLoadTypes, which reads the
  // checks again through getSelectedCombs.
  fillCombs();
  fillLoadTypes();
}

std::vector<LoadComb*> GraphCombinationPage::getSelectedCombs() {
  if (!isAttached()) return chosenCombs;
  // Without a reference point nothing is read: the answer is empty and the stored pairs stay.
  if (getReferencePoint() == nullptr) return {};
  std::vector<LoadComb*> combs;
  std::vector<LoadStage*> stages;
  for (const Pair& pair : checkedPairs()) {
    combs.push_back(pair.comb);
    stages.push_back(pair.stage);
  }
  chosenCombs = combs;
  chosenStages = stages;
  return combs;
}

std::vector<LoadStage*> GraphCombinationPage::getSelectedStages() {
  // Called for its side effect: it reads the checks into chosenStages together with the
  // combinations, so both lists stay parallel.
  if (isAttached()) getSelectedCombs();
  if (isAttached() && getReferencePoint() == nullptr) return {};
  return chosenStages;
}

void GraphCombinationPage::settlePlotCapacity() {
  // The box serves the shears and moments about the strong axis only; the flag is the user's.
  const int code = chosenCode();
  // These are "Shear Y" and "Moment Z". Without a valid component the code is -1 and the box is
  // disabled, while plotCapacity keeps its value.
  enable(plotId_, code == 1 || code == 5);
  setCheck(plotId_, plotCapacity ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------

DlpGraphCombResp::DlpGraphCombResp(const BridgeModel* model, const LoadManager* loads)
    : GraphCombinationPage(
          graphPageTemplate(
              261,
              {graphLabel("Bridge Components:", 7, 4), graphCheckList(Page::IDC_COMPONENTS, 7, 14, 110, 120),
               checkBox(Page::IDC_LINK, "Link Spans", 7, 138),
               checkBox(IDC_PLOT_CAPACITY, "Plot Capacity", 7, 152), graphLabel("Load Combination:", 123, 4),
               graphCheckList(Page::IDC_COMBS, 123, 14, 110, 60), graphLabel("Load Case:", 123, 78),
               graphCheckList(Page::IDC_LOAD_CASES, 123, 88, 110, 36),
               graphLabel("Degree of Freedom:", 123, 128),
               graphCheckList(Page::IDC_DOFS, 123, 138, 110, 46)}),
          model, loads, IDC_PLOT_CAPACITY, false) {}

DlpGraphCombResp::~DlpGraphCombResp() = default;

// The last argument limits the page to one pair, since the load types offered come from the first
// chosen pair alone.
DlpGraphFactResp::DlpGraphFactResp(const BridgeModel* model, const LoadManager* loads)
    : GraphCombinationPage(
          graphPageTemplate(
              262,
              {graphLabel("Bridge Components:", 7, 4), graphCheckList(Page::IDC_COMPONENTS, 7, 14, 110, 90),
               checkBox(Page::IDC_LINK, "Link Spans", 7, 108),
               checkBox(IDC_PLOT_CAPACITY, "Plot Capacity", 7, 122), graphLabel("Load Combination:", 123, 4),
               graphCheckList(Page::IDC_COMBS, 123, 14, 110, 40), graphLabel("Load Case:", 123, 58),
               graphCheckList(Page::IDC_LOAD_CASES, 123, 68, 110, 30), graphLabel("Load Types:", 7, 138),
               graphCheckList(Page::IDC_LOAD_TYPES, 7, 148, 110, 36),
               graphLabel("Degree of Freedom:", 123, 102),
               graphCheckList(Page::IDC_DOFS, 123, 112, 110, 72)}),
          model, loads, IDC_PLOT_CAPACITY, true) {
  onCheckChange(IDC_LOAD_TYPES, [this] { getSelectedLoadTypes(); });
}

DlpGraphFactResp::~DlpGraphFactResp() = default;

std::vector<LoadType*> DlpGraphFactResp::offeredLoadTypes() const {
  std::vector<LoadType*> offered;
  if (chosenCombs.empty() || chosenStages.empty()) return offered;
  // A type is offered only when combination and stage both have it, in the stage's order:
  // combination types D, L, W and stage limits W, D give W, D.
  const std::vector<LoadType*> combTypes = chosenCombs.front()->getLoadTypes();
  for (LoadType* type : chosenStages.front()->getLoadTypeLimits())
    if (contains(combTypes, static_cast<const LoadType*>(type))) offered.push_back(type);
  return offered;
}

void DlpGraphFactResp::fillLoadTypes() {
  if (getReferencePoint() == nullptr) {
    emptyList(IDC_LOAD_TYPES, false);
    return;
  }
  // Brings the chosen pair up to date from the checks, so fillCombs must already have run for the
  // current member.
  getSelectedCombs();
  if (chosenCombs.empty()) {
    emptyList(IDC_LOAD_TYPES, false);
    return;
  }
  const std::vector<LoadType*> offered = offeredLoadTypes();
  if (offered.empty()) {
    emptyList(IDC_LOAD_TYPES, false);
    loadTypes.clear();
    return;
  }
  std::vector<LoadType*> kept;
  // Null stands for "Total" and is kept whatever the pair offers; other types must still be
  // offered.
  for (LoadType* type : loadTypes)
    if (type == nullptr || contains(offered, static_cast<const LoadType*>(type))) kept.push_back(type);
  if (kept.empty()) kept = {offered.front()};
  loadTypes = kept;
  emptyList(IDC_LOAD_TYPES);
  for (LoadType* type : offered)
    addItem(IDC_LOAD_TYPES, type->getGenericName(), contains(loadTypes, static_cast<const LoadType*>(type)));
  addItem(IDC_LOAD_TYPES, "Total", contains(loadTypes, static_cast<const LoadType*>(nullptr)));
}

std::vector<LoadType*> DlpGraphFactResp::getSelectedLoadTypes() {
  if (!isAttached()) return loadTypes;
  // Also refreshes the chosen pair, from which offeredLoadTypes then works out the same lines.
  if (getSelectedCombs().empty()) return {};
  const std::vector<LoadType*> offered = offeredLoadTypes();
  std::vector<LoadType*> chosen;
  for (int line : checkedLines(IDC_LOAD_TYPES))
    chosen.push_back(line < static_cast<int>(offered.size()) ? offered[static_cast<std::size_t>(line)]
                                                             : nullptr);
  loadTypes = chosen;
  return chosen;
}
