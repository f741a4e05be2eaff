#pragma once

class BoundingBox2D;
class Point2D;

// Everything in the plane that can be bounded, moved, scaled and rotated.
class GeometryElement2D {
 public:
  GeometryElement2D() = default;
  GeometryElement2D(const GeometryElement2D&) = default;
  GeometryElement2D& operator=(const GeometryElement2D&) = default;
  virtual ~GeometryElement2D() = default;

  virtual BoundingBox2D getBoundingBox() const = 0;
  virtual void translate(const Point2D& offset) = 0;
  // Builds the point (dx, dy) and moves by it.
  virtual void translate(double dx, double dy);
  virtual void scale(double factor, const Point2D& centre) = 0;
  // Counter-clockwise by the angle in radians.
  virtual void rotate(double angle, const Point2D& centre) = 0;
};
