#pragma once

#include <memory>

#include "geometry/Point2D.h"
#include "graphics/Color.h"
#include "graphics/GraphicStyle.h"

class GraphicElement;

// How selected and highlighted elements look, and their grips. One process-wide instance,
// GraphicElement::selectionStyle.
//
// Mode 0: selected elements are drawn in the selection colour and show no grips. Mode 1 (the
// start-up value): they keep their own colour and show grips in the grip style. Any other
// mode: both, with the grips in the selection colour.
class SelectionStyle {
 public:
  SelectionStyle(int mode, int gripSize, int gripKind);
  SelectionStyle(const SelectionStyle&) = default;
  SelectionStyle& operator=(const SelectionStyle&) = default;
  virtual ~SelectionStyle() = default;

  int getMode() const { return mode_; }
  void setMode(int mode) { mode_ = mode; }
  int getGripKind() const { return gripKind_; }
  int getGripSize() const { return gripSize_; }
  void setGripSize(int size) { gripSize_ = size; }
  const Color& getSelectionColor() const { return selectionColor_; }
  const Color& getHighlightColor() const { return highlightColor_; }
  const GraphicStyle& getGripStyle() const { return gripStyle_; }
  void setGripStyle(const GraphicStyle& style) { gripStyle_ = style; }

  // A square grip of the grip size centred on the device point, in device coordinates as they
  // stand (flags 0); null in mode 0 or for an unknown grip kind.
  std::unique_ptr<GraphicElement> createGrip(const Point2D& devicePoint) const;

  // Back to the start-up state: mode 1, grip size 8, square grips, full red, default grip style.
  void reset();

 private:
  int mode_;
  int gripKind_;
  Color selectionColor_;
  Color highlightColor_;
  GraphicStyle gripStyle_;
  int gripSize_;
};
