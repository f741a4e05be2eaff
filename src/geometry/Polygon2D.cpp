#include "geometry/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/Math.h"
#include "geometry/BoundingBox2D.h"

namespace {
// Distance-free tolerance of the on-edge test: the cross product of the edge and the vector to p.
constexpr double kOnEdgeTolerance = 1e-10;
}  // namespace

Polygon2D::Polygon2D(unsigned vertexCount) : Polygon2D(vertexCount, true) {}

Polygon2D::Polygon2D(unsigned vertexCount, bool allocate) : vertexCount_(vertexCount) {
  if (allocate) {
    vertices_ = std::make_unique<Point2D[]>(vertexCount);
  }
}

Polygon2D::Polygon2D(const Polygon2D& other) : Region2D(other), vertexCount_(other.vertexCount_) {
  // Copying a shape that computes its vertices (a rectangle seen as a polygon) must still give
  // a polygon that has vertices to answer with.
  vertices_ = std::make_unique<Point2D[]>(vertexCount_);
  for (unsigned i = 0; i < vertexCount_; ++i) {
    vertices_[i] = other.vertices_ ? other.vertices_[i] : other.getVertex(i);
  }
}

Polygon2D& Polygon2D::operator=(const Polygon2D& other) {
  if (this == &other) {
    return *this;
  }
  if (!vertices_ || vertexCount_ != other.vertexCount_) {
    vertices_ = std::make_unique<Point2D[]>(other.vertexCount_);
  }
  for (unsigned i = 0; i < other.vertexCount_; ++i) {
    vertices_[i] = other.vertices_ ? other.vertices_[i] : other.getVertex(i);
  }
  vertexCount_ = other.vertexCount_;
  return *this;
}

void Polygon2D::checkIndex(unsigned i) const {
  if (i >= vertexCount_) {
    throw std::out_of_range("Vertex " + std::to_string(i) + " of a polygon with " +
                            std::to_string(vertexCount_) + " vertices");
  }
}

Point2D Polygon2D::getVertex(unsigned i) const {
  checkIndex(i);
  return vertices_ ? vertices_[i] : Point2D();
}

void Polygon2D::setVertex(unsigned i, const Point2D& p) {
  checkIndex(i);
  if (vertices_) {
    vertices_[i].setX(p.getX());
    vertices_[i].setY(p.getY());
  }
}

BoundingBox2D Polygon2D::getBoundingBox() const {
  BoundingBox2D box;
  for (unsigned i = 0; i < vertexCount_; ++i) {
    box.extend(getVertex(i));
  }
  return box;
}

void Polygon2D::translate(const Point2D& offset) {
  for (unsigned i = 0; i < vertexCount_; ++i) {
    if (vertices_) {
      vertices_[i].translate(offset);
    } else {
      setVertex(i, getVertex(i) + offset);
    }
  }
}

void Polygon2D::scale(double factor, const Point2D& centre) {
  for (unsigned i = 0; i < vertexCount_; ++i) {
    if (vertices_) {
      vertices_[i].scale(factor, centre);
    } else {
      setVertex(i, getVertex(i).scaled(factor, centre));
    }
  }
}

void Polygon2D::rotate(double angle, const Point2D& centre) {
  for (unsigned i = 0; i < vertexCount_; ++i) {
    if (vertices_) {
      vertices_[i].rotate(angle, centre);
    } else {
      setVertex(i, getVertex(i).rotated(angle, centre));
    }
  }
}

bool Polygon2D::contains(const Point2D& p) const {
  if (vertexCount_ == 0) {
    return false;
  }
  if (!getBoundingBox().contains(p)) {
    return false;
  }
  // Crossings of the horizontal ray from p towards +x. An edge counts when exactly one of its
  // ends lies above p (half-open in y), so a ray through a vertex counts the two edges that meet
  // there once in all, or not at all when both lie on the same side.
  bool inside = false;
  Point2D a = getVertex(0);
  for (unsigned i = 0; i < vertexCount_; ++i) {
    const Point2D b = getVertex(i + 1 < vertexCount_ ? i + 1 : 0);
    if (p == a) {
      return true;
    }
    const double ex = b.getX() - a.getX();
    const double ey = b.getY() - a.getY();
    const double wx = p.getX() - a.getX();
    const double wy = p.getY() - a.getY();
    const double cross = wx * ey - wy * ex;
    if (std::fabs(cross) <= kOnEdgeTolerance && (ex != 0.0 || ey != 0.0)) {
      const double t = ex != 0.0 ? wx / ex : wy / ey;
      if (t >= 0.0 && t <= 1.0) {
        return true;
      }
    }
    if ((a.getY() > p.getY()) != (b.getY() > p.getY())) {
      const double crossingX = a.getX() + (p.getY() - a.getY()) * ex / ey;
      if (p.getX() < crossingX) {
        inside = !inside;
      }
    }
    a = b;
  }
  return inside;
}

