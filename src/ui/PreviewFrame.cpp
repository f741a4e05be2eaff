#include "ui/PreviewFrame.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/LogicalFont.h"
#include "ui/SystemColors.h"

PreviewLayout previewLayout(const PixelRect& groupBox, int plotLeft, int plotTop, int plotRight,
                            int plotBottom) {
  PreviewLayout layout;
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

PreviewFrame::PreviewFrame(QWidget* dialog, const PixelRect& groupBox, int plotLeft, int plotTop,
                           int plotRight, int plotBottom)
    : QWidget(dialog),
      groupBox_(groupBox),
      layout_(previewLayout(groupBox, plotLeft, plotTop, plotRight, plotBottom)) {
  // Only the interior is the preview's: the group box's frame and title show around it.
  setGeometry(layout_.interior.left, layout_.interior.top, layout_.interior.width(),
              layout_.interior.height());
  font_ = QFont(QString::fromStdString(mapFontFace("MS Sans Serif")));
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
  painter.fillRect(
      QRect(layout_.interior.left, layout_.interior.top, layout_.interior.width(), layout_.interior.height()),
      systemColor(SystemColor::ButtonFace));
  painter.setFont(font_);
  const Metrics sizes = metrics();
  if (!message_.empty()) {
    const QString text = QString::fromStdString(message_);
    const QFontMetrics measure(font_);
    const int x = (layout_.plot.left + layout_.plot.right) / 2 - measure.horizontalAdvance(text) / 2;
    const int middle = (layout_.plot.top + layout_.plot.bottom) / 2 - sizes.lineHeight / 2;
    painter.setPen(Qt::black);
    painter.drawText(x, middle + measure.ascent(), text);
    return;
  }
  if (drawing_) drawing_(painter, layout_, sizes);
}
