/*
 * Refills a unit field's drop-down from its current text: read the text, have the list computed,
 * then replace the entries with signals blocked. A null combo is ignored.
 */
#include "app/UnitCombo.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "app/UnitFieldList.h"

namespace {

void showList(QComboBox* combo, const UnitFieldList& list) {
  // Refilling is the program's doing, not the user's choice: no handler hears of it.
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const std::string& entry : list.entries) combo->addItem(QString::fromStdString(entry));
  combo->setCurrentIndex(list.selected);
  // The edit line takes the entry's own lettering, which can differ from the typed text in case.
  if (combo->isEditable()) combo->setEditText(QString::fromStdString(list.entries[list.selected]));
}

std::string textOf(const QComboBox* combo) {
  return combo->currentText().toStdString();
}

}  // namespace

void fillUnitCombo(QComboBox* combo, UnitKey key) {
  if (combo == nullptr) return;
  // The text is read before showList clears the combo.
  showList(combo, unitFieldList(textOf(combo), key));
}

void fillStationCombo(QComboBox* combo) {
  if (combo == nullptr) return;
  showList(combo, stationFieldList(textOf(combo)));
}

void fillHeavinessCombo(QComboBox* combo) {
  if (combo == nullptr) return;
  showList(combo, heavinessFieldList(textOf(combo)));
}