double Polygon2D::distanceTo(const Point2D& p) const {
  if (vertexCount_ == 0) {
    return 0.0;
  }
  double smallest = 0.0;
  bool first = true;
  Point2D a = getVertex(0);
  for (unsigned i = 0; i < vertexCount_; ++i) {
    const Point2D b = getVertex(i + 1 < vertexCount_ ? i + 1 : 0);
    if (p == a) {
      return 0.0;
    }
    const double ex = b.getX() - a.getX();
    const double ey = b.getY() - a.getY();
    const double wx = p.getX() - a.getX();
    const double wy = p.getY() - a.getY();
    const double lengthSquared = ex * ex + ey * ey;
    const double projection = wx * ex + wy * ey;
    double value;
    if (projection <= 0.0 || projection >= lengthSquared) {
      value = std::min(p.squaredDistanceTo(b), p.squaredDistanceTo(a));
    } else {
      const double cross = ey * wx - wy * ex;
      value = cross * cross / lengthSquared;
    }
    if (first || value < smallest) {
      smallest = value;
      first = false;
    }
    a = b;
  }
  return std::sqrt(smallest);
}

RegionProperties Polygon2D::getProperties() const {
  double perimeter = 0.0;
  double area = 0.0;
  double sx = 0.0;
  double sy = 0.0;
  double ixx = 0.0;
  double iyy = 0.0;
  double pxy = 0.0;
  // Each edge adds the signed strip between it and the x axis: a rectangle of height y0 and a
  // right triangle on top. The signs make the strips of a closed outline sum to its area.
  for (unsigned i = 0; i < vertexCount_; ++i) {
    const Point2D p0 = getVertex(i);
    const Point2D p1 = getVertex(i + 1 < vertexCount_ ? i + 1 : 0);
    const double x0 = p0.getX();
    const double y0 = p0.getY();
    const double dx = p1.getX() - x0;
    const double dy = p1.getY() - y0;
    perimeter += hypotenuse(dx, dy);
    if (dx == 0.0) {
      continue;
    }
    const double ar = dx * y0;
    const double xr = x0 + dx / 2.0;
    const double yr = y0 / 2.0;
    const double at = dx * dy / 2.0;
    const double xt = x0 + 2.0 * dx / 3.0;
    const double yt = y0 + dy / 3.0;
    area += ar + at;
    sx += at * xt + ar * xr;
    sy += at * yt + ar * yr;
    ixx += dx * (y0 * y0 * y0 + dy * dy * dy / 3.0) / 12.0 + at * yt * yt + ar * yr * yr;
    iyy += dx * dx * dx * (y0 + dy / 3.0) / 12.0 + at * xt * xt + ar * xr * xr;
    pxy += dx * dx * dy * dy / 72.0 + at * xt * yt + ar * xr * yr;
  }

  RegionProperties properties;
  const double cx = sx / area;
  const double cy = sy / area;
  properties.centroid = Point2D(cx, cy);
  properties.perimeter = perimeter;
  properties.area = area;
  properties.Ix = ixx - area * cy * cy;
  properties.Iy = iyy - area * cx * cx;
  properties.Ixy = pxy - area * cx * cy;
  // Rectangles and circles report Ix + Iy; a polygon answers the same quantity.
  properties.polarMoment = properties.Ix + properties.Iy;
  // The sums come out positive for clockwise vertices and negative for counter-clockwise ones.
  if (area < 0.0) {
    properties.negate();
  }
  return properties;
}

std::unique_ptr<Region2D> Polygon2D::clone() const {
  return std::make_unique<Polygon2D>(*this);
}
