/*
 * Computes a roadway profile by walking it once and then reading elevations off the stored
 * results. The setters change the inputs and mark the results stale; compute carries station,
 * elevation and slope from the reference point through the curves in index order and stores both
 * ends of each curve. Elevation queries first find which grade or curve holds the station, then
 * apply a straight line or a parabola from the stored ends. The preview and the lists of curve
 * ends read the same stored data, so compute must run after edits and before them.
 */
#include "model/AlignmentVert.h"

#include <cstddef>

#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/ReferenceWords.h"

namespace {

// Chords are at least 2 units long: a length of 25.0 gives 12. The negated tests send NaN to 0 and
// huge lengths to the maximum, so the cast sees only values that fit an int.
int verticalChordCount(double curveLength, int maximum) {
  const double half = curveLength / 2.0;
  if (!(half >= 1.0)) return 0;
  if (!(half < maximum)) return maximum;
  return static_cast<int>(half);
}

}  // namespace

AlignmentVert::AlignmentVert() {
  referenceStation_.setStation(0.0, true);
  // With no curves this just marks the empty results valid, so a new object does not start out
  // stale.
  compute();
}

void AlignmentVert::setReferenceStation(const ArchiStation& station) {
  referenceStation_ = station;
  invalidate();
}

void AlignmentVert::setRefElev(double elevation) {
  refElev_ = elevation;
  invalidate();
}

void AlignmentVert::setRefSlope(double slope) {
  refSlope_ = slope;
  invalidate();
}

// The three input lists grow together, because one index addresses a curve in all of them.
int AlignmentVert::addCurve() {
  ArchiStation begin;
  begin.setStation(0.0, true);
  curveBCs_.push_back(begin);
  curveLengths_.push_back(0.0);
  curveEndSlopes_.push_back(0.0);
  invalidate();
  return getNumCurves() - 1;
}

void AlignmentVert::clearCurves() {
  curveBCs_.clear();
  curveLengths_.clear();
  curveEndSlopes_.clear();
  curveECs_.clear();
  invalidate();
}

void AlignmentVert::setCurveBC(int index, const ArchiStation& station) {
  curveBCs_[index] = station;
  invalidate();
}

void AlignmentVert::setCurveLength(int index, double length) {
  curveLengths_[index] = length;
  invalidate();
}

void AlignmentVert::setCurveEndSlope(int index, double slope) {
  curveEndSlopes_[index] = slope;
  invalidate();
}

void AlignmentVert::checkComputed() const {
  if (!computed_) reportError("Vertical alignment data is not computed", true);
}

double AlignmentVert::incomingSlope(int curve) const {
  // The first curve has no curve behind it, so the reference grade leads into it.
  return curve == 0 ? refSlope_ : curveEndSlopes_[curve - 1];
}

void AlignmentVert::compute() {
  curveECs_.clear();
  beginStations_.clear();
  beginElevations_.clear();
  endStations_.clear();
  endElevations_.clear();
  double station = referenceStation_.getStationValue();
  double elevation = refElev_;
  double slope = refSlope_;
  for (int i = 0; i < getNumCurves(); ++i) {
    const double begin = curveBCs_[i].getStationValue();
    const double length = curveLengths_[i];
    // Follows the straight grade from the previous curve's end, or from the reference point for
    // the first curve.
    elevation += (begin - station) * slope;
    beginStations_.push_back(begin);
    beginElevations_.push_back(elevation);
    const double slopeBehind = slope;
    slope = curveEndSlopes_[i];
    station = begin;
    if (length > 0.0) {
      station = begin + length;
      // A parabola climbs at the mean of its two slopes. From elevation 104 with slopes 0.02 and
      // -0.01 over 100, the end is 104 + 1 - 0.5 = 104.5.
      elevation += (length / 2.0) * slopeBehind + (length / 2.0) * slope;
    }
    ArchiStation end;
    // The end station takes over the plus sign setting of the curve's begin station.
    end.setStation(station, curveBCs_[i].getPlusSign());
    curveECs_.push_back(end);
    endStations_.push_back(station);
    endElevations_.push_back(elevation);
  }
  computed_ = true;
}

void AlignmentVert::locateStation(const ArchiStation& station, int& curve, int& nextCurve) const {
  checkComputed();
  curve = -1;
  nextCurve = -1;
  if (!beginStation_) reportError("Vertical alignment has no bridge begin station", true);
  const double value = station.getStationValue();
  const double begin = beginStation_->getStationValue();
  if (value < begin || referenceStation_.getStationValue() > begin) return;
  for (int i = 0; i < getNumCurves(); ++i) {
    // Set before the test, so a station short of curve i returns with curve still at i - 1: the
    // grade between the two.
    nextCurve = i;
    if (value < beginStations_[i]) return;
    curve = i;
    if (value <= endStations_[i]) return;
  }
  // Past the last curve, or with no curves, nothing lies ahead.
  nextCurve = -1;
}

