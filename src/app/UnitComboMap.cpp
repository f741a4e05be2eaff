/*
 * Keeps toolbar drop-downs and the document's units in step. A drop-down is filled from its slot's
 * unit list, and a position in that list is also the entry's index, which is what lets syncToUnits
 * and selectInToolbars work with plain indexes. A user's choice travels the other way, through
 * onSelection into a UnitsCmd. Filling and selecting from here block signals, so they are not
 * taken for a choice.
 */
#include "app/UnitComboMap.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVariant>
#include <algorithm>
#include <memory>

#include "app/BridgeDoc.h"
#include "app/UnitsCmd.h"
#include "core/AppManager.h"
#include "units/UnitsCfg.h"

namespace {

// The entry's unit travels as its address: the catalogue's units live for the whole program.
const UnitOfMeasure* unitOf(const QComboBox* combo, int index) {
  if (index < 0 || index >= combo->count()) return nullptr;
  // An entry without a stored address reads as 0 and so gives null.
  return reinterpret_cast<const UnitOfMeasure*>(combo->itemData(index).value<qulonglong>());
}

}  // namespace

UnitComboMap::UnitComboMap()
    : slots_{{32793, UnitQuantity::majorLength}, {32794, UnitQuantity::minorLength},
             {32795, UnitQuantity::heaviness},   {32796, UnitQuantity::force},
             {32797, UnitQuantity::stress},      {32798, UnitQuantity::moment},
             {32799, UnitQuantity::temperature}} {}

int UnitComboMap::slotOf(int commandId) const {
  const auto found = slots_.find(commandId);
  return found == slots_.end() ? -1 : found->second;
}

void UnitComboMap::addCombo(int commandId, QComboBox* combo) {
  // The multimap does not drop duplicates: a combo added twice is held twice, and removeCombo
  // takes out both.
  if (combo) combos_.emplace(commandId, combo);
}

void UnitComboMap::removeCombo(QComboBox* combo) {
  std::erase_if(combos_, [combo](const auto& pair) { return pair.second == combo; });
}

std::vector<QComboBox*> UnitComboMap::combosOf(int commandId) const {
  std::vector<QComboBox*> combos;
  const auto [first, last] = combos_.equal_range(commandId);
  for (auto it = first; it != last; ++it) combos.push_back(it->second);
  return combos;
}

void UnitComboMap::fillCombo(int commandId, QComboBox* combo) const {
  const int slot = slotOf(commandId);
  if (slot < 0 || combo == nullptr) return;
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const UnitOfMeasure* unit : UnitsCfg::getQuantityUnits(slot))
    combo->addItem(QString::fromStdString(unit->getSymbol()),
                   QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<std::uintptr_t>(unit))));
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void UnitComboMap::onSelection(int commandId, QComboBox* combo, BridgeDoc* document) {
  const int slot = slotOf(commandId);
  if (slot < 0 || combo == nullptr || combo->currentIndex() < 0) return;
  if (document == nullptr) {
    selectInToolbars(commandId, combo->currentIndex());
    return;
  }
  const UnitsCfg* current = document->getAppManager().getUnitsCfg();
  if (current == nullptr) return;
  // A copy is changed, so the other slots go into the command as they are.
  UnitsCfg units = *current;
  const UnitOfMeasure* chosen = unitOf(combo, combo->currentIndex());
  // Units are compared by address. Choosing the unit already in use makes no command, and so no
  // undo step.
  if (chosen == nullptr || chosen == units.getUnit(slot)) return;
  units.setUnit(slot, chosen);
  document->executeCommand(std::make_unique<UnitsCmd>(units), true, true);
}

void UnitComboMap::syncToUnits(const UnitsCfg& units) {
  for (const auto& [commandId, slot] : slots_) {
    const std::vector<const UnitOfMeasure*> choices = UnitsCfg::getQuantityUnits(slot);
    const auto found = std::find(choices.begin(), choices.end(), units.getUnit(slot));
    // The third choice gives index 2; a unit not in the list gives -1, which clears the selection.
    selectInToolbars(commandId, found == choices.end() ? -1 : static_cast<int>(found - choices.begin()));
  }
}

void UnitComboMap::selectInToolbars(int commandId, int index) {
  for (QComboBox* combo : combosOf(commandId)) {
    const QSignalBlocker quiet(combo);
    // An index of -1 passes the test and deselects; one past the end of a shorter list does the
    // same.
    combo->setCurrentIndex(index < combo->count() ? index : -1);
  }
}
