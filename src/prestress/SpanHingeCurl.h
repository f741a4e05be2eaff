#pragma once

#include <string>
#include <vector>

#include "loads/LoadAnalysisParts.h"

// The six force components carried across the in-span hinges of one span: a row per hinge
// point under dead load, then under added dead load, then one prestress row per hinge. Only the
// rows made are counted, so a kind that finds no hinge point leaves no gap.
class SpanHingeCurl : public HingeCurl {
 public:
  explicit SpanHingeCurl(BridgeObject* span) : HingeCurl(span) {}

  void compute() override;
  int getRowCount() const override { return static_cast<int>(rows_.size()); }
  std::vector<double> getRow(int index) const override;
  // The load of a row: "dead load", "added dead load" or "prestress"; empty for no row.
  std::string getRowLoad(int index) const;

 private:
  // The rows of a permanent load of the structural model at the span's hinge points, taken on
  // the side behind each hinge.
  void addStructuralRows(int loadType, bool withKey, const std::vector<double>& hinges);
  // The forces the frames that end or begin at the hinge pass across it, read on the far side.
  void addPrestressRow(double hingeDistance);

  std::vector<std::vector<double>> rows_;
  std::vector<std::string> rowLoads_;
};
