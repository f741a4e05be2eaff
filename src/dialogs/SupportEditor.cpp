/*
 * Turns the edits made to the supports into a queue of undoable commands, working on copies so
 * that the model stays as it was until the queue is handed over. A support index addresses
 * supports_ and originals_ alike, a place index addresses the four place vectors, and listOrder_
 * translates between list lines and support indexes. A line reaches the page through showSupport
 * and showInControls and comes back through storeSupport, which compares it with the shown values.
 * Adding, copying, deleting, attaching and detaching then change the copies and the place codes in
 * step, so that an index queued later fits the commands queued before it.
 */
#include "dialogs/SupportEditor.h"

#include <algorithm>

#include "app/ConnectCmds.h"
#include "app/ModelEditCmds.h"
#include "app/ObjectReferences.h"
#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "ui/MessageBoxService.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

SupportEditor::SupportEditor(BridgeModel& model, CommandSink& sink)
    : model_(model), sink_(sink), sheet_(model.getModelInput()) {
  const BridgeModelInput& input = *model.getModelInput();
  defaultSupport_ = input.getTheDefaultSupport() != nullptr
                        ? std::make_unique<BridgeSupport>(*input.getTheDefaultSupport())
                        : std::make_unique<BridgeSupport>();
  for (int i = 0; i < input.getNumBridgeSupports(); ++i) {
    supports_.push_back(std::make_unique<BridgeSupport>(*input.getBridgeSupport(i)));
    originals_.push_back(input.getBridgeSupport(i));
  }
  const BridgeConnectivity& links = *model.getConnectivity();
  // With a stand-alone substructure the place vectors stay empty: the supports are then listed as
  // detached, findFreePlace gives -1 and attachAt finds nothing to mark.
  if (!links.hasStandAloneSub())
    for (Substructure* sub : links.substructuresInOrder()) {
      const Span* back = links.getSpanBackOfSub(sub);
      const Span* ahead = links.getSpanAhedOfSub(sub);
      placeSpansBack_.push_back(back != nullptr ? input.getSpanIndex(back) : -1);
      placeSpansAhead_.push_back(ahead != nullptr ? input.getSpanIndex(ahead) : -1);
      // The -2 is neither the free mark -1 nor a support index, so findFreePlace passes over such
      // a place and rebuildListOrder makes no line for it.
      if (sub->getSubstructureType() == 1)
        placeCodes_.push_back(-2);
      else if (input.isDefaultSupport(sub))
        placeCodes_.push_back(-1);
      else
        placeCodes_.push_back(input.getBridgeSupportIndex(sub));
      // Computed once: later edits change only placeCodes_, while the places, their spans and
      // their elevations stay as read here.
      placeElevations_.push_back(profileGradeAt(back, ahead));
    }
  rebuildListOrder();
  // Until the first showSupport the shown values describe a newly constructed support, so the page
  // has texts to start from.
  BridgeSupport unknown;
  unknown.setName("Unknown");
  shown.name = unknown.getName();
  shown.skewAngleText = unitConverter.formatValue(unknown.getSkewAngle(), unit_key::kAngle, true);
  shown.bearingText = unknown.getSkewBearing().getBearing();
}

// Defined here because the unique_ptr members need the complete BridgeSupport and BridgeCmd types,
// which the header only declares.
SupportEditor::~SupportEditor() = default;

int SupportEditor::lineToSupport(int line) const {
  const int position = line - 1;
  if (line <= 0 || position >= static_cast<int>(listOrder_.size())) return -1;
  return listOrder_[static_cast<std::size_t>(position)];
}

int SupportEditor::supportToLine(int supportIndex) const {
  if (supportIndex == -1) return 0;
  if (supportIndex < 0 || supportIndex >= supportCount()) return -2;
  const auto at = std::find(listOrder_.begin(), listOrder_.end(), supportIndex);
  return at == listOrder_.end() ? -2 : static_cast<int>(at - listOrder_.begin()) + 1;
}

bool SupportEditor::isAttached(int supportIndex) const {
  return std::find(placeCodes_.begin(), placeCodes_.end(), supportIndex) != placeCodes_.end();
}

