/*
 * Places one bent column in space and answers its sections, materials, result stations and
 * drawing. The column type measures its lists from its datum end; copies of them are laid onto the
 * current height on every query, so no laid-out list is stored and a new elevation or type shows
 * at the next call. getPointAt and getAxis turn distances above the bottom into model points,
 * which the drawing methods pass to a TransportLine. The stored top follows the bent's soffit only
 * when updateElevations runs. The base connection must name this column as its owner, so copying,
 * assigning and loading set that again.
 */
#include "model/Column.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Math.h"
#include "core/Persistence.h"
#include "core/ReferenceWords.h"
#include "model/Bent.h"
#include "model/ColumnType.h"
#include "model/Substructure.h"
#include "model/TransportLine.h"
#include "sections/BaseShape.h"
#include "sections/ModelDefaults.h"
#include "units/UnitConverter.h"

namespace {

// Lays a list and its distances from the type's datum end onto a column of height h.
template <class T>
void layout(std::vector<T>& items, std::vector<double>& distances, int datum, double h, bool trim) {
  // Items and distances are paired by index, so lists of unequal length cannot be laid out and
  // both come back empty.
  if (items.empty() || distances.size() != items.size()) {
    items.clear();
    distances.clear();
    return;
  }
  // The end stations are stretched to the column's ends, so only the inner distances of the type
  // count: 0, 4, 10 on a column of height 6 becomes 0, 4, 6.
  distances.front() = 0.0;
  distances.back() = h;
  // Measured from the top, 0, 4, 6 is reversed and subtracted from 6, giving 0, 2, 6. Reversing
  // both lists keeps the pairs together and the distances ascending.
  if (datum == ColumnType::TOP) {
    std::reverse(items.begin(), items.end());
    std::reverse(distances.begin(), distances.end());
    for (double& d : distances) d = h - d;
  }
  const std::size_t n = distances.size();
  // On a short column an inner station can lie past an end. The end station then moves out to it,
  // so that the order holds: 0, 7, 10 from the bottom on height 6 was stretched to 0, 7, 6 and
  // becomes 0, 7, 7.
  if (n >= 2) {
    if (distances[1] < 0.0) distances[0] = distances[1];
    if (distances[n - 2] > h) distances[n - 1] = distances[n - 2];
  }
  // Removes one entry from an end for each inner station at or past that end. The innermost of
  // those stations becomes the new end: 0, 7, 7 on height 6 becomes 0, 7, and the interval still
  // spans the cut at 6. Trimmed distances can therefore start below 0 or end above h, and callers
  // have to clip them.
  if (trim && n > 2) {
    std::size_t below = 0;
    std::size_t above = 0;
    for (std::size_t k = 1; k + 1 < n; ++k) {
      if (distances[k] <= 0.0) ++below;
      if (distances[k] >= h) ++above;
    }
    items.erase(items.end() - static_cast<std::ptrdiff_t>(above), items.end());
    distances.erase(distances.end() - static_cast<std::ptrdiff_t>(above), distances.end());
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(below));
    distances.erase(distances.begin(), distances.begin() + static_cast<std::ptrdiff_t>(below));
  }
}

// Unlike layout, this puts no stations at the ends, and trimming keeps only what lies strictly
// inside. From the top of a column of height 6, the distances 0, 2, 9 become -3, 4, 6, and only 4
// stays.
std::vector<double> layDistances(std::vector<double> distances, int datum, double h, bool trim) {
  if (datum == ColumnType::TOP) {
    std::reverse(distances.begin(), distances.end());
    for (double& d : distances) d = h - d;
  }
  if (trim)
    distances.erase(
        std::remove_if(distances.begin(), distances.end(), [h](double d) { return !(d > 0.0 && d < h); }),
        distances.end());
  return distances;
}

// Inserts the station into the first interval holding it strictly; equal or outside: dropped.
void insertStation(std::vector<Column::Station>& stations, double d) {
  // Needs ascending stations and keeps them ascending. The two stations of a step share one
  // distance, so the strict test never puts anything between them.
  for (std::size_t k = 1; k < stations.size(); ++k) {
    if (stations[k - 1].distance < d && d < stations[k].distance) {
      stations.insert(stations.begin() + static_cast<std::ptrdiff_t>(k), Column::Station{d, 0});
      return;
    }
  }
}

}  // namespace

