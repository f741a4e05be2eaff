/*
 * Builds and runs the page on which live-load lane sets are edited: which vehicle categories and
 * force applications a set serves, and how many lanes it has along the bridge. Edits go straight
 * into distributions as they are made, and the handlers then rebuild the lists from that data. Two
 * indices, selectedDistribution and selectedLayout, are the shared state that the fill, show and
 * enable steps work from. setKind() has to run before the page is activated, because it supplies
 * the codes and bridge objects the lists show. Moving to another set or entry first passes
 * validateLayout(), which checks the fields of the entry being left.
 */
#include "sheets/DlpLoadNumLane.h"

#include <algorithm>
#include <cstdlib>

#include "core/TextUtils.h"
#include "loads/LoadValueChecks.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "sheets/ValueFields.h"
#include "ui/MessageBoxService.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Lays out the page; controls with id -1 are captions and frames that no handler refers to.
DialogTemplate laneTemplate() {
  using Self = DlpLoadNumLane;
  DialogTemplate page;
  page.id = 278;
  page.caption = "Number of Live Load Lanes";
  page.width = 310;
  page.height = 200;
  page.controls = {
      controlAt(-1, ControlKind::groupBox, "Live Load Distribution", 7, 4, 296, 92),
      controlAt(Self::IDC_DISTRIBUTIONS, ControlKind::listBox, "", 14, 16, 136, 56),
      controlAt(Self::IDC_NEW_SET, ControlKind::pushButton, "New", 14, 76, 42, 14),
      controlAt(Self::IDC_COPY_SET, ControlKind::pushButton, "Copy", 61, 76, 42, 14),
      controlAt(Self::IDC_DELETE_SET, ControlKind::pushButton, "Delete", 108, 76, 42, 14),
      controlAt(-1, ControlKind::staticText, "Vehicle Category", 154, 14, 56, 8),
      controlAt(Self::IDC_CATEGORIES, ControlKind::checkListBox, "", 154, 24, 52, 36),
      controlAt(-1, ControlKind::staticText, "Force Application", 212, 14, 74, 8),
      controlAt(Self::IDC_FORCES, ControlKind::checkListBox, "", 212, 24, 87, 56),
      controlAt(Self::IDC_SINGLE_LANE, ControlKind::checkBox, "Single Lane", 154, 66, 52, 10),
      controlAt(-1, ControlKind::groupBox, "User Defined Lane Layout", 7, 100, 296, 94),
      controlAt(Self::IDC_LAYOUT, ControlKind::listBox, "", 14, 112, 150, 58),
      controlAt(Self::IDC_NEW_ENTRY, ControlKind::pushButton, "New", 14, 174, 46, 14),
      controlAt(Self::IDC_COPY_ENTRY, ControlKind::pushButton, "Copy", 66, 174, 46, 14),
      controlAt(Self::IDC_DELETE_ENTRY, ControlKind::pushButton, "Delete", 118, 174, 46, 14),
      controlAt(-1, ControlKind::staticText, "Bridge Object", 172, 112, 80, 8),
      controlAt(Self::IDC_OBJECT, ControlKind::dropList, "", 172, 122, 114, 80),
      controlAt(-1, ControlKind::staticText, "Distance", 172, 140, 50, 8),
      controlAt(Self::IDC_DISTANCE, ControlKind::dropDown, "", 172, 150, 58, 80),
      controlAt(-1, ControlKind::staticText, "Number of Lanes", 234, 140, 56, 8),
      controlAt(Self::IDC_LANES, ControlKind::edit, "", 234, 150, 52, 12),
  };
  // These positions count from 0 in the list above: 1 is the distribution list and 11 the layout
  // list. Inserting a control ahead of either one means changing the number here.
  page.controls[1].tabStops = {33, 70};
  page.controls[11].tabStops = {75};
  return page;
}

