/*
 * Turns a generator's titles, legend and curves into positioned lines, markers and texts. build()
 * runs the chosen graph and hands it to buildFrom(), which drops the previous drawing, copies the
 * data in, computes the layout and then draws from it. The steps share member state, so their
 * order matters: the layout comes before any drawing, and the ticks before the curves, because
 * they fix the scale and the value origin. Elements are owned by one list and exposed through a
 * parallel list of raw pointers, which is valid until the next clear().
 */
#include "graphs/GraphDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/GeneralFormat.h"
#include "graphics/Color.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicPoint.h"
#include "graphics/GraphicText.h"
#include "graphics/LineType.h"
#include "graphics/LineWeight.h"
#include "graphics/PlotMath.h"
#include "graphs/GraphManager.h"

namespace {

constexpr int kArial = 4;

bool isFinite(const Point2D& point) {
  return std::isfinite(point.getX()) && std::isfinite(point.getY());
}

// A tick value that is zero but for rounding prints as "0" and so draws the zero line.
std::string tickLabel(double value) {
  // Stepping from -0.3 by 0.1 three times can leave about 1e-17 instead of 0. The exact text "0"
  // matters, because the tick loops compare against it.
  return formatGeneral(std::fabs(value) <= 1e-10 ? 0.0 : value);
}

std::unique_ptr<GraphicText> makeText(const std::string& text, const Point2D& anchor, const TextStyle& style,
                                      int horizontal, int vertical) {
  auto made = std::make_unique<GraphicText>(text, anchor, style.getPointSize(), style.getTypeface(),
                                            style.getWeight(), horizontal, vertical);
  made->setTextStyle(style);
  return made;
}

// Works on a copy, so a dashed curve keeps its dashed line while its marker outlines are drawn
// solid.
GraphicStyle solid(const GraphicStyle& style) {
  GraphicStyle markerStyle = style;
  markerStyle.setLineType(LineType::solid);
  return markerStyle;
}

}  // namespace

GraphDrawing::GraphDrawing(const Point2D& corner, double width, double height)
    : corner_(corner),
      width_(width),
      height_(height),
      frameStyle_(Color::black, LineWeight::thinMedium, LineType::solid),
      axisStyle_(Color::black, LineWeight::thin, LineType::solid),
      titleStyle_(kArial, 10, 0, 0u),
      legendHeadingStyle_(kArial, 9, 0, 0u),
      legendRowStyle_(kArial, 8, 0, 0u),
      axisTitleStyle_(kArial, 9, 0, 0u),
      tickLabelStyle_(kArial, 8, 0, 0u) {}

GraphDrawing::~GraphDrawing() = default;

// The raw pointer is taken before the move empties the argument. The returned reference survives
// later growth of the lists, because only the owning pointers move, not the element itself.
GraphicElement& GraphDrawing::add(std::unique_ptr<GraphicElement> element) {
  elements_.push_back(element.get());
  owned_.push_back(std::move(element));
  return *owned_.back();
}

void GraphDrawing::clear() {
  // These two point at elements that owned_ is about to destroy, so they are reset along with it.
  // The title strings are kept; buildFrom() overwrites them.
  titleText_ = subtitleText_ = nullptr;
  elements_.clear();
  owned_.clear();
  curves_.clear();
  legend_.clear();
  xLabels_.clear();
  yLabels_.clear();
}

void GraphDrawing::setTitles(const std::string& title, const std::string& subtitle) {
  title_ = title;
  subtitle_ = subtitle;
}

void GraphDrawing::addLegendEntry(const std::string& name, int marker, const GraphicStyle& style) {
  legend_.push_back({name, marker, style});
}

void GraphDrawing::addCurve(const std::vector<Point2D>& points, int marker, const GraphicStyle& style) {
  GraphCurve curve{{}, marker, style};
  // A NaN or infinite coordinate would spoil the data range and with it the scale of the whole
  // plot. After a dropped point, its neighbours are joined directly. The curve is stored even if
  // no point remains.
  std::copy_if(points.begin(), points.end(), std::back_inserter(curve.points), isFinite);
  curves_.push_back(std::move(curve));
}

