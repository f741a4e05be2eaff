// Lays out reports of N and 10 N elements (paragraphs of 200 words and tables of 100 rows) with
// the screen writer on the real device and prints the time ratio, which stays near 10 when the
// layout cost is linear; the program fails when it exceeds 15.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/MFCViewReportWriter.h"
#include "graphics/Color.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportLine.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "ui/DeviceContext.h"
#include "ui/MFCScreenDevice.h"

namespace {

std::unique_ptr<ReportDoc> makeReport(int elements) {
  const TextStyle body(2, 10, 0, BitMask<unsigned>());
  auto doc = std::make_unique<ReportDoc>();
  auto chapter = std::make_unique<ReportChapter>();
  const char* words[] = {"span", "moment", "shear", "girder", "deck", "load", "factored", "at", "the", "of"};
  for (int e = 0; e < elements; ++e) {
    if (e % 2 == 0) {
      std::string text;
      for (int w = 0; w < 200; ++w) text += (w ? " " : "") + std::string(words[(w * 7 + e) % 10]);
      ReportParagraph paragraph;
      ReportLine line;
      line.add(ReportText(text, body));
      paragraph.addLine(line);
      chapter->add(paragraph);
    } else {
      auto table = std::make_unique<ReportTable>(101, 5, 1, 1, 12, 1, 4, 9, 9);
      for (int r = 1; r <= 101; ++r)
        for (int c = 1; c <= 5; ++c) table->setCellText(r, c, std::to_string(r * c) + ".25");
      chapter->add(std::move(table));
    }
  }
  doc->addChapter(std::move(chapter));
  return doc;
}

double layOut(const ReportDoc& doc, MFCScreenDevice& device) {
  MFCViewReportWriter writer;
  writer.setDevice(&device);
  writer.setPageWidth(620.0);
  const auto start = std::chrono::steady_clock::now();
  writer.reset();
  writer.visit(doc);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Color::setScale(255.0f);
  QImage image(640, 480, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  QPainter painter(&image);
  DeviceContext dc(&painter);
  MFCScreenDevice device;
  device.attach(&dc);

  const int n = 40;
  const auto small = makeReport(n);
  const auto large = makeReport(10 * n);
  // The best of three runs each, the first also warming the device's font cache.
  double smallTime = 1e300, largeTime = 1e300;
  for (int run = 0; run < 3; ++run) {
    smallTime = std::min(smallTime, layOut(*small, device));
    largeTime = std::min(largeTime, layOut(*large, device));
  }
  const double ratio = largeTime / smallTime;
  std::printf("report layout: %d elements %.4f s, %d elements %.4f s, ratio %.2f\n", n, smallTime, 10 * n,
              largeTime, ratio);
  painter.end();
  return ratio > 15.0 ? 1 : 0;
}