// The order must match categoryCodes in setKind(), since a check box line is turned into a code by
// its position alone.
const std::vector<std::string> kCategoryTexts = {"Design", "Permit", "Fatigue"};
// Paired by position with forceCodes. A page for substructures has one code there and so shows
// just the first text.
const std::vector<std::string> kForceTexts = {"All Forces", "Positive Moment", "Negative Moment",
                                              "Contraflexure Moment", "Shear"};

// Empty, or holding "all" alone: the set serves everything.
bool servesAll(const std::vector<std::string>& codes) {
  // "all" next to another code does not count, so {"all", "V"} is treated as an explicit list.
  return codes.empty() || (codes.size() == 1 && codes.front() == "all");
}

// Shortens the codes to their first letters: {"DESIGN", "FATIGUE"} gives "D, F", and an empty list
// gives "D, P, F". A single code is checked against the three known ones, while several are cut
// without a check.
std::string categorySummary(const std::vector<std::string>& codes) {
  if (servesAll(codes)) return "D, P, F";
  if (codes.size() == 1) {
    const std::string& code = codes.front();
    return code == "DESIGN" || code == "PERMIT" || code == "FATIGUE" ? code.substr(0, 1) : "Unknown";
  }
  std::string summary;
  for (const std::string& code : codes) summary += (summary.empty() ? "" : ", ") + code.substr(0, 1);
  return summary;
}

// Joins the codes unshortened, so {"M+", "V"} reads "M+, V".
std::string forceSummary(const std::vector<std::string>& codes) {
  if (servesAll(codes)) return "All Forces";
  std::string summary;
  for (const std::string& code : codes) summary += (summary.empty() ? "" : ", ") + code;
  return summary;
}

}  // namespace

// The tabs split the line into three columns at the list's tab stops. Set 2 with {"PERMIT"} and
// {"V"} becomes "Set 2:", "P" and "V".
std::string distributionLine(int number, const LaneDistrib& distribution) {
  return "Set " + intToString(number) + ":\t" + categorySummary(distribution.vehicleCategories) + "\t" +
         forceSummary(distribution.forceApplications);
}

// Wires the handlers only; the lists stay unfilled until OnSetActive(). New and Copy of an entry
// share one handler, told apart by its flag.
DlpLoadNumLane::DlpLoadNumLane(const BridgeModelInput* model) : BaseDlp(laneTemplate()), model_(model) {
  bind(IDC_DISTRIBUTIONS, Notification::LBN_SELCHANGE, [this] { onDistributionChosen(); });
  bind(IDC_NEW_SET, Notification::BN_CLICKED, [this] { onNewSet(); });
  bind(IDC_COPY_SET, Notification::BN_CLICKED, [this] { onCopySet(); });
  bind(IDC_DELETE_SET, Notification::BN_CLICKED, [this] { onDeleteSet(); });
  bind(IDC_LAYOUT, Notification::LBN_SELCHANGE, [this] { onEntryChosen(); });
  bind(IDC_NEW_ENTRY, Notification::BN_CLICKED, [this] { onNewEntry(false); });
  bind(IDC_COPY_ENTRY, Notification::BN_CLICKED, [this] { onNewEntry(true); });
  bind(IDC_DELETE_ENTRY, Notification::BN_CLICKED, [this] { onDeleteEntry(); });
  bind(IDC_OBJECT, Notification::CBN_SELCHANGE, [this] { onObjectChosen(); });
  // The drop-down's contents are made each time it opens, through the same unit key that is used
  // to read and print the distance.
  bind(IDC_DISTANCE, Notification::CBN_DROPDOWN,
       [this] { fillUnitField(*this, IDC_DISTANCE, unit_key::kMajorLength); });
  bind(IDC_DISTANCE, Notification::CBN_EDITCHANGE, [this] { onDistanceTyped(); });
  bind(IDC_DISTANCE, Notification::CBN_SELCHANGE, [this] { onDistanceTyped(); });
  bind(IDC_LANES, Notification::EN_CHANGE, [this] { onLanesTyped(); });
  bindLineCheck(IDC_CATEGORIES, [this](int) { onCategoriesChanged(); });
  bindLineCheck(IDC_FORCES, [this](int) { onForcesChanged(); });
  bind(IDC_SINGLE_LANE, Notification::BN_CLICKED, [this] { singleLane = getCheck(IDC_SINGLE_LANE); });
}

