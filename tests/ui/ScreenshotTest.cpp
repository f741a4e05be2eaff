/*
 * Draws two complete pictures, a bridge elevation in a graphic view and a plot with two curves,
 * saves each as a PNG and counts pixels of the expected colours. The view gets its elements from a
 * drawing and is rendered through its viewport; the plot draws straight onto an image through a
 * device context. The plot needs its steps in order: context and viewport, curves and line counts,
 * layout, ranges and ticks, then the drawing calls. The pixel counts are loose lower bounds, so
 * small differences in fonts or line edges do not matter.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "DialogTestSupport.h"
#include "RecordingDeviceContext.h"
#include "ViewTestSupport.h"
#include "graphics/Color.h"
#include "graphics/GraphicCircle.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicPoint.h"
#include "graphics/GraphicRectangle.h"
#include "graphics/GraphicText.h"
#include "ui/DeviceContext.h"
#include "ui/cvGrafView.h"

// Renders a small drawing in a graphic view and a plot, saves them as PNG files for a person to
// look at (under the build tree, or ORVALE_SCREENSHOT_DIR), and checks that the pictures hold
// what was drawn.

TEST(Screenshot, GraphicViewDrawing) {
  // Components run from 0 to 1 until scaled, so a half becomes 127.5 and is cut to the 127
  // expected in the pixel counts below.
  Color::setScale(255.0f);
  TestDrawing drawing;
  const GraphicStyle deck(Color::navy, LineWeight::medium, LineType::solid);
  const GraphicStyle piers(Color::darkRed, LineWeight::thinMedium, LineType::solid);
  const GraphicStyle cable(Color::blue, LineWeight::thin, LineType::dash);
  // A three-span frame: deck, piers, a draped cable, support markers, labels; the filled circle
  // sits clear of the span labels.
  drawing.add(std::make_unique<GraphicLine>(Point2D(0, 10), Point2D(120, 10), deck));
  drawing.add(std::make_unique<GraphicLine>(Point2D(0, 8), Point2D(120, 8), deck));
  for (double x : {40.0, 80.0})
    drawing.add(std::make_unique<GraphicLine>(Point2D(x, 8), Point2D(x, 0), piers));
  for (int span = 0; span < 3; ++span) {
    const double x0 = span * 40.0;
    Point2D last(x0, 9.5);
    for (int i = 1; i <= 10; ++i) {
      const double t = i / 10.0;
      // A parabola through ten chords per span: it starts and ends at 9.5 and sags by 1.2 in the
      // middle, where t = 0.5 gives 9.5 - 4 * 1.2 * 0.25 = 8.3. That keeps the cable between the
      // deck lines at 8 and 10.
      const Point2D next(x0 + 40 * t, 9.5 - 4 * 1.2 * t * (1 - t));
      drawing.add(std::make_unique<GraphicLine>(last, next, cable));
      last = next;
    }
  }
  // The end supports sit at the underside of the deck, y = 8, and the inner two at the feet of the
  // piers, y = 0.
  for (double x : {0.0, 40.0, 80.0, 120.0})
    drawing.add(
        std::make_unique<GraphicPoint>(Point2D(x, x == 0.0 || x == 120.0 ? 8 : 0), BitMask<unsigned>(2 + 8),
                                       GraphicStyle(Color::darkGreen, LineWeight::thin, LineType::solid)));
  auto bearing = std::make_unique<GraphicCircle>(1.0, Point2D(60, 6),
                                                 GraphicStyle(Color::red, LineWeight::thin, LineType::solid));
  // Setting flags replaces the earlier ones, so world coordinates must be named again; otherwise
  // the radius of 1.0 would be one pixel rather than one world unit.
  bearing->setFlags(GraphicElement::filled | GraphicElement::worldCoordinates);
  drawing.add(std::move(bearing));
  for (int span = 0; span < 3; ++span)
    drawing.add(std::make_unique<GraphicText>("Span " + std::to_string(span + 1), Point2D(20 + 40 * span, 11),
                                              10, 4, 3, 1, 2));
  auto title = std::make_unique<GraphicText>("Elevation", Point2D(10, 10), 12, 4, 4, 0, 0);
  // Without world coordinates the position is in pixels from the anchor corner, so the title stays
  // 10 pixels in from the top left whatever the scale of the view.
  title->setFlags(0);
  title->setAnchor(1);
  drawing.add(std::move(title));
  auto corner = std::make_unique<GraphicText>("Orvale", Point2D(10, 10), 8, 2, 3, 2, 2);
  corner->setFlags(0);
  corner->setAnchor(4);
  drawing.add(std::move(corner));
  auto pierLabel = std::make_unique<GraphicText>("Pier 1", Point2D(39, 4), 9, 4, 3, 1, 2);
  pierLabel->setAngle(90);
  drawing.add(std::move(pierLabel));
  // The drawing takes the element over; the pointer it returns is kept so that the rectangle can
  // be selected once the view is shown.
  auto* selected = drawing.add(std::make_unique<GraphicRectangle>(Point2D(96, 3), Point2D(104, 5), piers));
  selected->setFlags(GraphicElement::selectable | GraphicElement::worldCoordinates);

  MFCGraphicView view;
  view.addDrawing(&drawing);
  showWithClient(view, 640, 320);
  view.updateContent();
  selected->setSelected(true);
  QImage image(view.viewport()->size(), QImage::Format_RGB32);
  view.viewport()->render(&image);
  ASSERT_TRUE(image.save(QString::fromStdString((dialog_test::screenshotFolder() / "graphic_view.png").string())));

  EXPECT_GT(countPixels(image, qRgb(0, 0, 127)), 200);  // the deck in navy
  EXPECT_GT(countPixels(image, qRgb(255, 0, 0)), 10);   // the filled bearing
  EXPECT_GT(countPixels(image, qRgb(0, 127, 0)), 20);   // support markers
  EXPECT_GT(countPixels(image, qRgb(255, 255, 255)), image.width() * image.height() / 2);
  Color::resetScale();
}

TEST(Screenshot, Plot) {
  QImage image(560, 360, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  DeviceContext dc(&painter);
  cvGrafView plot;
  plot.create();
  // The font is selected before the character width and line height are read for the viewport,
  // since the room for titles and labels is counted in those units.
  dc.selectFont(*plot.getTextFont());
  plot.attachDC(&dc);
  plot.clear();
  plot.setViewport(560, 360, 0, 0, 0, 0, plot.getCharWidth(), plot.getLineHeight());
  std::vector<double> x, moment, shear;
  // Samples 41 points over 0 to 120. The moment peaks at 900 and the shear at 1500, so the y range
  // of 1200 set below holds the first curve and cuts the second.
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    x.push_back(120 * t);
    moment.push_back(0.9 * std::sin(3 * 3.14159265 * t) * 1000);
    shear.push_back(1500 * std::cos(3 * 3.14159265 * t));
  }
  plot.addCurve(x, moment, "Moment", 2, 1, 2, 1, true);
  plot.addCurve(x, shear, "Shear force envelope", 6, 2, 1, 4, true);
  // The line counts must be set before computeLayout, which has to leave room for the titles and
  // labels around the plot.
  plot.setTitleLines(2);
  plot.setXTitleLines(1);
  plot.setYTitleLines(1);
  plot.setXLabelLines(1);
  plot.setYLabelLines(1);
  plot.setLegendShown(true);
  plot.setGridShown(true);
  plot.computeFrameRect();
  ASSERT_TRUE(plot.computeLayout());
  plot.setYRange(-1200, 1200, true);
  plot.computeDataRange();
  plot.applyEqualScale();
  plot.computeAxisTicks(-1, -1);
  ASSERT_FALSE(plot.isUnplottable());
  plot.drawGrid(0);
  plot.drawTitle("Girder 1", 1, 0);
  plot.drawTitle("Service limit state", 2, 0);
  plot.drawXTitle("Distance (ft)", 1, 0);
  plot.drawYTitle("Moment (kip-ft)", 1, 0);
  plot.drawXAxisLabels(1, 0);
  plot.drawYAxisLabels(1, 0);
  plot.drawLegend(0);
  plot.drawCurves();
  plot.drawTextAt("midspan", 60, 300, 5);
  // The painter is ended before the image is saved and its pixels are read.
  painter.end();
  ASSERT_TRUE(image.save(QString::fromStdString((dialog_test::screenshotFolder() / "plot.png").string())));

  EXPECT_GT(countPixels(image, qRgb(0, 0, 255)), 150);  // the moment curve
  EXPECT_GT(countPixels(image, qRgb(255, 0, 0)), 100);  // the shear curve, cut at the range
  // The shear curve leaves the plot: nothing red outside the plot rectangle's rows.
  const auto plotRect = plot.getPlotRect();
  // Checks the rows above the plot rectangle, leaving one row for the width of the stroke. The
  // mask drops the top byte, which holds no colour.
  for (int y = 0; y < plotRect.top - 1; ++y)
    for (int x = plotRect.left; x < plotRect.right; ++x)
      ASSERT_NE(image.pixel(x, y) & 0xFFFFFF, 0xFF0000u) << x << "," << y;
}
