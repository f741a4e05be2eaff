/*
 * Holds the selection look and builds the square grips drawn on selected elements.
 */
#include "graphics/SelectionStyle.h"

#include "geometry/Rectangle2D.h"
#include "graphics/GraphicRectangle.h"

namespace {

// Full red whatever the colour scale is at the time of the call.
Color fullRed() {
  Color color("red", 0.0f, 0.0f, 0.0f);
  color.set("red", Color::getScale(), 0.0f, 0.0f);
  return color;
}

}  // namespace

SelectionStyle::SelectionStyle(int mode, int gripSize, int gripKind)
    : mode_(mode),
      gripKind_(gripKind),
      selectionColor_(fullRed()),
      highlightColor_(fullRed()),
      gripSize_(gripSize) {}

std::unique_ptr<GraphicElement> SelectionStyle::createGrip(const Point2D& devicePoint) const {
  if (mode_ == 0 || gripKind_ != 0) return nullptr;
  GraphicStyle style = gripStyle_;
  // Mode 1 keeps the grip style's own colour; a mode such as 2 replaces it in this local copy,
  // leaving gripStyle_ untouched.
  if (mode_ != 1) style.setColor(selectionColor_);
  auto grip = std::make_unique<GraphicRectangle>(Rectangle2D(gripSize_, gripSize_, devicePoint, 0.0), style);
  grip->setFlags(0);
  return grip;
}

// Assigning a whole new object also rebuilds both reds at the current colour scale.
void SelectionStyle::reset() {
  *this = SelectionStyle(1, 8, 0);
}
