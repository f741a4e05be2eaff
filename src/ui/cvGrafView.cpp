/*
 * Lays out and paints x-y plots on an attached device context, and stacks text lines down a
 * scrolling page. Curves, line counts and options go in first; the layout and scale steps turn
 * them into rectangles, ranges and ticks, and the drawing methods map data to pixels through
 * toDeviceX and toDeviceY. The steps communicate through member fields, so each relies on what the
 * earlier ones left there. unplottable_ stops the plot's drawing once no scale can be built, and
 * clear() resets it. left_ and top_ are both the corner of the plot's frame and the page's text
 * cursor.
 */
#include "ui/cvGrafView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "core/Math.h"
#include "core/TextUtils.h"
#include "ui/DeviceContext.h"

namespace {

// Styles other than dash and dot, including 0, give a solid pen. Style 0 means "no line" to
// drawCurves and drawLegend, yet they still select this pen, because the markers are drawn with
// it.
PenSpec plotPen(int lineStyle, int width, int color) {
  PenSpec pen;
  pen.style = penStyleOf(lineStyle) == PlotPenDash  ? PenSpec::Dash
              : penStyleOf(lineStyle) == PlotPenDot ? PenSpec::Dot
                                                    : PenSpec::Solid;
  pen.width = width;
  pen.color = plotColor(color);
  return pen;
}

}  // namespace