const std::vector<GraphicElement*>* GraphDrawing::build() {
  AppManager* document = documentContext().document();
  GraphManager* graphs = document != nullptr ? document->getGraphManager() : nullptr;
  // Both a missing document and a missing graph manager end up as a null generator, which
  // buildFrom() answers with its own message.
  return buildFrom(graphs != nullptr ? graphs->runGraph() : nullptr);
}

const std::vector<GraphicElement*>* GraphDrawing::buildFrom(const GraphGenBase* generator) {
  clear();
  if (generator != nullptr) {
    setTitles(generator->getTitle(), generator->getSubtitle());
    setYAxisTitle(generator->getYAxisTitle());
    setXAxisTitle(generator->getXAxisTitle());
    for (const GraphLegendEntry& entry : generator->getLegendEntries())
      addLegendEntry(entry.name, entry.marker, entry.style);
    for (const GraphCurve& curve : generator->getCurves()) addCurve(curve.points, curve.marker, curve.style);
  } else {
    setTitles("The type of desired graph is currently unknown.",
              "Open the Graph Details dialog to select the graph.");
    setXAxisTitle("");
    setYAxisTitle("");
  }
  // Needed even when only the messages are shown, since drawTitles() places them by the margin and
  // the legend corner.
  computeLayout();
  // Generators that reject their selection add no curves, so an empty list means the titles hold a
  // message and there is nothing to scale.
  if (curves_.empty()) {
    drawTitles();
    return &elements_;
  }
  drawBorder();
  drawAxes();
  const Point2D scale = drawTicksAndLabels();
  drawTitles();
  drawCurves(scale);
  drawLegend();
  return &elements_;
}

// World y points up, so going down from the top-left corner subtracts. For a corner at (0, 300),
// width 400 and height 300, the margin is min(60, 80) = 60, the plot origin (60, 60), its top (60,
// 240) and its right end (310, 60). The legend column starts at x = 340, half a margin further
// right, and is 60 wide; the label gap is 12 and a tick 6 long.
void GraphDrawing::computeLayout() {
  const double x0 = corner_.getX();
  const double y0 = corner_.getY();
  margin_ = std::min(kMarginPercent / 100.0 * height_, kMarginPercent / 100.0 * width_);
  plotOrigin_ = Point2D(x0 + margin_, y0 - height_ + margin_);
  plotTop_ = Point2D(x0 + margin_, y0 - margin_);
  plotRightEnd_ =
      Point2D(x0 + width_ - margin_ / 2.0 - kLegendPercent / 100.0 * width_, y0 - height_ + margin_);
  legendCorner_ = Point2D(x0 + (100 - kLegendPercent) / 100.0 * width_, y0);
  legendWidth_ = kLegendPercent / 100.0 * width_;
  labelGap_ = 0.03 * width_;
  tickLength_ = labelGap_ / 2.0;
}

// Needs at least one curve, which buildFrom() ensures. Seeding from a real point keeps zero from
// being forced into the range: values from 50 to 80 give 50 to 80, not 0 to 80.
GraphDrawing::Range GraphDrawing::computeDataRange() const {
  Range range;
  if (!curves_.front().points.empty()) {
    const Point2D& first = curves_.front().points.front();
    range = {first.getX(), first.getX(), first.getY(), first.getY()};
  }
  for (const GraphCurve& curve : curves_)
    for (const Point2D& point : curve.points) {
      range.minX = std::min(range.minX, point.getX());
      range.maxX = std::max(range.maxX, point.getX());
      range.minY = std::min(range.minY, point.getY());
      range.maxY = std::max(range.maxY, point.getY());
    }
  return range;
}

