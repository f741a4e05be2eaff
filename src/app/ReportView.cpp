/*
 * Lays a report out for the window and the printer with two separate writers, and saves it through
 * a text writer. OnUpdate calls buildScreenPages, which collects the leaf elements in a first pass
 * and measures them run by run in a second. onDraw finds the runs crossing the window and has
 * layOutRuns rebuild their graphics from the recorded pen position. For paper, beginPrinting must
 * come before printPage, since it paginates and sets the pages printPage reads. Leaf elements and
 * printed pages are held by plain pointer, so they hold only as long as the report they came from.
 */
#include "app/ReportView.h"

#include <QKeyEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

#include "app/BridgeDoc.h"
#include "app/CommandTable.h"
#include "app/CommandUpdate.h"
#include "app/PrintedPage.h"
#include "app/ShellServices.h"
#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "graphics/GraphicElement.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportException.h"
#include "report/ReportManager.h"
#include "report/ReportPage.h"
#include "report/TextWriter.h"
#include "root/BatchRun.h"
#include "ui/DeviceContext.h"
#include "ui/FileDialogService.h"

namespace {

constexpr int kSaveReport = 32964;
constexpr const char* kReportFilter =
    "Orvale output files (*.ovr)|*.ovr|Output files (*.out)|*.out|Text files (*.txt)|*.txt|All files "
    "(*.*)|*.*||";

}  // namespace

// elements_ points at the screen writer's own list, so it follows each layout and each clear
// without being set again. It relies on screenWriter_ being declared before it.
ReportView::ReportView(BridgeDoc& document, QWidget* parent)
    : MFCGraphicView(parent), ShellView(document), elements_(screenWriter_.getElements()) {
  printWriter_.setMarginsEnabled(true);
  printWriter_.setTablesFitWidth(true);
  drawing_.setWriter(&screenWriter_);
}

ReportView::~ReportView() = default;

int ReportView::getViewCommandId() const {
  return command_ids::viewReport;
}

void ReportView::OnInitialUpdate() {
  setWindowTitle("Report View");
  // The device learns its window now, so the report is measured with the screen's fonts before
  // the view is first shown.
  initialUpdate();
  setPickTolerance(kReportPickTolerance);
  // The report is read at its own size, never fitted to the window.
  setAutoFit(false);
  addDrawing(&drawing_);
  screenWriter_.setDevice(&getDevice());
  screenWriter_.setPageWidth(kScreenPageWidth);
  printDevice_.setView(this);
  printWriter_.setDevice(&printDevice_);
  drawing_.setReportManager(reportManager());
  // Comes last, because building the screen pages needs the device and page width set above.
  OnUpdate(0);
}

void ReportView::OnUpdate(std::int32_t) {
  WaitCursorScope wait;
  // Every load replaces the manager's parts, so the drawing asks for the current one.
  drawing_.setReportManager(reportManager());
  // No run has number -1, so the next paint lays its runs out again even if their numbers are the
  // same as before.
  firstVisible_ = lastVisible_ = -1;
  screenWriter_.clearCollected();
  buildScreenPages();
  screenWriter_.clearElements();
  // Zero asks for a canvas worked out from extents_, so this has to follow buildScreenPages.
  setCanvasSize(0, 0);
  // A new or changed report is read from its beginning.
  scrollToPosition(0, 0);
  viewport()->update();
}

void ReportView::invalidateView() {
  viewport()->update();
}

ReportManager* ReportView::reportManager() const {
  BridgeDoc* document = getDocument();
  return document ? document->getAppManager().getReportManager() : nullptr;
}

void ReportView::writeReport(ReportWriter& writer) {
  if (report_ == nullptr) {
    drawing_.setReportManager(reportManager());
    drawing_.writeReport(writer);
    return;
  }
  writer.reset();
  report_->accept(writer);
}