DlpLoadNumLane::~DlpLoadNumLane() = default;

// Switches the page between spans and substructures and rebuilds the code and object lists to
// suit. Without a model or its connectivity the object list stays empty, which makes
// enableControls() leave the editing controls off.
void DlpLoadNumLane::setKind(const std::string& kind) {
  kind_ = kind;
  categoryCodes = {"DESIGN", "PERMIT", "FATIGUE"};
  forceCodes =
      isSuper() ? std::vector<std::string>{"all", "M+", "M-", "Mc", "V"} : std::vector<std::string>{"all"};
  // The old objects go before the early return below, so a missing connectivity cannot leave those
  // of an earlier kind behind.
  bridgeObjects.clear();
  const BridgeConnectivity* links = model_ != nullptr ? model_->getConnectivity() : nullptr;
  if (links == nullptr) return;
  if (isSuper()) {
    for (Span* span : links->spansInOrder()) bridgeObjects.push_back(span);
  } else {
    for (Substructure* sub : links->substructuresInOrder()) bridgeObjects.push_back(sub);
  }
}

// Numbers the default supports by their order among themselves, not by their place in the list.
// With A not a default support and B and C default ones, B gets " (1)", C gets " (2)" and A gets
// nothing. Spans never get a number.
std::string DlpLoadNumLane::objectSuffix(const BridgeObject* object) const {
  if (isSuper() || model_ == nullptr || object == nullptr) return "";
  int number = 0;
  for (const BridgeObject* each : bridgeObjects) {
    const auto* sub = dynamic_cast<const BridgeSupport*>(each);
    if (sub == nullptr || !model_->isDefaultSupport(sub)) continue;
    ++number;
    if (each == object) return " (" + intToString(number) + ")";
  }
  return "";
}

std::string DlpLoadNumLane::objectText(const BridgeObject* object) const {
  return (object != nullptr ? object->getName() : std::string()) + objectSuffix(object);
}

// The pointer leads into the distributions vector, so it must not be kept across adding or
// deleting a set. Null means no valid selection.
LaneDistrib* DlpLoadNumLane::selected() {
  return validSelection() ? &distributions[static_cast<std::size_t>(selectedDistribution)] : nullptr;
}

bool DlpLoadNumLane::validSelection() const {
  return selectedDistribution >= 0 && selectedDistribution < static_cast<int>(distributions.size());
}

// Needs a valid set as well as a valid entry, so code that passes this test may use selected()
// without a null check.
bool DlpLoadNumLane::validLayoutSelection() const {
  return validSelection() && selectedLayout >= 0 &&
         selectedLayout <
             static_cast<int>(distributions[static_cast<std::size_t>(selectedDistribution)].entries.size());
}

void DlpLoadNumLane::fillBridgeObjects() {
  resetContent(IDC_OBJECT);
  for (const BridgeObject* object : bridgeObjects) addString(IDC_OBJECT, objectText(object));
  // This line is a placeholder with no object behind it; onObjectChosen() checks the index against
  // bridgeObjects for that reason.
  if (bridgeObjects.empty()) addString(IDC_OBJECT, "None Defined");
  setCurSel(IDC_OBJECT, 0);
}

