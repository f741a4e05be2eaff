/*
 * Draws graphic elements on the attached DeviceContext and measures texts for it. Each element's
 * points pass through toDevice, which uses the world coordinate system or the frame of a window
 * corner, and are then turned into whole pixels. Lines, rectangles and polygons all end in
 * drawSegment, while texts take a cached font, are measured into a box in their own coordinates
 * and are written from that box's top-left corner. The context pointer, the font cache and the
 * currently selected font are shared state: attach must install a context so that cached fonts
 * match its resolution, and a selected font must be deselected before the next text.
 */
#include "ui/MFCScreenDevice.h"

#include <QColor>
#include <QRect>
#include <cmath>
#include <memory>

#include "core/Math.h"
#include "geometry/GeometryMath.h"
#include "geometry/Polygon2D.h"
#include "graphics/Color.h"
#include "graphics/GraphicCircle.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicPoint.h"
#include "graphics/GraphicRectangle.h"
#include "graphics/GraphicStyle.h"
#include "graphics/GraphicText.h"
#include "ui/ScrollWindow.h"

namespace {

// Cuts towards zero, so 3.9 becomes 3 and -3.9 becomes -3. Segments use this, while circles and
// texts round to the nearest pixel.
int truncated(double v) {
  return static_cast<int>(v);
}

Rectangle2D emptyBox() {
  return Rectangle2D(0.0, 0.0, Point2D(0.0, 0.0), 0.0);
}

// Screen frames whose y grows downwards with x to the right (and corner 4, both flipped) turn
// a counter-clockwise world angle clockwise on the screen.
int escapementSign(bool world, int corner) {
  if (world) return 1;
  return (corner == 0 || corner == 1 || corner == 4) ? -1 : 1;
}

// The box corner that lies top-left on the screen in each frame.
unsigned topLeftCorner(bool world, int corner) {
  // The number follows from the directions in buildBox. In corner 2, for example, x grows
  // leftwards, so the left edge on the screen is the one with the larger x.
  if (world) return 3;
  switch (corner) {
    case 0:
    case 1:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    default:
      return 3;
  }
}

}  // namespace

MFCScreenDevice::MFCScreenDevice(DeviceContext* dc) : dc_(dc) {}

MFCScreenDevice::~MFCScreenDevice() {
  clearFontCache();
}

// The mask keeps each channel within the 0 to 255 that QColor accepts; a value of 256 would wrap
// to 0.
QColor MFCScreenDevice::toQColor(const Color& color) {
  return QColor(Color::toChannel(color.getRed()) & 0xFF, Color::toChannel(color.getGreen()) & 0xFF,
                Color::toChannel(color.getBlue()) & 0xFF);
}

// The context is not owned: neither this method nor the destructor deletes it, so it must stay
// alive until another one or null is attached.
void MFCScreenDevice::attach(DeviceContext* dc) {
  clearFontCache();
  dc_ = dc;
}

// An explicitly set frame wins over the view. With neither, scroll and size are zero.
MFCScreenDevice::CornerFrame MFCScreenDevice::currentCornerFrame() const {
  if (cornerFrame_) return *cornerFrame_;
  const QPoint scroll = view_ ? view_->getDeviceScrollPosition() : QPoint();
  const QSize client = view_ ? view_->getClientSize() : QSize(0, 0);
  return CornerFrame{Point2D(scroll.x(), scroll.y()), static_cast<double>(client.width()),
                     static_cast<double>(client.height())};
}

Point2D MFCScreenDevice::toDevice(const Point2D& p, bool world, int corner) const {
  if (world) return getCoordinateSystem().toDevice(p);
  // Any corner outside 1 to 4 means that the point is already in device coordinates and passes
  // unchanged.
  if (corner < 1 || corner > 4) return p;
  const CornerFrame frame = currentCornerFrame();
  return DeviceCoordinateSystem::screenToDevice(p, corner, frame.scroll, frame.width, frame.height);
}

// Reverses toDevice with the same case order, which must stay in step. When world is false the
// result is in the element's corner frame, not in world units.
Point2D MFCScreenDevice::toWorld(const Point2D& d, bool world, int corner) const {
  if (world) return getCoordinateSystem().toWorld(d);
  if (corner < 1 || corner > 4) return d;
  const CornerFrame frame = currentCornerFrame();
  return DeviceCoordinateSystem::deviceToScreen(d, corner, frame.scroll, frame.width, frame.height);
}

