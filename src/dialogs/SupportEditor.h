#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/SubstructureFields.h"
#include "sheets/DlpSupportConnection.h"

class BridgeCmd;
class BridgeModel;
class BridgeSupport;
class CommandSink;
class Span;

// The supports as the support dialog edits them, without a window. The model is never touched
// while the user works: the editor holds copies of the default support and of every support, its
// own picture of the bridge's places (who stands where), and turns each stored change, attach and
// detach into an undoable command, handed over in order on Apply or OK.
//
// List line 0 is the default support; the other lines show the supports standing at places in
// bridge order, then the detached ones. The embedded sheet's page is a widget-free core, so the
// editor fills and reads it directly.
class SupportEditor {
 public:
  // What the dialog's buttons show for the selection.
  struct Buttons {
    bool copy = false;
    bool remove = false;
    bool attach = false;
    std::string attachText = "Attach...";
    bool name = false;
    std::string note;
  };

  SupportEditor(BridgeModel& model, CommandSink& sink);
  ~SupportEditor();
  SupportEditor(const SupportEditor&) = delete;
  SupportEditor& operator=(const SupportEditor&) = delete;

  DlsSupport& sheet() { return sheet_; }
  DlpSupportConnection& page() { return sheet_.connectionPage; }

  int supportCount() const { return static_cast<int>(supports_.size()); }
  const BridgeSupport& support(int index) const { return *supports_.at(static_cast<std::size_t>(index)); }
  const BridgeSupport& defaultSupport() const { return *defaultSupport_; }
  // Per place in bridge order: the support index standing there, -1 a generated support (free),
  // -2 a bent; the spans behind and ahead (-1 none); the profile grade elevation.
  const std::vector<int>& placeCodes() const { return placeCodes_; }
  const std::vector<int>& placeSpansBack() const { return placeSpansBack_; }
  const std::vector<int>& placeSpansAhead() const { return placeSpansAhead_; }
  const std::vector<double>& placeElevations() const { return placeElevations_; }
  const std::vector<int>& listOrder() const { return listOrder_; }

  // Line 0 and lines out of range give -1.
  int lineToSupport(int line) const;
  // -1 gives 0; an index not in the list -2.
  int supportToLine(int supportIndex) const;
  bool isAttached(int supportIndex) const;
  // The first free place, -1 without one or with fewer than two places.
  int findFreePlace() const;
  void attachAt(int supportIndex, int spanBack, int spanAhead);
  void detach(int supportIndex);
  void rebuildListOrder();

  // The support's line: its name, with "\tDetached" when it stands nowhere. The name is given, so
  // a rename shows while it is typed.
  std::string lineText(int supportIndex, const std::string& name) const;
  // Rebuilds the order and answers every line; puts an out-of-range selection on line 0.
  std::vector<std::string> fillList();
  // The selected line's support into the shown state, the bound name and the page's members; a
  // line out of range shows a new support named "Unknown".
  void showSupport();
  // The bound name into the caller's field is the dialog's part; this shows the page.
  void showInControls();
  Buttons updateControls();

  // The name exchange's check: "OK" or the message. Trims the name.
  std::string checkName(std::string& name) const;
  // "OK", or the first problem of the bound name or the page.
  std::string readSupport(BridgeSupport& target) const;
  // After the dialog's own exchange passed: the page's exchange, the read (its problem in a
  // warning box) and, when the support changed, its commands. False stops the action.
  bool storeSupport();

  // The buttons, each after a passed store.
  void addNew();
  void copySelected();
  void deleteSelected();
  void detachSelected();
  // The spans in bridge order, which the place picker offers.
  std::vector<Span*> spansInOrder() const;
  // The picker's answer: its line (a place) and the positions of the spans before and after it
  // in spansInOrder (-1 for none).
  void attachSelected(int pickedPlace, int spanBefore, int spanAfter);

  // Apply and OK: the queue in order, the last one closing the batch.
  void commitCommands();
  std::vector<std::string> pendingDescriptions() const;

  int selection = -1;
  int shownLine = -1;
  ShownSubstructure shown;
  std::string boundName;
  bool newSupport = false;

 private:
  BridgeSupport* workingSupport(int supportIndex) const;
  int lastPlaceOf(int supportIndex) const;
  std::vector<std::string> allNames() const;
  void appendNew(std::unique_ptr<BridgeSupport> support);

  BridgeModel& model_;
  CommandSink& sink_;
  DlsSupport sheet_;
  std::unique_ptr<BridgeSupport> defaultSupport_;
  std::vector<std::unique_ptr<BridgeSupport>> supports_;
  // The model's support behind each working one, null for a support made in this dialog.
  std::vector<const BridgeSupport*> originals_;
  std::vector<int> placeCodes_;
  std::vector<int> placeSpansBack_;
  std::vector<int> placeSpansAhead_;
  std::vector<double> placeElevations_;
  std::vector<int> listOrder_;
  std::vector<std::unique_ptr<BridgeCmd>> pending_;
};
