/*
 * Shows a result graph in a window and prints it on one page, with both routes ending in the base
 * class's onDraw. Before each paint, long legend names are shortened and the subtitle is moved
 * clear of the title; afterwards the texts and the offset are put back, because the elements are
 * shared by screen and paper. Printing passes through print, printInto and paintPage, which lends
 * the view's coordinate system to the page and then restores the screen's. Update hints decide
 * whether the drawing is built blank.
 */
#include "app/GraphView.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/BridgeDoc.h"
#include "app/CommandTable.h"
#include "app/CommandUpdate.h"
#include "app/PrintedPage.h"
#include "geometry/Rectangle2D.h"
#include "graphics/DeviceCoordinateSystem.h"
#include "graphics/GraphicText.h"
#include "graphs/GraphGenBase.h"
#include "ui/DeviceContext.h"

// Example: 4800 by 6600 pixels at 600 dpi is 8 by 11 inches and 768 logical units wide. The
// default margins give an origin of 38.4 on both axes and 6.8 by 9.9 inches of room. For a 350 by
// 200 drawing the width decides: 6.8 / (350 / 96) is a scale of about 1.87.
GraphView::PageLayout GraphView::computePageLayout(int pageWidth, int pageHeight, int dpiX, int dpiY,
                                                   const Margins& margins, double drawingWidth,
                                                   double drawingHeight) {
  PageLayout layout;
  if (dpiX <= 0 || dpiY <= 0) return layout;
  const double logicalWidth = static_cast<double>(pageWidth) * kUnitsPerInch / dpiX;
  // The painter already starts at the printable area's corner, so the printing offset is 0.
  layout.originX = logicalWidth * margins.left / 100.0;
  layout.originY = logicalWidth * margins.top / 100.0;
  // Integer division drops part inches, so 4960 pixels at 600 dpi count as 8 inches.
  layout.paperWidth = pageWidth / dpiX;
  layout.paperHeight = pageHeight / dpiY;
  layout.availableWidth = (100 - margins.left - margins.right) / 100.0 * layout.paperWidth;
  layout.availableHeight = (100 - margins.bottom - margins.top) / 100.0 * layout.paperHeight;
  const double widthInches = drawingWidth / kUnitsPerInch;
  const double heightInches = drawingHeight / kUnitsPerInch;
  if (widthInches <= 0.0 || heightInches <= 0.0) return layout;
  // The smaller ratio keeps the whole drawing inside the margins. Margins that add up to more than
  // 100 percent would turn it negative, hence the floor of 0, at which paintPage draws nothing.
  layout.scale =
      std::max(0.0, std::min(layout.availableWidth / widthInches, layout.availableHeight / heightInches));
  return layout;
}

GraphView::GraphView(BridgeDoc& document, QWidget* parent)
    : MFCGraphicView(parent),
      ShellView(document),
      drawing_(Point2D(0.0, 0.0), kDrawingWidth, kDrawingHeight) {}

GraphView::~GraphView() = default;

void GraphView::OnInitialUpdate() {
  // printInto reads this title back for the heading on paper.
  setWindowTitle("Graphs");
  addDrawing(&drawing_);
  updateContent();
}

int GraphView::getViewCommandId() const {
  return command_ids::viewGraph;
}

void GraphView::OnUpdate(std::int32_t hint) {
  // Any other hint clears the flag again, so the next update brings the graph back. The flag must
  // be set before updateContent.
  drawing_.blank = hint == BridgeDoc::kAnalysisStartingHint;
  updateContent();
}

const std::vector<GraphicElement*>* GraphView::ViewDrawing::build() {
  if (!blank) return GraphDrawing::build();
  // The empty generator lives only for this call, so the built elements must not keep references
  // to it.
  GraphGenBase none;
  return buildFrom(&none);
}

void GraphView::invalidateView() {
  viewport()->update();
}

bool GraphView::onCommand(int commandId) {
  return runPrintCommand(commandId, [this](QPrinter& printer) { print(printer); });
}

bool GraphView::onUpdateCommand(CommandUpdate& update) {
  // Returning false leaves other commands unclaimed by this view.
  if (update.id != command_ids::filePrint && update.id != command_ids::filePrintPreview) return false;
  update.enable(true);
  return true;
}