// Keeps the replaced pen and brush in one slot each, so calls cannot be nested: a second one
// overwrites what the first remembered. Returns false without a context.
bool MFCScreenDevice::selectPenAndBrush(bool filled, const GraphicStyle& style) {
  if (!dc_) return false;
  const QColor color = toQColor(style.getColor());
  previousPen_ =
      dc_->selectPen(PenSpec{style.getLineType().getIndex(), style.getLineWeight().getIndex(), color});
  if (filled) previousBrush_ = dc_->selectBrush(BrushSpec{false, color});
  return true;
}

// Must get the same filled value as selectPenAndBrush, otherwise the replaced brush is not put
// back.
void MFCScreenDevice::restorePenAndBrush(bool filled) {
  if (!dc_) return;
  if (previousPen_) dc_->selectPen(*previousPen_);
  previousPen_.reset();
  if (filled && previousBrush_) {
    dc_->selectBrush(*previousBrush_);
    previousBrush_.reset();
  }
}

void MFCScreenDevice::drawSegment(const Point2D& from, const Point2D& to, bool world,
                                  const GraphicStyle& style, int corner) {
  if (!dc_) return;
  // Nothing below puts the old pen back; that is left to the end of this object's life, so it must
  // be created before the pen is selected.
  const DeviceContext::SavedState saved(*dc_);
  selectPenAndBrush(false, style);
  const Point2D a = toDevice(from, world, corner);
  const Point2D b = toDevice(to, world, corner);
  dc_->moveTo(truncated(a.getX()), truncated(a.getY()));
  dc_->lineTo(truncated(b.getX()), truncated(b.getY()));
}

void MFCScreenDevice::drawLine(const GraphicLine& element, const GraphicStyle& style) {
  const LineSegment2D& segment = element.getSegment();
  drawSegment(segment.getStart(), segment.getEnd(), element.isWorld(), style, element.getAnchor());
}

void MFCScreenDevice::drawRectangle(const GraphicRectangle& element, const GraphicStyle& style) {
  const Rectangle2D& r = element.getRectangle();
  // The remainder closes the outline: after vertex 3 comes vertex 0.
  for (unsigned i = 0; i < 4; ++i)
    drawSegment(r.getVertex(i), r.getVertex((i + 1) % 4), element.isWorld(), style, element.getAnchor());
}

void MFCScreenDevice::drawPolygon(const GraphicElement& element, const GraphicStyle& style) {
  // Geometry that is not a polygon, or is missing, draws nothing.
  const auto* polygon = dynamic_cast<const Polygon2D*>(element.getGeometry());
  if (!polygon) return;
  const unsigned n = polygon->getVertexCount();
  for (unsigned i = 0; i < n; ++i)
    drawSegment(polygon->getVertex(i), polygon->getVertex((i + 1) % n), element.isWorld(), style,
                element.getAnchor());
}

void MFCScreenDevice::drawCircle(const GraphicCircle& element, const GraphicStyle& style) {
  const bool filled = element.isFilled();
  if (!dc_) return;
  const DeviceContext::SavedState saved(*dc_);
  selectPenAndBrush(filled, style);
  const Circle2D& circle = element.getCircle();
  const Point2D c = circle.getCentre();
  const double r = circle.getRadius();
  // Two opposite corners of the enclosing square are converted instead of centre and radius, so
  // the frame's scale and directions apply to both axes. Centre (10, 10) with radius 5 gives (5,
  // 15) and (15, 5).
  const Point2D a = toDevice(Point2D(c.getX() - r, c.getY() + r), element.isWorld(), element.getAnchor());
  const Point2D b = toDevice(Point2D(c.getX() + r, c.getY() - r), element.isWorld(), element.getAnchor());
  // QRect counts both corner pixels as inside, so its width would be one more than the distance.
  // The box below is therefore sized from the edge differences: left 20 and right 30 give a width
  // of 10, not 11.
  const QRect rect(QPoint(roundToInt(a.getX()), roundToInt(a.getY())),
                   QPoint(roundToInt(b.getX()), roundToInt(b.getY())));
  // The rectangle's corners come out in the frame's own order; the ellipse needs them sorted.
  const QRect box = QRect(QPoint(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom())),
                          QSize(std::abs(rect.right() - rect.left()), std::abs(rect.bottom() - rect.top())));
  // An outline leaves the inside as it was.
  if (!filled) dc_->selectBrush(BrushSpec{});
  dc_->ellipse(box);
}

