/*
 * Checks a plot view by recording the lines and texts it draws and comparing them with positions
 * worked out by hand. Most tests take a PlotFixture, whose character size of 6 x 12 pixels makes
 * those positions independent of the machine's fonts. The order of calls matters: curves and
 * options first, then frame and layout or a fixed plot rectangle, then data range, equal scale and
 * ticks, and only then drawing. The last test uses a real shown view instead, to try its scroll
 * keys.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "RecordingDeviceContext.h"
#include "ui/cvGrafView.h"

namespace {

// A preview plot as the dialogs make one: no window, their own device context, 6 x 12 pixel
// characters.
struct PlotFixture {
  // create sets up the fonts and options, and the device context is attached before anything is
  // measured or drawn. In setViewport come the window size, its origin, the page size and the
  // character size.
  PlotFixture() {
    view.create();
    view.attachDC(&dc);
    view.clear();
    view.setViewport(400, 300, 0, 0, 0, 0, 6, 12);
  }
  // A plot rectangle of 400 x 300 from (50, 20) with fixed ranges.
  void fixedPlot(double x0, double x1, double y0, double y1) {
    // The rectangle is left, top, right, bottom. The ranges are marked as fixed, so curves
    // reaching beyond them are cut instead of widening the axes. The scale and ticks are computed
    // from the range, so computeDataRange has to come first.
    view.setPlotRect({50, 20, 450, 320});
    view.setXRange(x0, x1, true);
    view.setYRange(y0, y1, true);
    view.computeDataRange();
    view.applyEqualScale();
    view.computeAxisTicks(-1, -1);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const auto& t : dc.texts) result.push_back(t.text);
    return result;
  }
  bool hasText(const std::string& s) const {
    const auto all = texts();
    return std::find(all.begin(), all.end(), s) != all.end();
  }

  // The members depend on one another in this order: the context draws through the canvas's
  // painter and the view holds a pointer to the context. They are destroyed in reverse, so the
  // view goes first.
  Canvas canvas{500, 400};
  RecordingDeviceContext dc{&canvas.painter};
  cvGrafView view;
};

// A line counts as the same whichever end it was drawn from, so the tests do not fix the drawing
// direction.
bool sameLine(const RecordingDeviceContext::Line& line, QPoint a, QPoint b) {
  return (line.from == a && line.to == b) || (line.from == b && line.to == a);
}

}  // namespace

TEST(cvGrafView, CreateSetsFontsAndOptions) {
  cvGrafView view;
  EXPECT_FALSE(view.getTextFont().has_value());
  view.create();
  ASSERT_TRUE(view.getTitleFont().has_value());
  EXPECT_EQ(view.getTitleFont()->height, -16);
  EXPECT_EQ(view.getTitleFont()->weight, 700);
  EXPECT_EQ(view.getTextFont()->height, -10);
  EXPECT_EQ(view.getTextFont()->weight, 400);
  EXPECT_EQ(view.getTextFont()->faceName, "MS Sans Serif");
  // Here the character size comes from a real font and differs between machines, so only its sign
  // and proportions are checked.
  EXPECT_GT(view.getCharWidth(), 0);
  EXPECT_GT(view.getLineHeight(), view.getCharWidth());
  EXPECT_FALSE(view.isGridShown());
  EXPECT_EQ(view.getLegendLabelLength(), 12);
  EXPECT_TRUE(view.hasXEndLabels());
  EXPECT_TRUE(view.hasYEndLabels());
}

TEST(cvGrafView, LayoutLeavesRoomForTitlesLabelsAndLegend) {
  PlotFixture f;
  f.view.addLegendEntry("Dead load", 1, 1, 1, 0);
  f.view.addLegendEntry("A very long legend name", 2, 2, 1, 3);
  f.view.setTitleLines(2);
  f.view.setYTitleLines(1);
  f.view.setYLabelLines(1);
  f.view.setXTitleLines(1);
  f.view.setXLabelLines(1);
  f.view.setLegendShown(true);
  f.view.computeFrameRect();
  EXPECT_EQ(f.view.getFrameRect(), (cvGrafView::Rect{0, 0, 400, 300}));
  ASSERT_TRUE(f.view.computeLayout());
  // Legend: the longer name cut to 12 characters, (12 + 10) x 6 wide; three lines high.
  EXPECT_EQ(f.view.getLegendWidth(), 132);
  // Three lines of 12 pixels: the heading and the two entries.
  EXPECT_EQ(f.view.getLegendHeight(), 36);
  EXPECT_EQ(f.view.getPlotRect(), (cvGrafView::Rect{60, 36, 259, 264}));
  // The legend ends 3 pixels before the frame's right edge, at 397, and starts 132 pixels further
  // left, at 265. The plot stops 6 pixels before that, at 259.
  EXPECT_EQ(f.view.getLegendRect(), (cvGrafView::Rect{265, 36, 397, 72}));
}

TEST(cvGrafView, LayoutWithoutRoomStoresNothing) {
  PlotFixture f;
  // A recognisable rectangle, so that "left as it was" can be told from "emptied" after the layout
  // fails.
  f.view.setPlotRect({1, 2, 3, 4});
  f.view.setViewport(40, 300, 0, 0, 0, 0, 6, 12);
  f.view.addLegendEntry("Live", 1, 1, 1, 0);
  f.view.setLegendShown(true);
  f.view.setYLabelLines(1);
  f.view.computeFrameRect();
  EXPECT_FALSE(f.view.computeLayout());
  EXPECT_EQ(f.view.getPlotRect(), (cvGrafView::Rect{1, 2, 3, 4}));
}

TEST(cvGrafView, FitWidthTakesTheScrollBarIntoAccount) {
  PlotFixture f;
  const int bar = f.view.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The page is taller than the window, so a vertical scroll bar is needed.
  f.view.setViewport(400, 300, 10, 20, 700, 500, 6, 12);
  f.view.setFitToWindow(true, false);
  f.view.setScrollBarsShown(false, true);
  f.view.computeFrameRect();
  EXPECT_EQ(f.view.getFrameRect(), (cvGrafView::Rect{10, 20, 410, 320}));
  // Fitting gives up the page width of 700 set above, so nothing is left to scroll sideways.
  EXPECT_EQ(f.view.getDocumentWidth(), 0);
  f.view.setScrollBarsShown(false, false);
  f.view.computeFrameRect();
  EXPECT_EQ(f.view.getFrameRect().width(), 400 + bar);
}

// The minima stay and the finer axis takes over the coarser scale. In the first row x needs 100 /
// 400 = 0.25 units per pixel, so y ends at 0 + 0.25 x 400 = 100. An axis with a single value
// borrows the other's scale even with the option off: in the fourth row y ends at 5 + 0.25 x 200 =
// 55, in the fifth x ends at 7 + (30 / 200) x 400 = 67.
TEST(cvGrafView, EqualScaleMovesOnlyTheMaxima) {
  const struct {
    std::vector<double> x, y;
    cvGrafView::Rect plot;
    bool equal;
    double xMax, yMax;
  } cases[] = {
      {{0, 100}, {0, 50}, {0, 0, 400, 400}, true, 100, 100},  // y widened
      {{0, 50}, {0, 100}, {0, 0, 400, 400}, true, 100, 100},  // x widened
      {{0, 100}, {0, 50}, {0, 0, 400, 400}, false, 100, 50},  // off: unchanged
      {{0, 100}, {5, 5}, {0, 0, 400, 200}, false, 100, 55},   // single y value: the x scale
      {{7, 7}, {0, 30}, {0, 0, 400, 200}, false, 67, 30},     // single x value: the y scale
  };
  for (const auto& c : cases) {
    PlotFixture f;
    f.view.setPlotRect(c.plot);
    f.view.setEqualScale(c.equal);
    f.view.addCurve(c.x, c.y, CurveStyle{}, false);
    f.view.computeDataRange();
    f.view.applyEqualScale();
    EXPECT_DOUBLE_EQ(f.view.getDataRange().xMax, c.xMax);
    EXPECT_DOUBLE_EQ(f.view.getDataRange().yMax, c.yMax);
    f.view.computeAxisTicks(-1, -1);
    EXPECT_FALSE(f.view.isUnplottable());
  }
}

// With a single value on both axes there is no scale to borrow. The view then marks itself
// unplottable, maps every coordinate tried here to 0 and draws nothing, until clear resets the
// mark.
TEST(cvGrafView, UnplottableStopsMappingAndDrawing) {
  PlotFixture f;
  f.view.setPlotRect({0, 0, 400, 200});
  f.view.addCurve({3, 3}, {5, 5}, CurveStyle{}, false);
  f.view.computeDataRange();
  f.view.applyEqualScale();
  f.view.computeAxisTicks(-1, -1);
  EXPECT_TRUE(f.view.isUnplottable());
  EXPECT_EQ(f.view.toDeviceX(3), 0);
  f.view.drawGrid(0);
  f.view.drawCurves();
  EXPECT_TRUE(f.dc.lines.empty());
  // Stays unplottable until cleared.
  f.view.computeAxisTicks(-1, -1);
  EXPECT_TRUE(f.view.isUnplottable());
  f.view.clear();
  EXPECT_FALSE(f.view.isUnplottable());

  PlotFixture g;
  // The left and right edges are equal, so good data cannot be plotted either: the width to divide
  // by is zero.
  g.view.setPlotRect({10, 10, 10, 200});
  g.view.addCurve({0, 1}, {0, 1}, CurveStyle{}, false);
  g.view.computeDataRange();
  g.view.applyEqualScale();
  EXPECT_TRUE(g.view.isUnplottable());
}

// x runs right from 50, so 25 of 100 gives 50 + 0.25 x 400 = 150. y runs up from the bottom at
// 320, so 10 of 30 gives 320 - 300 / 3 = 220. A value outside the range gives -1 instead of a
// position beyond the plot.
TEST(cvGrafView, MapsDataToDevice) {
  PlotFixture f;
  f.fixedPlot(0, 100, 0, 30);
  EXPECT_EQ(f.view.toDeviceX(25), 150);
  EXPECT_EQ(f.view.toDeviceX(100), 450);
  EXPECT_EQ(f.view.toDeviceX(100 + 1e-13), 450);  // within the comparison tolerance
  EXPECT_EQ(f.view.toDeviceX(100.001), -1);
  EXPECT_EQ(f.view.toDeviceX(-0.001), -1);
  EXPECT_EQ(f.view.toDeviceY(10), 220);
  EXPECT_EQ(f.view.toDeviceY(30), 20);
  // The axes span exactly the data; the ticks fall inside.
  EXPECT_DOUBLE_EQ(f.view.getXTicks().first, 20);
  EXPECT_DOUBLE_EQ(f.view.getXTicks().last, 80);
  // The ticks are 20, 40, 60 and 80; the range ends 0 and 100 are not counted.
  EXPECT_EQ(f.view.getXTicks().count, 4);
}

TEST(cvGrafView, ZeroTickIsAFullLineEvenWithoutGrid) {
  PlotFixture f;
  // x crosses zero but y runs from 1 to 9, so only the x axis can produce a zero line.
  f.fixedPlot(-10, 10, 1, 9);
  f.view.drawGrid(0);
  const int x0 = f.view.toDeviceX(0);
  const int xTick = f.view.toDeviceX(f.view.getXTicks().first);
  ASSERT_NE(x0, xTick);
  int fullZero = 0, shortTicks = 0;
  for (const auto& line : f.dc.lines) {
    if (sameLine(line, {x0, 20}, {x0, 320})) ++fullZero;
    // Tick length: 300 / 40 = 7.
    if (sameLine(line, {xTick, 20}, {xTick, 27}) || sameLine(line, {xTick, 320}, {xTick, 313})) ++shortTicks;
  }
  EXPECT_EQ(fullZero, 1);
  // One from the top edge downwards and one from the bottom edge upwards.
  EXPECT_EQ(shortTicks, 2);
}

TEST(cvGrafView, GridLinesAreDottedAndGrey) {
  PlotFixture f;
  f.view.setGridShown(true);
  // Neither range contains zero, so no full zero line can be taken for a grid line. Grid lines run
  // from 21 to 319, one pixel inside the plot edges.
  f.fixedPlot(1, 9, 1, 9);
  f.view.drawGrid(0);
  const int x = f.view.toDeviceX(f.view.getXTicks().first);
  const auto it = std::find_if(f.dc.lines.begin(), f.dc.lines.end(), [&](const auto& line) {
    return sameLine(line, {x, 21}, {x, 319});
  });
  ASSERT_NE(it, f.dc.lines.end());
  EXPECT_EQ(it->pen.style, PenSpec::Dot);
  EXPECT_EQ(it->pen.color, QColor(128, 128, 128));
}

TEST(cvGrafView, EndLabelsFollowTheirFlag) {
  for (bool endLabels : {false, true}) {
    PlotFixture f;
    f.view.setXLabelLines(1);
    f.view.setXEndLabels(endLabels);
    // The ends lie off the 2.5 tick step, so "-3.7" and "12.2" can only come from the end labels.
    f.fixedPlot(-3.7, 12.2, 0, 1);
    f.view.drawXAxisLabels(1, 0);
    EXPECT_EQ(f.hasText("-3.7"), endLabels);
    EXPECT_EQ(f.hasText("12.2"), endLabels);
    for (const char* tick : {"-2.5", "0.0", "2.5", "5.0", "7.5", "10.0"})
      EXPECT_TRUE(f.hasText(tick)) << tick;
    const auto* zero = f.dc.findText("0.0");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->at, QPoint(f.view.toDeviceX(0), 320 + 6));
    EXPECT_EQ(zero->align, DeviceContext::AlignCenter | DeviceContext::AlignTop);
  }
}

// The labels are the values divided by the multiplier: 0.01 / 1.0e-4 = 100.0 and 0.05 / 1.0e-4 =
// 500.0. A range up to 0.5 is still written plainly.
TEST(cvGrafView, SmallValuesGetAMultiplier) {
  PlotFixture f;
  f.view.setYLabelLines(1);
  f.fixedPlot(0, 1, 0, 0.05);
  f.view.drawYAxisLabels(1, 0);
  EXPECT_TRUE(f.hasText("(x 1.0e-4)"));
  EXPECT_TRUE(f.hasText("100.0"));  // the tick at 0.01
  EXPECT_TRUE(f.hasText("500.0"));  // the range end, labelled at the plot top
  const auto* top = f.dc.findText("500.0");
  ASSERT_NE(top, nullptr);
  // Right-aligned 6 pixels left of the plot, and raised by half the line height of 12 so that the
  // text is centred on the plot's top edge.
  EXPECT_EQ(top->at, QPoint(50 - 6, 20 - 6));
  EXPECT_EQ(top->align, DeviceContext::AlignRight | DeviceContext::AlignTop);

  PlotFixture g;
  g.view.setYLabelLines(1);
  g.fixedPlot(0, 1, 0, 0.5);
  g.view.drawYAxisLabels(1, 0);
  EXPECT_TRUE(g.hasText("0.1"));
  for (const auto& t : g.texts()) EXPECT_EQ(t.find("x 1.0"), std::string::npos) << t;
}

// A multiplier wider than the label column is written whole inside the frame, not cut at the
// window's left edge (where "(x 1.0e-10)" read "1.0e-10)").
TEST(cvGrafView, AWideMultiplierStaysWholeInTheFrame) {
  for (const double low : {-2e-8, -0.05}) {
    SCOPED_TRACE(low);
    PlotFixture f;
    f.view.setYLabelLines(1);
    f.fixedPlot(0, 1, low, 0);
    f.view.drawYAxisLabels(1, 0);
    const std::string label = low > -1e-6 ? "(x 1.0e-10)" : "(x 1.0e-4)";
    const auto* multiplier = f.dc.findText(label);
    // The lambda runs only if the assertion fails, and then lists the texts that were written.
    ASSERT_NE(multiplier, nullptr) << [&] {
      std::string all;
      for (const auto& t : f.texts()) all += "[" + t + "]";
      return all;
    }();
    // The next check subtracts the text width from the position, which gives the left edge only
    // for right-aligned text.
    ASSERT_EQ(multiplier->align & DeviceContext::AlignRight,
              static_cast<unsigned>(DeviceContext::AlignRight));
    EXPECT_GE(multiplier->at.x() - f.dc.textExtent(label).width(), f.view.getFrameRect().left);
  }
}

TEST(cvGrafView, CurveLeavingAndReenteringIsCutAtTheBorder) {
  PlotFixture f;
  // The second of the four numbers selects the line style and the fourth the marker; in the tests
  // here style 0 draws no line, 2 dashes and 3 dots.
  f.view.addCurve({10, 50, 150, 50}, {2, 2, 8, 8}, "c", 2, 1, 1, 0, false);
  f.fixedPlot(0, 100, 0, 10);
  f.view.drawCurves();
  ASSERT_EQ(f.dc.lines.size(), 3u);
  EXPECT_TRUE(sameLine(f.dc.lines[0], {90, 260}, {250, 260}));
  // The segment from (50, 2) to (150, 8) meets the border x = 100 halfway, at y = 5, which is 320
  // - 0.5 x 300 = 170. The curve then comes back in along y = 8, at 80.
  EXPECT_TRUE(sameLine(f.dc.lines[1], {250, 260}, {450, 170}));
  EXPECT_TRUE(sameLine(f.dc.lines[2], {450, 80}, {250, 80}));
  EXPECT_EQ(f.dc.lines[0].pen.color, QColor(0, 0, 255));
}

TEST(cvGrafView, SegmentWithBothEndsOutsideIsDrawnAcross) {
  PlotFixture f;
  f.view.addCurve({-50, 150, 200}, {5, 5, 50}, "c", 0, 3, 1, 0, false);
  f.fixedPlot(0, 100, 0, 10);
  f.view.drawCurves();
  // The first segment spans the plot although neither of its points is inside. The second lies
  // wholly to the right of it and leaves no line.
  ASSERT_EQ(f.dc.lines.size(), 1u);
  EXPECT_TRUE(sameLine(f.dc.lines[0], {50, 170}, {450, 170}));
  EXPECT_EQ(f.dc.lines[0].pen.style, PenSpec::Dot);
}

TEST(cvGrafView, MarkersOnlyCurveDrawsNoConnectingLines) {
  PlotFixture f;
  f.view.addCurve({10, 50, 90}, {2, 5, 8}, "c", 0, 0, 1, 1, false);
  f.fixedPlot(0, 100, 0, 10);
  f.view.drawCurves();
  // Three squares of four sides each, every side within 3 pixels of its point.
  ASSERT_EQ(f.dc.lines.size(), 12u);
  const QPoint centres[] = {{90, 260}, {250, 170}, {410, 80}};
  for (std::size_t i = 0; i < f.dc.lines.size(); ++i) {
    const QPoint c = centres[i / 4];
    for (QPoint p : {f.dc.lines[i].from, f.dc.lines[i].to}) {
      EXPECT_EQ(std::abs(p.x() - c.x()), 3);
      EXPECT_EQ(std::abs(p.y() - c.y()), 3);
    }
  }
}

TEST(cvGrafView, MarkerShapes) {
  PlotFixture f;
  const struct {
    int kind;
    std::size_t strokes;
  } cases[] = {{0, 0}, {1, 4}, {2, 8}, {3, 4},  {4, 3},  {5, 3}, {6, 8},
               {7, 5}, {8, 4}, {9, 4}, {10, 2}, {11, 2}, {12, 0}};
  for (const auto& c : cases) {
    // The recorder keeps adding lines, so each marker needs an empty list.
    f.dc.lines.clear();
    f.view.drawMarker(c.kind, 100, 100);
    EXPECT_EQ(f.dc.lines.size(), c.strokes) << c.kind;
    if (c.strokes > 0) {
      // A marker must leave the drawing position on its centre. Kinds 0 and 12 draw nothing, so
      // there is no position to check.
      EXPECT_EQ(f.dc.currentPosition(), QPoint(100, 100)) << c.kind;
    }
    for (const auto& line : f.dc.lines)
      for (QPoint p : {line.from, line.to}) {
        EXPECT_LE(std::abs(p.x() - 100), 3) << c.kind;
        EXPECT_LE(std::abs(p.y() - 100), 3) << c.kind;
      }
  }
}

TEST(cvGrafView, LegendCutsLongNames) {
  PlotFixture f;
  // The last argument also enters the curve in the legend. The name is cut to 12 characters, the
  // blank at its end included.
  f.view.addCurve({0, 1}, {0, 1}, "A very long legend name", 3, 2, 1, 4, true);
  f.view.setLegendShown(true);
  f.view.computeFrameRect();
  ASSERT_TRUE(f.view.computeLayout());
  f.fixedPlot(0, 1, 0, 1);
  f.view.drawLegend(0);
  EXPECT_TRUE(f.hasText("Legend"));
  EXPECT_TRUE(f.hasText("A very long "));
  const auto box = f.view.getLegendRect();
  const auto* name = f.dc.findText("A very long ");
  // The name starts after 42 pixels, seven characters, in the row below the heading. The sample
  // line lies at half the height of that row, 12 + 6 = 18.
  EXPECT_EQ(name->at, QPoint(box.left + 42, box.top + 12));
  // The sample line in the entry's dashed pen.
  const auto it = std::find_if(f.dc.lines.begin(), f.dc.lines.end(), [&](const auto& line) {
    return sameLine(line, {box.left + 1, box.top + 18}, {box.left + 36, box.top + 18});
  });
  ASSERT_NE(it, f.dc.lines.end());
  EXPECT_EQ(it->pen.style, PenSpec::Dash);
}

TEST(cvGrafView, YTitleIsWrittenUpwards) {
  PlotFixture f;
  f.view.setYTitleLines(1);
  f.view.computeFrameRect();
  ASSERT_TRUE(f.view.computeLayout());
  f.fixedPlot(0, 1, 0, 1);
  f.view.drawYTitle("  Moment  ", 1, 0);
  ASSERT_EQ(f.dc.texts.size(), 1u);
  EXPECT_EQ(f.dc.texts[0].text, "Moment");
  // 170 is the middle of the plot's height, (20 + 320) / 2. The blanks around the title are
  // dropped, or they would shift it.
  EXPECT_EQ(f.dc.texts[0].at, QPoint(3, 170));
  EXPECT_EQ(f.dc.texts[0].font.escapement, 900);
  EXPECT_EQ(f.dc.texts[0].font.faceName, "Arial");
  EXPECT_EQ(f.dc.texts[0].font.height, -12);
}

// Angles are in tenths of a degree. 4500 loses one full turn of 3600 and becomes 900, and a
// negative angle keeps its sign, but exactly 3600 stays as it is. Face names are cut to 31
// characters, and an empty text counts as drawn.
TEST(cvGrafView, RotatedFontReducesTheAngle) {
  Canvas canvas(10, 10);
  DeviceContext dc(&canvas.painter);
  EXPECT_EQ(createRotatedFont(dc, 4500, 9, "Arial").escapement, 900);
  EXPECT_EQ(createRotatedFont(dc, -4500, 9, "Arial").escapement, -900);
  EXPECT_EQ(createRotatedFont(dc, 3600, 9, "Arial").escapement, 3600);
  EXPECT_EQ(createRotatedFont(dc, 0, 9, std::string(40, 'F')).faceName.size(), 31u);
  EXPECT_TRUE(drawRotatedText(dc, 0, 0, 900, "", -1, 9, "Arial"));
}

// Each line takes 12 pixels: the first text at 0, two skipped lines, then the next at 12 + 24 =
// 36, leaving the cursor at 48. The page width is the longest line, 7 x 6 = 42, without the left
// offset of 5.
TEST(cvGrafView, TextPageStacksLinesDownwards) {
  PlotFixture f;
  f.view.setViewport(400, 300, 5, 0, 0, 0, 6, 12);
  f.view.writeLine("Truck 1");
  f.view.skipLines(2);
  f.view.writeLine("End");
  ASSERT_EQ(f.dc.texts.size(), 2u);
  EXPECT_EQ(f.dc.texts[0].at, QPoint(5, 0));
  EXPECT_EQ(f.dc.texts[1].at, QPoint(5, 36));
  EXPECT_EQ(f.view.getCursorTop(), 48);
  EXPECT_EQ(f.view.getDocumentHeight(), 48);
  EXPECT_EQ(f.view.getDocumentWidth(), 42);
  f.view.advanceCursor(5, false);
  EXPECT_EQ(f.view.getCursorTop(), 53);
}

TEST(cvGrafView, TitleLinesDoNotRunIntoTheFirst) {
  PlotFixture f;
  f.view.setTitleLines(3);
  f.view.computeFrameRect();
  ASSERT_TRUE(f.view.computeLayout());
  f.fixedPlot(0, 1, 0, 1);
  f.view.drawTitle("Girder 1", 1, 0);
  f.view.drawTitle("Service", 2, 0);
  f.view.drawTitle("Envelope", 3, 0);
  ASSERT_EQ(f.dc.texts.size(), 3u);
  // 250 is the middle of the plot, (50 + 450) / 2. Only the first line has the title font; the
  // third starts at 18 + 12 = 30.
  EXPECT_EQ(f.dc.texts[0].at, QPoint(250, 0));
  EXPECT_EQ(f.dc.texts[0].font, *f.view.getTitleFont());
  EXPECT_EQ(f.dc.texts[1].at.y(), 18);  // the first line takes 12 x 12 / 8
  EXPECT_EQ(f.dc.texts[2].at.y(), 30);
  EXPECT_NE(f.dc.texts[1].font, *f.view.getTitleFont());
}

TEST(cvGrafView, KeysScrollThePageUpAndDownOnly) {
  cvGrafView view;
  view.create();
  view.resize(300, 200);
  view.show();
  // The page is made much larger than the window, so both bars have room to move either way from
  // 500.
  view.ensureDocumentWidth(2000, false);
  view.ensureDocumentHeight(2000, false);
  QScrollBar* h = view.horizontalScrollBar();
  QScrollBar* v = view.verticalScrollBar();
  ASSERT_EQ(v->singleStep(), view.getLineHeight());
  // Read after the view is shown and the page is sized, since the step depends on the visible
  // height.
  const int page = v->pageStep();
  const struct {
    int key;
    int dy;
    bool accepted;
  } cases[] = {
      {Qt::Key_Down, view.getLineHeight(), true},
      {Qt::Key_Up, -view.getLineHeight(), true},
      {Qt::Key_PageDown, page, true},
      {Qt::Key_PageUp, -page, true},
      // Other keys are left to the parent: no sideways scrolling.
      {Qt::Key_Right, 0, false},
      {Qt::Key_Left, 0, false},
  };
  for (const auto& c : cases) {
    // Both bars are set back for each key, so a row does not depend on the one before.
    h->setValue(500);
    v->setValue(500);
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    EXPECT_EQ(v->value(), 500 + c.dy) << c.key;
    EXPECT_EQ(h->value(), 500) << c.key;
    EXPECT_EQ(press.isAccepted(), c.accepted) << c.key;
  }
}
