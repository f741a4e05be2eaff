/*
 * Lays out a printed page in device pixels: the printable area, a heading with a rule under it,
 * and the body left below. printPage opens the painter and hands the area to the caller's drawing
 * function; drawViewHeading draws the heading and works out the scale that fits a view into the
 * body. Separately, the output file name is kept in a static shared by the recall, keep and forget
 * functions.
 */
#include "app/PrintedPage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "app/BridgeDoc.h"
#include "ui/LogicalFont.h"

namespace printed_page {

QRect printableArea(const QPrinter& printer, int dpi) {
  if (dpi <= 0) dpi = printer.resolution();
  const QPageLayout layout = printer.pageLayout();
  const QRect paper = layout.fullRectPixels(dpi);
  const QRect paint = layout.paintRectPixels(dpi);
  // The minimum is in inches; each edge takes whichever lies further in, this margin or the
  // printer's own.
  const int margin = static_cast<int>(std::lround(kMinimumMargin * dpi));
  const int left = std::max(paint.left(), paper.left() + margin);
  const int top = std::max(paint.top(), paper.top() + margin);
  // Left plus width is the edge just past the last pixel; QRect::right() is one less and would
  // cost the area a pixel.
  const int right = std::min(paint.left() + paint.width(), paper.left() + paper.width() - margin);
  const int bottom = std::min(paint.top() + paint.height(), paper.top() + paper.height() - margin);
  // The painter's origin is the printable area's corner.
  return QRect(left - paint.left(), top - paint.top(), std::max(0, right - left), std::max(0, bottom - top));
}

QRect drawHeading(QPainter& painter, const QRect& area, int dpi, const std::string& document,
                  const std::string& title) {
  QFont font(QString::fromStdString(mapFontFace("Arial")));
  // Points become pixels at 72 to the inch, and Qt needs a pixel size above zero.
  font.setPixelSize(std::max(1, kHeadingPoints * dpi / 72));
  const QFontMetrics metrics(font, painter.device());
  const int line = metrics.height();
  const QRect heading(area.left(), area.top(), area.width(), line);
  painter.save();
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QString right = QString::fromStdString(title);
  // The document's name gives way to the title where both do not fit.
  const int room =
      std::max(0, area.width() - metrics.horizontalAdvance(right) - metrics.averageCharWidth() * 2);
  const QString left = metrics.elidedText(QString::fromStdString(document), Qt::ElideMiddle, room);
  painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, left);
  painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, right);
  QPen rule(Qt::black);
  // At 600 dpi the rule is 4 pixels wide; below 150 dpi it stays at 1.
  rule.setWidthF(std::max(1.0, dpi / 150.0));
  painter.setPen(rule);
  const int ruleY = area.top() + line + line / 4;
  painter.drawLine(area.left(), ruleY, area.right(), ruleY);
  painter.restore();
  const int bodyTop = ruleY + kHeadingGap * dpi / 72;
  // bottom() is the last row inside the area, hence the 1; an area too short for the heading
  // leaves a body of height 0.
  return QRect(area.left(), bodyTop, area.width(), std::max(0, area.bottom() + 1 - bodyTop));
}

bool printPage(QPrinter& printer, const std::function<void(QPainter&, const QRect&, int)>& draw) {
  QPainter painter;
  // When the printer cannot be started, draw is never called.
  if (!painter.begin(&printer)) return false;
  draw(painter, printableArea(printer), printer.resolution());
  return painter.end();
}

ViewBody drawViewHeading(QPainter& painter, const QRect& area, int dpi, const BridgeDoc* document,
                         const std::string& title, const QSize& shown) {
  std::string name;
  if (document) name = document->GetPathName().empty() ? document->GetTitle() : document->GetPathName();
  ViewBody view;
  view.body = drawHeading(painter, area, dpi, name, title);
  // The smaller ratio keeps both dimensions inside: a body of 4800 by 6000 for a view of 1200 by
  // 800 gives 4, not 7.5. An empty size would divide by zero, so the fit then keeps its initial
  // value.
  if (!shown.isEmpty())
    view.fit = std::min(static_cast<double>(view.body.width()) / shown.width(),
                        static_cast<double>(view.body.height()) / shown.height());
  return view;
}

namespace {

QString& keptOutputFile() {
  static QString file;
  return file;
}

}  // namespace

void recallPrinterChoices(QPrinter& printer) {
  if (!keptOutputFile().isEmpty()) printer.setOutputFileName(keptOutputFile());
}

void keepPrinterChoices(const QPrinter& printer) {
  // An empty name leaves the earlier choice standing; only forgetPrinterChoices clears it.
  if (!printer.outputFileName().isEmpty()) keptOutputFile() = printer.outputFileName();
}

void forgetPrinterChoices() {
  keptOutputFile().clear();
}

}  // namespace printed_page
