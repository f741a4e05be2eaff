/*
 * Paints a preview whose values are already worked out: background, optional arrow, then either
 * error lines or curves. An error takes precedence, so a preview carrying both shows no curves.
 * The font is selected before anything is measured, because the character width and line height
 * feed the layout. The plot itself runs in a fixed order: curves added, layout, centring on the
 * data, ticks, drawing.
 */
#include "dialogs/AlignmentPreviewDrawing.h"

#include <QRect>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/DeviceContext.h"
#include "ui/LogicalFont.h"
#include "ui/PreviewFrame.h"
#include "ui/SystemColors.h"
#include "ui/cvGrafView.h"

namespace {

// Offsets from the corner, with y growing downward: the first stroke is a 20 pixel shaft with half
// a head on its right, the second traces an N to its left.
void drawNorthArrow(DeviceContext& dc, int right, int top) {
  dc.moveTo(right + 9, top + 8);
  dc.lineTo(right + 9, top - 12);
  dc.lineTo(right + 12, top - 7);
  dc.lineTo(right + 9, top - 7);
  dc.moveTo(right + 3, top - 7);
  dc.lineTo(right + 3, top - 12);
  dc.lineTo(right + 6, top - 7);
  dc.lineTo(right + 6, top - 13);
}

// The first line is centred on the plot's middle and further lines run downward from it. With top
// 22, bottom 121 and line height 13, y starts at 72 - 6 = 66 and the second line is at 85.
void drawError(DeviceContext& dc, const QRect& plot, const std::string& error, int lineHeight) {
  dc.setBkMode(DeviceContext::Transparent);
  dc.setTextAlign(DeviceContext::AlignCenter | DeviceContext::AlignTop);
  const int x = (plot.left() + plot.right() + 1) / 2;
  int y = (plot.top() + plot.bottom() + 1) / 2 - lineHeight / 2;
  for (const std::string& line : alignment_form::errorLines(error)) {
    dc.textOut(x, y, line);
    y += lineHeight * 3 / 2;
  }
}

// One range over all series together. Without a single value low and high stay untouched, so the
// caller must initialise them.
void seriesRange(const std::vector<alignment_form::Series>& series, bool xAxis, double& low, double& high) {
  bool first = true;
  for (const alignment_form::Series& one : series)
    for (double value : xAxis ? one.x : one.y) {
      low = first ? value : std::min(low, value);
      high = first ? value : std::max(high, value);
      first = false;
    }
}

void plotSeries(DeviceContext& dc, const QRect& plot, const alignment_form::Preview& preview, bool equalScale,
                int charWidth, int lineHeight) {
  cvGrafView view;
  beginPreviewPlot(view, dc, plot.left(), plot.top(), plot.width(), plot.height(), charWidth, lineHeight,
                   equalScale, true);
  for (const alignment_form::Series& series : preview.series)
    view.addCurve(series.x, series.y, CurveStyle{"Curve", series.color, 1, 1, 0}, false);
  if (!layoutPreviewPlot(view, 0, 0)) return;

  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  seriesRange(preview.series, true, xLow, xHigh);
  seriesRange(preview.series, false, yLow, yHigh);
  centrePlotOnData(view, xLow, xHigh, yLow, yHigh);
  view.computeAxisTicks(-1, -1);
  if (!view.isUnplottable()) view.drawCurves();
}

}  // namespace

void drawAlignmentPreview(DeviceContext& dc, const QRect& frame, const alignment_form::Preview& preview,
                          bool equalScale, bool northArrow) {
  const QRect area = frame.adjusted(2, 2, -2, -2);
  dc.fillSolidRect(area, systemColor(SystemColor::ButtonFace));
  const QRect plot = area.adjusted(20, 20, -20, -20);
  // The arrow's corner is the plot rectangle's right edge as the window framework counts it (one
  // past the last pixel).
  if (northArrow) drawNorthArrow(dc, plot.right() + 1, plot.top());

  const DeviceContext::SavedState saved(dc);
  LogicalFont font;
  // Eight points in pixels, rounded to nearest: 96 dpi gives 804 / 72 = 11. By the Windows
  // convention a negative height means character height, not cell height.
  font.height = -((dc.logPixelsY() * 8 + 36) / 72);
  font.faceName = "MS Sans Serif";
  dc.selectFont(font);
  const int charWidth = dc.averageCharWidth();
  const int lineHeight = dc.lineHeight();

  if (!preview.error.empty()) {
    drawError(dc, plot, preview.error, lineHeight);
    return;
  }
  // The first series alone decides; a single point makes no line.
  if (preview.series.empty() || preview.series.front().x.size() <= 1) return;
  plotSeries(dc, plot, preview, equalScale, charWidth, lineHeight);
}
