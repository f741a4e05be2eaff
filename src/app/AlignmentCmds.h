#pragma once

// The undoable replacement of the horizontal or the vertical alignment together with the
// bridge's begin station. The model keeps its own alignment and begin-station objects, which
// take the values of the command's copies, so every reference to them stays valid. A model that
// had none of them gets one from the execute and loses it again on undo.

#include <memory>
#include <string>

#include "app/BridgeCmd.h"
#include "app/ColumnElevations.h"
#include "model/AlignmentHorz.h"
#include "model/AlignmentVert.h"
#include "units/ArchiStation.h"

class BridgeModelInput;

template <class A>
class AlignmentCmd : public BridgeCmd {
 public:
  ~AlignmentCmd() override;

  void execute() override;
  void undo() override;

  const A* getOldAlignment() const { return oldAlignment_.get(); }
  const A* getNewAlignment() const { return newAlignment_.get(); }

 protected:
  // Reads the open document's model for the old copies, as it stands when the edit is made.
  AlignmentCmd(std::unique_ptr<A> newAlignment, std::unique_ptr<ArchiStation> newBeginStation);

 private:
  BridgeModelInput& input() const;
  void closingStep();

  std::unique_ptr<A> oldAlignment_;
  std::unique_ptr<A> newAlignment_;
  std::unique_ptr<ArchiStation> oldBeginStation_;
  std::unique_ptr<ArchiStation> newBeginStation_;
  // The columns' elevations before the last execute, for its undo.
  ColumnElevations elevations_;
};

class AlignmentHorzCmd : public AlignmentCmd<AlignmentHorz> {
 public:
  AlignmentHorzCmd(std::unique_ptr<AlignmentHorz> newAlignment, std::unique_ptr<ArchiStation> newBeginStation)
      : AlignmentCmd(std::move(newAlignment), std::move(newBeginStation)) {}
  std::string getDescription() const override { return "Horizontal Alignment"; }
};

class AlignmentVertCmd : public AlignmentCmd<AlignmentVert> {
 public:
  AlignmentVertCmd(std::unique_ptr<AlignmentVert> newAlignment, std::unique_ptr<ArchiStation> newBeginStation)
      : AlignmentCmd(std::move(newAlignment), std::move(newBeginStation)) {}
  std::string getDescription() const override { return "Vertical Alignment"; }
};

extern template class AlignmentCmd<AlignmentHorz>;
extern template class AlignmentCmd<AlignmentVert>;
