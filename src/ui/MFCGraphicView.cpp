/*
 * Shows the elements built by the drawings on a scrollable canvas and handles fitting, zooming,
 * panning, painting and the scroll keys. updateContent collects the elements, a fit or
 * setCanvasSize then sizes the canvas around their extents, and paintEvent draws them shifted by
 * the scroll position. The coordinate system in device_, canvasSize_ and the scroll bars describe
 * one state together, so code that changes the scale must size the canvas next and scroll last.
 * Zoom steps are stored as ZoomCmd objects that hold complete states from before and after, and
 * both directions are applied through applyZoomState.
 */
#include "ui/MFCGraphicView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "graphics/Drawing.h"
#include "graphics/GraphicElement.h"
#include "ui/BitmapResources.h"
#include "ui/DeviceContext.h"
#include "ui/GraphicViewMath.h"

// Static, so one tolerance holds for every view; setPickTolerance ignores values that are not
// positive.
int MFCGraphicView::pickTolerance_ = 5;

// ZoomCmd ------------------------------------------------------------------------------------

ZoomCmd::ZoomCmd(MFCGraphicView* view, const DeviceCoordinateSystem& newSystem,
                 const DeviceCoordinateSystem& oldSystem, int newX, int newY, int oldX, int oldY,
                 int newWidth, int newHeight, int oldWidth, int oldHeight)
    : newSystem_(newSystem),
      oldSystem_(oldSystem),
      newX_(newX),
      newY_(newY),
      oldX_(oldX),
      oldY_(oldY),
      newWidth_(newWidth),
      newHeight_(newHeight),
      oldWidth_(oldWidth),
      oldHeight_(oldHeight),
      view_(view) {}

// Both directions restore stored values instead of zooming by a factor, so repeated undo and redo
// gather no rounding error.
void ZoomCmd::execute() {
  view_->applyZoomState(newSystem_, newX_, newY_, newWidth_, newHeight_);
}

void ZoomCmd::undo() {
  view_->applyZoomState(oldSystem_, oldX_, oldY_, oldWidth_, oldHeight_);
}

// Construction -------------------------------------------------------------------------------

MFCGraphicView::MFCGraphicView(QWidget* parent) : QAbstractScrollArea(parent) {
  // Always present, so the client size does not change with the canvas.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  // Lets the view take the keyboard focus by click as well as by Tab, which the scroll keys depend
  // on.
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  // Qt does not clear the viewport before painting, so paintEvent must fill the whole client
  // itself before it draws.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  defaultCursor_ = QCursor(Qt::ArrowCursor);
  currentCursor_ = defaultCursor_;
}

MFCGraphicView::~MFCGraphicView() {
  // The zoom commands point back at the view: drop them while it is still whole.
  zoomHistory_.clear();
}

QCursor MFCGraphicView::panCursor() {
  return QCursor(QPixmap::fromImage(BitmapResources::load(BitmapResources::PanCursor)), 16, 16);
}

QCursor MFCGraphicView::elementCursor() {
  return QCursor(QPixmap::fromImage(BitmapResources::load(BitmapResources::ElementCursor)), 0, 0);
}

void MFCGraphicView::setPickTolerance(int pixels) {
  if (pixels > 0) pickTolerance_ = pixels;
}

// Gives null for an element that the last updateContent did not collect.
Drawing* MFCGraphicView::getOwner(GraphicElement* element) const {
  auto it = owners_.find(element);
  return it == owners_.end() ? nullptr : it->second;
}

// Window geometry ----------------------------------------------------------------------------

QSize MFCGraphicView::getClientSize() const {
  return viewport()->size();
}

int MFCGraphicView::getLogicalDpi() const {
  const int dpi = logicalDpiY();
  return dpi > 0 ? dpi : 96;
}

