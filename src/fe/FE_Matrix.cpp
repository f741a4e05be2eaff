/*
 * Implements a dense matrix of doubles stored row by row, with the algebra and linear solver built
 * on it. A matrix either has zeroed storage of its own or a slice of a block shared by a set made
 * in one go. The products and sums check shapes through require and return new objects. Linear
 * systems go through LUdecomp, which factors in place and records its row swaps, and then
 * LUbacksub, which needs those same factors and swaps; inverse, determinant and solve work on a
 * copy and so leave their argument unchanged.
 */
#include "fe/FE_Matrix.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <ios>
#include <new>
#include <ostream>
#include <string>
#include <utility>

#include "core/LargePages.h"
#include "fe/FE_Diagnostics.h"
#include "fe/FE_Error.h"

namespace {

void require(bool condition, const char* operation) {
  if (!condition) throw FE_Error(std::string("Matrix shapes do not agree in ") + operation);
}

// bytes of zeroed storage: mapped in large pages from large_pages::kMappedFrom up, from calloc below.
std::shared_ptr<void> zeroedBlock(std::size_t bytes) {
  // Unmapping needs the length, so the deleter carries it along.
  if (bytes >= large_pages::kMappedFrom)
    return std::shared_ptr<void>(large_pages::map(bytes), [bytes](void* q) { large_pages::unmap(q, bytes); });
  void* block = std::calloc(bytes, 1);
  if (!block) throw std::bad_alloc();
  return std::shared_ptr<void>(block, [](void* q) { std::free(q); });
}

}  // namespace

FE_Matrix::FE_Matrix(int rows, int cols) {
  resize(rows, cols);
}

FE_Matrix::FE_Matrix(const FE_Matrix& other) {
  allocateZeroed(other.rows_, other.cols_);
  if (data_) std::copy(other.data(), other.data() + size(), data());
}

// The source is left 0 x 0, so its shape still agrees with the storage it has given up.
FE_Matrix::FE_Matrix(FE_Matrix&& other) noexcept
    : rows_(std::exchange(other.rows_, 0)),
      cols_(std::exchange(other.cols_, 0)),
      data_(std::move(other.data_)) {}

FE_Matrix& FE_Matrix::operator=(const FE_Matrix& other) {
  if (this != &other) {
    // With an equal shape the present storage is reused, so a matrix from zeroedSet stays in its
    // shared block and pointers into its rows stay valid.
    if (rows_ != other.rows_ || cols_ != other.cols_ || !data_) allocateZeroed(other.rows_, other.cols_);
    if (data_) std::copy(other.data(), other.data() + size(), data());
  }
  return *this;
}

// Empties the matrix before allocating, so a failed allocation leaves a consistent 0 x 0 matrix. A
// zero or negative dimension zeroes both: 0 x 5 becomes 0 x 0.
void FE_Matrix::allocateZeroed(int rows, int cols) {
  data_.reset();
  rows_ = 0;
  cols_ = 0;
  if (rows <= 0 || cols <= 0) return;
  // Widened before multiplying, since 50000 x 50000 entries would overflow an int.
  const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
  auto* block = static_cast<double*>(std::calloc(count, sizeof(double)));
  if (!block) throw std::bad_alloc();
  data_ = std::unique_ptr<double[], Free>(block, Free{});
  rows_ = rows;
  cols_ = cols;
}

