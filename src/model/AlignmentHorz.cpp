/*
 * Lays out a road line in plan as straight tangents joined by circular curves or sharp angle
 * points, and answers where a station lies and which way the line runs there. The inputs are a
 * reference point, station and bearing, plus parallel lists holding one entry per curve. The
 * setters store input and call invalidate(); compute() then walks the line from the reference
 * point and derives the curve end stations and the coordinates of curve begins and ends. Position,
 * bearing and plot queries need that walk done first. Queries by distance also need the bridge
 * begin station, from which the distance counts. Loading checks the lists and runs compute()
 * itself.
 */
#include "model/AlignmentHorz.h"

#include <cmath>
#include <cstddef>

#include "core/FieldLines.h"
#include "core/Math.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"
#include "core/ReferenceWords.h"
#include "model/ReferenceLines.h"

namespace {

// Takes off one turn at most, so 370 becomes 10, while 730 would stay at 370 and a negative angle
// passes unchanged. Callers must hand in less than 720.
double reduced(double azimuth) {
  return azimuth >= 360.0 ? azimuth - 360.0 : azimuth;
}

// The number of chords a preview arc of the given length is drawn with (one per 2 length units),
// kept finite and bounded whatever the stored curve says.
int chordCount(double arcLength, int maximum) {
  // One chord per 2 units: an arc of 25 gives 12.5, cut to 12. Both tests are written negated so
  // that a NaN, which fails each comparison, ends in the first return and never reaches the cast
  // to int; an infinite length ends in the second.
  const double half = arcLength / 2.0;
  if (!(half >= 1.0)) return 0;
  if (!(half < maximum)) return maximum;
  return static_cast<int>(half);
}

struct PlanPoint {
  double east = 0.0;
  double north = 0.0;
  // The point moved by length along azimuth (degrees).
  PlanPoint along(double azimuth, double length) const {
    // Azimuths run clockwise from north, so the sine goes to east and the cosine to north: azimuth
    // 90 moves the point due east. A negative length moves it backwards, which the curve code uses
    // to reach a centre on the left.
    const double a = toRadians(azimuth);
    return {east + length * std::sin(a), north + length * std::cos(a)};
  }
};

void append(const PlanPoint& point, std::vector<double>& east, std::vector<double>& north) {
  east.push_back(point.east);
  north.push_back(point.north);
}

}  // namespace

// Computing the empty alignment here lets a new object pass checkComputed() before a setter has
// been called.
AlignmentHorz::AlignmentHorz() {
  referenceStation_.setStation(0.0, true);
  offsetStationA_.setStation(0.0, true);
  offsetStationB_.setStation(0.0, true);
  compute();
}

void AlignmentHorz::setReferenceBearing(const ArchiBearing& bearing) {
  referenceBearing_ = bearing;
  invalidate();
}

void AlignmentHorz::setReferenceStation(const ArchiStation& station) {
  referenceStation_ = station;
  invalidate();
}

// The letter picks the axis and is stored beside the value as given; the sign for W and S is
// applied in compute(). Another letter stores nothing but still invalidates.
void AlignmentHorz::setCoordinate(char letter, double value) {
  if (letter == 'E' || letter == 'W') {
    ewDir_ = letter;
    ewCoord_ = value;
  } else if (letter == 'N' || letter == 'S') {
    nsDir_ = letter;
    nsCoord_ = value;
  }
  invalidate();
}

// Answers for the stored direction alone: with 'N' stored, asking for 'S' gives 0, not the negated
// northing.
double AlignmentHorz::getCoordinate(char letter) const {
  if (letter == nsDir_) return nsCoord_;
  if (letter == ewDir_) return ewCoord_;
  return 0.0;
}

// Grows the four input lists together, since they are read by one shared index. The new curve has
// radius 0, which makes it an angle point, and the direction '?', which must be replaced by 'L' or
// 'R' or the saved alignment is refused on loading. The end station is not added here, because
// compute() derives it.
int AlignmentHorz::addCurve() {
  ArchiStation begin;
  begin.setStation(0.0, true);
  curveBCs_.push_back(begin);
  curveRadii_.push_back(0.0);
  curveRadiusDirs_.push_back('?');
  curveBearings_.push_back(ArchiBearing());
  invalidate();
  return getNumCurves() - 1;
}