QPoint MFCGraphicView::getDeviceScrollPosition() const {
  QPoint p(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const QSize client = getClientSize();
  // A canvas smaller than the window is shown in its middle.
  if (canvasSize_.width() < client.width()) p.setX(-((client.width() - canvasSize_.width()) / 2));
  // With a canvas 300 high in a client 800 high the position is -250, so painting starts 250
  // pixels down. Callers must therefore expect negative positions, which the scroll bars
  // themselves cannot hold.
  if (canvasSize_.height() < client.height()) p.setY(-((client.height() - canvasSize_.height()) / 2));
  return p;
}

QPoint MFCGraphicView::getScrollPosition() const {
  return getDeviceScrollPosition();
}

// Logical points are canvas pixels. In the small-canvas case the position is negative, so with
// -250 the client point 250 maps to logical 0.
QPoint MFCGraphicView::clientToLogical(int x, int y) const {
  return QPoint(x, y) + getScrollPosition();
}

void MFCGraphicView::scrollToPosition(int x, int y) {
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
}

// Negative steps ask for the defaults. The range ends at canvas minus client, so that the last
// position shows the canvas edge at the window edge: a canvas of 1800 in a client of 800 scrolls
// from 0 to 1000.
void MFCGraphicView::setScrollSizes(int width, int height, int pageWidth, int pageHeight, int lineWidth,
                                    int lineHeight) {
  canvasSize_ = QSize(width, height);
  const QSize client = getClientSize();
  horizontalScrollBar()->setRange(0, std::max(0, width - client.width()));
  verticalScrollBar()->setRange(0, std::max(0, height - client.height()));
  // Default steps: a tenth of the canvas a page, a tenth of that a line.
  if (pageWidth < 0) pageWidth = width / 10;
  if (pageHeight < 0) pageHeight = height / 10;
  if (lineWidth < 0) lineWidth = pageWidth / 10;
  if (lineHeight < 0) lineHeight = pageHeight / 10;
  // Steps stay at least 1, since a tenth of a tiny canvas rounds down to 0 and would stop the
  // scrolling.
  horizontalScrollBar()->setPageStep(std::max(1, pageWidth));
  verticalScrollBar()->setPageStep(std::max(1, pageHeight));
  horizontalScrollBar()->setSingleStep(std::max(1, lineWidth));
  verticalScrollBar()->setSingleStep(std::max(1, lineHeight));
}

// Replaces the canvas-based steps by window-based ones, so a page leaves a strip of the previous
// view in sight: a client of 800 pages by 720 and moves a line by 80.
void MFCGraphicView::applyScrollSizes(int width, int height) {
  setScrollSizes(width, height);
  const QSize client = getClientSize();
  setScrollSizes(width, height, static_cast<int>(0.9 * client.width()),
                 static_cast<int>(0.9 * client.height()), static_cast<int>(0.1 * client.width()),
                 static_cast<int>(0.1 * client.height()));
}

// Content ------------------------------------------------------------------------------------

void MFCGraphicView::updateContent() {
  viewport()->update();
  // Makes the next zoomBy take its centre from the window again, as the remembered one belonged to
  // the earlier content.
  recentre_ = 1;
  // These lists hold plain pointers and own nothing. They are emptied before the drawings build
  // again, so no pointer from an earlier build stays in them.
  candidates_.clear();
  owners_.clear();
  displayList_.clear();
  selectableList_.clear();
  for (Drawing* drawing : drawings_) {
    const std::vector<GraphicElement*>* elements = drawing ? drawing->build() : nullptr;
    if (!elements) continue;
    for (GraphicElement* element : *elements) {
      if (!element) continue;
      owners_[element] = drawing;
      // The element receives the address of a member of this view, so it must not draw through
      // that device once the view is gone.
      element->setDevice(&device_);
      if (element->isSelectable()) selectableList_.push_back(element);
      displayList_.push_back(element);
    }
  }
  // Without auto fit the canvas is left alone while selectDrag_ or gripDrag_ is set, because
  // sizing it moves the world origin and would shift the drawing during the drag.
  if (autoFit_)
    fitToExtents(false);
  else if (!selectDrag_ && !gripDrag_)
    setCanvasSize(0, 0);
}

void MFCGraphicView::initialUpdate() {
  initialised_ = true;
  device_.setView(this);
  // fitToExtents returns at once when there is nothing to display, so this gives an empty view a
  // canvas to start with.
  setScrollSizes(100, 100);
  fitToExtents(false);
  Color::setScale(255.0f);
  defaultCursor_ = QCursor(Qt::ArrowCursor);
  setCurrentCursor(defaultCursor_);
}

void MFCGraphicView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // Showing the view again after hiding it must not refit it, or the zoom chosen meanwhile would
  // be lost.
  if (!initialised_) initialUpdate();
}

