#pragma once

#include "geometry/Point3D.h"

class FE_Analysis;
class FE_DriverInterface;
class FE_Node;
struct ColumnInput;
struct SubstructureInput;

// The ground of the FE model: one node, fixed in all six degrees of freedom, at a bridge
// support or at the bottom of a column. The structural model joins it to the structure.
class SplineSupport {
 public:
  SplineSupport() = default;
  SplineSupport(const SplineSupport&) = delete;
  SplineSupport& operator=(const SplineSupport&) = delete;
  virtual ~SplineSupport() = default;

  void setAnalysis(FE_Analysis* analysis, FE_DriverInterface* driver);
  void setSupport(const SubstructureInput* support) { support_ = support; }
  const SubstructureInput* getSupport() const { return support_; }
  void setColumn(const ColumnInput* column) { column_ = column; }
  const ColumnInput* getColumn() const { return column_; }

  // With a support the node is at its location, else with a column at the column's bottom,
  // else at the origin.
  void generate();
  FE_Node* getNode() const { return node_; }

 private:
  const SubstructureInput* support_ = nullptr;
  const ColumnInput* column_ = nullptr;
  FE_Analysis* analysis_ = nullptr;
  FE_DriverInterface* driver_ = nullptr;
  FE_Node* node_ = nullptr;
};
