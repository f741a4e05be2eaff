#pragma once

#include <string>
#include <vector>

// The built-in acceleration response spectra of the export dialog: one curve of period (s) and
// spectral acceleration (g) per combination of soil profile, earthquake magnitude and peak rock
// acceleration, looked up by their exact texts ("B", "6.5", "0.2g"; no trimming, no case
// folding, no reading as numbers).
//
// The program knows all 72 combinations and the number of points each published curve has, but
// bundles the points of none of them yet: a known combination without bundled points answers
// with empty lists, which the dialog shows as a curve that is not defined. Points are never
// made up; a curve is added to the table in ATC32curve.cpp from its published source, and the
// tests check every curve that is there.
class ATC32curve {
 public:
  ATC32curve() = default;
  virtual ~ATC32curve() = default;

  struct Combination {
    const char* magnitude;
    const char* soil;
    const char* acceleration;
    int publishedPoints;
  };

  // A known combination replaces both lists with its points (both empty when it is not bundled);
  // an unknown one leaves them exactly as they were.
  void getCurve(std::string soil, std::string magnitude, std::string acceleration,
                std::vector<double>& periods, std::vector<double>& accelerations) const;

  // Whether the combination is known and its points are bundled.
  static bool hasCurveData(const std::string& soil, const std::string& magnitude,
                           const std::string& acceleration);
  // The known combinations by magnitude, soil and acceleration upward, with their point counts.
  static const std::vector<Combination>& combinations();
};
