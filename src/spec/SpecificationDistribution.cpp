#include <cmath>
#include <string>

#include "spec/Specification.h"
#include "units/UnitConverter.h"

// The LRFD distribution factors of box-girder and T-girder superstructures, in the units the
// design code writes them: W, L and S in ft, depths and slab and web thicknesses in in.

namespace {

// The cell term of the box moment formulas stops growing beyond eight cells.
constexpr int kMaxMomentCells = 8;

enum class Effect { Moment, Shear, None };

Effect effectOf(const std::string& effect) {
  if (effect.empty()) return Effect::None;
  if (effect[0] == 'M') return Effect::Moment;
  if (effect[0] == 'V') return Effect::Shear;
  return Effect::None;
}

// The section's inputs in the formulas' units.
struct BoxInputs {
  double w;  // ft
  double l;  // ft
  double d;  // in
  double s;  // ft
  int cells;
};

BoxInputs boxInputs(double width, double spanLength, double depth, int cells, double spacing) {
  return {unitConverter.fromInternalSymbol(width, "ft"), unitConverter.fromInternalSymbol(spanLength, "ft"),
          unitConverter.fromInternalSymbol(depth, "in"), unitConverter.fromInternalSymbol(spacing, "ft"),
          cells};
}

int momentCells(int cells) {
  return cells > kMaxMomentCells ? kMaxMomentCells : cells;
}

int webCount(int cells) {
  return cells + 1;
}

// Shear of one- and two-cell boxes, whichever number of lanes is loaded; false for more cells.
bool fewCellShear(const BoxInputs& box, double& factor) {
  const double depthRatio = box.d / (12.0 * box.l);
  if (box.cells == 1) {
    factor = 2.0 * std::pow(box.s / 4.0, 0.4) * std::pow(depthRatio, 0.06);
    return true;
  }
  if (box.cells == 2) {
    factor = 3.0 * std::pow(box.s / 4.8, 0.5) * std::pow(depthRatio, 0.09);
    return true;
  }
  return false;
}

// Stiffness parameter Kg of a T girder in in^4: the web below the slab as the basic beam, its
// centroid h / 2 below that of the slab.
double girderStiffness(double h, double ts, double bw) {
  const double eg = h / 2.0;
  const double web = h - ts;
  const double area = bw * web;
  const double inertia = bw * web * web * web / 12.0;
  return inertia + area * eg * eg;
}

struct TeeInputs {
  double l;   // ft
  double s;   // ft
  double ts;  // in
  double kg;  // in^4
  int girders;
};

TeeInputs teeInputs(double spanLength, double depth, int cells, double spacing, double slabThick,
                    double webThick) {
  const double h = unitConverter.fromInternalSymbol(depth, "in");
  const double ts = unitConverter.fromInternalSymbol(slabThick, "in");
  const double bw = unitConverter.fromInternalSymbol(webThick, "in");
  return {unitConverter.fromInternalSymbol(spanLength, "ft"), unitConverter.fromInternalSymbol(spacing, "ft"),
          ts, girderStiffness(h, ts, bw), cells + 1};
}

// Kg / (12 L ts^3), the stiffness term of the T-girder moment formulas.
double stiffnessTerm(const TeeInputs& tee) {
  return tee.kg / (12.0 * tee.l * tee.ts * tee.ts * tee.ts);
}

}  // namespace

void Specification::calcBoxGirderLanes(double width, std::string effect, double spanLength, double depth,
                                       int cells, double spacing, double* factor) const {
  const Effect kind = effectOf(effect);
  if (factor == nullptr || kind == Effect::None) return;
  const BoxInputs box = boxInputs(width, spanLength, depth, cells, spacing);
  if (kind == Effect::Moment) {
    const double perWeb =
        std::pow(13.0 / momentCells(box.cells), 0.3) * (box.s / 5.8) * std::pow(1.0 / box.l, 0.25);
    double result = webCount(box.cells) * perWeb;
    // One- and two-cell boxes take the lanes from the width instead.
    if (box.cells == 1) {
      if (box.w < 12.0)
        result = (box.w / 12.0) * (1.65 - 0.01 * box.w);
      else if (box.w < 20.0)
        result = (box.w / 12.0) * (1.5 - 0.014 * box.w);
      else
        result = 2.1;
    } else if (box.cells == 2) {
      result = (box.w / 12.0) * (1.5 - 0.014 * box.w);
    }
    *factor = result;
    return;
  }
  double result = 0.0;
  if (!fewCellShear(box, result))
    result = webCount(box.cells) * std::pow(box.s / 7.3, 0.9) * std::pow(box.d / (12.0 * box.l), 0.1);
  *factor = result;
}

void Specification::calcBoxGirderLanesSingle(double width, std::string effect, double spanLength,
                                             double depth, int cells, double spacing, double* factor) const {
  const Effect kind = effectOf(effect);
  if (factor == nullptr || kind == Effect::None) return;
  const BoxInputs box = boxInputs(width, spanLength, depth, cells, spacing);
  if (kind == Effect::Moment) {
    const double perWeb =
        (1.75 + box.s / 3.6) * std::pow(1.0 / box.l, 0.35) * std::pow(1.0 / momentCells(box.cells), 0.45);
    double result = webCount(box.cells) * perWeb;
    if (box.cells == 1)
      result = box.w < 10.0 ? (box.w / 12.0) * (1.65 - 0.01 * box.w) : 1.3;
    else if (box.cells == 2)
      result = 1.3 + 0.01 * (box.w - 12.0);
    *factor = result;
    return;
  }
  double result = 0.0;
  if (!fewCellShear(box, result))
    result = webCount(box.cells) * std::pow(box.s / 9.5, 0.6) * std::pow(box.d / (12.0 * box.l), 0.1);
  *factor = result;
}

void Specification::calcTGirderLanes(std::string effect, double spanLength, double depth, int cells,
                                     double spacing, double* factor, double slabThick,
                                     double webThick) const {
  const Effect kind = effectOf(effect);
  if (factor == nullptr || kind == Effect::None) return;
  const TeeInputs tee = teeInputs(spanLength, depth, cells, spacing, slabThick, webThick);
  double perGirder = 0.0;
  if (kind == Effect::Moment) {
    perGirder =
        0.075 + std::pow(tee.s / 9.5, 0.6) * std::pow(tee.s / tee.l, 0.2) * std::pow(stiffnessTerm(tee), 0.1);
  } else {
    perGirder = 0.2 + tee.s / 12.0 - (tee.s / 35.0) * (tee.s / 35.0);
  }
  *factor = tee.girders * perGirder;
}

void Specification::calcTGirderLanesSingle(std::string effect, double spanLength, double depth, int cells,
                                           double spacing, double* factor, double slabThick,
                                           double webThick) const {
  const Effect kind = effectOf(effect);
  if (factor == nullptr || kind == Effect::None) return;
  const TeeInputs tee = teeInputs(spanLength, depth, cells, spacing, slabThick, webThick);
  double perGirder = 0.0;
  if (kind == Effect::Moment) {
    perGirder =
        0.06 + std::pow(tee.s / 14.0, 0.4) * std::pow(tee.s / tee.l, 0.3) * std::pow(stiffnessTerm(tee), 0.1);
  } else {
    perGirder = 0.36 + tee.s / 25.0;
  }
  *factor = tee.girders * perGirder;
}