void AlignmentVert::getElevationAtStation(const ArchiStation& station, double& elevation) const {
  checkComputed();
  int curve = -1;
  int next = -1;
  locateStation(station, curve, next);
  const double value = station.getStationValue();
  // Covers stations ahead of the first curve and those locateStation does not place; both are read
  // off the reference grade.
  if (curve < 0) {
    elevation = (value - referenceStation_.getStationValue()) * refSlope_ + refElev_;
  } else if (curve == next) {
    const double length = curveLengths_[curve];
    if (length > 0.0) {
      const double slopeBehind = incomingSlope(curve);
      const double rate = (curveEndSlopes_[curve] - slopeBehind) / length;
      const double x = value - beginStations_[curve];
      // With the figures in compute, the rate is -0.0003 and x = 50 gives 104 + 1 - 0.375 =
      // 104.625; x = 100 gives 104.5, the stored end.
      elevation = beginElevations_[curve] + slopeBehind * x + (rate / 2.0) * x * x;
    } else {
      elevation = beginElevations_[curve];
    }
  } else {
    elevation = (value - endStations_[curve]) * curveEndSlopes_[curve] + endElevations_[curve];
  }
}

void AlignmentVert::getElevation(double distance, double& elevation) const {
  checkComputed();
  if (!beginStation_) reportError("Vertical alignment has no bridge begin station", true);
  ArchiStation station;
  station.setStation(beginStation_->getStationValue() + distance, beginStation_->getPlusSign());
  getElevationAtStation(station, elevation);
}

std::vector<ArchiStation> AlignmentVert::getCurveECs() const {
  checkComputed();
  return curveECs_;
}

std::vector<double> AlignmentVert::getCurveECElevations() const {
  checkComputed();
  return endElevations_;
}

void AlignmentVert::getPlotPoints(double length, std::vector<double>& stations,
                                  std::vector<double>& elevations) const {
  checkComputed();
  stations.clear();
  elevations.clear();
  double lead = 100.0;
  double runOut = 100.0;
  const double reference = referenceStation_.getStationValue();
  // Negative when the last curve ends before the reference station.
  const double curvesLength = endStations_.empty() ? 0.0 : endStations_.back() - reference;
  if (curvesLength > 0.0 || length > 0.0) {
    // For a length of 500 with curves ending 300 past the reference, the run-out is 200 and the
    // lead 50. The lead is a tenth of the drawn length, added at both ends; the 100.0 defaults
    // remain when there is no length to draw.
    runOut = length > curvesLength ? length - curvesLength : 0.0;
    if (curvesLength + runOut > 0.0) lead = (curvesLength + runOut) / 10.0;
  }

  double lastStation = reference;
  double lastElevation = refElev_;
  const auto append = [&](double station, double elevation) {
    stations.push_back(station);
    elevations.push_back(elevation);
    lastStation = station;
    lastElevation = elevation;
  };
  // Drops a point equal to the last one, as when a curve begins at the reference station or where
  // the previous curve ends.
  const auto appendNew = [&](double station, double elevation) {
    if (station != lastStation || elevation != lastElevation) append(station, elevation);
  };
  append(reference - lead, refElev_ - lead * refSlope_);
  append(reference, refElev_);

  for (int i = 0; i < getNumCurves(); ++i) {
    const double begin = beginStations_[i];
    const double beginElevation = beginElevations_[i];
    appendNew(begin, beginElevation);
    const double curveLength = curveLengths_[i];
    if (curveLength > 0.0) {
      const int chords = verticalChordCount(curveLength, kMaxPlotChords);
      const double slopeBehind = incomingSlope(i);
      const double rate = (curveEndSlopes_[i] - slopeBehind) / curveLength;
      // Interior points only: the begin point is already in, and the stored end follows the loop,
      // so the curve closes on the exact value. A count of 0 or 1 draws a single chord.
      for (int j = 1; j < chords; ++j) {
        const double x = j * curveLength / chords;
        append(begin + x, beginElevation + slopeBehind * x + (rate / 2.0) * x * x);
      }
      appendNew(endStations_[i], endElevations_[i]);
    }
  }

  const double slope = curveEndSlopes_.empty() ? refSlope_ : curveEndSlopes_.back();
  // append moves lastStation, so the closing lead starts from the end of the run-out.
  if (runOut > 0.0) append(lastStation + runOut, lastElevation + runOut * slope);
  append(lastStation + lead, lastElevation + lead * slope);
}

void AlignmentVert::persist(Persistence& persistence) {
  const bool loading = persistence.isLoading();
  // Done before anything is read, so a load that throws midway leaves the object stale instead of
  // pairing new inputs with old results.
  if (loading) invalidate();
  BridgeObject::persist(persistence);
  persistence.transferObject("ReferenceStation", referenceStation_);
  persistence.transferReal("RefElev", refElev_);
  persistence.transferReal("RefSlope", refSlope_);
  persistence.transferObjectVector("CurveBCs", curveBCs_);
  persistence.transferRealList("CurveLengths", curveLengths_);
  persistence.transferRealList("CurveEndSlopes", curveEndSlopes_);
  persistence.transferReference("BridgeBeginStation", beginStation_);
  if (!loading) return;

  const std::size_t curves = curveBCs_.size();
  // compute indexes the lengths and slopes by the number of begin stations, so lists of another
  // size must be refused before it runs.
  const auto check = [curves](const char* key, std::size_t size) {
    if (size != curves)
      throw PersistenceException("\"" + std::string(key) + "\" holds " + std::to_string(size) +
                                 " entries for " + std::to_string(curves) + " curves");
  };
  check("CurveLengths", curveLengths_.size());
  check("CurveEndSlopes", curveEndSlopes_.size());
  compute();
}

ReferenceWords AlignmentVert::referenceWords(const ReferencePlace& place) const {
  // The field name has to match the key under which persist transfers the pointer.
  return place.owner() == this && place.field() == "BridgeBeginStation" ? ReferenceWords::kept()
                                                                        : ReferenceWords{};
}
