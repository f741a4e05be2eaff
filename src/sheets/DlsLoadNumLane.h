#pragma once

#include "sheets/DlpLoadNumLane.h"
#include "ui/PageSheet.h"

class BridgeModelInput;
class LoadManager;

// The two tabs of the live load distribution dialog, one page class for both parts of the bridge:
// the superstructure's distributions, then the substructure's.
class DlsLoadNumLane : public PageSheet {
 public:
  enum : int { kSuper = 0, kSub = 1 };

  explicit DlsLoadNumLane(const BridgeModelInput* model);
  ~DlsLoadNumLane() override;

  // The load model's single-lane option and both distribution lists, into the pages' copies.
  void loadFromModel(const LoadManager& loads);
  // Each page activated and its selected entry checked, the superstructure first; a failure ends
  // with that page shown. When both pass, the page active before is shown again.
  bool validatePages();
  // Whether the pages' copies differ from the load model (codes, objects, distances and lane counts
  // compared exactly). A substructure page's single-lane change is taken over by the
  // superstructure page unless that one changed it too.
  bool isChanged(const LoadManager& loads);
  // Writes the option and both lists.
  void storeToModel(LoadManager& loads) const;

  DlpLoadNumLane superPage;
  DlpLoadNumLane subPage;
};
