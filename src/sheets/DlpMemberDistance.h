#pragma once

#include <string>
#include <vector>

#include "ui/BaseDlp.h"

// Where a member (a span, or a column type's column) is divided: a count of evenly spaced points
// and a list of distances from the member start placed by the user, kept ascending while the user
// edits them. Checks against the member's length belong to the owning dialog.
class DlpMemberDistance : public BaseDlp {
 public:
  enum : int {
    IDC_EVEN_COUNT = 1185,
    IDC_DISTANCE = 1132,
    IDC_ADD = 1159,
    IDC_DELETE = 1074,
    IDC_DISTANCE_LIST = 1050,
  };

  // The two pages differ only in their template (233 results, 234 nodes).
  explicit DlpMemberDistance(int templateId);
  ~DlpMemberDistance() override;

  void fillDistanceList();
  void showDistances();
  void updateControls();
  void disableControls();
  // The read operations of the owning dialog: the value, and an error text cleared first.
  int getEvenCount(std::string& error) const;
  std::vector<double> getUserDistances(std::string& error) const;
  // Moves the edited entry to just before the first greater distance (after any equal ones).
  void reorderDistance(int edited);

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  int evenCount = 0;
  std::vector<std::string> userDistanceTexts;
  std::string distanceText;
  int selectedEntry = 0;

 private:
  bool selectionIndexesEntry() const;
  void onEvenCountChanged();
  void onDistanceTyped();
  void onUnitPicked();
  void onListSelection();
  void onAdd();
  void onDelete();
  void refresh();
};

class DlpMemberResult : public DlpMemberDistance {
 public:
  DlpMemberResult() : DlpMemberDistance(233) {}
};

class DlpMemberFE : public DlpMemberDistance {
 public:
  DlpMemberFE() : DlpMemberDistance(234) {}
};