// A negative count gives an empty set; a zero or negative dimension gives count matrices of 0 x 0.
std::vector<FE_Matrix> FE_Matrix::zeroedSet(int count, int rows, int cols) {
  std::vector<FE_Matrix> set(static_cast<std::size_t>(std::max(0, count)));
  if (set.empty() || rows <= 0 || cols <= 0) return set;
  // Each matrix starts on a cache line of its own.
  const std::size_t entries = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
  // Rounds up to a multiple of 64 bytes: a 3 x 3 matrix takes 72 bytes, and (72 + 63) / 64 * 64 =
  // 128.
  const std::size_t stride = (entries * sizeof(double) + 63) / 64 * 64;
  std::shared_ptr<void> block = zeroedBlock(stride * set.size());
  auto* bytes = static_cast<char*>(block.get());
  for (std::size_t k = 0; k < set.size(); ++k) {
    // The deleter is given the block because a slice cannot be freed by itself: its address is
    // generally not one that the allocator returned.
    set[k].data_ = std::unique_ptr<double[], Free>(reinterpret_cast<double*>(bytes + k * stride), Free{block});
    set[k].rows_ = rows;
    set[k].cols_ = cols;
  }
  return set;
}

FE_Matrix& FE_Matrix::operator=(FE_Matrix&& other) noexcept {
  if (this != &other) {
    rows_ = std::exchange(other.rows_, 0);
    cols_ = std::exchange(other.cols_, 0);
    data_ = std::move(other.data_);
  }
  return *this;
}

double& FE_Matrix::at(int row, int col) {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) throw FE_Error("Matrix index out of range");
  // Row-major position: in a 3 x 4 matrix, entry (2, 1) is at 2 * 4 + 1 = 9.
  return data_[static_cast<std::size_t>(row) * cols_ + col];
}

double FE_Matrix::at(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) throw FE_Error("Matrix index out of range");
  return data_[static_cast<std::size_t>(row) * cols_ + col];
}

// Old contents are dropped, not carried over, even when the shape stays the same.
void FE_Matrix::resize(int rows, int cols) {
  allocateZeroed(rows, cols);
}

void FE_Matrix::zero() {
  if (data_) std::fill(data(), data() + size(), 0.0);
}

std::vector<double> FE_Matrix::getRow(int row) const {
  if (row < 0 || row >= rows_) throw FE_Error("Matrix row out of range");
  const double* r = (*this)[row];
  return std::vector<double>(r, r + cols_);
}

std::vector<double> FE_Matrix::getColumn(int col) const {
  if (col < 0 || col >= cols_) throw FE_Error("Matrix column out of range");
  std::vector<double> out(rows_ > 0 ? rows_ : 0);
  for (int i = 0; i < rows_; ++i) out[i] = (*this)[i][col];
  return out;
}

// Copies the first count entries, which may be fewer than the row has; dest must have room for
// them.
void FE_Matrix::copyRow(double* dest, int row, int count) const {
  if (row < 0 || row >= rows_ || count < 0 || count > cols_) throw FE_Error("Matrix row copy out of range");
  std::copy((*this)[row], (*this)[row] + count, dest);
}

void FE_Matrix::copyColumn(double* dest, int col, int count) const {
  if (col < 0 || col >= cols_ || count < 0 || count > rows_)
    throw FE_Error("Matrix column copy out of range");
  // Neighbours in a column lie cols_ entries apart, so this cannot be one block copy.
  for (int i = 0; i < count; ++i) dest[i] = (*this)[i][col];
}

FE_Matrix FE_Matrix::operator*(const FE_Matrix& b) const {
  return multiply(*this, b);
}
std::vector<double> FE_Matrix::operator*(const std::vector<double>& v) const {
  return multiplyVector(*this, v);
}
FE_Matrix FE_Matrix::operator*(double s) const {
  return scale(s, *this);
}
FE_Matrix FE_Matrix::operator+(const FE_Matrix& b) const {
  return add(*this, b);
}
FE_Matrix FE_Matrix::operator-(const FE_Matrix& b) const {
  return subtract(*this, b);
}
FE_Matrix FE_Matrix::operator-() const {
  return scale(-1.0, *this);
}

std::vector<double> operator*(const std::vector<double>& v, const FE_Matrix& m) {
  return vectorTimesMatrix(v, m);
}
FE_Matrix operator*(double s, const FE_Matrix& m) {
  return scale(s, m);
}

