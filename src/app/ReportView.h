#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/MFCViewReportWriter.h"
#include "app/ShellView.h"
#include "geometry/BoundingBox2D.h"
#include "graphs/ReportDrawing.h"
#include "ui/MFCGraphicView.h"
#include "ui/MFCScreenDevice.h"

class DeviceContext;
class QPrinter;
class ReportDoc;
class ReportElement;
class ReportManager;
class ReportPage;

// The report of the document on screen, on paper and in a text file. A long report has far too
// many elements to keep laid out: the view has its report drawing write the report once into the
// screen writer to learn where each run of ten leaf elements falls, keeps only those positions,
// and on each paint lays out again just the runs the window shows. Printing paginates the report for the
// printer's page and lays out one page at a time with the printer's own fonts, graphics scaled to the
// printer.
class ReportView : public MFCGraphicView, public ShellView {
 public:
  static constexpr int kElementsPerScreenPage = 10;
  static constexpr double kScreenPageWidth = ReportDrawing::kViewPageWidth;
  static constexpr double kReportFileWidth = 90.0;
  static constexpr int kReportPickTolerance = 20;
  // Pixels of canvas left free above and left of the report.
  static constexpr double kCanvasMargin = 10.0;
  // Printed pages are laid out at this resolution whatever the device's, so the preview (at the
  // screen's) shows the very pages the printer prints.
  static constexpr int kPrintLayoutDpi = 1200;

  // One run of leaf elements and where the screen writer laid it out.
  struct ScreenPage {
    int first = 0;
    int last = 0;
    double top = 0.0;
    double bottom = 0.0;
    double x = 0.0;
    double y = 0.0;
    double lineHeight = 0.0;
  };

  explicit ReportView(BridgeDoc& document, QWidget* parent = nullptr);
  ~ReportView() override;

  QWidget* widget() override { return this; }
  void OnInitialUpdate() override;
  int getViewCommandId() const override;
  // Every change of the document builds the screen pages again.
  void OnUpdate(std::int32_t hint) override;
  void invalidateView() override;
  bool onCommand(int commandId) override;
  bool onUpdateCommand(CommandUpdate& update) override;

  // The report shown instead of the document's; not owned. For tests and benchmarks that need a
  // report of a given shape.
  void setReport(const ReportDoc* report) { report_ = report; }
  const ReportDrawing& getReportDrawing() const { return drawing_; }

  BoundingBox2D getExtents() const override { return extents_; }
  bool setCanvasSize(int width, int height) override;

  const std::vector<ScreenPage>& getScreenPages() const { return screenPages_; }
  int getFirstVisible() const { return firstVisible_; }
  int getLastVisible() const { return lastVisible_; }
  // How often visible runs were laid out for painting.
  int getLayoutCount() const { return layoutCount_; }
  MFCViewReportWriter& getScreenWriter() { return screenWriter_; }
  MFCViewReportWriter& getPrintWriter() { return printWriter_; }

  // Save Report: asks for a file, "OVreport.ovr" or the document's name with ".ovr" proposed.
  void OnSaveReport();
  std::string getDefaultReportName() const;

  // The three steps of printing, for the printer and the preview alike: the page size and
  // resolutions, then the pages the report paginates into, then one page at a time.
  int beginPrinting(DeviceContext& printer, int printerDpi, int pageWidth, int pageHeight, int screenDpi);
  void printPage(DeviceContext& printer, int pageNumber);
  // Prints every page onto the printer (or the preview's), laid out at kPrintLayoutDpi on the
  // printer's paper within its margins; the number of pages.
  int print(QPrinter& printer);
  // Straight into a PDF file, without a dialog.
  int printToPdfFile(const std::string& path);

 protected:
  void onDraw(DeviceContext& dc) override;
  // Home and End (with or without Ctrl) go to the report's beginning and end.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ReportManager* reportManager() const;
  // Writes the report into a file writer: the report set for tests, or the drawing's, generated
  // first when there is none.
  void writeReport(ReportWriter& writer);
  void buildScreenPages();
  void layOutRuns(int first, int last);

  ReportDrawing drawing_;
  MFCViewReportWriter screenWriter_;
  MFCViewReportWriter printWriter_;
  // The screen writer's element list: what the view paints.
  const std::vector<GraphicElement*>* elements_ = nullptr;
  MFCScreenDevice printDevice_;
  const ReportDoc* report_ = nullptr;
  const std::vector<ReportPage>* printPages_ = nullptr;
  BoundingBox2D extents_;
  std::vector<ScreenPage> screenPages_;
  std::vector<const ReportElement*> leafElements_;
  int firstVisible_ = -1;
  int lastVisible_ = -1;
  int layoutCount_ = 0;
};
