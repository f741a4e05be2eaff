#pragma once

#include <memory>

#include "geometry/Region2D.h"

// A closed polygon: the edge from the last vertex back to vertex 0 belongs to it. The vertices
// are either stored here or computed by a subclass (which then keeps no array).
class Polygon2D : public Region2D {
 public:
  // n vertices at (0, 0).
  explicit Polygon2D(unsigned vertexCount);
  // The array only when allocate is set; subclasses that compute their vertices pass false.
  Polygon2D(unsigned vertexCount, bool allocate);
  // A polygon copied from one that computes its vertices stores copies of them.
  Polygon2D(const Polygon2D& other);
  Polygon2D& operator=(const Polygon2D& other);
  ~Polygon2D() override = default;

  BoundingBox2D getBoundingBox() const override;
  using Region2D::translate;
  void translate(const Point2D& offset) override;
  void scale(double factor, const Point2D& centre) override;
  void rotate(double angle, const Point2D& centre) override;

  // Area and moments come out positive whatever the order of the vertices.
  RegionProperties getProperties() const override;
  double distanceTo(const Point2D& p) const override;
  bool contains(const Point2D& p) const override;
  std::unique_ptr<Region2D> clone() const override;

  // Throws std::out_of_range for an index at or beyond the vertex count.
  virtual Point2D getVertex(unsigned i) const;
  virtual void setVertex(unsigned i, const Point2D& p);
  unsigned getVertexCount() const { return vertexCount_; }

 protected:
  void checkIndex(unsigned i) const;

 private:
  unsigned vertexCount_ = 0;
  std::unique_ptr<Point2D[]> vertices_;
};
