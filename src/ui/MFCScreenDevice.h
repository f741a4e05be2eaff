#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "graphics/ScreenDevice.h"
#include "graphics/TextStyle.h"
#include "ui/DeviceContext.h"
#include "ui/LogicalFont.h"

class Color;
class GraphicStyle;
class QColor;
class ScrollWindow;

// The screen and printer device of the graphic views, drawing graphic elements on a
// DeviceContext: a pen per line, a solid brush for filled circles, cached fonts for texts.
// A context is attached for the duration of a paint; outside it nothing is drawn and texts are
// measured through the window, when one is set.
class MFCScreenDevice : public ScreenDevice {
 public:
  explicit MFCScreenDevice(DeviceContext* dc = nullptr);
  ~MFCScreenDevice() override;

  Point2D toDevice(const Point2D& p, bool world, int corner) const override;
  Point2D toWorld(const Point2D& d, bool world, int corner) const override;
  void drawArc(const GraphicElement& element, const GraphicStyle& style) override;
  void drawCircle(const GraphicCircle& element, const GraphicStyle& style) override;
  void drawLine(const GraphicLine& element, const GraphicStyle& style) override;
  void drawRectangle(const GraphicRectangle& element, const GraphicStyle& style) override;
  void drawPoint(const GraphicPoint& element, const GraphicStyle& style) override;
  void drawPolygon(const GraphicElement& element, const GraphicStyle& style) override;
  void drawText(const GraphicText& element, const GraphicStyle& style) override;
  Rectangle2D getTextBox(const GraphicText& element) override;
  void drawBitmap(const GraphicElement& element) override;
  Rectangle2D getBitmapBox(const GraphicElement& element) override;
  // One straight line between two points of the same frame; coordinates are truncated.
  virtual void drawSegment(const Point2D& from, const Point2D& to, bool world, const GraphicStyle& style,
                           int corner);

  // Clears the font cache (fonts never pass from one context to another), then stores dc.
  void attach(DeviceContext* dc);
  DeviceContext* getContext() const { return dc_; }
  void setView(ScrollWindow* view) { view_ = view; }
  ScrollWindow* getView() const { return view_; }

  // Where elements placed from a window corner hang: the window's client area of width x height
  // device pixels, its canvas moved by scroll. A printout sets the printed picture of the window
  // (and the canvas offset its painter was moved by) so that such an element hangs from the
  // picture's corner; unset, the view's own client area and scroll position serve.
  struct CornerFrame {
    Point2D scroll;
    double width = 0.0;
    double height = 0.0;
  };
  void setCornerFrame(const std::optional<CornerFrame>& frame) { cornerFrame_ = frame; }
  const std::optional<CornerFrame>& getCornerFrame() const { return cornerFrame_; }

  bool selectPenAndBrush(bool filled, const GraphicStyle& style);
  void restorePenAndBrush(bool filled);
  // The font of a text element for the context's resolution; nothing without a context.
  std::optional<LogicalFont> createFont(const GraphicText& text, const DeviceContext* dc) const;
  // The cached font of the element's style; valid until the cache is cleared.
  const LogicalFont* getFont(const GraphicText& text);
  bool selectFont(const LogicalFont* font, DeviceContext* dc);
  void deselectFont(DeviceContext* dc);
  void clearFontCache();
  std::size_t getFontCacheSize() const { return fonts_.size(); }
  // The box of a text or picture of width x height pixels placed at position by the alignments
  // (horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 middle, 2 bottom), in the element's
  // own coordinates.
  Rectangle2D buildBox(int horizontalAlignment, int verticalAlignment, const Point2D& position, double width,
                       double height, int corner, bool world) const;

  // The device colour of a colour: each component times the colour scale, truncated.
  static QColor toQColor(const Color& color);

 private:
  struct FontKey {
    TextStyle style;
    int direction;  // the escapement sign of the element's frame
  };
  Rectangle2D measureText(const GraphicText& element, DeviceContext& dc);
  // The set corner frame, or the view's client area and scroll position.
  CornerFrame currentCornerFrame() const;

  DeviceContext* dc_ = nullptr;
  // The pen and brush the current draw operation replaced.
  std::optional<PenSpec> previousPen_;
  std::optional<BrushSpec> previousBrush_;
  ScrollWindow* view_ = nullptr;
  std::optional<CornerFrame> cornerFrame_;
  bool fontSelected_ = false;
  std::optional<LogicalFont> previousFont_;
  std::vector<FontKey> fontKeys_;
  // Each font on its own, so a font handed out stays where it is while the cache grows; null
  // where a font could not be made.
  std::vector<std::unique_ptr<LogicalFont>> fonts_;
};