Column::Column()
    : topElevation_(defaultValue("30.0 m", "100.0 ft")), botElevation_(defaultValue("24.0 m", "80.0 ft")) {
  connectionBottom_.setConnectionType(ConnectionVert::FIX);
  connectionBottom_.setOwner(this);
}

Column::Column(const Column& other)
    : BridgeObject(other),
      bent_(other.bent_),
      bentDistance_(other.bentDistance_),
      columnType_(other.columnType_),
      useBentElev_(other.useBentElev_),
      defineHeight_(other.defineHeight_),
      topElevation_(other.topElevation_),
      botElevation_(other.botElevation_),
      rotation_(other.rotation_),
      connectionBottom_(other.connectionBottom_),
      kUnbraced_(other.kUnbraced_),
      kBraced_(other.kBraced_) {
  // The connection was copied from the other column's member; its owner has to be this column.
  connectionBottom_.setOwner(this);
}

Column& Column::operator=(const Column& other) {
  if (this == &other) return *this;
  BridgeObject::operator=(other);
  bent_ = other.bent_;
  bentDistance_ = other.bentDistance_;
  columnType_ = other.columnType_;
  useBentElev_ = other.useBentElev_;
  defineHeight_ = other.defineHeight_;
  topElevation_ = other.topElevation_;
  botElevation_ = other.botElevation_;
  rotation_ = other.rotation_;
  connectionBottom_ = other.connectionBottom_;
  connectionBottom_.setOwner(this);
  kUnbraced_ = other.kUnbraced_;
  kBraced_ = other.kBraced_;
  return *this;
}

// Whatever owner the given connection names, the stored one belongs to this column.
void Column::setConnectionBottom(const ConnectionVert& connection) {
  connectionBottom_ = connection;
  connectionBottom_.setOwner(this);
}

void Column::updateElevations() {
  // The height is taken before the top moves, since "asLength" has to restore the old one. With
  // top 30, bottom 24 and a soffit at 32, "asLength" moves the bottom to 26, while "asElevation"
  // leaves it at 24 and the column grows to 8. With the soffit at 20, "asElevation" finds the
  // bottom above the top and sets it to 20 - 6 = 14.
  const double h = getHeight();
  if (useBentElev_ && bent_) topElevation_ = bent_->getSoffitElevation();
  if (defineHeight_ == "asElevation") {
    if (botElevation_ > topElevation_) botElevation_ = topElevation_ - h;
  } else if (defineHeight_ == "asLength") {
    botElevation_ = topElevation_ - h;
  }
}

int Column::countSectionShapeUses(const BaseShape* shape) const {
  return columnType_ ? columnType_->countSectionUses(shape) : 0;
}

int Column::countMaterialUses(const BaseMaterial* material) const {
  return columnType_ ? columnType_->countMaterialUses(material) : 0;
}

int Column::countStiffnessUses(const Stiffness* stiffness) const {
  return connectionBottom_.usesStiffness(stiffness) ? 1 : 0;
}

// Runs the same layout as getSectionDistances, so for the same trim entry k of one list belongs to
// entry k of the other. Mixing a trimmed list with an untrimmed one breaks that pairing.
std::vector<BaseShape*> Column::getSectionShapes(bool trim) const {
  if (!columnType_) return {};
  std::vector<BaseShape*> shapes = columnType_->getSections();
  std::vector<double> distances = columnType_->getSectionDistances();
  layout(shapes, distances, columnType_->getDatum(), getHeight(), trim);
  return shapes;
}

std::vector<double> Column::getSectionDistances(bool trim) const {
  if (!columnType_) return {};
  std::vector<BaseShape*> shapes = columnType_->getSections();
  std::vector<double> distances = columnType_->getSectionDistances();
  layout(shapes, distances, columnType_->getDatum(), getHeight(), trim);
  return distances;
}

// Paired with getMaterialDistances in the same way as the section lists; the two calls need the
// same trim.
std::vector<BaseMaterial*> Column::getMaterials(bool trim) const {
  if (!columnType_) return {};
  std::vector<BaseMaterial*> materials = columnType_->getMaterials();
  std::vector<double> distances = columnType_->getMaterialDistances();
  layout(materials, distances, columnType_->getDatum(), getHeight(), trim);
  return materials;
}

