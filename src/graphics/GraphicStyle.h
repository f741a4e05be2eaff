#pragma once

#include "graphics/Color.h"
#include "graphics/LineType.h"
#include "graphics/LineWeight.h"

// The colour, pen width and pen style an element is drawn with. The default is black, "thin
// line", "solid line".
class GraphicStyle {
 public:
  GraphicStyle();
  GraphicStyle(const Color& color, const LineWeight& lineWeight, const LineType& lineType);
  GraphicStyle(const GraphicStyle&) = default;
  GraphicStyle& operator=(const GraphicStyle&) = default;
  virtual ~GraphicStyle() = default;

  const Color& getColor() const { return color_; }
  const LineWeight& getLineWeight() const { return lineWeight_; }
  const LineType& getLineType() const { return lineType_; }

  void setColor(const Color& color) { color_ = color; }
  void setLineWeight(const LineWeight& lineWeight) { lineWeight_ = lineWeight; }
  void setLineType(const LineType& lineType) { lineType_ = lineType; }

  bool operator==(const GraphicStyle& other) const {
    return color_ == other.color_ && lineWeight_ == other.lineWeight_ && lineType_ == other.lineType_;
  }

 private:
  Color color_;
  LineWeight lineWeight_;
  LineType lineType_;
};
