/*
 * Holds the state common to drawable elements and forwards geometric operations to a geometry
 * object supplied by the derived class. Drawing resolves the style against selection, highlight
 * and layer, passes it to the derived render, then adds the grips. Grips are made anew for each
 * drawing or hit test, so they follow the geometry without being stored. One selection style is
 * shared by all elements.
 */
#include "graphics/GraphicElement.h"

#include "graphics/GraphicLayer.h"
#include "graphics/ScreenDevice.h"

SelectionStyle GraphicElement::selectionStyle(1, 8, 0);

// The geometry pointer is only stored here, because the derived member it points to may not be
// constructed yet. setLayer comes after the style is initialised since it may rewrite it: given a
// layer, the colour, weight and type passed in are replaced by the use-layer values.
GraphicElement::GraphicElement(GeometryElement2D* geometry, int gripCount, GraphicLayer* layer,
                               const GraphicStyle& style)
    : style_(style), geometry_(geometry) {
  setLayer(layer);
  gripCount_ = gripCount;
  selected_ = false;
  displayMode_ = 0;
  highlighted_ = false;
  device_ = nullptr;
  setFlags(worldCoordinates);
  mask_.setBits(0);
  gripsEnabled_ = true;
  currentGrip_ = -1;
  anchor_ = 0;
}

// Meant for copy constructors: it sets the geometry pointer alone, and copyBase must follow to
// fill in the rest.
GraphicElement::GraphicElement(GeometryElement2D* geometry) : geometry_(geometry) {}

GraphicElement::~GraphicElement() = default;

// Leaves geometry_ out, as each copy needs its own geometry. Layer and device are shared with the
// source.
void GraphicElement::copyBase(const GraphicElement& source) {
  layer_ = source.layer_;
  style_ = source.style_;
  device_ = source.device_;
  mask_ = source.mask_;
  gripCount_ = source.gripCount_;
  flags_ = source.flags_;
  selected_ = source.selected_;
  displayMode_ = source.displayMode_;
  highlighted_ = source.highlighted_;
  gripsEnabled_ = source.gripsEnabled_;
  currentGrip_ = source.currentGrip_;
  anchor_ = source.anchor_;
}

BoundingBox2D GraphicElement::getBoundingBox() const {
  return geometry_ ? geometry_->getBoundingBox() : BoundingBox2D();
}

void GraphicElement::translate(const Point2D& offset) {
  if (geometry_) geometry_->translate(offset);
}

void GraphicElement::translate(double dx, double dy) {
  if (geometry_) geometry_->translate(dx, dy);
}

void GraphicElement::scale(double factor, const Point2D& centre) {
  if (geometry_) geometry_->scale(factor, centre);
}

void GraphicElement::rotate(double angle, const Point2D& centre) {
  if (geometry_) geometry_->rotate(angle, centre);
}

void GraphicElement::setLayer(GraphicLayer* layer) {
  // Joining a layer discards the element's own pen. Leaving one turns any use-layer value into
  // black, solid or thin, since there is no layer left to resolve it.
  if (layer) {
    setStyle(GraphicStyle(Color::useLayer, LineWeight::useLayer, LineType::useLayer));
    layer_ = layer;
    return;
  }
  if (style_.getColor() == Color::useLayer) style_.setColor(Color::black);
  if (style_.getLineType() == LineType::useLayer) style_.setLineType(LineType::solid);
  if (style_.getLineWeight() == LineWeight::useLayer) style_.setLineWeight(LineWeight::thin);
  layer_ = nullptr;
}

void GraphicElement::setStyle(const GraphicStyle& style) {
  style_.setColor(style.getColor());
  style_.setLineWeight(style.getLineWeight());
  style_.setLineType(style.getLineType());
}

void GraphicElement::setColor(const Color& color) {
  style_.setColor(color);
}
void GraphicElement::setLineWeight(const LineWeight& lineWeight) {
  style_.setLineWeight(lineWeight);
}
void GraphicElement::setLineType(const LineType& lineType) {
  style_.setLineType(lineType);
}
void GraphicElement::setDevice(ScreenDevice* device) {
  device_ = device;
}
void GraphicElement::setMask(unsigned mask) {
  mask_.setBits(mask);
}

