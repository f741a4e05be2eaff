#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "fe/FE_FrameElem.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Matrix.h"

class FE_Element;
class FE_ElementResultant;
class FE_ResultScratch;
class FE_Node;
class ME_Element;

// The solution of an analysis, stored once: one row per kept load case, every equation. The
// solver hands its block over without a copy; nodes and elements read from it. A load case whose
// results are read at the result points only may be solved without keeping its row: it counts
// among the load cases, its resultants are filled, and its row is absent (nullptr).
class FE_Result {
 public:
  FE_Result();
  FE_Result(const FE_Result&) = delete;
  FE_Result& operator=(const FE_Result&) = delete;
  virtual ~FE_Result();

  // Sized and zeroed, every row kept; no rows when either count is zero.
  void allocate(int loadCases, int equations);
  // Takes the block (load cases x equations) as the solution, every row kept.
  void adoptSolutions(FE_Matrix&& solutions);
  // Takes the rows of the kept load cases, in the order of the cases: rowOfCase[lc] is the row
  // of case lc, -1 for a case solved without keeping its row.
  void adoptKeptSolutions(FE_Matrix&& rows, std::vector<int> rowOfCase, int equations);
  void setSolution(int loadCase, int count, const double* values);
  // Row lc, or nullptr when the store holds no such row.
  const double* getSolution(int loadCase) const;
  // The load cases solved, kept or not.
  int getNumLoadCases() const { return numCases_; }
  int getNumEquations() const { return numEquations_; }
  bool keepsEveryCase() const { return rowOf_.empty(); }
  // The kept rows (every load case's when keepsEveryCase).
  const FE_Matrix& getSolutions() const { return solutions_; }
  // While a reader needs rows the store does not keep (the printout), the caller lends a block of
  // the rows of load cases [first, first + rows) (load cases x equations) that getSolution reads
  // instead, answering nullptr for the cases outside it; nullptr ends the loan.
  void lendCases(const FE_Matrix* rows, int first = 0) const {
    lent_ = rows;
    lentFirst_ = rows ? first : 0;
  }

  void distributeToNodes(const std::vector<std::unique_ptr<FE_Node>>& nodes);
  void computeElementResults(const std::vector<std::unique_ptr<FE_Element>>& elements,
                             const FE_LoadCases* loadCases);
  // Every request's values: the frames' in blocks of load cases shared out over threads (0:
  // every usable core), the monitor asked on the calling thread between blocks (a false answer
  // stops the work with FE_Cancelled), then the other members'.
  void computeResultants(const FE_LoadCases& loadCases, const std::function<bool()>& monitor = {},
                         int threads = 0);
  // The same in steps, for a solve that hands on blocks of load cases as they are solved:
  // prepareResultants sizes every point's rows (zero) and groups the frames' points by element;
  // computeResultantRows fills rows [first, first + count) of the frames' points, from any
  // thread, for rows no other call fills at the same time; computeOtherResultants the rest.
  // The rows of load cases [scratchFirst, scratchFirst + scratchCount) of the frames' points go
  // to a scratch file rather than memory (none with a count of zero); FE_Error when the file
  // cannot be made.
  void prepareResultants(const FE_LoadCases& loadCases, int scratchFirst = 0, int scratchCount = 0);
  // Without rows, the solutions are read from the store; with them, rows holds the solutions of
  // cases first, first + 1, ... one after another, `equations` values each.
  void computeResultantRows(const FE_LoadCases& loadCases, int first, int count,
                            const double* rows = nullptr) const;
  void computeOtherResultants(const FE_LoadCases& loadCases);
  // The store of the kept rows, which the solver solves in place.
  FE_Matrix& solutionStore() { return solutions_; }
  void addResultant(ME_Element* meta, const std::vector<FE_Vector3D>& points);
  FE_ElementResultant* newResultant();
  const std::vector<std::unique_ptr<FE_ElementResultant>>& getElementResultants() const {
    return resultants_;
  }

  void printNodes(std::ostream& os, const std::vector<std::unique_ptr<FE_Node>>& nodes) const;
  void printElementResults(std::ostream& os, const std::vector<std::unique_ptr<FE_Element>>& elements) const;
  void printMetaResults(std::ostream& os, const std::vector<std::unique_ptr<ME_Element>>& metas) const;
  void printResultants(std::ostream& os) const;

  // Drops the solutions and the resultants' values (the requests stay), the scratch file with
  // them: what a stopped run leaves, so that nothing half computed is read.
  void discardValues();

  // Bytes held in memory by the kept rows and the resultant requests (not the scratch file's).
  std::size_t byteSize() const;

 private:
  // The frames' result points on one element and their rows.
  struct ResultGroup {
    const FE_FrameElem* element;
    std::vector<double> xs;  // the points' local x
    std::vector<FE_Matrix*> results;
    std::vector<int> slots;  // the points' places in the scratch file
  };
  std::vector<std::unique_ptr<FE_ElementResultant>> resultants_;
  std::vector<ResultGroup> groups_;
  std::unique_ptr<FE_ResultScratch> scratch_;
  std::vector<FE_FrameElem::CaseBodyLoads> caseBodies_;
  FE_Matrix solutions_;
  std::vector<int> rowOf_;  // empty: row lc is case lc
  int numCases_ = 0;
  int numEquations_ = 0;
  mutable const FE_Matrix* lent_ = nullptr;
  mutable int lentFirst_ = 0;
};