void ReportView::buildScreenPages() {
  screenPages_.clear();
  extents_ = BoundingBox2D();
  leafElements_.clear();
  // This pass is made for the list of leaf elements; their positions come from the second pass
  // below, with layout mode on.
  screenWriter_.setLayoutMode(false);
  // The document changed: the drawing makes the report afresh from it, and the old one's
  // elements are forgotten before they go.
  if (report_ != nullptr) {
    screenWriter_.reset();
    screenWriter_.setPageWidth(kScreenPageWidth);
    report_->accept(screenWriter_);
  } else {
    (void)drawing_.build();
  }
  // Taken over before clearCollected empties the writer's list.
  leafElements_ = screenWriter_.getCollected();
  screenWriter_.clearCollected();
  screenWriter_.clearElements();
  screenWriter_.setLayoutMode(true);
  if (leafElements_.empty()) return;
  const int count = static_cast<int>(leafElements_.size());
  // The last index is inclusive: 23 leaf elements give the runs 0 to 9, 10 to 19 and 20 to 22.
  for (int first = 0; first < count; first += kElementsPerScreenPage)
    screenPages_.push_back(ScreenPage{first, std::min(first + kElementsPerScreenPage, count) - 1});
  ProgressRun progress(static_cast<int>(screenPages_.size()), "Writing report to screen...");
  for (ScreenPage& page : screenPages_) {
    progress.advance();
    // The pen is recorded before the run is laid out. layOutRuns starts again from these three
    // values, so a run lands where it did here without laying out those before it.
    page.x = screenWriter_.getX();
    page.y = screenWriter_.getY();
    page.lineHeight = screenWriter_.getLineHeight();
    for (int i = page.first; i <= page.last; ++i)
      leafElements_[static_cast<std::size_t>(i)]->accept(screenWriter_);
    BoundingBox2D run;
    for (GraphicElement* element : *elements_) {
      element->setDevice(&getDevice());
      const BoundingBox2D box = element->getBoundingBox();
      // An element without a box must not stretch the run or the report.
      if (!box.hasMin()) continue;
      run.extend(box);
      // Other elements count for the run's top and bottom but not for the size of the canvas.
      if (element->isWorld()) extents_.extend(box);
    }
    // A run that drew nothing stands where the pen was.
    page.top = run.hasMax() ? run.getMax().getY() : page.y;
    // Y grows upward, so a run's top is its largest Y and its bottom the smallest.
    page.bottom = run.hasMin() ? run.getMin().getY() : screenWriter_.getY();
    // Left in the list, these elements would be counted into the next run's box as well.
    screenWriter_.clearElements();
  }
}

