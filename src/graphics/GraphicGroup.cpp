/*
 * Passes calls made on one element down to the children it owns and folds their answers into one:
 * a single child containing the point is enough, the smallest distance wins, and the boxes merge.
 * State setters change the group's own state first and then hand it on, because the style and flag
 * helpers read the group back as the model. A child joins through add(), which brings it into line
 * with the group before storing it. Drawing goes through render(), where the children draw
 * themselves.
 */
#include "graphics/GraphicGroup.h"

#include <algorithm>

#include "geometry/Rectangle2D.h"
#include "graphics/GraphicRectangle.h"

// The base gets a null geometry, because a group's shape is just its children; the box, the moves
// and the hit tests therefore work on the children instead.
GraphicGroup::GraphicGroup(bool propagateStyle, GraphicLayer* layer)
    : GraphicElement(nullptr, kGripCount, layer, GraphicStyle()), propagateStyle_(propagateStyle) {}

GraphicGroup::GraphicGroup(const GraphicGroup& other)
    : GraphicElement(nullptr), propagateStyle_(other.propagateStyle_) {
  copyBase(other);
  // Clones as they are: they already carry what adoption gave the originals.
  children_.reserve(other.children_.size());
  for (const auto& child : other.children_) children_.push_back(child->clone());
}

GraphicGroup::~GraphicGroup() = default;

bool GraphicGroup::containsPoint(const Point2D& p) const {
  bool contained = false;
  for (const auto& child : children_) {
    if (child->containsPoint(p)) contained = true;
  }
  return contained;
}

double GraphicGroup::distanceTo(const Point2D& p) const {
  double nearest = kNoDistance;
  bool any = false;
  for (const auto& child : children_) {
    const double d = child->distanceTo(p);
    // The first distance is taken as it is, so kNoDistance is returned only by an empty group and
    // never caps a real distance. Children at 12 and 5 give 12, then 5.
    nearest = any ? std::min(nearest, d) : d;
    any = true;
  }
  return nearest;
}

BoundingBox2D GraphicGroup::getBoundingBox() const {
  BoundingBox2D box;
  for (const auto& child : children_) box.extend(child->getBoundingBox());
  return box;
}

void GraphicGroup::translate(const Point2D& offset) {
  for (const auto& child : children_) child->translate(offset);
}

void GraphicGroup::translate(double dx, double dy) {
  for (const auto& child : children_) child->translate(dx, dy);
}

void GraphicGroup::scale(double factor, const Point2D& centre) {
  for (const auto& child : children_) child->scale(factor, centre);
}

void GraphicGroup::rotate(double angle, const Point2D& centre) {
  for (const auto& child : children_) child->rotate(angle, centre);
}

void GraphicGroup::setLayer(GraphicLayer* layer) {
  GraphicElement::setLayer(layer);
  for (const auto& child : children_) child->setLayer(layer);
}

void GraphicGroup::setStyle(const GraphicStyle& style) {
  GraphicElement::setStyle(style);
  propagateStyle();
}

// The whole style goes out, not just the colour, so with propagation on a line weight set directly
// on a child is overwritten too.
void GraphicGroup::setColor(const Color& color) {
  GraphicElement::setColor(color);
  propagateStyle();
}

void GraphicGroup::setLineWeight(const LineWeight& lineWeight) {
  GraphicElement::setLineWeight(lineWeight);
  propagateStyle();
}

void GraphicGroup::setLineType(const LineType& lineType) {
  GraphicElement::setLineType(lineType);
  propagateStyle();
}

void GraphicGroup::setDevice(ScreenDevice* device) {
  GraphicElement::setDevice(device);
  for (const auto& child : children_) child->setDevice(device);
}

void GraphicGroup::setFlags(unsigned flags) {
  GraphicElement::setFlags(flags);
  // Only bits that differ are toggled. If the group goes from 4 to 6, a child at 4 differs in bit
  // 2 alone and becomes selectable. Without style propagation the child's filled bit stays out of
  // the comparison.
  const unsigned synchronised = worldCoordinates | selectable | (propagateStyle_ ? filled : 0u);
  for (const auto& child : children_) alignFlags(*child, synchronised);
}

