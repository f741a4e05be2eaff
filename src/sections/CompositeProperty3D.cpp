/*
 * Combines signed pieces of a cross-section into one set of properties. Parallel lists hold each
 * piece, its centroid and its sign, so a change must touch all four lists; compute() only reads
 * them.
 */
#include "sections/CompositeProperty3D.h"

#include <cstddef>

void CompositeProperty3D::clear() {
  pieceProperties_.clear();
  pieceX_.clear();
  pieceY_.clear();
  pieceIsSolid_.clear();
}

void CompositeProperty3D::add(const SectionProperties& piece, double x, double y) {
  pieceProperties_.push_back(piece);
  pieceX_.push_back(x);
  pieceY_.push_back(y);
  pieceIsSolid_.push_back(true);
}

void CompositeProperty3D::subtract(const SectionProperties& piece, double x, double y) {
  pieceProperties_.push_back(piece);
  pieceX_.push_back(x);
  pieceY_.push_back(y);
  pieceIsSolid_.push_back(false);
}

SectionProperties CompositeProperty3D::compute() const {
  double area = 0.0;
  double sx = 0.0;
  double sy = 0.0;
  // First pass: signed area and first moments. A 10 by 10 solid at (5, 5) less a 5 by 10 void at
  // (2.5, 5) gives area 50 and sx 500 - 125 = 375, so xc is 7.5.
  for (std::size_t i = 0; i < pieceProperties_.size(); ++i) {
    const double s = pieceIsSolid_[i] ? 1.0 : -1.0;
    area += s * pieceProperties_[i].Area;
    sx += s * pieceProperties_[i].Area * pieceX_[i];
    sy += s * pieceProperties_[i].Area * pieceY_[i];
  }
  double xc = 0.0;
  double yc = 0.0;
  if (area != 0.0) {
    xc = sx / area;
    yc = sy / area;
  }
  SectionProperties result;
  result.Area = area;
  // The moments need the final centroid, hence a second pass.
  for (std::size_t i = 0; i < pieceProperties_.size(); ++i) {
    const double s = pieceIsSolid_[i] ? 1.0 : -1.0;
    const SectionProperties& p = pieceProperties_[i];
    const double dy = pieceY_[i] - yc;
    const double dx = pieceX_[i] - xc;
    result.Ixx += s * (p.Ixx + p.Area * dy * dy);
    result.Iyy += s * (p.Iyy + p.Area * dx * dx);
    result.Torsion += s * p.Torsion;
  }
  result.CG2left = result.CG2right = xc;
  result.CG2top = result.CG2bottom = yc;
  return result;
}