// Rebuilds the set list and repairs the selection: an index out of range falls back to the first
// set. It therefore has to run before whatever reads selected().
void DlpLoadNumLane::fillDistributionList() {
  resetContent(IDC_DISTRIBUTIONS);
  // No sets at all is a valid state, shown by one line that is not a set; the selection index is
  // left as it is.
  if (distributions.empty()) {
    addString(IDC_DISTRIBUTIONS, "Program Computed");
    return;
  }
  for (std::size_t i = 0; i < distributions.size(); ++i)
    addString(IDC_DISTRIBUTIONS, distributionLine(static_cast<int>(i) + 1, distributions[i]));
  if (!validSelection()) selectedDistribution = 0;
  setCurSel(IDC_DISTRIBUTIONS, selectedDistribution);
}

// Rebuilds the entry list of the chosen set. An entry index left over from a longer set falls back
// to 0, so callers can change the set without resetting selectedLayout themselves.
void DlpLoadNumLane::fillLayoutList() {
  resetContent(IDC_LAYOUT);
  const LaneDistrib* distribution = selected();
  if (distribution == nullptr || distribution->entries.empty() || bridgeObjects.empty()) {
    addString(IDC_LAYOUT, "No Information");
    return;
  }
  if (!validLayoutSelection()) selectedLayout = 0;
  for (std::size_t i = 0; i < distribution->entries.size(); ++i) {
    const LaneLayInfo& entry = distribution->entries[i];
    // Entry 0 is the start of the bridge whatever object or distance it holds, so neither is
    // printed for it.
    std::string line = "Bridge Begin";
    if (i > 0) {
      line = objectText(entry.bridgeObject);
      if (isSuper()) line += " @ " + unitConverter.formatValue(entry.distance, unit_key::kMajorLength);
    }
    addString(IDC_LAYOUT, line + "\t" + formatReal(entry.numLanes, 4) + " lanes");
  }
  setCurSel(IDC_LAYOUT, selectedLayout);
}

void DlpLoadNumLane::refreshSelection() {
  fillCategoryList();
  fillForceList();
  showLayout();
  setCheck(IDC_SINGLE_LANE, singleLane);
}

void DlpLoadNumLane::fillCategoryList() {
  resetContent(IDC_CATEGORIES);
  for (const std::string& text : kCategoryTexts) addString(IDC_CATEGORIES, text);
  // With no set chosen the boxes are all shown checked, the same as for a set that serves every
  // category.
  const LaneDistrib* distribution =
      validSelection() ? &distributions[static_cast<std::size_t>(selectedDistribution)] : nullptr;
  for (std::size_t i = 0; i < categoryCodes.size(); ++i) {
    const bool all = distribution == nullptr || servesAll(distribution->vehicleCategories);
    const bool present =
        distribution != nullptr &&
        std::find(distribution->vehicleCategories.begin(), distribution->vehicleCategories.end(),
                  categoryCodes[i]) != distribution->vehicleCategories.end();
    setLineCheck(IDC_CATEGORIES, static_cast<int>(i), all || present ? 1 : 0);
  }
}

void DlpLoadNumLane::fillForceList() {
  resetContent(IDC_FORCES);
  const std::size_t count = forceCodes.size();
  for (std::size_t i = 0; i < count; ++i) addString(IDC_FORCES, kForceTexts[i]);
  const LaneDistrib* distribution =
      validSelection() ? &distributions[static_cast<std::size_t>(selectedDistribution)] : nullptr;
  // "All Forces" stands alone when checked for this reason; the separate force boxes stay clear,
  // and onForcesChanged() relies on that to tell which box was clicked.
  if (!isSuper() || distribution == nullptr || servesAll(distribution->forceApplications)) {
    setLineCheck(IDC_FORCES, 0, 1);
    return;
  }
  for (std::size_t i = 0; i < count; ++i)
    setLineCheck(IDC_FORCES, static_cast<int>(i),
                 std::find(distribution->forceApplications.begin(), distribution->forceApplications.end(),
                           forceCodes[i]) != distribution->forceApplications.end());
}

