/*
 * Keeps a bent's columns in order along the bent line and derives points, counts and drawing lines
 * from them. addColumn places a column by its BentDistance, and sortColumns restores the order
 * through it after distances have changed. Positions along the line come from the open model,
 * elevations from the columns themselves. fillTransportLine reads the outermost columns from the
 * two ends of the list and so depends on that order.
 */
#include "model/Bent.h"

#include <algorithm>

#include "core/DocumentContext.h"
#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "core/ReferenceWords.h"
#include "model/BridgeModel.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/TransportLine.h"

// The list must already be in order, because the search stops at the first column further along:
// 15 added to 0, 10, 20 goes before 20.
void Bent::addColumn(Column* column, int /*index*/) {
  const auto further = std::find_if(columns_.begin(), columns_.end(), [column](const Column* c) {
    return c->getBentDistance() > column->getBentDistance();
  });
  columns_.insert(further, column);
}

void Bent::removeColumn(Column* column) {
  const auto found = std::find(columns_.begin(), columns_.end(), column);
  if (found != columns_.end()) columns_.erase(found);
}

void Bent::sortColumns() {
  for (;;) {
    // The last column that stands behind a predecessor lying further along.
    int misplaced = -1;
    // Seeded from the first column below, because distances can be negative: measured against 0.0,
    // a column at -10 would look misplaced.
    double furthest = 0.0;
    for (int i = 0; i < getNumColumns(); ++i) {
      const double d = columns_[static_cast<std::size_t>(i)]->getBentDistance();
      if (i > 0 && furthest > d) misplaced = i;
      if (i == 0 || d > furthest) furthest = d;
    }
    if (misplaced < 0) return;
    // Each round takes out one column and leaves one fewer out of place, so the loop ends.
    // Distances 30, 10, 20 become 20, 30, 10 and then 10, 20, 30.
    Column* column = columns_[static_cast<std::size_t>(misplaced)];
    columns_.erase(columns_.begin() + misplaced);
    addColumn(column);
  }
}

int Bent::getColumnIndex(const Column* column) const {
  const auto found = std::find(columns_.begin(), columns_.end(), column);
  return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

std::vector<double> Bent::getColumnDistances() const {
  std::vector<double> distances;
  for (const Column* column : columns_) distances.push_back(column->getBentDistance());
  return distances;
}

Point3D Bent::getPointAt(double distance, double fraction) const {
  const BridgeModel* model = documentContext().bridgeModel();
  if (model) return model->getSubstructurePointAt(this, distance, fraction);
  // Without an open model the line is laid out from a default point instead of the alignment.
  return pointAlongLine(Point3D(), *this, distance, fraction);
}

// The position in plan comes from the bent line; for top and bottom just the vertical coordinate Y
// is replaced by the column's elevation.
Point3D Bent::getColumnEndPoint(const Column* column, ColumnPoint where, double fraction) const {
  Point3D point = getPointAt(column->getBentDistance(), fraction);
  if (where == ColumnPoint::top) point.setY(column->getTopElevation());
  if (where == ColumnPoint::bottom) point.setY(column->getBotElevation());
  return point;
}

double Bent::getSoffitElevation() const {
  const BridgeModel* model = documentContext().bridgeModel();
  return model ? model->getSoffitElevation(this) : 0.0;
}

void Bent::updateColumnElevations() {
  for (Column* column : columns_) column->updateElevations();
}

int Bent::countColumnTypeUses(const ColumnType* type) const {
  int count = 0;
  for (const Column* column : columns_) count += column->usesColumnType(type);
  return count;
}

int Bent::countSectionShapeUses(const BaseShape* shape, bool throughColumns) const {
  // The bent keeps no shapes itself, so there is nothing to count unless its columns are included.
  if (!throughColumns) return 0;
  int count = 0;
  for (const Column* column : columns_) count += column->countSectionShapeUses(shape);
  return count;
}

int Bent::countMaterialUses(const BaseMaterial* material, bool throughColumns) const {
  if (!throughColumns) return 0;
  int count = 0;
  for (const Column* column : columns_) count += column->countMaterialUses(material);
  return count;
}

void Bent::fillTransportLine(TransportLine& request) const {
  if (request.getLineType() != 0 || columns_.empty()) return;
  // Including 0.0 makes the cap reach the reference point even when the columns stand to one side
  // of it: columns at 5 and 15 give a cap from 0 to 15.
  const Point3D left = getPointAt(std::min(0.0, columns_.front()->getBentDistance()), 1.0);
  const Point3D right = getPointAt(std::max(0.0, columns_.back()->getBentDistance()), 1.0);
  request.addSegment(left, right);
  for (const Column* column : columns_)
    request.addSegment(getColumnEndPoint(column, ColumnPoint::top, 1.0), getPointAt(column->getBentDistance(), 1.0));
  request.setLabel(getName(), left.midpoint(right));
}

void Bent::persist(Persistence& persistence) {
  static const EnumMapping bentTypes{{INTEGRAL, "INTEGRAL"}};
  Substructure::persist(persistence);
  persistence.transferEnum("BentType", bentType_, bentTypes);
  // Stored as references, since the columns belong to the model input.
  persistence.transferReferenceList("Columns", columns_);
}

ReferenceWords Bent::referenceWords(const ReferencePlace& place) const {
  if (place.owner() == this) return place.field() == "Columns" ? ReferenceWords::kept() : ReferenceWords{};
  return {"the connections of " + getName() + " in Bents"};
}
