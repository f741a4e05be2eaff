#pragma once

#include <vector>

// The 8-point Gauss-Legendre rule's abscissas on [0, 1] (each used with its negative) and weights.
inline constexpr double kGaussAbscissas[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                              0.9602898564975363};
inline constexpr double kGaussWeights[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                            0.1012285362903763};

// 8-point Gauss-Legendre rule over [a, b] of f.
template <typename F>
double gaussIntegral(double a, double b, F f) {
  const double* t = kGaussAbscissas;
  const double* w = kGaussWeights;
  const double h = 0.5 * (b - a), m = 0.5 * (b + a);
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) sum += w[i] * (f(m - h * t[i]) + f(m + h * t[i]));
  return h * sum;
}

// The quartic in x / L through a section property given at the quarter points (five values), or
// the constant of a single value. Raises FE_Error for another count.
std::vector<double> quarterPointQuartic(const std::vector<double>& values);

// A section property P along the element together with one linear load w1 at x1 to w2 at x2
// (x2 < 0: not distributed). Integrals over [a, b] by the 8-point rule. The load's moment
// about a point is written W * (distance from x1) - S (S the load's first moment about x1), so
// nothing divides by a resultant: a load that changes sign keeps its couple.
class FE_FunctionIntegrals {
 public:
  FE_FunctionIntegrals(const std::vector<double>& coefficients, double length, double x1, double x2,
                       double w1, double w2);
  virtual ~FE_FunctionIntegrals() = default;

  double evaluate(double x) const;
  // Resultant and first moment about x1 of the load from x1 to x.
  double resultantTo(double x) const;
  double firstMomentTo(double x) const;
  double totalResultant() const { return resultantTo(x2_); }
  double totalFirstMoment() const { return firstMomentTo(x2_); }

  double integratePower(int k, double a, double b) const;
  // integratePower(k, a, b) for k = 0, 1 and 2 into out, reading the property once per point: the
  // same sums to the last bit.
  void integratePowers(double a, double b, double out[3]) const;
  // integratePower(0 and 1, a, b), then integrateLever(0 and 1, a, b), in one pass as above.
  void integratePowersAndLevers(double a, double b, double out[4]) const;
  // x^k (x - xc) / P for a point load at x1 (xc = x1).
  double integrateLever(int k, double a, double b) const;
  // x^k (W (x - x1) - S) / P with the whole load's W and S: its moment about x.
  double integrateLoadLever(int k, double a, double b) const;
  double integrateResultant(int k, double a, double b) const;
  // x^k M(x) / P, M(x) the moment about x of the part of the load before x.
  double integrateMoment(int k, double a, double b) const;

 private:
  double c_[5];
  double length_, x1_, x2_, w1_, w2_;
};

// Area and moments of inertia along the element for loads proportional to the area.
class FE_BodyForceIntegrals {
 public:
  FE_BodyForceIntegrals(const std::vector<double>& areas, const std::vector<double>& iyy,
                        const std::vector<double>& izz, double length);
  virtual ~FE_BodyForceIntegrals() = default;

  double area(double x) const;
  double inertiaY(double x) const;
  double inertiaZ(double x) const;

  double integrateArea(int k, double a, double b) const;
  double integrateInverseArea(int k, double a, double b) const;
  double integrateInverseIyy(int k, double a, double b) const;
  double integrateInverseIzz(int k, double a, double b) const;
  double integrateForceOverArea(int k, double a, double b) const;
  double integrateMomentOverIyy(int k, double a, double b) const;
  double integrateMomentOverIzz(int k, double a, double b) const;

 private:
  // N(x) = integral of A from a to x; Mw(x) = x N(x) - integral of s A(s) from a to x.
  double force(double a, double x) const;
  double moment(double a, double x) const;

  std::vector<double> area_, iyy_, izz_;
  double length_;
};
