#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

#include "ui/LogicalFont.h"

class QPainter;

// A pen as the drawing code selects it: a style code, a width in device units (0 and 1 both mean
// one pixel) and a colour.
struct PenSpec {
  enum Style { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };
  int style = Solid;
  int width = 1;
  QColor color = Qt::black;
  bool operator==(const PenSpec&) const = default;
};

// A brush: solid in a colour, or none (outlines only).
struct BrushSpec {
  bool null = true;
  QColor color = Qt::white;
  bool operator==(const BrushSpec&) const = default;
};

// The drawing surface of the program's drawing code, on a QPainter: a current position, the
// selected pen, brush and font, the text colour, background colour and mode, and text alignment.
// Selecting an object returns the one it replaced; a drawing routine that changes the selection
// holds a SavedState, so it leaves the surface as it found it on every exit. Coordinates are logical units of
// the painter (pixels of the canvas for the screen).
//
// The primitive operations are virtual so that a test can watch what is drawn while still
// drawing it.
class DeviceContext {
 public:
  enum TextAlign : unsigned {
    AlignLeft = 0,
    AlignTop = 0,
    AlignRight = 2,
    AlignCenter = 6,
    AlignBottom = 8,
    AlignBaseline = 24,
  };
  enum BkMode { Transparent = 1, Opaque = 2 };

  // painter may be null: the context then measures (with the given resolution) but draws nothing.
  explicit DeviceContext(QPainter* painter, bool printing = false);
  virtual ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // The selection of a context (pen, brush, font, text and background colours, background mode
  // and text alignment), put back when the saver goes out of scope. The current position is not
  // part of it.
  class SavedState {
   public:
    explicit SavedState(DeviceContext& dc)
        : dc_(dc),
          pen_(dc.pen_),
          brush_(dc.brush_),
          font_(dc.font_),
          textColor_(dc.textColor_),
          bkColor_(dc.bkColor_),
          bkMode_(dc.bkMode_),
          textAlign_(dc.textAlign_) {}
    ~SavedState();
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

   private:
    DeviceContext& dc_;
    PenSpec pen_;
    BrushSpec brush_;
    LogicalFont font_;
    QColor textColor_;
    QColor bkColor_;
    int bkMode_;
    unsigned textAlign_;
  };

  QPainter* painter() const { return painter_; }
  bool isPrinting() const { return printing_; }

  // Pixels per inch of the device the painter paints on; 96 when there is none.
  int logPixelsX() const { return dpiX_; }
  int logPixelsY() const { return dpiY_; }
  void setResolution(int dpiX, int dpiY);

  PenSpec selectPen(const PenSpec& pen);
  PenSpec currentPen() const { return pen_; }
  BrushSpec selectBrush(const BrushSpec& brush);
  BrushSpec currentBrush() const { return brush_; }
  LogicalFont selectFont(const LogicalFont& font);
  LogicalFont currentFont() const { return font_; }

  QColor setTextColor(const QColor& color);
  QColor textColor() const { return textColor_; }
  QColor setBkColor(const QColor& color);
  QColor bkColor() const { return bkColor_; }
  int setBkMode(int mode);
  int bkMode() const { return bkMode_; }
  unsigned setTextAlign(unsigned align);
  unsigned textAlign() const { return textAlign_; }

  QPoint currentPosition() const { return position_; }
  virtual void moveTo(int x, int y);
  virtual void lineTo(int x, int y);
  // Closed when the last point equals the first; the current position ends at the last point.
  void polyline(const std::vector<QPoint>& points);
  // Writes text (UTF-8) at (x, y) by the text alignment, rotated by the font's escapement.
  virtual void textOut(int x, int y, const std::string& text);
  virtual void fillSolidRect(const QRect& rect, const QColor& color);
  virtual void drawFocusRect(const QRect& rect);
  // Outline with the pen and fill with the brush of the ellipse in the rectangle.
  virtual void ellipse(const QRect& rect);
  // The outline of the rectangle with the pen, filled with the brush; corners are included.
  virtual void rectangle(const QRect& rect);
  virtual void drawImage(int x, int y, const QImage& image);

  // Size of the text in the selected font.
  QSize textExtent(const std::string& text) const;
  // Average character width and line height (height plus external leading) of the selected font.
  int averageCharWidth() const;
  int lineHeight() const;

 protected:
  QFont realisedFont() const;

 private:
  void applyPen();

  QPainter* painter_;
  bool printing_;
  int dpiX_ = 96;
  int dpiY_ = 96;
  PenSpec pen_;
  BrushSpec brush_;
  LogicalFont font_;
  QColor textColor_ = Qt::black;
  QColor bkColor_ = Qt::white;
  int bkMode_ = Opaque;
  unsigned textAlign_ = AlignLeft | AlignTop;
  QPoint position_;
};

// The Qt pen of a pen description.
class QPen;
QPen toQPen(const PenSpec& pen);
