/*
 * Checks dense matrix arithmetic and LU solving against values worked out by hand. A small builder
 * turns flat lists into matrices for the cases on storage, products, pivoting, solving, singular
 * input and printing. LUdecomp overwrites its matrix with the factors and fills pivots and sign;
 * LUbacksub then needs those same factors and pivots, while solve and inverse take the original
 * matrix.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "fe/FE_Diagnostics.h"
#include "fe/FE_Error.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_Vector3D.h"

namespace {

// Fills row by row: with three columns, the fourth value has k = 3 and lands at [1][0]. The list
// length is not checked, so it must not exceed rows * cols.
FE_Matrix make(int rows, int cols, std::initializer_list<double> values) {
  FE_Matrix m(rows, cols);
  int k = 0;
  for (double v : values) {
    m[k / cols][k % cols] = v;
    ++k;
  }
  return m;
}

TEST(FE_Matrix, EmptyResizeAndSelfAssignment) {
  // A zero or negative dimension must give an empty matrix; keeping -1 by 2 would make the product
  // below -2.
  for (auto [r, c] : {std::pair{0, 3}, {3, 0}, {-1, 2}}) {
    FE_Matrix m(r, c);
    EXPECT_FALSE(m.hasStorage());
    EXPECT_EQ(m.getRows() * m.getCols(), 0);
  }
  FE_Matrix m = make(2, 2, {1, 2, 3, 4});
  // Resizing to the same shape still has to clear the old values.
  m.resize(2, 2);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_EQ(m[i][j], 0.0);
  FE_Matrix a = make(2, 2, {1, 2, 3, 4});
  FE_Matrix& alias = a;
  a = alias;
  EXPECT_EQ(a.getRow(1), (std::vector<double>{3, 4}));
  FE_Matrix moved(std::move(a));
  EXPECT_EQ(a.getRows(), 0);
  EXPECT_EQ(moved[1][0], 3.0);
}


// Matrices sharing one block: small ones from the heap, large ones (many megabytes) mapped apart;
// each zeroed, apart from the others, and alive while any of them holds the block.
TEST(FE_Matrix, SharedBlockSetsStayApartAndOutliveEachOther) {
  // At 8 bytes a double, five 3 x 6 matrices need 720 bytes and five 40000 x 6 ones 9.6 million.
  for (int rows : {3, 40000}) {
    std::vector<FE_Matrix> set = FE_Matrix::zeroedSet(5, rows, 6);
    ASSERT_EQ(set.size(), 5u);
    for (std::size_t k = 0; k < set.size(); ++k) {
      ASSERT_EQ(set[k].getRows(), rows);
      ASSERT_EQ(set[k].getCols(), 6);
      // Matrix k is checked after the earlier ones were filled, so an overlap between neighbours
      // would show up here as a non-zero entry.
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 6; ++c) ASSERT_EQ(set[k][r][c], 0.0) << rows << " rows, matrix " << k;
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 6; ++c) set[k][r][c] = 1000.0 * k + 6 * r + c;
    }
    // Every matrix still holds its own values after the others were written.
    for (std::size_t k = 0; k < set.size(); ++k)
      EXPECT_EQ(set[k][rows - 1][5], 1000.0 * k + 6 * (rows - 1) + 5);
    // One matrix is moved out, one copied and one resized before the set is cleared; the first two
    // must keep their values without it.
    FE_Matrix kept = std::move(set[3]);
    FE_Matrix copy = set[1];
    set[2].resize(2, 2);
    EXPECT_EQ(set[2][1][1], 0.0);
    set.clear();
    EXPECT_EQ(kept[rows - 1][5], 3000.0 + 6 * (rows - 1) + 5);
    EXPECT_EQ(copy[rows - 1][0], 1000.0 + 6 * (rows - 1));
    kept = FE_Matrix(1, 1);
    EXPECT_EQ(kept[0][0], 0.0);
  }
  EXPECT_TRUE(FE_Matrix::zeroedSet(0, 4, 6).empty());
  for (const FE_Matrix& m : FE_Matrix::zeroedSet(2, 0, 6)) EXPECT_FALSE(m.hasStorage());
}
TEST(FE_Matrix, ProductsAgainstHandValues) {
  const FE_Matrix a = make(2, 3, {1, 2, 3, 4, 5, 6});
  const FE_Matrix b = make(3, 2, {7, 8, 9, 10, 11, 12});
  EXPECT_EQ(multiply(a, b).getRow(0), (std::vector<double>{58, 64}));
  EXPECT_EQ(multiply(a, b).getRow(1), (std::vector<double>{139, 154}));
  // Entry (0, 0) is column 0 with itself, 1*1 + 4*4 = 17; timesTranspose pairs rows instead, so
  // its last entry is 16 + 25 + 36 = 77.
  EXPECT_EQ(transposeTimes(a, a).getRow(0), (std::vector<double>{17, 22, 27}));
  EXPECT_EQ(timesTranspose(a, a).getRow(1), (std::vector<double>{32, 77}));
  EXPECT_EQ(transpose(a).getRow(2), (std::vector<double>{3, 6}));
  EXPECT_EQ((a * std::vector<double>{1, 1, 1}), (std::vector<double>{6, 15}));
  EXPECT_EQ((std::vector<double>{1, 1} * a), (std::vector<double>{5, 7, 9}));
  EXPECT_EQ(stackVertical(a, a).getRows(), 4);
  EXPECT_EQ(stackHorizontal(a, a).getRow(1), (std::vector<double>{4, 5, 6, 4, 5, 6}));
  EXPECT_EQ((-a).getRow(0), (std::vector<double>{-1, -2, -3}));
  EXPECT_EQ(crossProduct({1, 0, 0}, {0, 1, 0}), (std::vector<double>{0, 0, 1}));
  EXPECT_THROW(multiply(a, a), FE_Error);
  EXPECT_THROW(add(a, b), FE_Error);
  EXPECT_THROW(a.getRow(2), FE_Error);
}

TEST(FE_Matrix, LUPivotChoice) {
  struct Case {
    const char* name;
    FE_Matrix a;
    // Entry k is the row exchanged with row k at column k, so {1, 1} means one exchange at column
    // 0 and none at column 1.
    std::vector<int> pivots;
    double sign;
  };
  const Case cases[] = {
      // merits 1/1000 and 10/10: the second row pivots column 0
      {"scaled merit", make(2, 2, {1, 1000, 10, 1}), {1, 1}, -1.0},
      // equal merits go to the later row
      {"tie", make(2, 2, {1, 0, 1, 0.5}), {1, 1}, -1.0},
      {"exchange", make(2, 2, {0, 1, 1, 0}), {1, 1}, -1.0},
      {"identity", make(2, 2, {1, 0, 0, 1}), {0, 1}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FE_Matrix lu = c.a;
    std::vector<int> pivots;
    double sign = 0;
    EXPECT_TRUE(LUdecomp(lu, pivots, sign));
    EXPECT_EQ(pivots, c.pivots);
    EXPECT_EQ(sign, c.sign);
  }
  EXPECT_DOUBLE_EQ(determinant(make(2, 2, {0, 1, 1, 0})), -1.0);
  EXPECT_DOUBLE_EQ(determinant(make(3, 3, {2, 0, 1, 1, 3, 2, 1, 1, 2})), 6.0);
}

TEST(FE_Matrix, SolveInverseAndLeadingZeros) {
  const FE_Matrix a = make(3, 3, {4, -2, 1, -2, 4, -2, 1, -2, 4});
  // x = (1, 2, 3) -> b = A x
  const std::vector<double> b = multiplyVector(a, {1, 2, 3});
  const std::vector<double> x = solve(a, b);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], i + 1.0, 1e-12);
  const FE_Matrix id = multiply(a, inverse(a));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(id[i][j], i == j ? 1.0 : 0.0, 1e-12);
  // Leading zero entries of b are skipped in the forward pass and give the same solution.
  FE_Matrix lu = a;
  std::vector<int> pivots;
  double sign;
  ASSERT_TRUE(LUdecomp(lu, pivots, sign));
  // This right side is the third unit vector, so the solution, written over it, is the third
  // column of the inverse.
  std::vector<double> zeros = {0, 0, 1};
  LUbacksub(lu, zeros, pivots);
  const FE_Matrix inv = inverse(a);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(zeros[i], inv[i][2], 1e-12);
  // A right side longer than the system keeps its length, but its extra entry comes back as 0 and
  // not 7.
  const std::vector<double> padded = solve(a, std::vector<double>{b[0], b[1], b[2], 7.0});
  EXPECT_EQ(padded.size(), 4u);
  EXPECT_EQ(padded[3], 0.0);
}

TEST(FE_Matrix, SingularIsReportedAndRefused) {
  std::ostringstream log;
  FE_DiagnosticCapture capture(log);
  FE_Matrix a = make(3, 3, {0, 0, 0, 1, 2, 3, 0, 0, 0});
  std::vector<int> pivots;
  double sign;
  EXPECT_FALSE(LUdecomp(a, pivots, sign));
  EXPECT_EQ(log.str(), "Singular matrix in LUdecomp(...).Singular matrix in LUdecomp(...).");
  // The second row is twice the first, so elimination leaves a zero pivot: inverse and solve
  // refuse it, while determinant returns 0.
  const FE_Matrix dependent = make(2, 2, {1, 2, 2, 4});
  EXPECT_THROW(inverse(dependent), FE_Error);
  EXPECT_THROW(solve(dependent, std::vector<double>{1, 2}), FE_Error);
  EXPECT_THROW(solve(dependent, make(2, 1, {1, 2})), FE_Error);
  EXPECT_EQ(determinant(dependent), 0.0);
}

TEST(FE_Matrix, PrintLeavesScientificNotation) {
  std::ostringstream os;
  os << FE_Vector3D(1, 2.5, -3);
  // Printing the matrix switches the stream to scientific notation and leaves it so; a vector
  // printed plainly before it shows exponents after it.
  os << make(2, 2, {1, 0.5, -2, 0});
  os << 0.25 << FE_Vector3D(1, 0, 0);
  EXPECT_EQ(os.str(),
            " ( 1,  2.5,  -3 )\n"
            "1.000000e+00  5.000000e-01  \n"
            "-2.000000e+00  0.000000e+00  \n"
            "2.500000e-01 ( 1.000000e+00,  0.000000e+00,  0.000000e+00 )\n");
}

}  // namespace