int SupportEditor::findFreePlace() const {
  if (placeCodes_.size() < 2) return -1;
  const auto at = std::find(placeCodes_.begin(), placeCodes_.end(), -1);
  return at == placeCodes_.end() ? -1 : static_cast<int>(at - placeCodes_.begin());
}

// A place is recognised by its pair of spans, and both must match. Whoever stood there is
// overwritten and becomes detached unless it also stands elsewhere; without a matching place
// nothing changes.
void SupportEditor::attachAt(int supportIndex, int spanBack, int spanAhead) {
  for (std::size_t i = placeCodes_.size(); i-- > 0;)
    if (placeSpansBack_[i] == spanBack && placeSpansAhead_[i] == spanAhead) {
      placeCodes_[i] = supportIndex;
      return;
    }
}

// Searches from the end, as attachAt does, so a support found at two places is reported, and
// detached, at the later one first.
int SupportEditor::lastPlaceOf(int supportIndex) const {
  for (std::size_t i = placeCodes_.size(); i-- > 0;)
    if (placeCodes_[i] == supportIndex) return static_cast<int>(i);
  return -1;
}

void SupportEditor::detach(int supportIndex) {
  if (const int place = lastPlaceOf(supportIndex); place >= 0)
    placeCodes_[static_cast<std::size_t>(place)] = -1;
}

// Must run after a change to placeCodes_ or supports_, or lines would translate to the wrong
// supports. With codes {1, -2, -1, 0} and three supports the order becomes {1, 0, 2}, support 2
// being detached.
void SupportEditor::rebuildListOrder() {
  listOrder_.clear();
  for (int code : placeCodes_)
    if (code >= 0 && code < supportCount()) listOrder_.push_back(code);
  for (int i = 0; i < supportCount(); ++i)
    if (!isAttached(i)) listOrder_.push_back(i);
}

std::string SupportEditor::lineText(int supportIndex, const std::string& name) const {
  return isAttached(supportIndex) ? name : name + "\tDetached";
}

std::vector<std::string> SupportEditor::fillList() {
  rebuildListOrder();
  std::vector<std::string> lines{"Default Support"};
  for (int index : listOrder_) lines.push_back(lineText(index, support(index).getName()));
  // A selection equal to supportCount() is still valid, because the default support's line comes
  // before the others.
  if (selection < 0 || selection > supportCount()) selection = 0;
  return lines;
}

BridgeSupport* SupportEditor::workingSupport(int supportIndex) const {
  if (supportIndex < 0 || supportIndex >= supportCount()) return nullptr;
  return supports_[static_cast<std::size_t>(supportIndex)].get();
}

// Records the line in shownLine, so that storeSupport still knows whose values the page holds
// after the selection has moved on.
void SupportEditor::showSupport() {
  shownLine = selection;
  BridgeSupport unknown;
  unknown.setName("Unknown");
  const BridgeSupport* shownSupport = &unknown;
  if (shownLine == 0)
    shownSupport = defaultSupport_.get();
  else if (const BridgeSupport* working = workingSupport(lineToSupport(shownLine)))
    shownSupport = working;

  showSubstructure(*shownSupport, shown, sheet_.connectionPage.skew, sheet_.connectionPage);
  // The name starts equal to the shown one, so storeSupport sees a rename only when the bound name
  // is edited afterwards.
  boundName = shown.name;
}

void SupportEditor::showInControls() {
  DlpSupportConnection& page = sheet_.connectionPage;
  page.fillSpringLists();
  page.showConnection();
}

SupportEditor::Buttons SupportEditor::updateControls() {
  Buttons buttons;
  if (selection >= 0 && selection <= supportCount()) {
    buttons.copy = true;
    const int index = lineToSupport(selection);
    // An attached support can be detached but not removed, while a detached one can be removed or
    // attached. The elevation lookup relies on isAttached having been true, since lastPlaceOf
    // would otherwise give -1.
    if (selection != 0 && isAttached(index)) {
      buttons.attachText = "Detach";
      buttons.attach = true;
      buttons.note = "Profile grade elevation at this support is " +
                     unitConverter.formatValue(placeElevations_[static_cast<std::size_t>(lastPlaceOf(index))],
                                               unit_key::kMajorLength, true);
    } else if (selection != 0) {
      buttons.remove = true;
      buttons.attach = true;
    }
  }
  buttons.name = selection != 0;
  sheet_.connectionPage.updateControls();
  return buttons;
}