void MFCScreenDevice::drawArc(const GraphicElement&, const GraphicStyle&) {
  // No element kind carries a circular-arc geometry; there is nothing to draw.
}

void MFCScreenDevice::drawPoint(const GraphicPoint& element, const GraphicStyle& style) {
  // Converted once here, so the markers are built around a device point. Each one then draws
  // itself through this device, which it must be given first.
  const Point2D position = toDevice(element.getPosition(), element.isWorld(), element.getAnchor());
  for (auto& marker : GraphicPoint::makeMarkers(element.getMarker().getBits(), position, style)) {
    marker->setDevice(this);
    marker->draw();
  }
}

std::optional<LogicalFont> MFCScreenDevice::createFont(const GraphicText& text,
                                                       const DeviceContext* dc) const {
  if (!dc) return std::nullopt;
  const TextStyle& style = text.getTextStyle();
  LogicalFont font;
  // Rounded like the platform's multiply-divide: 10 points at 96 pixels per inch are 13 pixels.
  const long long scaled = static_cast<long long>(style.getPointSize()) * dc->logPixelsY();
  // Adding half of 72 before the division rounds to nearest: 11 points at 96 pixels per inch are
  // 1056, and 1092 / 72 gives 15 where plain division would give 14. Negative sizes round the same
  // way.
  font.height = -static_cast<int>((scaled >= 0 ? scaled + 36 : scaled - 36) / 72);
  // The style's angle is in radians and the font wants tenths of a degree: PI / 2 is 90 degrees,
  // so 900, negated in frames that turn the other way. Fractions of a tenth are cut off.
  const double degrees = style.getAngle() * 360.0 / (2.0 * PI);
  if (degrees != 0.0) {
    const int tenths = static_cast<int>(degrees * 10.0 * escapementSign(text.isWorld(), text.getAnchor()));
    font.escapement = tenths;
    font.orientation = tenths;
  }
  font.weight = style.getWeight() <= 3 ? 400 : 700;
  font.italic = style.isItalic();
  font.strikeOut = style.isStrikeOut();
  font.underline = style.isUnderline();
  font.faceName = TextStyle::faceName(style.getTypeface());
  font.fixedPitch = style.getTypeface() == 1;
  return font;
}

// Looks for a font with the same style and turning direction and makes one if there is none. The
// resolution is not part of the key, which is why attach empties the cache. Empty entries are
// passed over, so a font that could not be made is tried again.
const LogicalFont* MFCScreenDevice::getFont(const GraphicText& text) {
  const TextStyle& style = text.getTextStyle();
  const int direction = escapementSign(text.isWorld(), text.getAnchor());
  for (std::size_t i = 0; i < fontKeys_.size(); ++i)
    if (fontKeys_[i].style == style && fontKeys_[i].direction == direction && fonts_[i])
      return fonts_[i].get();
  std::optional<LogicalFont> font = createFont(text, dc_);
  if (!font) {
    clearFontCache();
    font = createFont(text, dc_);
  }
  // Both vectors grow together, as index i must name the key and its font.
  fontKeys_.push_back(FontKey{style, direction});
  fonts_.push_back(font ? std::make_unique<LogicalFont>(*font) : nullptr);
  return fonts_.back().get();
}

// Remembers one previous font only, so each successful call needs its deselectFont before the
// next. Without a font or context nothing changes.
bool MFCScreenDevice::selectFont(const LogicalFont* font, DeviceContext* dc) {
  if (!font || !dc) return false;
  previousFont_ = dc->selectFont(*font);
  fontSelected_ = true;
  return true;
}

void MFCScreenDevice::deselectFont(DeviceContext* dc) {
  if (!dc) return;
  if (previousFont_) dc->selectFont(*previousFont_);
  previousFont_.reset();
  fontSelected_ = false;
}

void MFCScreenDevice::clearFontCache() {
  fontKeys_.clear();
  fonts_.clear();
}

