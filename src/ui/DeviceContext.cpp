/*
 * Keeps the drawing state of a surface and turns it into QPainter calls. The select and set
 * methods only store a value and hand back the one it replaced; the painter learns of it when a
 * drawing method runs and applies the pen, brush, font or colours it needs. Text and focus
 * rectangles are drawn between save and restore, so their painter changes do not reach later
 * drawing. With a null painter nothing is drawn, yet the position still moves and text can still
 * be measured.
 */
#include "ui/DeviceContext.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>
#include <utility>

QPen toQPen(const PenSpec& pen) {
  if (pen.style == PenSpec::Null) return QPen(Qt::NoPen);
  QPen result(pen.color);
  // Qt takes width 0 as a cosmetic pen that ignores the painter's scaling, so widths below 1
  // become 1.
  result.setWidth(pen.width <= 1 ? 1 : pen.width);
  result.setCapStyle(Qt::FlatCap);
  result.setJoinStyle(Qt::MiterJoin);
  switch (pen.style) {
    case PenSpec::Dash:
      result.setStyle(Qt::DashLine);
      break;
    case PenSpec::Dot:
      result.setStyle(Qt::DotLine);
      break;
    case PenSpec::DashDot:
      result.setStyle(Qt::DashDotLine);
      break;
    case PenSpec::DashDotDot:
      result.setStyle(Qt::DashDotDotLine);
      break;
    default:
      result.setStyle(Qt::SolidLine);
      break;
  }
  return result;
}

DeviceContext::DeviceContext(QPainter* painter, bool printing) : painter_(painter), printing_(printing) {
  if (painter_ && painter_->device()) {
    dpiX_ = painter_->device()->logicalDpiX();
    dpiY_ = painter_->device()->logicalDpiY();
  }
  // The system font of a dialog: 8 points.
  font_.faceName = "MS Sans Serif";
  // At 96 pixels per inch, 8 * 96 / 72 is 10 in integer division, so the height is -10. A later
  // setResolution does not recompute it.
  font_.height = -(8 * dpiY_ / 72);
}

DeviceContext::~DeviceContext() = default;

void DeviceContext::setResolution(int dpiX, int dpiY) {
  if (dpiX > 0) dpiX_ = dpiX;
  if (dpiY > 0) dpiY_ = dpiY;
}

PenSpec DeviceContext::selectPen(const PenSpec& pen) {
  return std::exchange(pen_, pen);
}

BrushSpec DeviceContext::selectBrush(const BrushSpec& brush) {
  return std::exchange(brush_, brush);
}

LogicalFont DeviceContext::selectFont(const LogicalFont& font) {
  return std::exchange(font_, font);
}

QColor DeviceContext::setTextColor(const QColor& color) {
  return std::exchange(textColor_, color);
}

QColor DeviceContext::setBkColor(const QColor& color) {
  return std::exchange(bkColor_, color);
}

int DeviceContext::setBkMode(int mode) {
  int previous = bkMode_;
  if (mode == Transparent || mode == Opaque) bkMode_ = mode;
  return previous;
}

unsigned DeviceContext::setTextAlign(unsigned align) {
  unsigned previous = textAlign_;
  textAlign_ = align;
  return previous;
}

void DeviceContext::applyPen() {
  if (!painter_) return;
  painter_->setPen(toQPen(pen_));
  painter_->setBrush(brush_.null ? QBrush(Qt::NoBrush) : QBrush(brush_.color));
}

void DeviceContext::moveTo(int x, int y) {
  position_ = QPoint(x, y);
}

// The position moves even when nothing is drawn, so a chain of lines stays in step under a null
// pen or a null painter.
void DeviceContext::lineTo(int x, int y) {
  if (painter_ && pen_.style != PenSpec::Null) {
    painter_->setPen(toQPen(pen_));
    painter_->drawLine(position_, QPoint(x, y));
  }
  position_ = QPoint(x, y);
}