// Extents and canvas -------------------------------------------------------------------------

BoundingBox2D MFCGraphicView::getExtents() const {
  // Elements that are not in world coordinates do not count. Without a world element the box is
  // never extended, and the callers here test hasMin and hasMax before using it.
  BoundingBox2D box;
  for (const GraphicElement* element : displayList_)
    if (element->isWorld()) box.extend(element->getBoundingBox());
  return box;
}

void MFCGraphicView::computeCanvasExtent(double& width, double& height, Point2D* corner,
                                         Point2D* centre) const {
  const CanvasExtent canvas = canvasExtentOf(getExtents(), device_.getCoordinateSystem(), xMargin_, yMargin_);
  width = canvas.width;
  height = canvas.height;
  if (corner) *corner = canvas.corner;
  if (centre) *centre = canvas.centre;
}

void MFCGraphicView::computeCanvasSize(int& width, int& height, Point2D* corner, Point2D* centre) const {
  double w = 0, h = 0;
  computeCanvasExtent(w, h, corner, centre);
  width = canvasLength(w);
  height = canvasLength(h);
}

// Reads the current scales, so the scale must be set before this is called.
void MFCGraphicView::placeCanvas(int width, int height, const Point2D& centre) {
  DeviceCoordinateSystem& cs = device_.getCoordinateSystem();
  cs.setWorldOrigin(centredWorldOrigin(width, height, centre, cs));
}

// A zero or negative size asks for the canvas to be computed: extents with margins plus one
// client, with the origin placed to match. Extents of 1000 pixels in a client of 800 give 1800. A
// positive size is taken as it is and leaves the origin to the caller.
bool MFCGraphicView::setCanvasSize(int width, int height) {
  DeviceCoordinateSystem& cs = device_.getCoordinateSystem();
  const Point2D origin = cs.getWorldOrigin();
  double w = width;
  double h = height;
  if (w < 0 || h < 0) w = h = 0;
  if (w == 0 || h == 0) {
    Point2D centre;
    computeCanvasExtent(w, h, nullptr, &centre);
    const QSize client = getClientSize();
    w += client.width();
    h += client.height();
    // Sizes past the limit skip the placing, because the casts to int would overflow; the range
    // check below then refuses them.
    if (w < static_cast<double>(maxCanvasSize_) && h < static_cast<double>(maxCanvasSize_))
      placeCanvas(static_cast<int>(w), static_cast<int>(h), centre);
  }
  if (isCanvasSizeAllowed(w, h, minCanvasSize_, maxCanvasSize_)) {
    applyScrollSizes(static_cast<int>(w), static_cast<int>(h));
    return true;
  }
  // The origin may already have moved above, so a refusal puts it back. The scale stays with the
  // caller, which is why the zoom methods restore their own copy.
  cs.setWorldOrigin(origin);
  return false;
}

