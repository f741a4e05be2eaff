/*
 * Places and paints a small plot inside a dialog's group box. The layout is worked out once in
 * dialog coordinates, and paintEvent shifts its painter so that the drawing can use it as it
 * stands. The plot functions depend on their order: beginPreviewPlot clears the plot and sets its
 * area, the caller adds curves, layoutPreviewPlot computes layout and ranges, and centrePlotOnData
 * reads those ranges to move them.
 */
#include "ui/PreviewFrame.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/LogicalFont.h"
#include "ui/SystemColors.h"
#include "ui/cvGrafView.h"

PreviewLayout previewLayout(const PixelRect& groupBox, int plotLeft, int plotTop, int plotRight,
                            int plotBottom) {
  PreviewLayout layout;
  // A box of 10, 20, 210, 153 (left, top, right, bottom) has the interior 12, 33, 208, 151; plot
  // margins of 5 all round then give 17, 38, 203, 146.
  layout.interior = {groupBox.left + 2, groupBox.top + 13, groupBox.right - 2, groupBox.bottom - 2};
  layout.plot = {layout.interior.left + plotLeft, layout.interior.top + plotTop,
                 layout.interior.right - plotRight, layout.interior.bottom - plotBottom};
  return layout;
}

void centreRange(double dataMin, double dataMax, double viewMin, double viewMax, double& outMin,
                 double& outMax) {
  const double centre = (dataMin + dataMax) / 2.0;
  const double half = (viewMax - viewMin) / 2.0;
  outMin = centre - half;
  outMax = centre + half;
}

void beginPreviewPlot(cvGrafView& plot, DeviceContext& dc, int left, int top, int width, int height,
                      int charWidth, int lineHeight, bool equalScale, bool grid) {
  plot.attachDC(&dc);
  plot.setGridShown(grid);
  plot.setLegendLabelLength(12);
  plot.setEqualScale(equalScale);
  plot.setXEndLabels(false);
  plot.setYEndLabels(false);
  plot.setFitToWindow(true, true);
  plot.setScrollBarsShown(false, false);
  plot.clear();
  plot.setViewport(width, height, left, top, 0, 0, charWidth, lineHeight);
}

bool layoutPreviewPlot(cvGrafView& plot, int xLabelLines, int yLabelLines) {
  plot.setTitleLines(0);
  plot.setXTitleLines(0);
  plot.setYTitleLines(0);
  plot.setXLabelLines(xLabelLines);
  plot.setYLabelLines(yLabelLines);
  plot.setLegendShown(false);
  plot.computeFrameRect();
  if (!plot.computeLayout()) return false;
  plot.computeDataRange();
  plot.applyEqualScale();
  return true;
}

void centrePlotOnData(cvGrafView& plot, double xLow, double xHigh, double yLow, double yHigh) {
  const cvGrafView::DataRange range = plot.getDataRange();
  // An axis still equal to its data bounds keeps its range. With x data 0 to 10 shown as 0 to 14
  // and y matching its data, x becomes -2 to 12 and y is set to what it was.
  const bool xMoved = range.xMin != xLow || range.xMax != xHigh;
  const bool yMoved = range.yMin != yLow || range.yMax != yHigh;
  if (!xMoved && !yMoved) return;
  double xMin = range.xMin, xMax = range.xMax, yMin = range.yMin, yMax = range.yMax;
  if (xMoved) centreRange(xLow, xHigh, range.xMin, range.xMax, xMin, xMax);
  if (yMoved) centreRange(yLow, yHigh, range.yMin, range.yMax, yMin, yMax);
  plot.setXRange(xMin, xMax, true);
  plot.setYRange(yMin, yMax, true);
  plot.computeDataRange();
  plot.applyEqualScale();
}

PreviewFrame::PreviewFrame(QWidget* dialog, const PixelRect& groupBox, int plotLeft, int plotTop,
                           int plotRight, int plotBottom)
    : QWidget(dialog),
      groupBox_(groupBox),
      layout_(previewLayout(groupBox, plotLeft, plotTop, plotRight, plotBottom)) {
  // Only the interior is the preview's: the group box's frame and title show around it.
  setGeometry(layout_.interior.left, layout_.interior.top, layout_.interior.width(),
              layout_.interior.height());
  font_ = QFont(QString::fromStdString(mapFontFace("MS Sans Serif")));
  // Eight points in pixels, where adding 36, half of 72, rounds to the nearest: at 96 dpi 804 / 72
  // gives 11.
  font_.setPixelSize((logicalDpiY() * 8 + 36) / 72);
  font_.setKerning(false);
}

PreviewFrame::Metrics PreviewFrame::metrics() const {
  const QFontMetrics measure(font_);
  return {measure.averageCharWidth(), measure.height() + measure.leading()};
}

void PreviewFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The painter works in the dialog's coordinates, as the layout is given.
  painter.translate(-layout_.interior.left, -layout_.interior.top);
  // Comes before the message check, so an old drawing is wiped in either case.
  painter.fillRect(
      QRect(layout_.interior.left, layout_.interior.top, layout_.interior.width(), layout_.interior.height()),
      systemColor(SystemColor::ButtonFace));
  painter.setFont(font_);
  const Metrics sizes = metrics();
  if (!message_.empty()) {
    const QString text = QString::fromStdString(message_);
    const QFontMetrics measure(font_);
    const int x = (layout_.plot.left + layout_.plot.right) / 2 - measure.horizontalAdvance(text) / 2;
    // The top of the text, not its baseline: plot edges 38 and 146 with a line height of 13 give
    // 92 - 6 = 86. drawText wants the baseline, hence the ascent added below.
    const int middle = (layout_.plot.top + layout_.plot.bottom) / 2 - sizes.lineHeight / 2;
    painter.setPen(Qt::black);
    painter.drawText(x, middle + measure.ascent(), text);
    return;
  }
  // Without a drawing set, the erased interior is all that shows.
  if (drawing_) drawing_(painter, layout_, sizes);
}