std::vector<std::string> SupportEditor::allNames() const {
  std::vector<std::string> names;
  for (const auto& working : supports_) names.push_back(working->getName());
  return names;
}

std::string SupportEditor::checkName(std::string& name) const {
  name = trim(name);
  if (name.empty()) return "Please enter a name";
  if (selection > 0) {
    std::vector<std::string> names = allNames();
    // The reserved names go behind the supports' names, so the support's own index, passed below,
    // still points at its own entry in the list.
    names.push_back("Default");
    names.push_back("Default Support");
    if (findInStringList(name, names, lineToSupport(selection)) >= 0)
      return "This name has already been used";
  }
  return "OK";
}

// The name is set last, so a target whose fields were refused does not get the new name.
std::string SupportEditor::readSupport(BridgeSupport& target) const {
  const std::string name = trim(boundName);
  if (name.empty()) return "Support name is empty";
  const DlpSupportConnection& page = sheet_.connectionPage;
  if (const std::string problem = readSubstructure(page.skew, page, target, &shown); problem != "OK")
    return problem;
  target.setName(name);
  return "OK";
}

// Returns false before anything is changed or queued when the page's exchange or the read fails. A
// new support is stored even with untouched fields, since its creation has not been queued until
// then.
bool SupportEditor::storeSupport() {
  DlpSupportConnection& page = sheet_.connectionPage;
  if (!page.UpdateData(true)) return false;
  BridgeSupport values;
  if (const std::string problem = readSupport(values); problem != "OK") {
    dialogMessageBox().showMessage(problem);
    return false;
  }
  const bool changed = newSupport || boundName != shown.name || substructureChanged(shown, page.skew, page);
  // Taken from shownLine and not from selection, because the fields belong to the line that was
  // shown.
  const int index = lineToSupport(shownLine);
  // Only the default support's line or a support's line is ever stored.
  if (changed && (shownLine == 0 || index >= 0)) {
    BridgeSupport* working = index < 0 ? defaultSupport_.get() : workingSupport(index);
    std::unique_ptr<BridgeSupport> oldCopy;
    // The old state must be copied before the working support is overwritten. A new support has no
    // old state, and the null copy tells the command so.
    if (!newSupport) oldCopy = std::make_unique<BridgeSupport>(*working);
    *working = values;
    pending_.push_back(
        std::make_unique<SupportCmd>(std::move(oldCopy), std::make_unique<BridgeSupport>(values), index));
    // appendNew has already marked the place in the editor's picture, so only the command is
    // missing. It follows the SupportCmd because the support has to exist before it can be
    // connected.
    if (newSupport && index >= 0)
      if (const int place = lastPlaceOf(index); place >= 0)
        pending_.push_back(
            std::make_unique<ConnectSupportCmd>(true, index, placeSpansBack_[static_cast<std::size_t>(place)],
                                                placeSpansAhead_[static_cast<std::size_t>(place)]));
  }
  newSupport = false;
  return true;
}

// Queues nothing itself: newSupport makes the next storeSupport do it. showSupport has to run in
// between, since shownLine still names the line shown before and that support would be stored as
// the new one.
void SupportEditor::appendNew(std::unique_ptr<BridgeSupport> made) {
  supports_.push_back(std::move(made));
  originals_.push_back(nullptr);
  const int index = supportCount() - 1;
  if (const int place = findFreePlace(); place >= 0)
    attachAt(index, placeSpansBack_[static_cast<std::size_t>(place)],
             placeSpansAhead_[static_cast<std::size_t>(place)]);
  rebuildListOrder();
  selection = supportToLine(index);
  newSupport = true;
}

