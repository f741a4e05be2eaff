#pragma once

#include <memory>
#include <vector>

#include "geometry/BoundingBox2D.h"
#include "geometry/GeometryElement2D.h"
#include "geometry/Point2D.h"
#include "graphics/BitMask.h"
#include "graphics/GraphicStyle.h"
#include "graphics/SelectionStyle.h"

class GraphicLayer;
class ScreenDevice;

// Base of everything drawn in a graphic view or printed. An element couples a geometry value
// (owned by the concrete class) with its own style, a non-owning device that draws it, an
// optional non-owning layer, and the interaction state the view works with.
//
// Selection holds only on a selectable element (flag 2): clearing that flag, directly or by
// toggling, deselects it, and deselecting forgets the current grip. Grip elements are never
// stored: every draw and hit test builds them afresh.
class GraphicElement {
 public:
  // Flag bits.
  static constexpr unsigned filled = 1;
  static constexpr unsigned selectable = 2;
  static constexpr unsigned worldCoordinates = 4;

  // The process-wide look of selected and highlighted elements and of grips.
  static SelectionStyle selectionStyle;

  GraphicElement(const GraphicElement&) = delete;
  GraphicElement& operator=(const GraphicElement&) = delete;
  virtual ~GraphicElement();

  virtual bool containsPoint(const Point2D& p) const = 0;
  virtual double distanceTo(const Point2D& p) const = 0;
  // The geometry's box; an empty box for an element without geometry.
  virtual BoundingBox2D getBoundingBox() const;
  virtual void translate(const Point2D& offset);
  virtual void translate(double dx, double dy);
  virtual void scale(double factor, const Point2D& centre);
  virtual void rotate(double angle, const Point2D& centre);
  // A layer replaces the style by the "use layer" values; leaving a layer turns those values
  // into black, "thin line" and "solid line".
  virtual void setLayer(GraphicLayer* layer);
  virtual void setStyle(const GraphicStyle& style);
  virtual void setColor(const Color& color);
  virtual void setLineWeight(const LineWeight& lineWeight);
  virtual void setLineType(const LineType& lineType);
  virtual void setDevice(ScreenDevice* device);
  virtual void setMask(unsigned mask);
  virtual void setFlags(unsigned flags);
  virtual void toggleFlags(unsigned flags);
  // The window corner screen coordinates start from: 1 top-left, 2 top-right, 3 bottom-left,
  // 4 bottom-right; 0 means device coordinates as they stand.
  virtual void setAnchor(int corner);
  virtual void setSelected(bool selected);
  // Mode 1 hides the element.
  virtual void setDisplayMode(char mode);
  virtual void setHighlighted(bool highlighted);
  // Renders with the effective style, then the grips; nothing while hidden or on a hidden layer.
  virtual void draw() const;
  virtual std::unique_ptr<GraphicElement> clone() const = 0;
  // In the element's own coordinates; empty when the element offers none (wrong grip count,
  // grips disabled, or a device needed and missing).
  virtual std::vector<Point2D> getGripPoints() const = 0;
  // Calls the device operation for the kind, when a device is set.
  virtual void render(const GraphicStyle& style) const = 0;
  virtual void drawGrips() const;
  // One entry per grip point, in device coordinates (an entry is null when the selection style
  // makes no grip); empty without grip points or device.
  virtual std::vector<std::unique_ptr<GraphicElement>> makeGrips() const;

  // The style drawn with now: selection or highlight colour, then the layer's values.
  GraphicStyle getEffectiveStyle() const;
  // Grip hit tests with a device point; only a selected element in a mode with grips has any.
  bool hitsGrip(const Point2D& devicePoint) const;
  // The index of the grip under the point (the highest where grips overlap), remembered as the
  // current grip; -1 and the current grip unchanged when none.
  int findGrip(const Point2D& devicePoint);

  GraphicLayer* getLayer() const { return layer_; }
  const GraphicStyle& getStyle() const { return style_; }
  ScreenDevice* getDevice() const { return device_; }
  BitMask<unsigned> getMask() const { return mask_; }
  int getGripCount() const { return gripCount_; }
  BitMask<unsigned> getFlags() const { return flags_; }
  bool isFilled() const { return (flags_.getBits() & filled) != 0; }
  bool isSelectable() const { return (flags_.getBits() & selectable) != 0; }
  bool isWorld() const { return (flags_.getBits() & worldCoordinates) != 0; }
  int getAnchor() const { return anchor_; }
  int getCurrentGrip() const { return currentGrip_; }
  bool isSelected() const { return selected_; }
  char getDisplayMode() const { return displayMode_; }
  bool isHighlighted() const { return highlighted_; }
  const GeometryElement2D* getGeometry() const { return geometry_; }
  bool areGripsEnabled() const { return gripsEnabled_; }
  // A group turns its members' grips off so that only the group's own grips show.
  void setGripsEnabled(bool enabled) { gripsEnabled_ = enabled; }

 protected:
  // geometry points at the concrete class's member (it need not be constructed yet).
  GraphicElement(GeometryElement2D* geometry, int gripCount, GraphicLayer* layer, const GraphicStyle& style);
  // For copy constructors: the geometry pointer of the copy, then copyBase.
  explicit GraphicElement(GeometryElement2D* geometry);
  // Copies layer, style, device, mask, grip count, flags, selected, display mode, highlighted,
  // grips enabled, current grip and anchor; the geometry stays the copy's own.
  void copyBase(const GraphicElement& source);

 private:
  GraphicLayer* layer_ = nullptr;
  GraphicStyle style_;
  ScreenDevice* device_ = nullptr;
  BitMask<unsigned> mask_;
  int gripCount_ = 0;
  BitMask<unsigned> flags_{worldCoordinates};
  int anchor_ = 0;
  int currentGrip_ = -1;
  bool selected_ = false;
  char displayMode_ = 0;
  bool highlighted_ = false;
  GeometryElement2D* geometry_ = nullptr;
  bool gripsEnabled_ = true;
};
