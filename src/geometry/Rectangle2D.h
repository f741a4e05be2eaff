#pragma once

#include "geometry/Polygon2D.h"

// A rectangle given by its centre, its extents along its own axes and the counter-clockwise
// rotation of those axes. Its four corners are computed, never stored.
class Rectangle2D : public Polygon2D {
 public:
  Rectangle2D(double width, double height, const Point2D& centre, double angle);
  // The axis-parallel rectangle with the two points as opposite corners.
  Rectangle2D(const Point2D& a, const Point2D& b);
  Rectangle2D(const Rectangle2D& other);
  Rectangle2D& operator=(const Rectangle2D& other);
  ~Rectangle2D() override = default;

  using Polygon2D::translate;
  void translate(const Point2D& offset) override;
  void scale(double factor, const Point2D& centre) override;
  void rotate(double angle, const Point2D& centre) override;

  RegionProperties getProperties() const override;
  bool contains(const Point2D& p) const override;
  std::unique_ptr<Region2D> clone() const override;

  // Corner 0 is the lower-left one in the rectangle's own axes; the others follow
  // counter-clockwise.
  Point2D getVertex(unsigned i) const override;
  // The corners follow from centre, size and angle: setting one has no effect.
  void setVertex(unsigned i, const Point2D& p) override;

  // Same size either way round; position and angle are not compared.
  virtual bool isEqual(const Rectangle2D& other) const;

  Point2D getCentre() const { return centre_; }
  double getWidth() const { return width_; }
  double getHeight() const { return height_; }
  double getAngle() const { return angle_; }
  void setCentre(const Point2D& centre) { centre_ = centre; }
  void setWidth(double width) { width_ = width; }
  void setHeight(double height) { height_ = height; }
  void setAngle(double angle) { angle_ = angle; }

 private:
  Point2D centre_;
  double width_ = 0.0;
  double height_ = 0.0;
  double angle_ = 0.0;
};