void MFCGraphicView::fitToExtents(bool recordHistory) {
  if (displayList_.empty()) return;
  resetInteraction();
  DeviceCoordinateSystem& cs = device_.getCoordinateSystem();
  const DeviceCoordinateSystem kept = cs;
  // Taken before the provisional scroll sizes below, which can clamp the scroll bars and would
  // falsify the position stored for undo.
  const QPoint keptScroll = getScrollPosition();
  const QSize keptCanvas = canvasSize_;

  const QSize client0 = getClientSize();
  setScrollSizes(2 * client0.width(), 2 * client0.height());
  const QSize client = getClientSize();
  const double W = client.width();
  const double H = client.height();

  BoundingBox2D box;
  double w = 0, h = 0;
  const auto measure = [&] {
    box = getExtents();
    const bool some = box.hasMin() && box.hasMax();
    w = some ? box.getMax().getX() - box.getMin().getX() : 0.0;
    h = some ? box.getMax().getY() - box.getMin().getY() : 0.0;
    return some;
  };
  bool fitted = false;
  // Pass on pass the scale that fits the extents measured at the one before; with tryScales the
  // view lays out what depends on the scale for each scale tried before it is measured.
  const auto passes = [&](bool tryScales) {
    // Starting above the limit lets the first pass run. When the extents do not depend on the
    // scale, the second pass finds the same scale, the change is 0 and the loop ends; the limit of
    // ten stops extents that never settle.
    double change = 1.0;
    for (int pass = 0; pass < 10 && change > 0.01; ++pass) {
      const double before = cs.getXScale();
      if (tryScales) fitScaleTried(before);
      // Nothing in world coordinates: there is no scale to fit, keep the one there is.
      if (!measure()) break;
      const double s = fitScale(W, H, w, h, xMargin_, yMargin_);
      // A single point (no width, no height) has no scale either.
      if (!std::isfinite(s)) break;
      cs.setScale(s);
      fitted = true;
      change = std::fabs(cs.getXScale() - before) / before;
    }
  };
  passes(false);
  // What depends on the scale laid out for the one fitted: where that changes the extents, the fit
  // is made again with it, and what depends on the scale laid out for the scale it then settles
  // on, within the last pass's change of the one it was measured at.
  if (fitted && fitScaleTried(cs.getXScale())) {
    passes(true);
    if (fitScaleTried(cs.getXScale())) measure();
  }
  const Point2D centre = (box.hasMin() && box.hasMax()) ? box.getMin().midpoint(box.getMax()) : Point2D(0, 0);
  // Extents too large for the smallest scale give a canvas past the largest int, which
  // setCanvasSize refuses; the conversion itself must not overflow.
  const int width = canvasLength(W + std::fabs(w * cs.getXScale()));
  const int height = canvasLength(H + std::fabs(h * cs.getYScale()));
  // The origin is placed first because setCanvasSize leaves it alone for positive sizes. A client
  // of 800 and a drawing 700 pixels wide give a canvas of 1500 and a scroll position of 350, which
  // puts the canvas middle, 750, in the middle of the window.
  placeCanvas(width, height, centre);
  setCanvasSize(width, height);
  scrollToPosition(static_cast<int>(width * 0.5 - client.width() / 2),
                   static_cast<int>(height * 0.5 - client.height() / 2));
  lastClient_ = client;
  // A fit that leaves the mapping unchanged adds no step. The command repaints through
  // applyZoomState, so the other branch has to ask for it.
  if (recordHistory && !(cs == kept)) {
    zoomHistory_.addAndExecute(std::make_unique<ZoomCmd>(
        this, cs, kept, getScrollPosition().x(), getScrollPosition().y(), keptScroll.x(), keptScroll.y(),
        canvasSize_.width(), canvasSize_.height(), keptCanvas.width(), keptCanvas.height()));
  } else {
    viewport()->update();
  }
}

// Zoom and pan -------------------------------------------------------------------------------

bool MFCGraphicView::zoomBy(double factor) {
  // The negated test refuses NaN along with zero and negative factors.
  if (!(factor > 0)) return false;
  resetInteraction();
  // Otherwise the next content update or window resize would fit the view again and discard the
  // zoom.
  autoFit_ = 0;
  DeviceCoordinateSystem& cs = device_.getCoordinateSystem();
  const DeviceCoordinateSystem kept = cs;
  const QPoint keptScroll = getScrollPosition();
  const QSize keptCanvas = canvasSize_;
  QSize client = getClientSize();
  // Successive zooms share one world centre, so rounding the scroll position to whole pixels does
  // not make the view drift. The centre is taken anew after a resize, a scroll or a content
  // change.
  if (client != lastClient_ || recentre_ || keptScroll != lastScroll_) {
    recentre_ = 0;
    zoomCentre_ =
        cs.toWorld(Point2D(keptScroll.x() + client.width() / 2, keptScroll.y() + client.height() / 2));
  }
  cs.zoomBy(factor);
  if (!setCanvasSize(0, 0)) {
    // Refused: the view stays exactly as it was (the canvas and scroll range were not touched).
    cs = kept;
    return false;
  }
  client = getClientSize();
  const Point2D centring = scrollCentring(zoomCentre_, cs, client.width(), client.height());
  const QPoint scroll(static_cast<int>(centring.getX()), static_cast<int>(centring.getY()));
  lastScroll_ = scroll;
  lastClient_ = client;
  // The new scroll position is applied by the command, not by this method, while canvasSize_
  // already holds the size set above.
  zoomHistory_.addAndExecute(std::make_unique<ZoomCmd>(
      this, cs, kept, scroll.x(), scroll.y(), keptScroll.x(), keptScroll.y(), canvasSize_.width(),
      canvasSize_.height(), keptCanvas.width(), keptCanvas.height()));
  return true;
}

