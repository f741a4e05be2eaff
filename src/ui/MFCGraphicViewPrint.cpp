// Printing of the graphic view: the visible part of the drawing at its physical size.
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "ui/DeviceContext.h"
#include "ui/MFCGraphicView.h"

void MFCGraphicView::printPage(QPainter& painter, int printerDpiX, int printerDpiY) {
  const int screen = getLogicalDpi();
  // One logical unit keeps its physical size on both axes, whatever the printer's resolutions.
  const double scale =
      std::min(static_cast<double>(printerDpiX) / screen, static_cast<double>(printerDpiY) / screen);
  painter.save();
  painter.scale(scale, scale);
  const QPoint scroll = getScrollPosition();
  painter.translate(-scroll.x(), -scroll.y());
  DeviceContext dc(&painter, true);
  // Fonts are made in logical units, which are screen pixels here.
  dc.setResolution(screen, screen);
  onDraw(dc);
  painter.restore();
}

bool MFCGraphicView::printToPdf(const std::string& path, int resolution) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setResolution(resolution);
  printer.setPageOrientation(getClientSize().width() > getClientSize().height() ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  printPage(painter, printer.logicalDpiX(), printer.logicalDpiY());
  return painter.end();
}
