/*
 * Integrates powers of x, load resultants and load moments, divided by a section property that may
 * vary along an element. The property is held as five polynomial coefficients in x / L, which the
 * integrands evaluate at each point. One class pairs such a property with a linear load whose
 * resultant and first moment have closed forms; the other holds area and two inertias and gets its
 * force and moment by integrating the area. The integrals over [a, b] use the fixed 8-point rule,
 * so a property that divides must not reach zero there.
 */
#include "fe/FE_FunctionIntegrals.h"

#include <cmath>

#include "fe/FE_Error.h"

// Solves for the quartic through the values at x / L = 0, 1/4, 1/2, 3/4 and 1, lowest power first.
// The values 2, 2.5, 3, 3.5, 4 give {2, 2, 0, 0, 0}: a linear taper leaves no higher terms.
std::vector<double> quarterPointQuartic(const std::vector<double>& p) {
  if (p.size() == 1) return {p[0], 0, 0, 0, 0};
  if (p.size() != 5) throw FE_Error("A section property needs one or five values along the element");
  return {p[0], (-25 * p[0] + 48 * p[1] - 36 * p[2] + 16 * p[3] - 3 * p[4]) / 3,
          2 * (35 * p[0] - 104 * p[1] + 114 * p[2] - 56 * p[3] + 11 * p[4]) / 3,
          -16 * (5 * p[0] - 18 * p[1] + 24 * p[2] - 14 * p[3] + 3 * p[4]) / 3,
          32 * (p[0] - 4 * p[1] + 6 * p[2] - 4 * p[3] + p[4]) / 3};
}

namespace {

// Horner's scheme. It reads c[0] to c[4] whatever the degree, so a constant must come padded with
// zeros.
double poly(const double* c, double xi) {
  return c[0] + xi * (c[1] + xi * (c[2] + xi * (c[3] + xi * c[4])));
}

}  // namespace

FE_FunctionIntegrals::FE_FunctionIntegrals(const std::vector<double>& c, double length, double x1, double x2,
                                           double w1, double w2)
    : length_(length), x1_(x1), x2_(x2), w1_(w1), w2_(w2) {
  // Missing coefficients become zero and entries past the fifth are ignored, which keeps the array
  // fit for poly.
  for (int i = 0; i < 5; ++i) c_[i] = i < static_cast<int>(c.size()) ? c[i] : 0.0;
}

double FE_FunctionIntegrals::evaluate(double x) const {
  return poly(c_, x / length_);
}

// Integrates the load line in closed form from x1. A load from 0 at x1 = 1 to 6 at x2 = 4 gives 3
// * (0 + 6 * 3 / 6) = 9 at x = 4. x is not clamped: past x2 the same straight line is followed on.
double FE_FunctionIntegrals::resultantTo(double x) const {
  const double delta = x2_ - x1_;
  // Written as a negation so that a NaN span also returns here, before delta is divided by.
  if (x2_ < 0 || !(delta > 0)) return 0.0;
  const double t = x - x1_;
  return t * (w1_ + (w2_ - w1_) * t / (2 * delta));
}

// For the load 0 to 6 over x = 1 to 4 this gives 9 * (0 + 6 * 3 / 9) = 18 at x = 4; with the
// resultant 9 the centroid lies 2 from x1.
double FE_FunctionIntegrals::firstMomentTo(double x) const {
  const double delta = x2_ - x1_;
  if (x2_ < 0 || !(delta > 0)) return 0.0;
  const double t = x - x1_;
  return t * t * (w1_ / 2 + (w2_ - w1_) * t / (3 * delta));
}

double FE_FunctionIntegrals::integratePower(int k, double a, double b) const {
  // x^0 is 1 and x^1 is x exactly, as pow gives them.
  if (k == 0) return gaussIntegral(a, b, [&](double x) { return 1.0 / evaluate(x); });
  if (k == 1) return gaussIntegral(a, b, [&](double x) { return x / evaluate(x); });
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) / evaluate(x); });
}

namespace {

// The 8-point rule of gaussIntegral over [a, b] for several integrands at once: each point read
// once by read(x, values), every sum formed as gaussIntegral forms its own. x^0 is 1 and x^1 is x
// exactly, as pow gives them.
template <int Count, class Read>
void gaussIntegrals(double a, double b, const Read& read, double* out) {
  const double* t = kGaussAbscissas;
  const double* w = kGaussWeights;
  const double h = 0.5 * (b - a), m = 0.5 * (b + a);
  double sum[Count] = {};
  double low[Count];
  double high[Count];
  for (int i = 0; i < 4; ++i) {
    read(m - h * t[i], low);
    read(m + h * t[i], high);
    for (int k = 0; k < Count; ++k) sum[k] += w[i] * (low[k] + high[k]);
  }
  for (int k = 0; k < Count; ++k) out[k] = h * sum[k];
}

}  // namespace