// The palette value holds red in its lowest byte, then green, then blue: 0x0000FF becomes pure red
// and 0xFF0000 pure blue.
QColor plotColor(int paletteIndex) {
  const unsigned value = getPaletteColor(paletteIndex);
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

LogicalFont createRotatedFont(const DeviceContext& dc, int angle, int pointSize, const std::string& face) {
  if (angle > 3600 || angle < 0) angle %= 3600;
  LogicalFont font;
  font.weight = 0;
  font.escapement = angle;
  font.orientation = angle;
  font.faceName = face.substr(0, 31);
  // Points become pixels at 72 points per inch: 9 points on a 96 dpi device give 96 * 9 / 72 = 12,
  // stored as -12. The abs fixes the sign, so the height comes out negative (or zero) whatever the
  // sign of pointSize.
  font.height = -std::abs(dc.logPixelsY() * pointSize / 72);
  return font;
}

// The text alignment is not touched here: the caller sets it first, as drawYTitle does, and it
// decides how the text lies around (x, y). A length beyond the end of the text is harmless, since
// substr stops at the end. The result is true also when nothing is drawn.
bool drawRotatedText(DeviceContext& dc, int x, int y, int angle, const std::string& text, int length,
                     int pointSize, const std::string& face) {
  if (length < 0) length = static_cast<int>(text.size());
  if (length <= 0) return true;
  const LogicalFont font = createRotatedFont(dc, angle, pointSize, face);
  const DeviceContext::SavedState saved(dc);
  dc.selectFont(font);
  dc.setBkMode(DeviceContext::Transparent);
  dc.textOut(x, y, text.substr(0, static_cast<std::size_t>(length)));
  return true;
}

cvGrafView::cvGrafView(QWidget* parent) : QAbstractScrollArea(parent) {}

cvGrafView::~cvGrafView() = default;

// Overwrites options as well as fonts: the grid, equal scale, end labels, fixed ranges and the
// legend's name limit go back to defaults, so a view must set its own after this call. With 96 dpi
// the title height is 96 * 12 / 72 = 16 and the text height 96 * 8 / 72 = 10 after integer
// division, both stored negative.
void cvGrafView::create() {
  // The client resolution: tests and the screen both give 96 pixels per inch here.
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  LogicalFont title;
  title.faceName = "MS Sans Serif";
  title.height = -(dpi * titleFontSize_ / 72);
  title.weight = titleFontWeight_;
  LogicalFont text = title;
  text.height = -(dpi * textFontSize_ / 72);
  text.weight = textFontWeight_;
  titleFont_ = title;
  textFont_ = text;

  // The metrics come from the text font on a context without a painter, so they are known before
  // the first paint. Title heights are later scaled from lineHeight_ by the ratio of the two font
  // sizes.
  DeviceContext measuring(nullptr);
  measuring.setResolution(dpi, dpi);
  measuring.selectFont(text);
  charWidth_ = measuring.averageCharWidth();
  lineHeight_ = measuring.lineHeight();

  documentWidth_ = 0;
  documentHeight_ = 0;
  resetFitCache();
  gridShown_ = false;
  legendLabelLength_ = 12;
  equalScale_ = false;
  xEndLabels_ = true;
  yEndLabels_ = true;
  fixedX_ = false;
  fixedY_ = false;
  unplottable_ = false;
}

// A frame size of -1 means "not fitted": computeFrameRect then takes the viewport size as it is.
// The zeroed pairs make the next real viewport size count as new.
void cvGrafView::resetFitCache() {
  cachedWidths_[0] = cachedWidths_[1] = 0;
  cachedHeights_[0] = cachedHeights_[1] = 0;
  frameWidth_ = -1;
  frameHeight_ = -1;
}

// The context is borrowed, not owned. Whoever attaches it must detach it with null before it dies,
// as paintEvent does; the drawing methods test dc_ and do nothing without one.
void cvGrafView::attachDC(DeviceContext* dc) {
  dc_ = dc;
  if (dc_) {
    dc_->setTextColor(Qt::black);
    dc_->setBkMode(DeviceContext::Transparent);
  }
}

void cvGrafView::setViewport(int width, int height, int left, int top, int documentWidth, int documentHeight,
                             int charWidth, int lineHeight) {
  viewportWidth_ = width;
  viewportHeight_ = height;
  left_ = left;
  top_ = top;
  documentWidth_ = documentWidth;
  documentHeight_ = documentHeight;
  charWidth_ = charWidth;
  lineHeight_ = lineHeight;
}

void cvGrafView::setFitToWindow(bool fitWidth, bool fitHeight) {
  fitWidth_ = fitWidth;
  fitHeight_ = fitHeight;
}

void cvGrafView::setScrollBarsShown(bool horizontal, bool vertical) {
  hScrollShown_ = horizontal;
  vScrollShown_ = vertical;
}

// Stores the limits without applying them: computeDataRange picks them up when use is true, so a
// call after that step has no effect until the ranges are computed again.
void cvGrafView::setXRange(double min, double max, bool use) {
  fixedXMin_ = min;
  fixedXMax_ = max;
  fixedX_ = use;
}

void cvGrafView::setYRange(double min, double max, bool use) {
  fixedYMin_ = min;
  fixedYMax_ = max;
  fixedY_ = use;
}

// The x series, y series and styles are parallel lists: drawCurves pairs them by index, so they
// must grow together. The legend is a separate list, which lets a curve stay out of it and lets
// addLegendEntry name something that has no curve.
void cvGrafView::addCurve(const std::vector<double>& x, const std::vector<double>& y, const CurveStyle& style,
                          bool addLegend) {
  xSeries_.push_back(x);
  ySeries_.push_back(y);
  curveStyles_.add(style);
  if (addLegend) legendEntries_.add(style);
}

void cvGrafView::addCurve(const std::vector<double>& x, const std::vector<double>& y, const std::string& name,
                          int color, int lineStyle, int width, int marker, bool addLegend) {
  addCurve(x, y, CurveStyle{name, color, lineStyle, width, marker}, addLegend);
}

void cvGrafView::addLegendEntry(const CurveStyle& style) {
  legendEntries_.add(style);
}

void cvGrafView::addLegendEntry(const std::string& name, int color, int lineStyle, int width, int marker) {
  legendEntries_.add(CurveStyle{name, color, lineStyle, width, marker});
}

// Drops the data, ranges, line counts and legend, but keeps the viewport, fonts, grid, equal
// scale, end labels, legend name limit and fit cache. The line counts and fixed ranges of a new
// plot therefore have to be set after this call, not before it.
void cvGrafView::clear() {
  unplottable_ = false;
  legendShown_ = 0;
  legendWidth_ = legendHeight_ = 0;
  titleLines_ = yTitleLines_ = xTitleLines_ = yLabelColumns_ = xLabelLines_ = 0;
  setXRange(0, 0, false);
  setYRange(0, 0, false);
  xMin_ = xMax_ = yMin_ = yMax_ = 0;
  xTicks_ = AxisTicks();
  yTicks_ = AxisTicks();
  plotWidth_ = plotHeight_ = 0;
  xRange_ = yRange_ = 0;
  xSeries_.clear();
  ySeries_.clear();
  curveStyles_.clear();
  legendEntries_.clear();
}

// Fitting has to stay stable while a scroll bar comes and goes, since that alone changes the
// viewport. Each cached pair holds the size with the bar at [0] and without it at [1]; a viewport
// matching either is the same window. With a 16 pixel bar, a width of 600 and no vertical
// overflow, the pair is 584 and 600; a later width of 584 matches and leaves the pair alone.
void cvGrafView::computeFrameRect() {
  const int scrollBar = style() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
  if (fitWidth_) {
    if (viewportWidth_ != cachedWidths_[0] && viewportWidth_ != cachedWidths_[1]) {
      if (viewportHeight_ < documentHeight_) {
        cachedWidths_[0] = viewportWidth_;
        cachedWidths_[1] = viewportWidth_ + scrollBar;
      } else {
        cachedWidths_[0] = viewportWidth_ - scrollBar;
        cachedWidths_[1] = viewportWidth_;
      }
      // A width outside the pair means the window was resized. The document width starts again
      // from 0, because ensureDocumentWidth can only enlarge it.
      documentWidth_ = 0;
    }
    frameWidth_ = vScrollShown_ ? cachedWidths_[0] : cachedWidths_[1];
    viewportWidth_ = frameWidth_;
  }
  // The width goes first: this branch compares the viewport width, which the width branch may just
  // have replaced, with a document width that it may have reset.
  if (fitHeight_) {
    if (viewportHeight_ != cachedHeights_[0] && viewportHeight_ != cachedHeights_[1]) {
      if (viewportWidth_ < documentWidth_) {
        cachedHeights_[0] = viewportHeight_;
        cachedHeights_[1] = viewportHeight_ + scrollBar;
      } else {
        cachedHeights_[0] = viewportHeight_ - scrollBar;
        cachedHeights_[1] = viewportHeight_;
      }
      documentHeight_ = 0;
    }
    frameHeight_ = hScrollShown_ ? cachedHeights_[0] : cachedHeights_[1];
    viewportHeight_ = frameHeight_;
  }
  const int width = frameWidth_ < 0 ? viewportWidth_ : frameWidth_;
  const int height = frameHeight_ < 0 ? viewportHeight_ : frameHeight_;
  frameRect_ = {left_, top_, left_ + width, top_ + height};
}

// Carves the plot out of the frame by taking room for titles, labels and legend from its sides, so
// frame, line counts and legend entries must be set by now. When nothing is left it returns false
// and both plotRect_ and legendRect_ keep their former values; unplottable_ is not set, so the
// caller has to look at the result.
bool cvGrafView::computeLayout() {
  const int w = charWidth_;
  const int l = lineHeight_;
  if (legendEntries_.empty()) {
    legendWidth_ = 0;
    legendHeight_ = 0;
  } else {
    // One row for each entry and one for the heading. A name needs ten characters of width besides
    // its own: with a limit of 12, a name of 20 characters gives (12 + 10) * w. A limit of 0 or
    // less leaves names uncut.
    legendHeight_ = l * (static_cast<int>(legendEntries_.size()) + 1);
    legendWidth_ = 6 * w;
    for (const std::string& name : legendEntries_.names) {
      int n = static_cast<int>(name.size());
      if (legendLabelLength_ > 0 && n > legendLabelLength_) n = legendLabelLength_;
      legendWidth_ = std::max(legendWidth_, (n + 10) * w);
    }
  }
  int left = frameRect_.left + 5 * w * (yTitleLines_ + yLabelColumns_);
  int right = frameRect_.right;
  if (legendShown_) right -= w + legendWidth_ + w / 2;
  int top = frameRect_.top;
  // With a line height of 16, the first title line takes 16 * 12 / 8 = 24, each further one 16,
  // and a gap of 8 follows: two lines move the top down by 48. drawTitle places its lines by the
  // same sums, so change both together.
  if (titleLines_ > 0) {
    top += l * titleFontSize_ / textFontSize_ + l * (titleLines_ - 1);
    top += l / 2;
  }
  // One line of height goes to each title and label row, and one more as spacing when there is
  // either. drawTickValues starts its numbers half a line below the plot, inside that extra room.
  int bottom = frameRect_.bottom - l * (xTitleLines_ + xLabelLines_);
  if (xTitleLines_ != 0 || xLabelLines_ != 0) bottom -= l;
  if (!(top < bottom && left < right)) return false;
  plotRect_ = {left, top, right, bottom};
  legendRect_ = {right + w, top, right + w + legendWidth_, top + legendHeight_};
  return true;
}

void cvGrafView::computeDataRange() {
  xMin_ = fixedX_ ? fixedXMin_ : calcSeriesMin(xSeries_);
  xMax_ = fixedX_ ? fixedXMax_ : calcSeriesMax(xSeries_);
  yMin_ = fixedY_ ? fixedYMin_ : calcSeriesMin(ySeries_);
  yMax_ = fixedY_ ? fixedYMax_ : calcSeriesMax(ySeries_);
}

// Needs the plot rectangle and the data range, and must run before computeAxisTicks, which derives
// ticks and ranges from the limits changed here. Only the upper limits move, and that includes
// limits given through setXRange or setYRange.
void cvGrafView::applyEqualScale() {
  const double W = plotRect_.width();
  const double H = plotRect_.height();
  if (W <= 0 || H <= 0) {
    unplottable_ = true;
    return;
  }
  const double dx = xMax_ - xMin_;
  const double dy = yMax_ - yMin_;
  // A flat range is opened even without equal scale, since toDeviceX and toDeviceY divide by it.
  // If both ranges are zero the result is still zero, and computeAxisTicks then marks the plot
  // unplottable.
  if (dy == 0) {
    yMax_ = yMin_ + dx * H / W;
  } else if (dx == 0) {
    xMax_ = xMin_ + dy * W / H;
  } else if (equalScale_) {
    // The axis with too little data for its length is extended. On a plot of 200 by 100 pixels
    // with dx = 10 and dy = 2, 5 is greater than 2, so yMax_ becomes yMin_ + 10 * 100 / 200, and
    // both axes then have 20 pixels per unit.
    if (dx / dy > W / H)
      yMax_ = yMin_ + dx * H / W;
    else if (dx / dy < W / H)
      xMax_ = xMin_ + dy * W / H;
  }
}

// Keeps the interior ticks, as the ends coincide with the frame. If calcAxisTicks gives 0 to 10 in
// steps of 2 for five intervals, first is 2, last is 8 and count is 4.
void cvGrafView::computeAxisTicks(int xIntervals, int yIntervals) {
  auto ticksOf = [](double a, double b, int n) {
    double first = 0, last = 0, step = 0;
    calcAxisTicks(a, b, n, first, last, step);
    AxisTicks ticks;
    ticks.first = first + step;
    ticks.last = last - step;
    ticks.step = step;
    ticks.count = n - 1 > 0 ? n - 1 : 0;
    return ticks;
  };
  xTicks_ = ticksOf(xMin_, xMax_, xIntervals);
  yTicks_ = ticksOf(yMin_, yMax_, yIntervals);
  // These copies are the scale that toDeviceX and toDeviceY use, so neither works before this
  // step. A zero among them would mean an empty plot or a division by zero; unplottable_ then
  // stays set until clear() or create().
  plotWidth_ = plotRect_.width();
  plotHeight_ = plotRect_.height();
  xRange_ = xMax_ - xMin_;
  yRange_ = yMax_ - yMin_;
  if (plotWidth_ == 0 || plotHeight_ == 0 || xRange_ == 0 || yRange_ == 0) unplottable_ = true;
}

// Returns -1 for a value outside the axis and 0 for an unplottable plot, so callers must test the
// result before drawing. With the plot's left edge at 50, a width of 200 and a range of 0 to 10, x
// = 2.5 gives 50 + 2.5 * 200 / 10 = 100.
int cvGrafView::toDeviceX(double x) const {
  if (unplottable_) return 0;
  if (Math::compare(x, ">=", xMin_) && Math::compare(x, "<=", xMax_))
    return plotRect_.left + static_cast<int>((x - xMin_) * plotWidth_ / xRange_);
  return -1;
}

// Same contract as toDeviceX, but measured upwards from the bottom edge, because device y grows
// downwards: bottom 300, height 200 and range 0 to 10 put y = 2.5 at 250.
int cvGrafView::toDeviceY(double y) const {
  if (unplottable_) return 0;
  if (Math::compare(y, ">=", yMin_) && Math::compare(y, "<=", yMax_))
    return plotRect_.bottom - static_cast<int>((y - yMin_) * plotHeight_ / yRange_);
  return -1;
}

void cvGrafView::drawGrid(int color) {
  if (unplottable_ || !dc_) return;
  DeviceContext& dc = *dc_;
  const PenSpec framePen{PenSpec::Solid, 1, plotColor(color)};
  const DeviceContext::SavedState saved(dc);
  dc.selectPen(framePen);
  const Rect& p = plotRect_;
  dc.polyline({{p.left, p.top}, {p.right, p.top}, {p.right, p.bottom}, {p.left, p.bottom}, {p.left, p.top}});

  // Ticks are a fortieth of the plot's shorter side and at least 3 pixels long: a plot of 400 by
  // 200 gets 5.
  const int tick = std::max(std::min(p.width(), p.height()) / 40, 3);
  const PenSpec gridPen{PenSpec::Dot, 1, plotColor(color == 0 ? 7 : color)};

  // Starts one step early because the loop adds the step before using the value.
  double v = xTicks_.first - xTicks_.step;
  for (int i = 0; i < xTicks_.count; ++i) {
    v += xTicks_.step;
    const int x = toDeviceX(v);
    // A tick at zero becomes a solid line across the plot, with or without the grid. Repeated
    // addition may leave a tiny remainder instead of an exact 0, hence the tolerance.
    if (std::fabs(v) < 1e-9) {
      dc.moveTo(x, p.top);
      dc.lineTo(x, p.bottom);
    } else if (!gridShown_) {
      dc.moveTo(x, p.top);
      dc.lineTo(x, p.top + tick);
      dc.moveTo(x, p.bottom);
      dc.lineTo(x, p.bottom - tick);
    } else {
      // Grid lines stop one pixel short of the frame so that the dots don't run over it. The frame
      // pen is selected again afterwards, because a zero line may be next and must be solid.
      dc.selectPen(gridPen);
      dc.moveTo(x, p.top + 1);
      dc.lineTo(x, p.bottom - 1);
      dc.selectPen(framePen);
    }
  }
  v = yTicks_.first - yTicks_.step;
  for (int i = 0; i < yTicks_.count; ++i) {
    v += yTicks_.step;
    const int y = toDeviceY(v);
    if (std::fabs(v) < 1e-9) {
      dc.moveTo(p.left, y);
      dc.lineTo(p.right, y);
    } else if (!gridShown_) {
      dc.moveTo(p.left, y);
      dc.lineTo(p.left + tick, y);
      dc.moveTo(p.right, y);
      dc.lineTo(p.right - tick, y);
    } else {
      dc.selectPen(gridPen);
      dc.moveTo(p.left + 1, y);
      dc.lineTo(p.right - 1, y);
      dc.selectPen(framePen);
    }
  }
}

// Serves both axes; the callers have already checked dc_ and unplottable_, which this method does
// not do itself. All numbers of an axis are multiplied by one common factor, and the multiplier
// label tells the reader which.
void cvGrafView::drawTickValues(bool xAxis, int color) {
  DeviceContext& dc = *dc_;
  const int w = charWidth_;
  const int l = lineHeight_;
  const DeviceContext::SavedState saved(dc);
  dc.setTextColor(plotColor(color));
  dc.setTextAlign(xAxis ? (DeviceContext::AlignCenter | DeviceContext::AlignTop)
                        : (DeviceContext::AlignRight | DeviceContext::AlignTop));
  const double min = xAxis ? xMin_ : yMin_;
  const double max = xAxis ? xMax_ : yMax_;
  const AxisTicks& ticks = xAxis ? xTicks_ : yTicks_;
  const bool endLabels = xAxis ? xEndLabels_ : yEndLabels_;
  const AxisMultiplier multiplier = axisMultiplierLabel(min, max);
  const std::string label = multiplier.label.empty() ? std::string() : "(" + multiplier.label + ")";
  auto text = [&](double value) { return formatNumber("%10.2f", value * multiplier.factor, 1); };
  // Writes at the device position along the axis: x for the x axis, y for the y axis.
  auto write = [&](int along, const std::string& s) {
    if (xAxis)
      dc.textOut(along, plotRect_.bottom + l / 2, s);
    else
      dc.textOut(plotRect_.left - w, along - l / 2, s);
  };

  // With end labels off, an end value is still written if the nearest tick is at least 0.9 of a
  // step away, so the two numbers don't collide. For a first tick of 2 and a step of 2, a minimum
  // of 0 is written (distance 1.0) and one of 1.5 is not (0.25).
  const bool labelStart = endLabels || (ticks.step != 0 && (ticks.first - min) / ticks.step >= 0.9);
  const bool labelEnd = endLabels || (ticks.step != 0 && (max - ticks.last) / ticks.step >= 0.9);
  if (xAxis) {
    if (labelStart) write(plotRect_.left, text(min));
    if (labelEnd) write(plotRect_.right, text(max));
  } else {
    if (labelEnd) write(plotRect_.top, text(max));
    if (labelStart) write(plotRect_.bottom, text(min));
  }
  double v = ticks.first - ticks.step;
  for (int i = 0; i < ticks.count; ++i) {
    v += ticks.step;
    write(xAxis ? toDeviceX(v) : toDeviceY(v), text(v));
  }
  if (!label.empty()) {
    int at;
    // Halfway between the first two ticks the label lies clear of both their numbers; with fewer
    // than two ticks it goes to the middle of the axis.
    if (ticks.count >= 2) {
      const int a = xAxis ? toDeviceX(ticks.first) : toDeviceY(ticks.first);
      const int b = xAxis ? toDeviceX(ticks.first + ticks.step) : toDeviceY(ticks.first + ticks.step);
      at = (a + b) / 2;
    } else {
      at = xAxis ? (plotRect_.left + plotRect_.right) / 2 : (plotRect_.top + plotRect_.bottom) / 2;
    }
    if (xAxis) {
      write(at, label);
    } else {
      // A multiplier wider than the label column ("(x 1.0e-10)") moves right until it starts in
      // the frame: cut at the window's edge it would read as another factor.
      const int width = dc.textExtent(label).width();
      // The text is right-aligned, so this x is its right edge. With the frame at 0, the plot at
      // 50, w = 6 and a label 60 wide, 60 wins over 44 and the label starts exactly at 0.
      dc.textOut(std::max(plotRect_.left - w, frameRect_.left + width), at - l / 2, label);
    }
  }
}

// The line argument is ignored: tick values take a single row, and xLabelLines_ acts here as an
// on/off switch.
void cvGrafView::drawXAxisLabels(int, int color) {
  if (unplottable_ || !dc_ || xLabelLines_ <= 0) return;
  drawTickValues(true, color);
}

void cvGrafView::drawYAxisLabels(int, int color) {
  if (unplottable_ || !dc_ || yLabelColumns_ <= 0) return;
  drawTickValues(false, color);
}

void cvGrafView::drawTitle(const std::string& text, int line, int color) {
  if (unplottable_ || !dc_ || titleLines_ <= 0) return;
  DeviceContext& dc = *dc_;
  const DeviceContext::SavedState saved(dc);
  dc.setTextColor(plotColor(color));
  dc.setTextAlign(DeviceContext::AlignCenter | DeviceContext::AlignTop);
  const bool titleFont = line == 1 && titleFont_.has_value();
  if (titleFont) dc.selectFont(*titleFont_);
  // Line 1 is written in the larger title font; the lines after it start below the room the
  // layout keeps for it, so they do not run into it.
  int y = frameRect_.top;
  if (line >= 2) y += lineHeight_ * titleFontSize_ / textFontSize_ + lineHeight_ * (line - 2);
  dc.textOut((plotRect_.left + plotRect_.right) / 2, y, trim(text));
}

void cvGrafView::drawXTitle(const std::string& text, int line, int color) {
  if (unplottable_ || !dc_ || xTitleLines_ <= 0) return;
  DeviceContext& dc = *dc_;
  const DeviceContext::SavedState saved(dc);
  dc.setTextColor(plotColor(color));
  dc.setTextAlign(DeviceContext::AlignCenter | DeviceContext::AlignTop);
  dc.textOut((plotRect_.left + plotRect_.right) / 2, frameRect_.bottom - lineHeight_ * line, trim(text));
}

// An angle of 900 is 90 degrees, so the text reads upwards. Each further line moves one character
// width to the right, while computeLayout reserves five for each.
void cvGrafView::drawYTitle(const std::string& text, int line, int color) {
  if (unplottable_ || !dc_ || yTitleLines_ <= 0) return;
  DeviceContext& dc = *dc_;
  const DeviceContext::SavedState saved(dc);
  dc.setTextColor(plotColor(color));
  dc.setTextAlign(DeviceContext::AlignCenter | DeviceContext::AlignTop);
  drawRotatedText(dc, frameRect_.left + charWidth_ * (line - 1) + charWidth_ / 2,
                  (plotRect_.top + plotRect_.bottom) / 2, 900, trim(text), -1, 9, "Arial");
}

void cvGrafView::drawTextAt(const std::string& text, double x, double y, int color) {
  if (unplottable_ || !dc_) return;
  const int px = toDeviceX(x);
  const int py = toDeviceY(y);
  if (px < 0 || py < 0) return;
  DeviceContext& dc = *dc_;
  const DeviceContext::SavedState saved(dc);
  dc.setTextColor(plotColor(color));
  dc.setTextAlign(DeviceContext::AlignCenter | DeviceContext::AlignTop);
  dc.textOut(px, py, trim(text));
}

// Relies on legendRect_ from computeLayout. The heading takes the first row and entry i the row i
// + 1; the line sample spans six characters with the marker in its middle, and the name starts at
// the seventh.
void cvGrafView::drawLegend(int color) {
  if (unplottable_ || !dc_ || !legendShown_) return;
  DeviceContext& dc = *dc_;
  const int w = charWidth_;
  const int l = lineHeight_;
  const Rect& box = legendRect_;
  const DeviceContext::SavedState saved(dc);
  dc.selectPen(PenSpec{PenSpec::Solid, 1, plotColor(color)});
  dc.setTextColor(plotColor(color));
  dc.setTextAlign(DeviceContext::AlignCenter | DeviceContext::AlignTop);
  dc.textOut((box.left + box.right) / 2, box.top, "Legend");
  dc.moveTo(box.left, box.top + l);
  dc.lineTo(box.right, box.top + l);
  dc.polyline({{box.left, box.top},
               {box.right, box.top},
               {box.right, box.bottom},
               {box.left, box.bottom},
               {box.left, box.top}});
  dc.setTextAlign(DeviceContext::AlignLeft | DeviceContext::AlignTop);
  for (std::size_t i = 0; i < legendEntries_.size(); ++i) {
    const CurveStyle entry = legendEntries_.at(i);
    const int y = box.top + l * static_cast<int>(i + 1);
    {
      const DeviceContext::SavedState framePen(dc);
      dc.selectPen(plotPen(entry.lineStyle, entry.width, entry.color));
      if (entry.lineStyle != 0) {
        dc.moveTo(box.left + 1, y + l / 2);
        dc.lineTo(box.left + 6 * w, y + l / 2);
      }
      drawMarker(entry.marker, box.left + 3 * w, y + l / 2);
    }
    // Cut to the same limit that computeLayout used for the width, otherwise a long name would run
    // out of the box.
    std::string name = entry.name;
    if (legendLabelLength_ > 0 && static_cast<int>(name.size()) > legendLabelLength_)
      name.resize(static_cast<std::size_t>(legendLabelLength_));
    dc.textOut(box.left + 7 * w, y, name);
  }
}

// Draws with the pen that the caller has selected, within 3 pixels of the point; kinds outside 1
// to 11 draw nothing. The shapes leave the drawing position at their centre. As device y grows
// downwards, the triangle of kind 4 points up and that of kind 5 down.
void cvGrafView::drawMarker(int kind, int x, int y) {
  if (!dc_) return;
  DeviceContext& dc = *dc_;
  auto rays = [&](std::initializer_list<QPoint> ends) {
    for (const QPoint& e : ends) {
      dc.moveTo(x, y);
      dc.lineTo(e.x(), e.y());
    }
    dc.moveTo(x, y);
  };
  auto closed = [&](std::vector<QPoint> points) {
    points.push_back(points.front());
    dc.polyline(points);
    dc.moveTo(x, y);
  };
  switch (kind) {
    case 1:
      closed({{x - 3, y - 3}, {x + 3, y - 3}, {x + 3, y + 3}, {x - 3, y + 3}});
      break;
    case 2:
      closed({{x - 3, y - 1},
              {x - 3, y + 1},
              {x - 1, y + 3},
              {x + 1, y + 3},
              {x + 3, y + 1},
              {x + 3, y - 1},
              {x + 1, y - 3},
              {x - 1, y - 3}});
      break;
    case 3:
      closed({{x - 3, y}, {x, y + 3}, {x + 3, y}, {x, y - 3}});
      break;
    case 4:
      closed({{x, y - 3}, {x - 3, y + 3}, {x + 3, y + 3}});
      break;
    case 5:
      closed({{x, y + 3}, {x + 3, y - 3}, {x - 3, y - 3}});
      break;
    case 6:
      rays({{x, y + 3},
            {x + 2, y + 2},
            {x + 3, y},
            {x + 2, y - 2},
            {x, y - 3},
            {x - 2, y - 2},
            {x - 3, y},
            {x - 2, y + 2}});
      break;
    case 7:
      dc.polyline(
          {{x - 2, y + 3}, {x, y - 3}, {x + 2, y + 3}, {x - 3, y - 1}, {x + 3, y - 1}, {x - 2, y + 3}});
      dc.moveTo(x, y);
      break;
    case 8:
      rays({{x - 3, y}, {x + 3, y}, {x, y - 3}, {x, y + 3}});
      break;
    case 9:
      rays({{x - 3, y + 3}, {x + 3, y - 3}, {x - 3, y - 3}, {x + 3, y + 3}});
      break;
    case 10:
      dc.polyline({{x - 3, y - 3}, {x + 3, y - 3}});
      dc.polyline({{x, y - 3}, {x, y + 3}});
      dc.moveTo(x, y);
      break;
    case 11:
      dc.polyline({{x - 3, y + 3}, {x + 3, y + 3}});
      dc.polyline({{x, y + 3}, {x, y - 3}});
      dc.moveTo(x, y);
      break;
    default:
      break;
  }
}

// Finds where a segment from an inside point (x1, y1) to an outside point (x2, y2) leaves the
// plot; the order of the two points matters. If one coordinate of the outer point is in range, the
// segment must leave through the other axis's limit. A true result can still carry -1 from
// toDeviceX or toDeviceY, so callers also test px and py.
bool cvGrafView::clipToRange(double x1, double y1, double x2, double y2, int& px, int& py) const {
  px = py = -1;
  const bool xInside = x2 >= xMin_ && x2 <= xMax_;
  const bool yInside = y2 >= yMin_ && y2 <= yMax_;
  const double yBoundary = y2 < yMin_ ? yMin_ : yMax_;
  const double xBoundary = x2 < xMin_ ? xMin_ : xMax_;
  int status = 0;
  if (xInside) {
    const double x = linearInterpolate(y1, y2, x1, x2, yBoundary, status);
    if (status != 0) return false;
    px = toDeviceX(x);
    py = toDeviceY(yBoundary);
    return true;
  }
  if (yInside) {
    const double y = linearInterpolate(x1, x2, y1, y2, xBoundary, status);
    if (status != 0) return false;
    px = toDeviceX(xBoundary);
    py = toDeviceY(y);
    return true;
  }
  // The outer point lies beyond a corner, so either edge may be the exit. With both axes 0 to 10,
  // the segment from (8, 8) to (14, 11) reaches y = 10 at x = 12, outside the plot, so the x limit
  // is used and gives (10, 9).
  const double xc = linearInterpolate(y1, y2, x1, x2, yBoundary, status);
  if (status != 0) return false;
  const bool towardsMax = x2 > xMax_;
  if ((towardsMax && xc <= xMax_) || (!towardsMax && xc >= xMin_)) {
    px = toDeviceX(xc);
    py = toDeviceY(yBoundary);
    return true;
  }
  const double yc = linearInterpolate(x1, x2, y1, y2, xBoundary, status);
  if (status != 0) return false;
  px = toDeviceX(xBoundary);
  py = toDeviceY(yc);
  return true;
}

// Handles two neighbouring points that are both outside while the line between them may still
// cross the plot. It is cut with all four limits, and keep drops cuts outside the ranges. With
// both axes 0 to 10, (-2, 4) to (8, 14) leaves (0, 6) and (4, 10), which are joined.
void cvGrafView::drawCrossingSegment(double x1, double y1, double x2, double y2) {
  if ((x1 <= xMin_ && x2 <= xMin_) || (x1 >= xMax_ && x2 >= xMax_) || (y1 <= yMin_ && y2 <= yMin_) ||
      (y1 >= yMax_ && y2 >= yMax_))
    return;
  std::vector<QPoint> crossings;
  int status = 0;
  auto keep = [&](double x, double y) {
    if (status != 0) return;
    const int px = toDeviceX(x);
    const int py = toDeviceY(y);
    if (px >= 0 && py > 0) crossings.emplace_back(px, py);
  };
  double y = linearInterpolate(x1, x2, y1, y2, xMin_, status);
  keep(xMin_, y);
  y = linearInterpolate(x1, x2, y1, y2, xMax_, status);
  keep(xMax_, y);
  double x = linearInterpolate(y1, y2, x1, x2, yMax_, status);
  keep(x, yMax_);
  x = linearInterpolate(y1, y2, x1, x2, yMin_, status);
  keep(x, yMin_);
  if (crossings.size() == 2) {
    dc_->moveTo(crossings[0].x(), crossings[0].y());
    dc_->lineTo(crossings[1].x(), crossings[1].y());
  }
}

// penDown tells that the previous point was inside and that the drawing position rests on it. Four
// cases follow from it: inside to inside, entering, leaving, and outside to outside. Extra values
// in the longer of the x and y series are ignored, and line style 0 draws markers alone.
void cvGrafView::drawCurves() {
  if (unplottable_ || !dc_) return;
  DeviceContext& dc = *dc_;
  for (std::size_t c = 0; c < xSeries_.size() && c < ySeries_.size(); ++c) {
    const CurveStyle style = curveStyles_.at(c);
    const DeviceContext::SavedState saved(dc);
    dc.selectPen(plotPen(style.lineStyle, style.width, style.color));
    const std::vector<double>& xs = xSeries_[c];
    const std::vector<double>& ys = ySeries_[c];
    bool penDown = false;
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
      const int px = toDeviceX(xs[i]);
      const int py = toDeviceY(ys[i]);
      const bool inside = px > 0 && py > 0;
      if (style.lineStyle != 0) {
        if (inside && penDown) {
          dc.lineTo(px, py);
        } else if (inside) {
          int ex = -1, ey = -1;
          // On entry the current point is passed first, because clipToRange expects the inside
          // point there. With both axes 0 to 10, coming from (15, 5) to (5, 8) the line starts at
          // the edge point (10, 6.5).
          if (i > 0 && clipToRange(xs[i], ys[i], xs[i - 1], ys[i - 1], ex, ey) && ex >= 0 && ey >= 0) {
            dc.moveTo(ex, ey);
            dc.lineTo(px, py);
          } else {
            dc.moveTo(px, py);
          }
          penDown = true;
        } else if (i > 0 && penDown) {
          int ex = -1, ey = -1;
          if (clipToRange(xs[i - 1], ys[i - 1], xs[i], ys[i], ex, ey) && ex >= 0 && ey >= 0)
            dc.lineTo(ex, ey);
          penDown = false;
        } else if (i > 0) {
          drawCrossingSegment(xs[i - 1], ys[i - 1], xs[i], ys[i]);
        }
      }
      if (inside) {
        drawMarker(style.marker, px, py);
        // The next lineTo must start at the data point, wherever the marker's strokes ended.
        if (style.lineStyle != 0) dc.moveTo(px, py);
      }
    }
  }
}