void AlignmentHorz::clearCurves() {
  curveBCs_.clear();
  curveRadii_.clear();
  curveRadiusDirs_.clear();
  curveBearings_.clear();
  curveECs_.clear();
  invalidate();
}

// The index is not checked in the curve setters; it must be one that addCurve() returned since the
// last clearCurves().
void AlignmentHorz::setCurveBC(int index, const ArchiStation& station) {
  curveBCs_[index] = station;
  invalidate();
}

void AlignmentHorz::setCurveRadius(int index, char direction, double radius) {
  curveRadiusDirs_[index] = direction;
  curveRadii_[index] = radius;
  invalidate();
}

void AlignmentHorz::setCurveBearing(int index, const ArchiBearing& bearing) {
  curveBearings_[index] = bearing;
  invalidate();
}

void AlignmentHorz::setOffsetType(char type) {
  offsetType_ = type;
  invalidate();
}

void AlignmentHorz::setOffsetA(double offset) {
  offsetA_ = offset;
  invalidate();
}

void AlignmentHorz::setOffsetB(double offset) {
  offsetB_ = offset;
  invalidate();
}

void AlignmentHorz::setOffsetStationA(const ArchiStation& station) {
  offsetStationA_ = station;
  invalidate();
}

void AlignmentHorz::setOffsetStationB(const ArchiStation& station) {
  offsetStationB_ = station;
  invalidate();
}

// Guards the queries that read derived stations and coordinates, so a change through a setter has
// to be followed by compute() before the next of them.
void AlignmentHorz::checkComputed() const {
  if (!computed_) reportError("Horizontal alignment data is not computed", true);
}

double AlignmentHorz::beginStationValue() const {
  if (!beginStation_) reportError("Horizontal alignment has no bridge begin station", true);
  return beginStation_->getStationValue();
}

// Turns a distance from the bridge begin into a station: with the bridge beginning at 1000,
// distance 50 is station 1050. The begin station's plus sign setting is carried over.
ArchiStation AlignmentHorz::stationAt(double distance) const {
  const double begin = beginStationValue();  // refuses a missing begin station first
  ArchiStation station;
  station.setStation(begin + distance, beginStation_->getPlusSign());
  return station;
}

// The first curve is entered on the reference bearing, a later one on the bearing with which the
// curve before it ends.
double AlignmentHorz::incomingAzimuth(int curve) const {
  return curve == 0 ? referenceBearing_.getAzimuth() : curveBearings_[curve - 1].getAzimuth();
}

// Gives the normals to the right of travel at both ends of a curve, lifted by a full turn where
// needed so that going from normalIn to normalOut sweeps the way the curve turns: upwards for
// right, downwards for left. A right curve from 350 to 20 has normals 440 and 110, and 110 becomes
// 470, a sweep of 30. Callers interpolate between the two, so they must not be reduced below 360
// first.
void AlignmentHorz::curveNormals(int curve, double incoming, double& normalIn, double& normalOut) const {
  normalIn = incoming + 90.0;
  normalOut = curveBearings_[curve].getAzimuth() + 90.0;
  if (curveRadiusDirs_[curve] == 'R') {
    if (normalOut <= normalIn) normalOut += 360.0;
  } else if (normalIn <= normalOut) {
    normalIn += 360.0;
  }
}

// Type 'C' is one constant offset, 'V' varies linearly between stations A and B, and other types
// mean none. With clamp the offset of A holds up to A and that of B from B onwards; without it the
// interpolation's own result stands. When both tests match, as with A and B at one station, B
// wins.
double AlignmentHorz::offsetAt(double station, bool clamp) const {
  if (offsetType_ == 'C') return offsetA_;
  if (offsetType_ != 'V') return 0.0;
  const double stationA = offsetStationA_.getStationValue();
  const double stationB = offsetStationB_.getStationValue();
  int status = kInterpolated;
  double offset = linearInterpolate(stationA, stationB, offsetA_, offsetB_, station, status);
  if (clamp) {
    if (stationA >= station) offset = offsetA_;
    if (stationB <= station) offset = offsetB_;
  }
  return offset;
}

