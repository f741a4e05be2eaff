#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <vector>

#include "fe/FE_LoadCase.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_Vector3D.h"

class ME_Element;

// A point along a member (member coordinates) and its results, load cases x 6.
class FE_ResultPoint {
 public:
  FE_ResultPoint() = default;
  explicit FE_ResultPoint(const FE_Vector3D& p) : point_(p) {}
  FE_Vector3D getPoint() const { return point_; }
  void setPoint(const FE_Vector3D& p) { point_ = p; }
  const FE_Matrix& getResults() const { return results_; }
  FE_Matrix& results() { return results_; }
  void setResults(FE_Matrix&& r) { results_ = std::move(r); }

 private:
  FE_Vector3D point_;
  FE_Matrix results_;
};

// A request for member resultants at points along a meta-element.
class FE_ElementResultant {
 public:
  FE_ElementResultant() = default;
  FE_ElementResultant(const FE_ElementResultant&) = delete;
  FE_ElementResultant& operator=(const FE_ElementResultant&) = delete;
  virtual ~FE_ElementResultant() = default;

  void setMeta(ME_Element* meta) { meta_ = meta; }
  ME_Element* getMeta() const { return meta_; }
  void addPoint(std::unique_ptr<FE_ResultPoint> point);
  const std::vector<std::unique_ptr<FE_ResultPoint>>& getPoints() const { return points_; }
  std::vector<FE_Vector3D> getLocations() const;

  void compute(const FE_LoadCases& loadCases);
  // Copies the six values of that load case; nothing when the record is not one of this
  // request's points or the load case has no row.
  void getResultant(const FE_ResultPoint* point, int loadCase, double* values) const;

  void print(std::ostream& os) const;
  std::size_t byteSize() const;

 private:
  ME_Element* meta_ = nullptr;
  std::vector<std::unique_ptr<FE_ResultPoint>> points_;
};
