#pragma once

// A device with fixed metrics for the report writer's tests: every character is 6 units wide at
// 10 points ("W" 10), scaled with the point size; a line is twice the point size high. Widths
// count characters, never bytes. It remembers every text it measured.

#include <string>
#include <vector>

#include "geometry/Rectangle2D.h"
#include "graphics/GraphicText.h"
#include "graphics/ScreenDevice.h"

class FixedMetricsDevice : public ScreenDevice {
 public:
  static double charWidth(char32_t c, int pointSize) { return (c == U'W' ? 10.0 : 6.0) * pointSize / 10.0; }
  static double lineHeight(int pointSize) { return 2.0 * pointSize; }
  static double textWidth(const std::string& text, int pointSize) {
    double width = 0.0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A character is its lead byte; continuation bytes add nothing.
      if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
      width += charWidth(static_cast<unsigned char>(text[i]), pointSize);
    }
    return width;
  }

  Point2D toDevice(const Point2D& p, bool, int) const override { return p; }
  Point2D toWorld(const Point2D& d, bool, int) const override { return d; }
  void drawArc(const GraphicElement&, const GraphicStyle&) override {}
  void drawCircle(const GraphicCircle&, const GraphicStyle&) override {}
  void drawLine(const GraphicLine&, const GraphicStyle&) override {}
  void drawRectangle(const GraphicRectangle&, const GraphicStyle&) override {}
  void drawPoint(const GraphicPoint&, const GraphicStyle&) override {}
  void drawPolygon(const GraphicElement&, const GraphicStyle&) override {}
  void drawText(const GraphicText&, const GraphicStyle&) override {}
  Rectangle2D getTextBox(const GraphicText& element) override {
    measured.push_back(element.getText());
    const int points = element.getTextStyle().getPointSize();
    const double width = textWidth(element.getText(), points);
    const double height = lineHeight(points);
    const Point2D at = element.getPosition();
    return Rectangle2D(width, height, Point2D(at.getX() + width / 2, at.getY() + height / 2), 0.0);
  }
  void drawBitmap(const GraphicElement&) override {}
  Rectangle2D getBitmapBox(const GraphicElement&) override { return Rectangle2D(Point2D(), Point2D()); }

  std::vector<std::string> measured;
};
