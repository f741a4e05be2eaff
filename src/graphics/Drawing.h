#pragma once

#include <vector>

#include "geometry/Point2D.h"

class GraphicElement;

// Base of every drawing shown in a graphic view. The drawing owns its elements; the view copies
// the element pointers on every update and tells the drawing about drags, right clicks and
// double clicks on them. Holds no data of its own.
class Drawing {
 public:
  Drawing() = default;
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  virtual ~Drawing();

  // Rebuilds the element list and returns it; the list and its elements stay the drawing's.
  virtual const std::vector<GraphicElement*>* build() = 0;
  // Positions are device pixels; mouseState carries the button and key flags of the move.
  virtual void onSelectionDrag(std::vector<GraphicElement*> elements, int lastX, int lastY, int x, int y,
                               int mouseState);
  virtual void onGripDrag(std::vector<GraphicElement*> elements, int lastX, int lastY, int x, int y,
                          int mouseState);
  // screenPoint: where the right click happened, in screen pixels.
  virtual void onContextMenu(GraphicElement* element, const Point2D& screenPoint);
  virtual void onDoubleClick(GraphicElement* element);
};