void MFCGraphicView::zoomWindow(int x1, int y1, int x2, int y2) {
  if (x1 == x2 && y1 == y2) return;
  autoFit_ = 0;
  DeviceCoordinateSystem& cs = device_.getCoordinateSystem();
  const DeviceCoordinateSystem kept = cs;
  const QPoint keptScroll = getScrollPosition();
  const QSize keptCanvas = canvasSize_;
  const QSize client = getClientSize();
  // The band's own first corner: a window given directly has no band anchor to go by.
  const QPoint c(x1 + (x2 - x1) / 2, y1 - (y1 - y2) / 2);
  // The world point under the band's middle must be found before the scale changes, since the same
  // pixel means another point afterwards.
  const QPoint logical = clientToLogical(c.x(), c.y());
  const Point2D worldCentre = cs.toWorld(Point2D(logical.x(), logical.y()));
  cs.zoomBy(zoomWindowFactor(client.width(), client.height(), x1, y1, x2, y2));
  if (!setCanvasSize(0, 0)) {
    cs = kept;
    return;
  }
  const Point2D scroll = scrollCentring(worldCentre, cs, client.width(), client.height());
  scrollToPosition(static_cast<int>(scroll.getX()), static_cast<int>(scroll.getY()));
  if (!(cs == kept)) {
    // Read back after scrolling, so the step stores the position the scroll bars accepted, not the
    // one requested.
    const QPoint now = getScrollPosition();
    zoomHistory_.addAndExecute(std::make_unique<ZoomCmd>(
        this, cs, kept, now.x(), now.y(), keptScroll.x(), keptScroll.y(), canvasSize_.width(),
        canvasSize_.height(), keptCanvas.width(), keptCanvas.height()));
  }
}

void MFCGraphicView::applyZoomState(const DeviceCoordinateSystem& system, int x, int y, int width,
                                    int height) {
  // The stored state as it was: recomputing the canvas here would move the world origin of a
  // fitted state (a fit sizes its canvas without the margins) and shift the drawing.
  device_.getCoordinateSystem() = system;
  // The range must be set before the position, because a scroll bar clamps its value to the range
  // it has at that moment.
  applyScrollSizes(width, height);
  scrollToPosition(x, y);
  viewport()->update();
}

void MFCGraphicView::panBy(int x, int y, int lastX, int lastY) {
  const QPoint scroll = getScrollPosition();
  // The content follows the mouse: moving from x 100 to 110 lowers the scroll position by 10 and
  // shifts the drawing 10 pixels to the right.
  scrollToPosition(scroll.x() + lastX - x, scroll.y() + lastY - y);
  redrawIfAnchored();
}

void MFCGraphicView::setAutoFit(bool on) {
  autoFit_ = on ? 1 : 0;
  if (on) fitToExtents(true);
}

void MFCGraphicView::setPanMode(bool on) {
  resetInteraction();
  if (!on) return;
  // A fit calls resetInteraction, so leaving auto fit on would let a resize end the mode. The flag
  // is set after both calls for the same reason.
  setAutoFit(false);
  panMode_ = 1;
  setCurrentCursor(panCursor());
}

void MFCGraphicView::setZoomWindowMode(bool on) {
  resetInteraction();
  if (!on) return;
  setAutoFit(false);
  windowMode_ = 1;
  setCurrentCursor(QCursor(Qt::CrossCursor));
}

void MFCGraphicView::resetInteraction() {
  panMode_ = 0;
  windowMode_ = 0;
  setCurrentCursor(defaultCursor_);
}

