#pragma once

#include <memory>
#include <vector>

#include "graphics/GraphicElement.h"

// A composite element that owns its children and behaves as one element towards the view:
// moving, selecting, highlighting, hiding and placing the group does the same to every child;
// hit tests and the bounding box combine the children; a selected group shows one set of eight
// grips around all of them, never the children's own.
//
// With "propagate style" the group's style is every child's style, and the children's filled
// flag follows the group's. Adoption copies the group's state into the child, so state set on
// the group before a child is added reaches that child too.
class GraphicGroup : public GraphicElement {
 public:
  static constexpr int kGripCount = 8;
  // The distance of a group without children, far beyond any pick tolerance.
  static constexpr double kNoDistance = 9999999.0;

  explicit GraphicGroup(bool propagateStyle = true, GraphicLayer* layer = nullptr);
  GraphicGroup(const GraphicGroup& other);
  ~GraphicGroup() override;

  bool containsPoint(const Point2D& p) const override;
  double distanceTo(const Point2D& p) const override;
  BoundingBox2D getBoundingBox() const override;
  void translate(const Point2D& offset) override;
  void translate(double dx, double dy) override;
  void scale(double factor, const Point2D& centre) override;
  void rotate(double angle, const Point2D& centre) override;
  void setLayer(GraphicLayer* layer) override;
  void setStyle(const GraphicStyle& style) override;
  void setColor(const Color& color) override;
  void setLineWeight(const LineWeight& lineWeight) override;
  void setLineType(const LineType& lineType) override;
  void setDevice(ScreenDevice* device) override;
  void setFlags(unsigned flags) override;
  void toggleFlags(unsigned flags) override;
  void setAnchor(int corner) override;
  void setSelected(bool selected) override;
  void setDisplayMode(char mode) override;
  void setHighlighted(bool highlighted) override;
  std::unique_ptr<GraphicElement> clone() const override;
  // The eight grips of the children's bounding box; needs a device and at least one child
  // with an extent.
  std::vector<Point2D> getGripPoints() const override;
  // Draws every child in order; the style passed in is not used.
  void render(const GraphicStyle& style) const override;

  // Adopts the child (see the class comment) and appends it; returns the new child count. A null
  // child is ignored.
  virtual int add(std::unique_ptr<GraphicElement> child);

  bool getPropagateStyle() const { return propagateStyle_; }
  void setPropagateStyle(bool propagate);
  // The name the drawings use for the same switch.
  void setChildrenTakeStyle(bool take) { setPropagateStyle(take); }

  int getChildCount() const { return static_cast<int>(children_.size()); }
  const std::vector<std::unique_ptr<GraphicElement>>& getChildren() const { return children_; }

 private:
  void propagateStyle();
  // Toggles the child's bits of `bits` that differ from the group's.
  void alignFlags(GraphicElement& child, unsigned bits) const;

  bool propagateStyle_;
  std::vector<std::unique_ptr<GraphicElement>> children_;
};
