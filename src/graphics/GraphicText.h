#pragma once

#include <string>

#include "graphics/Color.h"
#include "graphics/GraphicElement.h"
#include "graphics/TextStyle.h"

// A single line of text at a position, in the font of its text style. Its extent is the box the
// device measures for it (nothing is cached), so containment, distance, bounding box and grips
// need a device; without one the text contains nothing, is infinitely far away and has an empty
// box.
//
// Alignments say where the reference point (position plus offset) lies on the text box:
// horizontal 0 left edge, 1 centre, 2 right edge; vertical 0 top, 1 middle, 2 bottom.
class GraphicText : public GraphicElement {
 public:
  static constexpr int kGripCount = 8;

  GraphicText(const std::string& text, const Point2D& position, int pointSize, int typeface, int weight,
              int horizontalAlignment, int verticalAlignment, const GraphicStyle& style = GraphicStyle(),
              GraphicLayer* layer = nullptr);
  GraphicText(const GraphicText& other);

  bool containsPoint(const Point2D& p) const override;
  double distanceTo(const Point2D& p) const override;
  BoundingBox2D getBoundingBox() const override;
  std::unique_ptr<GraphicElement> clone() const override;
  // The eight grips of the text box.
  std::vector<Point2D> getGripPoints() const override;
  void render(const GraphicStyle& style) const override;

  const std::string& getText() const { return text_; }
  // A view may shorten a text for one paint (a name too long for its box) and put it back.
  void setText(const std::string& text) { text_ = text; }
  const Point2D& getPosition() const { return position_; }
  Point2D getReferencePoint() const { return position_ + offset_; }
  const Point2D& getOffset() const { return offset_; }
  // A displacement of the text from its position, in the element's own units.
  void setOffset(const Point2D& offset) { offset_ = offset; }

  int getHorizontalAlignment() const { return horizontalAlignment_; }
  int getVerticalAlignment() const { return verticalAlignment_; }
  void setHorizontalAlignment(int alignment) { horizontalAlignment_ = alignment; }
  void setVerticalAlignment(int alignment) { verticalAlignment_ = alignment; }

  const TextStyle& getTextStyle() const { return textStyle_; }
  void setTextStyle(const TextStyle& style) { textStyle_ = style; }
  void setPointSize(int pointSize) { textStyle_.setPointSize(pointSize); }
  // The text direction in degrees, counter-clockwise; kept in the text style in radians,
  // brought into [0, 2π). A non-finite angle is refused and the direction stays.
  void setAngle(double degrees);

  bool isTransparent() const { return transparent_; }
  void setTransparent(bool transparent) { transparent_ = transparent; }
  const Color& getBackgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& color) { backgroundColor_ = color; }

 private:
  std::string text_;
  Point2D position_;
  TextStyle textStyle_;
  int horizontalAlignment_;
  int verticalAlignment_;
  bool transparent_ = true;
  Color backgroundColor_;
  Point2D offset_;
};
