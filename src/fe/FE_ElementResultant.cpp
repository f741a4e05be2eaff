#include "fe/FE_ElementResultant.h"

#include <algorithm>
#include <ostream>

#include "fe/ME_Element.h"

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
  for (std::size_t k = 0; k < points_.size() && k < results.size(); ++k) points_[k]->setResults(std::move(results[k]));
}

void FE_ElementResultant::getResultant(const FE_ResultPoint* point, int loadCase, double* values) const {
  auto it = std::find_if(points_.begin(), points_.end(), [point](const auto& p) { return p.get() == point; });
  if (it == points_.end()) return;
  const FE_Matrix& r = (*it)->getResults();
  if (loadCase < 0 || loadCase >= r.getRows() || r.getCols() < 6) return;
  std::copy(r[loadCase], r[loadCase] + 6, values);
}

void FE_ElementResultant::print(std::ostream& os) const {
  for (const auto& p : points_) {
    os << " Resultant Force for Meta : " << (meta_ ? meta_->getName() : std::string())
       << " at local x = " << p->getPoint() << '\n';
    const FE_Matrix& r = p->getResults();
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
  for (const auto& p : points_) bytes += sizeof(FE_ResultPoint) + p->getResults().byteSize();
  return bytes;
}