std::vector<double> Column::getMaterialDistances(bool trim) const {
  if (!columnType_) return {};
  std::vector<BaseMaterial*> materials = columnType_->getMaterials();
  std::vector<double> distances = columnType_->getMaterialDistances();
  layout(materials, distances, columnType_->getDatum(), getHeight(), trim);
  return distances;
}

std::vector<Point3D> Column::getOffsets(bool trim) const {
  if (!columnType_) return {};
  std::vector<Point3D> offsets = columnType_->getOffsets();
  const double h = getHeight();
  // Only x is a distance and gets mirrored; the y and z offsets keep their signs. The reversal
  // leaves x ascending if the type lists it so, which the step handling in getResultStations and
  // addCentreLine relies on.
  if (columnType_->getDatum() == ColumnType::TOP) {
    std::reverse(offsets.begin(), offsets.end());
    for (Point3D& offset : offsets) offset.setX(h - offset.getX());
  }
  if (trim)
    offsets.erase(std::remove_if(offsets.begin(), offsets.end(),
                                 [h](const Point3D& p) { return !(p.getX() > 0.0 && p.getX() < h); }),
                  offsets.end());
  return offsets;
}

std::vector<double> Column::getNodeDistances(bool trim) const {
  if (!columnType_) return {};
  return layDistances(columnType_->getNodeDistances(), columnType_->getDatum(), getHeight(), trim);
}

std::vector<double> Column::getResultDistances(bool trim) const {
  if (!columnType_) return {};
  return layDistances(columnType_->getResultDistances(), columnType_->getDatum(), getHeight(), trim);
}

int Column::getEvenNodes() const {
  return columnType_ ? columnType_->getEvenNodes() : 0;
}

int Column::getEvenResults() const {
  return columnType_ ? columnType_->getEvenResults() : 0;
}

// Starts from the bent's end point for the column bottom, shifts it sideways by the steps still
// above the distance, then raises it. For a single step at 3, a point at 2 is shifted and one at 4
// is not. At 3 itself side '-' counts the step, while any other side, '0' included, does not.
// Without a bent the result is a plain vertical line at x = 0 and z = 0.
Point3D Column::getPointAt(double distance, char side, double fraction) const {
  if (!bent_) return Point3D(0.0, botElevation_ + distance, 0.0);
  Point3D p = bent_->getColumnEndPoint(this, Bent::ColumnPoint::bottom, fraction);
  double sumY = 0.0;
  double sumZ = 0.0;
  for (const Point3D& offset : getOffsets(true)) {
    if (distance < offset.getX() || (side == '-' && Math::compare(offset.getX(), "==", distance))) {
      sumY += offset.getY();
      sumZ += offset.getZ();
    }
  }
  // Below a step the axis is displaced by minus the step, so the top stays under the bent line.
  const Point3D y = getAxis('Y', 1.0);
  const Point3D z = getAxis('Z', 1.0);
  // The Y and Z axes are horizontal, so the steps change only x and z, and the height comes from
  // the distance alone.
  p.setX(p.getX() - (sumZ * z.getX() + sumY * y.getX()));
  p.setZ(p.getZ() - (sumZ * z.getZ() + sumY * y.getZ()));
  p.setY(p.getY() + distance);
  return p;
}

Point3D Column::getAxis(char axis, double fraction) const {
  if (axis == 'X') return Point3D(0.0, 1.0, 0.0);
  if (axis != 'Y' && axis != 'Z') return Point3D();
  // The rotation adds to the bent's direction, or stands alone without a bent. At a total angle of
  // 0, Z is (0, 0, -1) and Y, a quarter turn further, is (1, 0, 0); with X pointing up the three
  // form a right-handed set. A letter other than X, Y or Z gets a default point.
  double t = unitConverter.fromInternalSymbol(rotation_, "rad");
  if (bent_) t += unitConverter.fromInternalSymbol(bent_->getDirection(fraction), "rad");
  if (axis == 'Y') t += toRadians(90.0);
  return Point3D(std::sin(t), 0.0, -std::cos(t));
}

