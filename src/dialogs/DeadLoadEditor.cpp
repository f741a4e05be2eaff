/*
 * Edits one of two load cases on a private copy, dead_ or added_, chosen once by kind_. The
 * constructor copies the load manager's set; showSelectedLoad moves the copy into the public
 * fields and storeSelectedLoad moves the fields back. isModified, emptyActiveCaseMessage and
 * commit look at the copy and not at the fields, so storeSelectedLoad has to run before them. The
 * placed loads themselves are handled by PlacedLoadEditor, which receives the working set at each
 * call. ScopedUnitMask, at the end, changes a unit for the length of a scope.
 */
#include "dialogs/DeadLoadEditor.h"

#include <utility>

#include "core/AppManager.h"
#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "sheets/ValueFields.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// The load-type codes of the two cases, as the load manager keeps their active flags.
constexpr int kDeadLoadType = 0;
constexpr int kAddedDeadLoadType = 1;

}  // namespace

// The manager must have a load manager, as it is dereferenced at once, whereas a missing bridge
// model is passed on as a null model input. If the load manager has no set of this kind, the
// working copy stays default-constructed.
DeadLoadEditor::DeadLoadEditor(AppManager& manager, ModelChangeNotice& notice, Kind kind)
    : manager_(manager),
      loadManager_(*manager.getLoadManager()),
      notice_(notice),
      kind_(kind),
      placed_(manager.getBridgeModel() != nullptr ? manager.getBridgeModel()->getModelInput() : nullptr) {
  activeAtStart_ = loadManager_.isLoadTypeActive(kind == Kind::dead ? kDeadLoadType : kAddedDeadLoadType, -1);
  active = activeAtStart_;
  if (kind == Kind::dead && loadManager_.getDeadLoadSet() != nullptr) dead_ = *loadManager_.getDeadLoadSet();
  if (kind == Kind::added && loadManager_.getAddedDeadLoad() != nullptr)
    added_ = *loadManager_.getAddedDeadLoad();
}

BasicLoadSet& DeadLoadEditor::workingSet() {
  return kind_ == Kind::dead ? static_cast<BasicLoadSet&>(dead_) : static_cast<BasicLoadSet&>(added_);
}

const BasicLoadSet& DeadLoadEditor::workingSet() const {
  return kind_ == Kind::dead ? static_cast<const BasicLoadSet&>(dead_)
                             : static_cast<const BasicLoadSet&>(added_);
}

std::string DeadLoadEditor::note() const {
  const Specification* specification = manager_.getSpecification();
  // Only specification type 0 has a note; without a specification the text is empty as well.
  if (specification == nullptr || specification->getSpecType() != 0) return "";
  return kind_ == Kind::dead ? "Note:  Dead Loads are factored by the DC load factor"
                             : "Note:  Additional Dead Loads are factored by the DW load factor";
}

std::string DeadLoadEditor::wearingUnit() const {
  return manager_.getUserUnitSystem() == 0 ? "kpa" : "psf";
}

void DeadLoadEditor::showSelectedLoad() {
  activeCheck = active ? 1 : 0;
  if (kind_ == Kind::dead) {
    selfWeightCheck = dead_.getIncludeSelfWeight() ? 1 : 0;
  } else {
    wearingCheck = added_.getIncludeWearing() ? 1 : 0;
    wearingText = unitConverter.formatValueSymbol(added_.getWearingLoad(), wearingUnit());
    deckWidthText = unitConverter.formatValue(added_.getWearingWidth(), unit_key::kMajorLength);
  }
  std::string specialCode;
  // showLoad stands first so that it runs for both kinds; with the kind tested first, the added
  // case would never show its load. When no load is shown, initialDeadLoad keeps its former value.
  if (placed_.showLoad(workingSet(), &specialCode) && kind_ == Kind::dead)
    initialDeadLoad = specialCode == DeadLoadSet::kInitialDeadLoadCode;
}

