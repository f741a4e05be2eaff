// The graph drawing: the layout of the 350 x 200 graph of the graph view, the axis steps and
// tick labels, the zero line, curves as markers joined by lines, the legend, the message state,
// and data that cannot be plotted as given.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "graphics/GraphicLine.h"
#include "graphics/GraphicPoint.h"
#include "graphics/GraphicText.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphGenBase.h"

namespace {

constexpr double kTolerance = 1e-9;

// A generator whose data the test writes; its check always passes.
class FixedGraph : public GraphGenBase {
 public:
  void setData(const std::string& title, const std::string& subtitle, const std::string& xTitle,
               const std::string& yTitle) {
    setTitles(title, subtitle);
    setAxisTitles(xTitle, yTitle);
    setDataValid(true);
  }
  void generate() override {}
  using GraphGenBase::setDataValid;
};

struct Parts {
  std::vector<const GraphicLine*> lines;
  std::vector<const GraphicText*> texts;
  std::vector<const GraphicPoint*> points;
  // 'L', 'T' or 'P' per element, in order.
  std::string kinds;
};

Parts partsOf(const std::vector<GraphicElement*>& elements) {
  Parts parts;
  for (const GraphicElement* element : elements) {
    if (const auto* line = dynamic_cast<const GraphicLine*>(element)) {
      parts.lines.push_back(line);
      parts.kinds += 'L';
    } else if (const auto* text = dynamic_cast<const GraphicText*>(element)) {
      parts.texts.push_back(text);
      parts.kinds += 'T';
    } else if (const auto* point = dynamic_cast<const GraphicPoint*>(element)) {
      parts.points.push_back(point);
      parts.kinds += 'P';
    } else {
      parts.kinds += '?';
    }
  }
  return parts;
}

const GraphicText* findText(const Parts& parts, const std::string& text) {
  for (const GraphicText* made : parts.texts)
    if (made->getText() == text) return made;
  return nullptr;
}

void expectAt(const Point2D& actual, double x, double y) {
  EXPECT_NEAR(actual.getX(), x, kTolerance);
  EXPECT_NEAR(actual.getY(), y, kTolerance);
}

class GraphDrawingTest : public ::testing::Test {
 protected:
  ~GraphDrawingTest() override { GraphicPoint::resetMarkerSize(); }

  // Curves x 0..xMax, y from -3.2 to 5.1.
  void twoCurves(double xMax) {
    graph_.setData("Title", "Subtitle", "Location (ft)", "Forces (kip)");
    graph_.addLegendEntry("First", 1, GraphGenBase::getCurvePalette()[0]);
    graph_.addLegendEntry("Second", 2, GraphGenBase::getCurvePalette()[1]);
    graph_.addCurve({{0.0, 1.0}, {xMax / 2, 5.1}, {xMax, 0.5}}, 1, GraphGenBase::getCurvePalette()[0]);
    graph_.addCurve({{0.0, -3.2}, {xMax, 2.0}}, 2, GraphGenBase::getCurvePalette()[1]);
  }

