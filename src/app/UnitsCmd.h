#pragma once

#include <string>

#include "app/BridgeCmd.h"
#include "units/UnitsCfg.h"

// The undoable change of the user's units and, when asked, of the unit system. The units before
// the change are those of the open document's manager when the command is made.
class UnitsCmd : public BridgeCmd {
 public:
  // The unit system stays what it is.
  explicit UnitsCmd(const UnitsCfg& newUnits);
  UnitsCmd(const UnitsCfg& newUnits, int newUnitSystem);

  std::string getDescription() const override { return "Unit Settings"; }
  void execute() override;
  void undo() override;

  const UnitsCfg& getNewUnits() const { return newUnits_; }
  const UnitsCfg& getOldUnits() const { return oldUnits_; }

 private:
  void apply(const UnitsCfg& units, int unitSystem);

  UnitsCfg newUnits_;
  UnitsCfg oldUnits_;
  int newUnitSystem_;
  int oldUnitSystem_;
};