void DeadLoadEditor::storeSelectedLoad(const std::vector<int>& checks) {
  active = activeCheck != 0;
  std::string specialCode;
  if (kind_ == Kind::dead) {
    dead_.setIncludeSelfWeight(selfWeightCheck != 0);
    if (initialDeadLoad) specialCode = DeadLoadSet::kInitialDeadLoadCode;
  } else {
    added_.setIncludeWearing(wearingCheck != 0);
    const double wearing = added_.getWearingLoad();
    const double width = added_.getWearingWidth();
    // The text that the present value would show goes along with the value itself, so an untouched
    // field can be told from an edited one. This formatting must therefore match the one in
    // showSelectedLoad.
    added_.setWearingLoad(keptValue(wearingText, unitConverter.formatValueSymbol(wearing, wearingUnit()),
                                    wearing, unit_key::kStress));
    added_.setWearingWidth(
        keptValue(deckWidthText, unitConverter.formatValue(width, unit_key::kMajorLength), width, unit_key::kMajorLength));
  }
  placed_.storeLoad(workingSet(), checks, specialCode);
}

std::string DeadLoadEditor::checkWearingLoad() const {
  return PlacedLoadEditor::checkNotNegative(wearingText, unit_key::kStress, "Wearing surface load is negative");
}

std::string DeadLoadEditor::checkDeckWidth() const {
  return PlacedLoadEditor::checkNotNegative(deckWidthText, unit_key::kMajorLength, "Bridge width is negative");
}

std::string DeadLoadEditor::emptyActiveCaseMessage() const {
  // One placed load is enough for an active case. Without one, the self weight or wearing surface
  // flag is enough by itself, whatever the size of the wearing load.
  if (!active || workingSet().getNumPlacedBasicLoads() > 0) return "";
  if (kind_ == Kind::dead)
    return dead_.getIncludeSelfWeight() ? ""
                                        : "A dead load must be defined for\r\nthis load case to be active.";
  return added_.getIncludeWearing()
             ? ""
             : "An additional dead load must be defined for\r\nthis load case to be active.";
}

bool DeadLoadEditor::isModified() const {
  if (active != activeAtStart_) return true;
  if (kind_ == Kind::dead) {
    const DeadLoadSet* stored = loadManager_.getDeadLoadSet();
    // With no stored set there is nothing to compare with, so the copy counts as changed and
    // commit will write it.
    if (stored == nullptr) return true;
    return dead_.getIncludeSelfWeight() != stored->getIncludeSelfWeight() ||
           !PlacedLoadEditor::sameLoads(dead_, *stored);
  }
  const AddedDeadLoad* stored = loadManager_.getAddedDeadLoad();
  if (stored == nullptr) return true;
  // The numbers are compared exactly, so even a tiny difference from rounding would count as an
  // edit.
  return added_.getIncludeWearing() != stored->getIncludeWearing() ||
         added_.getWearingLoad() != stored->getWearingLoad() ||
         added_.getWearingWidth() != stored->getWearingWidth() ||
         !PlacedLoadEditor::sameLoads(added_, *stored);
}

void DeadLoadEditor::commit() {
  if (!isModified()) return;
  if (kind_ == Kind::dead) {
    // The set and the flag are written together even if just one of them differs, and the notice
    // follows once both are in place.
    loadManager_.setDeadLoadSet(dead_);
    loadManager_.setLoadTypeActive(kDeadLoadType, active);
  } else {
    loadManager_.setAddedDeadLoad(added_);
    loadManager_.setLoadTypeActive(kAddedDeadLoadType, active);
  }
  notice_.notifyModelChanged();
}

// The converter is shared, so the mask affects all formatting and reading of this key until the
// destructor lifts it, which also happens on an early return or an exception. Copying is deleted
// because a second object would unmask the key twice.
ScopedUnitMask::ScopedUnitMask(UnitKey key, const std::string& symbol) : key_(key) {
  unitConverter.maskUnit(key_, symbol);
}

ScopedUnitMask::~ScopedUnitMask() {
  unitConverter.unmaskUnit(key_);
}
