/*
 * Gives closed-form properties for the rectangle, right triangle and quarter ellipse from which
 * composite sections are built, and two torsion formulas. The moments of inertia are about each
 * piece's own centroid, so a composite has to add the shift to its own axes.
 */
#include "sections/SectionProperties.h"

#include <cmath>

#include "core/Constants.h"

SectionProperties calcRectangleProperties(double b, double h, bool thinWall) {
  SectionProperties p;
  p.Area = b * h;
  p.Ixx = b * h * h * h / 12.0;
  p.Iyy = h * b * b * b / 12.0;
  p.Torsion = calcRectangleTorsion(b, h, thinWall);
  p.CG2left = p.CG2right = b / 2.0;
  p.CG2top = p.CG2bottom = h / 2.0;
  return p;
}

SectionProperties calcRightTriangleProperties(int corner, double a, double b) {
  SectionProperties p;
  p.Area = a * b / 2.0;
  p.Ixx = a * b * b * b / 36.0;
  p.Iyy = b * a * a * a / 36.0;
  p.Torsion = 0.0;
  // A right angle on the left puts the centroid a/3 from the left edge: a = 3 gives 1 to the left
  // and 2 to the right.
  const bool left = corner == kCornerBottomLeft || corner == kCornerTopLeft;
  const bool bottom = corner == kCornerBottomLeft || corner == kCornerBottomRight;
  p.CG2left = left ? a / 3.0 : 2.0 * a / 3.0;
  p.CG2bottom = bottom ? b / 3.0 : 2.0 * b / 3.0;
  p.CG2right = a - p.CG2left;
  p.CG2top = b - p.CG2bottom;
  return p;
}

SectionProperties calcQuarterEllipseProperties(int corner, double a, double b) {
  SectionProperties p;
  const double e = 4.0 * a / (3.0 * kPi);
  const double g = 4.0 * b / (3.0 * kPi);
  p.Area = kPi * a * b / 4.0;
  // The first term is about the ellipse centre; subtracting area times distance squared moves it
  // to the centroid.
  p.Ixx = kPi * a * b * b * b / 16.0 - p.Area * g * g;
  p.Iyy = kPi * a * a * a * b / 16.0 - p.Area * e * e;
  p.Torsion = kPi * a * b * (a * a + b * b) / 16.0;
  const bool left = corner == kCornerBottomLeft || corner == kCornerTopLeft;
  const bool bottom = corner == kCornerBottomLeft || corner == kCornerBottomRight;
  p.CG2left = left ? e : a - e;
  p.CG2bottom = bottom ? g : b - g;
  p.CG2right = a - p.CG2left;
  p.CG2top = b - p.CG2bottom;
  return p;
}

double calcRectangleTorsion(double p, double q, bool thinWall) {
  const double longSide = p >= q ? p : q;
  const double shortSide = p >= q ? q : p;
  const double s3 = shortSide * shortSide * shortSide;
  const double thin = longSide * s3 / 3.0;
  if (thinWall) return thin;
  const double s4 = s3 * shortSide;
  const double l4 = longSide * longSide * longSide * longSide;
  // A unit square gives 1/3 - 0.21 x 11/12 = 0.141, against 0.333 as a thin wall.
  return thin - 3.36 * s4 / 16.0 * (1.0 - s4 / (12.0 * l4));
}

double calcPolarTorsion(double area, double polarMoment) {
  // polarMoment must not be zero. A circle of radius 1 gives 1.55; its exact value is 1.57.
  return area * area * area * area / (40.0 * polarMoment);
}
