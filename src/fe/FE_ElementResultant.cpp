/*
 * Stores and reads back the six resultants per load case at points along a member. compute asks
 * the meta-element for all the points at once and hands one matrix to each; later reads go through
 * the point, which joins rows in memory with rows a scratch file holds. Callers name a point by
 * its address, and a point the request does not own leaves their values untouched, or gives null
 * for an in-place read.
 */
#include "fe/FE_ElementResultant.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fe/FE_ResultScratch.h"
#include "fe/ME_Element.h"

void FE_ResultPoint::copyRows(int first, int count, double* values) const {
  const int cases = getNumLoadCases();
  const int from = std::max(0, first);
  const int to = std::min(cases, first + std::max(0, count));
  if (from >= to) return;
  // With cases 3 to 5 in the scratch file, a request for [2, 7) copies case 2 from memory, reads 3
  // to 5 from the file and takes case 6 from memory row 3. Without a scratch file both bounds
  // equal the number of cases, so the first copy does everything.
  const int held = scratch_ ? scratch_->first() : cases;
  const int heldEnd = scratch_ ? scratch_->first() + scratch_->count() : cases;
  // Before the scratch's cases, in it, after it; the rows in memory a run at a time.
  copyHeld(from, std::min(to, held), 0, values + 6 * (from - first));
  if (scratch_ && std::max(from, held) < std::min(to, heldEnd)) {
    const int a = std::max(from, held);
    scratch_->read(slot_, a, std::min(to, heldEnd) - a, values + 6 * (a - first));
  }
  const int after = std::max(from, heldEnd);
  copyHeld(after, to, heldEnd - held, values + 6 * (after - first));
}

void FE_ResultPoint::copyHeld(int from, int to, int shift, double* values) const {
  if (from >= to) return;
  // Rows six wide lie one after another, so a single copy takes the run; wider rows need a copy
  // each of their first six values.
  if (results_.getCols() == 6) {
    const double* rows = results_[from - shift];
    std::copy(rows, rows + 6 * static_cast<std::size_t>(to - from), values);
    return;
  }
  for (int l = from; l < to; ++l)
    std::copy(results_[l - shift], results_[l - shift] + 6, values + 6 * (l - from));
}

const double* FE_ResultPoint::heldRows(int first, int count) const {
  if (first < 0 || count <= 0 || results_.getCols() != 6) return nullptr;
  // Summed in 64 bits so that a large first plus count cannot overflow.
  const long long end = static_cast<long long>(first) + count;
  if (!scratch_) return end <= results_.getRows() ? results_[first] : nullptr;
  // Before the scratch's cases, or after them (kept that many rows earlier).
  const int held = scratch_->first();
  const int shift = scratch_->count();
  if (end <= held) return results_[first];
  // With cases 3 to 5 in the file and ten in all, cases 6 to 9 are rows 3 to 6: end 10 less 3 is
  // 7, the number of rows kept.
  if (first >= held + shift && end - shift <= results_.getRows()) return results_[first - shift];
  return nullptr;
}

FE_Matrix FE_ResultPoint::allResults() const {
  if (!scratch_) return results_;
  FE_Matrix all(getNumLoadCases(), 6);
  copyRows(0, all.getRows(), all.data());
  return all;
}

void FE_ElementResultant::addPoint(std::unique_ptr<FE_ResultPoint> point) {
  if (point) points_.push_back(std::move(point));
}

std::vector<FE_Vector3D> FE_ElementResultant::getLocations() const {
  std::vector<FE_Vector3D> out;
  out.reserve(points_.size());
  for (const auto& p : points_) out.push_back(p->getPoint());
  return out;
}

void FE_ElementResultant::compute(const FE_LoadCases& loadCases) {
  if (!meta_) return;
  std::vector<FE_Matrix> results = meta_->resultantsAt(getLocations(), loadCases);
  // The shorter list sets the bound: a point without a result keeps what it had.
  for (std::size_t k = 0; k < points_.size() && k < results.size(); ++k) points_[k]->setResults(std::move(results[k]));
}

void FE_ElementResultant::getResultant(const FE_ResultPoint* point, int loadCase, double* values) const {
  auto it = std::find_if(points_.begin(), points_.end(), [point](const auto& p) { return p.get() == point; });
  if (it == points_.end()) return;
  (*it)->copyRows(loadCase, 1, values);
}

void FE_ElementResultant::getResultants(const FE_ResultPoint* point, int first, int count, double* values) const {
  auto it = std::find_if(points_.begin(), points_.end(), [point](const auto& p) { return p.get() == point; });
  if (it != points_.end()) (*it)->copyRows(first, count, values);
}

const double* FE_ElementResultant::heldResultants(const FE_ResultPoint* point, int first, int count) const {
  auto it = std::find_if(points_.begin(), points_.end(), [point](const auto& p) { return p.get() == point; });
  return it != points_.end() ? (*it)->heldRows(first, count) : nullptr;
}

void FE_ElementResultant::print(std::ostream& os) const {
  for (const auto& p : points_) {
    os << " Resultant Force for Meta : " << (meta_ ? meta_->getName() : std::string())
       << " at local x = " << p->getPoint() << '\n';
    // A point at a time: the rows in the scratch file are read back for as long as it prints.
    FE_Matrix read;
    if (p->getResults().getRows() < p->getNumLoadCases()) read = p->allResults();
    const FE_Matrix& r = read.getRows() > 0 ? read : p->getResults();
    for (int l = 0; l < r.getRows(); ++l) {
      os << "   Load Case : " << l << "  Resultant : ";
      for (int k = 0; k < r.getCols(); ++k) os << r[l][k] << "  ";
      os << '\n';
    }
    os << '\n' << '\n';
  }
}

std::size_t FE_ElementResultant::byteSize() const {
  std::size_t bytes = sizeof(*this) + points_.capacity() * sizeof(void*);
  // Counts memory only; rows in the scratch file add nothing.
  for (const auto& p : points_) bytes += sizeof(FE_ResultPoint) + p->keptBytes();
  return bytes;
}
