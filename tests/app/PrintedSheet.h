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
#include <QString>
#include <gtest/gtest.h>

#include <string>

#include "app/PrintedPage.h"
#include "support/TempFiles.h"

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

// What every printed view keeps: its ink within the printer's margins and at least half an inch
// from the paper's edges, the heading's rule across the top of the area, and on paper lines and
// texts rather than a picture of the window. The sheet is saved as the screenshot named.
template <typename View>
void expectPrintedWithinTheMargins(View& view, const std::string& screenshot) {
  const PrintedSheet sheet = printOnSheet(view);
  ASSERT_FALSE(sheet.ink.isEmpty());
  EXPECT_TRUE(sheet.area.contains(sheet.ink)) << sheet.ink.left() << "," << sheet.ink.top();
  const int margin = PrintedSheet::kDpi / 2;
  EXPECT_GE(sheet.ink.left(), margin);
  EXPECT_GE(sheet.ink.top(), margin);
  EXPECT_LE(sheet.ink.right(), sheet.image.width() - margin);
  EXPECT_LE(sheet.ink.bottom(), sheet.image.height() - margin);
  EXPECT_EQ(sheet.ink.left(), sheet.area.left());
  EXPECT_EQ(sheet.ink.right(), sheet.area.right());
  EXPECT_TRUE(sheet.image.save(QString::fromStdString(screenshot)));

  test_support::TempFile pdf("printed-view.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.path()));
  ASSERT_TRUE(view.print(printer));
  const std::string bytes = test_support::readText(pdf.path());
  EXPECT_EQ(bytes.find("/Subtype /Image"), std::string::npos);
  EXPECT_LT(bytes.size(), 300000u);
}