// Goes through the virtual moveTo and lineTo, so an override sees each segment. A single point
// draws nothing and leaves the position where it was.
void DeviceContext::polyline(const std::vector<QPoint>& points) {
  if (points.empty()) return;
  QPoint keep = position_;
  moveTo(points.front().x(), points.front().y());
  for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x(), points[i].y());
  if (points.size() == 1) position_ = keep;
}

QFont DeviceContext::realisedFont() const {
  return font_.toQFont();
}

QSize DeviceContext::textExtent(const std::string& text) const {
  QFontMetrics metrics(realisedFont());
  const QString s = QString::fromStdString(text);
  return QSize(metrics.horizontalAdvance(s), metrics.height());
}

int DeviceContext::averageCharWidth() const {
  QFontMetrics metrics(realisedFont());
  return metrics.averageCharWidth();
}

int DeviceContext::lineHeight() const {
  QFontMetrics metrics(realisedFont());
  return metrics.height() + metrics.leading();
}

void DeviceContext::textOut(int x, int y, const std::string& text) {
  if (!painter_ || text.empty()) return;
  const QFont font = realisedFont();
  const QFontMetrics metrics(font);
  const QString s = QString::fromStdString(text);
  const int width = metrics.horizontalAdvance(s);
  int dx = 0;
  // AlignCenter (6) contains the bit of AlignRight (2), so the full mask is compared first;
  // testing AlignRight first would take centred text for right-aligned.
  if ((textAlign_ & AlignCenter) == AlignCenter)
    dx = -width / 2;
  else if (textAlign_ & AlignRight)
    dx = -width;
  int top = 0;  // of the text cell relative to the reference point
  if ((textAlign_ & AlignBaseline) == AlignBaseline)
    top = -metrics.ascent();
  else if (textAlign_ & AlignBottom)
    top = -metrics.height();

  painter_->save();
  // With the origin at the reference point, the text turns about that point, and dx and top are
  // offsets along the turned axes.
  painter_->translate(x, y);
  // The escapement turns counter-clockwise as seen on the screen, where y grows downwards.
  if (font_.escapement != 0) painter_->rotate(-font_.escapement / 10.0);
  if (bkMode_ == Opaque) painter_->fillRect(QRect(dx, top, width, metrics.height()), bkColor_);
  painter_->setFont(font);
  painter_->setPen(textColor_);
  // drawText takes the baseline, hence the added ascent; with AlignBaseline it cancels top and the
  // baseline lies on y.
  painter_->drawText(QPoint(dx, top + metrics.ascent()), s);
  painter_->restore();
}

void DeviceContext::fillSolidRect(const QRect& rect, const QColor& color) {
  if (painter_) painter_->fillRect(rect, color);
}

void DeviceContext::drawFocusRect(const QRect& rect) {
  if (!painter_) return;
  painter_->save();
  QPen pen(Qt::black);
  pen.setStyle(Qt::DotLine);
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel past the rectangle's right and bottom edges, so the
  // shrunken rectangle keeps it inside.
  painter_->drawRect(rect.adjusted(0, 0, -1, -1));
  painter_->restore();
}

void DeviceContext::ellipse(const QRect& rect) {
  if (!painter_) return;
  applyPen();
  painter_->drawEllipse(rect);
}

void DeviceContext::rectangle(const QRect& rect) {
  if (!painter_) return;
  applyPen();
  painter_->drawRect(rect.normalized());
}

void DeviceContext::drawImage(int x, int y, const QImage& image) {
  if (painter_ && !image.isNull()) painter_->drawImage(QPoint(x, y), image);
}

// Holds the context by reference, so the context must outlive the saver.
DeviceContext::SavedState::~SavedState() {
  dc_.selectPen(pen_);
  dc_.selectBrush(brush_);
  dc_.selectFont(font_);
  dc_.setTextColor(textColor_);
  dc_.setBkColor(bkColor_);
  dc_.setBkMode(bkMode_);
  dc_.setTextAlign(textAlign_);
}
