#pragma once

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <iosfwd>
#include <memory>
#include <vector>

// A dense, row-addressed matrix of doubles held in one block of row-major storage. A row is
// handed out as a plain array that stays valid until the matrix is resized, assigned, moved from
// or destroyed. Row indices are checked by assertion; whole-matrix operations check shapes and
// raise FE_Error on a mismatch, so nothing reads or writes outside the storage.
class FE_Matrix {
 public:
  FE_Matrix() = default;
  // A zero or negative count gives an empty matrix without storage.
  FE_Matrix(int rows, int cols);
  FE_Matrix(const FE_Matrix& other);
  FE_Matrix(FE_Matrix&& other) noexcept;
  FE_Matrix& operator=(const FE_Matrix& other);
  FE_Matrix& operator=(FE_Matrix&& other) noexcept;
  ~FE_Matrix() = default;

  int getRows() const { return rows_; }
  int getCols() const { return cols_; }
  bool hasStorage() const { return data_ != nullptr; }

  // Inline: element loops index a small matrix in their innermost loop, and an out-of-line call
  // there keeps every running sum in memory.
  double* operator[](int row) {
    assert(row >= 0 && row < rows_);
    return data_.get() + static_cast<std::size_t>(row) * cols_;
  }
  const double* operator[](int row) const {
    assert(row >= 0 && row < rows_);
    return data_.get() + static_cast<std::size_t>(row) * cols_;
  }
  double& at(int row, int col);
  double at(int row, int col) const;
  // The whole block, row after row.
  double* data() { return data_.get(); }
  const double* data() const { return data_.get(); }

  // Releases the storage and allocates the new size filled with 0.0, even when unchanged.
  void resize(int rows, int cols);
  void zero();

  std::vector<double> getRow(int row) const;
  std::vector<double> getColumn(int col) const;
  void copyRow(double* dest, int row, int count) const;
  void copyColumn(double* dest, int col, int count) const;

  FE_Matrix operator*(const FE_Matrix& b) const;
  std::vector<double> operator*(const std::vector<double>& v) const;
  FE_Matrix operator*(double s) const;
  FE_Matrix operator+(const FE_Matrix& b) const;
  FE_Matrix operator-(const FE_Matrix& b) const;
  FE_Matrix operator-() const;

  // Memory held by the entries, in bytes.
  std::size_t byteSize() const { return size() * sizeof(double); }

  // count zeroed matrices of one shape whose entries share one block of storage, let go of with
  // the last of them. A block of many megabytes is asked of the system in large pages where it
  // gives them: their first writes then cost a fraction of what as many small pages do.
  static std::vector<FE_Matrix> zeroedSet(int count, int rows, int cols);

 private:
  // Frees storage of the matrix's own; storage in a shared block is let go of with the block.
  struct Free {
    std::shared_ptr<void> block;
    void operator()(double* p) const {
      if (!block) std::free(p);
    }
  };
  std::size_t size() const { return static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_); }
  // Zeroed storage from calloc: large blocks come as fresh zero pages without a clearing pass.
  void allocateZeroed(int rows, int cols);

  int rows_ = 0;
  int cols_ = 0;
  std::unique_ptr<double[], Free> data_;
};

std::vector<double> operator*(const std::vector<double>& v, const FE_Matrix& m);
FE_Matrix operator*(double s, const FE_Matrix& m);
// Row by row, each entry in scientific notation followed by two spaces, a line end after each
// row; the stream stays in scientific notation.
std::ostream& operator<<(std::ostream& os, const FE_Matrix& m);

FE_Matrix multiply(const FE_Matrix& a, const FE_Matrix& b);
FE_Matrix transposeTimes(const FE_Matrix& a, const FE_Matrix& b);
FE_Matrix timesTranspose(const FE_Matrix& a, const FE_Matrix& b);
FE_Matrix transpose(const FE_Matrix& a);
FE_Matrix add(const FE_Matrix& a, const FE_Matrix& b);
FE_Matrix subtract(const FE_Matrix& a, const FE_Matrix& b);
FE_Matrix scale(double s, const FE_Matrix& a);
FE_Matrix stackVertical(const FE_Matrix& a, const FE_Matrix& b);
FE_Matrix stackHorizontal(const FE_Matrix& a, const FE_Matrix& b);

std::vector<double> multiplyVector(const FE_Matrix& m, const std::vector<double>& v);
std::vector<double> vectorTimesMatrix(const std::vector<double>& v, const FE_Matrix& m);
std::vector<double> addVectors(const std::vector<double>& a, const std::vector<double>& b);
std::vector<double> subtractVectors(const std::vector<double>& a, const std::vector<double>& b);
std::vector<double> negateVector(const std::vector<double>& a);
std::vector<double> scaleVector(double s, const std::vector<double>& a);
std::vector<double> scaleVector(const std::vector<double>& a, double s);
double dotProduct(const std::vector<double>& a, const std::vector<double>& b);
double norm(const std::vector<double>& a);
double norm(const double* a, int count);
std::vector<double> crossProduct(const std::vector<double>& a, const std::vector<double>& b);
void addArrays(double* dest, const double* a, const double* b, int count);
void subtractArrays(double* dest, const double* a, const double* b, int count);

// Crout LU decomposition with implicit partial pivoting, in place. Returns false when the matrix
// is singular (a zero row, which is also reported on the diagnostics stream, or a zero pivot);
// the factors are then without meaning.
bool LUdecomp(FE_Matrix& a, std::vector<int>& pivots, double& sign);
void LUbacksub(const FE_Matrix& a, std::vector<double>& b, const std::vector<int>& pivots);
// These raise FE_Error for a singular matrix instead of returning numbers without meaning.
FE_Matrix inverse(const FE_Matrix& a);
// 0.0 for a singular matrix.
double determinant(const FE_Matrix& a);
FE_Matrix solve(const FE_Matrix& a, const FE_Matrix& b);
std::vector<double> solve(const FE_Matrix& a, const std::vector<double>& b);
