/*
 * Maps a node's fields to global equations and reads the node's values out of the shared result
 * store. Field identifiers and first equations are parallel lists, filled during numbering. Value
 * access goes through solutionRow, which finds the node's first entry in a load case's row, and
 * the fields then follow one another from there. The fields must therefore be normalized and
 * numbered, and a result attached, before values can be read.
 */
#include "fe/FE_Node.h"

#include <algorithm>
#include <ios>
#include <ostream>
#include <string>

#include "fe/FE_Diagnostics.h"
#include "fe/FE_Error.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_Result.h"

int FE_Node::fieldDOFs(int fieldID) {
  switch (fieldID) {
    case kDisplacement:
      return displacementDOFs();
    case kRotation:
      return rotationDOFs();
    case kPressure:
      return pressureDOFs();
    default:
      return 0;
  }
}

// The sort is needed for more than order: std::unique removes only neighbouring repeats. Fields 1,
// 0, 1, 0 become 0, 1.
void FE_Node::normalizeFields() {
  std::sort(fieldIDs_.begin(), fieldIDs_.end());
  fieldIDs_.erase(std::unique(fieldIDs_.begin(), fieldIDs_.end()), fieldIDs_.end());
}

// Stopping at the shorter list gives -1 for a node that has fields but has not been numbered yet.
int FE_Node::firstEquationOf(int fieldID) const {
  for (std::size_t i = 0; i < fieldIDs_.size() && i < firstEqnIDs_.size(); ++i)
    if (fieldIDs_[i] == fieldID) return firstEqnIDs_[i];
  return -1;
}

// With displacement starting at equation 6 and rotation at 9, the result is 6, 7, 8, 9, 10, 11. An
// unknown field is reported and takes no place in the list.
void FE_Node::getEquationIDs(std::vector<int>& ids) const {
  ids.assign(totalDOFs_ > 0 ? totalDOFs_ : 0, 0);
  std::size_t at = 0;
  for (std::size_t i = 0; i < fieldIDs_.size() && i < firstEqnIDs_.size(); ++i) {
    const int count = fieldDOFs(fieldIDs_[i]);
    if (count == 0) {
      feDiagnostics() << "Unknown FieldSolnID : " << fieldIDs_[i] << '\n'
                      << "for Global Node ID : " << globalNodeID_ << '\n';
      continue;
    }
    // The size check keeps the writes inside the vector should the fields add up to more than the
    // stored DOF total.
    for (int k = 0; k < count && at < ids.size(); ++k) ids[at++] = firstEqnIDs_[i] + k;
  }
}

int FE_Node::getNumSolutions() const {
  return solutions_ ? solutions_->getNumLoadCases() : 0;
}

// Answers nullptr when no result is attached, the node is not numbered, its equations reach past
// the row, or the result does not hold the case. A node starting at equation 6 with 6 DOFs needs a
// row of at least 12 values.
const double* FE_Node::solutionRow(int loadCase) const {
  if (!solutions_ || firstEqnIDs_.empty()) return nullptr;
  if (firstEqnIDs_.front() + totalDOFs_ > solutions_->getNumEquations()) return nullptr;
  const double* row = solutions_->getSolution(loadCase);
  return row ? row + firstEqnIDs_.front() : nullptr;
}

std::vector<double> FE_Node::getFieldSolution(int loadCase, int fieldID) const {
  const double* row = solutionRow(loadCase);
  if (!row) return {};
  int offset = 0;
  for (int id : fieldIDs_) {
    // The offset is the DOF count of the fields before this one: rotation after displacement
    // starts 3 values into the node's part.
    if (id == fieldID) return std::vector<double>(row + offset, row + offset + fieldDOFs(id));
    offset += fieldDOFs(id);
  }
  return {};
}

// Writes straight into the row that the attached result hands out, so other readers of that row
// see the change. Values beyond the node's DOF total are ignored.
void FE_Node::setNodalSolution(int loadCase, int count, const double* values) {
  double* row = const_cast<double*>(solutionRow(loadCase));
  if (!row) throw FE_Error("Node " + name_ + " has no solution row " + std::to_string(loadCase));
  std::copy(values, values + std::min(count, totalDOFs_), row);
}

void FE_Node::getNodalSolution(int loadCase, int count, double* values) const {
  const double* row = solutionRow(loadCase);
  if (!row) throw FE_Error("Node " + name_ + " has no solution row " + std::to_string(loadCase));
  // When count exceeds the DOF total, the remaining entries of values keep what they held.
  std::copy(row, row + std::min(count, totalDOFs_), values);
}

void FE_Node::print(std::ostream& os) const {
  print(os, getNumSolutions(), [this](int r) { return solutionRow(r); });
}

void FE_Node::print(std::ostream& os, int cases, const std::function<const double*(int)>& rowOf) const {
  os << " NODE : " << name_ << '\n'
     << "   globalNodeID_ = " << globalNodeID_ << '\n'
     << "   Total Nodal DOFs = " << totalDOFs_ << '\n'
     << "   Field Solution Identifiers:  ";
  for (int id : fieldIDs_) os << "  " << id;
  os << '\n' << "   First Global EqnID of Field: ";
  for (int eqn : firstEqnIDs_) os << "  " << eqn;
  os << '\n' << '\n';
  for (int r = 0; r < cases; ++r) {
    const double* row = rowOf(r);
    // The first case without a row ends the listing, even if later cases have one.
    if (!row) break;
    os << "   Nodal Solutions for Load Case: " << r << '\n'
       << "   ------------------------------------" << '\n';
    int v = 0;
    for (int id : fieldIDs_) {
      switch (id) {
        case kDisplacement:
          os << "   DISPLACEMENTS:  x displacement = " << row[v] << '\n'
             << "                   y displacement = " << row[v + 1] << '\n'
             << "                   z displacement = " << row[v + 2] << '\n'
             << '\n';
          break;
        case kRotation:
          os << "   ROTATIONS:      x rotation = " << row[v] << '\n'
             << "                   y rotation = " << row[v + 1] << '\n'
             << "                   z rotation = " << row[v + 2] << '\n'
             << '\n';
          break;
        case kPressure:
          os << "   PRESSURE:       H = " << row[v] << '\n' << '\n';
          break;
        default:
          break;
      }
      v += fieldDOFs(id);
    }
    os << '\n';
  }
  os << '\n';
}

void FE_Node::printSolutionMatrix(std::ostream& os) const {
  if (!printFlag_) return;
  os << "  " << name_ << "     " << totalDOFs_ << '\n';
  const int cases = getNumSolutions();
  // The stream is left in scientific notation for whatever is written after this.
  os << std::scientific;
  for (int r = 0; r < cases; ++r) {
    const double* row = solutionRow(r);
    if (!row) break;
    for (int k = 0; k < totalDOFs_; ++k) os << row[k] << "  ";
    os << '\n';
  }
}
