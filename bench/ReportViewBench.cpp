// Times the report view's update (collecting the leaf elements and laying out every run once to
// learn where it falls) for reports of 1,000 and 10,000 leaf elements and prints the ratio, which
// stays near 10 when the update is linear in the report's length.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/BridgeDoc.h"
#include "app/OrvaleApp.h"
#include "app/ReportView.h"
#include "core/DocumentContext.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportLine.h"
#include "report/ReportText.h"
#include "root/RootParts.h"

namespace {

std::unique_ptr<ReportDoc> makeReport(int leaves) {
  const TextStyle body(4, 10, 0, BitMask<unsigned>());
  auto doc = std::make_unique<ReportDoc>();
  auto chapter = std::make_unique<ReportChapter>();
  for (int i = 0; i < leaves; ++i) {
    ReportLine line;
    line.add(ReportText(
        "Point " + std::to_string(i) + "   moment " + std::to_string(i * 17 % 1000) + ".5 kip-ft", body));
    chapter->add(line);
  }
  doc->addChapter(std::move(chapter));
  return doc;
}

double timeUpdate(ReportView& view, const ReportDoc& report) {
  view.setReport(&report);
  const auto start = std::chrono::steady_clock::now();
  view.OnUpdate(0);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  fillProgramContext(programContext());
  OrvaleApp app;
  app.createAppManager();
  if (!app.OnFileNew()) return 2;
  double small = 1e300, large = 1e300;
  {
    ReportView view(*app.getActiveDocument());
    view.resize(800, 600);
    view.OnInitialUpdate();
    const auto thousand = makeReport(1000);
    const auto tenThousand = makeReport(10000);
    for (int run = 0; run < 3; ++run) {
      small = std::min(small, timeUpdate(view, *thousand));
      large = std::min(large, timeUpdate(view, *tenThousand));
    }
    view.setReport(nullptr);
  }
  app.ExitInstance();
  std::printf("report view update: 1000 leaf elements %.4f s, 10000 leaf elements %.4f s, ratio %.2f\n",
              small, large, large / small);
  return 0;
}
