#pragma once

#include "sheets/DlsLoadNumLane.h"

class BridgeModelInput;
class LoadManager;
class ModelChangeNotice;

// The live-load lane distributions of the superstructure and the substructure, and the single-lane
// option both pages show, as their dialog edits them. OK checks both pages first and writes only
// when something changed.
class LaneDistributionEditor {
 public:
  LaneDistributionEditor(LoadManager& loads, const BridgeModelInput* model, ModelChangeNotice& notice);

  // Whether either list differs from the stored one; when neither does, whether a page changed the
  // single-lane option, which the other page then takes over (the superstructure's change wins).
  // A changed list leaves the option to the superstructure page, whatever the substructure page
  // shows.
  bool isChanged();
  // false, with the failing page current and nothing written, when a page refuses its entry.
  // Otherwise writes the option and both lists when something changed, and tells the document.
  bool commit();

  DlsLoadNumLane sheet;

 private:
  bool listsChanged();

  LoadManager& loads_;
  ModelChangeNotice& notice_;
};
