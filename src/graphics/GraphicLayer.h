#pragma once

#include <string>

#include "graphics/GraphicStyle.h"

// A shared record that elements may point to: elements read its style for their "use layer"
// values and skip drawing while it is hidden. Elements never own their layer.
class GraphicLayer {
 public:
  explicit GraphicLayer(const std::string& name, const GraphicStyle& style = GraphicStyle(),
                        bool visible = true)
      : name_(name), style_(style), visible_(visible) {}
  virtual ~GraphicLayer() = default;

  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  const GraphicStyle& getStyle() const { return style_; }
  void setStyle(const GraphicStyle& style) { style_ = style; }
  bool isVisible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

 private:
  std::string name_;
  GraphicStyle style_;
  bool visible_;
};