// A bar's range is the part that doesn't fit: a page 1000 high in a viewport of 400 scrolls from 0
// to 600. The floors keep the range from going negative and the steps at 1 or more, even before
// the metrics are known.
void cvGrafView::setScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight, int lineWidth,
                                int lineHeight) {
  const int clientWidth = viewport()->width();
  const int clientHeight = viewport()->height();
  horizontalScrollBar()->setRange(0, std::max(0, totalWidth - clientWidth));
  verticalScrollBar()->setRange(0, std::max(0, totalHeight - clientHeight));
  horizontalScrollBar()->setPageStep(std::max(1, pageWidth));
  verticalScrollBar()->setPageStep(std::max(1, pageHeight));
  horizontalScrollBar()->setSingleStep(std::max(1, lineWidth));
  verticalScrollBar()->setSingleStep(std::max(1, lineHeight));
}

void cvGrafView::ensureDocumentWidth(int n, bool inCharacters) {
  const int width = inCharacters ? n * charWidth_ : n;
  if (width > documentWidth_) documentWidth_ = width;
  setScrollSizes(documentWidth_, documentHeight_, viewportWidth_, viewportHeight_, charWidth_, lineHeight_);
}

// The height is counted from the cursor and only grows: with top_ at 32 and a line height of 16,
// one line asks for 48. It must therefore run before advanceCursor; after it, the same line would
// be counted twice.
void cvGrafView::ensureDocumentHeight(int n, bool inLines) {
  const int height = top_ + (inLines ? n * lineHeight_ : n);
  if (height > documentHeight_) documentHeight_ = height;
  setScrollSizes(documentWidth_, documentHeight_, viewportWidth_, viewportHeight_, charWidth_, lineHeight_);
}

