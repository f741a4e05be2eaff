/*
 * Stores the solution rows of the load cases and works out the resultants at chosen points of the
 * meta-elements. Nodes and elements are given a pointer to this object and read from it. For
 * frames, prepareResultants groups the points by element and gives them storage, and
 * computeResultantRows then fills ranges of load cases, possibly from several threads; other
 * meta-elements are computed one by one. A range of cases can go to a scratch store, with the
 * remaining rows packed together in memory.
 */
#include "fe/FE_Result.h"

#include <algorithm>
#include <ostream>

#include "fe/FE_Element.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_Error.h"
#include "fe/FE_FrameElem.h"
#include "fe/FE_Node.h"
#include "fe/FE_ResultScratch.h"
#include "fe/FE_Threads.h"
#include "fe/ME_Element.h"
#include "fe/ME_Frame.h"

FE_Result::FE_Result() = default;

FE_Result::~FE_Result() {
  // The points were given the scratch's address, so they go before it.
  resultants_.clear();
  scratch_.reset();
  solutions_ = FE_Matrix();
}

void FE_Result::allocate(int loadCases, int equations) {
  solutions_.resize(loadCases, equations);
  // An empty map means that each load case sits in the row of its own number.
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

// Takes rows for some of the load cases; a negative entry in rowOfCase marks a case without one.
// With the map 0, -1, 1 and two rows, case 1 answers nullptr and case 2 reads row 1. Only the
// number of rows is checked, not the entries themselves.
void FE_Result::adoptKeptSolutions(FE_Matrix&& rows, std::vector<int> rowOfCase, int equations) {
  int kept = 0;
  for (int r : rowOfCase)
    if (r >= 0) ++kept;
  if (rows.getRows() != kept || (kept > 0 && rows.getCols() != equations))
    throw FE_Error("The kept solutions do not match their load cases");
  solutions_ = std::move(rows);
  numCases_ = static_cast<int>(rowOfCase.size());
  numEquations_ = equations;
  // With every case kept the map is dropped, so the rows must then come in load case order.
  if (kept == numCases_)
    rowOf_.clear();
  else
    rowOf_ = std::move(rowOfCase);
}

// Throws for a case whose row is not held. A count below the number of equations leaves the rest
// of the row as it was.
void FE_Result::setSolution(int loadCase, int count, const double* values) {
  double* row = const_cast<double*>(getSolution(loadCase));
  if (!row || count < 0 || count > numEquations_) throw FE_Error("Solution row out of range");
  std::copy(values, values + count, row);
}

const double* FE_Result::getSolution(int loadCase) const {
  if (loadCase < 0 || loadCase >= numCases_) return nullptr;
  // Lent rows take precedence over the stored ones: with lentFirst_ 32 and 16 rows, cases 32 to 47
  // are answered and the others give nullptr.
  if (lent_) {
    const int row = loadCase - lentFirst_;
    return row >= 0 && row < lent_->getRows() ? (*lent_)[row] : nullptr;
  }
  if (rowOf_.empty()) return solutions_[loadCase];
  const int row = rowOf_[static_cast<std::size_t>(loadCase)];
  return row >= 0 ? solutions_[row] : nullptr;
}

// The nodes keep this object's address, so it must outlive their reads or be detached first.
void FE_Result::distributeToNodes(const std::vector<std::unique_ptr<FE_Node>>& nodes) {
  for (const auto& n : nodes) n->attachSolutions(this);
}

void FE_Result::computeElementResults(const std::vector<std::unique_ptr<FE_Element>>& elements,
                                      const FE_LoadCases* loadCases) {
  for (const auto& e : elements) e->attachResults(this, loadCases);
}

// Has to run before computeResultantRows, and again after points are added, because the groups
// hold addresses of the points' matrices.
void FE_Result::prepareResultants(const FE_LoadCases& loadCases, int scratchFirst, int scratchCount) {
  groups_.clear();
  scratch_.reset();
  const int rows = static_cast<int>(loadCases.size());
  // Notes per case whether it has body forces or temperatures, so the row workers need not ask the
  // load case each time.
  caseBodies_.clear();
  for (const FE_LoadCase* lc : loadCases)
    caseBodies_.push_back({!lc->getBodyForces().empty(), !lc->getBodyTemperatures().empty()});
  // Cuts the scratch range to the existing cases. With 40 cases, a start of 32 and a count of 16,
  // it holds 8 cases from 32 on, and 32 rows per point stay in memory.
  const int heldFirst = std::clamp(scratchFirst, 0, rows);
  const int heldCount = std::clamp(scratchFirst + std::max(0, scratchCount), 0, rows) - heldFirst;
  int framePoints = 0;
  for (const auto& r : resultants_)
    if (dynamic_cast<const ME_Frame*>(r->getMeta())) framePoints += static_cast<int>(r->getPoints().size());
  if (heldCount > 0 && framePoints > 0)
    scratch_ = std::make_unique<FE_ResultScratch>(framePoints, heldFirst, heldCount);
  // Every frame point's rows in one block: the rows are written once each, by the solve's workers.
  std::vector<FE_Matrix> rowsOfPoints = FE_Matrix::zeroedSet(framePoints, rows - heldCount, 6);
  std::size_t nextRows = 0;
  int slot = 0;
  for (const auto& r : resultants_) {
    for (const auto& point : r->getPoints()) point->setResults(FE_Matrix());
    const auto* frame = dynamic_cast<const ME_Frame*>(r->getMeta());
    if (!frame) continue;
    for (ME_Frame::ResultGroup& g : frame->groupResultPoints(r->getLocations())) {
      // What the readers would otherwise work out on first use, worked out before the threads
      // share the element; after it they only read the model and write their own rows.
      g.element->prepareResultReading();
      ResultGroup group{g.element, {}, {}, {}};
      for (const FE_Vector3D& p : g.points) group.xs.push_back(g.element->localResultX(p));
      // The indices lead back from the element's group to the positions in the resultant's own
      // list, so grouping does not change the order of the points there.
      for (std::size_t k : g.indices) {
        FE_ResultPoint& point = *r->getPoints()[k];
        // The checked access throws if the groups name more points than were counted above.
        FE_Matrix& pointRows = rowsOfPoints.at(nextRows++);
        if (scratch_) {
          point.setResults(std::move(pointRows), scratch_.get(), slot);
          group.slots.push_back(slot++);
        } else {
          point.setResults(std::move(pointRows));
        }
        // Taken after setResults, and in the same order as the slots, which computeResultantRows
        // pairs by position.
        group.results.push_back(&point.results());
      }
      groups_.push_back(std::move(group));
    }
  }
}

// Works out cases first to first + count - 1 for all frame points, split into those before, inside
// and after the scratch range. When rows is given, it starts with the solution of case first.
// Calls running at the same time must cover separate cases, since they write to the same matrices.
void FE_Result::computeResultantRows(const FE_LoadCases& loadCases, int first, int count,
                                     const double* rows) const {
  // A few load cases at a time, every point: those rows of the solution stay in the cache while
  // all the elements read them.
  constexpr int kCaseBlock = 16;
  const auto stride = static_cast<std::size_t>(numEquations_);
  // The row written is the case number less rowBase. If the scratch holds cases 16 to 31, case 5
  // goes to memory row 5 with base 0, and case 32 to row 16 with base 16.
  auto fill = [&](int begin, int cases, const std::vector<std::vector<FE_Matrix*>>& targets, int rowBase) {
    for (int from = begin; from < begin + cases; from += kCaseBlock) {
      const int n = std::min(kCaseBlock, begin + cases - from);
      const double* blockRows = rows ? rows + static_cast<std::size_t>(from - first) * stride : nullptr;
      for (std::size_t g = 0; g < groups_.size(); ++g)
        groups_[g].element->calcResultantRows(groups_[g].xs, targets[g], loadCases, from, n,
                                              caseBodies_.data() + from, blockRows, numEquations_,
                                              rowBase);
    }
  };
  std::vector<std::vector<FE_Matrix*>> inMemory;
  for (const ResultGroup& g : groups_) inMemory.push_back(g.results);
  // Without a scratch both bounds equal the end of the range, so the first fill takes everything
  // and the other two parts are empty.
  const int heldFirst = scratch_ ? scratch_->first() : first + count;
  const int heldEnd = scratch_ ? scratch_->first() + scratch_->count() : first + count;
  const int end = first + count;
  // The cases before the scratch's, in memory at their own rows.
  if (first < std::min(end, heldFirst)) fill(first, std::min(end, heldFirst) - first, inMemory, 0);
  // The scratch's, worked out into rows of this call's own and written together.
  const int a = std::max(first, heldFirst);
  // For cases 10 to 25 and a scratch of 16 to 31, the first part is 10 to 15, this one 16 to 25,
  // and nothing comes after.
  const int b = std::min(end, heldEnd);
  if (scratch_ && a < b) {
    std::vector<std::vector<FE_Matrix>> staged(groups_.size());
    std::vector<std::vector<FE_Matrix*>> targets(groups_.size());
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      staged[g].reserve(groups_[g].results.size());
      for (std::size_t k = 0; k < groups_[g].results.size(); ++k) staged[g].emplace_back(b - a, 6);
      for (FE_Matrix& m : staged[g]) targets[g].push_back(&m);
    }
    fill(a, b - a, targets, a);
    // These entries point into staged, which has to stay alive until the write returns.
    std::vector<FE_ResultScratch::PointRows> written;
    for (std::size_t g = 0; g < groups_.size(); ++g)
      for (std::size_t k = 0; k < staged[g].size(); ++k) written.push_back({groups_[g].slots[k], staged[g][k].data()});
    scratch_->write(a, b - a, written);
  }
  // The cases after them, in memory below the rows the scratch holds.
  const int after = std::max(first, heldEnd);
  if (after < end) fill(after, end - after, inMemory, scratch_ ? scratch_->count() : 0);
}

