#include <cmath>
#include <string>

#include "spec/Specification.h"
#include "units/UnitConverter.h"

namespace {

constexpr double kLfdLaneWidthFt = 14.0;
constexpr double kDesignLaneWidthFt = 12.0;
constexpr double kDesignLaneWidthMm = 3600.0;
// Roadways from 20 to 24 ft (6000 to 7200 mm) carry two lanes of half their width.
constexpr double kTwoHalfLanesFromFt = 20.0;
constexpr double kTwoHalfLanesToFt = 24.0;
constexpr double kTwoHalfLanesFromMm = 6000.0;
constexpr double kTwoHalfLanesToMm = 7200.0;

constexpr double kLrfdImpactDesign = 33.0;
// AASHTO gives 33 % for permit vehicles; the program has always used its own 25 %.
constexpr double kLrfdImpactPermit = 25.0;
constexpr double kLrfdImpactFatigue = 15.0;
constexpr double kLfdImpactNumeratorFt = 50.0;
constexpr double kLfdImpactSpanOffsetFt = 125.0;
constexpr double kLfdImpactMax = 0.3;

// A width converted from internal units lands on a bound or on a whole number of lanes only to
// its last bits; those bits must not cost a lane or move the width out of a range.
constexpr double kTolerance = 1e-9;

bool atLeast(double value, double bound) {
  return value >= bound - std::fabs(bound) * kTolerance;
}

bool atMost(double value, double bound) {
  return value <= bound + std::fabs(bound) * kTolerance;
}

double wholeLanes(double width, double laneWidth) {
  return std::floor(width / laneWidth + kTolerance);
}

bool isUsableWidth(double width) {
  return std::isfinite(width) && width > 0.0;
}

}  // namespace

void Specification::calcLanesLFD(double width, double& lanes, double& laneWidth) const {
  if (!isUsableWidth(width)) {
    lanes = 1.0;
    laneWidth = 0.0;
    return;
  }
  const double w = unitConverter.fromInternalSymbol(width, "ft");
  const double lane = atLeast(w, kLfdLaneWidthFt) ? kLfdLaneWidthFt : w;
  lanes = w / lane;
  laneWidth = unitConverter.toInternalSymbol(lane, "ft");
}

void Specification::calcSubstructureLanes(double width, double& lanes, double& laneWidth) const {
  if (!isUsableWidth(width)) {
    lanes = 1.0;
    laneWidth = 0.0;
    return;
  }
  const bool metric = getSpecType() == kLRFD && getSpecUnit() == kSI;
  const char* unit = metric ? "mm" : "ft";
  const double from = metric ? kTwoHalfLanesFromMm : kTwoHalfLanesFromFt;
  const double to = metric ? kTwoHalfLanesToMm : kTwoHalfLanesToFt;
  const double design = metric ? kDesignLaneWidthMm : kDesignLaneWidthFt;

  const double w = unitConverter.fromInternalSymbol(width, unit);
  double lane = 0.0;
  if (atLeast(w, from) && atMost(w, to)) {
    lanes = 2.0;
    lane = w / 2.0;
  } else {
    lane = atLeast(w, design) ? design : w;
    lanes = wholeLanes(w, lane);
  }
  laneWidth = unitConverter.toInternalSymbol(lane, unit);
}

double Specification::calcDynamicLoadAllowance(std::string category, double spanLength) const {
  if (getSpecType() == kLRFD) {
    double im = kLrfdImpactDesign;
    if (category == "FATIGUE")
      im = kLrfdImpactFatigue;
    else if (category == "PERMIT")
      im = kLrfdImpactPermit;
    return 1.0 + im / 100.0;
  }
  if (getSpecType() == kLFD) {
    const double length = unitConverter.fromInternalSymbol(spanLength, "ft");
    double fraction = kLfdImpactNumeratorFt / (length + kLfdImpactSpanOffsetFt);
    if (fraction > kLfdImpactMax) fraction = kLfdImpactMax;
    return 1.0 + fraction;
  }
  return 1.0;
}