int GraphView::print(QPrinter& printer) {
  return printed_page::printPage(printer, [this](QPainter& painter, const QRect& area,
                                                 int dpi) { printInto(painter, area, dpi); })
             ? 1
             : 0;
}

void GraphView::printInto(QPainter& painter, const QRect& area, int dpi) {
  // A graph on paper says whose it is, as the other printed views do.
  const printed_page::ViewBody view =
      printed_page::drawViewHeading(painter, area, dpi, getDocument(), windowTitle().toStdString(), QSize());
  painter.save();
  // paintPage lays out from (0, 0), so the origin moves to the corner of the area left below the
  // heading.
  painter.translate(view.body.topLeft());
  paintPage(painter, view.body.width(), view.body.height(), dpi);
  painter.restore();
}

void GraphView::paintPage(QPainter& painter, int pageWidth, int pageHeight, int dpi) {
  const PageLayout layout =
      computePageLayout(pageWidth, pageHeight, dpi, dpi, margins_, drawing_.getWidth(), drawing_.getHeight());
  if (layout.scale <= 0.0) return;
  painter.save();
  // Logical units are screen pixels at 96 to the inch, as the drawing's units are.
  painter.scale(dpi / kUnitsPerInch, dpi / kUnitsPerInch);
  DeviceContext dc(&painter, true);
  dc.setResolution(static_cast<int>(kUnitsPerInch), static_cast<int>(kUnitsPerInch));
  DeviceCoordinateSystem& system = getCoordinateSystem();
  // getCoordinateSystem returns the view's own object, which the screen also uses. It is copied
  // here and put back after the paint.
  const DeviceCoordinateSystem screen = system;
  system.setScale(layout.scale);
  system.setWorldOrigin(Point2D(0.0, 0.0));
  system.setDeviceOrigin(Point2D(layout.originX, layout.originY));
  // Fitting measures through the coordinate system, so it has to come after the page's scale and
  // origins are set.
  const std::vector<std::pair<GraphicText*, std::string>> shortened = fitLegendNames(dc);
  const TitleShift shift = keepTitlesApart(dc);
  // The base version is called directly, because this class's onDraw would shorten and shift a
  // second time.
  MFCGraphicView::onDraw(dc);
  if (shift.text != nullptr) shift.text->setOffset(shift.offset);
  for (const auto& [text, whole] : shortened) text->setText(whole);
  system = screen;
  painter.restore();
}

void GraphView::onDraw(DeviceContext& dc) {
  const std::vector<std::pair<GraphicText*, std::string>> shortened = fitLegendNames(dc);
  const TitleShift shift = keepTitlesApart(dc);
  MFCGraphicView::onDraw(dc);
  if (shift.text != nullptr) shift.text->setOffset(shift.offset);
  // The whole names return after every paint, so that the next one, perhaps in a wider window,
  // measures the full text again.
  for (const auto& [text, whole] : shortened) text->setText(whole);
}