// The ends and the step pairs go in first, because insertStation drops a distance that is already
// there. With height 6, a step at 2 and three even divisions, the list starts as 0, 2, 2, 6; the
// division at 2 is dropped and the one at 4 goes in, giving 0, 2, 2, 4, 6.
std::vector<Column::Station> Column::getResultStations() const {
  const double h = getHeight();
  std::vector<Station> stations{{0.0, 0}, {h, 0}};
  for (const Point3D& offset : getOffsets(true)) {
    // Looked up again on each pass, since inserting into the vector invalidates iterators.
    const auto last = stations.end() - 1;
    stations.insert(last, {{offset.getX(), 1}, {offset.getX(), 2}});
  }
  for (double d : getResultDistances(true)) insertStation(stations, d);
  const int n = getEvenResults();
  // k * h is computed first and is a double, so dividing by the integer n loses no fraction. A
  // count of 0 or 1 adds nothing.
  for (int k = 1; k < n; ++k) insertStation(stations, k * h / n);
  return stations;
}

void Column::setKeff(const std::string& which, double value) {
  if (which == "unbraced") kUnbraced_ = value;
  if (which == "braced") kBraced_ = value;
}

double Column::getKeff(const std::string& which) const {
  if (which == "unbraced") return kUnbraced_;
  if (which == "braced") return kBraced_;
  return 0.0;
}

void Column::fillTransportLine(TransportLine& request) const {
  // The label sits at mid-height and is set before the check below, so a column without a bent or
  // type still gets one.
  request.setLabel(getName(), getPointAt(getHeight() / 2.0, '0', 1.0));
  if (!bent_ || !columnType_) return;
  switch (request.getLineType()) {
    case 0:
      addCentreLine(request);
      break;
    case 1:
    case 2:
      addOutline(request);
      break;
    default:
      break;
  }
}

void Column::addCentreLine(TransportLine& request) const {
  Point3D previous = getPointAt(0.0, '0', 1.0);
  for (const Point3D& offset : getOffsets(true)) {
    // Both points of a step have the same height: the line runs up to the '-' point, then sideways
    // to the '+' point.
    for (char side : {'-', '+'}) {
      const Point3D next = getPointAt(offset.getX(), side, 1.0);
      request.addSegment(previous, next);
      previous = next;
    }
  }
  request.addSegment(previous, getPointAt(getHeight(), '0', 1.0));
}