bool ReportView::setCanvasSize(int width, int height) {
  // One negative size turns both to zero, which asks for the automatic canvas below.
  if (width < 0 || height < 0) width = height = 0;
  // The base class handles two given sizes, and also a report without extents, which has nothing
  // to measure.
  if ((width != 0 && height != 0) || !extents_.hasMin() || !extents_.hasMax())
    return MFCGraphicView::setCanvasSize(width, height);
  // A report is read from the top left of its first page, not from the middle of a drawing: the
  // canvas is the report with a small margin (at least the window) and the report lies at its
  // top left, so scroll position 0 shows the first lines, and a change of the window's size
  // leaves the report where it was.
  DeviceCoordinateSystem& cs = getCoordinateSystem();
  const double xScale = std::fabs(cs.getXScale());
  const double yScale = std::fabs(cs.getYScale());
  // Written as a negated comparison so that a NaN scale is refused too, before the divisions
  // below.
  if (!(xScale > 0.0) || !(yScale > 0.0)) return false;
  const QSize client = getClientSize();
  // A report 600 units wide at scale 2 needs 1200 + 2 * 10 = 1220 pixels; in a window 1500 pixels
  // wide the canvas becomes 1500.
  const double w = std::max((extents_.getMax().getX() - extents_.getMin().getX()) * xScale + 2 * kCanvasMargin,
                            static_cast<double>(client.width()));
  const double h = std::max((extents_.getMax().getY() - extents_.getMin().getY()) * yScale + 2 * kCanvasMargin,
                            static_cast<double>(client.height()));
  // Keeps the casts to int below within range, and stops on NaN as well.
  if (!(w < static_cast<double>(INT_MAX)) || !(h < static_cast<double>(INT_MAX))) return false;
  // The margin is in pixels, so it is divided by the scale: 10 pixels at scale 2 move the origin 5
  // units left of and 5 above the report's corner.
  cs.setWorldOrigin(
      Point2D(extents_.getMin().getX() - kCanvasMargin / xScale, extents_.getMax().getY() + kCanvasMargin / yScale));
  applyScrollSizes(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
  return true;
}

// Adds to the writer's list without clearing it, so onDraw clears it first. Run numbers out of
// range change nothing.
void ReportView::layOutRuns(int first, int last) {
  const int count = static_cast<int>(screenPages_.size());
  if (first < 0 || last < 0 || first >= count || last >= count) return;
  ++layoutCount_;
  screenWriter_.setLayoutMode(true);
  const ScreenPage& start = screenPages_[static_cast<std::size_t>(first)];
  // Only the first run needs its pen restored; the later ones follow on from it, as their leaf
  // elements are consecutive.
  screenWriter_.setPosition(start.x, start.y, start.lineHeight);
  const int end = screenPages_[static_cast<std::size_t>(last)].last;
  for (int i = start.first; i <= end; ++i) leafElements_[static_cast<std::size_t>(i)]->accept(screenWriter_);
  for (GraphicElement* element : *elements_) element->setDevice(&getDevice());
}

void ReportView::onDraw(DeviceContext& dc) {
  // The context is lent to the device for this paint only and taken back at the end.
  getDevice().attach(&dc);
  if (!screenPages_.empty()) {
    const QPoint scroll = getDeviceScrollPosition();
    const QSize client = getClientSize();
    const DeviceCoordinateSystem& cs = getCoordinateSystem();
    const double topY = cs.toWorld(Point2D(scroll.x(), scroll.y())).getY();
    const double bottomY =
        cs.toWorld(Point2D(scroll.x() + client.width(), scroll.y() + client.height())).getY();
    int first = -1;
    int last = -1;
    for (int i = 0; i < static_cast<int>(screenPages_.size()); ++i) {
      const ScreenPage& page = screenPages_[static_cast<std::size_t>(i)];
      // Skips a run wholly above or below the window. With the window from Y 100 down to 40, a run
      // from 130 to 105 is skipped, one from 105 to 95 is kept and one from 38 to 30 is skipped.
      if (page.bottom > topY || page.top < bottomY) continue;
      if (first < 0) first = i;
      last = i;
    }
    // When no run crosses the window, the first one stands in, so layOutRuns still gets a valid
    // range.
    const bool none = first < 0;
    if (none) first = last = 0;
    // While the same runs stay visible, the elements of the last paint are drawn again without a
    // new layout.
    if (none || first != firstVisible_ || last != lastVisible_) {
      firstVisible_ = first;
      lastVisible_ = last;
      screenWriter_.clearElements();
      layOutRuns(first, last);
    }
    for (const GraphicElement* element : *elements_) element->draw();
  }
  getDevice().attach(nullptr);
}

void ReportView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Home && key != Qt::Key_End) {
    MFCGraphicView::keyPressEvent(event);
    return;
  }
  event->accept();
  // End keeps the horizontal position, while Home resets both.
  if (key == Qt::Key_Home)
    scrollToPosition(0, 0);
  else
    scrollToPosition(horizontalScrollBar()->value(), verticalScrollBar()->maximum());
  viewport()->update();
}

// Commands ------------------------------------------------------------------------------------

bool ReportView::onCommand(int commandId) {
  switch (commandId) {
    case kSaveReport:
      OnSaveReport();
      return true;
    default:
      // The preview can call this back more than once, so print has to start afresh each time.
      return runPrintCommand(commandId, [this](QPrinter& printer) { print(printer); });
  }
}

bool ReportView::onUpdateCommand(CommandUpdate& update) {
  switch (update.id) {
    case kSaveReport:
    case command_ids::filePrint:
    case command_ids::filePrintPreview:
      update.enable(true);
      return true;
    default:
      return false;
  }
}

std::string ReportView::getDefaultReportName() const {
  BridgeDoc* document = getDocument();
  const std::string path = document ? document->GetPathName() : std::string();
  return (path.empty() ? std::string("OVreport") : removeFileExtension(path)) + ".ovr";
}