void GraphicElement::setFlags(unsigned flags) {
  flags_.setBits(flags);
  // An element that can no longer be selected must not stay selected.
  if (!isSelectable()) selected_ = false;
}

void GraphicElement::toggleFlags(unsigned flags) {
  flags_.toggle(flags);
  if (!isSelectable()) selected_ = false;
}

void GraphicElement::setAnchor(int corner) {
  anchor_ = corner;
}

void GraphicElement::setSelected(bool selected) {
  selected_ = selected;
  // Deselecting also forgets the current grip. The selectable test comes last so that it overrules
  // a request to select.
  if (!selected) currentGrip_ = -1;
  if (!isSelectable()) selected_ = false;
}

void GraphicElement::setDisplayMode(char mode) {
  displayMode_ = mode;
}
void GraphicElement::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
}

GraphicStyle GraphicElement::getEffectiveStyle() const {
  Color color = style_.getColor();
  LineWeight lineWeight = style_.getLineWeight();
  LineType lineType = style_.getLineType();
  // Selection colour wins over highlight, and highlight over the layer's colour. In mode 1 a
  // selected element keeps its normal colour and shows grips only; in mode 0 it changes colour
  // without grips.
  if (selected_ && selectionStyle.getMode() != 1) {
    color = selectionStyle.getSelectionColor();
  } else if (highlighted_) {
    color = selectionStyle.getHighlightColor();
  } else if (layer_ && color == Color::useLayer) {
    color = layer_->getStyle().getColor();
  }
  // The layer's pen applies also to selected and highlighted elements.
  if (layer_) {
    if (lineWeight == LineWeight::useLayer) lineWeight = layer_->getStyle().getLineWeight();
    if (lineType == LineType::useLayer) lineType = layer_->getStyle().getLineType();
  }
  return GraphicStyle(color, lineWeight, lineType);
}

void GraphicElement::draw() const {
  // Display mode 1 or an invisible layer suppresses the grips as well as the shape.
  if (displayMode_ == 1) return;
  if (layer_ && !layer_->isVisible()) return;
  render(getEffectiveStyle());
  drawGrips();
}

std::vector<std::unique_ptr<GraphicElement>> GraphicElement::makeGrips() const {
  std::vector<std::unique_ptr<GraphicElement>> grips;
  const std::vector<Point2D> points = getGripPoints();
  // Without a device the points cannot be converted, so there are no grips to draw or hit.
  if (points.empty() || !device_) return grips;
  grips.reserve(points.size());
  for (const Point2D& point : points) {
    std::unique_ptr<GraphicElement> grip =
        selectionStyle.createGrip(device_->toDevice(point, isWorld(), anchor_));
    if (grip) grip->setDevice(device_);
    // A null grip is kept too, so that an index here still matches the one in getGripPoints;
    // callers must test each entry.
    grips.push_back(std::move(grip));
  }
  return grips;
}

void GraphicElement::drawGrips() const {
  if (!selected_ || selectionStyle.getMode() == 0) return;
  for (const auto& grip : makeGrips()) {
    if (grip) grip->draw();
  }
}

// Tests in device coordinates, like the grips themselves, and unlike findGrip leaves the current
// grip untouched.
bool GraphicElement::hitsGrip(const Point2D& devicePoint) const {
  if (!selected_ || selectionStyle.getMode() == 0) return false;
  bool hit = false;
  for (const auto& grip : makeGrips()) {
    if (grip && grip->containsPoint(devicePoint)) hit = true;
  }
  return hit;
}

int GraphicElement::findGrip(const Point2D& devicePoint) {
  if (!selected_ || selectionStyle.getMode() == 0) return -1;
  const std::vector<std::unique_ptr<GraphicElement>> grips = makeGrips();
  int found = -1;
  // The search runs to the end, so where grips 1 and 3 overlap, 3 is returned, the one drawn
  // later. A miss returns -1 but keeps the previous current grip.
  for (std::size_t i = 0; i < grips.size(); ++i) {
    if (grips[i] && grips[i]->containsPoint(devicePoint)) {
      found = static_cast<int>(i);
      currentGrip_ = found;
    }
  }
  return found;
}
