/*
 * Projects model points onto the drawing plane and keeps the owning and raw-pointer element lists
 * in step.
 */
#include "graphics/ModelBaseDrawing.h"

#include <cmath>
#include <utility>

#include "geometry/GeometryMath.h"
#include "graphics/GraphicElement.h"

ModelBaseDrawing::ModelBaseDrawing() = default;

// Out of line, where the element type is complete.
ModelBaseDrawing::~ModelBaseDrawing() = default;

Point2D ModelBaseDrawing::project(const Point3D& p) const {
  const double a = firstAngle_ * DEG_TO_RAD;
  const double b = secondAngle_ * DEG_TO_RAD;
  const double u = std::cos(a) * p.getX() - std::sin(a) * p.getZ();
  const double depth = std::sin(a) * p.getX() + std::cos(a) * p.getZ();
  // With angles (0, 90) depth equals z, so v becomes -z and u stays x.
  const double v = std::cos(b) * p.getY() - std::sin(b) * depth;
  return Point2D(u, v);
}

void ModelBaseDrawing::clearElements() {
  elements_.clear();
  owned_.clear();
}

GraphicElement* ModelBaseDrawing::addElement(std::unique_ptr<GraphicElement> element) {
  // The raw pointer must be stored first, because the move leaves element null.
  elements_.push_back(element.get());
  owned_.push_back(std::move(element));
  return elements_.back();
}
