#include "fe/FE_Result.h"

#include <algorithm>
#include <ostream>

#include "fe/FE_Element.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_Error.h"
#include "fe/FE_FrameElem.h"
#include "fe/FE_Node.h"
#include "fe/FE_Threads.h"
#include "fe/ME_Element.h"
#include "fe/ME_Frame.h"

FE_Result::FE_Result() = default;

FE_Result::~FE_Result() {
  resultants_.clear();
  solutions_ = FE_Matrix();
}

void FE_Result::allocate(int loadCases, int equations) {
  solutions_.resize(loadCases, equations);
  rowOf_.clear();
  numCases_ = solutions_.getRows();
  numEquations_ = solutions_.getCols();
}

void FE_Result::adoptSolutions(FE_Matrix&& solutions) {
  solutions_ = std::move(solutions);
  rowOf_.clear();
  numCases_ = solutions_.getRows();
  numEquations_ = solutions_.getCols();
}

void FE_Result::adoptKeptSolutions(FE_Matrix&& rows, std::vector<int> rowOfCase, int equations) {
  int kept = 0;
  for (int r : rowOfCase)
    if (r >= 0) ++kept;
  if (rows.getRows() != kept || (kept > 0 && rows.getCols() != equations))
    throw FE_Error("The kept solutions do not match their load cases");
  solutions_ = std::move(rows);
  numCases_ = static_cast<int>(rowOfCase.size());
  numEquations_ = equations;
  if (kept == numCases_)
    rowOf_.clear();
  else
    rowOf_ = std::move(rowOfCase);
}

void FE_Result::setSolution(int loadCase, int count, const double* values) {
  double* row = const_cast<double*>(getSolution(loadCase));
  if (!row || count < 0 || count > numEquations_) throw FE_Error("Solution row out of range");
  std::copy(values, values + count, row);
}

const double* FE_Result::getSolution(int loadCase) const {
  if (loadCase < 0 || loadCase >= numCases_) return nullptr;
  if (lent_) return loadCase < lent_->getRows() ? (*lent_)[loadCase] : nullptr;
  if (rowOf_.empty()) return solutions_[loadCase];
  const int row = rowOf_[static_cast<std::size_t>(loadCase)];
  return row >= 0 ? solutions_[row] : nullptr;
}

void FE_Result::distributeToNodes(const std::vector<std::unique_ptr<FE_Node>>& nodes) {
  for (const auto& n : nodes) n->attachSolutions(this);
}

void FE_Result::computeElementResults(const std::vector<std::unique_ptr<FE_Element>>& elements,
                                      const FE_LoadCases* loadCases) {
  for (const auto& e : elements) e->attachResults(this, loadCases);
}

void FE_Result::prepareResultants(const FE_LoadCases& loadCases) {
  groups_.clear();
  const int rows = static_cast<int>(loadCases.size());
  caseBodies_.clear();
  for (const FE_LoadCase* lc : loadCases)
    caseBodies_.push_back({!lc->getBodyForces().empty(), !lc->getBodyTemperatures().empty()});
  for (const auto& r : resultants_) {
    for (const auto& point : r->getPoints()) point->setResults(FE_Matrix());
    const auto* frame = dynamic_cast<const ME_Frame*>(r->getMeta());
    if (!frame) continue;
    for (ME_Frame::ResultGroup& g : frame->groupResultPoints(r->getLocations())) {
      // What the readers would otherwise work out on first use, worked out before the threads
      // share the element; after it they only read the model and write their own rows.
      g.element->prepareResultReading();
      ResultGroup group{g.element, {}, {}};
      for (const FE_Vector3D& p : g.points) group.xs.push_back(g.element->localResultX(p));
      for (std::size_t k : g.indices) {
        FE_ResultPoint& point = *r->getPoints()[k];
        point.setResults(FE_Matrix(rows, 6));
        group.results.push_back(&point.results());
      }
      groups_.push_back(std::move(group));
    }
  }
}

void FE_Result::computeResultantRows(const FE_LoadCases& loadCases, int first, int count,
                                     const double* rows) const {
  // A few load cases at a time, every point: those rows of the solution stay in the cache while
  // all the elements read them.
  constexpr int kCaseBlock = 16;
  const auto stride = static_cast<std::size_t>(numEquations_);
  for (int from = first; from < first + count; from += kCaseBlock) {
    const int cases = std::min(kCaseBlock, first + count - from);
    const double* blockRows = rows ? rows + static_cast<std::size_t>(from - first) * stride : nullptr;
    for (const ResultGroup& g : groups_)
      g.element->calcResultantRows(g.xs, g.results, loadCases, from, cases, caseBodies_.data() + from,
                                   blockRows, numEquations_);
  }
}

void FE_Result::computeResultants(const FE_LoadCases& loadCases, const std::function<bool()>& monitor,
                                  int threads) {
  prepareResultants(loadCases);
  constexpr int kRowsPerJob = 16;
  const int cases = static_cast<int>(loadCases.size());
  feRunOnCores(
      (cases + kRowsPerJob - 1) / kRowsPerJob, threads,
      [&](int job, int) { computeResultantRows(loadCases, job * kRowsPerJob, kRowsPerJob); }, monitor);
  computeOtherResultants(loadCases);
}

void FE_Result::computeOtherResultants(const FE_LoadCases& loadCases) {
  for (const auto& r : resultants_)
    if (!dynamic_cast<const ME_Frame*>(r->getMeta())) r->compute(loadCases);
}

void FE_Result::addResultant(ME_Element* meta, const std::vector<FE_Vector3D>& points) {
  FE_ElementResultant* r = newResultant();
  r->setMeta(meta);
  for (const FE_Vector3D& p : points) r->addPoint(std::make_unique<FE_ResultPoint>(p));
}

FE_ElementResultant* FE_Result::newResultant() {
  resultants_.push_back(std::make_unique<FE_ElementResultant>());
  return resultants_.back().get();
}

void FE_Result::printNodes(std::ostream& os, const std::vector<std::unique_ptr<FE_Node>>& nodes) const {
  for (const auto& n : nodes)
    if (n->getPrintFlag()) n->print(os);
}

void FE_Result::printElementResults(std::ostream& os,
                                    const std::vector<std::unique_ptr<FE_Element>>& elements) const {
  for (const auto& e : elements) e->printResults(os);
}

void FE_Result::printMetaResults(std::ostream& os,
                                 const std::vector<std::unique_ptr<ME_Element>>& metas) const {
  for (const auto& m : metas) m->printResults(os);
}

void FE_Result::printResultants(std::ostream& os) const {
  for (const auto& r : resultants_) r->print(os);
}

void FE_Result::discardValues() {
  solutions_ = FE_Matrix();
  rowOf_.clear();
  numCases_ = 0;
  numEquations_ = 0;
  lent_ = nullptr;
  groups_.clear();
  caseBodies_.clear();
  for (const auto& r : resultants_)
    for (const auto& p : r->getPoints()) p->setResults(FE_Matrix());
}

std::size_t FE_Result::byteSize() const {
  std::size_t bytes = solutions_.byteSize();
  for (const auto& r : resultants_) bytes += r->byteSize();
  return bytes;
}
