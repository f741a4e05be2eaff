#pragma once

#include <memory>
#include <vector>

#include "geometry/Point2D.h"
#include "geometry/Point3D.h"
#include "graphics/Drawing.h"

class GraphicElement;

// Base of the drawings of the model view: it owns the elements its derived drawing builds and
// projects model points (x along the bridge, y up, z across) onto the drawing plane with the
// view's two angles, in degrees: the first turns the model about its vertical axis, the second
// tilts it about the horizontal screen axis. The projection is parallel (no perspective).
class ModelBaseDrawing : public Drawing {
 public:
  ModelBaseDrawing();
  ~ModelBaseDrawing() override;

  // (0, 0) gives the side elevation; a second angle of 90 the plan seen from above.
  Point2D project(const Point3D& p) const;

  // Deletes every element and empties the list; derived drawings call it before building anew.
  void clearElements();

  double getFirstAngle() const { return firstAngle_; }
  double getSecondAngle() const { return secondAngle_; }
  void setFirstAngle(double degrees) { firstAngle_ = degrees; }
  void setSecondAngle(double degrees) { secondAngle_ = degrees; }

  const std::vector<GraphicElement*>& getElements() const { return elements_; }

 protected:
  // Takes ownership of the element and returns it for further setting up.
  GraphicElement* addElement(std::unique_ptr<GraphicElement> element);
  // The list build() hands to the view: the view only points to the elements owned here.
  std::vector<GraphicElement*>* elementList() { return &elements_; }

 private:
  double firstAngle_ = 0.0;
  double secondAngle_ = 0.0;
  // The elements, and the same in order as the raw-pointer view that build() hands out.
  std::vector<std::unique_ptr<GraphicElement>> owned_;
  std::vector<GraphicElement*> elements_;
};
