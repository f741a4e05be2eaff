/*
 * Turns two offsets into a point for the subclass's own translate.
 */
#include "geometry/GeometryElement2D.h"

#include "geometry/Point2D.h"

void GeometryElement2D::translate(double dx, double dy) {
  translate(Point2D(dx, dy));
}
