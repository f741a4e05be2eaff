#pragma once

// A view's printout on a picture of an A4 sheet at 100 dots per inch, drawn as on a printer: the
// painter's origin at the printer's printable corner, the view's frame where the printer would
// give it.

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRect>

#include "app/PrintedPage.h"

struct PrintedSheet {
  static constexpr int kDpi = 100;
  QImage image;
  // Both in the sheet's pixels.
  QRect area;
  QRect ink;
};

template <typename View>
PrintedSheet printOnSheet(View& view) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const QRect paper = printer.pageLayout().fullRectPixels(PrintedSheet::kDpi);
  const QRect paint = printer.pageLayout().paintRectPixels(PrintedSheet::kDpi);
  PrintedSheet sheet;
  sheet.image = QImage(paper.size(), QImage::Format_RGB32);
  sheet.image.setDotsPerMeterX(3937);
  sheet.image.setDotsPerMeterY(3937);
  sheet.image.fill(Qt::white);
  const QRect area = printed_page::printableArea(printer, PrintedSheet::kDpi);
  {
    QPainter painter(&sheet.image);
    painter.translate(paint.topLeft());
    view.printInto(painter, area, PrintedSheet::kDpi);
  }
  sheet.area = area.translated(paint.topLeft());
  for (int y = 0; y < sheet.image.height(); ++y)
    for (int x = 0; x < sheet.image.width(); ++x)
      if (sheet.image.pixel(x, y) != QColor(Qt::white).rgb()) sheet.ink |= QRect(x, y, 1, 1);
  return sheet;
}
