#pragma once

#include <string>
#include <vector>

#include "formulas/ResultCheck.h"

class BridgePoint;

// The prestress stress checks made at one bridge point, each with its label.
class PointStressChecks {
 public:
  void setPoint(const BridgePoint* point) { point_ = point; }
  const BridgePoint* getPoint() const { return point_; }
  void addCheck(const ResultCheck& check, const std::string& label);
  void clear();
  std::vector<ResultCheck> getChecks() const { return checks_; }
  std::vector<std::string> getLabels() const { return labels_; }

 private:
  const BridgePoint* point_ = nullptr;  // not owned
  std::vector<ResultCheck> checks_;
  std::vector<std::string> labels_;
};