void GraphicGroup::toggleFlags(unsigned flags) {
  GraphicElement::toggleFlags(flags);
  for (const auto& child : children_) {
    child->toggleFlags(flags);
    // A child's filled flag is the group's business only when the group gives its style.
    if (!propagateStyle_ && flags == filled) child->toggleFlags(filled);
  }
}

void GraphicGroup::setAnchor(int corner) {
  GraphicElement::setAnchor(corner);
  for (const auto& child : children_) child->setAnchor(corner);
}

void GraphicGroup::setSelected(bool selected) {
  GraphicElement::setSelected(selected);
  for (const auto& child : children_) child->setSelected(selected);
}

void GraphicGroup::setDisplayMode(char mode) {
  GraphicElement::setDisplayMode(mode);
  for (const auto& child : children_) child->setDisplayMode(mode);
}

void GraphicGroup::setHighlighted(bool highlighted) {
  GraphicElement::setHighlighted(highlighted);
  for (const auto& child : children_) child->setHighlighted(highlighted);
}

std::unique_ptr<GraphicElement> GraphicGroup::clone() const {
  return std::make_unique<GraphicGroup>(*this);
}

std::vector<Point2D> GraphicGroup::getGripPoints() const {
  if (getGripCount() != kGripCount || !areGripsEnabled() || !getDevice()) return {};
  const BoundingBox2D box = getBoundingBox();
  // A group without extent has no box to mark.
  if (!box.hasMin() || !box.hasMax()) return {};
  return GraphicRectangle::gripPointsOf(Rectangle2D(box.getMin(), box.getMax()));
}

void GraphicGroup::render(const GraphicStyle& /*style*/) const {
  // Calling draw() rather than render() lets each child work out its own effective style and skip
  // itself when hidden or on a hidden layer.
  for (const auto& child : children_) child->draw();
}

int GraphicGroup::add(std::unique_ptr<GraphicElement> child) {
  // Every walk over the children dereferences them: an empty entry would crash it later.
  if (!child) return getChildCount();
  // Flags come before the state below: selection holds only on a selectable element, so
  // setSelected() further down would have no lasting effect on a child that had not yet taken over
  // the group's selectable bit.
  alignFlags(*child, worldCoordinates | selectable);
  if (propagateStyle_) {
    alignFlags(*child, filled);
    child->setStyle(getStyle());
  }
  child->setGripsEnabled(false);
  child->setLayer(getLayer());
  child->setDevice(getDevice());
  child->setSelected(isSelected());
  child->setDisplayMode(getDisplayMode());
  child->setHighlighted(isHighlighted());
  child->setAnchor(getAnchor());
  children_.push_back(std::move(child));
  return getChildCount();
}

void GraphicGroup::setPropagateStyle(bool propagate) {
  propagateStyle_ = propagate;
  propagateStyle();
}

void GraphicGroup::propagateStyle() {
  // Turning propagation off leaves the children with the style they have; turning it on overwrites
  // their styles at once.
  if (!propagateStyle_) return;
  for (const auto& child : children_) {
    child->setStyle(getStyle());
    alignFlags(*child, filled);
  }
}

void GraphicGroup::alignFlags(GraphicElement& child, unsigned bits) const {
  const unsigned own = getFlags().getBits();
  const unsigned theirs = child.getFlags().getBits();
  // One toggle per bit, in the order world, selectable, filled, as the children expect.
  for (unsigned bit : {worldCoordinates, selectable, filled}) {
    // With the group at 6, a child at 5 and bits 6, the two differ in 3: world matches, selectable
    // is toggled, and filled differs but was not asked for, so the child ends at 7. A nested group
    // passes the toggle on to its own children.
    if ((bits & bit) && ((own ^ theirs) & bit)) child.toggleFlags(bit);
  }
}
