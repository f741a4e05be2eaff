#pragma once

#include <array>

// The beta and theta values of the sectional shear model: one table pair for sections with at
// least the minimum transverse reinforcement (rows by v/f'c) and one for sections with less
// (rows by the crack spacing sxe). Columns are by the longitudinal strain ex. Built from
// constants; theta in degrees.
class ShearBetaThetaTable {
 public:
  static constexpr int kRows = 8;
  static constexpr int kColumnsWithStirrups = 9;
  static constexpr int kColumnsNoStirrups = 11;

  ShearBetaThetaTable();

  // Interpolating or step lookup, by the flag.
  void lookupWithStirrups(bool interpolate, double ex, double vOverFc, double& beta, double& theta) const;
  // sxe in the formula length of the code (mm for code 0, in for code 1).
  void lookupNoStirrups(bool interpolate, double ex, double sxe, int formulaCode, double& beta,
                        double& theta) const;

  std::array<std::array<double, kColumnsWithStirrups>, kRows> betaWithStirrups{};
  std::array<std::array<double, kColumnsWithStirrups>, kRows> thetaWithStirrups{};
  std::array<std::array<double, kColumnsNoStirrups>, kRows> betaNoStirrups{};
  std::array<std::array<double, kColumnsNoStirrups>, kRows> thetaNoStirrups{};
  std::array<double, kColumnsWithStirrups> strainHeadingsWithStirrups{};
  std::array<double, kColumnsNoStirrups> strainHeadingsNoStirrups{};
  std::array<double, kRows> stressRatioHeadings{};
  std::array<double, kRows> spacingHeadingsSI{};
  std::array<double, kRows> spacingHeadingsUS{};
};