// Copies the chosen entry into the edit fields, or clears them when there is none.
void DlpLoadNumLane::showLayout() {
  // Writing the lanes field can raise its change notification. The flag makes onLanesTyped()
  // ignore it, so text set from here is not stored back as if the user had typed it.
  blockLaneEdit_ = true;
  if (validLayoutSelection()) {
    const LaneLayInfo& entry = selected()->entries[static_cast<std::size_t>(selectedLayout)];
    // An entry whose object is not in the list, or is null as it may be for the bridge begin,
    // shows no choice instead of the first object.
    const auto found = std::find(bridgeObjects.begin(), bridgeObjects.end(), entry.bridgeObject);
    setCurSel(IDC_OBJECT,
              found == bridgeObjects.end() ? -1 : static_cast<int>(found - bridgeObjects.begin()));
    setText(IDC_DISTANCE,
            isSuper() ? unitConverter.formatValue(entry.distance, unit_key::kMajorLength) : "N/A");
    setText(IDC_LANES, realToString(entry.numLanes));
  } else {
    setCurSel(IDC_OBJECT, 0);
    setText(IDC_DISTANCE, "");
    setText(IDC_LANES, "");
  }
  blockLaneEdit_ = false;
}

// Turns everything listed off, then enables in steps, each needing the one before: bridge objects,
// a chosen set, a chosen entry. The indices must be settled before this runs.
void DlpLoadNumLane::enableControls() {
  const int all[] = {IDC_CATEGORIES, IDC_FORCES,     IDC_DISTRIBUTIONS, IDC_NEW_SET, IDC_COPY_SET,
                     IDC_DELETE_SET, IDC_OBJECT,     IDC_DISTANCE,      IDC_LANES,   IDC_LAYOUT,
                     IDC_NEW_ENTRY,  IDC_COPY_ENTRY, IDC_DELETE_ENTRY};
  for (int id : all) enable(id, false);
  if (bridgeObjects.empty()) return;
  enable(IDC_NEW_SET);
  if (!validSelection()) return;
  for (int id : {IDC_DISTRIBUTIONS, IDC_COPY_SET, IDC_DELETE_SET, IDC_CATEGORIES}) enable(id);
  enable(IDC_FORCES, isSuper());
  if (!validLayoutSelection()) return;
  for (int id : {IDC_LAYOUT, IDC_NEW_ENTRY, IDC_COPY_ENTRY, IDC_LANES}) enable(id);
  // Entry 0 marks the bridge begin, so it cannot be deleted or moved; only its lane count is open
  // to editing.
  const bool inner = selectedLayout > 0;
  enable(IDC_DELETE_ENTRY, inner);
  enable(IDC_OBJECT, inner);
  enable(IDC_DISTANCE, inner && isSuper());
}

// Returns false in every case, so a check can report and fail in one return statement.
bool DlpLoadNumLane::reportError(const std::string& message, int controlId) {
  dialogMessageBox().showMessage(message, MessageBoxService::Buttons::ok);
  setFocusTo(controlId, true);
  return false;
}

