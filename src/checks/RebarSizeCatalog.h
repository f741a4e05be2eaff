#pragma once

#include <stdexcept>
#include <string>

#include "geometry/Point2D.h"

// A bar name the catalogue does not hold.
class RebarSizeException : public std::runtime_error {
 public:
  explicit RebarSizeException(const std::string& name) : std::runtime_error("Invalid Rebar size " + name) {}
};

// The standard bar sizes the code checks lay out: inch-pound sizes, soft-metric sizes of the same
// bars and the metric "M" sizes. Each row keeps the values in its own system's units (lb/ft, in,
// in2 for system 0; kg/m, mm, mm2 for the metric systems), as the bar tables print them; callers
// convert. Kept apart from the specification's bar table: the checks need the "M" sizes and the
// outside diameters over the deformations, and round metric diameters to 0.1 mm.
class RebarSizeCatalog {
 public:
  enum System { INCH_POUND = 0, METRIC = 1, METRIC_M = 2 };

  struct Row {
    const char* name;
    int system;
    double unitWeight;
    double nominalDiameter;
    double outsideDiameter;
    double area;
  };

  static constexpr int kRowCount = 29;

  // The row index of a name, matched exactly ("#25M", never "#25m" or "25M"); RebarSizeException
  // for a name the table lacks.
  static int find(const std::string& name);
  // Raises std::out_of_range for an index outside the table.
  static const Row& row(int index);
  // The yield strength a bar of the system has unless told otherwise, in the row's stress unit
  // (ksi for system 0, MPa otherwise).
  static double defaultYieldStrength(int system);
};

// One bar of a size from the catalogue at a point of the section plane (x from the left face, y
// down from the top face). The yield strength is in the unit of the bar's row: ksi for inch-pound
// bars, MPa for metric ones.
class RebarBar {
 public:
  // A "#4" bar of 60 ksi at the origin.
  RebarBar() = default;
  // RebarSizeException for a name the catalogue lacks.
  RebarBar(const std::string& name, const Point2D& location);
  // The name "#" + number, with "M" appended for the metric "M" sizes.
  RebarBar(int number, bool metricM, const Point2D& location);

  void setLocation(const Point2D& location) { location_ = location; }
  Point2D getLocation() const { return location_; }
  void setYieldStrength(double strength) { yieldStrength_ = strength; }
  double getYieldStrength() const { return yieldStrength_; }
  int getCatalogueIndex() const { return catalogueIndex_; }

  std::string getName() const { return row().name; }
  double getArea() const { return row().area; }
  double getNominalDiameter() const { return row().nominalDiameter; }
  double getOutsideDiameter() const { return row().outsideDiameter; }
  double getOutsideRadius() const { return row().outsideDiameter / 2.0; }
  double getUnitWeight() const { return row().unitWeight; }
  bool isInchPound() const { return row().system == RebarSizeCatalog::INCH_POUND; }
  bool isMetric() const { return row().system == RebarSizeCatalog::METRIC; }
  bool isMetricM() const { return row().system == RebarSizeCatalog::METRIC_M; }

  // The bar's area and yield strength in internal units.
  double getInternalArea() const;
  double getInternalYieldStrength() const;

 private:
  const RebarSizeCatalog::Row& row() const { return RebarSizeCatalog::row(catalogueIndex_); }

  int catalogueIndex_ = 1;
  double yieldStrength_ = 60.0;
  Point2D location_;
};
