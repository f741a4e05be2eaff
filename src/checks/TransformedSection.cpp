#include "checks/TransformedSection.h"

#include <cmath>

#include "checks/FlexureSection.h"

namespace {

// The steel's depth counts only where the steel is.
double depthIfAny(double area, double depth) {
  return area > 0.0 ? depth : 0.0;
}

// I / ((d - x) n): the modulus that turns a moment into the stress of steel at depth d; 0 for
// steel that is absent, on the axis, or without a modular ratio.
double steelModulus(double I, double x, double d, double n) {
  const double lever = (d - x) * n;
  return d > 0.0 && lever != 0.0 ? I / lever : 0.0;
}

}  // namespace

void TransformedSection::compute(const FlexureSection& section, int kind, double nCompression,
                                 double nTension, double nPrestress) {
  kind_ = kind;
  nCompression_ = nCompression;
  nTension_ = nTension;
  nPrestress_ = nPrestress;
  analyse(section);
}

void TransformedSection::analyse(const FlexureSection& section) {
  I_ = x_ = S_ = SCompression_ = STension_ = SPrestress_ = 0.0;
  if (isCracked())
    analyseCracked(section);
  else
    analyseUncracked(section);
}

void TransformedSection::analyseCracked(const FlexureSection& section) {
  const double b = section.getB();
  const double bw = section.getBw();
  const double hf = section.getHf();
  const double As = section.getAs();
  const double Asc = section.getAsc();
  const double Aps = section.getAps();
  const double ds = depthIfAny(As, section.getDs());
  const double dsc = depthIfAny(Asc, section.getDsc());
  const double dp = depthIfAny(Aps, section.getDp());

  const double nAs = As * nTension_;
  const double nAsc = Asc * (nCompression_ - 1.0);
  if (nAs == 0.0 && Aps * nPrestress_ == 0.0) return;

  double v = b / 2.0;
  double t = nAs + nAsc;
  double r = -nAs * ds - nAsc * dsc;
  // The neutral axis lies below the flange: the overhangs of the flange act as a block.
  if (hf > 0.0 && nAs * (ds - hf) > hf * hf * b / 2.0) {
    const double Af = hf * (b - bw);
    r -= hf * Af / 2.0;
    t += Af;
    v = bw / 2.0;
  }
  if (v != 0.0)
    x_ = (std::sqrt(t * t - 4.0 * v * r) - t) / (2.0 * v);
  else if (t != 0.0)
    x_ = -r / t;

  I_ = b * x_ * x_ * x_ / 3.0;
  if (0.0 < hf && hf < x_) I_ -= std::pow(x_ - hf, 3) * (b - bw) / 3.0;
  I_ += nAs * (ds - x_) * (ds - x_);
  if (dsc > 0.0) I_ += nAsc * (x_ - dsc) * (x_ - dsc);
  computeModuli(ds, dsc, dp);
}

void TransformedSection::analyseUncracked(const FlexureSection& section) {
  const double Ag = section.getAg();
  const double As = section.getAs();
  const double Asc = section.getAsc();
  const double Aps = section.getAps();
  const double ds = depthIfAny(As, section.getDs());
  const double dsc = depthIfAny(Asc, section.getDsc());
  const double dp = depthIfAny(Aps, section.getDp());

  const double centroid = section.getH() - section.getYt();
  const double c = (nTension_ - 1.0) * As;
  const double e = (nCompression_ - 1.0) * Asc;
  const double g = (nPrestress_ - 1.0) * Aps;
  const double total = Ag + c + e + g;
  if (total == 0.0) return;
  x_ = (Ag * centroid + c * ds + e * dsc + g * dp) / total;
  I_ = section.getI() + Ag * (centroid - x_) * (centroid - x_) + c * (ds - x_) * (ds - x_) +
       e * (dsc - x_) * (dsc - x_) + g * (dp - x_) * (dp - x_);
  computeModuli(ds, dsc, dp);
}

void TransformedSection::computeModuli(double ds, double dsc, double dp) {
  // A section whose neutral axis sits on the compression face (tendons alone) has no face stress.
  S_ = x_ != 0.0 ? I_ / x_ : 0.0;
  SCompression_ = steelModulus(I_, x_, dsc, nCompression_);
  STension_ = steelModulus(I_, x_, ds, nTension_);
  SPrestress_ = steelModulus(I_, x_, dp, nPrestress_);
}