// Checks the chosen entry against the text in the fields, not just the stored values, because the
// typing handlers store whatever the text converts to. With nothing chosen there is nothing to
// refuse and it passes. The first problem found is reported and ends the check.
bool DlpLoadNumLane::validateLayout() {
  if (distributions.empty() || !validLayoutSelection()) return true;
  const LaneLayInfo& entry = selected()->entries[static_cast<std::size_t>(selectedLayout)];
  // The document's check at Analyze refuses an entry by the same rules, in the same words.
  if (selectedLayout > 0) {
    // The object is checked before the distance because the distance check takes the object as an
    // input.
    if (std::string problem = load_value_checks::laneObjectProblem(entry.bridgeObject, isSuper());
        !problem.empty())
      return reportError(problem, IDC_OBJECT);
    if (isSuper()) {
      double distance = 0.0;
      std::string error;
      if (!readValueText(getText(IDC_DISTANCE), unit_key::kMajorLength, distance, error))
        return reportError(error, IDC_DISTANCE);
      if (std::string problem = load_value_checks::laneDistanceProblem(distance, entry.bridgeObject);
          !problem.empty())
        return reportError(problem, IDC_DISTANCE);
    }
  }
  const std::string lanes = getText(IDC_LANES);
  if (lanes.empty()) return reportError("Number of lanes must be specified", IDC_LANES);
  // This has to precede std::atof, which returns 0 for text that is no number and would hide the
  // real mistake behind a message about the value.
  if (!isRealText(lanes)) return reportError("Number of lanes is not a valid number", IDC_LANES);
  if (std::string problem = load_value_checks::laneNumberProblem(std::atof(lanes.c_str())); !problem.empty())
    return reportError(problem, IDC_LANES);
  // Analyze refuses a count past any deck's lanes in the same words.
  if (std::string problem = load_value_checks::laneCountProblem(std::atof(lanes.c_str()), isSuper(),
                                                                selectedDistribution + 1, selectedLayout + 1);
      !problem.empty())
    return reportError(problem, IDC_LANES);
  return true;
}

void DlpLoadNumLane::clickCategory(int line) {
  clickLineCheck(IDC_CATEGORIES, line);
}

void DlpLoadNumLane::clickForce(int line) {
  clickLineCheck(IDC_FORCES, line);
}

int DlpLoadNumLane::categoryCheck(int line) const {
  return getLineCheck(IDC_CATEGORIES, line);
}

int DlpLoadNumLane::forceCheck(int line) const {
  return getLineCheck(IDC_FORCES, line);
}

// Rebuilds the codes from the boxes in line order. Clearing every box leaves an empty list, which
// counts as serving all categories, so the set's line then reads "D, P, F".
void DlpLoadNumLane::onCategoriesChanged() {
  LaneDistrib* distribution = selected();
  if (distribution == nullptr) return;
  distribution->vehicleCategories.clear();
  for (std::size_t i = 0; i < categoryCodes.size(); ++i)
    if (categoryCheck(static_cast<int>(i)) != 0) distribution->vehicleCategories.push_back(categoryCodes[i]);
  fillDistributionList();
}

void DlpLoadNumLane::onForcesChanged() {
  LaneDistrib* distribution = selected();
  if (distribution == nullptr) return;
  if (isSuper() && forceCheck(0) != 0) {
    // A set that serves every force shows "All Forces" alone, whether its list is empty or holds
    // "all": either way the box just checked is another force.
    if (servesAll(distribution->forceApplications))
      setLineCheck(IDC_FORCES, 0, 0);
    else
      for (int line = 1; line < getCount(IDC_FORCES); ++line) setLineCheck(IDC_FORCES, line, 0);
  }
  // Must stay below the block above, which needs the codes from before the click.
  distribution->forceApplications.clear();
  for (std::size_t i = 0; i < forceCodes.size(); ++i)
    if (forceCheck(static_cast<int>(i)) != 0) distribution->forceApplications.push_back(forceCodes[i]);
  fillDistributionList();
}

// The set list comes first because it may correct selectedDistribution, then the entry list, which
// may correct selectedLayout; the fields and enabling depend on both.
void DlpLoadNumLane::refillAll() {
  fillDistributionList();
  fillLayoutList();
  refreshSelection();
  showLayout();
  enableControls();
}

// Moves a selection only if the entry being left is valid. The index passed in is still the old
// one during the check, so validateLayout() looks at the old entry; on failure the list is set
// back to it.
bool DlpLoadNumLane::takeSelection(int listId, int& selected) {
  const int chosen = getCurSel(listId);
  if (!validateLayout()) {
    setCurSel(listId, selected);
    return false;
  }
  selected = chosen;
  return true;
}

void DlpLoadNumLane::onDistributionChosen() {
  if (!takeSelection(IDC_DISTRIBUTIONS, selectedDistribution)) return;
  fillLayoutList();
  refreshSelection();
  showLayout();
  enableControls();
}

