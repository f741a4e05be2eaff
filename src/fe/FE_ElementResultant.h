#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "fe/FE_LoadCase.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_ResultScratch.h"
#include "fe/FE_Vector3D.h"

class ME_Element;

// A point along a member (member coordinates) and its results, load cases x 6. The rows of the
// load cases a scratch file holds are not in the matrix, which then keeps the cases before them
// followed by those after.
class FE_ResultPoint {
 public:
  FE_ResultPoint() = default;
  explicit FE_ResultPoint(const FE_Vector3D& p) : point_(p) {}
  FE_Vector3D getPoint() const { return point_; }
  void setPoint(const FE_Vector3D& p) { point_ = p; }
  // The rows in memory (every load case's without a scratch file).
  const FE_Matrix& getResults() const { return results_; }
  FE_Matrix& results() { return results_; }
  void setResults(FE_Matrix&& r) {
    results_ = std::move(r);
    scratch_ = nullptr;
  }
  // The rows of the scratch's load cases are the scratch's `slot`; `results` holds the others.
  void setResults(FE_Matrix&& r, const FE_ResultScratch* scratch, int slot) {
    results_ = std::move(r);
    scratch_ = scratch;
    slot_ = slot;
  }
  // Load cases with values, in memory or not.
  int getNumLoadCases() const { return results_.getRows() + (scratch_ ? scratch_->count() : 0); }
  // Copies the six values of load cases [first, first + count) to values (6 per case); rows
  // outside the load cases are left as they are. One read for the rows in the scratch file.
  void copyRows(int first, int count, double* values) const;
  // The rows of load cases [first, first + count), 6 values each one after another, where all of
  // them lie in memory: read in place, without a copy, for as long as the results stay. Null when
  // any of them lies in the scratch file or outside the load cases.
  const double* heldRows(int first, int count) const;
  // Every load case's rows, from memory and the scratch file.
  FE_Matrix allResults() const;
  std::size_t keptBytes() const { return results_.byteSize(); }

 private:
  // Rows [from, to) of the load cases, kept in results_ `shift` rows earlier, to values.
  void copyHeld(int from, int to, int shift, double* values) const;

  FE_Vector3D point_;
  FE_Matrix results_;
  const FE_ResultScratch* scratch_ = nullptr;
  int slot_ = 0;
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
  // The same for load cases [first, first + count), 6 values each, in one read.
  void getResultants(const FE_ResultPoint* point, int first, int count, double* values) const;
  // The point's rows of those load cases read in place (FE_ResultPoint::heldRows); null also when
  // the record is not one of this request's points.
  const double* heldResultants(const FE_ResultPoint* point, int first, int count) const;

  void print(std::ostream& os) const;
  std::size_t byteSize() const;

 private:
  ME_Element* meta_ = nullptr;
  std::vector<std::unique_ptr<FE_ResultPoint>> points_;
};