void SupportEditor::addNew() {
  std::vector<std::string> names = allNames();
  names.insert(names.begin(), {"Default", "Default Support"});
  auto made = std::make_unique<BridgeSupport>();
  made->setName(makeUniqueName("Support", names));
  appendNew(std::move(made));
}

void SupportEditor::copySelected() {
  std::vector<std::string> names = allNames();
  names.insert(names.begin(), {"Default", "Default Support"});
  const BridgeSupport* source =
      selection == 0 ? defaultSupport_.get() : workingSupport(lineToSupport(selection));
  if (source == nullptr) return;
  // A copy of the default support is named from "Support", because "Default" and "Default Support"
  // are reserved; other copies build on the source's name without its number.
  const std::string base = selection == 0 ? "Support" : stripTrailingNumber(source->getName(), "Support");
  auto made = std::make_unique<BridgeSupport>(*source);
  made->setName(makeUniqueName(base, names));
  appendNew(std::move(made));
}

void SupportEditor::deleteSelected() {
  const int index = lineToSupport(selection);
  // Only a support standing nowhere goes: the order would otherwise lose its occupant.
  if (index < 0 || isAttached(index)) return;
  // Whatever names the support (a row of the lane layout) keeps it.
  if (const std::string refusal = object_references::deleteRefusal(
          *model_.getModelInput(), documentContext().loadManager(),
          originals_[static_cast<std::size_t>(index)], support(index).getName());
      !refusal.empty()) {
    dialogMessageBox().showMessage(refusal);
    return;
  }
  // Queued before the erase, while the index still reaches the support whose copy the command
  // needs.
  pending_.push_back(
      std::make_unique<SupportCmd>(std::make_unique<BridgeSupport>(support(index)), nullptr, index));
  // The supports behind the deleted one move down by one, so their codes must follow: deleting
  // support 1 turns codes {0, -1, 2} into {0, -1, 1}.
  for (int& code : placeCodes_)
    if (code > index) --code;
  supports_.erase(supports_.begin() + index);
  originals_.erase(originals_.begin() + index);
  rebuildListOrder();
  if (selection > supportCount()) --selection;
}

void SupportEditor::detachSelected() {
  const int index = lineToSupport(selection);
  const int place = lastPlaceOf(index);
  if (index < 0 || place < 0) return;
  pending_.push_back(std::make_unique<ConnectSupportCmd>(false, index,
                                                         placeSpansBack_[static_cast<std::size_t>(place)],
                                                         placeSpansAhead_[static_cast<std::size_t>(place)]));
  detach(index);
  rebuildListOrder();
  // The detached support has moved behind the attached ones in the list, so the selection follows
  // it to its new line.
  selection = supportToLine(index);
}

std::vector<Span*> SupportEditor::spansInOrder() const {
  return spansInBridgeOrder(model_);
}

// Both branches end in the model's span indexes, which the command and attachAt expect; the
// picker's positions count in bridge order and have to be translated first.
void SupportEditor::attachSelected(int pickedPlace, int spanBefore, int spanAfter) {
  const int index = lineToSupport(selection);
  if (index < 0) return;
  int back = -1, ahead = -1;
  if (pickedPlace >= 0 && pickedPlace < static_cast<int>(placeCodes_.size())) {
    back = placeSpansBack_[static_cast<std::size_t>(pickedPlace)];
    ahead = placeSpansAhead_[static_cast<std::size_t>(pickedPlace)];
  } else {
    // No places of our own (a stand-alone substructure leaves none): the picker's spans, as the
    // model numbers them.
    back = modelSpanIndex(model_, spanBefore);
    ahead = modelSpanIndex(model_, spanAfter);
  }
  pending_.push_back(std::make_unique<ConnectSupportCmd>(true, index, back, ahead));
  attachAt(index, back, ahead);
  rebuildListOrder();
  selection = supportToLine(index);
}

// handOver leaves the queue empty, so a second call without further edits hands over nothing.
void SupportEditor::commitCommands() {
  handOver(pending_, sink_);
}

std::vector<std::string> SupportEditor::pendingDescriptions() const {
  return descriptionsOf(pending_);
}