std::ostream& operator<<(std::ostream& os, const FE_Matrix& m) {
  // The format stays set on the stream after the matrix is printed.
  os << std::scientific;
  for (int i = 0; i < m.getRows(); ++i) {
    for (int j = 0; j < m.getCols(); ++j) os << m[i][j] << "  ";
    os << '\n';
  }
  return os;
}

// b may have more rows than a has columns; the surplus is ignored. The i, k, j loop order runs
// along rows of b and c, which are contiguous in memory, and relies on c starting at zero.
FE_Matrix multiply(const FE_Matrix& a, const FE_Matrix& b) {
  const int m = a.getRows(), n = a.getCols(), p = b.getCols();
  require(b.getRows() >= n, "multiply");
  FE_Matrix c(m, p);
  for (int i = 0; i < m; ++i)
    for (int k = 0; k < n; ++k) {
      const double aik = a[i][k];
      // Skips work for sparse rows. It also means an infinity or NaN in b has no effect where a
      // holds a zero.
      if (aik == 0.0) continue;
      const double* bk = b[k];
      double* ci = c[i];
      for (int j = 0; j < p; ++j) ci[j] += aik * bk[j];
    }
  return c;
}

// Forms the product of a transposed and b without building the transpose: each row k of both adds
// its share to c. Unlike in multiply, the row counts must be equal.
FE_Matrix transposeTimes(const FE_Matrix& a, const FE_Matrix& b) {
  const int m = a.getRows(), n = a.getCols(), p = b.getCols();
  require(b.getRows() == m, "transposeTimes");
  FE_Matrix c(n, p);
  for (int k = 0; k < m; ++k)
    for (int i = 0; i < n; ++i) {
      const double aki = a[k][i];
      if (aki == 0.0) continue;
      for (int j = 0; j < p; ++j) c[i][j] += aki * b[k][j];
    }
  return c;
}

// Entry (i, j) is the dot product of row i of a and row j of b, so no transpose is built. Surplus
// columns of b are ignored.
FE_Matrix timesTranspose(const FE_Matrix& a, const FE_Matrix& b) {
  const int m = a.getRows(), n = a.getCols(), p = b.getRows();
  require(b.getCols() >= n, "timesTranspose");
  FE_Matrix c(m, p);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < p; ++j) {
      double sum = 0.0;
      for (int k = 0; k < n; ++k) sum += a[i][k] * b[j][k];
      c[i][j] = sum;
    }
  return c;
}

FE_Matrix transpose(const FE_Matrix& a) {
  FE_Matrix t(a.getCols(), a.getRows());
  for (int i = 0; i < a.getRows(); ++i)
    for (int j = 0; j < a.getCols(); ++j) t[j][i] = a[i][j];
  return t;
}

FE_Matrix add(const FE_Matrix& a, const FE_Matrix& b) {
  require(a.getRows() == b.getRows() && a.getCols() == b.getCols(), "add");
  FE_Matrix c(a);
  for (int i = 0; i < a.getRows(); ++i)
    for (int j = 0; j < a.getCols(); ++j) c[i][j] += b[i][j];
  return c;
}

FE_Matrix subtract(const FE_Matrix& a, const FE_Matrix& b) {
  require(a.getRows() == b.getRows() && a.getCols() == b.getCols(), "subtract");
  FE_Matrix c(a);
  for (int i = 0; i < a.getRows(); ++i)
    for (int j = 0; j < a.getCols(); ++j) c[i][j] -= b[i][j];
  return c;
}

FE_Matrix scale(double s, const FE_Matrix& a) {
  FE_Matrix c(a);
  for (int i = 0; i < a.getRows(); ++i)
    for (int j = 0; j < a.getCols(); ++j) c[i][j] *= s;
  return c;
}

