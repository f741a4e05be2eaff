#pragma once

#include <string>

#include "units/UnitKeys.h"

class QComboBox;

// The drop-down handlers of the value fields with a unit: called when the field's list is about to
// open, they refill the list from the text typed at that moment (UnitFieldList) and select the
// matching entry. The combo keeps insertion order and an editable text part.
void fillUnitCombo(QComboBox* combo, UnitKey key);
void fillStationCombo(QComboBox* combo);
void fillHeavinessCombo(QComboBox* combo);
