#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "geometry/Point3D.h"
#include "model/Substructure.h"

class BaseMaterial;
class BaseShape;
class Column;
class ColumnType;
class TransportLine;

// A substructure of one or more columns under a cap along the bent line. The bent refers to its
// columns (the model input owns them) in ascending order of their BentDistance, measured along
// the line from the bent's reference point.
class Bent : public Substructure {
 public:
  enum BentType { INTEGRAL = 0 };

  Bent() = default;
  Bent(const Bent&) = default;
  Bent& operator=(const Bent&) = default;
  ~Bent() override = default;

  void persist(Persistence& persistence) override;
  // Its connections in Bents; its own columns name it back.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  std::string getClassName() const override { return "Bent"; }
  Bent* clone() const override { return new Bent(*this); }
  int getSubstructureType() const override { return 1; }

  void setBentType(int type) { bentType_ = type; }
  int getBentType() const { return bentType_; }

  std::vector<Column*> getColumns() const { return columns_; }
  int getNumColumns() const { return static_cast<int>(columns_.size()); }
  // The pointer a document's entry of Columns was read into.
  const Column* const* columnReference(std::size_t i) const { return &columns_[i]; }
  // Empties the list; no column is deleted.
  void clearColumns() { columns_.clear(); }
  // Before the first column lying strictly further along the line, else last; the index given
  // is not used.
  void addColumn(Column* column, int index = -1);
  // The first occurrence; the column is not deleted.
  void removeColumn(Column* column);
  // Puts the columns back in order after positions changed; equal distances keep their order.
  void sortColumns();
  int getColumnIndex(const Column* column) const;
  std::vector<double> getColumnDistances() const;

  // The origin of the columns' BentDistance.
  double getReferenceDistance() const { return 0.0; }
  // The point at a distance along the line (fraction 1.0) or along the line square to the
  // alignment, the distance projected onto it (fraction 0.0).
  Point3D getPointAt(double distance, double fraction) const;
  // A column's top or bottom, or the point on the line at the column. Named: the load tables
  // keep a column's ends bottom first (ColumnEnd), the other way round from a bare 0 = top.
  enum class ColumnPoint { top, bottom, onLine };
  Point3D getColumnEndPoint(const Column* column, ColumnPoint where, double fraction) const;
  // The underside of the superstructure at the bent: the lower of the spans' bottoms meeting here.
  double getSoffitElevation() const;
  void updateColumnElevations();
  // A bent has no result points of its own; its columns have.
  void createBridgePoints() {}

  int countColumnTypeUses(const ColumnType* type) const;
  int countSectionShapeUses(const BaseShape* shape, bool throughColumns) const;
  int countMaterialUses(const BaseMaterial* material, bool throughColumns) const;

  // Line type 0 only: the cap line through the reference point and a line down to each column
  // top; the columns draw themselves.
  void fillTransportLine(TransportLine& request) const;

 private:
  int bentType_ = INTEGRAL;
  std::vector<Column*> columns_;
};