void AlignmentHorz::compute() {
  curveECs_.clear();
  bcEast_.clear();
  bcNorth_.clear();
  ecEast_.clear();
  ecNorth_.clear();
  // West and south become negative here, so the rest of the geometry works in signed east and
  // north.
  referenceEast_ = ewDir_ == 'W' ? -ewCoord_ : ewCoord_;
  referenceNorth_ = nsDir_ == 'S' ? -nsCoord_ : nsCoord_;

  PlanPoint point{referenceEast_, referenceNorth_};
  double azimuth = referenceBearing_.getAzimuth();
  double previousStation = referenceStation_.getStationValue();
  for (int i = 0; i < getNumCurves(); ++i) {
    const double begin = curveBCs_[i].getStationValue();
    double bearing = curveBearings_[i].getAzimuth();
    const double radius = curveRadii_[i];
    const bool right = curveRadiusDirs_[i] == 'R';

    // The tangent runs from the end of the previous curve, or from the reference station for the
    // first, to this curve's begin.
    point = point.along(azimuth, begin - previousStation);
    bcEast_.push_back(point.east);
    bcNorth_.push_back(point.north);

    double normalIn = 0.0;
    double normalOut = 0.0;
    curveNormals(i, azimuth, normalIn, normalOut);

    // Without a positive radius the curve is an angle point: it ends at its begin station and the
    // point stays put, while the bearing still changes.
    double end = begin;
    // The lifts below come after curveNormals(), which has to see the azimuth before it is changed
    // for a left curve.
    if (radius > 0.0) {
      if (right) {
        if (bearing <= azimuth) bearing += 360.0;
      } else if (azimuth <= bearing) {
        azimuth += 360.0;
      }
      // A curve that comes back to its incoming bearing is a full circle.
      double deflection = std::fabs(bearing - azimuth);
      // A bearing lifted in one curve is carried into the next, so the difference can exceed a
      // turn: a right curve from 350 to 20 leaves the azimuth at 380, and a left curve on to 10
      // then measures 370, which is brought down to 10.
      if (deflection <= 0.0)
        deflection += 360.0;
      else if (deflection > 360.0)
        deflection -= 360.0;
      // Arc length is the angle in radians times the radius: 90 degrees at radius 100 adds about
      // 157.08 to the station.
      end = begin + toRadians(deflection) * radius;
      // The normals point right, so the centre of a left curve lies at a negative distance along
      // them. The same length with the opposite sign leads from the centre back to the arc, at its
      // far end.
      const double signedRadius = right ? radius : -radius;
      const PlanPoint centre = point.along(normalIn, signedRadius);
      point = centre.along(normalOut, -signedRadius);
    }
    ArchiStation endStation;
    endStation.setStation(end, curveBCs_[i].getPlusSign());
    curveECs_.push_back(endStation);
    ecEast_.push_back(point.east);
    ecNorth_.push_back(point.north);
    azimuth = bearing;
    previousStation = end;
  }
  computed_ = true;
}

// Tells where a station lies through two indices. A negative curve means the reference tangent,
// equal indices mean on that curve, and otherwise the station is on the tangent after curve, with
// nextCurve -1 past the last one. With one curve from 100 to 150, station 120 gives 0 and 0, and
// 160 gives 0 and -1. Callers must test for a negative curve first, because without curves both
// are -1. The walk stops at the first begin station ahead, so the curves must be in station order.
void AlignmentHorz::locateStation(const ArchiStation& station, int& curve, int& nextCurve) const {
  checkComputed();
  curve = -1;
  nextCurve = -1;
  const double value = station.getStationValue();
  const double begin = beginStationValue();
  // Stations behind the bridge, and every station when the reference lies ahead of the bridge
  // begin, stay on the reference tangent.
  if (value < begin || referenceStation_.getStationValue() > begin) return;
  for (int i = 0; i < getNumCurves(); ++i) {
    nextCurve = i;
    if (value < curveBCs_[i].getStationValue()) return;
    curve = i;
    // Both ends belong to the curve, so an angle point, whose begin and end coincide, is hit by
    // its exact station alone.
    if (value <= curveECs_[i].getStationValue()) return;
  }
  nextCurve = -1;
}

