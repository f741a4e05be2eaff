#pragma once

#include <array>
#include <string>
#include <utility>

#include "core/DataTransport.h"

class BridgePoint;

// The rotation between global and member-local axes at one point (ProviderKind::structuralModel). Direction
// "G>>L" or "L>>G"; the matrix is stored row by row and maps v to M v.
class TransportTmatrix : public DataTransport {
 public:
  using Matrix = std::array<double, 9>;

  std::string getClassName() const override { return "TransportTmatrix"; }

  void setPoint(BridgePoint* point) { point_ = point; }
  BridgePoint* getPoint() const { return point_; }
  void setDirection(std::string direction) { direction_ = std::move(direction); }
  std::string getDirection() const { return direction_; }
  void setMatrix(const Matrix& matrix) { matrix_ = matrix; }
  Matrix getMatrix() const { return matrix_; }

 private:
  BridgePoint* point_ = nullptr;
  std::string direction_ = "?";
  Matrix matrix_{};
};
