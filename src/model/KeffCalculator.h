#pragma once

#include <string>
#include <vector>

class BaseMaterial;
class BaseShape;
class Bent;
class BridgeConnectivity;
class Column;
class Span;

// The effective-length factors of the columns of one bent, for a frame free to sway (unbraced)
// and a braced one, by the closed-form fits of the alignment charts. G at the column top is the
// ratio of the columns' stiffness to that of the girders rigidly connected to the bent; G at the
// bottom comes from the base connection. Moments of inertia are Ixx of the factored section
// properties; every column of the bent is taken as if all were like it.
//
// Sections and materials are averaged per interval between the stations where either list
// changes; a member needs at least two sections and two materials laid along it (anything else
// raises MsgErrException naming it).
class KeffCalculator {
 public:
  KeffCalculator() = default;
  KeffCalculator(const KeffCalculator&) = default;
  KeffCalculator& operator=(const KeffCalculator&) = default;
  virtual ~KeffCalculator() = default;

  // The span order to read; the open model's when none is set.
  void setConnectivity(const BridgeConnectivity* links) { links_ = links; }
  void setBent(Bent* bent) { bent_ = bent; }
  Bent* getBent() const { return bent_; }
  // Both factors of every column of the bent set last; the spans come from the open model.
  void compute();
  // "unbraced" or "braced" (exactly); 0.0 for any other text or a column not of the bent.
  double getKeff(const std::string& which, const Column* column) const;

  // G at the top from the column and girder stiffnesses and the number of columns.
  static double topFactor(int columns, double columnStiffness, double girderStiffness);
  // G at the bottom by the column's base connection type.
  static double bottomFactor(int baseConnectionType);
  static double bracedFactor(double gTop, double gBottom);
  static double unbracedFactor(double gTop, double gBottom);

  // The mean flexural stiffness EI of a column over its height.
  static double columnFlexuralStiffness(const Column& column);
  // The girder stiffness the span adds at a bent: EI over the length from the bent to the far
  // end or the nearest hinge. atSpanEnd: the bent is at the span's end (the span behind it).
  static double girderStiffness(const Span& span, bool atSpanEnd);

 private:
  const BridgeConnectivity* links_ = nullptr;
  Bent* bent_ = nullptr;
  std::vector<Column*> columns_;
  std::vector<double> unbraced_;
  std::vector<double> braced_;
};
