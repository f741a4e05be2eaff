#pragma once

#include <string>
#include <vector>

#include "sheets/PageFields.h"
#include "sheets/ReinfRowPage.h"

class BridgeModelInput;
class Span;

// Where a flexural row starts: span, distance into it (negative: the row begins in an earlier
// span), top or bottom, whether its cover follows the member's profile, and how its bundles are
// spread across the section there, by their number or by their spacing.
class DlpReinfRowStart : public ReinfRowPage {
 public:
  static constexpr int IDC_START_SPAN = 1335;
  static constexpr int IDC_TOP = 1147;
  static constexpr int IDC_BOTTOM = 1148;
  static constexpr int IDC_BY_NUMBER = 1436;
  static constexpr int IDC_BY_SPACING = 1437;
  static constexpr int IDC_NUMBER = 1104;
  static constexpr int IDC_CONFORMS = 1364;

  // The spans are taken once, here, in connectivity order.
  explicit DlpReinfRowStart(const BridgeModelInput* model);
  ~DlpReinfRowStart() override;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  void showValues();
  void enableControls();
  void disableControls();
  // The dialog's count of bundles and the spacing it derived at the start.
  void updateDerived(int numberOfBundles, double spacing);

  static int rowLocationIndex(const std::string& code);
  static std::string rowLocationCode(int index);
  static int conformsIndex(bool conforms) { return conforms ? 1 : 0; }
  static bool conformsFromIndex(int index) { return index == 1; }
  int spanIndex(const Span* span) const { return indexIn(spans, span); }
  const Span* spanAt(int index) const { return itemAt<const Span*>(spans, index, nullptr); }
  static int layoutIndex(const std::string& code);
  static std::string layoutCode(int index);

  std::string readRowLocation(std::string& error) const;
  bool readConforms(std::string& error) const;
  const Span* readStartSpan(std::string& error) const;
  int readNumberOfBundles(std::string& error) const;
  std::string readLayoutType(std::string& error) const;
  std::string readDistanceText() const { return getText(IDC_LENGTH); }

  int rowLocation = 1;
  int conforms = 1;
  int startSpanIndex = 0;
  int layout = 1;
  int numberOfBundles = 0;
  std::string distanceText;
  std::vector<const Span*> spans;

 private:
  void onLayoutChoice();
};