void AlignmentHorz::getCoordinatesAtStation(const ArchiStation& station, double& north, double& east) const {
  checkComputed();
  const double value = station.getStationValue();
  const double offset = offsetAt(value, true);
  int curve = -1;
  int next = -1;
  locateStation(station, curve, next);

  PlanPoint point;
  if (curve < 0) {
    const double azimuth = referenceBearing_.getAzimuth();
    point = PlanPoint{referenceEast_, referenceNorth_}
                .along(azimuth, value - referenceStation_.getStationValue())
                .along(reduced(azimuth + 90.0), offset);
  } else if (curve == next) {
    const PlanPoint begin{bcEast_[curve], bcNorth_[curve]};
    double normalIn = 0.0;
    double normalOut = 0.0;
    curveNormals(curve, incomingAzimuth(curve), normalIn, normalOut);
    const double radius = curveRadii_[curve];
    // The corner lies further out than the offset itself: normals 90 and 180 with offset 10 give
    // 14.14 along 135. Normals more than 180 apart put the middle direction on the opposite side,
    // but the cosine is then negative as well, and the two reversals cancel.
    if (radius <= 0.0) {
      // An angle point: the offset line's corner lies on the bisector of the two normals.
      const double corner = offset / std::cos(toRadians((normalIn - normalOut) / 2.0));
      point = begin.along((normalIn + normalOut) / 2.0, corner);
    } else {
      const double signedRadius = curveRadiusDirs_[curve] == 'R' ? radius : -radius;
      const PlanPoint centre = begin.along(normalIn, signedRadius);
      const double bc = curveBCs_[curve].getStationValue();
      const double length = curveECs_[curve].getStationValue() - bc;
      // The share of the arc covered so far, by which the normal is swung from its value at the
      // begin to that at the end.
      const double fraction = length > 0.0 ? (value - bc) / length : 0.0;
      const double normal = normalIn + (normalOut - normalIn) * fraction;
      // Measured from the centre, a positive offset to the right shortens the radius of a right
      // curve and lengthens that of a left one: radius 100 and offset 10 give distances of 90 and
      // 110.
      point = centre.along(normal, offset - signedRadius);
    }
  } else {
    const double bearing = curveBearings_[curve].getAzimuth();
    point = PlanPoint{ecEast_[curve], ecNorth_[curve]}
                .along(bearing, value - curveECs_[curve].getStationValue())
                .along(reduced(bearing + 90.0), offset);
  }
  north = point.north;
  east = point.east;
}

void AlignmentHorz::getCoordinates(double distance, double& north, double& east) const {
  checkComputed();
  getCoordinatesAtStation(stationAt(distance), north, east);
}

// On a curve the bearing changes in proportion to the station; at an angle point it is the mean of
// the two bearings. The turn is added first so that the mean does not point backwards: right from
// 350 to 20 averages 350 and 380 to 365, reduced to 5, where the plain mean would be 185.
double AlignmentHorz::getBearingAtStation(const ArchiStation& station) const {
  checkComputed();
  int curve = -1;
  int next = -1;
  locateStation(station, curve, next);
  double bearing = 0.0;
  if (curve < 0) {
    bearing = referenceBearing_.getAzimuth();
  } else if (curve == next) {
    double incoming = incomingAzimuth(curve);
    double outgoing = curveBearings_[curve].getAzimuth();
    const char direction = curveRadiusDirs_[curve];
    if (direction == 'R' && outgoing <= incoming) outgoing += 360.0;
    if (direction == 'L' && incoming <= outgoing) incoming += 360.0;
    if (curveRadii_[curve] <= 0.0) {
      bearing = (incoming + outgoing) / 2.0;
    } else {
      const double bc = curveBCs_[curve].getStationValue();
      const double length = curveECs_[curve].getStationValue() - bc;
      const double fraction = length > 0.0 ? (station.getStationValue() - bc) / length : 0.0;
      bearing = incoming + (outgoing - incoming) * fraction;
    }
  } else {
    bearing = curveBearings_[curve].getAzimuth();
  }
  return reduced(bearing);
}

double AlignmentHorz::getBearing(double distance) const {
  checkComputed();
  return getBearingAtStation(stationAt(distance));
}

double AlignmentHorz::getNormalBearingAtStation(const ArchiStation& station) const {
  return reduced(getBearingAtStation(station) + 90.0);
}

double AlignmentHorz::getNormalBearing(double distance) const {
  return reduced(getBearing(distance) + 90.0);
}

std::vector<ArchiStation> AlignmentHorz::getCurveECs() const {
  checkComputed();
  return curveECs_;
}

