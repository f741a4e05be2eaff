// File > Print starts from the file printed to last, not from the home folder each time.

#include <gtest/gtest.h>

#include <QPrinter>

#include "app/PrintedPage.h"

namespace {

TEST(PrinterChoices, TheFilePrintedToIsOfferedAgain) {
  printed_page::forgetPrinterChoices();
  QPrinter first(QPrinter::HighResolution);
  const QString fresh = first.outputFileName();
  printed_page::recallPrinterChoices(first);
  EXPECT_EQ(first.outputFileName(), fresh);
  first.setOutputFileName("/projects/creek/alt b/moving truck.pdf");
  printed_page::keepPrinterChoices(first);

  QPrinter next(QPrinter::HighResolution);
  printed_page::recallPrinterChoices(next);
  EXPECT_EQ(next.outputFileName().toStdString(), "/projects/creek/alt b/moving truck.pdf");
  // A print to the printer itself leaves the file kept.
  QPrinter toPrinter(QPrinter::HighResolution);
  toPrinter.setOutputFileName(QString());
  printed_page::keepPrinterChoices(toPrinter);
  QPrinter third(QPrinter::HighResolution);
  printed_page::recallPrinterChoices(third);
  EXPECT_EQ(third.outputFileName().toStdString(), "/projects/creek/alt b/moving truck.pdf");
  printed_page::forgetPrinterChoices();
}

}  // namespace
