#pragma once

#include <array>
#include <string>

#include "sections/SectionProperties.h"
#include "ui/BaseDlg.h"

// "Cracked Section Factors for ...": the four factors of one shape with its gross and cracked
// area, moments and torsion side by side while they are typed, and the switch between gross and
// cracked display. It edits its own copies; the shape dialog reads them back after OK.
class DlgCrackedFactors : public BaseDlg {
 public:
  static constexpr int kTemplateId = 284;
  static constexpr int kShowCrackedId = 1445;
  // Per row (area, Ixx, Iyy, torsion): the gross value, the factor and the cracked value.
  static constexpr std::array<int, 4> kGrossIds = {1114, 1115, 1116, 1117};
  static constexpr std::array<int, 4> kFactorIds = {1446, 1447, 1448, 1449};
  static constexpr std::array<int, 4> kCrackedIds = {1122, 1123, 1124, 1125};

  explicit DlgCrackedFactors(QWidget* parent = nullptr);
  ~DlgCrackedFactors() override;

  static DialogTemplate dialogTemplate();

  void setShapeName(const std::string& name) { shapeName_ = name; }
  void setGrossProperties(const SectionProperties& properties) { gross_ = properties; }
  // "A", "Ix", "Iy" or "T"; another name is ignored by the setter and reads 0.
  void setFactor(const std::string& name, double value);
  double getFactor(const std::string& name) const;
  void setShowCracked(bool show) { showCracked_ = show; }
  bool isShowCracked() const { return showCracked_; }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void showProperties();

 private:
  void OnChangeFactor(int row);

  std::string shapeName_ = "???";
  SectionProperties gross_;
  std::array<double, 4> factors_{1.0, 1.0, 1.0, 1.0};
  bool showCracked_ = false;
};
