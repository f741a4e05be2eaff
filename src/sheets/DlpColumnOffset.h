#pragma once

#include <string>
#include <vector>

#include "ui/BaseDlp.h"

// The offset points of a column type: each a distance along the column with a Y and a Z offset of
// its centre of gravity. The rows stay texts, as typed or as the dialog formatted them, kept in
// ascending order of distance while the user types; only the collecting operations read them.
class DlpColumnOffset : public BaseDlp {
 public:
  enum : int {
    IDC_OFFSET_LIST = 1050,
    IDC_ADD = 1159,
    IDC_DELETE = 1074,
    IDC_DISTANCE = 1177,
    IDC_Y_OFFSET = 1178,
    IDC_Z_OFFSET = 1179,
  };

  DlpColumnOffset();
  ~DlpColumnOffset() override;

  void fillOffsetList();
  void showSelectedOffset();
  void updateControls();
  void disableControls();
  // The rows' values in row order; at the first bad row its error and the values before it.
  std::vector<double> getDistances(std::string& error) const;
  std::vector<double> getYOffsets(std::string& error) const;
  std::vector<double> getZOffsets(std::string& error) const;
  // Moves the edited row just before the first row of greater distance (after any equal ones).
  void resortOffset(int edited);

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  std::vector<std::string> distanceTexts;
  std::vector<std::string> yOffsetTexts;
  std::vector<std::string> zOffsetTexts;
  std::string distanceText;
  std::string yOffsetText;
  std::string zOffsetText;
  int selectedRow = 0;

 private:
  int rowCount() const { return static_cast<int>(distanceTexts.size()); }
  bool selectionIsRow() const;
  std::vector<std::string>& column(int id);
  void onTyped(int id);
  void onPicked(int id);
  void onListSelection();
  void onAdd();
  void onDelete();
  void refresh();
};
