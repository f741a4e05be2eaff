#include "graphics/ModelBaseDrawing.h"

#include <cmath>

#include "geometry/GeometryMath.h"
#include "graphics/GraphicElement.h"

ModelBaseDrawing::~ModelBaseDrawing() {
  clearElements();
}

Point2D ModelBaseDrawing::project(const Point3D& p) const {
  const double a = firstAngle_ * DEG_TO_RAD;
  const double b = secondAngle_ * DEG_TO_RAD;
  const double u = std::cos(a) * p.getX() - std::sin(a) * p.getZ();
  const double depth = std::sin(a) * p.getX() + std::cos(a) * p.getZ();
  const double v = std::cos(b) * p.getY() - std::sin(b) * depth;
  return Point2D(u, v);
}

void ModelBaseDrawing::clearElements() {
  for (GraphicElement* element : elements_) delete element;
  elements_.clear();
}

GraphicElement* ModelBaseDrawing::addElement(std::unique_ptr<GraphicElement> element) {
  elements_.push_back(element.release());
  return elements_.back();
}
