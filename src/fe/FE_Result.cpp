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
}

void FE_Result::adoptSolutions(FE_Matrix&& solutions) {
  solutions_ = std::move(solutions);
}

void FE_Result::setSolution(int loadCase, int count, const double* values) {
  if (loadCase < 0 || loadCase >= solutions_.getRows() || count < 0 || count > solutions_.getCols())
    throw FE_Error("Solution row out of range");
  std::copy(values, values + count, solutions_[loadCase]);
}

const double* FE_Result::getSolution(int loadCase) const {
  if (loadCase < 0 || loadCase >= solutions_.getRows()) return nullptr;
  return solutions_[loadCase];
}

void FE_Result::distributeToNodes(const std::vector<std::unique_ptr<FE_Node>>& nodes) {
  for (const auto& n : nodes) n->attachSolutions(&solutions_);
}

void FE_Result::computeElementResults(const std::vector<std::unique_ptr<FE_Element>>& elements,
                                      const FE_LoadCases* loadCases) {
  for (const auto& e : elements) e->attachResults(&solutions_, loadCases);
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

void FE_Result::computeResultantRows(const FE_LoadCases& loadCases, int first, int count) const {
  // A few load cases at a time, every point: those rows of the solution stay in the cache while
  // all the elements read them.
  constexpr int kCaseBlock = 16;
  for (int from = first; from < first + count; from += kCaseBlock) {
    const int cases = std::min(kCaseBlock, first + count - from);
    for (const ResultGroup& g : groups_)
      g.element->calcResultantRows(g.xs, g.results, loadCases, from, cases, caseBodies_.data() + from);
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
