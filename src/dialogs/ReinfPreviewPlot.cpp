/*
 * Hands the curves with their looks to a plot, centres it on the extent of their data and draws
 * the curves, then the labels over them, stopping early when there are no curves or the plot can't
 * be laid out.
 */
#include "dialogs/ReinfPreviewPlot.h"

#include <QPainter>
#include <algorithm>

#include "ui/DeviceContext.h"
#include "ui/PreviewFrame.h"
#include "ui/cvGrafView.h"

namespace {

// Finds the smallest and largest value over all series; without any value it answers false and
// leaves low and high as they were.
bool dataExtent(const std::vector<std::vector<double>>& series, double& low, double& high) {
  bool any = false;
  for (const auto& values : series)
    for (double value : values) {
      low = any ? std::min(low, value) : value;
      high = any ? std::max(high, value) : value;
      any = true;
    }
  return any;
}

}  // namespace

void plotReinfPreview(QPainter& painter, const PreviewLayout& layout, int charWidth, int lineHeight,
                      const PreviewCurves& curves, const std::vector<PreviewCurveLook>& looks, bool toScale,
                      const std::function<std::string(const std::string&, int)>& fit) {
  if (curves.count() == 0) return;
  DeviceContext dc(&painter);
  cvGrafView plot;
  beginPreviewPlot(plot, dc, layout.plot.left, layout.plot.top, layout.plot.width(), layout.plot.height(),
                   charWidth, lineHeight, toScale);
  for (int c = 0; c < curves.count(); ++c) {
    const auto at = static_cast<std::size_t>(c);
    const PreviewCurveLook look = at < looks.size() ? looks[at] : PreviewCurveLook{};
    plot.addCurve(curves.x[at], curves.y[at],
                  CurveStyle{"Curve", look.colour, look.lineStyle, 1, look.marker}, false);
  }
  if (!layoutPreviewPlot(plot, 1, 0)) return;

  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  dataExtent(curves.x, xLow, xHigh);
  dataExtent(curves.y, yLow, yHigh);
  centrePlotOnData(plot, xLow, xHigh, yLow, yHigh);
  plot.computeAxisTicks(-1, -1);
  if (plot.isUnplottable()) return;
  plot.drawCurves();
  int bound = layout.plot.left;
  for (const PreviewLabel& label : curves.labels) {
    const int x = plot.toDeviceX(label.x);
    // A label may fill the room between bound and bound's mirror about x, less 10 pixels, so
    // labels must come in rising x. With bound 10 and x 60 the text gets 90 pixels and the next
    // bound is 110.
    plot.drawTextAt(fit(label.text, 2 * (x - bound) - 10), label.x, label.y, 0);
    bound = 2 * x - bound;
  }
}