FE_Matrix stackVertical(const FE_Matrix& a, const FE_Matrix& b) {
  const int n = a.getCols();
  // An empty b is let through by its row count, because an empty matrix reports zero columns as
  // well. A wider b is cut to the width of a.
  require(b.getRows() == 0 || b.getCols() >= n, "stackVertical");
  FE_Matrix c(a.getRows() + b.getRows(), n);
  for (int i = 0; i < a.getRows(); ++i) a.copyRow(c[i], i, n);
  for (int i = 0; i < b.getRows(); ++i) b.copyRow(c[a.getRows() + i], i, n);
  return c;
}

FE_Matrix stackHorizontal(const FE_Matrix& a, const FE_Matrix& b) {
  const int m = a.getRows(), n = a.getCols(), q = b.getCols();
  // b may be taller than a; only its first m rows are used.
  require(b.getRows() >= m, "stackHorizontal");
  FE_Matrix c(m, n + q);
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) c[i][j] = a[i][j];
    for (int j = 0; j < q; ++j) c[i][n + j] = b[i][j];
  }
  return c;
}

// v may be shorter than a row, in which case the missing entries count as zeros; a longer v raises
// an error.
std::vector<double> multiplyVector(const FE_Matrix& m, const std::vector<double>& v) {
  require(static_cast<int>(v.size()) <= m.getCols(), "multiplyVector");
  std::vector<double> out(m.getRows() > 0 ? m.getRows() : 0, 0.0);
  for (int i = 0; i < m.getRows(); ++i) {
    double sum = 0.0;
    for (std::size_t j = 0; j < v.size(); ++j) sum += m[i][j] * v[j];
    out[i] = sum;
  }
  return out;
}

// Adds up the rows of m weighted by v, which follows the storage order. Rows beyond the length of
// v contribute nothing.
std::vector<double> vectorTimesMatrix(const std::vector<double>& v, const FE_Matrix& m) {
  require(static_cast<int>(v.size()) <= m.getRows(), "vectorTimesMatrix");
  std::vector<double> out(m.getCols() > 0 ? m.getCols() : 0, 0.0);
  for (std::size_t i = 0; i < v.size(); ++i)
    for (int j = 0; j < m.getCols(); ++j) out[j] += v[i] * m[i][j];
  return out;
}

// The result has the length of a, and further entries of b are ignored; subtractVectors and
// dotProduct follow the same rule.
std::vector<double> addVectors(const std::vector<double>& a, const std::vector<double>& b) {
  require(b.size() >= a.size(), "addVectors");
  std::vector<double> out(a);
  for (std::size_t i = 0; i < a.size(); ++i) out[i] += b[i];
  return out;
}

std::vector<double> subtractVectors(const std::vector<double>& a, const std::vector<double>& b) {
  require(b.size() >= a.size(), "subtractVectors");
  std::vector<double> out(a);
  for (std::size_t i = 0; i < a.size(); ++i) out[i] -= b[i];
  return out;
}

std::vector<double> negateVector(const std::vector<double>& a) {
  return scaleVector(-1.0, a);
}

std::vector<double> scaleVector(double s, const std::vector<double>& a) {
  std::vector<double> out(a);
  for (double& x : out) x *= s;
  return out;
}

std::vector<double> scaleVector(const std::vector<double>& a, double s) {
  return scaleVector(s, a);
}

