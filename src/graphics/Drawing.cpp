#include "graphics/Drawing.h"

Drawing::~Drawing() = default;

void Drawing::onSelectionDrag(std::vector<GraphicElement*> /*elements*/, int /*lastX*/, int /*lastY*/,
                              int /*x*/, int /*y*/, int /*mouseState*/) {}

void Drawing::onGripDrag(std::vector<GraphicElement*> /*elements*/, int /*lastX*/, int /*lastY*/, int /*x*/,
                         int /*y*/, int /*mouseState*/) {}

void Drawing::onContextMenu(GraphicElement* /*element*/, const Point2D& /*screenPoint*/) {}

void Drawing::onDoubleClick(GraphicElement* /*element*/) {}