// A new set starts with one default entry, which serves as its bridge begin. The entry in the
// fields is checked first, since the selection moves away from it.
void DlpLoadNumLane::onNewSet() {
  if (!validateLayout()) return;
  LaneDistrib distribution;
  distribution.entries.push_back(LaneLayInfo());
  distributions.push_back(distribution);
  selectedDistribution = static_cast<int>(distributions.size()) - 1;
  selectedLayout = 0;
  refillAll();
}

void DlpLoadNumLane::onCopySet() {
  if (!validSelection() || !validateLayout()) return;
  // The copy goes to the end of the list and is then chosen, while selectedLayout stays, so the
  // same entry is shown in the copy.
  distributions.push_back(distributions[static_cast<std::size_t>(selectedDistribution)]);
  selectedDistribution = static_cast<int>(distributions.size()) - 1;
  refillAll();
}

// There is no validateLayout() here, so a set whose entry holds bad input can still be deleted.
void DlpLoadNumLane::onDeleteSet() {
  if (!validSelection()) return;
  distributions.erase(distributions.begin() + selectedDistribution);
  // Deleting the last of three sets moves the choice from 2 to 1. Deleting the only set gives -1,
  // which validSelection() reads as none.
  if (selectedDistribution >= static_cast<int>(distributions.size())) selectedDistribution--;
  refillAll();
}

void DlpLoadNumLane::onEntryChosen() {
  if (!takeSelection(IDC_LAYOUT, selectedLayout)) return;
  showLayout();
  enableControls();
}

// New repeats the last entry and appends it; Copy repeats the chosen entry and puts it right
// behind. With four entries and entry 1 chosen, New inserts at 4 and Copy at 2. Neither sorts, so
// the new entry stays there until its object or distance is changed.
void DlpLoadNumLane::onNewEntry(bool copySelected) {
  LaneDistrib* distribution = selected();
  if (distribution == nullptr || distribution->entries.empty() || !validateLayout()) return;
  std::vector<LaneLayInfo>& entries = distribution->entries;
  const int from =
      copySelected && validLayoutSelection() ? selectedLayout : static_cast<int>(entries.size()) - 1;
  // Taken by value, because the insertion below may move the vector's storage and would leave a
  // reference dangling.
  LaneLayInfo entry = entries[static_cast<std::size_t>(from)];
  // The source may be the bridge begin, which can have no object. An entry further along needs
  // one, so it starts on the first object at distance 0.
  if (entry.bridgeObject == nullptr) {
    entry.bridgeObject = bridgeObjects.empty() ? nullptr : bridgeObjects.front();
    entry.distance = 0.0;
  }
  const int at = copySelected ? from + 1 : static_cast<int>(entries.size());
  entries.insert(entries.begin() + at, entry);
  selectedLayout = at;
  fillLayoutList();
  showLayout();
  enableControls();
}

void DlpLoadNumLane::onDeleteEntry() {
  // The bridge begin stays: every layout starts there.
  if (!validLayoutSelection() || selectedLayout == 0) return;
  std::vector<LaneLayInfo>& entries = selected()->entries;
  entries.erase(entries.begin() + selectedLayout);
  // Deleting the last entry moves the choice up by one; since entry 0 is never deleted, the index
  // cannot drop below 0.
  if (selectedLayout >= static_cast<int>(entries.size())) selectedLayout--;
  fillLayoutList();
  showLayout();
  enableControls();
}

void DlpLoadNumLane::onObjectChosen() {
  if (!validLayoutSelection() || selectedLayout == 0) return;
  const int chosen = getCurSel(IDC_OBJECT);
  selected()->entries[static_cast<std::size_t>(selectedLayout)].bridgeObject =
      chosen >= 0 && chosen < static_cast<int>(bridgeObjects.size())
          ? bridgeObjects[static_cast<std::size_t>(chosen)]
          : nullptr;
  // Sorting comes before the refill because it may move the entry and change selectedLayout, which
  // the refill then highlights.
  sortLayout();
  fillLayoutList();
}

