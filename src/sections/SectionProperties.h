#pragma once

// The properties of a cross section. Lengths in internal units; the four distances run from the
// centroid to the extreme fibres. The field order is also the arbitrary shape's stored order.
struct SectionProperties {
  double Area = 0.0;
  double Ixx = 0.0;  // about the horizontal axis through the centroid
  double Iyy = 0.0;  // about the vertical axis through the centroid
  double Torsion = 0.0;
  double CG2left = 0.0;
  double CG2right = 0.0;
  double CG2top = 0.0;
  double CG2bottom = 0.0;
};

// Corner codes of the triangle and quarter-ellipse primitives.
inline constexpr int kCornerBottomLeft = 1;
inline constexpr int kCornerTopLeft = 2;
inline constexpr int kCornerTopRight = 3;
inline constexpr int kCornerBottomRight = 4;

// Rectangle b wide and h deep; the torsion constant by calcRectangleTorsion.
SectionProperties calcRectangleProperties(double b, double h, bool thinWall);
// Right triangle with horizontal leg a and vertical leg b, its right angle at the given corner.
// The distances place the centroid within the a x b box. No torsion constant.
SectionProperties calcRightTriangleProperties(int corner, double a, double b);
// Quarter ellipse with semi-axes a (horizontal) and b (vertical), the ellipse centre at the given
// corner of its a x b box. Torsion holds the polar moment about the ellipse centre.
SectionProperties calcQuarterEllipseProperties(int corner, double a, double b);
// Torsion constant of a p x q rectangle (either order): L s^3/3 for a thin wall, otherwise with the
// end correction for a solid rectangle.
double calcRectangleTorsion(double p, double q, bool thinWall);
// Estimate of the torsion constant of a compact solid from its area and polar moment.
double calcPolarTorsion(double area, double polarMoment);