void GraphDrawing::drawBorder() {
  const double x0 = corner_.getX();
  const double y0 = corner_.getY();
  const Point2D topLeft(x0, y0), topRight(x0 + width_, y0), bottomRight(x0 + width_, y0 - height_),
      bottomLeft(x0, y0 - height_);
  add(std::make_unique<GraphicLine>(topLeft, topRight, frameStyle_));
  add(std::make_unique<GraphicLine>(topRight, bottomRight, frameStyle_));
  add(std::make_unique<GraphicLine>(bottomRight, bottomLeft, frameStyle_));
  add(std::make_unique<GraphicLine>(bottomLeft, topLeft, frameStyle_));
}

void GraphDrawing::drawAxes() {
  add(std::make_unique<GraphicLine>(plotOrigin_, plotRightEnd_, axisStyle_));
  add(std::make_unique<GraphicLine>(plotOrigin_, plotTop_, axisStyle_));
}

Point2D GraphDrawing::drawTicksAndLabels() {
  const Range range = computeDataRange();
  const double xLength = plotRightEnd_.getX() - plotOrigin_.getX();
  const double yLength = plotTop_.getY() - plotOrigin_.getY();

  int xCount = 0;
  double xStart = 0.0, xEnd = 0.0, xStep = 0.0;
  // The count, ends and step come back through the references. The count is a number of intervals,
  // hence one more tick than that, and both it and the distance between the ends serve as divisors
  // below. Ticks from 0 to 200 by 50 on an axis 250 long give 4 intervals, a scale of 1.25 and a
  // spacing of 62.5.
  calcAxisTicks(range.minX, range.maxX, xCount, xStart, xEnd, xStep);
  const double xScale = xLength / (xEnd - xStart);
  const double xSpacing = xLength / xCount;
  double value = xStart;
  for (int i = 0; i <= xCount; ++i, value += xStep) {
    const std::string label = tickLabel(value);
    xLabels_.push_back(label);
    // Positions are multiplied out from the index, so the rounding that builds up in value affects
    // the label only.
    const double x = plotOrigin_.getX() + i * xSpacing;
    // At zero the tick is stretched across the whole plot and becomes the zero line; the y loop
    // does the same sideways.
    const double top = label == "0" ? plotTop_.getY() : plotOrigin_.getY() + tickLength_;
    add(std::make_unique<GraphicLine>(Point2D(x, plotOrigin_.getY()), Point2D(x, top), axisStyle_));
    add(makeText(label, Point2D(x, plotOrigin_.getY() - 1.5 * labelGap_), tickLabelStyle_, 1, 2));
  }

  // The y axis gets no more intervals than the x axis.
  int yCount = xCount;
  double yStart = 0.0, yEnd = 0.0, yStep = 0.0;
  calcAxisTicks(range.minY, range.maxY, yCount, yStart, yEnd, yStep);
  const double yScale = yLength / (yEnd - yStart);
  const double ySpacing = yLength / yCount;
  value = yStart;
  for (int i = 0; i <= yCount; ++i, value += yStep) {
    const std::string label = tickLabel(value);
    yLabels_.push_back(label);
    const double y = plotOrigin_.getY() + i * ySpacing;
    const double right = label == "0" ? plotRightEnd_.getX() : plotOrigin_.getX() + tickLength_;
    add(std::make_unique<GraphicLine>(Point2D(plotOrigin_.getX(), y), Point2D(right, y), axisStyle_));
    add(makeText(label, Point2D(plotOrigin_.getX() - 1.5 * labelGap_, y), tickLabelStyle_, 1, 1));
  }
  // The axes start at the rounded tick value, not at the smallest data value, so drawCurves() must
  // subtract this point.
  valueOrigin_ = Point2D(xStart, yStart);
  return Point2D(xScale, yScale);
}