void ReportView::OnSaveReport() {
  FileDialogService::Request request;
  request.save = true;
  request.defaultExtension = "ovr";
  request.initialName = getDefaultReportName();
  request.filter = kReportFilter;
  const std::vector<std::string> chosen = shellServices().fileDialog().chooseFiles(request);
  // No file chosen means the dialog was cancelled.
  if (chosen.empty() || chosen.front().empty()) return;
  const BridgeDoc* document = getDocument();
  const std::string refusal =
      BatchRun::reportReplacesDocument(document ? document->GetPathName() : "", chosen.front());
  // Checked before the writer opens the file, so a refused file is left untouched.
  if (!refusal.empty()) {
    showMessage(refusal);
    return;
  }
  TextWriter writer;
  // Only a ReportException becomes a message; other exceptions pass on to the caller.
  try {
    writer.open(chosen.front());
    writer.setPageWidth(kReportFileWidth);
    writeReport(writer);
    writer.close();
  } catch (const ReportException& error) {
    showMessage(error.what());
  }
}

// Printing ------------------------------------------------------------------------------------

int ReportView::beginPrinting(DeviceContext& printer, int printerDpi, int pageWidth, int pageHeight,
                              int screenDpi) {
  printWriter_.setPageWidth(pageWidth);
  printWriter_.setPageHeight(pageHeight);
  // With 1200 dots per inch for the printer and 96 for the screen the scale is 12.5. The lower
  // bound of 1 prevents a division by zero.
  printWriter_.setScale(static_cast<double>(printerDpi) / std::max(screenDpi, 1));
  // Cleared first, so after an early return printPage does nothing instead of reading the pages of
  // an earlier print.
  printPages_ = nullptr;
  ReportManager* manager = reportManager();
  if (manager == nullptr || report_ != nullptr) return 0;
  if (!manager->hasReport()) manager->generate();
  // Paginating measures through this device, so the printer stays attached until the pages are
  // made.
  printDevice_.attach(&printer);
  // Sizes kept from another printer or resolution do not hold for this one.
  printWriter_.setDevice(&printDevice_);
  printPages_ =
      &manager->paginate(static_cast<int>(std::trunc(printWriter_.getUsableHeight())), printWriter_);
  printDevice_.attach(nullptr);
  return static_cast<int>(printPages_->size());
}

void ReportView::printPage(DeviceContext& printer, int pageNumber) {
  // Page numbers start at 1, and the index below is one less.
  if (printPages_ == nullptr || pageNumber < 1 || pageNumber > static_cast<int>(printPages_->size())) return;
  printDevice_.attach(&printer);
  printWriter_.resetForPrinting();
  (*printPages_)[static_cast<std::size_t>(pageNumber - 1)].accept(printWriter_);
  for (GraphicElement* element : *printWriter_.getElements()) {
    element->setDevice(&printDevice_);
    element->draw();
  }
  // Without this the next page would be drawn on top of this page's elements.
  printWriter_.clearElements();
  printDevice_.attach(nullptr);
}

int ReportView::print(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  // The page is laid out in the layout's pixels and drawn scaled to the device's: fonts measured
  // at the device's own resolution would round differently on a preview than on paper and
  // paginate the report otherwise.
  const int deviceDpi = painter.device()->logicalDpiX();
  // On a 600 dpi device the factor is 0.5, so 1200 layout pixels cover 600 device pixels, still
  // one inch.
  const double toDevice = static_cast<double>(deviceDpi) / kPrintLayoutDpi;
  painter.scale(toDevice, toDevice);
  // Within the printer's margins, never nearer the paper's edges than half an inch.
  const QRect page = printed_page::printableArea(printer, kPrintLayoutDpi);
  // Follows the scaling, because the corner is given in layout pixels.
  painter.translate(page.topLeft());
  DeviceContext dc(&painter, true);
  dc.setResolution(kPrintLayoutDpi, kPrintLayoutDpi);
  const int pages = beginPrinting(dc, kPrintLayoutDpi, page.width(), page.height(), getLogicalDpi());
  for (int n = 1; n <= pages; ++n) {
    // Beginning the painter has already opened the first page, so a new one is started only
    // between pages.
    if (n > 1) printer.newPage();
    printPage(dc, n);
  }
  painter.end();
  return pages;
}

int ReportView::printToPdfFile(const std::string& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  // Gives 0 when the painter cannot begin on the file.
  return print(printer);
}