// Runs on each change of the text and re-sorts at once. Only the list is refilled, not the fields,
// so the text being typed is not rewritten under the user.
void DlpLoadNumLane::onDistanceTyped() {
  if (!validLayoutSelection() || selectedLayout == 0) return;
  selected()->entries[static_cast<std::size_t>(selectedLayout)].distance =
      valueOfText(getText(IDC_DISTANCE), unit_key::kMajorLength);
  sortLayout();
  fillLayoutList();
}

// Stores the count as typed; text that is no number becomes 0 here and is caught later by
// validateLayout(), which reads the field itself.
void DlpLoadNumLane::onLanesTyped() {
  if (blockLaneEdit_ || !validLayoutSelection()) return;
  selected()->entries[static_cast<std::size_t>(selectedLayout)].numLanes =
      std::atof(getText(IDC_LANES).c_str());
  fillLayoutList();
}

// Orders the entries along the bridge: by their object's place in bridgeObjects, then for spans by
// distance. Entry 0 stays first. With objects A, B and entries begin, B at 10, A at 30, A at 5,
// the order becomes {0, 3, 2, 1}.
void DlpLoadNumLane::sortLayout() {
  LaneDistrib* distribution = selected();
  // Two entries are the bridge begin and one other, which leaves nothing to reorder.
  if (distribution == nullptr || distribution->entries.size() <= 2) return;
  const std::vector<LaneLayInfo>& entries = distribution->entries;
  std::vector<int> order = {0};
  std::vector<bool> placed(entries.size(), false);
  placed[0] = true;
  for (const BridgeObject* object : bridgeObjects) {
    std::vector<int> here;
    for (std::size_t i = 1; i < entries.size(); ++i)
      if (entries[i].bridgeObject == object) here.push_back(static_cast<int>(i));
    // A stable sort keeps entries at equal distances in their present order, so they do not swap
    // places on every edit.
    if (isSuper())
      std::stable_sort(here.begin(), here.end(), [&entries](int a, int b) {
        return entries[static_cast<std::size_t>(a)].distance < entries[static_cast<std::size_t>(b)].distance;
      });
    for (int i : here) {
      order.push_back(i);
      placed[static_cast<std::size_t>(i)] = true;
    }
  }
  // Entries on no object of the list keep their places at the end rather than being lost.
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (!placed[i]) order.push_back(static_cast<int>(i));
  bool same = true;
  for (std::size_t i = 0; i < order.size(); ++i) same = same && order[i] == static_cast<int>(i);
  if (same) return;
  std::vector<LaneLayInfo> sorted;
  for (int i : order) sorted.push_back(entries[static_cast<std::size_t>(i)]);
  // order holds old indices by new position, so finding the old index gives the new one. In the
  // example above, chosen entry 1 ends up at 3 and the same entry stays chosen.
  selectedLayout = static_cast<int>(std::find(order.begin(), order.end(), selectedLayout) - order.begin());
  // Assigned last, since entries refers to this same vector and is still read while the sorted
  // copy is built.
  distribution->entries = sorted;
  singleLane = getCheck(IDC_SINGLE_LANE);
}

// Fills the page from the data each time it is shown, and stops if the base page refuses
// activation. The set list is filled before the entry list, and enabling comes last, because each
// step uses the indices the earlier ones may have corrected.
bool DlpLoadNumLane::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  // The single-lane box is not among the controls enableControls() handles, so it is switched off
  // for substructures here.
  if (!isSuper()) enable(IDC_SINGLE_LANE, false);
  blockLaneEdit_ = false;
  fillBridgeObjects();
  fillDistributionList();
  fillLayoutList();
  refreshSelection();
  showLayout();
  enableControls();
  return true;
}