void GraphDrawing::drawTitles() {
  const double x0 = corner_.getX();
  const double y0 = corner_.getY();
  // The title lines are centred over the part left of the legend column, not over the whole frame.
  const Point2D top = Point2D(x0, y0).midpoint(legendCorner_);
  const Point2D line1(top.getX(), top.getY() - 0.05 * margin_);
  const Point2D line2(line1.getX(), line1.getY() - 0.25 * margin_);
  // The cast is valid because makeText() creates a GraphicText and add() returns that same object.
  titleText_ = static_cast<GraphicText*>(&add(makeText(title_, line1, titleStyle_, 1, 0)));
  subtitleText_ = static_cast<GraphicText*>(&add(makeText(subtitle_, line2, titleStyle_, 1, 0)));
  const Point2D yMiddle = plotOrigin_.midpoint(plotTop_);
  auto yTitle = makeText(yAxisTitle_, Point2D(x0 + 0.05 * margin_, yMiddle.getY()), axisTitleStyle_, 1, 0);
  yTitle->setAngle(90.0);
  add(std::move(yTitle));
  const Point2D xMiddle = plotOrigin_.midpoint(plotRightEnd_);
  add(makeText(xAxisTitle_, Point2D(xMiddle.getX(), y0 - height_ + 0.05 * margin_), axisTitleStyle_, 1, 2));
}

void GraphDrawing::drawCurves(const Point2D& scale) {
  // A static member, so the size applies to other GraphicPoint objects too, not just to this
  // drawing.
  GraphicPoint::markerSize = 3;
  for (const GraphCurve& curve : curves_) {
    const GraphicStyle markerStyle = solid(curve.style);
    bool first = true;
    Point2D previous;
    for (const Point2D& point : curve.points) {
      // With the plot origin at 60, a value origin of 0 and a scale of 1.25, a data x of 80 lands
      // at 60 + 100 = 160.
      const Point2D position(plotOrigin_.getX() + scale.getX() * (point.getX() - valueOrigin_.getX()),
                             plotOrigin_.getY() + scale.getY() * (point.getY() - valueOrigin_.getY()));
      add(std::make_unique<GraphicPoint>(position, static_cast<unsigned>(curve.marker), markerStyle));
      // The first point has no predecessor, and the flag restarts with each curve, so separate
      // curves are never joined and a single point shows as a marker alone.
      if (!first) add(std::make_unique<GraphicLine>(previous, position, curve.style));
      previous = position;
      first = false;
    }
  }
}

void GraphDrawing::drawLegend() {
  const double x0 = corner_.getX();
  const double y0 = corner_.getY();
  add(std::make_unique<GraphicLine>(legendCorner_, Point2D(legendCorner_.getX(), y0 - height_), frameStyle_));
  const Point2D headingTop = legendCorner_.midpoint(Point2D(x0 + width_, y0));
  const Point2D heading(headingTop.getX(), headingTop.getY() - margin_);
  add(makeText(legendHeading_, heading, legendHeadingStyle_, 1, 1));
  // With a legend corner at 340, a margin of 60 and a legend width of 60, the sample runs from 349
  // to 358 and the name starts at 362.5. Rows begin 20 below the heading and go down by 10.
  const double sampleStart = legendCorner_.getX() + 0.15 * margin_;
  const double sampleEnd = sampleStart + kSamplePercent / 100.0 * legendWidth_;
  Point2D textAnchor(sampleEnd + 0.075 * margin_, heading.getY() - 20.0);
  for (const GraphLegendEntry& entry : legend_) {
    add(makeText(entry.name, textAnchor, legendRowStyle_, 0, 1));
    const Point2D from(sampleStart, textAnchor.getY());
    const Point2D to(sampleEnd, textAnchor.getY());
    add(std::make_unique<GraphicLine>(from, to, entry.style));
    add(std::make_unique<GraphicPoint>(from.midpoint(to), static_cast<unsigned>(entry.marker),
                                       solid(entry.style)));
    textAnchor = Point2D(textAnchor.getX(), textAnchor.getY() - kLegendRowStep);
  }
}