Rectangle2D MFCScreenDevice::buildBox(int horizontalAlignment, int verticalAlignment, const Point2D& position,
                                      double width, double height, int corner, bool world) const {
  double w = width;
  double h = height;
  // Sizes arrive in pixels: 100 pixels at a scale of 2 are 50 world units. The scales must not be
  // zero.
  if (world) {
    // Pixels to world units, each along its own axis.
    w = std::fabs(width / getCoordinateSystem().getXScale());
    h = std::fabs(height / getCoordinateSystem().getYScale());
  }
  const double px = position.getX();
  const double py = position.getY();
  // The corner opposite the position for left and top alignment. An unknown corner number gives
  // the empty box.
  Point2D second;
  if (world || corner == 3)
    second = Point2D(px + w, py - h);
  else if (corner == 0 || corner == 1)
    second = Point2D(px + w, py + h);
  else if (corner == 2)
    second = Point2D(px - w, py + h);
  else if (corner == 4)
    second = Point2D(px - w, py - h);
  else
    return emptyBox();
  Rectangle2D box(position, second);

  // In frames whose x grows leftwards the box lies left of its position, so a shift towards the
  // box's start is positive; likewise for y in the frames whose y grows downwards.
  const bool xLeftwards = !world && (corner == 2 || corner == 4);
  const bool yDownwards = !world && (corner == 0 || corner == 1 || corner == 2);
  double dx = 0.0;
  double dy = 0.0;
  // For corner 2, position x 100 and width 40, the box first spans 60 to 100. Centring adds 20 and
  // gives 80 to 120; right alignment adds 40 and gives 100 to 140.
  if (horizontalAlignment == 1) dx = xLeftwards ? w / 2 : -w / 2;
  if (horizontalAlignment == 2) dx = xLeftwards ? w : -w;
  if (verticalAlignment == 1) dy = yDownwards ? -h / 2 : h / 2;
  if (verticalAlignment == 2) dy = yDownwards ? -h : h;
  box.translate(Point2D(dx, dy));
  return box;
}

Rectangle2D MFCScreenDevice::measureText(const GraphicText& element, DeviceContext& dc) {
  // drawText has already selected the font when it measures; that one is used and left in place.
  // Only a font selected here is taken out again.
  const bool selectHere = !fontSelected_;
  if (selectHere) selectFont(getFont(element), &dc);
  const QSize size = dc.textExtent(element.getText());
  if (selectHere && fontSelected_) deselectFont(&dc);
  Rectangle2D box =
      buildBox(element.getHorizontalAlignment(), element.getVerticalAlignment(), element.getReferencePoint(),
               size.width(), size.height(), element.getAnchor(), element.isWorld());
  const double angle = element.getTextStyle().getAngle();
  // The box is turned about the reference point in the element's own coordinates, so it needs no
  // sign for the frame.
  if (angle != 0.0) box.rotate(angle, element.getReferencePoint());
  return box;
}

Rectangle2D MFCScreenDevice::getTextBox(const GraphicText& element) {
  if (dc_) return measureText(element, *dc_);
  if (!view_) return emptyBox();
  // Outside a paint the window's screen serves to measure with.
  DeviceContext measuring(nullptr);
  // Without a painter the context has to be told the resolution that font heights are computed
  // from.
  measuring.setResolution(view_->getLogicalDpi(), view_->getLogicalDpi());
  // getFont reads the resolution through dc_, so the temporary context stands in for the call. It
  // is local, hence the reset to null before returning. Fonts made meanwhile stay cached until the
  // next attach.
  dc_ = &measuring;
  Rectangle2D box = measureText(element, measuring);
  dc_ = nullptr;
  return box;
}

void MFCScreenDevice::drawText(const GraphicText& element, const GraphicStyle& style) {
  if (!dc_) return;
  const DeviceContext::SavedState saved(*dc_);
  dc_->setTextColor(toQColor(style.getColor()));
  dc_->setBkColor(toQColor(element.getBackgroundColor()));
  dc_->setBkMode(element.isTransparent() ? DeviceContext::Transparent : DeviceContext::Opaque);
  // Must precede getTextBox, which measures with the selected font.
  selectFont(getFont(element), dc_);
  const Rectangle2D box = getTextBox(element);
  const Point2D corner = box.getVertex(topLeftCorner(element.isWorld(), element.getAnchor()));
  const Point2D at = toDevice(corner, element.isWorld(), element.getAnchor());
  // The box already accounts for the alignments, so the text itself is written from its top-left
  // point.
  dc_->setTextAlign(DeviceContext::AlignLeft | DeviceContext::AlignTop);
  dc_->textOut(roundToInt(at.getX()), roundToInt(at.getY()), element.getText());
  deselectFont(dc_);
}

void MFCScreenDevice::drawBitmap(const GraphicElement&) {
  // No element kind carries a picture.
}

Rectangle2D MFCScreenDevice::getBitmapBox(const GraphicElement&) {
  return emptyBox();
}