// Builds one connected polyline, either the alignment itself with a direction arrow at its start,
// or the line shifted by the offset. The length counts from the reference station, and what the
// curves leave of it is drawn as a straight run-out.
void AlignmentHorz::getPlotPoints(double length, std::vector<double>& east, std::vector<double>& north,
                                  bool offsetLine) const {
  checkComputed();
  east.clear();
  north.clear();
  double arrowLength = 100.0;
  double arrowHead = 10.0;
  double runOut = 100.0;
  const double reference = referenceStation_.getStationValue();
  const double curvesLength = curveECs_.empty() ? 0.0 : curveECs_.back().getStationValue() - reference;
  if (curvesLength > 0.0 || length > 0.0) {
    // With the curves ending 300 past the reference and a length of 500, the run-out is 200, the
    // arrow 50 and its head 12.5. A length shorter than the curves does not cut them off; it just
    // gives no run-out.
    runOut = length > curvesLength ? length - curvesLength : 0.0;
    if (curvesLength + runOut > 0.0) {
      arrowLength = (curvesLength + runOut) / 10.0;
      arrowHead = arrowLength / 4.0;
    }
  }

  double azimuth = referenceBearing_.getAzimuth();
  const double normal = reduced(azimuth + 90.0);
  PlanPoint point{referenceEast_, referenceNorth_};
  if (!offsetLine) {
    // The arrow ends at the reference point: a is its tail, b the middle of the head's base, c and
    // d the base corners. Some edges are drawn twice so that the head closes without lifting the
    // pen and the last point is the one the alignment goes on from.
    const PlanPoint a = point.along(azimuth, -arrowLength);
    const PlanPoint b = a.along(azimuth, arrowLength - arrowHead);
    const PlanPoint c = b.along(normal, arrowHead / 2.0);
    const PlanPoint d = c.along(normal, -arrowHead);
    for (const PlanPoint& p : {a, b, c, point, d, b, d, point}) append(p, east, north);
  } else {
    append(point.along(normal, offsetAt(reference, false)), east, north);
  }

  double previousStation = reference;
  // Repeats the walk of compute() because the arc centres are not stored, but takes the curve ends
  // from the stations derived there.
  for (int i = 0; i < getNumCurves(); ++i) {
    const double bc = curveBCs_[i].getStationValue();
    const double ec = curveECs_[i].getStationValue();
    const double offset = offsetAt(bc, false);
    point = point.along(azimuth, bc - previousStation);
    previousStation = ec;
    double normalIn = 0.0;
    double normalOut = 0.0;
    curveNormals(i, azimuth, normalIn, normalOut);
    const double radius = curveRadii_[i];
    if (radius <= 0.0) {
      if (!offsetLine)
        append(point, east, north);
      else
        append(point.along((normalIn + normalOut) / 2.0,
                           offset / std::cos(toRadians((normalIn - normalOut) / 2.0))),
               east, north);
    } else {
      append(offsetLine ? point.along(normalIn, offset) : point, east, north);
      const int chords = chordCount(ec - bc, kMaxPlotChords);
      const double signedRadius = curveRadiusDirs_[i] == 'R' ? radius : -radius;
      const PlanPoint centre = point.along(normalIn, signedRadius);
      // Only the inner points are added here, as both ends are appended outside the loop: 12
      // chords give 11 inner points. With 0 or 1 chords the arc becomes one straight piece.
      for (int j = 1; j < chords; ++j) {
        const double t = normalIn + (normalOut - normalIn) * j / chords;
        const double o = offsetLine ? offsetAt(bc + (ec - bc) * j / chords, false) : 0.0;
        append(centre.along(t, o - signedRadius), east, north);
      }
      // Moves on to the curve's end on the alignment itself, even when the offset line is drawn,
      // since the next tangent starts there.
      point = centre.along(normalOut, -signedRadius);
      append(offsetLine ? point.along(normalOut, offsetAt(ec, false)) : point, east, north);
    }
    azimuth = curveBearings_[i].getAzimuth();
  }

  if (runOut > 0.0) {
    point = point.along(azimuth, runOut);
    if (offsetLine)
      append(point.along(azimuth + 90.0, offsetAt(reference + curvesLength + runOut, false)), east, north);
    else
      append(point, east, north);
  }
  // The alignment gets a further arrow length beyond the run-out, matching the arrow before its
  // start.
  if (!offsetLine) append(point.along(azimuth, arrowLength), east, north);
}

