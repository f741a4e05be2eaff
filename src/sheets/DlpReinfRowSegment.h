#pragma once

#include <string>

#include "sheets/ReinfRowPage.h"

// One layout segment of a flexural row: its length and the section at its end, spread by the
// bundles' spacing or by the pattern's width. The number of bundles is the row's, shown only.
class DlpReinfRowSegment : public ReinfRowPage {
 public:
  static constexpr int IDC_NUMBER_LABEL = 1193;
  static constexpr int IDC_BY_SPACING = 1437;
  static constexpr int IDC_BY_WIDTH = 1438;

  DlpReinfRowSegment();
  ~DlpReinfRowSegment() override;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  void showValues();
  void enableControls();
  void disableControls();
  // The row's count of bundles, and the spacing and width the dialog derived at the segment's end.
  void updateDerived(int numberOfBundles, double spacing, double width);

  static int layoutIndex(const std::string& code);
  static std::string layoutCode(int index);

  std::string readLayoutType(std::string& error) const;
  std::string readLengthText() const { return getText(IDC_LENGTH); }

  int numberOfBundles = 0;
  int layout = 0;
  std::string lengthText;

 private:
  void showNumberOfBundles();
  void onLayoutChoice();
};