void MFCGraphicView::setCurrentCursor(const QCursor& cursor) {
  currentCursor_ = cursor;
  viewport()->setCursor(cursor);
}

void MFCGraphicView::redrawIfAnchored() {
  for (const GraphicElement* element : displayList_)
    if (element->getAnchor() != 0) {
      viewport()->update();
      return;
    }
}

void MFCGraphicView::redraw() {
  viewport()->update();
}

void MFCGraphicView::scrollContentsBy(int, int) {
  // paintEvent applies the scroll offset itself, so a scrolled view is painted again in full.
  viewport()->update();
  redrawIfAnchored();
}

// Painting ---------------------------------------------------------------------------------------

void MFCGraphicView::onDraw(DeviceContext& dc) {
  device_.attach(&dc);
  for (const GraphicElement* element : displayList_) element->draw();
  // The context lives only as long as the paint that passed it in, so the device must not keep its
  // address.
  device_.attach(nullptr);
}

void MFCGraphicView::paintEvent(QPaintEvent*) {
  const QSize client = getClientSize();
  // The canvas follows the window before anything is drawn, so this paint uses the new layout.
  if (client != lastClient_) {
    if (autoFit_) {
      fitToExtents(false);
    } else {
      setCanvasSize(0, 0);
      // A completed fit records the client size itself; this branch has to, or each later paint
      // would size the canvas again.
      lastClient_ = client;
    }
  }
  QPainter painter(viewport());
  painter.fillRect(QRect(QPoint(0, 0), client), MFCScreenDevice::toQColor(backgroundColor_));
  // Read after the possible refit above, which can change the scroll position.
  const QPoint scroll = getDeviceScrollPosition();
  painter.translate(-scroll.x(), -scroll.y());
  DeviceContext dc(&painter);
  onDraw(dc);
  const QRect band = getRubberBand();
  if (!band.isNull()) {
    // The band is in client coordinates, so the scroll offset used for the elements is removed
    // first.
    painter.resetTransform();
    QPen pen(Qt::black);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band);
  }
}

// Scroll keys ------------------------------------------------------------------------------------

void MFCGraphicView::onKeyUp(int key) {
  // Starts from the bars' own values, since getScrollPosition is negative for a canvas smaller
  // than the window.
  int h = horizontalScrollBar()->value();
  int v = verticalScrollBar()->value();
  const int pageHeight = verticalScrollBar()->pageStep();
  const int lineHeight = verticalScrollBar()->singleStep();
  const int lineWidth = horizontalScrollBar()->singleStep();
  switch (key) {
    case Qt::Key_PageUp:
      v -= pageHeight;
      break;
    case Qt::Key_PageDown:
      v += pageHeight;
      break;
    case Qt::Key_Up:
      v -= lineHeight;
      break;
    case Qt::Key_Down:
      v += lineHeight;
      break;
    case Qt::Key_Left:
      h -= lineWidth;
      break;
    case Qt::Key_Right:
      h += lineWidth;
      break;
    default:
      break;
  }
  // A coarse bound only; the scroll bars then clamp to their range, which ends one client size
  // earlier.
  v = std::clamp(v, 0, std::max(0, canvasSize_.height()));
  h = std::clamp(h, 0, std::max(0, canvasSize_.width()));
  scrollToPosition(h, v);
  redrawIfAnchored();
}

namespace {

// Must name the same keys as the switch in onKeyUp: a key missing here would also reach the scroll
// area's own handling.
bool isScrollKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      return true;
    default:
      return false;
  }
}

}  // namespace

void MFCGraphicView::keyPressEvent(QKeyEvent* event) {
  // The view scrolls when the key comes up; the scroll area's own scrolling on the press would
  // move it a second time.
  if (isScrollKey(event->key())) {
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void MFCGraphicView::keyReleaseEvent(QKeyEvent* event) {
  // Runs for other keys too, where it leaves the position as it is; those keys then go on to the
  // base class.
  onKeyUp(event->key());
  if (!isScrollKey(event->key())) QAbstractScrollArea::keyReleaseEvent(event);
}