  GraphDrawing drawing_{Point2D(0.0, 0.0), 350.0, 200.0};
  FixedGraph graph_;
};

TEST_F(GraphDrawingTest, LaysTheGraphViewsGraphOut) {
  twoCurves(100.0);
  const Parts parts = partsOf(*drawing_.buildFrom(&graph_));
  EXPECT_DOUBLE_EQ(drawing_.getMargin(), 40.0);
  EXPECT_DOUBLE_EQ(drawing_.getWidth(), 350.0);
  EXPECT_DOUBLE_EQ(drawing_.getHeight(), 200.0);

  // Frame, then the x axis to the plot's right end and the y axis to its top.
  ASSERT_GE(parts.lines.size(), 6u);
  expectAt(parts.lines[0]->getSegment().getStart(), 0.0, 0.0);
  expectAt(parts.lines[2]->getSegment().getStart(), 350.0, -200.0);
  EXPECT_EQ(parts.lines[0]->getStyle().getLineWeight().getName(), "thin-medium line");
  expectAt(parts.lines[4]->getSegment().getStart(), 40.0, -160.0);
  expectAt(parts.lines[4]->getSegment().getEnd(), 277.5, -160.0);
  expectAt(parts.lines[5]->getSegment().getEnd(), 40.0, -40.0);
  EXPECT_EQ(parts.lines[5]->getStyle().getLineWeight().getName(), "thin line");

  // The second x tick (the first is the zero line): 5.25 long, its label 15.75 below the axis,
  // standing on its anchor.
  expectAt(parts.lines[7]->getSegment().getStart(), 87.5, -160.0);
  expectAt(parts.lines[7]->getSegment().getEnd(), 87.5, -160.0 + 5.25);
  const GraphicText* twenty = findText(parts, "20");
  ASSERT_NE(twenty, nullptr);
  expectAt(twenty->getPosition(), 40.0 + 47.5, -160.0 - 15.75);
  EXPECT_EQ(twenty->getHorizontalAlignment(), 1);
  EXPECT_EQ(twenty->getVerticalAlignment(), 2);
  EXPECT_EQ(twenty->getTextStyle().getPointSize(), 8);

  const GraphicText* title = findText(parts, "Title");
  const GraphicText* subtitle = findText(parts, "Subtitle");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(subtitle, nullptr);
  expectAt(title->getPosition(), 148.75, -2.0);
  expectAt(subtitle->getPosition(), 148.75, -12.0);
  EXPECT_EQ(title->getVerticalAlignment(), 0);
  EXPECT_EQ(title->getTextStyle().getPointSize(), 10);
  EXPECT_EQ(title->getTextStyle().getTypeface(), 4);
  const GraphicText* yTitle = findText(parts, "Forces (kip)");
  ASSERT_NE(yTitle, nullptr);
  expectAt(yTitle->getPosition(), 2.0, -100.0);
  const GraphicText* xTitle = findText(parts, "Location (ft)");
  ASSERT_NE(xTitle, nullptr);
  expectAt(xTitle->getPosition(), (40.0 + 277.5) / 2, -198.0);
  EXPECT_EQ(xTitle->getVerticalAlignment(), 2);

  // Legend: separator at 297.5, heading, rows 10 apart, each a sample with its marker from the
  // legend's inner edge (297.5 + 0.15 * 40) over 15 % of its width (52.5), then the name
  // after it: the name never lies on its sample.
  const GraphicText* heading = findText(parts, "Legend");
  ASSERT_NE(heading, nullptr);
  expectAt(heading->getPosition(), 323.75, -40.0);
  const GraphicText* first = findText(parts, "First");
  const GraphicText* second = findText(parts, "Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  expectAt(first->getPosition(), 314.375, -60.0);
  expectAt(second->getPosition(), 314.375, -70.0);
  EXPECT_EQ(first->getHorizontalAlignment(), 0);
  EXPECT_EQ(first->getVerticalAlignment(), 1);
  const GraphicLine* sample = parts.lines[parts.lines.size() - 2];
  expectAt(sample->getSegment().getStart(), 303.5, -60.0);
  expectAt(sample->getSegment().getEnd(), 311.375, -60.0);
  EXPECT_LT(sample->getSegment().getEnd().getX(), first->getPosition().getX());
  EXPECT_EQ(sample->getStyle().getColor().getName(), "red");
  const GraphicPoint* legendMarker = parts.points[parts.points.size() - 2];
  expectAt(legendMarker->getPosition(), (303.5 + 311.375) / 2, -60.0);
  EXPECT_EQ(legendMarker->getMarker().getBits(), 1u);
}

TEST_F(GraphDrawingTest, ElementsComeFrameAxesTicksTitlesCurvesLegend) {
  twoCurves(100.0);
  const Parts parts = partsOf(*drawing_.buildFrom(&graph_));
  // 4 frame lines, 2 axes, 6 x ticks and 6 y ticks with labels, 4 titles, curve 1 (3 points, 2
  // lines), curve 2 (2 points, 1 line), separator, heading, and per legend row text, line, marker.
  const std::string ticks = "LTLTLTLTLTLT";
  EXPECT_EQ(parts.kinds,
            "LLLL"
            "LL" +
                ticks + ticks +
                "TTTT"
                "PPLPL"
                "PPL"
                "LT"
                "TLP"
                "TLP");
  EXPECT_EQ(GraphicPoint::markerSize, 3);
  // A curve's points are marked solid, in the curve's colour; its lines keep the curve's style.
  EXPECT_EQ(parts.points[0]->getStyle().getLineType().getName(), "solid line");
  EXPECT_EQ(parts.points[3]->getStyle().getColor().getName(), "dark green");
}

TEST_F(GraphDrawingTest, AxisStepsLabelsAndTheZeroLine) {
  const struct {
    const char* name;
    double xMax;
    std::vector<std::string> xLabels;
    std::vector<std::string> yLabels;
    double xScale;  // world units per x unit
  } cases[] = {
      {"x to 100", 100.0, {"0", "20", "40", "60", "80", "100"}, {"-4", "-2", "0", "2", "4", "6"}, 2.375},
      // Four x intervals leave the y axis four at most.
      {"x to 40", 40.0, {"0", "10", "20", "30", "40"}, {"-5", "0", "5", "10"}, 237.5 / 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    graph_.clearGraph();
    twoCurves(c.xMax);
    const Parts parts = partsOf(*drawing_.buildFrom(&graph_));
    EXPECT_EQ(drawing_.getXLabels(), c.xLabels);
    EXPECT_EQ(drawing_.getYLabels(), c.yLabels);
    const double yStart = std::stod(c.yLabels.front());
    expectAt(drawing_.getValueOrigin(), 0.0, yStart);
    // The first curve point (0, 1) lands at the origin moved by the scales.
    const double yScale = 120.0 / (std::stod(c.yLabels.back()) - yStart);
    expectAt(parts.points[0]->getPosition(), 40.0, -160.0 + yScale * (1.0 - yStart));
    expectAt(parts.points[1]->getPosition(), 40.0 + c.xScale * c.xMax / 2, -160.0 + yScale * (5.1 - yStart));
    // The "0" ticks cross the plot: x at x = 40 up to the top, y across to the right end.
    const double zeroY = -160.0 + yScale * (0.0 - yStart);
    bool xZeroLine = false, yZeroLine = false;
    for (const GraphicLine* line : parts.lines) {
      const auto& s = line->getSegment();
      if (std::fabs(s.getStart().getX() - 40.0) < kTolerance &&
          std::fabs(s.getEnd().getX() - 40.0) < kTolerance &&
          std::fabs(s.getEnd().getY() + 40.0) < kTolerance &&
          std::fabs(s.getStart().getY() + 160.0) < kTolerance)
        xZeroLine = true;
      if (std::fabs(s.getStart().getY() - zeroY) < kTolerance &&
          std::fabs(s.getEnd().getX() - 277.5) < kTolerance)
        yZeroLine = true;
    }
    EXPECT_TRUE(xZeroLine);
    EXPECT_TRUE(yZeroLine);
  }
}

TEST_F(GraphDrawingTest, ATickThatComputesToAlmostZeroPrintsZeroInAnyLocale) {
  // Steps of 0.1 from -0.3 add up to about 1e-17 at the fourth tick.
  graph_.setData("", "", "", "");
  graph_.addCurve({{-0.3, 0.0}, {0.4, 3.0}}, 1, GraphicStyle());
  // A comma-decimal locale for the streams and, where the system has one, for the C library.
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale savedStreams = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  drawing_.buildFrom(&graph_);
  std::setlocale(LC_NUMERIC, saved.c_str());
  std::locale::global(savedStreams);
  EXPECT_EQ(drawing_.getXLabels(),
            (std::vector<std::string>{"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3", "0.4"}));
  EXPECT_EQ(drawing_.getYLabels(), (std::vector<std::string>{"0", "0.5", "1", "1.5", "2", "2.5", "3"}));
  if (!comma) GTEST_LOG_(INFO) << "no comma-decimal C locale installed; the streams had one";
}

TEST_F(GraphDrawingTest, OnePointGivesOneMarkerAndNoLine) {
  graph_.setData("One", "", "", "");
  graph_.addCurve({{2.0, 3.0}}, 4, GraphicStyle());
  const Parts parts = partsOf(*drawing_.buildFrom(&graph_));
  ASSERT_EQ(parts.points.size(), 1u);
  EXPECT_EQ(parts.points[0]->getMarker().getBits(), 4u);
  // No line leaves the marker.
  const Point2D at = parts.points[0]->getPosition();
  for (const GraphicLine* line : parts.lines) {
    EXPECT_GT(line->getSegment().getStart().distanceTo(at), 1e-6);
    EXPECT_GT(line->getSegment().getEnd().distanceTo(at), 1e-6);
  }
}

TEST_F(GraphDrawingTest, TheMessageStateHoldsExactlyTheFourTexts) {
  graph_.setData("Currently selected data is not valid",
                 "Open the Graph Details dialog to reselect desired data", "", "");
  graph_.setDataValid(false);
  Parts parts = partsOf(*drawing_.buildFrom(&graph_));
  EXPECT_EQ(parts.kinds, "TTTT");
  EXPECT_EQ(parts.texts[0]->getText(), "Currently selected data is not valid");
  EXPECT_EQ(parts.texts[1]->getText(), "Open the Graph Details dialog to reselect desired data");
  EXPECT_EQ(parts.texts[2]->getText(), "");
  EXPECT_EQ(parts.texts[3]->getText(), "");

  // Without a graph manager (no document here): the drawing's own pair.
  parts = partsOf(*drawing_.build());
  ASSERT_EQ(parts.kinds, "TTTT");
  EXPECT_EQ(parts.texts[0]->getText(), "The type of desired graph is currently unknown.");
  EXPECT_EQ(parts.texts[1]->getText(), "Open the Graph Details dialog to select the graph.");
  expectAt(parts.texts[0]->getPosition(), 148.75, -2.0);
}

TEST_F(GraphDrawingTest, DataThatCannotBePlottedAsGivenDoesNotBreakTheDrawing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    std::vector<std::vector<Point2D>> curves;
    std::vector<std::string> xLabels;
    std::size_t markers;
  } cases[] = {
      {"a curve without points", {{}}, {"-1", "1"}, 0},
      // The range starts at 0 when the first curve has no point.
      {"the first curve without points", {{}, {{10.0, 5.0}, {20.0, 6.0}}}, {"0", "5", "10", "15", "20"}, 2},
      {"equal minimum and maximum", {{{3.0, 2.0}, {3.0, 2.0}}}, {"2", "4"}, 2},
      {"non-finite values",
       {{{0.0, 1.0}, {nan, 2.0}, {5.0, inf}, {10.0, 3.0}}},
       {"0", "2", "4", "6", "8", "10"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    graph_.clearGraph();
    graph_.setData("T", "S", "X", "Y");
    for (const auto& points : c.curves) graph_.addCurve(points, 1, GraphicStyle());
    const Parts parts = partsOf(*drawing_.buildFrom(&graph_));
    EXPECT_EQ(drawing_.getXLabels(), c.xLabels);
    EXPECT_EQ(parts.points.size(), c.markers);
    for (const GraphicPoint* point : parts.points) {
      EXPECT_TRUE(std::isfinite(point->getPosition().getX()));
      EXPECT_TRUE(std::isfinite(point->getPosition().getY()));
    }
  }
}

}  // namespace