// One routine serves both saving and loading. The derived stations and coordinates are not
// transferred; a load rebuilds them at its end, once the checks have passed.
void AlignmentHorz::persist(Persistence& persistence) {
  const bool loading = persistence.isLoading();
  // A load that fails half way leaves no derived data that no longer fits the lists.
  if (loading) invalidate();
  BridgeObject::persist(persistence);
  persistence.transferObject("ReferenceBearing", referenceBearing_);
  persistence.transferObject("ReferenceStation", referenceStation_);
  persistence.transferLetter("NSdir", nsDir_, "NS");
  persistence.transferReal("NScoord", nsCoord_);
  persistence.transferLetter("EWdir", ewDir_, "EW");
  persistence.transferReal("EWcoord", ewCoord_);
  persistence.transferObjectVector("CurveBCs", curveBCs_);
  persistence.transferRealList("CurveRadii", curveRadii_);
  persistence.transferCharList("CurveRadiusDirs", curveRadiusDirs_);
  persistence.transferObjectVector("CurveBearings", curveBearings_);
  persistence.transferLetter("OffsetType", offsetType_, "0CV");
  persistence.transferReal("OffsetA", offsetA_);
  persistence.transferReal("OffsetB", offsetB_);
  persistence.transferObject("OffsetStationA", offsetStationA_);
  persistence.transferObject("OffsetStationB", offsetStationB_);
  persistence.transferReference("BridgeBeginStation", beginStation_);
  if (!loading) return;

  // The curve lists are indexed together without bounds checks, so a document with 3 begin
  // stations and 2 radii has to be refused before compute() reads them.
  const std::size_t curves = curveBCs_.size();
  const auto check = [curves](const char* key, std::size_t size) {
    if (size != curves)
      throw PersistenceException("\"" + std::string(key) + "\" holds " + std::to_string(size) +
                                 " entries for " + std::to_string(curves) + " curves");
  };
  check("CurveRadii", curveRadii_.size());
  check("CurveRadiusDirs", curveRadiusDirs_.size());
  check("CurveBearings", curveBearings_.size());
  // The alignment turns by these bearings; a text that is no bearing would be analysed as due north.
  const auto bearingOf = [](const char* key, const ArchiBearing& bearing) {
    // The text is parsed again into a separate object, which yields the validity and the error
    // words without touching the loaded bearing.
    ArchiBearing parsed;
    parsed.setBearing(bearing.getBearing());
    if (!parsed.isValid())
      throw PersistenceException("the Bearing of " + std::string(key) + " (\"" + bearing.getBearing() +
                                 "\") is not a bearing: " + parsed.getErrorString());
  };
  bearingOf("ReferenceBearing", referenceBearing_);
  for (const ArchiBearing& bearing : curveBearings_) bearingOf("CurveBearings", bearing);
  // Any letter but 'R' would turn the curve left.
  for (std::size_t i = 0; i < curveRadiusDirs_.size(); ++i) {
    const char direction = curveRadiusDirs_[i];
    if (direction == 'L' || direction == 'R') continue;
    // Entries are counted from 1 in the message, while the line lookup takes the index from 0.
    const std::string entry = "entry " + std::to_string(i + 1) + " of CurveRadiusDirs";
    const std::string at = atFieldLine(this, FieldLines::entry("CurveRadiusDirs", i));
    // An entry the list lacks leaves no letter at all, which is no text the document holds.
    if (at.empty()) throw PersistenceException(entry + " holds no letter; the words known are \"L\", \"R\"");
    throw PersistenceException("the value of CurveRadiusDirs is not a known word (\"" +
                               PersistentDataItem::charText(direction) + "\") at " + entry + at +
                               "; the words known are \"L\", \"R\"");
  }
  compute();
}

ReferenceWords AlignmentHorz::referenceWords(const ReferencePlace& place) const {
  // Both the owner and the field must match, so the same field name in another object gets the
  // default answer. The name has to stay the key that persist() uses for the begin station.
  return place.owner() == this && place.field() == "BridgeBeginStation" ? ReferenceWords::kept()
                                                                        : ReferenceWords{};
}
