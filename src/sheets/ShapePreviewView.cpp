/*
 * Draws the outline loops of a section shape through a plot engine that has no window of its own.
 * The path runs from attachShapePreview, which hooks the painting of a view, to drawShapePreview,
 * which fills the background and measures a font, and on to plotOutlineLoops, which lays out the
 * plot and draws it. The x and y lists run in parallel, one entry per loop.
 */
#include "sheets/ShapePreviewView.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "sheets/DlpMemberShape.h"
#include "ui/DeviceContext.h"
#include "ui/LogicalFont.h"
#include "ui/PageView.h"
#include "ui/PreviewFrame.h"
#include "ui/SystemColors.h"
#include "ui/cvGrafView.h"

namespace {

// The first value seen replaces both bounds, so an outline that lies wholly away from 0 does not
// get 0 pulled into its range. Loops {2, 5} and {-1} give -1 and 5. With no values at all, low and
// high keep what the caller put in them.
void outlineRange(const std::vector<std::vector<double>>& series, double& low, double& high) {
  bool first = true;
  for (const std::vector<double>& loop : series)
    for (double value : loop) {
      low = first ? value : std::min(low, value);
      high = first ? value : std::max(high, value);
      first = false;
    }
}

}  // namespace

void plotOutlineLoops(DeviceContext& dc, int left, int top, int width, int height, int charWidth,
                      int lineHeight, const std::vector<std::vector<double>>& x,
                      const std::vector<std::vector<double>>& y, bool withAxes) {
  cvGrafView plot;
  beginPreviewPlot(plot, dc, left, top, width, height, charWidth, lineHeight, true);
  const CurveStyle curve{"Curve", 3, 1, 1, 0};
  for (std::size_t i = 0; i < x.size(); ++i) plot.addCurve(x[i], y[i], curve, false);
  if (!layoutPreviewPlot(plot, withAxes ? 1 : 0, withAxes ? 1 : 0)) return;
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  outlineRange(x, xLow, xHigh);
  outlineRange(y, yLow, yHigh);
  const cvGrafView::DataRange range = plot.getDataRange();
  double xMin = range.xMin, xMax = range.xMax, yMin = range.yMin, yMax = range.yMax;
  const bool xCentred = centreAxisOnData(xLow, xHigh, xMin, xMax);
  const bool yCentred = centreAxisOnData(yLow, yHigh, yMin, yMax);
  if (xCentred) plot.setXRange(xMin, xMax, true);
  if (yCentred) plot.setYRange(yMin, yMax, true);
  // A moved range changes what the scale was worked out from, so the data range and the equal
  // scale are computed again, before the ticks that depend on them.
  if (xCentred || yCentred) {
    plot.computeDataRange();
    plot.applyEqualScale();
  }
  plot.computeAxisTicks(-1, -1);
  if (plot.isUnplottable()) return;
  if (withAxes) {
    plot.drawGrid(7);
    plot.drawXAxisLabels(0, 7);
    plot.drawYAxisLabels(0, 7);
  }
  plot.drawCurves();
}

void drawShapePreview(DeviceContext& dc, const ShapePreview& preview) {
  QPainter* painter = dc.painter();
  if (painter != nullptr)
    painter->fillRect(QRect(preview.interior.left, preview.interior.top, preview.interior.width(),
                            preview.interior.height()),
                      systemColor(SystemColor::ButtonFace));
  if (preview.x.empty()) return;

  QFont font(QString::fromStdString(mapFontFace("MS Sans Serif")));
  // 8 points at 96 dots per inch in whole pixels; the added 36 is half the divisor and rounds to
  // the nearest: 804 / 72 gives 11, where 768 / 72 would be cut to 10.
  font.setPixelSize((96 * 8 + 36) / 72);
  const QFontMetrics metrics(font);
  plotOutlineLoops(dc, preview.plot.left, preview.plot.top, preview.plot.width(), preview.plot.height(),
                   metrics.averageCharWidth(), metrics.height() + metrics.leading(), preview.x, preview.y,
                   false);
}

void attachShapePreview(PageView& view, const DlpMemberShape& page) {
  // The page is captured by reference and asked for its preview at each paint, so a changed shape
  // shows at the next repaint; the page must live as long as the view can paint.
  view.setDrawing([&page](QPainter& painter) {
    DeviceContext dc(&painter);
    drawShapePreview(dc, page.preview());
  });
}
