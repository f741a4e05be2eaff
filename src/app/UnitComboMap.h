#pragma once

#include <map>
#include <vector>

class BridgeDoc;
class QComboBox;
class UnitsCfg;

// The seven unit drop-downs of the Units toolbar: command id to the unit slot it shows. A
// drop-down lists the selectable units of its slot, each entry carrying its unit. Several
// drop-downs may share an id (the same button on two toolbars); they are kept alike.
class UnitComboMap {
 public:
  UnitComboMap();

  // The slot of the command, or -1.
  int slotOf(int commandId) const;
  bool contains(int commandId) const { return slotOf(commandId) >= 0; }
  const std::map<int, int>& pairs() const { return slots_; }

  // Drop-downs by id, as the toolbars made them. Not owned.
  void addCombo(int commandId, QComboBox* combo);
  void removeCombo(QComboBox* combo);
  std::vector<QComboBox*> combosOf(int commandId) const;

  // The units of the slot, symbols as entries, units as item data, entry 0 selected.
  void fillCombo(int commandId, QComboBox* combo) const;
  // The user chose an entry. Without a document the other drop-downs of the id follow it; with
  // one, a different unit goes to the document as one undoable unit change.
  void onSelection(int commandId, QComboBox* combo, BridgeDoc* document);
  // Every drop-down shows the configuration's unit of its slot (none when the unit is not among
  // the slot's choices).
  void syncToUnits(const UnitsCfg& units);
  void selectInToolbars(int commandId, int index);

 private:
  std::map<int, int> slots_;
  std::multimap<int, QComboBox*> combos_;
};
