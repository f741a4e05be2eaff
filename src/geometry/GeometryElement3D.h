#pragma once

class BoundingBox3D;

// Everything in space that can answer its extent.
class GeometryElement3D {
 public:
  GeometryElement3D() = default;
  GeometryElement3D(const GeometryElement3D&) = default;
  GeometryElement3D& operator=(const GeometryElement3D&) = default;
  virtual ~GeometryElement3D() = default;

  virtual BoundingBox3D getBoundingBox() const = 0;
};