void cvGrafView::advanceCursor(int n, bool inLines) {
  top_ += inLines ? n * lineHeight_ : n;
}

void cvGrafView::skipLines(int n) {
  ensureDocumentHeight(n, true);
  advanceCursor(n, true);
}

// Without a device context the sizes and the cursor still move on, so a page can be measured
// without drawing. The width is an estimate from the average character width.
void cvGrafView::writeLine(const std::string& text) {
  ensureDocumentWidth(static_cast<int>(text.size()), true);
  ensureDocumentHeight(1, true);
  if (dc_) dc_->textOut(left_, top_, text);
  advanceCursor(1, true);
}

void cvGrafView::onDraw(DeviceContext&) {}

// The painter is shifted by the scroll position, so onDraw works in page coordinates. The cursor
// is not reset here: an onDraw that writes lines must set its starting position itself, for
// instance through setViewport. The context is local, hence the detaching at the end.
void cvGrafView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  DeviceContext dc(&painter);
  if (textFont_) dc.selectFont(*textFont_);
  attachDC(&dc);
  onDraw(dc);
  attachDC(nullptr);
}

void cvGrafView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  viewportWidth_ = viewport()->width();
  viewportHeight_ = viewport()->height();
  setScrollSizes(documentWidth_, documentHeight_, viewportWidth_, viewportHeight_, charWidth_, lineHeight_);
}

// Sets the scroll ranges on the first showing, with the viewport's size at that moment; later
// changes of size come through resizeEvent.
void cvGrafView::showEvent(QShowEvent* event) {
  if (!initialUpdateDone_) {
    initialUpdateDone_ = true;
    setScrollSizes(documentWidth_, documentHeight_, viewport()->width(), viewport()->height(), charWidth_,
                   lineHeight_);
  }
  QAbstractScrollArea::showEvent(event);
}

void cvGrafView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    case Qt::Key_Up:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Down:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    default:
      // Not the page's key: the parent (a dialog, the main window) may want it.
      event->ignore();
      break;
  }
}

// Repaints the whole viewport instead of shifting pixels; paintEvent then reads the new scroll bar
// values.
void cvGrafView::scrollContentsBy(int, int) {
  viewport()->update();
}