void FE_Result::computeResultants(const FE_LoadCases& loadCases, const std::function<bool()>& monitor,
                                  int threads) {
  prepareResultants(loadCases);
  constexpr int kRowsPerJob = 16;
  const int cases = static_cast<int>(loadCases.size());
  // The division rounds up so that a partial block gets its own job: 40 cases make 3 jobs,
  // starting at 0, 16 and 32.
  feRunOnCores(
      (cases + kRowsPerJob - 1) / kRowsPerJob, threads,
      [&](int job, int) { computeResultantRows(loadCases, job * kRowsPerJob, kRowsPerJob); }, monitor);
  computeOtherResultants(loadCases);
}

// Skips frames, whose rows are filled through the groups.
void FE_Result::computeOtherResultants(const FE_LoadCases& loadCases) {
  for (const auto& r : resultants_)
    if (!dynamic_cast<const ME_Frame*>(r->getMeta())) r->compute(loadCases);
}

void FE_Result::addResultant(ME_Element* meta, const std::vector<FE_Vector3D>& points) {
  FE_ElementResultant* r = newResultant();
  r->setMeta(meta);
  for (const FE_Vector3D& p : points) r->addPoint(std::make_unique<FE_ResultPoint>(p));
}

// The pointer stays valid as the list grows, because the list holds owning pointers and not the
// objects.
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

// Lets go of the values but keeps the resultants and their points, so they can be prepared again.
// Attached nodes then report no load cases.
void FE_Result::discardValues() {
  solutions_ = FE_Matrix();
  rowOf_.clear();
  numCases_ = 0;
  numEquations_ = 0;
  lent_ = nullptr;
  lentFirst_ = 0;
  // Cleared before the points' results are replaced, since the groups point at those matrices.
  groups_.clear();
  caseBodies_.clear();
  for (const auto& r : resultants_)
    for (const auto& p : r->getPoints()) p->setResults(FE_Matrix());
  // Comes last, once no point uses the scratch any more.
  scratch_.reset();
}

// Counts the stored solution and the resultants; lent rows are not included.
std::size_t FE_Result::byteSize() const {
  std::size_t bytes = solutions_.byteSize();
  for (const auto& r : resultants_) bytes += r->byteSize();
  return bytes;
}