void FE_FunctionIntegrals::integratePowers(double a, double b, double out[3]) const {
  gaussIntegrals<3>(
      a, b,
      [this](double x, double* v) {
        const double p = evaluate(x);
        v[0] = 1.0 / p;
        v[1] = x / p;
        // Keeps the expression integratePower uses for k = 2, on which the agreement to the last
        // bit rests.
        v[2] = std::pow(x, 2) / p;
      },
      out);
}

void FE_FunctionIntegrals::integratePowersAndLevers(double a, double b, double out[4]) const {
  gaussIntegrals<4>(
      a, b,
      [this](double x, double* v) {
        const double p = evaluate(x);
        const double lever = x - x1_;
        v[0] = 1.0 / p;
        v[1] = x / p;
        v[2] = lever / p;
        // Multiplied before it is divided, in the order integrateLever works; x * (lever / p)
        // could round differently.
        v[3] = x * lever / p;
      },
      out);
}

double FE_FunctionIntegrals::integrateLever(int k, double a, double b) const {
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) * (x - x1_) / evaluate(x); });
}

double FE_FunctionIntegrals::integrateLoadLever(int k, double a, double b) const {
  // Neither total depends on x, so both are taken once. With W = 9, S = 18 and x1 = 1, the moment
  // about x = 5 is 9 * 4 - 18 = 18, the resultant times its distance 2 from the centroid.
  const double w = totalResultant(), s = totalFirstMoment();
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) * (w * (x - x1_) - s) / evaluate(x); });
}

double FE_FunctionIntegrals::integrateResultant(int k, double a, double b) const {
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) * resultantTo(x) / evaluate(x); });
}

double FE_FunctionIntegrals::integrateMoment(int k, double a, double b) const {
  return gaussIntegral(a, b, [&](double x) {
    // Resultant and first moment are both cut off at x. A uniform load 2 from x1 = 0 gives 6 * 3 -
    // 9 = 9 at x = 3.
    return std::pow(x, k) * (resultantTo(x) * (x - x1_) - firstMomentTo(x)) / evaluate(x);
  });
}

FE_BodyForceIntegrals::FE_BodyForceIntegrals(const std::vector<double>& areas, const std::vector<double>& iyy,
                                             const std::vector<double>& izz, double length)
    : length_(length) {
  // The quartics are used only when all three properties have five values; otherwise each is held
  // constant at its first value.
  if (areas.size() == 5 && iyy.size() == 5 && izz.size() == 5) {
    area_ = quarterPointQuartic(areas);
    iyy_ = quarterPointQuartic(iyy);
    izz_ = quarterPointQuartic(izz);
  } else if (!areas.empty() && !iyy.empty() && !izz.empty()) {
    area_ = {areas[0], 0, 0, 0, 0};
    iyy_ = {iyy[0], 0, 0, 0, 0};
    izz_ = {izz[0], 0, 0, 0, 0};
  } else {
    throw FE_Error("An element without section properties carries a body load");
  }
}

double FE_BodyForceIntegrals::area(double x) const {
  return poly(area_.data(), x / length_);
}
double FE_BodyForceIntegrals::inertiaY(double x) const {
  return poly(iyy_.data(), x / length_);
}
double FE_BodyForceIntegrals::inertiaZ(double x) const {
  return poly(izz_.data(), x / length_);
}

double FE_BodyForceIntegrals::force(double a, double x) const {
  return gaussIntegral(a, x, [&](double s) { return area(s); });
}

// Equals the integral of (x - s) A(s), split so that x stays outside the integrals. Area 2 from a
// = 0 gives 3 * 6 - 9 = 9 at x = 3.
double FE_BodyForceIntegrals::moment(double a, double x) const {
  return x * force(a, x) - gaussIntegral(a, x, [&](double s) { return s * area(s); });
}

double FE_BodyForceIntegrals::integrateArea(int k, double a, double b) const {
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) * area(x); });
}
double FE_BodyForceIntegrals::integrateInverseArea(int k, double a, double b) const {
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) / area(x); });
}
double FE_BodyForceIntegrals::integrateInverseIyy(int k, double a, double b) const {
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) / inertiaY(x); });
}
double FE_BodyForceIntegrals::integrateInverseIzz(int k, double a, double b) const {
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) / inertiaZ(x); });
}
// a is both the lower limit and the point where the force starts from zero, so integrals over two
// halves of [a, b] do not add up to the whole.
double FE_BodyForceIntegrals::integrateForceOverArea(int k, double a, double b) const {
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) * force(a, x) / area(x); });
}
// Each of the 8 outer points runs two inner 8-point integrals through moment, starting at the same
// a.
double FE_BodyForceIntegrals::integrateMomentOverIyy(int k, double a, double b) const {
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) * moment(a, x) / inertiaY(x); });
}
double FE_BodyForceIntegrals::integrateMomentOverIzz(int k, double a, double b) const {
  return gaussIntegral(a, b, [&](double x) { return std::pow(x, k) * moment(a, x) / inertiaZ(x); });
}