// Works in two passes. The first turns each section interval into stations with an interpolated
// shape and a flag: 'F' starts an interval, 'L' ends one, '-' and '+' lie just below and above a
// step. Sections at 0, 3, 3, 6 give 0 'F', 3 '-', 3 '+', 6 'L'. The second pass places each
// shape's outline at its station and draws loops around the column and lines along it.
void Column::addOutline(TransportLine& request) const {
  struct OutlineStation {
    double distance;
    char flag;
    std::unique_ptr<BaseShape> shape;
  };
  const double h = getHeight();
  const std::vector<BaseShape*> shapes = getSectionShapes(true);
  const std::vector<double> r = getSectionDistances(true);
  const std::vector<Point3D> offsets = getOffsets(true);
  std::vector<OutlineStation> stations;
  char flag = 'F';
  for (std::size_t k = 1; k < shapes.size(); ++k) {
    const double l = r[k - 1];
    const double t = r[k];
    // An interval lacking a shape at either end gets no stations, which leaves a gap in the
    // drawing.
    if (!shapes[k - 1] || !shapes[k]) continue;
    auto add = [&](double d, char f) {
      stations.push_back({d, f, shapes[k - 1]->createInterpolated(*shapes[k], l, t, d)});
    };
    if (t > l) {
      if (flag != '+') flag = 'F';
      // The station is clipped to the column, but the shape is still interpolated between the
      // unclipped l and t, so a taper cut off by the column's end keeps its slope.
      add(std::max(l, 0.0), flag);
      for (const Point3D& offset : offsets) {
        if (l < offset.getX() && offset.getX() < t) {
          add(offset.getX(), '-');
          add(offset.getX(), '+');
        }
      }
      add(std::min(t, h), 'L');
      flag = 'L';
    } else if (t == l && t > 0.0 && h > t && !stations.empty()) {
      // Two sections at one distance inside the column are a sudden change of section. The station
      // already stored becomes its lower side, and the next interval starts as its upper side.
      stations.back().flag = '-';
      flag = '+';
    }
  }
  const bool allLoops = request.getLineType() == 2;
  const Point3D y = getAxis('Y', 1.0);
  const Point3D z = getAxis('Z', 1.0);
  std::vector<std::vector<Point3D>> previous;
  for (std::size_t s = 0; s < stations.size(); ++s) {
    const OutlineStation& station = stations[s];
    const bool end = s == 0 || s + 1 == stations.size();
    const bool step = station.flag == '+' || station.flag == '-';
    // The flag also serves as the side for getPointAt; 'F' and 'L' act there like '0'.
    const Point3D p = getPointAt(station.distance, station.flag, 1.0);
    // Line type 1 shows inner outlines only at the column's two ends; type 2 shows them at every
    // station.
    const int loops =
        (end || allLoops) ? station.shape->getNumOutlines() : std::min(1, station.shape->getNumOutlines());
    std::vector<std::vector<Point3D>> points(static_cast<std::size_t>(loops));
    for (int i = 0; i < loops; ++i) {
      // The section's x runs along the column's Z axis and its y along the Y axis.
      const std::vector<double> xs = station.shape->getOutlineX(i, 0.0);
      const std::vector<double> ys = station.shape->getOutlineY(i, 0.0);
      for (std::size_t j = 0; j < xs.size() && j < ys.size(); ++j)
        points[static_cast<std::size_t>(i)].push_back(Point3D(
            p.getX() + ys[j] * y.getX() + xs[j] * z.getX(), p.getY() + ys[j] * y.getY() + xs[j] * z.getY(),
            p.getZ() + ys[j] * y.getZ() + xs[j] * z.getZ()));
    }
    if (end || step) {
      const std::size_t drawn = (end || allLoops) ? points.size() : std::min<std::size_t>(1, points.size());
      for (std::size_t i = 0; i < drawn; ++i)
        for (std::size_t j = 1; j < points[i].size(); ++j) request.addSegment(points[i][j - 1], points[i][j]);
    }
    // Only 'L' and '-' stations close an interval, so only they are joined to the station before.
    // Vertices are joined by index, and the shorter of two outlines sets how many lines are drawn.
    if (station.flag != 'F' && station.flag != '+') {
      const std::size_t along = allLoops ? std::min(points.size(), previous.size())
                                         : std::min<std::size_t>(1, std::min(points.size(), previous.size()));
      for (std::size_t i = 0; i < along; ++i)
        for (std::size_t j = 0; j < points[i].size() && j < previous[i].size(); ++j)
          request.addSegment(previous[i][j], points[i][j]);
    }
    previous = std::move(points);
  }
}

void Column::persist(Persistence& persistence) {
  BridgeObject::persist(persistence);
  persistence.transferReference("Bent", bent_);
  persistence.transferReal("BentDistance", bentDistance_);
  persistence.transferReference("ColumnType", columnType_);
  persistence.transferBool("UseBentElev", useBentElev_);
  persistence.transferWord("DefineHeight", defineHeight_, {"asElevation", "asLength"});
  persistence.transferReal("TopElevation", topElevation_);
  persistence.transferReal("BotElevation", botElevation_);
  persistence.transferReal("Rotation", rotation_);
  persistence.transferObject("ConnectionBottom", connectionBottom_);
  if (persistence.isLoading()) connectionBottom_.setOwner(this);
}

ReferenceWords Column::referenceWords(const ReferencePlace& place) const {
  // The back link to the bent is answered first. After that, an owner other than this column is
  // described as its connections, and fields other than ColumnType get empty words.
  if (place.owner() == this && place.field() == "Bent") return ReferenceWords::kept();
  // A lost reference is told by the field the save met; a referrer by the column the dialog lists.
  const std::string where =
      getName() + (bent_ != nullptr && !place.isLost() ? " of " + bent_->getName() : std::string());
  if (place.owner() != this) return {"the connections of " + where + " in Bents"};
  if (place.field() == "ColumnType")
    return {place.isLost() ? "the column type of " + getName() + " in Bents" : where + " in Bents"};
  return {};
}

void Column::postLoad() {
  connectionBottom_.setOwner(this);
}
