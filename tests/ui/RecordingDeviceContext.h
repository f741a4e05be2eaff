/*
 * Lets tests inspect drawing both as a log and as pixels. Each overridden primitive first stores
 * its arguments, with the pen, brush, font or text settings that apply, and then passes the call
 * to the base class, which paints. The canvas supplies the image and the active painter that such
 * a context needs, and must outlive it.
 */
#pragma once

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "ui/DeviceContext.h"

// Draws into an image like any device context and keeps a log of the primitives, so tests can
// check where things went as well as how the result looks.
class RecordingDeviceContext : public DeviceContext {
 public:
  struct Line {
    QPoint from, to;
    PenSpec pen;
  };
  struct Text {
    QPoint at;
    std::string text;
    unsigned align;
    QColor color;
    LogicalFont font;
    int bkMode;
  };
  struct Image {
    QPoint at;
    QImage image;
  };
  struct Fill {
    QRect rect;
    QColor color;
  };

  explicit RecordingDeviceContext(QPainter* painter, bool printing = false)
      : DeviceContext(painter, printing) {}

  void lineTo(int x, int y) override {
    // The start of the line is the current position, so it is read before the base call can move
    // it.
    lines.push_back({currentPosition(), QPoint(x, y), currentPen()});
    DeviceContext::lineTo(x, y);
  }
  void textOut(int x, int y, const std::string& text) override {
    texts.push_back({QPoint(x, y), text, textAlign(), textColor(), currentFont(), bkMode()});
    DeviceContext::textOut(x, y, text);
  }
  void drawImage(int x, int y, const QImage& image) override {
    images.push_back({QPoint(x, y), image});
    DeviceContext::drawImage(x, y, image);
  }
  void fillSolidRect(const QRect& rect, const QColor& color) override {
    fills.push_back({rect, color});
    DeviceContext::fillSolidRect(rect, color);
  }
  void drawFocusRect(const QRect& rect) override {
    focusRects.push_back(rect);
    DeviceContext::drawFocusRect(rect);
  }
  void ellipse(const QRect& rect) override {
    // An invalid colour stands for a null brush, meaning an outline without filling.
    ellipses.push_back({rect, currentBrush().null ? QColor() : currentBrush().color});
    DeviceContext::ellipse(rect);
  }

  // Returns the first match, or null. The pointer goes into the vector, so a later textOut may
  // invalidate it.
  const Text* findText(const std::string& text) const {
    for (const auto& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }

  std::vector<Line> lines;
  std::vector<Text> texts;
  std::vector<Image> images;
  std::vector<Fill> fills;
  std::vector<QRect> focusRects;
  std::vector<Fill> ellipses;
};

// An image with a painter on it, white to start with.
struct Canvas {
  explicit Canvas(int width = 400, int height = 300) : image(width, height, QImage::Format_RGB32) {
    image.fill(Qt::white);
    painter.begin(&image);
  }
  // A test may already have ended the painter to read the image, hence the check.
  ~Canvas() {
    if (painter.isActive()) painter.end();
  }
  QImage image;
  QPainter painter;
};
