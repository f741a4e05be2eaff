#pragma once

#include <string>

#include "sheets/PageEditOwner.h"

// What the row's start page and its segment page share: the cover, spacing, pattern width and
// pattern offset at a section of the row, under the same control ids.
class ReinfRowPage : public NotifyingPage {
 public:
  static constexpr int IDC_LENGTH = 1156;
  static constexpr int IDC_COVER = 1441;
  static constexpr int IDC_SPACING = 1440;
  static constexpr int IDC_WIDTH = 1122;
  static constexpr int IDC_OFFSET = 1221;

  std::string readCoverText() const { return getText(IDC_COVER); }
  std::string readSpacingText() const { return getText(IDC_SPACING); }
  std::string readWidthText() const { return getText(IDC_WIDTH); }
  std::string readOffsetText() const { return getText(IDC_OFFSET); }

  std::string coverText;
  std::string spacingText;
  std::string widthText;
  std::string offsetText;

 protected:
  explicit ReinfRowPage(DialogTemplate pageTemplate);

  // Entry `row` of a default row's tables into the four texts.
  void takeDefaults(int row);
  void exchangeSection(PageExchange& exchange);
  void showSection();
  // A spacing or width the dialog derived, into its member and its field.
  void showDerivedValue(int id, double value);
};