GraphView::TitleShift GraphView::keepTitlesApart(DeviceContext& dc) {
  GraphicText* title = drawing_.getTitleText();
  GraphicText* subtitle = drawing_.getSubtitleText();
  if (title == nullptr || subtitle == nullptr || title->getText().empty() || subtitle->getText().empty())
    return {};
  MFCScreenDevice& device = getDevice();
  device.attach(&dc);
  // Takes the extremes of all four corners, since the box may be turned or its axis flipped on the
  // way to device units. Device y grows downward, so the bottom is the largest value.
  const auto deviceYs = [&device](const GraphicText& text) {
    const Rectangle2D box = device.getTextBox(text);
    double top = 1e300, bottom = -1e300;
    for (unsigned corner = 0; corner < 4; ++corner) {
      const double y = device.toDevice(box.getVertex(corner), text.isWorld(), text.getAnchor()).getY();
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    return std::pair(top, bottom);
  };
  const double titleBottom = deviceYs(*title).second;
  const double subtitleTop = deviceYs(*subtitle).first;
  device.attach(nullptr);
  const double yScale = std::fabs(getCoordinateSystem().getYScale());
  // The lines are a fixed part of the drawing apart while their type keeps its size: in a small
  // window (Window > Tile) the second line would be written over the first.
  if (!(subtitleTop < titleBottom) || !(yScale > 0.0)) return {};
  // The old offset is saved before it is changed, for the caller to restore.
  TitleShift shift{subtitle, subtitle->getOffset()};
  // The overlap is measured in device units and the offset is in drawing units: a title ending at
  // 30 over a subtitle starting at 24, at a scale of 0.5, needs a shift of 12. For world text,
  // down is negative y.
  const double down = (titleBottom - subtitleTop) / yScale;
  subtitle->setOffset(
      Point2D(shift.offset.getX(), shift.offset.getY() + (subtitle->isWorld() ? -down : down)));
  return shift;
}

std::vector<std::pair<GraphicText*, std::string>> GraphView::fitLegendNames(DeviceContext& dc) {
  std::vector<std::pair<GraphicText*, std::string>> shortened;
  MFCScreenDevice& device = getDevice();
  device.attach(&dc);
  // The legend is the drawing's right part; its names start inside it and must end before the
  // drawing's right border, less a little room.
  const double legendLeft = kDrawingWidth * (100 - GraphDrawing::kLegendPercent) / 100.0;
  const double border = device.toDevice(Point2D(kDrawingWidth - 2.0, 0.0), true, 0).getX();
  const auto rightOf = [&device](const GraphicText& text) {
    const Rectangle2D box = device.getTextBox(text);
    double right = -1e300;
    for (unsigned corner = 0; corner < 4; ++corner)
      right =
          std::max(right, device.toDevice(box.getVertex(corner), text.isWorld(), text.getAnchor()).getX());
    return right;
  };
  for (GraphicElement* element : getDisplayList()) {
    auto* text = dynamic_cast<GraphicText*>(element);
    // Only world text placed to the right of the legend's left edge is a candidate, which leaves
    // titles and axis texts starting further left alone.
    if (text == nullptr || !text->isWorld() || text->getPosition().getX() <= legendLeft) continue;
    const std::string whole = text->getText();
    if (whole.empty() || rightOf(*text) <= border) continue;
    // The longest start of the name (whole characters) that fits with "..." and the name's own
    // tail after it: a point's location ("  (13.12)") stays, so that two points of one long-named
    // member are still told apart; without room for the tail, the start alone.
    const auto shorten = [&](const std::string& source, const std::string& end) {
      // Holds the byte offsets where a new UTF-8 character begins; continuation bytes are skipped,
      // so a cut never splits a character. For a one-byte letter, a two-byte letter and a digit
      // the cuts are 1 and 3.
      std::vector<std::size_t> cuts;
      for (std::size_t at = 1; at < source.size(); ++at)
        if ((static_cast<unsigned char>(source[at]) & 0xC0) != 0x80) cuts.push_back(at);
      std::size_t low = 0;
      std::size_t high = cuts.size();
      while (low < high) {
        // Binary search for the largest number of cuts that fits. Rounding up matters: with low 3
        // and high 4 the middle is 4, while rounding down would give 3 again and never end.
        const std::size_t middle = (low + high + 1) / 2;
        text->setText(source.substr(0, cuts[middle - 1]) + "..." + end);
        if (rightOf(*text) <= border)
          low = middle;
        else
          high = middle - 1;
      }
      // The last text tried may have been too wide, so the best one is set again. With no fitting
      // cut only the dots and the tail remain, and false tells the caller to try without the tail.
      text->setText((low > 0 ? source.substr(0, cuts[low - 1]) : std::string()) + "..." + end);
      return low > 0;
    };
    // For "Girder A  (13.12)" the mark is 8: the name before it is shortened and the location is
    // kept as the tail.
    const std::size_t mark = whole.rfind("  (");
    const bool tailed = mark != std::string::npos && mark > 0;
    if (!tailed || !shorten(whole.substr(0, mark), whole.substr(mark))) shorten(whole, std::string());
    shortened.emplace_back(text, whole);
  }
  // The device must let go of the context before returning, as the context belongs to the caller.
  device.attach(nullptr);
  return shortened;
}

int GraphView::printToPdfFile(const std::string& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  return print(printer);
}