double dotProduct(const std::vector<double>& a, const std::vector<double>& b) {
  require(b.size() >= a.size(), "dotProduct");
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

double norm(const std::vector<double>& a) {
  return norm(a.data(), static_cast<int>(a.size()));
}

double norm(const double* a, int count) {
  double sum = 0.0;
  for (int i = 0; i < count; ++i) sum += a[i] * a[i];
  return std::sqrt(sum);
}

// Uses the first three entries of each: (1, 0, 0) and (0, 1, 0) give (0, 0, 1).
std::vector<double> crossProduct(const std::vector<double>& a, const std::vector<double>& b) {
  require(a.size() >= 3 && b.size() >= 3, "crossProduct");
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// dest may be a or b itself, since each index is read before it is written.
void addArrays(double* dest, const double* a, const double* b, int count) {
  for (int i = 0; i < count; ++i) dest[i] = a[i] + b[i];
}

void subtractArrays(double* dest, const double* a, const double* b, int count) {
  for (int i = 0; i < count; ++i) dest[i] = a[i] - b[i];
}

// Crout's method with scaled partial pivoting. Afterwards a holds U on and above the diagonal and,
// below it, L, whose unit diagonal is not stored. A singular matrix returns false, but the
// factorisation still runs to the end.
bool LUdecomp(FE_Matrix& a, std::vector<int>& pivots, double& sign) {
  constexpr double kTiny = 1.0e-20;
  const int n = a.getRows();
  require(a.getCols() == n, "LUdecomp");
  std::vector<double> scale(n > 0 ? n : 0, 0.0);
  sign = 1.0;
  bool regular = true;
  if (static_cast<int>(pivots.size()) != n) pivots.resize(n > 0 ? n : 0, 0);
  for (int i = 0; i < n; ++i) {
    double big = 0.0;
    for (int j = 0; j < n; ++j) {
      const double t = std::fabs(a[i][j]);
      if (t > big) big = t;
    }
    if (big == 0.0) {
      feDiagnostics() << "Singular matrix in LUdecomp(...).";
      regular = false;
    }
    // The inverse of the row's largest entry makes pivots comparable between rows of different
    // magnitude. A zero row gets 0 and so never shows any merit.
    scale[i] = big == 0.0 ? 0.0 : 1.0 / big;
  }
  for (int j = 0; j < n; ++j) {
    // Entries of U in column j. They go from the top down because each one uses those above it.
    for (int i = 0; i < j; ++i) {
      double sum = a[i][j];
      for (int k = 0; k < i; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
    }
    double big = 0.0;
    int imax = j;
    // From the diagonal down the entries are reduced but not yet divided, as the pivot is still to
    // be chosen among them.
    for (int i = j; i < n; ++i) {
      double sum = a[i][j];
      for (int k = 0; k < j; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
      // For the rows (2, 1) and (4, 8) the merits in column 0 are 2 / 2 = 1 and 4 / 8 = 0.5, so
      // row 0 stays the pivot although 4 is larger.
      const double merit = scale[i] * std::fabs(sum);
      // On equal merit the later row wins.
      if (merit >= big) {
        big = merit;
        imax = i;
      }
    }
    if (imax != j) {
      // Whole rows are swapped, including the part of L already found, so the factors stay those
      // of one reordered matrix. Each swap flips the determinant's sign.
      for (int k = 0; k < n; ++k) std::swap(a[imax][k], a[j][k]);
      sign = -sign;
      // Row j's old scale moves down with it; the new pivot row needs none, being finished.
      scale[imax] = scale[j];
    }
    // Records the swap made at step j, not the final row order, so the swaps must be replayed in
    // sequence.
    pivots[j] = imax;
    if (a[j][j] == 0.0) {
      // Stands in for an exact zero so that the division below stays possible; the false result
      // tells the caller.
      a[j][j] = kTiny;
      regular = false;
    }
    if (j != n - 1) {
      const double inv = 1.0 / a[j][j];
      for (int i = j + 1; i < n; ++i) a[i][j] *= inv;
    }
  }
  return regular;
}

// Overwrites b with the solution. With the factors {4, 6}, {0, 2} and pivots {1, 1} of the matrix
// {0, 2}, {4, 6}, b = (2, 10) becomes (10, 2) going forward, then 2 / 2 = 1 and (10 - 6 * 1) / 4 =
// 1.
void LUbacksub(const FE_Matrix& a, std::vector<double>& b, const std::vector<int>& pivots) {
  const int n = a.getRows();
  require(a.getCols() == n && static_cast<int>(b.size()) >= n && static_cast<int>(pivots.size()) >= n,
          "LUbacksub");
  // Row of the first non-zero right-hand value. Leading zeros contribute nothing to the sums,
  // which saves work on the unit vectors that inverse passes in.
  int first = -1;
  for (int i = 0; i < n; ++i) {
    const int p = pivots[i];
    require(p >= 0 && p < n, "LUbacksub");
    double sum = b[p];
    // Replays the swap of step i while substituting; b[p] has to be read before it is overwritten.
    b[p] = b[i];
    if (first >= 0) {
      for (int k = first; k < i; ++k) sum -= a[i][k] * b[k];
    } else if (sum != 0.0) {
      first = i;
    }
    b[i] = sum;
  }
  // Runs upward because each unknown needs those below it.
  for (int i = n - 1; i >= 0; --i) {
    double sum = b[i];
    for (int k = i + 1; k < n; ++k) sum -= a[i][k] * b[k];
    b[i] = sum / a[i][i];
  }
}

namespace {

// Factors a copy and turns LUdecomp's false result into an error, so callers only get usable
// factors.
FE_Matrix decomposeOrThrow(const FE_Matrix& a, std::vector<int>& pivots, const char* operation) {
  FE_Matrix lu(a);
  double sign = 1.0;
  if (!LUdecomp(lu, pivots, sign)) throw FE_Error(std::string("Singular matrix in ") + operation);
  return lu;
}

}  // namespace

// Factors once, then solves for each unit vector; the solution for the i-th is column i of the
// inverse.
FE_Matrix inverse(const FE_Matrix& a) {
  const int n = a.getRows();
  std::vector<int> pivots;
  FE_Matrix lu = decomposeOrThrow(a, pivots, "inverse");
  FE_Matrix out(n, n);
  for (int i = 0; i < n; ++i) {
    std::vector<double> col(n, 0.0);
    col[i] = 1.0;
    LUbacksub(lu, col, pivots);
    for (int k = 0; k < n; ++k) out[k][i] = col[k];
  }
  return out;
}

// A singular matrix gives 0 here instead of an error. Otherwise it is the swap sign times the
// diagonal of U: {0, 2}, {4, 6} needs one swap, so -1 * 4 * 2 = -8.
double determinant(const FE_Matrix& a) {
  FE_Matrix lu(a);
  std::vector<int> pivots;
  double sign = 1.0;
  if (!LUdecomp(lu, pivots, sign)) return 0.0;
  for (int i = 0; i < lu.getRows(); ++i) sign *= lu[i][i];
  return sign;
}

// Solves for each column of b with one factorisation. Rows of b beyond the size of a are ignored.
FE_Matrix solve(const FE_Matrix& a, const FE_Matrix& b) {
  const int n = a.getRows();
  require(b.getRows() >= n, "solve");
  std::vector<int> pivots;
  FE_Matrix lu = decomposeOrThrow(a, pivots, "solve");
  FE_Matrix out(n, b.getCols());
  for (int i = 0; i < b.getCols(); ++i) {
    std::vector<double> col = b.getColumn(i);
    LUbacksub(lu, col, pivots);
    for (int k = 0; k < n; ++k) out[k][i] = col[k];
  }
  return out;
}

std::vector<double> solve(const FE_Matrix& a, const std::vector<double>& b) {
  const int n = a.getRows();
  require(static_cast<int>(b.size()) >= n, "solve");
  std::vector<int> pivots;
  FE_Matrix lu = decomposeOrThrow(a, pivots, "solve");
  std::vector<double> x(b);
  LUbacksub(lu, x, pivots);
  // The result keeps the length of b, so entries past the unknowns are cleared: with 3 unknowns
  // and 5 values, x[3] and x[4] become 0.
  for (std::size_t i = n; i < x.size(); ++i) x[i] = 0.0;
  return x;
}
